#pragma once

#include <array>

// The memory of one question, by the FSRS-6 model with its published default parameters:
// a stability S (the days after which recall falls to 90 %) and a difficulty D (1 to 10),
// moved by each answer's rating. Pure arithmetic; the replay of a question's answers is in
// StudyModel.
namespace study::fsrs {

// How an answer counts: right is Good; right but marked for review in its exam is Hard;
// wrong or left unanswered is Again. Easy is never given.
enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// w0 .. w20, the published defaults.
inline constexpr std::array<double, 21> kDefaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

inline constexpr double kMinDifficulty = 1.0;
inline constexpr double kMaxDifficulty = 10.0;

struct MemoryState {
    double stability = 0;  // days
    double difficulty = 0; // 1 to 10
};

// The chance of recall t days after the last answer.
double retrievability(double days, double stability);
// The days after which recall falls to `retention`.
double interval(double stability, double retention);

// The state after the first answer of a question.
double initialStability(Rating rating);
double initialDifficulty(Rating rating); // clamped to 1..10
MemoryState initialState(Rating rating);

// The difficulty after an answer (mean reversion to D0(Easy), unclamped there).
double nextDifficulty(double difficulty, Rating rating);
// Stability after a recall (Hard, Good, Easy) at retrievability r.
double stabilityAfterSuccess(double stability, double difficulty, double r, Rating rating);
// Stability after a lapse (Again) at retrievability r.
double stabilityAfterFailure(double stability, double difficulty, double r);
// Stability after a second answer on the same day.
double stabilityOnSameDay(double stability, Rating rating);

// The state after an answer `days` whole days after the previous one (0: the same day).
MemoryState next(const MemoryState& state, int days, Rating rating);

} // namespace study::fsrs
