#pragma once

#include <cstdint>

// The random draw of an exam's questions.
namespace Module3 {

// What a draw came to.
enum class Draw {
    Drawn,    // tblRandom holds the N questions
    Shortage, // the exam has fewer than N questions; tblRandom is left empty
    NotAsked  // no practice exam (1, 2, 3) or no question was asked for; tblRandom is empty
};

// Empties tblRandom and fills it with N distinct question IDs of the answer sheet table
// of practice exam `exam` (1, 2 or 3, the session's ExamMode), drawn uniformly at random
// without replacement; each row carries its draw position sl_no 1..N. The caller tells
// the candidate of a shortage. The generator is seeded from the clock. Faults of the bank
// are thrown as BankError.
Draw PickRandomQuestions(int exam, int N);

// The same draw from a generator started with the given seed, so that a draw can be
// repeated (tests, benchmarks).
Draw PickRandomQuestions(int exam, int N, std::uint64_t seed);

// A seed taken from the clock; two calls never return the same value.
std::uint64_t clockSeed();

} // namespace Module3
