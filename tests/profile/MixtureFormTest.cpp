// The mixture composition window: its numbers on their own, then the window shown modally through the script
// with its bars moved as the user would, and what it hands back to the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <memory>
#include <string>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/MixtureComposition.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace common;
using namespace profile;

namespace {

// Checks the arithmetic of a gas composition directly, then the window that applies it. Show puts
// a mixture number in the main state, queues a step and opens the window; the step moves bars and
// closes it. Moving a bar makes the window rebalance the other gas, refresh captions and fields,
// and check the sum. Nitrox bars choose another row of the table, while trimix bars change the
// trimix row itself. On closing, the tests read the chosen number, description and tank volume
// from the main state. Bar positions are negative percentages: -32 stands for 32 %.
MixtureFractions Mix(float o2, float n2, float he, float other = 0) {
    MixtureFractions f{};
    f[GasOxygen] = o2;
    f[GasNitrogen] = n2;
    f[GasHelium] = he;
    f[GasOther] = other;
    return f;
}

class MixtureWindow : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        SetDecimalSeparator('.');
        // Describes the mixtures before a window is opened on them. No parameters window exists
        // yet, so no combo box is filled.
        FillMixtureList();
        form = std::make_unique<TMixtureForm>();
        MixtureForm = form.get();
    }
    void TearDown() override {
        // Both global pointers are cleared before the windows they point to are destroyed, so
        // nothing can reach a dead window through them.
        MixtureForm = nullptr;
        PreferencesForm = nullptr;
        form.reset();
        prefs.reset();
        PelagorTest::TearDown();
    }
    ProfileMainMembers& Main() { return profile::State().Main; }
    // Gives the live row, so a test that compares before and after must copy it into a
    // MixtureFractions first.
    MixtureFractions& Row(int x) { return GasMixtureTable.MixtureFraction[static_cast<std::size_t>(x)]; }
    // Shows the window on mixture x; `step` acts on it while it is open.
    void Show(int x, const std::function<void(TMixtureForm&)>& step) {
        // The window takes the mixture to show from the main state, so this must be set before it
        // opens.
        Main().SelectedMixtureNumber = x;
        // Queued before ShowModal, which returns only after the window has closed; the step runs
        // while it is open.
        modal::Script([&](ModalRequest& request) {
            EXPECT_EQ(request.kind, ModalKind::Form);
            step(*static_cast<TMixtureForm*>(request.subject));
            // The script itself gives no result: the window is closed by what the step does to it,
            // a click, Close or a refused composition.
            return mrNone;
        });
        form->ShowModal();
        // Proves that the step ran. Without this, a window that never opened would skip the
        // expectations inside the step unnoticed.
        EXPECT_EQ(modal::PendingSteps(), 0u);
    }
    std::unique_ptr<TMixtureForm> form;
    std::unique_ptr<TPreferencesForm> prefs;
};

}  // namespace

