/*
 * Keeps the per-exam set of question IDs marked for review in review_marks, a table that a bank
 * may lack. Every reader and remover first asks tableExists and treats a missing table as no
 * marks, while set and replace run createStatement inside their transaction before inserting, so
 * only a write that adds marks creates the table. Each write runs in an sqlite::Transaction that
 * rolls back in its destructor when commit is not reached, so a thrown BankError leaves no partial
 * change.
 */
#include "data/ReviewMarkTable.h"

#include "data/Connection.h"
#include "data/JetDialect.h"
#include "data/QuestionTimeTable.h"
#include "data/SqlTexts.h"
#include "data/Sqlite.h"
#include "data/StruckChoices.h"

namespace data::review_marks {
namespace {

// Looks the name up in sqlite_master ignoring case, as SQLite itself does for table names.
bool tableExists(sqlite::Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                    "name = 'review_marks' COLLATE NOCASE"))
               .toInt() > 0;
}

void clearIn(sqlite::Database& db, int exam) {
    // Without this check the DELETE would fail with no such table and throw.
    if (!tableExists(db))
        return;
    sqlite::Statement remove =
        db.prepare(QStringLiteral("DELETE FROM review_marks WHERE exam = ?"));
    remove.bind(1, exam);
    remove.step();
}

void insertIn(sqlite::Database& db, int exam, qlonglong id) {
    // OR REPLACE over the (exam, ID) key means marking an already marked question still leaves
    // exactly one row.
    sqlite::Statement insert = db.prepare(
        QStringLiteral("INSERT OR REPLACE INTO review_marks (exam, ID, marked) VALUES (?, ?, 1)"));
    insert.bind(1, exam);
    insert.bind(2, id);
    insert.step();
}

} // namespace

QString createStatement() {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS review_marks (\n"
                          "  exam INTEGER NOT NULL,\n"
                          "  ID INTEGER NOT NULL,\n"
                          "  marked INTEGER NOT NULL DEFAULT 1 CHECK (marked IN (0, 1)),\n"
                          "  PRIMARY KEY (exam, ID)\n)");
}

std::set<qlonglong> read(Connection& connection, int exam) {
    sqlite::Database& db = connection.database();
    std::set<qlonglong> marked;
    if (!tableExists(db))
        return marked;
    sqlite::Statement query =
        db.prepare(QStringLiteral("SELECT ID FROM review_marks WHERE exam = ? AND marked <> 0"));
    query.bind(1, exam);
    while (query.step())
        marked.insert(query.value(0).toLongLong());
    return marked;
}

void set(Connection& connection, int exam, qlonglong id, bool marked) {
    sqlite::Database& db = connection.database();
    sqlite::Transaction transaction(db);
    if (marked) {
        db.exec(createStatement());
        insertIn(db, exam, id);
    } else if (tableExists(db)) {
        sqlite::Statement remove =
            db.prepare(QStringLiteral("DELETE FROM review_marks WHERE exam = ? AND ID = ?"));
        remove.bind(1, exam);
        remove.bind(2, id);
        remove.step();
    }
    transaction.commit();
}

void replace(Connection& connection, int exam, const std::set<qlonglong>& marked) {
    sqlite::Database& db = connection.database();
    sqlite::Transaction transaction(db);
    db.exec(createStatement());
    clearIn(db, exam);
    for (const qlonglong id : marked)
        insertIn(db, exam, id);
    transaction.commit();
}

void clear(Connection& connection, int exam) {
    sqlite::Database& db = connection.database();
    // Reading first: a bank without the table, or without marks, is not written at all.
    if (read(connection, exam).empty())
        return;
    sqlite::Transaction transaction(db);
    clearIn(db, exam);
    transaction.commit();
}

void resetWithAnswerSheet(Connection& connection, int exam) {
    sqlite::Database& db = connection.database();
    sqlite::Transaction transaction(db);
    // Any throw from here up to commit rolls back the answer sheet reset and all three clearings
    // together.
    db.exec(jet::toSqlite(sql::answerSheetReset(exam)));
    clearIn(db, exam);
    struck_choices::clearIn(db, exam);
    // The times spent on the questions go with them; the history has its own copy.
    question_times::clearInTransaction(db, exam);
    transaction.commit();
}

} // namespace data::review_marks
