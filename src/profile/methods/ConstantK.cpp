/*
 * Finds the rate constant of each peripheral compartment by walking F across a grid of columns and
 * watching its sign. ComputeNonHaldanianK reads the rates of the selected method from the shared
 * profile state, runs SearchConstantK once for each and writes what it finds back into the same
 * state; ConstantKCandidate and ConstantKFunction supply the x and the F of a column. The searches
 * come back in compartment order.
 */
#include "profile/methods/ConstantK.h"

#include <algorithm>
#include <cmath>

#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstantsResults.h"

namespace profile {

std::optional<double> ConstantKFunction(float k0, float kp, float x) {
    // Worked in double: at a column that falls on the zero itself the sign decides the constant, and the method
    // table's figures were found with double precision.
    const double v = std::pow(2.0, 1.0 - static_cast<double>(k0) / kp);
    const double w = k0 - (1.0 - v) * x;
    if (w <= 0)
        return std::nullopt;
    const double ln2 = 0.69314718055994530942;
    return std::log(w) + ln2 * x / kp - ln2 - std::log(static_cast<double>(k0));
}

float ConstantKCandidate(int x, float k0, int width) {
    return static_cast<float>(static_cast<long double>(x) * 2 * k0 / width);
}

ConstantKSearch SearchConstantK(float k0, float kp, int width) {
    ConstantKSearch search;
    if (width <= 0 || !(k0 > 0) || !(kp > 0))
        return search;
    // F is -ln 2 at x = 0, so the walk starts on the negative side and column 0 counts as no
    // change.
    int previousSign = -1;
    int changes = 0;
    double f = 0;
    float previousCandidate = 0;
    for (int x = 0; x < width && changes < 2; ++x) {
        const float candidate = ConstantKCandidate(x, k0, width);
        if (const std::optional<double> value = ConstantKFunction(k0, kp, candidate)) {
            f = *value;
            // A value of exactly 0 has no sign and changes none.
            const int sign = f > 0 ? 1 : f < 0 ? -1 : previousSign;
            if (sign != previousSign) {
                previousSign = sign;
                ++changes;
                // x = k0 makes F zero for any kp, and the wanted zero may lie on either side of
                // it, so the trivial one is known by its bracket and not by its turn. With k0 = 2
                // kp the zeros are k0 and 1.5 k0, and the second gives kn.
                const bool trivial = previousCandidate <= k0 && k0 <= candidate;
                if (!trivial) {
                    search.ZeroColumn = x;
                    search.Kn = sign > 0 ? previousCandidate : candidate;
                }
            }
        }
        search.Values.push_back(f);
        previousCandidate = candidate;
    }
    return search;
}

std::vector<ConstantKSearch> ComputeNonHaldanianK(int width) {
    std::vector<ConstantKSearch> searches;
    MethodConstantsResultsData& results = profile::State().MethodConstantsResults;
    const int m = results.ConstantsMethod;
    if (m < 0 || m >= MethodCapacity)
        return searches;
    const float k0 = results.HaldanianK[0];
    results.NonHaldanianK[0] = k0;
    const int count = std::clamp<int>(DecoMethodTable.CompartmentCount[m], 0, CompartmentCapacity);
    for (int p = 0; p < count; ++p) {
        searches.push_back(SearchConstantK(k0, results.HaldanianK[p], width));
        // The central compartment has only the trivial zero.
        if (searches.back().Kn)
            results.NonHaldanianK[p] = *searches.back().Kn;
    }
    return searches;
}

}  // namespace profile
