#pragma once

#include <QString>

#include <optional>
#include <set>

namespace exam {

// The questions the candidate marked for review in one attempt. They are held here for the
// attempt and stored in the question bank as they change, so that a program that is killed
// leaves them behind. A bank that cannot store them (read-only, in use, full) does not stop
// the attempt: the marks go on here, and the next change that can be stored writes them all.
class ReviewMarks {
public:
    explicit ReviewMarks(int exam = 0) : exam_(exam) {}

    bool isMarked(qlonglong id) const { return marked_.count(id) != 0; }
    int count() const { return static_cast<int>(marked_.size()); }

    // Marks or unmarks a question and stores the change. Returns what to tell the candidate
    // the first time the bank refuses, and nothing otherwise: the candidate hears of it once.
    std::optional<QString> set(qlonglong id, bool marked);

private:
    int exam_;
    std::set<qlonglong> marked_;
    bool unstored_ = false; // the bank holds less than marked_
    bool told_ = false;
};

} // namespace exam
