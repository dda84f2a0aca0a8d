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

// The constants that the constant-k window finds on its pixel grid (client width `width`): for each peripheral
// compartment the grid value on the negative side of the zero of its function other than k0.
void FindKnOnGrid(int m, int width) {
    MethodConstantsResultsData& r = MethodConstantsResults;
    const float k0 = r.HaldanianK[0];
    r.NonHaldanianK[0] = k0;
    const double ln2 = std::log(2.0);
    for (int p = 1; p < DecoMethodTable.CompartmentCount[m]; ++p) {
        const double kp = r.HaldanianK[p];
        const double v = std::pow(2.0, 1 - k0 / kp);
        int sign = -1, changes = 0;
        float previous = 0;
        for (int x = 0; x < width && changes < 2; ++x) {
            const float candidate = static_cast<float>(x * 2 * k0 / width);
            // Evaluated in double: the zero of the first peripheral compartment (3 k_p) lies on a pixel, and the
            // window's double-precision sign there puts kn one pixel further.
            const double w = k0 - (1 - v) * candidate;
            if (w > 0) {
                const double f = std::log(w) + ln2 * candidate / kp - ln2 - std::log(static_cast<double>(k0));
                const int s = f > 0 ? 1 : f < 0 ? -1 : sign;
                if (s != sign) {
                    sign = s;
                    ++changes;
                    if (!(previous <= k0 && k0 <= candidate))
                        r.NonHaldanianK[p] = s > 0 ? previous : candidate;
                }
            }
            previous = candidate;
        }
    }
}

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
        if (DecoMethodTable.NonHaldanian[m] == 1)
            FindKnOnGrid(m, 452);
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

TEST_F(MethodConstants, MethodOneWithTheInitialSafetyCurve) {
    DecoMethodTable = InitialDecoMethodTable();
    Run(1);
    EXPECT_EQ(Rounded(DecoMethodTable.M0[1].data(), 5, 1000), (std::vector<double>{3.274, 2.757, 2.234, 1.792, 1.614}));
    EXPECT_EQ(MethodConstantsResults.MeanNoDecoDeviation[1], -20);
    // Haldanian: DM is M0 over the surface pressure, a and b follow from them.
    for (int c = 0; c < 5; ++c) {
        EXPECT_NEAR(DecoMethodTable.DM[1][c], DecoMethodTable.M0[1][c] / 1.033, 1e-6) << c;
        EXPECT_NEAR(DecoMethodTable.InterceptA[1][c], DecoMethodTable.M0[1][c] - DecoMethodTable.DM[1][c] * 1.033,
                    1e-6);
        EXPECT_NEAR(DecoMethodTable.SlopeB[1][c], 1 / DecoMethodTable.DM[1][c], 1e-6);
    }
}

TEST_F(MethodConstants, MethodTwelveWithTheConstantKWindowsConstants) {
    Run(12);
    const MethodConstantsResultsData& r = MethodConstantsResults;
    // The constants of the window at its design width, as its own check has them.
    const std::vector<double> kn{0.0087, 0.00235, 0.000895, 0.000383, 0.000179, 0.0000767, 0.0000256};
    for (int c = 1; c < 8; ++c)
        EXPECT_NEAR(r.NonHaldanianK[c], kn[c - 1], kn[c - 1] * 0.02) << c;
    EXPECT_EQ(Rounded(DecoMethodTable.M0[12].data(), 8, 1000),
              (std::vector<double>{4.013, 3.769, 3.147, 2.435, 1.881, 1.593, 1.305, 1.014}));
}

}  // namespace
