/*
 * Turns two parallel lists of counts into a chi-square statistic, its degrees of freedom and a
 * p-value. ChiSquare sums the statistic, then passes half of both figures to
 * RegularizedUpperGamma, which picks whichever of the two expansions converges quickly for its
 * arguments.
 */
#include "app/chi_square.h"

#include <cmath>
#include <limits>

namespace app {
namespace {

constexpr int kMaxIterations = 500;
constexpr double kEpsilon = 1e-15;
constexpr double kTiny = 1e-300;

// P(a, x) by its power series; converges quickly for x < a + 1.
double LowerBySeries(double a, double x) {
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < kMaxIterations; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kEpsilon) break;
    }
    // Working in logs keeps x^a and the gamma function from overflowing on their own.
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz); converges quickly for x >= a + 1.
double UpperByContinuedFraction(double a, double x) {
    double b = x + 1 - a;
    // Starting c this large makes an / c vanish in the first step, so c begins as b.
    double c = 1 / kTiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < kMaxIterations; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < kEpsilon) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

double RegularizedUpperGamma(double a, double x) {
    // The negated comparisons also catch NaN, which fails both of them.
    if (!(a > 0) || !(x >= 0)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return 1;
    // With 2 degrees of freedom and a statistic of 6, a = 1 and x = 3, so the continued fraction
    // runs; a statistic of 2 gives x = 1 and the series.
    if (x < a + 1) return 1 - LowerBySeries(a, x);
    return UpperByContinuedFraction(a, x);
}

ChiSquareResult ChiSquare(const std::vector<double>& observed,
                          const std::vector<double>& expected) {
    ChiSquareResult result;
    int categories = 0;
    bool impossibleSeen = false;
    for (size_t i = 0; i < observed.size() && i < expected.size(); ++i) {
        if (expected[i] > 0) {
            const double diff = observed[i] - expected[i];
            result.statistic += diff * diff / expected[i];
            ++categories;
        } else if (observed[i] > 0) {
            // There is no finite term to add for an expected count of zero, so the flag replaces
            // the sum after the loop.
            impossibleSeen = true;
        }
    }
    result.degreesOfFreedom = categories > 1 ? categories - 1 : 0;
    if (impossibleSeen) {
        result.statistic = std::numeric_limits<double>::infinity();
        result.pValue = 0;
    } else if (result.degreesOfFreedom > 0) {
        result.pValue =
            RegularizedUpperGamma(result.degreesOfFreedom / 2.0, result.statistic / 2.0);
    }
    return result;
}

}  // namespace app
