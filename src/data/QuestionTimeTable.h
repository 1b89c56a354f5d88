#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace sqlite {
class Database;
}

// The time the candidate spent on each drawn question, in tables of our own beside the
// answer sheets. exam_question_times(exam, ID, number, seconds) holds the attempt in
// progress, written as the candidate leaves a question and as the exam ends, and cleared
// with the marks for review (a new draw, the score sheet's Exit). When the attempt is
// recorded its times are copied with it: attempt_question_times(attempt_id, question_id,
// number, seconds), and attempt_times(attempt_id, questions, seconds), the sum that the
// Progress window averages without reading every question. Each table is created by its
// first write; a bank without it reads as holding no time. Faults are thrown as BankError.
namespace data::question_times {

// A time spent as minutes and seconds, "1:05", with hours before them from an hour on,
// "1:02:05".
QString timeText(int seconds);

struct QuestionTime {
    qlonglong id = 0; // the question's ID
    int number = 0;   // its place in the attempt, 1 onwards
    int seconds = 0;
};

// The times kept for the exam's attempt in progress, by place.
std::vector<QuestionTime> read(sqlite::Database& db, int exam);
// Stores these questions' times (replacing what was kept for them), in one transaction.
void save(sqlite::Database& db, int exam, const std::vector<QuestionTime>& times);
// Clears the exam's times; a bank without any is not written.
void clear(sqlite::Database& db, int exam);
// The same inside the caller's transaction.
void clearInTransaction(sqlite::Database& db, int exam);

// Inside the transaction that records an attempt: copies the exam's times to the attempt,
// with the number of questions drawn (tblRandom) to average them over. Nothing is
// written when none was kept.
void keepWithAttempt(sqlite::Database& db, qlonglong attemptId, int exam);

// An attempt's time over its questions.
struct AttemptTime {
    int questions = 0; // drawn
    int seconds = 0;   // spent on them, summed
    // Whole seconds per drawn question, rounded.
    int average() const { return questions > 0 ? (seconds + questions / 2) / questions : 0; }
};
// A recorded attempt's time; none when it was recorded without times.
std::optional<AttemptTime> attemptTime(sqlite::Database& db, qlonglong attemptId);
// An attempt's `count` slowest questions, slowest first (a tie by place); questions with
// no time are left out.
std::vector<QuestionTime> slowest(sqlite::Database& db, qlonglong attemptId, int count);
// Inside the caller's transaction: removes the times of every attempt (the history
// cleared).
void clearAttempts(sqlite::Database& db);

} // namespace data::question_times
