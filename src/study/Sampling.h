#pragma once

#include <cstdint>
#include <random>

// Random draws the study model makes itself, so that a seed gives the same numbers with
// every standard library (std::gamma_distribution and its kin do not): uniform, normal,
// gamma and beta over std::mt19937_64, whose sequence the standard fixes.
namespace study {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // In (0, 1), never 0 or 1.
    double uniform();
    // Standard normal (Box-Muller).
    double normal();
    // Gamma(shape, 1) for shape > 0 (Marsaglia and Tsang; boosted below 1).
    double gamma(double shape);
    // Beta(a, b) as X / (X + Y) of two gammas.
    double beta(double a, double b);

private:
    std::mt19937_64 engine_;
    double spareNormal_ = 0;
    bool hasSpare_ = false;
};

// The regularized incomplete beta function I_x(a, b).
double regularizedBeta(double x, double a, double b);
// The p-quantile of Beta(a, b), by bisection on I_x(a, b) (to 1e-10).
double betaQuantile(double a, double b, double p);

} // namespace study
