/*
 * Makes seeded random draws reproducible across standard libraries and supplies Beta-distribution
 * helpers. Inside `Random`, `uniform` feeds `normal`, both feed `gamma`, and two gammas make
 * `beta`, so a given seed and call order always repeat the same numbers. `normal` keeps a cached
 * second value, which is part of that sequence. `regularizedBeta` evaluates I_x(a, b) through a
 * continued fraction, and `betaQuantile` inverts it by bisection.
 */
#include "study/Sampling.h"

#include <algorithm>
#include <cmath>

namespace study {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

double Random::uniform() {
    // 53 random bits, centred in their cell so that neither end is reached.
    return (static_cast<double>(engine_() >> 11) + 0.5) * (1.0 / 9007199254740992.0);
}

double Random::normal() {
    // Box-Muller yields two independent normals per pair of uniforms, so every second call returns
    // the cached one and draws nothing from the engine.
    if (hasSpare_) {
        hasSpare_ = false;
        return spareNormal_;
    }
    const double radius = std::sqrt(-2.0 * std::log(uniform()));
    const double angle = 2.0 * kPi * uniform();
    spareNormal_ = radius * std::sin(angle);
    hasSpare_ = true;
    return radius * std::cos(angle);
}

double Random::gamma(double shape) {
    if (shape < 1.0) {
        // Gamma(a) = Gamma(a + 1) * U^(1/a).
        return gamma(shape + 1.0) * std::pow(uniform(), 1.0 / shape);
    }
    // Each candidate is d*(1 + c*x)^3 for a standard normal x.
    const double d = shape - 1.0 / 3.0;
    const double c = 1.0 / std::sqrt(9.0 * d);
    for (;;) {
        double x = 0;
        double v = 0;
        do {
            x = normal();
            v = 1.0 + c * x;
        } while (v <= 0);
        v = v * v * v;
        const double u = uniform();
        // A cheap squeeze test accepts most candidates without any logarithm; only the rest go
        // through the exact log test.
        if (u < 1.0 - 0.0331 * x * x * x * x)
            return d * v;
        if (std::log(u) < 0.5 * x * x + d * (1.0 - v + std::log(v)))
            return d * v;
    }
}

double Random::beta(double a, double b) {
    const double x = gamma(a);
    const double y = gamma(b);
    return x / (x + y);
}

namespace {

// The continued fraction of the incomplete beta function (modified Lentz).
double betaFraction(double x, double a, double b) {
    // The tiny floor keeps every reciprocal below finite when a denominator cancels to zero.
    constexpr double kTiny = 1e-300;
    constexpr double kEpsilon = 1e-15;
    const double qab = a + b;
    const double qap = a + 1.0;
    const double qam = a - 1.0;
    double c = 1.0;
    double d = 1.0 - qab * x / qap;
    if (std::fabs(d) < kTiny)
        d = kTiny;
    d = 1.0 / d;
    double h = d;
    // At most 1000 terms; it stops once a full step changes h by less than 1e-15 relative.
    for (int m = 1; m <= 1000; ++m) {
        const int m2 = 2 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1.0 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < kEpsilon)
            break;
    }
    return h;
}

} // namespace

double regularizedBeta(double x, double a, double b) {
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // The prefactor x^a (1-x)^b / B(a, b) is computed in log space so that large a or b cannot
    // overflow the gamma functions.
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log1p(-x));
    // The fraction converges quickly only below (a+1)/(a+b+2); above that point the symmetry
    // I_x(a, b) = 1 - I_{1-x}(b, a) is used.
    if (x < (a + 1.0) / (a + b + 2.0))
        return front * betaFraction(x, a, b) / a;
    return 1.0 - front * betaFraction(1.0 - x, b, a) / b;
}

double betaQuantile(double a, double b, double p) {
    double low = 0;
    double high = 1;
    // This relies on I_x rising with x. Halving from width 1 takes 34 steps to get under 1e-10. A
    // p of 0 or less converges to 0, and a p of 1 or more converges to 1.
    while (high - low > 1e-10) {
        const double middle = 0.5 * (low + high);
        if (regularizedBeta(middle, a, b) < p)
            low = middle;
        else
            high = middle;
    }
    return 0.5 * (low + high);
}

} // namespace study
