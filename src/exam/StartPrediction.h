#pragma once

#include <QDateTime>

#include <optional>

namespace sqlite {
class Database;
}

namespace exam {

// What the study model expects of an exam as it starts.
struct StartPrediction {
    double readiness = 0;     // the chance of passing, 0 to 1
    double expectedScore = 0; // on the 1000-point scale
};

// The readiness figure and the expected score for practice exam `exam` from the history's
// answers at `startedAt`; none while the model has too few answers to give a figure, or the
// history cannot be used. Reads only. Throws data::BankError.
std::optional<StartPrediction> predictStart(sqlite::Database& db, int exam,
                                            const QDateTime& startedAt);

// Stores that prediction with the exam being started (history::recordPrediction), so that
// the figure can later be set against the attempt's result. Never stops the exam: a bank that
// cannot be read or written, or a history that cannot take it, leaves nothing stored and
// says nothing. Returns whether a prediction was stored.
bool storeStartPrediction(sqlite::Database& db, int exam, const QDateTime& startedAt) noexcept;

} // namespace exam
