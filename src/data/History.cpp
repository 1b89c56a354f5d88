#include "data/History.h"

#include "data/BankError.h"
#include "data/Objectives.h"
#include "data/QuestionTimeTable.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <unordered_map>

namespace history {
namespace {

// Our tables, named apart from the exams' so that no text of theirs can reach them.
const QString kVersionTable = QStringLiteral("progress_version");
const QString kAttemptsTable = QStringLiteral("progress_attempts");
const QString kCategoriesTable = QStringLiteral("progress_categories");
const QString kAnswersTable = QStringLiteral("progress_answers");
// Answers that belong to no attempt (drills); version 2 on.
const QString kDrillAnswersTable = QStringLiteral("progress_drill_answers");
// The study model's settings and the readiness stored with an attempt; version 3 on.
const QString kSettingsTable = QStringLiteral("study_settings");
const QString kPredictionsTable = QStringLiteral("study_predictions");
// The row of the version table that names the history's layout.
const QString kVersionPart = QStringLiteral("history");

// Wall-clock time as the score sheet showed it; sorts as text.
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

struct TableShape {
    const QString& name;
    QStringList columns;
};

const std::vector<TableShape>& tableShapes() {
    static const std::vector<TableShape> shapes = {
        {kVersionTable, {QStringLiteral("part"), QStringLiteral("version")}},
        {kAttemptsTable,
         {QStringLiteral("attempt_id"), QStringLiteral("exam"), QStringLiteral("candidate"),
          QStringLiteral("ended_at"), QStringLiteral("seconds_used"), QStringLiteral("score"),
          QStringLiteral("pass_score"), QStringLiteral("passed")}},
        {kCategoriesTable,
         {QStringLiteral("attempt_id"), QStringLiteral("category"), QStringLiteral("name"),
          QStringLiteral("questions"), QStringLiteral("correct"), QStringLiteral("percent")}},
        {kAnswersTable,
         {QStringLiteral("attempt_id"), QStringLiteral("question_id"), QStringLiteral("given1"),
          QStringLiteral("given2"), QStringLiteral("given3"), QStringLiteral("given4"),
          QStringLiteral("correct"), QStringLiteral("answered")}},
    };
    return shapes;
}

// What version 3 added: whether an exam answer was marked for review, the settings and the
// readiness stored with an attempt.
const std::vector<TableShape>& studyShapes() {
    static const std::vector<TableShape> shapes = {
        {kAnswersTable, {QStringLiteral("marked")}},
        {kSettingsTable, {QStringLiteral("name"), QStringLiteral("value")}},
        {kPredictionsTable,
         {QStringLiteral("prediction_id"), QStringLiteral("exam"), QStringLiteral("started_at"),
          QStringLiteral("readiness"), QStringLiteral("expected_score"),
          QStringLiteral("attempt_id")}},
    };
    return shapes;
}

// The table that version 2 added.
const TableShape& drillShape() {
    static const TableShape shape = {
        kDrillAnswersTable,
        {QStringLiteral("answer_id"), QStringLiteral("source"), QStringLiteral("exam"),
         QStringLiteral("question_id"), QStringLiteral("category"), QStringLiteral("given1"),
         QStringLiteral("given2"), QStringLiteral("given3"), QStringLiteral("given4"),
         QStringLiteral("correct"), QStringLiteral("answered"), QStringLiteral("answered_at")}};
    return shape;
}

// The layout that brought the drill answers.
constexpr int kDrillVersion = 2;
// The layout that brought the marks for review of the answers, the settings and the
// readiness stored with an attempt.
constexpr int kStudyVersion = 3;

const QString kCreateTables[] = {
    QStringLiteral("CREATE TABLE progress_version (\n"
                   "  part TEXT PRIMARY KEY,\n"
                   "  version INTEGER NOT NULL\n)"),
    QStringLiteral("CREATE TABLE progress_attempts (\n"
                   "  attempt_id INTEGER PRIMARY KEY,\n"
                   "  exam INTEGER NOT NULL,\n"
                   "  candidate TEXT NOT NULL,\n"
                   "  ended_at TEXT NOT NULL,\n"
                   "  seconds_used INTEGER NOT NULL,\n"
                   "  score INTEGER NOT NULL,\n"
                   "  pass_score INTEGER NOT NULL,\n"
                   "  passed INTEGER NOT NULL CHECK (passed IN (0, 1))\n)"),
    // The attempts newest first, as the Progress window lists them.
    QStringLiteral("CREATE INDEX progress_attempts_ended ON progress_attempts "
                   "(ended_at, attempt_id)"),
    QStringLiteral("CREATE TABLE progress_categories (\n"
                   "  attempt_id INTEGER NOT NULL REFERENCES progress_attempts (attempt_id),\n"
                   "  category INTEGER NOT NULL,\n"
                   "  name TEXT,\n"
                   "  questions INTEGER NOT NULL,\n"
                   "  correct INTEGER NOT NULL,\n"
                   "  percent INTEGER NOT NULL,\n"
                   "  PRIMARY KEY (attempt_id, category)\n)"),
    QStringLiteral("CREATE TABLE progress_answers (\n"
                   "  attempt_id INTEGER NOT NULL REFERENCES progress_attempts (attempt_id),\n"
                   "  question_id INTEGER NOT NULL,\n"
                   "  given1 INTEGER NOT NULL, given2 INTEGER NOT NULL,\n"
                   "  given3 INTEGER NOT NULL, given4 INTEGER NOT NULL,\n"
                   "  correct INTEGER NOT NULL,\n"
                   "  answered INTEGER NOT NULL,\n"
                   "  marked INTEGER NOT NULL DEFAULT 0,\n"
                   "  PRIMARY KEY (attempt_id, question_id)\n)"),
};

// Version 2: each answer checked in a drill, with its source. An answer keeps the category
// its question had when it was given, as an attempt keeps its categories' names.
const QString kCreateDrillTables[] = {
    QStringLiteral("CREATE TABLE progress_drill_answers (\n"
                   "  answer_id INTEGER PRIMARY KEY,\n"
                   "  source TEXT NOT NULL DEFAULT 'drill' CHECK (source IN ('drill')),\n"
                   "  exam INTEGER NOT NULL,\n"
                   "  question_id INTEGER NOT NULL,\n"
                   "  category INTEGER,\n"
                   "  given1 INTEGER NOT NULL, given2 INTEGER NOT NULL,\n"
                   "  given3 INTEGER NOT NULL, given4 INTEGER NOT NULL,\n"
                   "  correct INTEGER NOT NULL CHECK (correct IN (0, 1)),\n"
                   "  answered INTEGER NOT NULL CHECK (answered IN (0, 1)),\n"
                   "  answered_at TEXT NOT NULL\n)"),
    // The drill answers given since an attempt, for the category results.
    QStringLiteral("CREATE INDEX progress_drill_answers_time ON progress_drill_answers "
                   "(answered_at)"),
};

// Version 3. A version 2 history gets the column with the answers it holds counted as not
// marked: the marks of those attempts were cleared long ago.
const QString kAddMarkedColumn =
    QStringLiteral("ALTER TABLE progress_answers ADD COLUMN marked INTEGER NOT NULL DEFAULT 0");
// Made only where missing: the study's settings outlive a history dropped by hand.
const QString kCreateStudyTables[] = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS study_settings (\n"
                   "  name TEXT PRIMARY KEY,\n"
                   "  value TEXT NOT NULL\n)"),
    // Stored as an exam starts, and tied to its attempt when the attempt is recorded; a start
    // that never came to a score sheet stays without one.
    QStringLiteral("CREATE TABLE IF NOT EXISTS study_predictions (\n"
                   "  prediction_id INTEGER PRIMARY KEY,\n"
                   "  exam INTEGER NOT NULL,\n"
                   "  started_at TEXT NOT NULL,\n"
                   "  readiness REAL NOT NULL CHECK (readiness BETWEEN 0 AND 1),\n"
                   "  expected_score REAL NOT NULL,\n"
                   "  attempt_id INTEGER UNIQUE REFERENCES progress_attempts (attempt_id)\n)"),
};

const QString kInsertVersion =
    QStringLiteral("INSERT INTO progress_version (part, version) VALUES ('history', %1)")
        .arg(kFormatVersion);

const QString kInsertAttempt = QStringLiteral(
    "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, score, pass_score, "
    "passed) VALUES (?, ?, ?, ?, ?, ?, ?)");

const QString kInsertCategory =
    QStringLiteral("INSERT INTO progress_categories (attempt_id, category, name, questions, "
                   "correct, percent) VALUES (?, ?, ?, ?, ?, ?)");

// The category names in category-number order: row i of cat is category i.
const QString kCategoryNames = QStringLiteral("SELECT cat_desc FROM cat ORDER BY rowid");

// Every question of the exam's answer sheet paired with its key, as the score counts
// them: correct when all four marks equal the key's, answered when any is marked; marked
// when the candidate marked it for review in the attempt (review_marks still holds the
// attempt's marks: the score sheet's Exit clears them after the attempt is recorded).
QString insertAnswers(int exam, bool withMarks) {
    const QString marked =
        withMarks ? QStringLiteral("EXISTS (SELECT 1 FROM review_marks AS m WHERE m.exam = %1 "
                                   "AND m.ID = s.ID AND m.marked <> 0)")
                        .arg(exam)
                  : QStringLiteral("0");
    return QStringLiteral(
               "INSERT INTO progress_answers (attempt_id, question_id, given1, given2, given3, "
               "given4, correct, answered, marked) "
               "SELECT ?, s.ID, s.correctanswer1, s.correctanswer2, s.correctanswer3, "
               "s.correctanswer4, "
               "s.correctanswer1 = k.correctanswer1 AND s.correctanswer2 = k.correctanswer2 AND "
               "s.correctanswer3 = k.correctanswer3 AND s.correctanswer4 = k.correctanswer4, "
               "s.correctanswer1 <> 0 OR s.correctanswer2 <> 0 OR s.correctanswer3 <> 0 OR "
               "s.correctanswer4 <> 0, %3 "
               "FROM %1 AS s INNER JOIN %2 AS k ON s.ID = k.ID")
        .arg(schema::answerSheetTable(exam), schema::answerKeyTable(exam), marked);
}

// The newest start of the exam without an attempt is the one that came to this score sheet.
const QString kLinkPrediction = QStringLiteral(
    "UPDATE study_predictions SET attempt_id = ? WHERE prediction_id = (SELECT "
    "max(prediction_id) FROM study_predictions WHERE exam = ? AND attempt_id IS NULL)");

// The answer log: the attempts in time order (their index), and every attempt's answers
// in one scan of their table in stored order; the answers are put in their attempts' order
// in memory, which costs less than SQLite's lookup of each row through the key's index.
const QString kLogAttempts = QStringLiteral(
    "SELECT attempt_id, exam, ended_at FROM progress_attempts ORDER BY ended_at, attempt_id");
// After a cache's place in the log, only the newer attempts are read, through the key's
// index, and put back in stored order. The order is written +rowid so that the planner
// does not walk the whole table in rowid order to spare itself the sort of a few rows.
QString examLogSelect(bool withMarks, bool after) {
    return QStringLiteral("SELECT attempt_id, question_id, correct, answered, %1 "
                          "FROM progress_answers%2")
        .arg(withMarks ? QStringLiteral("marked") : QStringLiteral("0"),
             after ? QStringLiteral(" WHERE attempt_id > ? ORDER BY +rowid") : QString());
}
const QString kLogAttemptsAfter =
    QStringLiteral("SELECT attempt_id, exam, ended_at FROM progress_attempts "
                   "WHERE attempt_id > ? ORDER BY ended_at, attempt_id");
QString drillLogSelect(bool after) {
    return QStringLiteral("SELECT exam, question_id, answered_at, correct, answered, "
                          "coalesce(category, -1), answer_id FROM progress_drill_answers%1 "
                          "ORDER BY answered_at, answer_id")
        .arg(after ? QStringLiteral(" WHERE answer_id > ?") : QString());
}

// The study model's replay cache.
const QString kReplayCacheTable = QStringLiteral("study_replay_cache");
const QString kReplayStateTable = QStringLiteral("study_replay_state");
const QString kCreateReplayCache[] = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS study_replay_state (\n"
                   "  part TEXT PRIMARY KEY,\n"
                   "  model_version INTEGER NOT NULL,\n"
                   "  last_attempt_id INTEGER NOT NULL, attempts INTEGER NOT NULL,\n"
                   "  last_drill_id INTEGER NOT NULL, drills INTEGER NOT NULL,\n"
                   "  last_at INTEGER NOT NULL, last_drill INTEGER NOT NULL,\n"
                   "  last_source INTEGER NOT NULL, any_answer INTEGER NOT NULL\n)"),
    // Doubles are kept as REAL, which SQLite stores as the same eight bytes: the state
    // read back is the state replayed, to the last bit.
    QStringLiteral("CREATE TABLE IF NOT EXISTS study_replay_cache (\n"
                   "  seq INTEGER PRIMARY KEY,\n"
                   "  exam INTEGER NOT NULL, question_id INTEGER NOT NULL,\n"
                   "  category INTEGER NOT NULL, objective TEXT NOT NULL,\n"
                   "  stability REAL NOT NULL, difficulty REAL NOT NULL,\n"
                   "  first_at INTEGER NOT NULL, last_at INTEGER NOT NULL,\n"
                   "  answers INTEGER NOT NULL, lapses INTEGER NOT NULL,\n"
                   "  last_correct INTEGER NOT NULL, last_drill INTEGER NOT NULL,\n"
                   "  known REAL NOT NULL\n)"),
};
const QString kSelectReplayState =
    QStringLiteral("SELECT model_version, last_attempt_id, attempts, last_drill_id, drills, "
                   "last_at, last_drill, last_source, any_answer FROM study_replay_state "
                   "WHERE part = 'replay'");
