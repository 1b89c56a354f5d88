/*
 * Keeps the program's name/value settings in corvanti_settings, a table created only by write;
 * read treats its absence as no settings. write turns away a read-only bank before opening any
 * transaction, then creates the table if needed and upserts one row inside an immediate
 * transaction.
 */
#include "data/Settings.h"

#include "data/Connection.h"
#include "data/Sqlite.h"

namespace data::settings {
namespace {

bool tableExists(sqlite::Database& db) {
    // Matches the table name ignoring case, as SQLite does.
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                    "name = 'corvanti_settings' COLLATE NOCASE"))
               .toInt() > 0;
}

} // namespace

QString createStatement() {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS corvanti_settings (\n"
                          "  name TEXT NOT NULL PRIMARY KEY,\n"
                          "  value TEXT NOT NULL\n)");
}

std::map<QString, QString> read(Connection& connection) {
    sqlite::Database& db = connection.database();
    std::map<QString, QString> stored;
    if (!tableExists(db))
        return stored;
    sqlite::Statement query =
        db.prepare(QStringLiteral("SELECT name, value FROM corvanti_settings"));
    while (query.step())
        stored[query.value(0).toString()] = query.value(1).toString();
    return stored;
}

bool write(Connection& connection, const QString& name, const QString& value) {
    sqlite::Database& db = connection.database();
    // Checked first, so a read-only bank yields false rather than a throw from the writes below.
    if (db.isReadOnly())
        return false;
    sqlite::Transaction transaction(db);
    db.exec(createStatement());
    sqlite::Statement insert = db.prepare(
        QStringLiteral("INSERT OR REPLACE INTO corvanti_settings (name, value) VALUES (?, ?)"));
    insert.bind(1, name);
    insert.bind(2, value);
    insert.step();
    transaction.commit();
    return true;
}

} // namespace data::settings
