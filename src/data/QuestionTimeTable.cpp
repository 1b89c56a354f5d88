/*
 * Keeps per-question times for an exam's attempt in progress in exam_question_times, and copies
 * them into two attempt tables when that attempt is recorded, for averages and slowest-question
 * lists. Only save and keepWithAttempt create tables. Every reader first checks with hasTable and
 * returns an empty result when the table is absent. save and clear open their own transaction,
 * while clearInTransaction, keepWithAttempt and clearAttempts run inside the caller's. All SQL is
 * fixed text with bound parameters, except clearAttempts, which splices in one of its own table
 * names.
 */
#include "data/QuestionTimeTable.h"

#include "data/Sqlite.h"

#include <QVariant>

#include <algorithm>

namespace data::question_times {
namespace {

const QString kCurrent = QStringLiteral("exam_question_times");
const QString kAttemptQuestions = QStringLiteral("attempt_question_times");
const QString kAttempts = QStringLiteral("attempt_times");

// The seconds >= 0 check exists only on this table; the attempt copies carry no such check.
const QString kCreateCurrent = QStringLiteral("CREATE TABLE IF NOT EXISTS exam_question_times (\n"
                                              "  exam INTEGER NOT NULL,\n"
                                              "  ID INTEGER NOT NULL,\n"
                                              "  number INTEGER NOT NULL,\n"
                                              "  seconds INTEGER NOT NULL CHECK (seconds >= 0),\n"
                                              "  PRIMARY KEY (exam, ID)\n)");
const QString kCreateAttemptQuestions =
    QStringLiteral("CREATE TABLE IF NOT EXISTS attempt_question_times (\n"
                   "  attempt_id INTEGER NOT NULL,\n"
                   "  question_id INTEGER NOT NULL,\n"
                   "  number INTEGER NOT NULL,\n"
                   "  seconds INTEGER NOT NULL,\n"
                   "  PRIMARY KEY (attempt_id, question_id)\n)");
const QString kCreateAttempts = QStringLiteral("CREATE TABLE IF NOT EXISTS attempt_times (\n"
                                               "  attempt_id INTEGER PRIMARY KEY,\n"
                                               "  questions INTEGER NOT NULL,\n"
                                               "  seconds INTEGER NOT NULL\n)");

const QString kSelectCurrent = QStringLiteral(
    "SELECT ID, number, seconds FROM exam_question_times WHERE exam = ? ORDER BY number");
const QString kUpsertCurrent = QStringLiteral(
    "INSERT OR REPLACE INTO exam_question_times (exam, ID, number, seconds) VALUES (?, ?, ?, ?)");
const QString kClearCurrent = QStringLiteral("DELETE FROM exam_question_times WHERE exam = ?");
const QString kCountCurrent =
    QStringLiteral("SELECT count(*) FROM exam_question_times WHERE exam = ?");
const QString kKeepQuestions = QStringLiteral(
    "INSERT OR REPLACE INTO attempt_question_times (attempt_id, question_id, number, seconds) "
    "SELECT ?, ID, number, seconds FROM exam_question_times WHERE exam = ?");
// questions is the larger of the rows drawn in tblRandom and the rows timed, so untimed questions
// still count in the average. Example: 40 drawn and 25 timed, summing 1500 seconds, stores
// questions 40 and seconds 1500, and average() gives (1500 + 20) / 40 = 38. coalesce makes an
// empty sum 0.
const QString kKeepAttempt = QStringLiteral(
    "INSERT OR REPLACE INTO attempt_times (attempt_id, questions, seconds) "
    "SELECT ?, max((SELECT count(*) FROM tblRandom), count(*)), coalesce(sum(seconds), 0) "
    "FROM exam_question_times WHERE exam = ?");
const QString kSelectAttempt =
    QStringLiteral("SELECT questions, seconds FROM attempt_times WHERE attempt_id = ?");
// Untimed questions (0 seconds) are dropped, equal times are ordered by place, and the second
// parameter caps the number of rows.
const QString kSelectSlowest =
    QStringLiteral("SELECT question_id, number, seconds FROM attempt_question_times "
                   "WHERE attempt_id = ? AND seconds > 0 ORDER BY seconds DESC, number LIMIT ?");

// A table counts as present when db.columns lists any column for it.
bool hasTable(sqlite::Database& db, const QString& table) {
    return !db.columns(table).isEmpty();
}

QuestionTime readTime(sqlite::Statement& row) {
    return {row.value(0).toLongLong(), row.value(1).toInt(), row.value(2).toInt()};
}

} // namespace

// Example: 3725 gives hours 1, minutes 2 and seconds 5; minutes are padded only when there are
// hours, so "1:02:05", while 65 gives "1:05". A negative value is clamped and shows "0:00".
QString timeText(int seconds) {
    seconds = std::max(seconds, 0);
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    const QString rest =
        QStringLiteral("%1:%2")
            .arg(hours > 0 ? QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'))
                           : QString::number(minutes))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(rest) : rest;
}

std::vector<QuestionTime> read(sqlite::Database& db, int exam) {
    std::vector<QuestionTime> times;
    if (!hasTable(db, kCurrent))
        return times;
    sqlite::Statement select = db.prepare(kSelectCurrent);
    select.bind(1, exam);
    while (select.step())
        times.push_back(readTime(select));
    return times;
}

// An empty list returns before the table is created or a transaction opened. INSERT OR REPLACE on
// the key (exam, ID) overwrites a question's earlier time instead of adding to it.
void save(sqlite::Database& db, int exam, const std::vector<QuestionTime>& times) {
    if (times.empty())
        return;
    sqlite::Transaction transaction(db);
    db.exec(kCreateCurrent);
    sqlite::Statement upsert = db.prepare(kUpsertCurrent);
    for (const QuestionTime& time : times) {
        upsert.bind(1, exam).bind(2, time.id).bind(3, time.number).bind(4, time.seconds);
        upsert.step();
        upsert.reset();
    }
    transaction.commit();
}

// Counting first avoids opening a write transaction when there is nothing to delete.
void clear(sqlite::Database& db, int exam) {
    // Reading first: a bank without times, a read-only one included, is left as it is.
    if (!hasTable(db, kCurrent))
        return;
    sqlite::Statement count = db.prepare(kCountCurrent);
    count.bind(1, exam);
    if (!count.step() || count.value(0).toInt() == 0)
        return;
    sqlite::Transaction transaction(db);
    clearInTransaction(db, exam);
    transaction.commit();
}

// This path does not count first; the table check alone keeps the DELETE from running against a
// table that does not exist.
void clearInTransaction(sqlite::Database& db, int exam) {
    if (!hasTable(db, kCurrent))
        return;
    sqlite::Statement remove = db.prepare(kClearCurrent);
    remove.bind(1, exam);
    remove.step();
}

// The read serves only to test for kept times. Both attempt tables are created before the INSERT
// ... SELECT statements that fill them, and OR REPLACE makes keeping the same attempt twice
// overwrite the earlier copy.
void keepWithAttempt(sqlite::Database& db, qlonglong attemptId, int exam) {
    if (read(db, exam).empty())
        return;
    db.exec(kCreateAttemptQuestions);
    db.exec(kCreateAttempts);
    // Both statements take the attempt ID as parameter 1 and the exam as parameter 2.
    for (const QString& sql : {kKeepQuestions, kKeepAttempt}) {
        sqlite::Statement keep = db.prepare(sql);
        keep.bind(1, attemptId).bind(2, exam);
        keep.step();
    }
}

std::optional<AttemptTime> attemptTime(sqlite::Database& db, qlonglong attemptId) {
    if (!hasTable(db, kAttempts))
        return std::nullopt;
    sqlite::Statement select = db.prepare(kSelectAttempt);
    select.bind(1, attemptId);
    if (!select.step())
        return std::nullopt;
    return AttemptTime{select.value(0).toInt(), select.value(1).toInt()};
}

std::vector<QuestionTime> slowest(sqlite::Database& db, qlonglong attemptId, int count) {
    std::vector<QuestionTime> times;
    if (!hasTable(db, kAttemptQuestions))
        return times;
    sqlite::Statement select = db.prepare(kSelectSlowest);
    select.bind(1, attemptId).bind(2, count);
    while (select.step())
        times.push_back(readTime(select));
    return times;
}

// DELETE with no WHERE empties the rows of every attempt but keeps the tables; a table that is
// absent is skipped.
void clearAttempts(sqlite::Database& db) {
    for (const QString& table : {kAttemptQuestions, kAttempts}) {
        if (hasTable(db, table))
            db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    }
}

} // namespace data::question_times
