#pragma once

namespace data {

class Connection;

// Checks, before a practice exam starts, that the question bank holds every table and
// column the exam relies on from the draw to the score sheet, and the primaryKey index
// the draw seeks on. Throws BankError naming the first one missing; reads only, so a
// bank that fails the check is left exactly as it was.
void checkExamTables(Connection& connection, int exam);

} // namespace data
