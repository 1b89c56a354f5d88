#pragma once

#include <QString>

namespace jet {

// Carries a Jet SQL text over to SQLite with the same effect:
// "delete * from t" becomes "DELETE FROM t"; the literals Yes/True and No/False become
// 1 and 0; table-qualified columns in an UPDATE's SET list lose their qualifier, which
// SQLite does not accept. Square brackets and case-insensitive names work as they are.
QString toSqlite(const QString& jetSql);

} // namespace jet
