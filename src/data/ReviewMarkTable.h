#pragma once

#include <QString>

#include <set>

namespace data {
class Connection;
}

// The candidate's marks for review, a table of our own beside the answer sheets:
// review_marks(exam, ID, marked), one row for each question of the exam's attempt that
// the candidate marked for review. Banks made before it have no such table; it is created
// by the first write, and reading or clearing a bank without it finds no mark. Faults of
// the bank are thrown as BankError.
namespace data::review_marks {

// Creates the table when the bank has none; the bank builder makes it empty.
QString createStatement();

// The IDs of the exam's questions marked for review.
std::set<qlonglong> read(Connection& connection, int exam);
// Marks or unmarks one question of the exam.
void set(Connection& connection, int exam, qlonglong id, bool marked);
// Makes the exam's marks exactly `marked`, in one transaction.
void replace(Connection& connection, int exam, const std::set<qlonglong>& marked);
// Clears the exam's marks (a new draw of the exam).
void clear(Connection& connection, int exam);
// The score sheet's Exit: the answer-sheet reset of the exam and the clearing of its marks
// for review, its struck choices and the times spent on its questions, in one transaction,
// so that all happen or none.
void resetWithAnswerSheet(Connection& connection, int exam);

} // namespace data::review_marks
