#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The question bank's tables as SQLite holds them. Jet's yes/no columns are integers
// 0 (No) and 1 (Yes), NOT NULL with No as default, so no row can escape both the
// wrong and the correct count. The `primaryKey` index of an answer sheet table is its
// INTEGER PRIMARY KEY over ID (SQLite index names are global, Jet's are per table).
namespace schema {

inline const QString kBankFileName = QStringLiteral("kortane09.mdb");

struct TableShape {
    QString name;
    QStringList columns; // the columns the program relies on
};

// Statements that create an empty question bank.
QStringList createStatements();

// Every table and column the program relies on; opening a bank checks them.
const std::vector<TableShape>& requiredTables();

// The answer sheet (1, 2, 3) and answer key (11, 22, 33) table of an exam, as the
// schema spells them.
QString answerSheetTable(int exam);
QString answerKeyTable(int exam);

} // namespace schema
