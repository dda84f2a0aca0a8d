// The diver dialog's activation with the page hooks the dialog installs itself: the pages emptied, the companion
// list, the steppers' ranges from the new-profile limits and the tank pressures typed in diagnostic mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DivePageFixture.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "research/forms/TypedTankPressure.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Colors.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace {

// MakeDialog comes after the base set-up, and the dialog then carries the hooks it installed
// itself; the tests here replace none of them.
class DiverDialogActivationTest : public DivePageFixture {
protected:
    void SetUp() override {
        DivePageFixture::SetUp();
        MakeDialog();
    }
    // Returns the texts of the message boxes shown since the last call and then clears all modal
    // records, boxes of other kinds included. Two calls in a row therefore give an empty second
    // result.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                texts.push_back(r.text);
        vcl::modal::ClearRecords();
        return texts;
    }
};

// Every member the frame calls must be set by the dialog itself: an unset one would leave a page silently stale.
TEST_F(DiverDialogActivationTest, TheDialogInstallsEveryPageHook) {
    const DiverDialogPageHooks& h = dialog->PageHooks;
    // A hook converts to false while nothing is assigned to it. The rows are written by hand, so a
    // member added to DiverDialogPageHooks needs its own row here to be checked, and the name
    // printed on failure tells which one is unset.
    const std::pair<const char*, bool> hooks[] = {{"ConfirmDiveForm", bool(h.ConfirmDiveForm)},
                                                  {"ConfirmDayForm", bool(h.ConfirmDayForm)},
                                                  {"ResetDiveAndDayPages", bool(h.ResetDiveAndDayPages)},
                                                  {"ClearPreviousDiveFormValues", bool(h.ClearPreviousDiveFormValues)},
                                                  {"LoadDiveList", bool(h.LoadDiveList)},
                                                  {"LoadDayList", bool(h.LoadDayList)},
                                                  {"LoadFileLists", bool(h.LoadFileLists)},
                                                  {"EmptyForActivation", bool(h.EmptyForActivation)},
                                                  {"SetSteppers", bool(h.SetSteppers)},
                                                  {"SetTemplateItems", bool(h.SetTemplateItems)},
                                                  {"SetCompanionItems", bool(h.SetCompanionItems)},
                                                  {"TypeTankPressures", bool(h.TypeTankPressures)},
                                                  {"KelOperatorLayout", bool(h.KelOperatorLayout)},
                                                  {"ComputerFileItems", bool(h.ComputerFileItems)},
                                                  {"ImportComputerFile", bool(h.ImportComputerFile)}};
    for (const auto& [name, set] : hooks)
        EXPECT_TRUE(set) << name;
}