const QString kSelectReplayCache = QStringLiteral(
    "SELECT exam, question_id, category, objective, stability, difficulty, first_at, last_at, "
    "answers, lapses, last_correct, last_drill, known FROM study_replay_cache ORDER BY seq");
const QString kSaveReplayState = QStringLiteral(
    "INSERT OR REPLACE INTO study_replay_state (part, model_version, last_attempt_id, attempts, "
    "last_drill_id, drills, last_at, last_drill, last_source, any_answer) "
    "VALUES ('replay', ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertReplayCache = QStringLiteral(
    "INSERT INTO study_replay_cache (seq, exam, question_id, category, objective, stability, "
    "difficulty, first_at, last_at, answers, lapses, last_correct, last_drill, known) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kDropReplayCache[] = {
    QStringLiteral("DROP TABLE IF EXISTS study_replay_cache"),
    QStringLiteral("DROP TABLE IF EXISTS study_replay_state"),
};

// The category of each question, from the answer sheets, for the exam answers.
QString sheetCategories(int exam) {
    return QStringLiteral("SELECT ID, coalesce(catid, -1) FROM %1")
        .arg(schema::answerSheetTable(exam));
}

const QString kSelectSettings = QStringLiteral("SELECT name, value FROM study_settings");
const QString kSaveSetting =
    QStringLiteral("INSERT OR REPLACE INTO study_settings (name, value) VALUES (?, ?)");
