#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace sqlite {
class Database;
}

// The candidate's progress history: every scored attempt, and every answer checked in a
// drill, kept in tables of our own in the question bank beside the tables the exams use
// (which it never changes). The score sheet adds an attempt in the transaction that
// replaces cat_scores; the drill adds each answer as it is checked; the Progress window
// reads, exports and clears the history.
//
// The tables carry a version row, so that a bank whose history was written by a newer
// program, or damaged, is recognised and left alone: it is neither read nor written, and
// the exams run as before. A bank made before the history existed gets the tables with
// the first thing recorded. Version 1 kept attempts only; version 2 adds the drill answers
// (progress_drill_answers); version 3 adds whether an exam answer was marked for review,
// the study settings (study_settings) and the readiness stored with an attempt
// (study_predictions). An older history is brought to this version by the first write of
// this program.
namespace history {

// The layout of the history tables this program reads and writes.
inline constexpr int kFormatVersion = 3;

// One category's result in an attempt, as the score sheet worked it out.
struct CategoryResult {
    int category = 0; // the category number, 0 to n-1
    QString name;     // the category's name in cat when the attempt was recorded
    int questions = 0;
    int correct = 0;
    int percent = 0; // the whole part of correct / questions x 100, as the sheet shows it
};

// What the score sheet hands over for an attempt it has scored. The category names and
// the answers per question are read from the bank as the attempt is recorded.
struct AttemptRecord {
    int exam = 0; // 1 to 3
    QString candidate;
    QDateTime endedAt;
    int secondsUsed = 0; // as the exam clock counted them, paused time left out
    int score = 0;       // on the 1000-point scale
    int passScore = 0;
    bool passed = false;
    // In category-number order; empty when the sheet could not work out the breakdown.
    std::vector<CategoryResult> categories;
};

// An attempt as the history holds it.
struct Attempt {
    qlonglong id = 0;
    int exam = 0;
    QString candidate;
    QDateTime endedAt;
    int secondsUsed = 0;
    int score = 0;
    int passScore = 0;
    bool passed = false;
};

// Whether the history can be used.
struct Availability {
    enum class State {
        Usable,  // holds attempts, or none yet (a bank without the tables included)
        Newer,   // written by a newer version of the program
        Damaged, // a table, a column or the version row is missing or wrong
    };
    State state = State::Usable;
    QString problem; // what is wrong, for the user, when not usable
    int version = 0; // the layout found; 0 for a bank without the tables
    bool usable() const { return state == State::Usable; }
};

// The statements that create the empty history tables of a new bank, version row included.
QStringList createStatements();

// Reads only. Throws data::BankError when the bank itself cannot be read.
Availability check(sqlite::Database& db);

// Adds an attempt. Runs inside the caller's open transaction, under a savepoint of its
// own: when the history cannot take the attempt (newer, damaged, or a write into its
// tables fails) only its own part is undone and the reason is returned, so the caller's
// other writes can still be committed. Creates the tables in a bank made before them.
// Throws data::BankError only when the caller's transaction itself was lost (SQLite rolls
// back the whole transaction on a full disk or an I/O error).
std::optional<QString> recordAttempt(sqlite::Database& db, const AttemptRecord& attempt);

// Every attempt, newest first; none for a bank without the tables. The history must be
// usable (see check). Throws data::BankError.
std::vector<Attempt> attempts(sqlite::Database& db);
// The newest `count` attempts with at least one category result, newest first, each with
// its categories.
struct AttemptCategories {
    qlonglong attemptId = 0;
    std::vector<CategoryResult> categories;
    QDateTime endedAt;
};
std::vector<AttemptCategories> latestCategoryResults(sqlite::Database& db, int count);
// An attempt's category results in category-number order.
std::vector<CategoryResult> categoryResults(sqlite::Database& db, qlonglong attemptId);

// Removes every attempt and every drill answer in one transaction; the tables and their
// version row stay, and nothing else in the bank is touched. Throws data::BankError.
void clear(sqlite::Database& db);

// One answer checked in a drill: an answer that belongs to no attempt.
struct DrillAnswer {
    int exam = 0; // 1 to 3
    qlonglong questionId = 0;
    int category = -1; // the question's category number then; -1 for none
    std::array<bool, 4> given{};
    bool correct = false;  // all four marks equal the key's
    bool answered = false; // any choice marked
    QDateTime answeredAt;
};

// Adds a drill answer in a transaction of its own, creating the tables in a bank made
// before them and bringing a version 1 history to version 2. Returns why it was not
// stored: the bank cannot be written, or the history is damaged or newer.
std::optional<QString> recordDrillAnswer(sqlite::Database& db, const DrillAnswer& answer);

// A question of an exam.
struct QuestionKey {
    int exam = 0;
    qlonglong id = 0;
    friend bool operator==(const QuestionKey& a, const QuestionKey& b) {
        return a.exam == b.exam && a.id == b.id;
    }
    friend bool operator<(const QuestionKey& a, const QuestionKey& b) {
        return a.exam != b.exam ? a.exam < b.exam : a.id < b.id;
    }
};

// Of the questions `among`, those answered wrongly or left unanswered before: those whose
// newest recorded answer, in an attempt (dated by the attempt's end) or in a drill, was not
// right. A question answered right since it was missed is not among them, nor one never
// answered. In exam and ID order. The attempts are read from the newest only as far back
// as the questions asked about need, so a long history costs little; a question that no
// attempt of its exam holds makes every attempt of that exam be read. The history must be
// usable (see check). Throws data::BankError.
std::vector<QuestionKey> missedQuestions(sqlite::Database& db,
                                         const std::vector<QuestionKey>& among);

// Whether the history holds any answer, of an attempt or of a drill.
bool hasAnswers(sqlite::Database& db);
qlonglong drillAnswerCount(sqlite::Database& db);

// The drill answers of one category given since a time.
struct CategoryTally {
    int category = -1;
    int answered = 0; // answers checked, those left unanswered included
    int correct = 0;
};
// Per category (in number order), the drill answers given at or after `since`; every drill
// answer when `since` is invalid. None for a history of version 1.
std::vector<CategoryTally> drillCategoryTallies(sqlite::Database& db, const QDateTime& since);

// The attempts and their category results as CSV (RFC 4180: a header row, fields quoted
// where needed and kept from reading as formulas (csvField), CRLF line ends; UTF-8): one row per
// category result of an attempt, newest attempt first, and one row with empty category fields for
// an attempt without any. Throws data::BankError.
QByteArray csv(sqlite::Database& db);

// One CSV field. A field that begins with =, +, -, @, a tab or a carriage return gets a
// leading apostrophe, so that a spreadsheet shows it as text and runs nothing; a field
// that then holds a comma, a quote or a line end is quoted, its quotes doubled (RFC 4180).
QByteArray csvField(const QString& field);

// One CSV record (RFC 4180), CRLF included.
QByteArray csvRecord(const QStringList& fields);

// A time used as hours, minutes and seconds, "01:05:09".
QString durationText(int seconds);

// --- What the study model reads -------------------------------------------------------

// A wall-clock time as the history stores it, as seconds counted from 1970-01-01T00:00:00
// of the same wall clock (no time zone is consulted: the history stores wall-clock time,
// and whole days are told apart by the date written).
qint64 wallSeconds(const QDateTime& time);

// One answer of the log the study model replays: an exam answer (dated by the end of its
// attempt) or a drill answer (dated when it was checked).
struct LoggedAnswer {
    int exam = 0;
    qlonglong questionId = 0;
    int category = -1; // an exam answer: its answer sheet's now; a drill answer: as stored
    qint64 at = 0;     // wallSeconds of when it was given
    bool correct = false;
    bool answered = false;
    bool marked = false; // an exam answer the candidate had marked for review
    bool drill = false;
    QString objective;    // the objective the question serves today; empty without one
    qlonglong source = 0; // the attempt's number, or the drill answer's
};

// Every answer of the history in time order, in one pass over each table: the answers of
// one second in the order missedQuestions tells them apart (an attempt's before a drill's,
// then in the order stored). None for a history that cannot be used or has no tables.
// Throws data::BankError.
std::vector<LoggedAnswer> answerLog(sqlite::Database& db);

// --- The study model's replay cache ---------------------------------------------------
//
// The replay of a long log costs more to read than a window may take to open, so the study
// model keeps what it replayed per question in two tables of its own (study_replay_cache,
// study_replay_state), with the place in the log it reached. They are only a cache: missing,
// of another model version, or no longer matching the log (attempts or drill answers
// removed, or an answer added that falls before the place reached), they are not used, and
// dropping them loses nothing. clear() drops them with the history.

// Where the log ends, told by what the writes add: attempts and drill answers get growing
// numbers, and the log is in time order, an attempt's answers before a drill's of the
// same second, then by number.
struct LogPosition {
    qlonglong lastAttemptId = 0; // the highest attempt number
    qlonglong attempts = 0;      // attempts numbered up to it
    qlonglong lastDrillId = 0;
    qlonglong drills = 0;
    // The newest answer replayed: its time, whether a drill's, and its number.
    qint64 lastAt = 0;
    bool lastDrill = false;
    qlonglong lastSource = 0;
    bool any = false; // whether any answer was replayed
};

// One question's replayed state as the cache keeps it.
struct CachedQuestion {
    int exam = 0;
    qlonglong questionId = 0;
    int category = -1;
    QString objective;
    double stability = 0;
    double difficulty = 0;
    qint64 firstAt = 0;
    qint64 lastAt = 0;
    int answers = 0;
    int lapses = 0;
    bool lastCorrect = false;
    bool lastDrill = false; // an exam answer's category is the answer sheet's now
    double known = 0;
};

struct ReplayCache {
    int modelVersion = 0;
    LogPosition position;
    std::vector<CachedQuestion> questions; // in the order of their first answer
};

// The current end of the log (lastAt and the rest of the newest answer left unset).
// Throws data::BankError.
LogPosition logPosition(sqlite::Database& db);
// The cache, when it was made by this model version and still matches the log; the
// category of a question last answered in an exam read from its answer sheet now. None
// when the history cannot be used.
std::optional<ReplayCache> replayCache(sqlite::Database& db, int modelVersion);
// The answers added after `from`, in the order answerLog gives them; none (nullopt) when
// one of them falls before `from`'s newest answer, so that only a replay of the whole log
// gives the right state. Throws data::BankError.
std::optional<std::vector<LoggedAnswer>> answerLogAfter(sqlite::Database& db,
                                                        const LogPosition& from);
// Replaces the cache in a transaction of its own; returns why it was not stored (a bank
// that cannot be written, a history that cannot be used).
std::optional<QString> saveReplayCache(sqlite::Database& db, const ReplayCache& cache);

// The candidate's settings for the study model, kept in the bank.
struct StudySettings {
    std::optional<QDate> examDate;
    double targetRetention = 0.9; // 0.80 to 0.95
};
// The stored settings; the defaults where none is stored. Throws data::BankError.
StudySettings studySettings(sqlite::Database& db);
// Stores the settings in a transaction of its own; returns why they were not stored.
std::optional<QString> saveStudySettings(sqlite::Database& db, const StudySettings& settings);

// The readiness figure and the expected score as an exam started. Stored as the exam
// starts (replacing an earlier start of the same exam that never reached a score sheet),
// and tied to the attempt when recordAttempt records it. Returns why it was not stored.
std::optional<QString> recordPrediction(sqlite::Database& db, int exam, const QDateTime& startedAt,
                                        double readiness, double expectedScore);

// A stored prediction beside what the attempt came to, oldest attempt first.
struct PredictionOutcome {
    qlonglong attemptId = 0;
    int exam = 0;
    QDateTime endedAt;
    double readiness = 0;
    double expectedScore = 0;
    int score = 0;
    bool passed = false;
};
std::vector<PredictionOutcome> predictionOutcomes(sqlite::Database& db);

} // namespace history
