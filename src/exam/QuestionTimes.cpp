/*
 * Keeps the seconds per question in times_ and, in unstored_, the ids changed since the last
 * write. startAttempt must come first: it sets the exam and clears both the memory and the bank.
 * tick counts one second at a time, and store writes only the entries that changed.
 */
#include "exam/QuestionTimes.h"

#include "data/BankError.h"

#include <vector>

namespace exam {

void QuestionTimes::startAttempt(sqlite::Database& db, int exam) {
    exam_ = exam;
    times_.clear();
    unstored_.clear();
    data::question_times::clear(db, exam);
}

void QuestionTimes::tick(qlonglong id, int number) {
    data::question_times::QuestionTime& time = times_[id];
    time.id = id;
    time.number = number;
    ++time.seconds;
    unstored_.insert(id);
}

int QuestionTimes::seconds(qlonglong id) const {
    const auto found = times_.find(id);
    return found == times_.end() ? 0 : found->second.seconds;
}

bool QuestionTimes::store(sqlite::Database& db) {
    if (unstored_.empty())
        return true;
    std::vector<data::question_times::QuestionTime> changed;
    changed.reserve(unstored_.size());
    for (const qlonglong id : unstored_)
        changed.push_back(times_.at(id));
    try {
        data::question_times::save(db, exam_, changed);
    } catch (const data::BankError&) {
        // An aid, not the exam: nobody is stopped for it, and the next store tries again.
        return false;
    }
    // Cleared only after a save that succeeds, so a refused write leaves every changed id in place
    // for the next store.
    unstored_.clear();
    return true;
}

} // namespace exam