const QString kRemoveSetting = QStringLiteral("DELETE FROM study_settings WHERE name = ?");
const QString kExamDateSetting = QStringLiteral("exam_date");
const QString kRetentionSetting = QStringLiteral("target_retention");

// A start without its attempt is dropped when the exam starts again: it never came to a
// score sheet.
const QString kDropUnfinishedPrediction =
    QStringLiteral("DELETE FROM study_predictions WHERE exam = ? AND attempt_id IS NULL");
const QString kInsertPrediction =
    QStringLiteral("INSERT INTO study_predictions (exam, started_at, readiness, expected_score) "
                   "VALUES (?, ?, ?, ?)");
const QString kSelectPredictions = QStringLiteral(
    "SELECT a.attempt_id, a.exam, a.ended_at, p.readiness, p.expected_score, a.score, a.passed "
    "FROM study_predictions AS p INNER JOIN progress_attempts AS a "
    "ON a.attempt_id = p.attempt_id ORDER BY a.ended_at, a.attempt_id");

const QString kSelectAttempts = QStringLiteral(
    "SELECT attempt_id, exam, candidate, ended_at, seconds_used, score, pass_score, passed "
    "FROM progress_attempts ORDER BY ended_at DESC, attempt_id DESC");

const QString kSelectCategories =
    QStringLiteral("SELECT category, name, questions, correct, percent FROM progress_categories "
                   "WHERE attempt_id = ? ORDER BY category");

const QString kSelectLatestWithCategories =
    QStringLiteral("SELECT attempt_id, ended_at FROM progress_attempts AS a WHERE EXISTS "
                   "(SELECT 1 FROM progress_categories AS c WHERE c.attempt_id = a.attempt_id) "
                   "ORDER BY ended_at DESC, attempt_id DESC LIMIT ?");

// The export: each attempt with each of its category results, newest attempt first.
const QString kSelectExport = QStringLiteral(
    "SELECT a.attempt_id, a.ended_at, a.exam, a.candidate, a.score, a.pass_score, a.passed, "
    "a.seconds_used, c.category, c.name, c.questions, c.correct, c.percent "
    "FROM progress_attempts AS a LEFT JOIN progress_categories AS c "
    "ON c.attempt_id = a.attempt_id "
    "ORDER BY a.ended_at DESC, a.attempt_id DESC, c.category");

