#pragma once

#include <cstdint>

// The random draw of an exam's questions.
namespace Module3 {

// Empties tblRandom and fills it with N distinct question IDs of the answer sheet table
// of practice exam `exam` (1, 2 or 3, the session's ExamMode), drawn uniformly at random without
// replacement; each row carries its draw position sl_no 1..N. When the table holds
// fewer than N questions it says so in a message box and leaves tblRandom empty.
// The generator is seeded from the clock. Faults of the bank are thrown as BankError.
void PickRandomQuestions(int exam, int N);

// The same draw from a generator started with the given seed, so that a draw can be
// repeated (tests, benchmarks).
void PickRandomQuestions(int exam, int N, std::uint64_t seed);

// A seed taken from the clock; two calls never return the same value.
std::uint64_t clockSeed();

} // namespace Module3
