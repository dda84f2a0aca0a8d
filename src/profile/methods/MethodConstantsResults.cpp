/*
 * Sizes the shared curve vector and zeroes one method's share of it, leaving the other methods'
 * curves as they are.
 */
#include "profile/methods/MethodConstantsResults.h"

#include <algorithm>

#include "profile/computation/ProfileState.h"

namespace profile {

void ClearConstantsCurves(int m) {
    using R = MethodConstantsResultsData;
    std::vector<float>& curves = profile::State().MethodConstantsResults.ConstantsCurves;
    // The index just past the last variant equals the full size; later calls change nothing here.
    curves.resize(R::CurveIndex(CurveVariantCount, 0, 0, 0, 0), 0.0f);
    for (int v = 0; v < CurveVariantCount; ++v)
        for (int j = 0; j < NoDecoRowCapacity; ++j) {
            const auto first = curves.begin() + static_cast<std::ptrdiff_t>(R::CurveIndex(v, j, m, 0, 0));
            std::fill(first, first + CompartmentCapacity * R::StepCapacity, 0.0f);
        }
}

}  // namespace profile