const QString kInsertDrillAnswer = QStringLiteral(
    "INSERT INTO progress_drill_answers (source, exam, question_id, category, given1, given2, "
    "given3, given4, correct, answered, answered_at) "
    "VALUES ('drill', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

const QString kUpgradeVersion =
    QStringLiteral("UPDATE progress_version SET version = %1 WHERE part = 'history'")
        .arg(kFormatVersion);

// The questions missed before are read newest first, so that a long history is not read
// whole: the attempts from the newest (dated by their end, the later stored first among
// those of one second), each with its answers, until every question asked about has its
// newest exam answer; then the newest drill answer of each question.
const QString kAttemptsNewestFirst =
    QStringLiteral("SELECT attempt_id, exam, ended_at FROM progress_attempts "
                   "ORDER BY ended_at DESC, attempt_id DESC");
const QString kAnswersOfAttempt =
    QStringLiteral("SELECT question_id, correct FROM progress_answers WHERE attempt_id = ?");
const QString kNewestDrillAnswers = QStringLiteral(
    "SELECT exam, question_id, correct, answered_at, answer_id FROM (SELECT exam, question_id, "
    "correct, answered_at, answer_id, row_number() OVER (PARTITION BY exam, question_id "
    "ORDER BY answered_at DESC, answer_id DESC) AS newest FROM progress_drill_answers) "
    "WHERE newest = 1");

const QString kDrillTallies = QStringLiteral(
    "SELECT coalesce(category, -1), count(*), sum(correct) FROM progress_drill_answers "
    "WHERE answered_at >= ? GROUP BY coalesce(category, -1) ORDER BY 1");

const QString kClear[] = {
    QStringLiteral("DELETE FROM study_predictions"),
    QStringLiteral("DELETE FROM progress_drill_answers"),
    QStringLiteral("DELETE FROM progress_answers"),
    QStringLiteral("DELETE FROM progress_categories"),
    QStringLiteral("DELETE FROM progress_attempts"),
};

const QString kSavepoint = QStringLiteral("progress_history");

Availability damaged(const sqlite::Database& db, const QString& what) {
    return {Availability::State::Damaged,
            QStringLiteral("The progress history in the question bank %1 is damaged: %2.")
                .arg(db.fileName(), what)};
}

// Whether any table of the history exists.
bool anyTable(sqlite::Database& db) {
    for (const TableShape& shape : tableShapes()) {
        if (!db.columns(shape.name).isEmpty())
            return true;
    }
    return !db.columns(drillShape().name).isEmpty();
}

bool hasDrillTable(sqlite::Database& db) {
    return !db.columns(kDrillAnswersTable).isEmpty();
}

bool hasStudyTables(sqlite::Database& db) {
    return !db.columns(kPredictionsTable).isEmpty();
}

bool hasReviewMarks(sqlite::Database& db) {
    return !db.columns(QStringLiteral("review_marks")).isEmpty();
}

// The first of a shape's columns its table lacks, as the damage to report; nothing when the
// table has them all.
std::optional<QString> missingPart(sqlite::Database& db, const TableShape& shape) {
    const QStringList columns = db.columns(shape.name);
    if (columns.isEmpty())
        return QStringLiteral("it has no table %1").arg(shape.name);
    for (const QString& column : shape.columns) {
        if (!columns.contains(column, Qt::CaseInsensitive))
            return QStringLiteral("the table %1 has no column %2").arg(shape.name, column);
    }
    return std::nullopt;
}

// Read by hand: QDateTime::fromString with a format consults the time zone for every field,
// which a window of ten thousand attempts would wait for.
QDateTime readTime(const QVariant& stored) {
    const QString text = stored.toString();
    // yyyy-MM-ddTHH:mm:ss
    static constexpr int kLength = 19;
    if (text.size() != kLength || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') ||
        text[10] != QLatin1Char('T') || text[13] != QLatin1Char(':') ||
        text[16] != QLatin1Char(':'))
        return QDateTime::fromString(text, Qt::ISODate);
    const auto number = [&text](int from, int length) {
        return QStringView(text).mid(from, length).toInt();
    };
    return QDateTime(QDate(number(0, 4), number(5, 2), number(8, 2)),
                     QTime(number(11, 2), number(14, 2), number(17, 2)));
}

Attempt readAttempt(const sqlite::Statement& row) {
    Attempt attempt;
    attempt.id = row.value(0).toLongLong();
    attempt.exam = row.value(1).toInt();
    attempt.candidate = row.value(2).toString();
    attempt.endedAt = readTime(row.value(3));
    attempt.secondsUsed = row.value(4).toInt();
    attempt.score = row.value(5).toInt();
    attempt.passScore = row.value(6).toInt();
    attempt.passed = row.value(7).toInt() != 0;
    return attempt;
}

// Creates the tables in a bank made before them; checks them otherwise, and brings a
// history of an earlier layout to this one. Returns what keeps the history from taking
// anything. Runs inside the caller's transaction.
std::optional<QString> prepareTables(sqlite::Database& db) {
    if (!anyTable(db)) {
        for (const QString& statement : createStatements())
            db.exec(statement);
        return std::nullopt;
    }
    const Availability availability = check(db);
    if (!availability.usable())
        return availability.problem;
    if (availability.version < kDrillVersion && !hasDrillTable(db)) {
        for (const QString& statement : kCreateDrillTables)
            db.exec(statement);
    }
    if (availability.version < kStudyVersion) {
        if (!db.columns(kAnswersTable).contains(QStringLiteral("marked"), Qt::CaseInsensitive))
            db.exec(kAddMarkedColumn);
        for (const QString& statement : kCreateStudyTables)
            db.exec(statement);
    }
    if (availability.version < kFormatVersion)
        db.exec(kUpgradeVersion);
    return std::nullopt;
}

QStringList categoryNames(sqlite::Database& db) {
    QStringList names;
    sqlite::Statement select = db.prepare(kCategoryNames);
    while (select.step())
        names << select.value(0).toString();
    return names;
}

void insertAttempt(sqlite::Database& db, const AttemptRecord& record) {
    sqlite::Statement attempt = db.prepare(kInsertAttempt);
    attempt.bind(1, record.exam)
        .bind(2, record.candidate)
        .bind(3, record.endedAt.toString(kTimeFormat))
        .bind(4, record.secondsUsed)
        .bind(5, record.score)
        .bind(6, record.passScore)
        .bind(7, record.passed ? 1 : 0);
    attempt.step();
    const qlonglong id = db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();

    const QStringList names = categoryNames(db);
    sqlite::Statement category = db.prepare(kInsertCategory);
    for (const CategoryResult& result : record.categories) {
        const QString name = !result.name.isEmpty() || result.category >= names.size()
                                 ? result.name
                                 : names.at(result.category);
        category.bind(1, id)
            .bind(2, result.category)
            .bind(3, name)
            .bind(4, result.questions)
            .bind(5, result.correct)
            .bind(6, result.percent);
        category.step();
        category.reset();
    }

    sqlite::Statement answers = db.prepare(insertAnswers(record.exam, hasReviewMarks(db)));
    answers.bind(1, id);
    answers.step();

    sqlite::Statement link = db.prepare(kLinkPrediction);
    link.bind(1, id).bind(2, record.exam);
    link.step();

    data::question_times::keepWithAttempt(db, id, record.exam);
}

// Undoes the history's part of the caller's transaction; false when that transaction is
// gone (SQLite rolled it back whole), in which case nothing is left to undo.
bool rollBackOurPart(sqlite::Database& db) {
    if (sqlite3_get_autocommit(db.handle()) != 0)
        return false;
    try {
        db.exec(QStringLiteral("ROLLBACK TO %1").arg(kSavepoint));
        db.exec(QStringLiteral("RELEASE %1").arg(kSavepoint));
        return true;
    } catch (const data::BankError&) {
        return false;
    }
}

QString verdictText(bool passed) {
    return passed ? QStringLiteral("Passed") : QStringLiteral("Failed");
}

} // namespace

QStringList createStatements() {
    QStringList statements;
    for (const QString& statement : kCreateTables)
        statements << statement;
    for (const QString& statement : kCreateDrillTables)
        statements << statement;
    for (const QString& statement : kCreateStudyTables)
        statements << statement;
    statements << kInsertVersion;
    return statements;
}

