// A dive planned in the session and traced on the running program, in each of its three languages: the profile the
// tracing made goes to the planned dive's diver, whose dive form stores it in the form's own units (metres, bar,
// °C) whatever the language shows; the stored-profiles list shows the depth in the unit it names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainWindowFixture.h"
#include "app/FileNew.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "research/DiverKeys.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/planning/DiverSelection.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;

namespace {

const std::string kStart = "2016-02-01 10-30-00";

class PlannedDiveUnits : public MainWindowTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The station's automatic ascent: the planned dive rises by itself at the end of its bottom time.
        SetUserValue("AscentType", "1");
        Start(GetParam());
        ShowFrame();
        app::MainForm->TimerMain.SetEnabled(false);
        ConfirmSessionDialog();
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        EnrolOnlyDiver(session, [](research::Subacqueo& diver) { diver.DataBlock[4] = "1"; });
        app::MainForm->Shared.ProgramPaths.LastSaveFolder = documentsDir + "/";
    }
    void TearDown() override {
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        MainWindowTest::TearDown();
    }
    // Every box and window the planning and the tracing open answered OK, however many a tick opens.
    void AnswerEverything() {
        if (answering && vcl::modal::PendingSteps() == 0)
            vcl::modal::Script([this](vcl::ModalRequest&) {
                AnswerEverything();
                return int(vcl::mrOk);
            });
    }

    // The session's dive at 6 mt for 10 min planned for the diver, its profile made now and traced to its end;
    // the traced dive's computed numbers are kept in `traced`.
    void PlanAndTrace() {
        research::DiverSelection& s = research::Selection();
        s.SelectedDiverCount = "1";
        s.SelectedDiverKeys[0] = kKey;
        profile::DiveSiteValues& site = profile::Planning().DiveSiteResult;
        site.Place = "Secca delle Formiche";
        site.DepthText = "6 mt";
        site.TimeText = "10 min";
        profile::State().Main.NewDiveFileNameBase = kStart;
        research::Sessione(research::Sessione::OpenOnly{}).AddPlannedDive();
        answering = true;
        AnswerEverything();
        app::PlanDiveProfile(*app::MainForm);
        ASSERT_EQ(app::MainForm->MDIChildCount(), 1);
        auto* window = dynamic_cast<profile::TMDIChild*>(app::MainForm->MDIChildren(0));
        ASSERT_NE(window, nullptr);
        const profile::Immersione& doc = *window->Profile;
        const int n = doc.Record.Number_of_samplings;
        for (int k = 0; k < 3 * n && doc.TracingMode == 1; ++k) {
            if (shared::State().Language.MessageBoxShowing && profile::ComputerForm1)
                profile::ComputerForm1->SpeedButtonPausaClick(nullptr);
            AnswerEverything();
            app::MainForm->TimerMainTimer(nullptr);
            vcl::modal::ClearRecords();
        }
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        ASSERT_EQ(doc.TracingMode, 0) << doc.TracedSample << " of " << n;
        traced = {doc.DiveMaxDepth[0], doc.DiveInitialTankPressure[0], doc.DiveFinalTankPressure[0],
                  doc.DiveAverageTemperature[0]};
        vcl::FlushReleases();
        while (app::MainForm->MDIChildCount() > 0)
            vcl::Free(app::MainForm->MDIChildren(app::MainForm->MDIChildCount() - 1));
    }

    struct Traced {
        float depth = 0, startPressure = 0, endPressure = 0, temperature = 0;
    } traced;
    bool answering = false;
};

// A whole number as the form keeps a pressure: three characters, blanks in front.
std::string Pressure(double bar) {
    std::string text = std::to_string(static_cast<int>(std::floor(bar)));
    return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
}

}  // namespace

TEST_P(PlannedDiveUnits, ThePlannedDivesFormStoresItsDepthInMetresInEveryLanguage) {
    PlanAndTrace();
    ASSERT_NEAR(traced.depth, 6.0, 0.05);
    app::MainForm->Shared.CurrentDiverSlots.DiverKey = kKey;
    const research::Subacqueo diver;
    const std::string path = diver.DiverFolder + "/" + kStart + ".txt";
    ASSERT_TRUE(vcl::FileExists(path));
    app::MainForm->Shared.CurrentFileSlots.DiveFormFile = path;
    const research::ModuloImmersione form(research::kCurrentDiveForm);
    EXPECT_EQ(form.values[1], "2016-02-01");
    EXPECT_EQ(form.values[5], "10:30");
    EXPECT_EQ(form.values[9], "  6,0");
    EXPECT_EQ(form.values[10], "00:10");
    // The tanks' pressures in bar (the document keeps kg/cm²), the water's temperature in °C.
    EXPECT_EQ(form.values[13], Pressure(traced.startPressure * 0.9806652));
    EXPECT_EQ(form.values[14], Pressure(traced.endPressure * 0.9806652));
    const int degrees = static_cast<int>(traced.temperature);
    EXPECT_EQ(form.values[12].substr(0, 3), (degrees < 10 ? " " : "") + std::to_string(degrees) + ",");
    // The stored-profiles list of 6 mt shows the depth in the unit it names.
    const std::string& list = app::MainForm->Shared.ProgramPaths.ProfileListFile;
    vcl::TStringList lines;
    ASSERT_TRUE(lines.LoadFromFile(list.substr(0, list.size() - 4) + " a  6 mt.txt"));
    ASSERT_EQ(lines.Count(), 1);
    // In feet, cut to one decimal as the report cuts its numbers.
    const double feet = std::floor(traced.depth * 3.2808399 * 10) / 10;
    const std::string inFeet = " " + std::to_string(static_cast<int>(feet)) + "." +
                               std::to_string(static_cast<int>(std::lround(feet * 10)) % 10);
    const std::string shown[] = {"  6.0mt 00:10'", inFeet + "ft 00:10'", "  6.0mt00:10'"};
    EXPECT_EQ(lines[0].substr(0, shown[GetParam()].size()), shown[GetParam()]);
    EXPECT_NE(lines[0].find("\t\"  6.0\"\t"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Languages, PlannedDiveUnits, testing::Values(0, 1, 2));
