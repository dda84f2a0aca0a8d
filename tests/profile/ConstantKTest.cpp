// The constant-k search of the non-Haldanian methods and its window: the constants found at the design width, the
// grid they lie on, the drawing and the modal show.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <cmath>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/ConstantK.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/windows/ConvertkForm.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Graphics.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;

namespace {

// Used as an index into DecoMethodTable; the tests below rely on this row having eight
// compartments whose half-times double from 2 minutes.
constexpr int kConstantsMethod = 12;  // non-Haldanian, half-times 2 to 256 min

// Turns a half-time in minutes into a rate per second, k = ln 2 / (60 T). For T = 2 this gives
// about 0.005776, the k0 of these tests.
float HaldanianK(float halfTime) {
    return static_cast<float>(std::log(2.0L) / (60.0L * halfTime));
}

// Selects the method and fills one Haldanian constant per compartment in the shared state before
// each test, so that a search has its inputs without any other window or calculation having run.
class ConstantK : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        profile::State().MethodConstantsResults.ConstantsMethod = kConstantsMethod;
        for (int c = 0; c < DecoMethodTable.CompartmentCount[kConstantsMethod]; ++c)
            profile::State().MethodConstantsResults.HaldanianK[c] =
                HaldanianK(DecoMethodTable.HalfTime[kConstantsMethod][c]);
    }
};

}  // namespace

// The first half-time, 2 minutes, makes kp equal to k0, so that limit is covered too. For 64
// minutes k0/kp is 32, which puts the edge of the domain only a factor of about 1 + 2^-31 above
// k0; 2 * k0 is far past it and the function yields no value.
TEST_F(ConstantK, FunctionHasTheTrivialZeroAndStartsAtMinusLn2) {
    const float k0 = HaldanianK(2);
    for (float halfTime : {2.0f, 4.0f, 64.0f}) {
        SCOPED_TRACE(halfTime);
        const float kp = HaldanianK(halfTime);
        EXPECT_NEAR(*ConstantKFunction(k0, kp, 0), -std::log(2.0), 1e-12);
        EXPECT_NEAR(*ConstantKFunction(k0, kp, k0), 0, 1e-6);
    }
    // Longer peripheral half-times leave the domain beyond k0 / (1 - 2^(1 - k0/kp)).
    EXPECT_FALSE(ConstantKFunction(k0, HaldanianK(64), 2 * k0).has_value());
}

TEST_F(ConstantK, ConstantsAtTheDesignWidthMatchTheMethodsTable) {
    ASSERT_EQ(DecoMethodTable.CompartmentCount[kConstantsMethod], 8);
    ASSERT_EQ(DecoMethodTable.HalfTime[kConstantsMethod][0], 2.0f);
    // The -1 marks entries as unwritten: a constant the search failed to store could not pass for
    // a result left over from earlier.
    profile::State().MethodConstantsResults.NonHaldanianK.fill(-1);
    const std::vector<ConstantKSearch> searches = ComputeNonHaldanianK(452);
    ASSERT_EQ(searches.size(), 8u);
    const float k0 = profile::State().MethodConstantsResults.HaldanianK[0];
    EXPECT_EQ(profile::State().MethodConstantsResults.NonHaldanianK[0], k0);
    EXPECT_FALSE(searches[0].Kn.has_value());  // the central compartment has only the trivial zero

    struct Case {
        float halfTime;
        double kn;
        double tolerance;  // half a unit of the last digit given
    };
    const Case cases[] = {{4, 0.0087, 5e-5},    {8, 0.00235, 5e-6},     {16, 0.000895, 5e-7},  {32, 0.000383, 5e-7},
                          {64, 0.000179, 5e-7}, {128, 0.0000767, 5e-8}, {256, 0.0000256, 5e-8}};
    for (int p = 1; p < 8; ++p) {
        const Case& c = cases[p - 1];
        SCOPED_TRACE(c.halfTime);
        // Ties the expected row to the table, since cases[p - 1] is matched to compartment p by
        // position alone.
        ASSERT_EQ(DecoMethodTable.HalfTime[kConstantsMethod][p], c.halfTime);
        const float kn = profile::State().MethodConstantsResults.NonHaldanianK[p];
        EXPECT_NEAR(kn, c.kn, c.tolerance);
        // On the pixel grid, on the negative side of the zero, within a pixel of it.
        ASSERT_TRUE(searches[p].ZeroColumn.has_value());
        // The sign changes between columns x - 1 and x. A falling function is negative from x on,
        // a rising one up to x - 1, and the constant is taken from the negative side. For 4
        // minutes kn is 0.0087, above k0 = 0.00578, so column x is used; for 8 minutes it is
        // 0.00235, below k0, so x - 1 is.
        const int x = *searches[p].ZeroColumn;
        const bool falling = kn > k0;  // twice the central half-time: above k0, a falling change
        EXPECT_EQ(falling, p == 1);
        // Exact equality holds only if the stored constant is itself a grid candidate, with no
        // interpolation between columns.
        EXPECT_EQ(kn, ConstantKCandidate(falling ? x : x - 1, k0, 452));
        const float kp = profile::State().MethodConstantsResults.HaldanianK[p];
        EXPECT_LT(*ConstantKFunction(k0, kp, kn), 0);
        EXPECT_GT(*ConstantKFunction(k0, kp, ConstantKCandidate(falling ? x - 1 : x, k0, 452)), 0);
        EXPECT_LE(searches[p].Values.size(), 452u);
    }
}