TEST_F(DiverDialogActivationTest, EachActivationEmptiesThePagesListsTheCompanionsAndFollowsTheLimits) {
    const std::string list = Scratch("session/Elenco dei sub.txt");
    WriteText(list, "ALFA BETA 1970-05-31\r\nGAMMA DELTA 1980-01-02\r\nXY\r\n");
    shared::State().ProgramPaths.DiverListFile = list;
    profile::DiveParametersData& limits = profile::State().Dive.DiveParameters;
    // The word class makes the compiler take DivePage as the type even where a variable or
    // function of that name is in scope.
    class DivePage& dive = dialog->Dive;
    // The same dialog is activated twice. The second round shows that the pages are emptied again
    // and that the ranges follow the limits in force at that moment, not those of the first
    // activation.
    for (int round = 0; round < 2; ++round) {
        // What the previous diver left on the pages.
        dive.Edit78.SetText("1,4");
        dive.ComboBoxEdit90.SetText("SI");
        dive.CheckBox3.SetChecked(true);
        // The box is given the plain window colour so that the yellow expected later can come only
        // from the activation.
        dive.CheckBox3.SetColor(vcl::clWindow);
        dive.MemoCommento.Lines().Add("old comment");
        dialog->Day.Edit124.SetText("x");
        dialog->Day.CheckBox30.SetChecked(true);
        dive.CheckListBoxImmPers.Items().Add("2016-02-01 Dive 1");
        limits.SurfaceIntervalMax = round == 0 ? 720 : 100;
        limits.TankPressureMax = round == 0 ? 300 : 232;

        dialog->FormActivate(dialog.get());

        EXPECT_EQ(dive.Edit78.Text(), "");
        EXPECT_EQ(dive.ComboBoxEdit90.Text(), "");
        EXPECT_FALSE(dive.CheckBox3.Checked());
        EXPECT_EQ(dive.CheckBox3.Color(), vcl::clYellow);
        EXPECT_EQ(dive.MemoCommento.Lines().Count(), 0);
        EXPECT_EQ(dialog->Day.Edit124.Text(), "");
        EXPECT_FALSE(dialog->Day.CheckBox30.Checked());
        EXPECT_EQ(dive.CheckListBoxImmPers.Items().Count(), 0);
        // The diver's own line is left out; a line too short for a birth date gives an empty item.
        const std::vector<std::string> companions = dive.ComboBoxCompagno.Items().Lines();
        // "XY" gives the empty item, and the single space at the end belongs to no line of the
        // file. The drop-down count of 3 matches these three items.
        EXPECT_EQ(companions, (std::vector<std::string>{"GAMMA DELTA", "", " "}));
        EXPECT_EQ(dive.ComboBoxCompagno.DropDownCount(), 3);
        // The interval stepper has four positions for each unit of the limit: 720 gives 2880 and
        // 100 gives 400. The pressure steppers below take their limit one to one.
        EXPECT_EQ(dive.UpDownIntervallo.Max(), round == 0 ? 2880 : 400);
        EXPECT_EQ(dive.UpDownPressIni.Max(), round == 0 ? 300 : 232);
        EXPECT_EQ(dive.UpDownPressFin.Max(), round == 0 ? 300 : 232);
        EXPECT_EQ(dive.UpDownVolume.Min(), 2);
        // Outside diagnostic mode the pressures stay stepped.
        EXPECT_TRUE(dive.Edit73.ReadOnly());
        EXPECT_TRUE(dive.UpDownPressIni.Enabled());
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DiverDialogActivationTest, DiagnosticModeTypesTheTankPressures) {
    // The mode is read during activation, so it has to be set before FormActivate for the pressure
    // fields to open for typing and their steppers to be disabled.
    shared::State().DiagnosticMode = true;
    dialog->FormActivate(dialog.get());
    class DivePage& dive = dialog->Dive;
    ASSERT_FALSE(dive.Edit73.ReadOnly());
    ASSERT_FALSE(dive.Edit74.ReadOnly());
    EXPECT_FALSE(dive.UpDownPressIni.Enabled());
    EXPECT_FALSE(dive.UpDownPressFin.Enabled());

    // A value above 300 is wiped as soon as the text changes. Leaving the empty initial field then
    // fills in 200.
    dive.Edit73.SetText("350");
    EXPECT_EQ(dive.Edit73.Text(), "");
    dive.Edit73.OnExit(&dive.Edit73);
    EXPECT_EQ(dive.Edit73.Text(), "200");
    ActivatePage(dialog.get(), 4);
    // Only the first three characters are kept, so 2105 becomes 210. That is more than the initial
    // 200, and the exit shows a box, whose answer must be queued first, and brings the final
    // pressure back to 200.
    dive.Edit74.SetText("2105");
    EXPECT_EQ(dive.Edit74.Text(), "210");
    vcl::modal::Answer(vcl::mrOk);
    dive.Edit74.OnExit(&dive.Edit74);
    EXPECT_EQ(dive.Edit74.Text(), "200");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"La pressione iniziale e finale delle bombole sono incongruenti."}));
    EXPECT_TRUE(DivePageFlags().DiveFormModified);
    // 50 is below 200, so no box appears; the exit pads the text to three characters. The Boxes()
    // call above has already emptied the records, so the last check sees this exit alone.
    dive.Edit74.SetText("50");
    dive.Edit74.OnExit(&dive.Edit74);
    EXPECT_EQ(dive.Edit74.Text(), " 50");
    EXPECT_TRUE(Boxes().empty());
}

TEST(TypedTankPressureTest, ChangeAndExitRules) {
    // Each pair is the typed text and what is kept of it. Text is cut to three characters; blanks,
    // zero, an inner blank and anything over 300 give an empty field. 300 itself passes, and so
    // does a blank in front, as in " 50".
    const std::pair<const char*, const char*> typed[] = {{"200", "200"}, {"2005", "200"}, {"   ", ""}, {" ", ""},
                                                         {"2 0", ""},    {"0", ""},       {"301", ""}, {"300", "300"},
                                                         {" 50", " 50"}, {"", ""}};
    for (const auto& [text, kept] : typed)
        EXPECT_EQ(TypedTankPressureText(text), kept) << text;
    // Digits the platform cannot read are refused with a finding, never raised as its conversion error.
    for (const char* unreadable : {"1-2", "55 ", "-"}) {
        // The collector is made anew for each text, so the count of one belongs to that text.
        const common::CollectedFindings findings;
        EXPECT_EQ(TypedTankPressureText(unreadable), "") << unreadable;
        EXPECT_EQ(findings.Findings().size(), 1u) << unreadable;
    }

    // The last argument tells which field is being left: true for the initial pressure, false for
    // the final one. An empty field gets its own default, 200 or " 50".
    EXPECT_EQ(LeaveTypedTankPressure("", "", true).Initial, "200");
    EXPECT_EQ(LeaveTypedTankPressure("", "", false).Final, " 50");
    // The initial pressure must be strictly higher than the final one, so equal values are already
    // inconsistent.
    const TankPressureExit equal = LeaveTypedTankPressure("200", "200", false);
    EXPECT_TRUE(equal.Inconsistent);
    EXPECT_EQ(equal.Final, "200");
    // The field being left takes the other field's value: with 90 against 150, leaving the initial
    // field sets it to 150 and the final one is not the one corrected.
    const TankPressureExit low = LeaveTypedTankPressure("90", "150", true);
    EXPECT_TRUE(low.Inconsistent);
    EXPECT_EQ(low.Initial, "150");
    EXPECT_FALSE(LeaveTypedTankPressure("210", "70", true).Inconsistent);
}

}  // namespace
