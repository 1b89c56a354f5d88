#pragma once

#include <QString>

#include <map>
#include <set>

namespace data {
class Connection;
}
namespace sqlite {
class Database;
}

// The choices the candidate struck out in an exam's attempt, a table of our own beside
// the marks for review: attempt_struck_choices(exam, ID, choice), one row for each struck
// choice (1 to 4) of a question. A strike is only a visual aid: it never touches the
// answer sheet. Banks made before it have no such table; it is created by the first write,
// and reading or clearing a bank without it finds nothing. Faults of the bank are thrown
// as BankError.
namespace data::struck_choices {

// The struck choices (1 to 4) of each question, by its ID.
using Struck = std::map<qlonglong, std::set<int>>;

QString createStatement();

Struck read(Connection& connection, int exam);
// Strikes out or restores one choice of one question.
void set(Connection& connection, int exam, qlonglong id, int choice, bool struck);
// Makes the exam's struck choices exactly `struck`, in one transaction.
void replace(Connection& connection, int exam, const Struck& struck);
// Clears the exam's struck choices (a new draw of the exam); a bank without any is not
// written at all.
void clear(Connection& connection, int exam);
// The same inside a transaction the caller holds (the score sheet's Exit clears them
// with the answers).
void clearIn(sqlite::Database& db, int exam);

} // namespace data::struck_choices
