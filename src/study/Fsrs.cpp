/*
 * Implements the FSRS memory arithmetic over the default weights, read through the alias `w`.
 * `retrievability` and `interval` are inverse views of one power-law forgetting curve. The initial
 * functions set the state after a first answer. `next` picks one of three stability rules: the
 * same-day rule when `days` <= 0, the lapse rule for Again, and the success rule otherwise. It
 * always moves difficulty with `nextDifficulty`.
 */
#include "study/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace study::fsrs {
namespace {

constexpr const std::array<double, 21>& w = kDefaultWeights;

// The curve's decay is w20; F makes R(S, S) = 0.9.
const double kDecay = w[20];
// With t = S, 1 + F equals 0.9^(-1/decay), and raising that to -decay gives exactly 0.9, so
// stability is the 90 % recall point.
const double kFactor = std::pow(0.9, -1.0 / kDecay) - 1.0;

double clampDifficulty(double d) {
    return std::clamp(d, kMinDifficulty, kMaxDifficulty);
}

double grade(Rating rating) {
    return static_cast<double>(static_cast<int>(rating));
}

double unclampedInitialDifficulty(Rating rating) {
    return w[4] - std::exp(w[5] * (grade(rating) - 1.0)) + 1.0;
}

} // namespace

double retrievability(double days, double stability) {
    // Falls from 1 at 0 days to 0.9 at `stability` days, and keeps falling after that; `stability`
    // must be positive.
    return std::pow(1.0 + kFactor * days / stability, -kDecay);
}

double interval(double stability, double retention) {
    // Solves `retrievability` for days, so a retention of 0.9 returns `stability` itself, and a
    // higher retention gives fewer days.
    return stability / kFactor * (std::pow(retention, -1.0 / kDecay) - 1.0);
}

double initialStability(Rating rating) {
    // Ratings run from 1 to 4, so Again reads w0, Hard w1, Good w2 and Easy w3.
    return w[static_cast<size_t>(static_cast<int>(rating) - 1)];
}

double initialDifficulty(Rating rating) {
    return clampDifficulty(unclampedInitialDifficulty(rating));
}

MemoryState initialState(Rating rating) {
    return {initialStability(rating), initialDifficulty(rating)};
}

double nextDifficulty(double difficulty, Rating rating) {
    // Good leaves difficulty alone, Hard adds w6, Again adds 2*w6 and Easy subtracts w6; the (10 -
    // D)/9 damping shrinks rises near 10 and makes them zero at D = 10.
    const double delta = -w[6] * (grade(rating) - 3.0);
    const double damped = difficulty + delta * (10.0 - difficulty) / 9.0;
    // Blends w7 of the unclamped D0(Easy) into the result before clamping to 1..10.
    return clampDifficulty(w[7] * unclampedInitialDifficulty(Rating::Easy) + (1.0 - w[7]) * damped);
}

double stabilityAfterSuccess(double stability, double difficulty, double r, Rating rating) {
    // Good and Easy get no penalty; only Hard shrinks the growth, and only Easy enlarges it.
    const double hardPenalty = rating == Rating::Hard ? w[15] : 1.0;
    const double easyBonus = rating == Rating::Easy ? w[16] : 1.0;
    // The growth term is zero at r = 1, so a review with full recall leaves stability unchanged.
    // It grows as r falls and as difficulty falls, and shrinks as stability grows.
    return stability * (1.0 + std::exp(w[8]) * (11.0 - difficulty) * std::pow(stability, -w[9]) *
                                  (std::exp(w[10] * (1.0 - r)) - 1.0) * hardPenalty * easyBonus);
}

double stabilityAfterFailure(double stability, double difficulty, double r) {
    const double longTerm = w[11] * std::pow(difficulty, -w[12]) *
                            (std::pow(stability + 1.0, w[13]) - 1.0) * std::exp(w[14] * (1.0 - r));
    // The lapse result is capped at S / exp(w17*w18), so a lapse cannot raise stability past that
    // cap.
    return std::min(longTerm, stability / std::exp(w[17] * w[18]));
}

double stabilityOnSameDay(double stability, Rating rating) {
    // For Good the exponent reduces to w17*w18. The floor of 1 below means Good and Easy never
    // lower stability on the same day.
    double increase = std::exp(w[17] * (grade(rating) - 3.0 + w[18])) * std::pow(stability, -w[19]);
    if (rating >= Rating::Good)
        increase = std::max(increase, 1.0);
    return stability * increase;
}

MemoryState next(const MemoryState& state, int days, Rating rating) {
    MemoryState after;
    // Negative day counts also take the same-day rule.
    if (days <= 0) {
        after.stability = stabilityOnSameDay(state.stability, rating);
    } else {
        const double r = retrievability(days, state.stability);
        after.stability = rating == Rating::Again
                              ? stabilityAfterFailure(state.stability, state.difficulty, r)
                              : stabilityAfterSuccess(state.stability, state.difficulty, r, rating);
    }
    // Difficulty moves on every path, including same-day answers.
    after.difficulty = nextDifficulty(state.difficulty, rating);
    return after;
}

} // namespace study::fsrs
