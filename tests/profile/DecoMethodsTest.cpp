/*
 * Checks the global tables of decompression methods, DecoMethodTable and AscentRateBandTable. Some
 * tests compare stored values with the tables as they are set up. Others first call a function
 * that rewrites DecoMethodTable, such as ConvertMValuesToAB, LocaliseMethodNames or
 * CopyRevision6Tables, and then read the result back from it. Methods are numbered 0 to 15, and in
 * the two-dimensional tables the method comes first, followed by a compartment, a depth row or an
 * ascent band. The cases run in loops, so each check prints its method number or label when it
 * fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/methods/DecoMethods.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

// The tests change DecoMethodTable in place while others expect its initial contents, so each test
// has to start with a fresh table, whatever order they run in.
class DecoMethods : public PelagorTest {};

}  // namespace

TEST_F(DecoMethods, MValuesTurnIntoInterceptAndSlopeOnlyForEnabledMethods) {
    // Disabled methods are passed in too. Their zeros in the cases below show that the function
    // itself skips them, not the caller.
    for (int m = 0; m < MethodCapacity; ++m)
        ConvertMValuesToAB(m);
    const DecoMethodTableData& t = DecoMethodTable;
    struct Case {
        int m, c;
        float a, b;
    } cases[] = {
        {9, 0, 1.3498294f, 0.52405405f},  // 3.321 - 1.9082 x 1.033, 1 / 1.9082
        {9, 15, 1.302f - 1.0359f * 1.033f, 1 / 1.0359f},
        {12, 7, 1.055f - 0.779f * 1.033f, 1 / 0.779f},
        {1, 4, 1.614f - 1.562f * 1.033f, 1 / 1.562f},
        {1, 5, 0, 0},   // past the method's five compartments
        {7, 0, 0, 0},   // disabled
        {0, 0, 0, 0},   // disabled
        {15, 0, 0, 0},  // disabled
    };
    // The M-value line is M0 at the surface with slope DM. The intercept is M0 - DM x 1.033 and
    // the slope is 1 / DM, so method 12, compartment 7 gives 1.055 - 0.779 x 1.033 = 0.2503 and 1
    // / 0.779 = 1.2837.
    for (const Case& c : cases) {
        // These values are calculated, so a difference of a few units in the last float place is
        // accepted. The tests of stored constants use exact equality instead.
        EXPECT_FLOAT_EQ(t.InterceptA[c.m][c.c], c.a) << c.m << "/" << c.c;
        EXPECT_FLOAT_EQ(t.SlopeB[c.m][c.c], c.b) << c.m << "/" << c.c;
    }
    // Out-of-range method numbers are ignored.
    ConvertMValuesToAB(-1);
    // 16 is the first number past the last method, 15, so the two calls cover both ends of the
    // valid range.
    ConvertMValuesToAB(16);
}

TEST_F(DecoMethods, NamesFollowTheInterfaceLanguageAndItalianStays) {
    struct Case {
        int language;
        const char* name;
        const char* description;
    } cases[] = {
        {0, "metodo Bh16", "metodo Bh16(applicato a 16 compartimenti con tempo di emisaturazione da 4 a 635 min)"},
        {1, "method Bh16", "method Buhlmann ZH-L16C(applied to 16 compartments with half time from 4 by 635 min))"},
        {2, "méthode Bh16",
         "méthode Buhlmann ZH-L16C(appliquée à 16 compartimenst avec temps d'emisaturation depuis 4 à 635 min))"},
    };
    for (const Case& c : cases) {
        // Localising overwrites the stored names, and language 0 leaves them as they are. Without
        // a new table on each pass, an Italian case placed after another language would find that
        // language's text.
        DecoMethodTable = InitialDecoMethodTable();
        shared::State().Language.LanguageIndex = c.language;
        LocaliseMethodNames(9);
        // Name and description are compared byte for byte, so any change of wording or spelling in
        // the program's texts has to be repeated in the cases above.
        EXPECT_EQ(DecoMethodTable.MethodName[9], c.name) << c.language;
        EXPECT_EQ(DecoMethodTable.MethodDescription[9], c.description) << c.language;
        // Only the method asked for changes.
        EXPECT_EQ(DecoMethodTable.MethodName[8], "metodo Exp16") << c.language;
    }
}

TEST_F(DecoMethods, TableHoldsTheMethodsAsSetUp) {
    const DecoMethodTableData& t = DecoMethodTable;
    EXPECT_EQ(t.MethodCount, 16);
    struct Case {
        int m;
        const char* code;
        bool enabled;
        int compartments, depthRows, maxStops, nonHaldanian, published;
        const char* ascent;
    } cases[] = {
        {0, "H01 dch", false, 1, 16, 1, 0, 0, "18mt/'"},        {2, "Usn6 dcu", true, 6, 16, 6, 0, 0, "9mt/'"},
        {4, "B12 dcb12", false, 16, 16, 16, 0, 1, "20->7mt/'"}, {9, "Bh16 dcb", true, 16, 17, 16, 0, 1, "20->7mt/'"},
        {10, "Dpls dcd", false, 8, 16, 24, 1, 0, "21->3mt/'"},  {12, "Dpl8 dcd", true, 8, 16, 8, 1, 0, "21->3mt/'"},
        {13, "P10 dcp", true, 10, 16, 14, 0, 1, "10mt/'"},      {14, "DCA dcp", false, 11, 16, 11, 0, 1, "10mt/'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.MethodCode[c.m], c.code) << c.m;
        // The flag is reduced to zero or nonzero, so a method counts as enabled whatever nonzero
        // number is stored.
        EXPECT_EQ(t.MethodEnabled[c.m] != 0, c.enabled) << c.m;
        EXPECT_EQ(t.CompartmentCount[c.m], c.compartments) << c.m;
        // Rows count from 0, so a count of 16 ends at row 15. Of these cases only method 9, with
        // 17, also uses row 16, the 60 m row; other methods may still have an entry there.
        EXPECT_EQ(t.NoDecoDepthCount[c.m], c.depthRows) << c.m;
        EXPECT_EQ(t.MaxStopCount[c.m], c.maxStops) << c.m;
        EXPECT_EQ(t.NonHaldanian[c.m], c.nonHaldanian) << c.m;
        EXPECT_EQ(t.PublishedMValues[c.m], c.published) << c.m;
        EXPECT_EQ(t.AscentSpeedText[c.m], c.ascent) << c.m;
    }
    // Constants of single compartments, as stored (rounded k, not recomputed from the half-time).
    struct Value {
        const char* what;
        float got, want;
    } values[] = {
        {"HalfTime 4/0", t.HalfTime[4][0], 2.65f},
        {"HalfTime 8/0", t.HalfTime[8][0], 5},
        {"HalfTime 8/1", t.HalfTime[8][1], 8},
        {"HalfTime 14/10", t.HalfTime[14][10], 670},
        {"K 8/0", t.K[8][0], 0.00231f},
        {"K 9/13", t.K[9][13], 0.00002962f},
        {"K 10/1", t.K[10][1], 0.00868f},
        {"M0 9/2", t.M0[9][2], 2.306f},
        {"M0 7/2", t.M0[7][2], 2.307f},
        {"DM 8/0", t.DM[8][0], 1.9082f},
        {"DM 5/13", t.DM[5][13], 1},
        {"M0Msw 2/0", t.M0Msw[2][0], 0},
        {"M0Msw 11/7", t.M0Msw[11][7], 10.29f},
        {"CriticalGradient 12/7", t.CriticalGradientPercent[12][7], 139.7f},
        {"CriticalGradient 9/0", t.CriticalGradientPercent[9][0], 0},
        {"StopStepDepth 10", t.StopStepDepth[10], 1},
        {"StopPressureStep 10", t.StopPressureStep[10], 0.1029f},
        {"StopPressureStep 11", t.StopPressureStep[11], 0.3078f},
        {"NoDecoDepth 3/16", t.NoDecoDepth[3][16], 60},
        {"Safety 15/16", t.SafetyNoDecoTime[15][16], 5.5f},
        {"Safety 3/16", t.SafetyNoDecoTime[3][16], 0},
        {"Computed 8/16", t.ComputedNoDecoTime[8][16], 5.83f},
        {"MValuePercent 6/10", t.MValuePercent[6][10], 100},
    };
    // Exact equality works because both sides are decimals rounded to float once. A recomputed k
    // would fail: a half-time of 5 minutes gives ln 2 / (5 x 60) = 0.0023105, while the table
    // holds 0.00231.
    for (const Value& v : values)
        EXPECT_EQ(v.got, v.want) << v.what;
}

TEST_F(DecoMethods, AscentBandsByMethod) {
    const AscentRateBandData& a = AscentRateBandTable;
    struct Case {
        int m, count;
        float speed1, speed4, speed7, speed20, low, high;
    } cases[] = {
        {0, 2, 18, 18, 18, 18, 18, 18},  {1, 2, 10, 10, 10, 10, 18, 18}, {2, 2, 9, 9, 9, 9, 9, 9},
        {9, 8, 7, 14, 20, 20, 7, 20},    {10, 8, 3, 12, 21, 21, 3, 21},  {11, 8, 3, 12, 21, 21, 18, 18},
        {14, 2, 10, 10, 10, 10, 10, 10},
    };
    // Entry 0 has speed 0 and is included in the band count. With a count of 2 the only real speed
    // is at index 1; with a count of 8 the last one is at index 7.
    for (const Case& c : cases) {
        EXPECT_EQ(a.AscentBandCount[c.m], c.count) << c.m;
        EXPECT_EQ(a.AscentBandSpeed[c.m][0], 0) << c.m;
        EXPECT_EQ(a.AscentBandSpeed[c.m][1], c.speed1) << c.m;
        EXPECT_EQ(a.AscentBandSpeed[c.m][4], c.speed4) << c.m;
        EXPECT_EQ(a.AscentBandSpeed[c.m][7], c.speed7) << c.m;
        // Index 20 lies past the band count, yet it must repeat the last speed: method 9 has 20 at
        // index 7 and again here.
        EXPECT_EQ(a.AscentBandSpeed[c.m][20], c.speed20) << c.m;
        // The range is stored apart from the bands and can't be derived from them. Method 11 has
        // band speeds from 3 to 21 but a range of 18 to 18.
        EXPECT_EQ(a.AscentSpeedRange[c.m][0], c.low) << c.m;
        EXPECT_EQ(a.AscentSpeedRange[c.m][1], c.high) << c.m;
        EXPECT_EQ(a.AscentBandDepth[c.m][20], 60) << c.m;
    }
}

TEST_F(DecoMethods, DeviationIsCutToTwoDecimalsTowardZero) {
    const DecoMethodTableData& t = DecoMethodTable;
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"method 1 at 12 m", t.NoDecoDeviation[1][0], 0.08f},
        {"method 7 at 12 m", t.NoDecoDeviation[7][0], -8.83f},
        // 153.66 is a hair above its decimal in float: the cut must still give 23.17, not 23.16.
        {"method 9 at 12 m", t.NoDecoDeviation[9][0], 23.17f},
        {"method 1 at 60 m (unused row)", t.NoDecoDeviation[1][16], 0},
        {"method 9 at 60 m", t.NoDecoDeviation[9][16], -10},
        {"revision 6, method 12 at 15 m", t.NoDecoDeviationRevision6[12][1], -10.32f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    // A reference of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(NoDecoDeviationPercent(0, 5), 0);
    // The reference comes first and the computed time second, so a shorter computed time is
    // positive: (3 - 2) / 3 = 33.333, cut to 33.33.
    EXPECT_EQ(NoDecoDeviationPercent(3, 2), 33.33f);
    // Cutting goes toward zero on the negative side as well; rounding down would give -33.34.
    EXPECT_EQ(NoDecoDeviationPercent(3, 4), -33.33f);
}

TEST_F(DecoMethods, RevisionSixCopyReplacesTheWorkingTables) {
    // The copy replaces chosen entries only, which is why the cases mix new values with ones
    // marked unchanged. Deviations must fit the new reference times: method 9 at row 0 goes from
    // 23.17 to 5.82, where 9.5 / 163 = 5.828 is cut, not rounded to 5.83.
    CopyRevision6Tables();
    const DecoMethodTableData& t = DecoMethodTable;
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"M0 2/5", t.M0[2][5], 1.39f},
        {"M0 1/4", t.M0[1][4], 1.55f},
        {"M0 12/3", t.M0[12][3], 2.435f},
        {"M0 9/0 unchanged", t.M0[9][0], 3.321f},
        {"K 12/6", t.K[12][6], 0.0000766f},
        {"K 12/7", t.K[12][7], 0.0000255f},
        {"K 11/7 unchanged", t.K[11][7], 0.00002f},
        {"Reference 0", t.ReferenceNoDecoRow[0], 163},
        {"Reference 16", t.ReferenceNoDecoRow[16], 5},
        {"Safety 1/0", t.SafetyNoDecoTime[1][0], 163},
        {"Safety 1/3", t.SafetyNoDecoTime[1][3], 48},
        {"Safety 1/16", t.SafetyNoDecoTime[1][16], 0},
        {"Safety 9/0 unchanged", t.SafetyNoDecoTime[9][0], 153.33f},
        {"Computed 9/0", t.ComputedNoDecoTime[9][0], 153.5f},
        {"Computed 13/0", t.ComputedNoDecoTime[13][0], 125.16f},
        {"Computed 12/1", t.ComputedNoDecoTime[12][1], 101.5f},
        {"Computed 3/0", t.ComputedNoDecoTime[3][0], 215.66f},
        {"Deviation 1/0", t.NoDecoDeviation[1][0], 0.1f},   // (163 - 162.83) / 163
        {"Deviation 9/0", t.NoDecoDeviation[9][0], 5.82f},  // (163 - 153.5) / 163
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}
