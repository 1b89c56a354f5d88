/*
 * Keeps the choices struck out in an exam's questions in the attempt_struck_choices table. read
 * gathers them into a map from question ID to a set of choices; set adds or removes one row;
 * replace rewrites all of an exam's rows; clear and clearIn delete them. Every public write runs
 * inside a sqlite::Transaction that commits only on reaching commit(), so an exception rolls it
 * back. Writes that add rows first run createStatement(), which makes the table when it is
 * missing. Reads and deletes first call tableExists and do nothing without the table, so reading
 * or clearing never creates it.
 */
#include "data/StruckChoices.h"

#include "data/Connection.h"
#include "data/Sqlite.h"

namespace data::struck_choices {
namespace {

// Looks the table up in sqlite_master by name with COLLATE NOCASE, so a table whose name differs
// only in letter case still counts as present.
bool tableExists(sqlite::Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                    "name = 'attempt_struck_choices' COLLATE NOCASE"))
               .toInt() > 0;
}

// INSERT OR IGNORE turns a repeated strike into a no-op, because the primary key (exam, ID,
// choice) makes the duplicate row a conflict that is skipped, not thrown. The table must already
// exist, so callers run createStatement() first.
void insertIn(sqlite::Database& db, int exam, qlonglong id, int choice) {
    sqlite::Statement insert =
        db.prepare(QStringLiteral("INSERT OR IGNORE INTO attempt_struck_choices (exam, ID, "
                                  "choice) VALUES (?, ?, ?)"));
    insert.bind(1, exam);
    insert.bind(2, id);
    insert.bind(3, choice);
    insert.step();
}

} // namespace

// IF NOT EXISTS lets every write run this before it inserts, without failing on a bank that
// already has the table.
QString createStatement() {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS attempt_struck_choices (\n"
                          "  exam INTEGER NOT NULL,\n"
                          "  ID INTEGER NOT NULL,\n"
                          "  choice INTEGER NOT NULL CHECK (choice BETWEEN 1 AND 4),\n"
                          "  PRIMARY KEY (exam, ID, choice)\n)");
}

// A bank without the table, or an exam with no strikes, gives an empty map. The std::set keeps
// each question's choices sorted and free of duplicates.
Struck read(Connection& connection, int exam) {
    sqlite::Database& db = connection.database();
    Struck struck;
    if (!tableExists(db))
        return struck;
    sqlite::Statement query =
        db.prepare(QStringLiteral("SELECT ID, choice FROM attempt_struck_choices WHERE exam = ?"));
    query.bind(1, exam);
    while (query.step())
        struck[query.integer(0)].insert(static_cast<int>(query.integer(1)));
    return struck;
}

// Striking creates the table if needed and then adds the row. Restoring deletes the row only when
// the table exists, so restoring a choice on a bank without the table never creates it.
void set(Connection& connection, int exam, qlonglong id, int choice, bool struck) {
    sqlite::Database& db = connection.database();
    sqlite::Transaction transaction(db);
    if (struck) {
        db.exec(createStatement());
        insertIn(db, exam, id, choice);
    } else if (tableExists(db)) {
        sqlite::Statement remove = db.prepare(QStringLiteral(
            "DELETE FROM attempt_struck_choices WHERE exam = ? AND ID = ? AND choice = ?"));
        remove.bind(1, exam);
        remove.bind(2, id);
        remove.bind(3, choice);
        remove.step();
    }
    transaction.commit();
}

// Clears and refills in one transaction, so a failure part way rolls back to the exam's earlier
// strikes instead of leaving them half replaced. An empty map leaves the exam with no rows, but
// the table is still created.
void replace(Connection& connection, int exam, const Struck& struck) {
    sqlite::Database& db = connection.database();
    sqlite::Transaction transaction(db);
    db.exec(createStatement());
    clearIn(db, exam);
    for (const auto& [id, choices] : struck) {
        for (const int choice : choices)
            insertIn(db, exam, id, choice);
    }
    transaction.commit();
}

void clear(Connection& connection, int exam) {
    // Reading first: a bank without the table, or without strikes, is not written at all.
    if (read(connection, exam).empty())
        return;
    sqlite::Database& db = connection.database();
    sqlite::Transaction transaction(db);
    clearIn(db, exam);
    transaction.commit();
}

// Opens no transaction of its own, so the delete joins whatever transaction the caller holds.
// Without the table there is nothing to delete, and nothing is written.
void clearIn(sqlite::Database& db, int exam) {
    if (!tableExists(db))
        return;
    sqlite::Statement remove =
        db.prepare(QStringLiteral("DELETE FROM attempt_struck_choices WHERE exam = ?"));
    remove.bind(1, exam);
    remove.step();
}

} // namespace data::struck_choices