Availability check(sqlite::Database& db) {
    if (!anyTable(db))
        return {};
    for (const TableShape& shape : tableShapes()) {
        if (std::optional<QString> missing = missingPart(db, shape))
            return damaged(db, *missing);
    }
    sqlite::Statement version =
        db.prepare(QStringLiteral("SELECT version FROM progress_version WHERE part = ?"));
    version.bind(1, kVersionPart);
    if (!version.step())
        return damaged(db, QStringLiteral("its version row is missing"));
    bool isNumber = false;
    const int found = version.value(0).toString().toInt(&isNumber);
    if (!isNumber || found < 1)
        return damaged(db, QStringLiteral("its version row is not a version"));
    if (found > kFormatVersion) {
        return {Availability::State::Newer,
                QStringLiteral("The progress history in the question bank %1 was written by a "
                               "newer version of Corvanti (history version %2; this version "
                               "reads version %3). It is left as it is.")
                    .arg(db.fileName())
                    .arg(found)
                    .arg(kFormatVersion),
                found};
    }
    // A history of version 1 has no drill answers yet; it gets their table with the first
    // thing written into it.
    if (found >= kDrillVersion) {
        if (std::optional<QString> missing = missingPart(db, drillShape()))
            return damaged(db, *missing);
    }
    if (found >= kStudyVersion) {
        for (const TableShape& shape : studyShapes()) {
            if (std::optional<QString> missing = missingPart(db, shape))
                return damaged(db, *missing);
        }
    }
    return {Availability::State::Usable, QString(), found};
}

std::optional<QString> recordAttempt(sqlite::Database& db, const AttemptRecord& attempt) {
    db.exec(QStringLiteral("SAVEPOINT %1").arg(kSavepoint));
    try {
        if (std::optional<QString> problem = prepareTables(db)) {
            rollBackOurPart(db);
            return problem;
        }
        insertAttempt(db, attempt);
        db.exec(QStringLiteral("RELEASE %1").arg(kSavepoint));
        return std::nullopt;
    } catch (const data::BankError& error) {
        if (!rollBackOurPart(db))
            throw;
        return error.userMessage();
    }
}

std::vector<Attempt> attempts(sqlite::Database& db) {
    std::vector<Attempt> list;
    if (!anyTable(db))
        return list;
    sqlite::Statement select = db.prepare(kSelectAttempts);
    while (select.step())
        list.push_back(readAttempt(select));
    return list;
}

std::vector<CategoryResult> categoryResults(sqlite::Database& db, qlonglong attemptId) {
    std::vector<CategoryResult> results;
    sqlite::Statement select = db.prepare(kSelectCategories);
    select.bind(1, attemptId);
    while (select.step()) {
        results.push_back({select.value(0).toInt(), select.value(1).toString(),
                           select.value(2).toInt(), select.value(3).toInt(),
                           select.value(4).toInt()});
    }
    return results;
}

std::vector<AttemptCategories> latestCategoryResults(sqlite::Database& db, int count) {
    std::vector<AttemptCategories> latest;
    if (!anyTable(db))
        return latest;
    sqlite::Statement select = db.prepare(kSelectLatestWithCategories);
    select.bind(1, count);
    while (select.step()) {
        const qlonglong id = select.value(0).toLongLong();
        latest.push_back({id, categoryResults(db, id), readTime(select.value(1))});
    }
    return latest;
}

void clear(sqlite::Database& db) {
    if (!anyTable(db))
        return;
    const bool drills = hasDrillTable(db);
    sqlite::Transaction transaction(db);
    const bool predictions = hasStudyTables(db);
    for (const QString& statement : kClear) {
        if ((drills || !statement.contains(kDrillAnswersTable)) &&
            (predictions || !statement.contains(kPredictionsTable)))
            db.exec(statement);
    }
    for (const QString& statement : kDropReplayCache)
        db.exec(statement);
    data::question_times::clearAttempts(db);
    transaction.commit();
}

std::optional<QString> recordDrillAnswer(sqlite::Database& db, const DrillAnswer& answer) {
    try {
        sqlite::Transaction transaction(db);
        if (std::optional<QString> problem = prepareTables(db))
            return problem; // the transaction rolls back whatever was begun
        sqlite::Statement insert = db.prepare(kInsertDrillAnswer);
        insert.bind(1, answer.exam).bind(2, answer.questionId);
        insert.bind(3, answer.category >= 0 ? QVariant(answer.category) : QVariant());
        for (int k = 0; k < 4; ++k)
            insert.bind(4 + k, answer.given[static_cast<size_t>(k)] ? 1 : 0);
        insert.bind(8, answer.correct ? 1 : 0)
            .bind(9, answer.answered ? 1 : 0)
            .bind(10, answer.answeredAt.toString(kTimeFormat));
        insert.step();
        transaction.commit();
        return std::nullopt;
    } catch (const data::BankError& error) {
        return error.userMessage();
    }
}

std::vector<QuestionKey> missedQuestions(sqlite::Database& db,
                                         const std::vector<QuestionKey>& among) {
    std::vector<QuestionKey> missed;
    if (among.empty() || !anyTable(db))
        return missed;
    // A question's newest answer: later in time first; at one second a drill's after an
    // attempt's, and then the later stored.
    struct Newest {
        bool found = false;
        QString at;
        int kind = 0; // 0 an attempt's, 1 a drill's
        qlonglong seq = 0;
        bool correct = false;
        bool isBefore(const Newest& other) const {
            return std::tie(at, kind, seq) < std::tie(other.at, other.kind, other.seq);
        }
    };
    std::map<QuestionKey, Newest> newest;
    std::map<int, int> unresolved; // per exam, the questions without an exam answer yet
    qsizetype open = 0;
    for (const QuestionKey& key : among) {
        // A question of no exam (the practice pool's) is answered in drills only: the
        // attempts are not read to their end for it.
        if (newest.emplace(key, Newest()).second && key.exam >= 1) {
            ++unresolved[key.exam];
            ++open;
        }
    }
    sqlite::Statement attempts = db.prepare(kAttemptsNewestFirst);
    sqlite::Statement answers = db.prepare(kAnswersOfAttempt);
    while (open > 0 && attempts.step()) {
        const int exam = attempts.value(1).toInt();
        const auto left = unresolved.find(exam);
        if (left == unresolved.end() || left->second == 0)
            continue;
        const qlonglong attempt = attempts.value(0).toLongLong();
        const QString endedAt = attempts.value(2).toString();
        answers.reset();
        answers.bind(1, attempt);
        while (answers.step()) {
            const auto found = newest.find({exam, answers.value(0).toLongLong()});
            if (found == newest.end() || found->second.found)
                continue;
            found->second = {true, endedAt, 0, attempt, answers.value(1).toInt() != 0};
            --left->second;
            --open;
        }
    }
    if (hasDrillTable(db)) {
        sqlite::Statement drills = db.prepare(kNewestDrillAnswers);
        while (drills.step()) {
            const auto found = newest.find({drills.value(0).toInt(), drills.value(1).toLongLong()});
            if (found == newest.end())
                continue;
            const Newest drill = {true, drills.value(3).toString(), 1, drills.value(4).toLongLong(),
                                  drills.value(2).toInt() != 0};
            if (!found->second.found || found->second.isBefore(drill))
                found->second = drill;
        }
    }
    for (const auto& [key, answer] : newest) {
        if (answer.found && !answer.correct)
            missed.push_back(key);
    }
    return missed;
}