TEST(MixtureComposition, PercentagesSumsBalanceAndChecks) {
    // This test uses no fixture, so it has to set the separator for itself.
    SetDecimalSeparator('.');
    // Only the leading characters are compared; what follows the digits in the field is left open.
    EXPECT_EQ(GasPercentFieldText(0.32f).substr(0, 5), "32.00");
    EXPECT_EQ(GasPercentFieldText(0.0104f).substr(0, 4), "1.04");
    // The offset keeps a fraction held a hair below its percentage on it.
    EXPECT_EQ(MixtureBarPosition(0.29f), -29);
    // Positions are cut, not rounded: 99.9 % stays at 99 and does not reach 100.
    EXPECT_EQ(MixtureBarPosition(0.999f), -99);
    EXPECT_EQ(MixtureBarPosition(0), 0);
    EXPECT_TRUE(MixtureSumInRange(MixtureSum(Mix(0.2096f, 0.78f, 0, 0.0104f))));
    // 0.13 + 0.53 + 0.40 = 1.06, too far from 1.
    EXPECT_FALSE(MixtureSumInRange(MixtureSum(Mix(0.13f, 0.53f, 0.40f))));

    // The nitrogen passed in is ignored and replaced by what the others leave: 1 - 0.13 - 0.40 =
    // 0.47. In the next line the rest would be -0.10, which becomes 0.
    EXPECT_FLOAT_EQ(BalancingNitrogen(Mix(0.13f, 0.53f, 0.40f)), 0.47f);
    EXPECT_EQ(BalancingNitrogen(Mix(0.30f, 0.10f, 0.80f)), 0);
    // Oxygen is likewise replaced, not adjusted: 1 - 0.80 = 0.20, whatever the 0.30 given.
    EXPECT_FLOAT_EQ(BalancingOxygen(Mix(0.30f, 0, 0.80f)), 0.20f);
    EXPECT_EQ(BalancingOxygen(Mix(0.30f, 0, 1.0f)), 0);  // never below 0

    // The first three sums are all 1, yet a trimix lacking nitrogen or helium is refused. The
    // fourth has the same fractions as the third and passes once it is not a trimix. The fifth
    // fails on its 0.05 % of oxygen, the last on its sum of 1.02.
    const struct {
        MixtureFractions f;
        bool trimix, accepted;
    } checks[] = {
        {Mix(0.13f, 0.47f, 0.40f), true, true},   {Mix(0.13f, 0, 0.87f), true, false},
        {Mix(0.13f, 0.87f, 0), true, false},      {Mix(0.13f, 0.87f, 0), false, true},
        {Mix(0.0005f, 0.9995f, 0), false, false}, {Mix(0.32f, 0.70f, 0), false, false},
    };
    for (const auto& c : checks)
        EXPECT_EQ(MixtureAcceptable(c.f, c.trimix), c.accepted) << c.f[0] << "/" << c.f[1] << "/" << c.f[3];

    // The flags stand in gas index order: oxygen, nitrogen, carbon dioxide, helium and so on. Air
    // and oxygen have a fixed composition, so no bar can be moved; heliox leaves out nitrogen.
    const struct {
        int mixture;
        std::array<bool, GasComponentCount> enabled;
    } kinds[] = {
        {MixtureAir, {}},
        {32, {true, true, false, false, false, false, false, false}},
        {MixtureOxygen, {}},
        {MixtureTrimix, {true, true, false, true, false, false, false, false}},
        {MixtureHeliox, {true, false, false, true, false, false, false, false}},
    };
    for (const auto& k : kinds)
        for (int g = 0; g < GasComponentCount; ++g)
            EXPECT_EQ(MixtureBarEnabled(k.mixture, g), k.enabled[static_cast<std::size_t>(g)]) << k.mixture << "/" << g;

    EXPECT_EQ(MixtureWindowCaption(MixtureTrimix).It, "Composizione della miscela Trimix");
    EXPECT_EQ(MixtureWindowCaption(0).En, "Air gas mix ");
    EXPECT_EQ(MixtureWindowCaption(MixtureOxygen).It, "Composizione dell'Ossigeno");
    EXPECT_EQ(MixtureWindowCaption(MixtureOxygen).Fr, "Composition duOxygene");
    EXPECT_EQ(NitroxWindowCaption(40).En, "EAN40 mixture composition ");
    EXPECT_EQ(NitroxWindowCaption(36).Fr, "Composition du mélange NN36");
    // Number 100 is pure oxygen, captioned by MixtureWindowCaption, so the nitrox caption is
    // empty.
    EXPECT_EQ(NitroxWindowCaption(100).It, "");
    EXPECT_EQ(TankVolumeTexts().front(), std::string("2.00"));
    EXPECT_EQ(TankVolumeTexts().back(), std::string("72.0"));
}

TEST_F(MixtureWindow, NitroxOxygenBarChoosesAnotherNitroxAndLeavesTheRowsAsTheyWere) {
    // Copies taken before the window opens, to show afterwards that neither the row left nor the
    // row chosen was altered.
    const MixtureFractions row32 = Row(32), row40 = Row(40);
    Show(32, [&](TMixtureForm& f) {
        EXPECT_EQ(f.Caption(), "Composizione della miscela NN32");
        EXPECT_EQ(f.TrackBar(GasOxygen).Position(), -32);
        EXPECT_TRUE(f.TrackBar(GasOxygen).Enabled());
        EXPECT_TRUE(f.TrackBar(GasNitrogen).Enabled());
        EXPECT_FALSE(f.TrackBar(GasHelium).Enabled());
        // The change is handled inside this call, so the caption, the other bar and the depth can
        // be checked straight after it.
        f.TrackBar(GasOxygen).SetPosition(-40);
        EXPECT_EQ(f.Caption(), "Composizione della miscela EAN40");
        EXPECT_EQ(f.TrackBar(GasNitrogen).Position(), -60);  // nitrogen balances
        // The expression comes to 24.78, so the decimal shown is cut, not rounded.
        EXPECT_EQ(f.Edit8.Text(), " 24.7 m");                // (1.43 / 0.40 - 1.033) x 10 / 1.026
        EXPECT_EQ(f.LastOxygenPosition, -40);
        f.SpeedButton1.Click();
    });
    EXPECT_EQ(Row(32), row32);
    EXPECT_EQ(Row(40), row40);
    EXPECT_EQ(Main().SelectedMixtureNumber, 40);
    EXPECT_EQ(Main().MixtureDescriptionText, "40.00%O2 60.00%N2 ");
    EXPECT_FLOAT_EQ(Main().ChosenTankVolume, 15.0f);
}

