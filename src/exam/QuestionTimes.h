#pragma once

#include "data/QuestionTimeTable.h"

#include <map>
#include <set>

namespace sqlite {
class Database;
}

namespace exam {

// The seconds the candidate spent on each drawn question of one attempt: every second the
// exam clock counts goes to the question the exam window holds, unless the item review
// screen is in front (the candidate is then on no question). Held here and stored in the
// bank as the candidate leaves a question and as the exam ends, so that a program that is
// killed loses little; the score sheet records them with the attempt. A bank that refuses
// the write does not stop the exam: the times stay here and go with the next store.
class QuestionTimes {
public:
    // A new draw of `exam`: no time kept, here or in the bank (a bank without times is not
    // written). Throws data::BankError.
    void startAttempt(sqlite::Database& db, int exam);

    // One second spent on question `id`, at place `number` in the exam.
    void tick(qlonglong id, int number);
    int seconds(qlonglong id) const;

    // Stores the times changed since the last store; false when the bank refused them
    // (they are kept for the next store).
    bool store(sqlite::Database& db);

private:
    int exam_ = 0;
    std::map<qlonglong, data::question_times::QuestionTime> times_;
    std::set<qlonglong> unstored_;
};

} // namespace exam