TEST_F(ConstantK, WidthChangesTheLastDigitsAndAMissingZeroKeepsTheOldValue) {
    ComputeNonHaldanianK(452);
    // A copy, because the next search overwrites the array in the shared state.
    const auto narrow = profile::State().MethodConstantsResults.NonHaldanianK;
    ComputeNonHaldanianK(900);
    EXPECT_NE(profile::State().MethodConstantsResults.NonHaldanianK[3], narrow[3]);
    // The allowed shift is 4 * k0 / 452, about 5.1e-5, or two steps of 2 * k0 / 452.
    EXPECT_NEAR(profile::State().MethodConstantsResults.NonHaldanianK[3], narrow[3], 2 * 2 * narrow[0] / 452);

    // A peripheral compartment faster than twice k0 has its zero out of range: its entry stays.
    profile::State().MethodConstantsResults.HaldanianK[1] = 4 * profile::State().MethodConstantsResults.HaldanianK[0];
    // 0.5 lies far above 2 * k0, about 0.0116, so the search could not have produced it by chance.
    profile::State().MethodConstantsResults.NonHaldanianK[1] = 0.5f;
    ComputeNonHaldanianK(452);
    EXPECT_EQ(profile::State().MethodConstantsResults.NonHaldanianK[1], 0.5f);
}

TEST_F(ConstantK, WindowShowsModallyDrawsTheSearchAndListsTheConstants) {
    shared::State().Language.LanguageIndex = 1;
    ConvertkForm = new TConvertkForm;
    // The constants depend on the width, so the value expected after the show holds only if the
    // window opens at 452.
    ASSERT_EQ(ConvertkForm->ClientWidth(), 452);
    // The script runs while the form is shown modally; its return value ends the show. Repainting
    // here makes the drawing code run before the picture is taken.
    vcl::modal::Script([&](vcl::ModalRequest& request) {
        EXPECT_EQ(request.kind, vcl::ModalKind::Form);
        ConvertkForm->Repaint();
        const QImage shot = ConvertkForm->Window()->grab().toImage();
        EXPECT_TRUE(shot.save(vcl::ToQString(ArtifactDir() + "/constant-k-window.png")));
        return vcl::mrCancel;
    });
    EXPECT_EQ(ShowConstantKWindow(), 0);
    EXPECT_EQ(ConvertkForm->Caption(), "Window of calculation of the constants k in the method not Haldanian");
    EXPECT_EQ(ConvertkForm->Hint(), "|Press the button to close this window in order to continue ...");
    EXPECT_NEAR(profile::State().MethodConstantsResults.NonHaldanianK[7], 0.0000256, 5e-8);

    // The base line 69 ln 2 above the bottom, teal and 2 pixels wide; 1 pixel in a window lower than 180.
    auto baseLineThickness = [](int height) {
        ConvertkForm->SetClientHeight(height);
        const QImage client = ConvertkForm->ClientWidget()->grab().toImage();
        // Truncated to a whole row: 69 ln 2 is about 47.8, so height 326 gives row 278 and height
        // 170 gives row 122. Three rows either side are scanned in column 440, near the right
        // edge.
        const int base = static_cast<int>(height - 69 * std::log(2.0));
        int teal = 0;
        for (int y = base - 3; y <= base + 3; ++y)
            teal += vcl::FromQColor(client.pixelColor(440, y)) == vcl::clTeal;
        return teal;
    };
    ConvertkForm->Show();
    EXPECT_EQ(baseLineThickness(326), 2);
    EXPECT_EQ(baseLineThickness(170), 1);
    // The global pointer is cleared after the form is freed, since ShowConstantKWindow relies on
    // null to mean that there is no window.
    vcl::Free(ConvertkForm);
    ConvertkForm = nullptr;
}

TEST_F(ConstantK, ConstantsAreThereWhenTheWindowIsClosedBeforeItPaints) {
    ConvertkForm = new TConvertkForm;
    // Only a result is supplied, with no repaint, so the constants checked below must not depend
    // on the drawing.
    vcl::modal::Answer(vcl::mrCancel);
    ShowConstantKWindow();
    EXPECT_NEAR(profile::State().MethodConstantsResults.NonHaldanianK[1], 0.0087, 5e-5);
    EXPECT_NEAR(profile::State().MethodConstantsResults.NonHaldanianK[7], 0.0000256, 5e-8);
    vcl::Free(ConvertkForm);
    ConvertkForm = nullptr;
}

TEST_F(ConstantK, NoWindowNoShow) {
    ConvertkForm = nullptr;
    // The return value is 0 with a window as well, so the empty list of modal records is what
    // proves that nothing was shown.
    EXPECT_EQ(ShowConstantKWindow(), 0);
    EXPECT_TRUE(vcl::modal::Records().empty());
}