bool hasAnswers(sqlite::Database& db) {
    if (!anyTable(db))
        return false;
    if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM progress_answers)")).toInt() != 0)
        return true;
    return drillAnswerCount(db) > 0;
}

qlonglong drillAnswerCount(sqlite::Database& db) {
    if (!hasDrillTable(db))
        return 0;
    return db.scalar(QStringLiteral("SELECT count(*) FROM progress_drill_answers")).toLongLong();
}

std::vector<CategoryTally> drillCategoryTallies(sqlite::Database& db, const QDateTime& since) {
    std::vector<CategoryTally> tallies;
    if (!hasDrillTable(db))
        return tallies;
    sqlite::Statement select = db.prepare(kDrillTallies);
    // An invalid time (no attempt to count from) takes every drill answer.
    select.bind(1, since.isValid() ? since.toString(kTimeFormat) : QStringLiteral("0000"));
    while (select.step()) {
        tallies.push_back(
            {select.value(0).toInt(), select.value(1).toInt(), select.value(2).toInt()});
    }
    return tallies;
}

QByteArray csvField(const QString& field) {
    QString text = field;
    // A spreadsheet takes a cell that begins with one of these for a formula (a tab or a
    // carriage return can hide one); the apostrophe makes it show as the text it is.
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && kFormulaStarts.contains(text.front()))
        text.prepend(QLatin1Char('\''));
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

QByteArray csvRecord(const QStringList& fields) {
    QByteArray record;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += ',';
        record += csvField(fields[i]);
    }
    return record + "\r\n";
}

