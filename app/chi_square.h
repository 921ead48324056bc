#pragma once
// Pearson's chi-square test of observed counts against expected shares, for the balance report's
// loot tables. The p-value comes from the regularized upper incomplete gamma function.
#include <vector>

namespace app {

// Q(a, x) = Γ(a, x) / Γ(a), for a > 0 and x >= 0: the chance that a chi-square variable with 2a
// degrees of freedom exceeds 2x.
double RegularizedUpperGamma(double a, double x);

struct ChiSquareResult {
    double statistic = 0;
    int degreesOfFreedom = 0;
    double pValue =
        1;  // 1 when there is nothing to test (fewer than two categories that can occur)
};

// `observed[i]` against `expected[i]` (counts, summing to the same total). Categories expected
// never to occur do not count towards the degrees of freedom; one observed anyway makes p = 0.
ChiSquareResult ChiSquare(const std::vector<double>& observed, const std::vector<double>& expected);

}  // namespace app
