// The check of the method constants without its windows: M-values and no-decompression limits derived from the
// simulated safety-curve dives, the preparation of a method, and the working results left for the windows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "profile/DecoMethods.h"
#include "profile/MethodConstants.h"
#include "profile/MethodConstantsResults.h"
#include "support/fixture.h"

namespace {

class MethodConstants : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        CopyRevision6Tables();
        GasMixtureTable.InertComponent = GasNitrogen;
    }

    // Prepare, begin and simulate method m as the check does, with the constants of kn given (non-Haldanian).
    void Run(int m) {
        PrepareMethodConstants(m);
        MethodConstantsRun run = BeginMethodConstants(m, ConstantsInertFraction());
        SimulateAllDepths(run);
    }

    static std::vector<double> Rounded(const float* values, int count, double scale) {
        std::vector<double> out;
        for (int i = 0; i < count; ++i)
            out.push_back(std::round(values[i] * scale) / scale);
        return out;
    }
};

TEST_F(MethodConstants, MethodOneMatchesItsSurfaceValuesAndLimits) {
    Run(1);
    const DecoMethodTableData& t = DecoMethodTable;
    EXPECT_EQ(Rounded(t.M0[1].data(), 5, 1000), (std::vector<double>{3.274, 2.757, 2.217, 1.760, 1.552}));
    EXPECT_EQ(Rounded(t.ComputedNoDecoTime[1].data(), 16, 10),
              (std::vector<double>{162.8, 91.8, 63.0, 48.8, 38.8, 31.0, 24.8, 20.0, 14.8, 12.0, 10.5, 9.3, 8.3, 7.8,
                                   7.2, 6.8}));
    EXPECT_EQ(MethodConstantsResults.MeanNoDecoDeviation[1], -19);
}

}  // namespace