QString durationText(int seconds) {
    const int clamped = std::max(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(clamped / 3600, 2, 10, QLatin1Char('0'))
        .arg(clamped / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(clamped % 60, 2, 10, QLatin1Char('0'));
}

qint64 wallSeconds(const QDateTime& time) {
    const QDate date = time.date();
    const QTime clock = time.time();
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400 +
           clock.msecsSinceStartOfDay() / 1000;
}

namespace {

// The stored "yyyy-MM-ddTHH:mm:ss" read by hand, as wallSeconds counts it: the log has one
// per answer row, and a QDateTime each would cost more than the rest of the read.
qint64 storedSeconds(QByteArrayView text) {
    if (text.size() < 19)
        return wallSeconds(QDateTime::fromString(QString::fromUtf8(text), Qt::ISODate));
    const auto digits = [&text](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    // Days from the civil date (H. Hinnant's algorithm), exact for every Gregorian date.
    int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const qint64 days = static_cast<qint64>(era) * 146097 + dayOfEra - 719468;
    return days * 86400 + digits(11, 2) * 3600 + digits(14, 2) * 60 + digits(17, 2);
}

std::uint64_t questionSlot(int exam, qlonglong id) {
    return (static_cast<std::uint64_t>(exam) << 48) ^ static_cast<std::uint64_t>(id);
}

std::unordered_map<std::uint64_t, int> sheetCategoryMap(sqlite::Database& db) {
    std::unordered_map<std::uint64_t, int> categories;
    for (int exam = 1; exam <= 3; ++exam) {
        sqlite::Statement select = db.prepare(sheetCategories(exam));
        while (select.step())
            categories[questionSlot(exam, select.integer(0))] = static_cast<int>(select.integer(1));
    }
    return categories;
}

// Every exam answer in the order of its attempt's end (then the attempt's number), each
// attempt's answers in stored order.
std::vector<LoggedAnswer> examAnswers(sqlite::Database& db,
                                      std::optional<qlonglong> afterAttempt = std::nullopt) {
    struct AttemptTime {
        int exam = 0;
        qint64 at = 0;
    };
    std::vector<AttemptTime> ordered;
    std::unordered_map<qlonglong, size_t> rank;
    {
        sqlite::Statement select = db.prepare(afterAttempt ? kLogAttemptsAfter : kLogAttempts);
        if (afterAttempt)
            select.bind(1, *afterAttempt);
        while (select.step()) {
            rank.emplace(select.integer(0), ordered.size());
            ordered.push_back({static_cast<int>(select.integer(1)), storedSeconds(select.utf8(2))});
        }
    }
    const std::unordered_map<std::uint64_t, int> categories = sheetCategoryMap(db);
    const bool withMarks =
        db.columns(kAnswersTable).contains(QStringLiteral("marked"), Qt::CaseInsensitive);
    struct Row {
        size_t rank;
        qlonglong questionId;
        bool correct, answered, marked;
    };
    std::vector<Row> rows;
    if (!afterAttempt) {
        rows.reserve(static_cast<size_t>(
            db.scalar(QStringLiteral("SELECT count(*) FROM progress_answers")).toLongLong()));
    }
    std::vector<size_t> perAttempt(ordered.size() + 1, 0);
    std::vector<qlonglong> attemptIds(ordered.size());
    for (const auto& [id, place] : rank)
        attemptIds[place] = id;
    sqlite::Statement select = db.prepare(examLogSelect(withMarks, afterAttempt.has_value()));
    if (afterAttempt)
        select.bind(1, *afterAttempt);
    // An attempt's answers are stored together: its place is looked up once per attempt.
    qlonglong lastAttempt = -1;
    size_t lastRank = 0;
    bool known = false;
    while (select.step()) {
        const qlonglong attemptId = select.integer(0);
        if (attemptId != lastAttempt) {
            const auto found = rank.find(attemptId);
            known = found != rank.end();
            lastRank = known ? found->second : 0;
            lastAttempt = attemptId;
        }
        if (!known)
            continue; // an answer of no attempt: nothing to date it by
        rows.push_back({lastRank, select.integer(1), select.integer(2) != 0, select.integer(3) != 0,
                        select.integer(4) != 0});
        ++perAttempt[lastRank + 1];
    }
    // A counting sort by the attempt's place, stable within an attempt.
    for (size_t i = 1; i < perAttempt.size(); ++i)
        perAttempt[i] += perAttempt[i - 1];
    std::vector<LoggedAnswer> log(rows.size());
    for (const Row& row : rows) {
        LoggedAnswer& answer = log[perAttempt[row.rank]++];
        const AttemptTime& attempt = ordered[row.rank];
        answer.exam = attempt.exam;
        answer.questionId = row.questionId;
        answer.at = attempt.at;
        answer.correct = row.correct;
        answer.answered = row.answered;
        answer.marked = row.marked;
        answer.source = attemptIds[row.rank];
        const auto category = categories.find(questionSlot(attempt.exam, row.questionId));
        answer.category = category != categories.end() ? category->second : -1;
    }
    return log;
}

} // namespace

namespace {

// Every answer from the attempts after `afterAttempt` and the drill answers after
// `afterDrill` (all of them when not given), in log order.
std::vector<LoggedAnswer> readAnswers(sqlite::Database& db, std::optional<qlonglong> afterAttempt,
                                      std::optional<qlonglong> afterDrill) {
    std::vector<LoggedAnswer> exams = examAnswers(db, afterAttempt);
    if (!hasDrillTable(db))
        return exams;
    std::vector<LoggedAnswer> drills;
    sqlite::Statement select = db.prepare(drillLogSelect(afterDrill.has_value()));
    if (afterDrill)
        select.bind(1, *afterDrill);
    while (select.step()) {
        LoggedAnswer answer;
        answer.exam = static_cast<int>(select.integer(0));
        answer.questionId = select.integer(1);
        answer.at = storedSeconds(select.utf8(2));
        answer.correct = select.integer(3) != 0;
        answer.answered = select.integer(4) != 0;
        answer.category = static_cast<int>(select.integer(5));
        answer.source = select.integer(6);
        answer.drill = true;
        drills.push_back(std::move(answer));
    }
    if (drills.empty())
        return exams;
    // Both are in time order; of one second, an attempt's answers come first.
    std::vector<LoggedAnswer> log;
    log.reserve(exams.size() + drills.size());
    std::merge(std::make_move_iterator(exams.begin()), std::make_move_iterator(exams.end()),
               std::make_move_iterator(drills.begin()), std::make_move_iterator(drills.end()),
               std::back_inserter(log),
               [](const LoggedAnswer& a, const LoggedAnswer& b) { return a.at < b.at; });
    return log;
}

// The answers in log order, each with the objective its question serves today (the answers
// are stored without one, so that a question moved to another objective moves its answers).
std::vector<LoggedAnswer> readLog(sqlite::Database& db, std::optional<qlonglong> afterAttempt,
                                  std::optional<qlonglong> afterDrill) {
    std::vector<LoggedAnswer> log = readAnswers(db, afterAttempt, afterDrill);
    const data::objectives::Catalogue catalogue = data::objectives::readCatalogue(db);
    if (catalogue.questionObjective.empty())
        return log;
    for (LoggedAnswer& answer : log) {
        if (const data::objectives::Objective* objective =
                catalogue.of(answer.exam, answer.questionId))
            answer.objective = objective->number;
    }
    return log;
}

// Whether `a` comes after `b`'s place in the log.
bool after(const LoggedAnswer& a, const LogPosition& b) {
    if (a.at != b.lastAt)
        return a.at > b.lastAt;
    if (a.drill != b.lastDrill)
        return a.drill;
    return a.source > b.lastSource;
}

bool readable(sqlite::Database& db) {
    return anyTable(db) && check(db).usable();
}

} // namespace

std::vector<LoggedAnswer> answerLog(sqlite::Database& db) {
    if (!readable(db))
        return {};
    return readLog(db, std::nullopt, std::nullopt);
}

LogPosition logPosition(sqlite::Database& db) {
    LogPosition position;
    if (!anyTable(db))
        return position;
    sqlite::Statement attempts = db.prepare(
        QStringLiteral("SELECT coalesce(max(attempt_id), 0), count(*) FROM progress_attempts"));
    if (attempts.step()) {
        position.lastAttemptId = attempts.integer(0);
        position.attempts = attempts.integer(1);
    }
    if (hasDrillTable(db)) {
        sqlite::Statement drills = db.prepare(QStringLiteral(
            "SELECT coalesce(max(answer_id), 0), count(*) FROM progress_drill_answers"));
        if (drills.step()) {
            position.lastDrillId = drills.integer(0);
            position.drills = drills.integer(1);
        }
    }
    return position;
}

std::optional<ReplayCache> replayCache(sqlite::Database& db, int modelVersion) {
    if (!readable(db) || db.columns(kReplayStateTable).isEmpty() ||
        db.columns(kReplayCacheTable).isEmpty())
        return std::nullopt;
    try {
        ReplayCache cache;
        {
            sqlite::Statement state = db.prepare(kSelectReplayState);
            if (!state.step() || state.integer(0) != modelVersion)
                return std::nullopt;
            cache.modelVersion = modelVersion;
            LogPosition& p = cache.position;
            p.lastAttemptId = state.integer(1);
            p.attempts = state.integer(2);
            p.lastDrillId = state.integer(3);
            p.drills = state.integer(4);
            p.lastAt = state.integer(5);
            p.lastDrill = state.integer(6) != 0;
            p.lastSource = state.integer(7);
            p.any = state.integer(8) != 0;
        }
        // Nothing the cache counted may have gone (a cleared history, an attempt removed).
        sqlite::Statement attempts = db.prepare(
            QStringLiteral("SELECT count(*) FROM progress_attempts WHERE attempt_id <= ?"));
        attempts.bind(1, cache.position.lastAttemptId);
        if (!attempts.step() || attempts.integer(0) != cache.position.attempts)
            return std::nullopt;
        if (hasDrillTable(db)) {
            sqlite::Statement drills = db.prepare(
                QStringLiteral("SELECT count(*) FROM progress_drill_answers WHERE answer_id <= ?"));
            drills.bind(1, cache.position.lastDrillId);
            if (!drills.step() || drills.integer(0) != cache.position.drills)
                return std::nullopt;
        } else if (cache.position.drills != 0) {
            return std::nullopt;
        }
        const std::unordered_map<std::uint64_t, int> categories = sheetCategoryMap(db);
        sqlite::Statement select = db.prepare(kSelectReplayCache);
        while (select.step()) {
            CachedQuestion q;
            q.exam = static_cast<int>(select.integer(0));
            q.questionId = select.integer(1);
            q.category = static_cast<int>(select.integer(2));
            const QByteArrayView objective = select.utf8(3);
            if (!objective.isEmpty())
                q.objective = QString::fromUtf8(objective);
            q.stability = select.real(4);
            q.difficulty = select.real(5);
            q.firstAt = select.integer(6);
            q.lastAt = select.integer(7);
            q.answers = static_cast<int>(select.integer(8));
            q.lapses = static_cast<int>(select.integer(9));
            q.lastCorrect = select.integer(10) != 0;
            q.lastDrill = select.integer(11) != 0;
            q.known = select.real(12);
            if (!q.lastDrill) {
                // As the log reads it: an exam answer takes its answer sheet's category now.
                const auto found = categories.find(questionSlot(q.exam, q.questionId));
                q.category = found != categories.end() ? found->second : -1;
            }
            cache.questions.push_back(std::move(q));
        }
        return cache;
    } catch (const data::BankError&) {
        return std::nullopt; // a cache that cannot be read is no cache
    }
}

std::optional<std::vector<LoggedAnswer>> answerLogAfter(sqlite::Database& db,
                                                        const LogPosition& from) {
    if (!readable(db))
        return std::vector<LoggedAnswer>{};
    std::vector<LoggedAnswer> tail = readLog(db, from.lastAttemptId, from.lastDrillId);
    if (from.any && !tail.empty() && !after(tail.front(), from))
        return std::nullopt;
    return tail;
}

std::optional<QString> saveReplayCache(sqlite::Database& db, const ReplayCache& cache) {
    try {
        if (!readable(db))
            return QStringLiteral("The progress history cannot be used.");
        sqlite::Transaction transaction(db);
        for (const QString& statement : kDropReplayCache)
            db.exec(statement);
        for (const QString& statement : kCreateReplayCache)
            db.exec(statement);
        const LogPosition& p = cache.position;
        sqlite::Statement state = db.prepare(kSaveReplayState);
        state.bind(1, cache.modelVersion)
            .bind(2, p.lastAttemptId)
            .bind(3, p.attempts)
            .bind(4, p.lastDrillId)
            .bind(5, p.drills)
            .bind(6, p.lastAt)
            .bind(7, p.lastDrill ? 1 : 0)
            .bind(8, p.lastSource)
            .bind(9, p.any ? 1 : 0);
        state.step();
        sqlite::Statement insert = db.prepare(kInsertReplayCache);
        qlonglong seq = 0;
        for (const CachedQuestion& q : cache.questions) {
            insert.reset();
            insert.bind(1, ++seq)
                .bind(2, q.exam)
                .bind(3, q.questionId)
                .bind(4, q.category)
                .bind(5, q.objective.isNull() ? QString(QLatin1String("")) : q.objective)
                .bind(6, q.stability)
                .bind(7, q.difficulty)
                .bind(8, q.firstAt)
                .bind(9, q.lastAt)
                .bind(10, q.answers)
                .bind(11, q.lapses)
                .bind(12, q.lastCorrect ? 1 : 0)
                .bind(13, q.lastDrill ? 1 : 0)
                .bind(14, q.known);
            insert.step();
        }
        transaction.commit();
        return std::nullopt;
    } catch (const data::BankError& error) {
        return error.userMessage();
    }
}

StudySettings studySettings(sqlite::Database& db) {
    StudySettings settings;
    if (db.columns(kSettingsTable).isEmpty())
        return settings;
    sqlite::Statement select = db.prepare(kSelectSettings);
    while (select.step()) {
        const QString name = select.value(0).toString();
        const QString value = select.value(1).toString();
        if (name == kExamDateSetting) {
            const QDate date = QDate::fromString(value, Qt::ISODate);
            if (date.isValid())
                settings.examDate = date;
        } else if (name == kRetentionSetting) {
            bool isNumber = false;
            const double retention = value.toDouble(&isNumber);
            // A value outside the range the model is made for is not taken.
            if (isNumber && retention >= 0.8 && retention <= 0.95)
                settings.targetRetention = retention;
        }
    }
    return settings;
}

std::optional<QString> saveStudySettings(sqlite::Database& db, const StudySettings& settings) {
    try {
        sqlite::Transaction transaction(db);
        if (std::optional<QString> problem = prepareTables(db))
            return problem;
        if (settings.examDate && settings.examDate->isValid()) {
            sqlite::Statement save = db.prepare(kSaveSetting);
            save.bind(1, kExamDateSetting).bind(2, settings.examDate->toString(Qt::ISODate));
            save.step();
        } else {
            sqlite::Statement remove = db.prepare(kRemoveSetting);
            remove.bind(1, kExamDateSetting);
            remove.step();
        }
        sqlite::Statement save = db.prepare(kSaveSetting);
        save.bind(1, kRetentionSetting)
            .bind(2, QString::number(std::clamp(settings.targetRetention, 0.8, 0.95), 'f', 4));
        save.step();
        transaction.commit();
        return std::nullopt;
    } catch (const data::BankError& error) {
        return error.userMessage();
    }
}

std::optional<QString> recordPrediction(sqlite::Database& db, int exam, const QDateTime& startedAt,
                                        double readiness, double expectedScore) {
    try {
        sqlite::Transaction transaction(db);
        if (std::optional<QString> problem = prepareTables(db))
            return problem;
        sqlite::Statement drop = db.prepare(kDropUnfinishedPrediction);
        drop.bind(1, exam);
        drop.step();
        sqlite::Statement insert = db.prepare(kInsertPrediction);
        insert.bind(1, exam)
            .bind(2, startedAt.toString(kTimeFormat))
            .bind(3, std::clamp(readiness, 0.0, 1.0))
            .bind(4, expectedScore);
        insert.step();
        transaction.commit();
        return std::nullopt;
    } catch (const data::BankError& error) {
        return error.userMessage();
    }
}

std::vector<PredictionOutcome> predictionOutcomes(sqlite::Database& db) {
    std::vector<PredictionOutcome> outcomes;
    if (!hasStudyTables(db))
        return outcomes;
    sqlite::Statement select = db.prepare(kSelectPredictions);
    while (select.step()) {
        PredictionOutcome outcome;
        outcome.attemptId = select.integer(0);
        outcome.exam = static_cast<int>(select.integer(1));
        outcome.endedAt = readTime(select.value(2));
        outcome.readiness = select.value(3).toDouble();
        outcome.expectedScore = select.value(4).toDouble();
        outcome.score = static_cast<int>(select.integer(5));
        outcome.passed = select.integer(6) != 0;
        outcomes.push_back(outcome);
    }
    return outcomes;
}

QByteArray csv(sqlite::Database& db) {
    QByteArray out = csvRecord(
        {QStringLiteral("Attempt"), QStringLiteral("Ended"), QStringLiteral("Exam"),
         QStringLiteral("Name"), QStringLiteral("Score"), QStringLiteral("Pass score"),
         QStringLiteral("Verdict"), QStringLiteral("Time used"), QStringLiteral("Category number"),
         QStringLiteral("Category"), QStringLiteral("Questions"), QStringLiteral("Correct"),
         QStringLiteral("Percent correct")});
    if (!anyTable(db))
        return out;
    sqlite::Statement select = db.prepare(kSelectExport);
    while (select.step()) {
        QStringList fields = {select.value(0).toString(),
                              select.value(1).toString(),
                              select.value(2).toString(),
                              select.value(3).toString(),
                              select.value(4).toString(),
                              select.value(5).toString(),
                              verdictText(select.value(6).toInt() != 0),
                              durationText(select.value(7).toInt())};
        for (int column = 8; column <= 12; ++column)
            fields << select.value(column).toString(); // empty for an attempt without any
        out += csvRecord(fields);
    }
    return out;
}

} // namespace history