TEST_F(MixtureWindow, NitroxBarsStayWithinOneAndNinetyNinePerCentAndNitrogenFollowsOxygen) {
    Show(32, [&](TMixtureForm& f) {
        // A position outside the limits is pulled back to the nearest one, 0 to -1 and -100 to
        // -99, so the mixture remains a nitrox with a row of its own.
        f.TrackBar(GasOxygen).SetPosition(0);
        EXPECT_EQ(f.TrackBar(GasOxygen).Position(), -1);
        f.TrackBar(GasOxygen).SetPosition(-100);
        EXPECT_EQ(f.TrackBar(GasOxygen).Position(), -99);
        EXPECT_EQ(f.Caption(), "Composizione della miscela EAN99");
        f.TrackBar(GasOxygen).SetPosition(-32);
        // The nitrogen bar moved alone: the balance puts it back.
        f.TrackBar(GasNitrogen).SetPosition(-50);
        EXPECT_EQ(f.TrackBar(GasNitrogen).Position(), -68);
        // Read while the window is open: the live row already holds the balanced value, 1 - 0.32,
        // not the 0.50 of the bar.
        EXPECT_FLOAT_EQ(Row(32)[GasNitrogen], 0.68f);
        f.SpeedButton1.Click();
    });
    EXPECT_EQ(Main().SelectedMixtureNumber, 32);
}

TEST_F(MixtureWindow, TrimixHeliumMovedIsBalancedByNitrogenAndKeptInTheTable) {
    Show(MixtureTrimix, [&](TMixtureForm& f) {
        EXPECT_EQ(f.TrackBar(GasHelium).Position(), -34);
        EXPECT_TRUE(f.TrackBar(GasHelium).Enabled());
        f.TrackBar(GasHelium).SetPosition(-40);
        // Oxygen stays at 13 %, so nitrogen takes the change: 100 - 13 - 40 = 47.
        EXPECT_EQ(f.TrackBar(GasNitrogen).Position(), -47);
        EXPECT_EQ(f.Edit(GasNitrogen).Text().substr(0, 5), "47.00");
        f.SpeedButton1.Click();
    });
    // There is one trimix row, so unlike a nitrox the new composition is still in the table after
    // the window has closed.
    EXPECT_FLOAT_EQ(Row(MixtureTrimix)[GasOxygen], 0.13f);
    EXPECT_FLOAT_EQ(Row(MixtureTrimix)[GasNitrogen], 0.47f);
    EXPECT_FLOAT_EQ(Row(MixtureTrimix)[GasHelium], 0.40f);
    // Oxygen and helium are also handed over separately; nitrogen is what they leave.
    EXPECT_FLOAT_EQ(Main().TrimixOxygenFraction, 0.13f);
    EXPECT_FLOAT_EQ(Main().TrimixHeliumFraction, 0.40f);
    EXPECT_EQ(Main().SelectedMixtureNumber, MixtureTrimix);
    EXPECT_EQ(Main().MixtureDescriptionText, "13.00%O2 47.00%N2 40.00%He ");
}

TEST_F(MixtureWindow, AirAndOxygenMoveNothingAndShowOnlyTheirGases) {
    Show(MixtureAir, [&](TMixtureForm& f) {
        for (int g = 0; g < GasComponentCount; ++g)
            EXPECT_FALSE(f.TrackBar(g).Enabled()) << g;
        EXPECT_EQ(f.Edit(GasOther).Text().substr(0, 4), "1.04");
        EXPECT_TRUE(f.Edit(GasOther).Visible());
        // Gases that air does not contain have their fields hidden, not shown as zero.
        for (int g : {GasCarbonDioxide, GasHelium, GasArgon, GasNeon, GasWaterVapour})
            EXPECT_FALSE(f.Edit(g).Visible()) << g;
        const char* labels[] = {"%O2", "%N2", "%CO2", "%He", "%Ar", "%Ne", "%Var", "%H20"};
        for (int g = 0; g < GasComponentCount; ++g)
            EXPECT_EQ(f.Label(g).Caption(), labels[g]);
        EXPECT_EQ(f.TrackBar(GasOxygen).Hint(), "percentuale di ossigeno (O2)");
        f.Close();  // the close box
    });
    EXPECT_EQ(Main().SelectedMixtureNumber, MixtureAir);
    EXPECT_EQ(Main().MixtureDescriptionText.substr(0, 8), "20.96%O2");

    // The same window object is shown again, so the nitrogen field that air made visible must be
    // hidden anew.
    Show(MixtureOxygen, [&](TMixtureForm& f) {
        EXPECT_EQ(f.Caption(), "Composizione dell'Ossigeno");
        for (int g = 0; g < GasComponentCount; ++g)
            EXPECT_FALSE(f.TrackBar(g).Enabled()) << g;
        // The row keeps 0.1 % of nitrogen although the window does not show it.
        EXPECT_FLOAT_EQ(Row(MixtureOxygen)[GasNitrogen], 0.001f);
        EXPECT_FALSE(f.Edit(GasNitrogen).Visible());
        EXPECT_TRUE(f.Edit(GasOxygen).Visible());
        f.SpeedButton1.Click();
    });
    EXPECT_EQ(Main().SelectedMixtureNumber, MixtureOxygen);
}

