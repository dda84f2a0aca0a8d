#include "profile/MethodConstantsResults.h"

#include <algorithm>
#include <bitset>
#include <memory>

#include "vcl/GlobalState.h"

MethodConstantsResultsData MethodConstantsResults;
ConstantsCurveArray ConstantsCurves;

namespace {

// The methods whose curves hold data; only those are zeroed again, so a reset never touches the rest.
std::bitset<MethodCapacity> curvesWritten;

void ZeroCurves(int m) {
    for (auto& variant : ConstantsCurves)
        for (auto& depth : variant)
            for (ConstantsStepSeries& series : depth[static_cast<std::size_t>(m)])
                series.fill(0.0f);
}

const bool kResetRegistered = [] {
    vcl::RegisterReset([] {
        // Built on the heap: the record is too large for a temporary on the stack.
        auto fresh = std::make_unique<MethodConstantsResultsData>();
        MethodConstantsResults = *fresh;
        for (int m = 0; m < MethodCapacity; ++m)
            if (curvesWritten.test(static_cast<std::size_t>(m)))
                ZeroCurves(m);
        curvesWritten.reset();
    });
    return true;
}();

}  // namespace

void ClearConstantsCurves(int m) {
    ZeroCurves(m);
    curvesWritten.set(static_cast<std::size_t>(m));
}