TEST_F(MixtureWindow, RefusedCompositionIsPutBackWithAMessageInTheCurrentLanguage) {
    const MixtureFractions trimix = Row(MixtureTrimix);
    // A marker: it must be gone at the end, which shows that a refusal empties the text and does
    // not merely leave it alone.
    Main().MixtureDescriptionText = "old";
    shared::State().Language.LanguageIndex = 1;
    Show(MixtureTrimix, [&](TMixtureForm& f) {
        EXPECT_EQ(f.Caption(), "Trimix gas mix ");
        // All helium: no room for nitrogen nor oxygen, and the sum is out of range: the window closes.
        modal::Answer(mrOk);
        // The refusal happens within this call: the message opens and takes the answer queued just
        // before, which therefore has to be queued first.
        f.TrackBar(GasHelium).SetPosition(-100);
        // The refusal itself sets the result that closes the window, so this step clicks no
        // button.
        EXPECT_EQ(f.ModalResult(), mrCancel);
        EXPECT_FALSE(f.MixtureAccepted);
        EXPECT_EQ(f.Edit8.Text(), "");
    });
    // Must hold before back() is used, which is undefined on an empty container.
    ASSERT_FALSE(modal::Records().empty());
    EXPECT_EQ(modal::Records().back().text, "The gas mix is not correct.");
    EXPECT_EQ(Row(MixtureTrimix), trimix);
    EXPECT_EQ(Main().MixtureDescriptionText, "");
    // A refused mixture hands back no tank volume, not even the default of 15 litres.
    EXPECT_EQ(Main().ChosenTankVolume, 0);
}

TEST_F(MixtureWindow, TankVolumeComesFromTheParametersWindowOrIsFifteenLitres) {
    Show(32, [&](TMixtureForm& f) {
        EXPECT_EQ(f.ComboBoxBomb.Text(), "15.0");
        EXPECT_EQ(f.ComboBoxBomb.Items().Count(), 21);
        EXPECT_FLOAT_EQ(Main().ChosenTankVolume, 15.0f);
        f.ComboBoxBomb.SetText("24.0");  // the user picks another
        f.SpeedButton1.Click();
    });
    EXPECT_FLOAT_EQ(Main().ChosenTankVolume, 24.0f);

    // Created only now, so that the first showing had no parameters window and fell back to 15.0.
    prefs = std::make_unique<TPreferencesForm>();
    PreferencesForm = prefs.get();
    // Typed with a comma although the separator is a point: the text is shown unchanged and still
    // read as 12.5. It also replaces the 24.0 picked in the previous showing.
    PreferencesForm->ComboBoxBomb.SetText("12,5");
    Show(MixtureTrimix, [&](TMixtureForm& f) {
        EXPECT_EQ(f.ComboBoxBomb.Text(), "12,5");
        EXPECT_FLOAT_EQ(Main().ChosenTankVolume, 12.5f);
        f.SpeedButton1.Click();
    });
    EXPECT_FLOAT_EQ(Main().ChosenTankVolume, 12.5f);
}

TEST_F(MixtureWindow, Screenshot) {
    Show(MixtureTrimix, [&](TMixtureForm& f) {
        f.TrackBar(GasHelium).SetPosition(-40);
        QApplication::processEvents();  // the combo box shows its text once events run
        // Has to be taken inside the step, before the click below closes the window.
        const QImage shot = f.Window()->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(ToQString(ArtifactDir() + "/mixture-composition.png")));
        f.SpeedButton1.Click();
    });
}
