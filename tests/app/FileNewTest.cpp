// File-New driven through the frame with scripted answers: a new simulated profile on the default parameters,
// the refusals, the unfinished chain, the segmented profile, a planned dive's stored profile, the planning of
// the session's dives and the opening of a named profile.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "../profile/GfsFixtures.h"
#include "MainWindowFixture.h"
#include "app/FileNew.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/UnsetHooks.h"
#include "import/roads/DiveFileRoad.h"
#include "observations/windows/ChoiseForm.h"
#include "printing/windows/PointForm.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/files/NewProfileWriters.h"
#include "profile/report/ProfileLabels.h"
#include "profile/simulation/CameraDesign.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/simulation/ProfileStrokeTable.h"
#include "profile/simulation/SimulationConstants.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/tracing/CameraForm.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/ComputerPanel.h"
#include "profile/windows/tracing/SmartTrakSave.h"
#include "research/windows/SubForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace research;
using namespace observations;
using namespace printing;
using namespace app;

namespace {

class FileNew : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
        ShowFrame();
        MainForm->TimerMain.SetEnabled(false);
        vcl::SetDecimalSeparator('.');
        UnsetHookCalls().clear();
    }
    // The next modal request must show `form`; `work` acts on it.
    static void Expect(vcl::TObject* form, std::function<void()> work = nullptr, int result = vcl::mrOk) {
        vcl::modal::Script([form, work, result](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, form) << r.title << " " << r.text;
            if (work)
                work();
            return result;
        });
    }
    // The question, the parameters dialog and the date window answered as a user keeping the proposals would.
    static void ScriptOrdinaryNew(std::function<void()> inPicker = nullptr) {
        vcl::modal::Answer(vcl::mrOk);
        ScriptParameters();
        Expect(DataTimePickerForm, std::move(inPicker));
    }
    // The parameters dialog kept as proposed; the first time, it says that it creates its summary file.
    static void ScriptParameters(std::function<void()> work = nullptr, int result = vcl::mrOk) {
        if (!vcl::FileExists(TPreferencesForm::SummaryFile()))
            vcl::modal::Answer(vcl::mrOk);
        Expect(PreferencesForm, std::move(work), result);
    }
    static std::string UserValue(const std::string& name) {
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_CURRENT_USER);
        return reg.OpenKeyReadOnly(app::kPreferencesKey) ? reg.ReadString(name) : std::string("<no key>");
    }
    static std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (int i = 0; i < MainForm->MDIChildCount(); ++i)
            captions.push_back(MainForm->MDIChildren(i)->Caption());
        return captions;
    }
};

}  // namespace

TEST_F(FileNew, ANewSimulatedProfileOpensNumberedOnTheConfirmedParametersAndStart) {
    ScriptOrdinaryNew([] {
        DataTimePickerForm->DatePicker.Edit()->setDate(QDate(2016, 2, 1));
        DataTimePickerForm->TimePicker.Edit()->setTime(QTime(10, 30, 0));
    });
    MainForm->FileNew1.Execute();
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_EQ(vcl::modal::Records()[0].text.substr(0, 56), "Vuoi creare il profilo di una nuova immersione simulata?");
    EXPECT_EQ(Captions(), std::vector<std::string>{"Nuova immersione 1"});
    auto* window = dynamic_cast<TMDIChild*>(MainForm->MDIChildren(0));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Profile->TracingMode, 1);  // new: traced by the main timer
    EXPECT_EQ(window->Profile->TracedSample, 0);
    EXPECT_EQ(MainForm->Profile.Main.DiveStartParts, (std::array<int, 6>{2016, 2, 1, 10, 30, 0}));
    EXPECT_EQ(MainForm->Profile.Main.NewDiveFileNameBase, "2016-02-01 10-30-00");
    // The simulation starts at the surface with the default tanks, water and breathing.
    EXPECT_EQ(profile::DiveState().SensorChannels.FirstRawSample,
              (std::array<std::int32_t, 4>{43894, 10569, 34713, 21865}));
    EXPECT_EQ(window->Profile->Record.Samples[1][0], 10569);
    EXPECT_FLOAT_EQ(profile::DiveState().SpeedZeroPressure, 0.001f);
    EXPECT_EQ(profile::State().NewDiveCounter, 1);
    EXPECT_FALSE(Planning().StoredProfileUsed);
    // The sensor ranges went to the settings the start created.
    EXPECT_EQ(UserValue("pd_max_new3"), "65535");
    EXPECT_EQ(UserValue("vl_min_new1"), "0.00100000004749745");
    EXPECT_EQ(UserValue("vl_max_new1"), "6.40000009536743");
    EXPECT_EQ(UserValue("vl_min_new2"), "-4");
    EXPECT_EQ(MainForm->Frame.Requests.WaitTicks, 12);
    EXPECT_EQ(MainForm->Frame.Requests.WaitCaption, "Desovrasaturazione durante le soste in superficie");

    // While the new profile is traced File-New is not offered; run all the same (as the surface chain runs it),
    // it closes the window and takes the next number: closed windows do not reset the count.
    EXPECT_FALSE(MainForm->FileNew1.Enabled());
    ScriptOrdinaryNew();
    MainForm->FileNew1Execute(nullptr);
    vcl::FlushReleases();
    EXPECT_EQ(Captions(), std::vector<std::string>{"Nuova immersione 2"});
}

TEST_F(FileNew, RefusedAtTheQuestionOrInTheParametersNothingOpens) {
    struct Case {
        const char* name;
        std::function<void()> script;
    };
    const Case cases[] = {
        {"question", [] { vcl::modal::Answer(vcl::mrCancel); }},
        {"parameters",
         [] {
             vcl::modal::Answer(vcl::mrOk);
             ScriptParameters([] { PreferencesForm->DialogCancelled = 1; }, vcl::mrCancel);
         }},
    };
    for (const Case& c : cases) {
        Planning().PlannedDiveJustRegistered = true;
        c.script();
        MainForm->FileNew1.Execute();
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u) << c.name;
        EXPECT_EQ(MainForm->MDIChildCount(), 0) << c.name;
        EXPECT_EQ(profile::State().NewDiveCounter, 0) << c.name;
    }
    EXPECT_FALSE(Planning().PlannedDiveJustRegistered);  // cleared by the cancelled parameters
}

TEST_F(FileNew, AnUnfinishedProfileLeavesItsChainStateBehind) {
    ProfileMainMembers& main = MainForm->Profile.Main;
    main.NewProfileStarted = 1;
    main.SaturationChainPending = 1;
    main.ChainedStateFile = WriteText(documentsDir + "/2016-02-01 10-30-00.txt", "1.033\r\n1.026\r\n");
    vcl::modal::Answer(vcl::mrCancel);  // asked again, as the chain is gone
    MainForm->FileNew1.Execute();
    EXPECT_FALSE(vcl::FileExists(documentsDir + "/2016-02-01 10-30-00.txt"));
    EXPECT_EQ(main.ChainedStateFile, "");
    EXPECT_EQ(main.SaturationChainPending, 0);
    EXPECT_EQ(main.NewProfileStarted, 0);
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
}

TEST_F(FileNew, ASegmentedProfileIsDrawnInsteadOfTraced) {
    MainForm->Shared.OptionFlags.SegmentedProfilePending = true;
    // The dialog's button hid itself when the user asked for the segmented profile.
    PreferencesForm->SpeedButtonCamera.Hide();
    ScriptOrdinaryNew();
    Expect(CameraForm, nullptr, vcl::mrCancel);
    MainForm->FileNew1.Execute();
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_FALSE(MainForm->Shared.OptionFlags.SegmentedProfilePending);
    EXPECT_TRUE(PreferencesForm->SpeedButtonCamera.Visible());
    EXPECT_EQ(MainForm->MDIChildCount(), 0);
}

namespace {
class SensorRangesSetting : public PelagorTest {};
}  // namespace

TEST_F(SensorRangesSetting, WrittenOnlyWhereThePreferencesKeyExists) {
    auto value = [](const std::string& name) {
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_CURRENT_USER);
        return reg.OpenKeyReadOnly(app::kPreferencesKey) ? reg.ReadString(name) : std::string("<no key>");
    };
    WriteSensorRanges();
    EXPECT_EQ(value("pd_min_new0"), "<no key>");
    vcl::TRegistry reg;
    reg.SetRootKey(vcl::HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(app::kPreferencesKey, true));
    profile::DiveState().SensorChannels.SensorValueMax[0] = 300.5f;
    WriteSensorRanges();
    EXPECT_EQ(value("vl_max_new0"), "300.5");
    EXPECT_EQ(value("vl_min_new1"), "0.00100000004749745");
}

namespace {

// A session of planned dives held by the test: the stand-ins of the session records replaced.
class PlannedDives : public FileNew {
protected:
    void SetUp() override {
        FileNew::SetUp();
        SessionRecordAccess& r = SessionRecords();
        r.PlannedDiveCount = [this] { return static_cast<int>(dives.size()); };
        r.LoadPlannedDive = [this](int number) {
            Planning().PlannedDiveNumber = std::to_string(number);
            Planning().DiveSiteResult = site;
            Planning().PlannedProfileList = list;
            return dives.at(static_cast<std::size_t>(number - 1));
        };
        r.JoinDiverNames = [](int) { Planning().PlannedDiversText = "Anna e Bruno"; };
        r.AttachProfile = [this](int n) {
            attached.push_back(n);
            attachedFileExisted = vcl::FileExists(Planning().CurrentZeviVazFile);
        };
        r.DistributeToDivers = [](int) {};
        site.Place = "Secca";
        site.Bearing = "270°";  // as the dive-site dialog keeps it
        site.DepthText = "30 mt";
        site.TimeText = "20 min";
        site.Altitude = 0;
        site.Barometer = 1013;
        MainForm->Shared.ProgramPaths.LastSaveFolder = documentsDir + "/";
        list = documentsDir + "/Elenco dei profili a 30 mt.txt";
    }
    static std::string StoredLineOf(const std::string& display, std::vector<std::string> values) {
        values.resize(31);
        std::string line = display + " ";
        for (std::size_t i = 0; i < values.size(); ++i)
            line += (i ? "\t" : "") + ("\"" + values[i] + "\"");
        return line;
    }
    std::vector<PlannedDiveData> dives;
    DiveSiteValues site;
    std::string list;
    std::vector<int> attached;
    bool attachedFileExisted = false;
};

}  // namespace

TEST_F(PlannedDives, AStoredProfileBecomesThePlannedDivesSummaryWithoutTracing) {
    dives = {{"2016-02-01 23-30-00", "", false, "a 30 mt per 20 min", " a 30 mt"}};
    // Somebody's profile of the same start is in the save folder: it is neither truncated nor deleted.
    const std::string existing = WriteText(documentsDir + "/2016-02-01 23-30-00.gfs", "profile");
    Planning().PlannedDiveNumber = "1";
    Planning().SimilarProfileLine = StoredLineOf(" 30.0mt 00:20' 15lt 2016-01-10 09:00'",
                                                 {"1.1", "02:00", "09:00", "10:45", "01:45", "1.3", "30.0", "00:20",
                                                  "20", "14", "200", "50", "15", "20", "Aria", "1.4", "x"});
    MainForm->Profile.PlannedDiveMode = true;
    Expect(PointForm);
    Expect(DataTimePickerForm);
    vcl::modal::Answer(vcl::mrCancel);  // the planning asks for the same dive again: not now
    // Shown with no diver listed and no sender program installed, the session window says so first.
    vcl::modal::Answer(vcl::mrOk);
    Expect(SubForm);
    MainForm->FileNew1.Execute();
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_EQ(MainForm->MDIChildCount(), 0);
    const DiveSummaryTexts& s = Planning().CurrentDiveValues;
    EXPECT_TRUE(Planning().StoredProfileUsed);
    EXPECT_TRUE(Planning().DiveSummaryComplete);
    EXPECT_EQ(s.DiveDateText, "2016-02-01");
    EXPECT_EQ(s.DiveDateLongText, " 1 Febbraio 2016 23:30");
    EXPECT_EQ(s.DiveStartTimeText, "23:30");
    EXPECT_EQ(s.DiveEndTimeText, "01:15");
    EXPECT_EQ(s.ResidualNitrogenBeforeText, "1.1");
    EXPECT_EQ(s.DiveDurationText, "01:45");
    EXPECT_EQ(s.BottomMixText, TranslateToCurrent("Aria"));
    EXPECT_EQ(s.DecoMixText, "");  // not taken from the line
    EXPECT_EQ(s.SiteLocation, "Secca");
    EXPECT_EQ(s.SiteBearing, "270");
    EXPECT_EQ(s.SiteBarometer, "1013");
    EXPECT_EQ(s.DeepStopDepth, "15");
    EXPECT_EQ(s.SafetyStopMinutes, "3");
    // The dive-site dialog completed the planned site: its defaults and the depth and time copies.
    EXPECT_EQ(s.SiteDistance, "00,0");
    EXPECT_EQ(profile::State().Dialog.DiveSiteResult.Depth, 30);
    EXPECT_EQ(profile::State().Dialog.DiveSiteResult.Time, 20);
    EXPECT_EQ(attached, std::vector<int>{1});
    EXPECT_TRUE(attachedFileExisted);
    EXPECT_EQ(ReadText(existing), "profile");
    EXPECT_EQ(Planning().CurrentZeviVazFile, existing);
    EXPECT_TRUE(Planning().OpenDiverDialogRequest);
    EXPECT_TRUE(Planning().SessionWindowShownByNew);
    EXPECT_FALSE(MainForm->Profile.PlannedDiveMode);
    EXPECT_EQ(Planning().SimilarProfileLine, "");

    // Without a file there, the empty profile exists only while it is handed to the divers.
    vcl::DeleteFile(existing);
    attached.clear();
    Planning().SimilarProfileLine = StoredLineOf(" 30.0mt 00:20' 15lt 2016-01-10 09:00'", {"1"});
    MainForm->Profile.PlannedDiveMode = true;
    Expect(PointForm);
    Expect(DataTimePickerForm);
    vcl::modal::Answer(vcl::mrCancel);
    MainForm->FileNew1.Execute();  // the session window was shown in this pass already
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_TRUE(attachedFileExisted);
    EXPECT_FALSE(vcl::FileExists(existing));
}

TEST_F(PlannedDives, ThePlanningOffersTheMatchingStoredProfilesAndRunsFileNew) {
    dives = {{"2016-02-01 09-00-00", "Tuffo.gfs", false, "a 30 mt per 20 min", " a 30 mt"},
             {"2016-02-02 10-00-00", "", true, "a 30 mt per 20 min", " a 30 mt"},
             {"2016-02-03 11-00-00", "", false, "a 30 mt per 20 min", " a 30 mt"}};
    const std::string b = StoredLineOf(" 30.0mt 00:20' 15lt 2016-01-12 09:00'", {"b"});
    const std::string a = StoredLineOf(" 30.0mt 00:20' 12lt 2016-01-11 09:00'", {"a"});
    const std::string other = StoredLineOf(" 25.0mt 00:20' 12lt 2016-01-11 09:00'", {"c"});
    WriteText(list, b + "\r\n" + other + "\r\n" + a + "\r\n");
    vcl::modal::Answer(vcl::mrOk);  // make the profile of dive 3 now
    Expect(ChoiseForm, [&a] {
        EXPECT_EQ(ChoiseForm->Caption(), "Puoi usare uno di questi 2 profili");
        ASSERT_EQ(ChoiseForm->ComboBox.Items().Count(), 2);
        EXPECT_EQ(ChoiseForm->ComboBox.Items()[0], a.substr(0, 37));
        EXPECT_EQ(ChoiseForm->ComboBox.Text(), a.substr(0, 37));
        Planning().ChooserResult = ChoiseForm->ComboBox.Items()[1];
        Planning().ChooserDeleteText = ChoiseForm->ComboBox.Items()[0];
    });
    // File-New for the planned dive: its site, its start, and the chosen stored profile.
    Expect(PointForm);
    Expect(DataTimePickerForm);
    vcl::modal::Answer(vcl::mrCancel);  // the planning again: not now
    // Shown with no diver listed and no sender program installed, the session window says so first.
    vcl::modal::Answer(vcl::mrOk);
    Expect(SubForm);
    PlanDiveProfile(*MainForm);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Vuoi creare ora il profilo della nuova immersione a 30 mt per 20 min programmata per il giorno "
              "03-02-2016 alle ore 11:00:00 per Anna e Bruno?");
    EXPECT_TRUE(Planning().ProfileCreationAccepted == false);  // the last answer was "not now"
    EXPECT_TRUE(Planning().StoredProfileUsed);
    EXPECT_EQ(Planning().CurrentDiveValues.ResidualNitrogenBeforeText, "b");
    // The deleted entry left the list, which is written back sorted.
    EXPECT_EQ(ReadText(list), other + "\r\n" + b + "\r\n");
}

TEST_F(PlannedDives, WithoutAMatchingStoredProfileTheUserIsToldAndANewOneIsSimulated) {
    dives = {{"2016-02-03 11-00-00", "", false, "a 30 mt per 20 min", " a 30 mt"}};
    WriteText(list, StoredLineOf(" 25.0mt 00:20' 12lt 2016-01-11 09:00'", {"c"}) + "\r\n");
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);  // the notice
    Expect(PointForm);
    ScriptParameters();
    Expect(DataTimePickerForm);
    PlanDiveProfile(*MainForm);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    const std::string notice =
        "Nessun profilo d'immersione a 30 mt per 20 min è presente fra quelli memorizzati a 30 "
        "mt, che sono attualmente 1.";
    EXPECT_EQ(vcl::modal::Records()[1].text.substr(0, notice.size()), notice);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Nuova immersione 1"});
    EXPECT_TRUE(MainForm->Profile.PlannedDiveMode);  // still set: the tracing serves the planned dive
    EXPECT_EQ(MainForm->Profile.Main.DiveStartParts, (std::array<int, 6>{2016, 2, 3, 11, 0, 0}));
}

TEST_F(FileNew, OpenGfsByNameOpensOnlyProfilesAndAlwaysEmptiesTheDialog) {
    std::vector<float> depths(30, 12.0f);
    depths.front() = depths.back() = 0;
    const std::string upper = documentsDir + "/Tuffo.GFS";
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::FromDepths(depths, 20), upper));
    const std::string text = WriteText(documentsDir + "/Tuffo.txt", "abc");
    const std::tuple<std::string, int, int> cases[] = {{"", 0, 0}, {text, 0, 3}, {upper, 1, -1}};
    for (const auto& [name, windows, size] : cases) {
        MainForm->Profile.OpenedFileSize = 0;
        OpenGfsByName(*MainForm, name);
        EXPECT_EQ(MainForm->MDIChildCount(), windows) << name;
        EXPECT_EQ(MainForm->OpenDialog.FileName, "") << name;
        if (size >= 0) {
            EXPECT_EQ(MainForm->Profile.OpenedFileSize, size) << name;
        }
    }
    EXPECT_EQ(Captions(), std::vector<std::string>{upper});
}

TEST_F(FileNew, ASegmentedProfileIsSavedAsSmartTrakTextAndHandedToFileOpen) {
    profile::State().ProfileStrokeTable = {};
    profile::State().ProfileStrokeTable.Speed_mt_min[1] = 10;
    profile::State().ProfileStrokeTable.Time_minutes[1] = 1;
    profile::State().ProfileStrokeTable.Depth_meters[1] = 10;
    profile::State().ProfileStrokeTable.Gas_breathed[1] = "Aria";
    MainForm->Profile.Main.NewDiveFileNameBase = "2016-02-01 10-30-00";
    const std::string file = documentsDir + "/SmartTrak 2016-02-01 10-30-00.txt";
    std::string openedName;
    imports::OpenReaders().ImportDiveLogFile = [&openedName](const std::string& name, const std::string&, int) {
        openedName = name;
        return 0;
    };
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Script([&file](vcl::ModalRequest& r) {
        auto* dialog = static_cast<vcl::TSaveDialog*>(r.subject);
        EXPECT_EQ(dialog, &MainForm->SaveDialog);
        EXPECT_TRUE(dialog->OverwritePrompt);
        EXPECT_EQ(dialog->FileName, "SmartTrak 2016-02-01 10-30-00");
        dialog->FileName = file;
        return vcl::mrOk;
    });
    vcl::modal::Answer(vcl::mrOk);      // File-Open's announcement of a text file
    vcl::modal::Answer(vcl::mrCancel);  // the text's dive is imported: not stored here
    CreaUnFileTxtSmartTrak("");
    EXPECT_EQ(openedName, file);
    EXPECT_EQ(ReadText(file).substr(0, 25),
              "Tempo d'immersione,m,\xB0"
              "C\r\n");
    EXPECT_EQ(MainForm->OpenDialog.FileName, "");
    EXPECT_EQ(MainForm->SaveDialog.DefaultExt, "gfs");
}

namespace {

// A dive drawn in the segmented profile planner after File-New, with the mixture chosen in the parameters,
// and saved: the stored dive is computed from the file the planner wrote and opened through File-Open.
class DrawnDive : public FileNew {
protected:
    // What the planner showed of the dive it drew.
    struct Shown {
        std::string Gas, Depth, Bottom, Total, Label1;
        int DepthTenths = 0;
    };
    // File-New on `mixture`, in the planner a descent of about 20 m a minute to the first row of the chart that
    // shows `tenths` (tenths of a metre) or more, the bottom to the first column that shows `bottomSeconds` (25:00
    // unless a test sets it) and an ascent
    // of about 9 m a minute to the surface (or to the first column that shows `surfacing` seconds); every box
    // answered OK and its text kept, the text saved under the name proposed. Gives what the planner showed; the
    // stored dive is the active window's.
    Shown Draw(int mixture, int tenths, int surfacing = 0) {
        Shown shown;
        answering = true;
        AnswerAll(mixture, [&](TCameraForm& f) {
            // The chart's scales follow the parameters.
            const CameraDesignerState& s = profile::State().CameraDesigner;
            int y = 0, x = 0;
            while (y < f.Grafico.Height() && PointDepthTenths(s, y) < tenths)
                ++y;
            while (x < f.Grafico.Width() && PointSeconds(s, x) < bottomSeconds)
                ++x;
            shown.DepthTenths = PointDepthTenths(s, y);
            ASSERT_EQ(PointSeconds(s, x), bottomSeconds);
            const int minute = static_cast<int>(s.PixelsPerMinute);
            int up = x + 7 * minute / 2;
            if (surfacing > 0) {
                up = x;
                while (up < f.Grafico.Width() && PointSeconds(s, up) < surfacing)
                    ++up;
                ASSERT_EQ(PointSeconds(s, up), surfacing);
            }
            Click(f, 3 * minute / 2, y);
            f.GraficoMouseMove(&f.Grafico, {}, x, y);
            shown.Label1 = f.Label1.Caption();
            Click(f, x, y);
            f.GraficoMouseMove(&f.Grafico, {}, up, 0);
            shown.Bottom = profile::State().CameraDesigner.BottomTimeText;
            shown.Depth = profile::State().CameraDesigner.MaxDepthText;
            shown.Gas = profile::State().CameraDesigner.CurrentGas;
            shown.Total = profile::State().CameraDesigner.TotalTimeText;
            Click(f, up, 0);
        });
        MainForm->FileNew1.Execute();
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        vcl::FlushReleases();
        return shown;
    }
    // Every box answered OK, the parameters given `mixture`, the save dialog given the file, the planner drawn by
    // `draw`; every question's text kept.
    void AnswerAll(int mixture, std::function<void(TCameraForm&)> draw) {
        vcl::modal::Script([=, this](vcl::ModalRequest& r) {
            // The next box is answered too, also one that opens while this one is being worked on.
            if (answering)
                AnswerAll(mixture, draw);
            if (r.kind == vcl::ModalKind::MessageBox) {
                boxes.push_back(r.text);
            } else if (r.subject == PreferencesForm) {
                PreferencesForm->ComboBoxMisc.SetItemIndex(mixture);
                PreferencesForm->ComboBoxMiscChange(&PreferencesForm->ComboBoxMisc);
                if (!siteText.empty()) {
                    PreferencesForm->EditPrAtm.SetText(siteText);
                    PreferencesForm->EditPrAtmExit(&PreferencesForm->EditPrAtm);
                }
            } else if (r.subject == DataTimePickerForm && startHour >= 0) {
                DataTimePickerForm->DatePicker.Edit()->setDate(QDate(2016, 2, 1));
                DataTimePickerForm->TimePicker.Edit()->setTime(QTime(startHour, 0, 0));
            } else if (r.subject == CameraForm) {
                draw(*CameraForm);
            } else if (r.subject == &MainForm->SaveDialog) {
                // The name proposed: a text is imported by the start its name gives.
                MainForm->SaveDialog.FileName = documentsDir + "/" + MainForm->SaveDialog.FileName + ".txt";
            }
            return int(vcl::mrOk);
        });
    }
    void TearDown() override {
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        FileNew::TearDown();
    }
    static void Click(TCameraForm& f, int x, int y) {
        f.GraficoMouseMove(&f.Grafico, {}, x, y);
        f.GraficoClick(&f.Grafico);
    }
    // The stored dive of the active window.
    static const Immersione* StoredDive() {
        auto* window = dynamic_cast<TMDIChild*>(MainForm->ActiveMDIChild());
        return window ? window->Profile.get() : nullptr;
    }
    static std::string Trimmed(const std::string& text) {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first);
    }
    std::vector<std::string> boxes;
    bool answering = true;
    int startHour = -1;        // the start the date window is given, at an hour of 2016-02-01; kept when negative
    std::string siteText;      // the atmospheric pressure (kg/cm²) typed in the parameters; none when empty
    int bottomSeconds = 1500;  // where the planner's bottom ends
};

}  // namespace

TEST_F(DrawnDive, IsStoredAsThePlannerShowedItOnTheMixtureChosen) {
    MainForm->Shared.OptionFlags.SegmentedProfilePending = true;
    PreferencesForm->SpeedButtonCamera.Hide();
    const Shown shown = Draw(32, 299, 28 * 60 + 20);
    ASSERT_LT(shown.DepthTenths, 305);  // the 100 ft row of the tables
    EXPECT_EQ(profile::DiveState().CurrentMixture, 32);
    EXPECT_EQ(shown.Bottom, "25:00\"");
    EXPECT_EQ(shown.Depth,
              std::to_string(shown.DepthTenths / 10) + "." + std::to_string(shown.DepthTenths % 10) + " mt");
    EXPECT_EQ(shown.Gas.rfind("NN32 32.00%O2", 0), 0u) << shown.Gas;
    EXPECT_NE(shown.Label1.find(", respirando NN32."), std::string::npos) << shown.Label1;
    // The user was asked about each stroke in the planner's words, on NN32.
    ASSERT_GE(boxes.size(), 4u);
    EXPECT_NE(std::find_if(boxes.begin(), boxes.end(),
                           [](const std::string& b) {
                               return b.find("2° tratto") != std::string::npos &&
                                      b.find("Sosta  per 23:28\"") != std::string::npos &&
                                      b.find("è NN32 32.00%O2") != std::string::npos;
                           }),
              boxes.end());

    ASSERT_EQ(MainForm->MDIChildCount(), 1);
    const Immersione* stored = StoredDive();
    ASSERT_NE(stored, nullptr);
    const Immersione& doc = *stored;
    const CurrentDiveValues& dive = MainForm->Profile.Main.CurrentDiveValues;
    EXPECT_EQ(Trimmed(dive.DiveMaxDepthText) + " mt", shown.Depth);
    EXPECT_EQ(dive.DiveMixtureText, "NN32");
    // The bottom ends at 25:00, as drawn.
    const int a = doc.DiveAscentSample[0];
    EXPECT_EQ(doc.SampleElapsedTime[a], 1500);
    // The US Navy air table (method 0) that follows, entered at NN32's equivalent air depth (on air, 30 m would
    // take the 100 ft row, group H): the 90 ft (27 m) row of 25 minutes, no stop, group G.
    EXPECT_EQ(doc.TableResultTexts[4][0][a], " 27 mt");
    EXPECT_EQ(doc.TableResultTexts[5][0][a], " 25'");
    for (int stop = 7; stop <= 11; ++stop)
        EXPECT_EQ(doc.TableResultTexts[stop][0][a], "") << stop;
    EXPECT_EQ(doc.TableResultTexts[13][0][a], "G");
    // It ends at the surface at the total the planner showed, 28:20, read at an even 5 s that keeps that end and
    // the bottom's (the 4-second lines are too many for a profile; every 12 s would end at 1.19 m at 28:12).
    EXPECT_EQ(shown.Total, "28:20\"");
    EXPECT_EQ(FormatOperativeDurationValue(doc, 0, 0, 0, ModeValue) + "\"", shown.Bottom);
    EXPECT_FLOAT_EQ(doc.Record.Interval_between_samplings_seconds, 5);
    const int last = doc.Record.Number_of_samplings - 1;
    EXPECT_EQ(FormatDuration(doc.SampleElapsedTime[last]) + "\"", shown.Total);
    EXPECT_EQ(doc.SampleDepth[last], 0);
    EXPECT_GT(doc.SampleDepth[last - 1], 0);
    // The dive's total time runs to its last sample under water, one interval before.
    EXPECT_EQ(doc.DiveEndSample[0], last - 1);
    EXPECT_EQ(FormatTotalDurationValue(doc, 0, 0, 0, ModeValue), "28:15");
    // The report names the interval stored.
    const auto reportHas = [&doc](const std::string& text) {
        return std::any_of(std::begin(doc.ReportLines), std::end(doc.ReportLines),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(reportHas("intervallo di rilevazione dei dati pari a   5.0 secondi"));
    // No tank pressure comes through the planner's text: none is shown, rather than an empty tank, and the
    // breathing goes on at the 20 l/min of the text's reading.
    EXPECT_TRUE(doc.TankUnread);
    EXPECT_NEAR(doc.SampleVentilation[a], 20, 0.01);
    auto* window = dynamic_cast<TMDIChild*>(MainForm->ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    UpdateComputerPanel(*window, a);
    EXPECT_EQ(ComputerForm1->Panel7.Caption(), "");
    EXPECT_EQ(ComputerForm1->Panel9.Caption(), FormatVentilationValue(doc, a, 4, 1, ModeValueUnit));
    EXPECT_EQ(ComputerForm1->Panel9.Caption().rfind("20.0", 0), 0u) << ComputerForm1->Panel9.Caption();
}

// A dive drawn after the parameters were given a site at 1500 m (0.855 kg/cm², fresh water by their rule) was
// stored at sea level in sea water, with sea level's stops. The issue's 33 m dive with its bottom ending at 48:00,
// drawn there and then back at sea level in one run: each is stored at the site and in the water its parameters
// gave, shows the site, and has the stops of the same dive recorded at that site. At 1500 m those are Bh16's
// 4, 14 and 34 minutes at 9.2, 6.2 and 3.1 m that an independent decompression program gives for that dive
// (DecoStops.EachStopIsShownAtTheDepthOfThePressureItWasWorkedOutAt), at sea level 9, 6 and 3 m.
TEST_F(DrawnDive, IsComputedAtTheSiteAndInTheWaterOfTheParameters) {
    constexpr int kBh16 = 9;
    struct Case {
        const char* site;
        float pressure, water;
        const char *where, *stops;  // Bh16's text at the end of the bottom
    } cases[] = {
        // -ln(0.855 / 1.033) / (1.2584704 x 0.1) x 1000 = 1502.6 m; stops every 0.3078 x 10 / 1.0 = 3.078 m.
        {"0.855", 0.855f, 1.0f, "immersione effettuata a  1503mt s.l.m.",
         "sosta a  9.2mt  4', sosta a  6.2mt 14', sosta a  3.1mt 34',"},
        {"1.033", 1.033f, 1.0256426f, "immersione effettuata a livello del mare", "sosta a  9.0mt"},
    };
    double seaLevelStops = -1;  // Bh16's minutes of stops on the dive drawn at altitude, were it at sea level
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        MainForm->Shared.OptionFlags.SegmentedProfilePending = true;
        PreferencesForm->SpeedButtonCamera.Hide();
        siteText = c.site;
        startHour = c.pressure < 1 ? 9 : 11;
        bottomSeconds = 48 * 60;
        const Shown shown = Draw(0, 330);
        const double metres = shown.DepthTenths / 10.0;
        ASSERT_NEAR(metres, 33, 0.2);
        EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.AtmPressure, c.pressure);
        ASSERT_EQ(MainForm->MDIChildCount(), 1);
        const Immersione* stored = StoredDive();
        ASSERT_NE(stored, nullptr);
        const Immersione& doc = *stored;
        // The stored record keeps the site's pressure and water.
        EXPECT_NEAR(doc.SiteAtmosphericPressure, c.pressure, 0.0005);
        EXPECT_NEAR(doc.Record.Initial_Value0, c.pressure - 1.033f, 0.0005);
        EXPECT_NEAR(OpenedWaterDensity(doc.Record), c.water, 1e-5);
        // At the end of the bottom, 33 m of that water: the site's pressure and 0.1 kg/cm² a metre of fresh water,
        // 0.10256 of sea water.
        const int a = doc.DiveAscentSample[0];
        EXPECT_EQ(doc.SampleElapsedTime[a], 48 * 60);
        EXPECT_NEAR(doc.SampleAmbientPressure[a], c.pressure + 0.1 * metres * c.water, 0.003);
        EXPECT_NEAR(doc.SampleDepth[a], metres, 0.02);
        const std::string& text = doc.SampleMethodText[kBh16][a];
        EXPECT_EQ(text.rfind(c.where, 0), 0u) << text;
        EXPECT_NE(text.find(c.stops), std::string::npos) << text;

        // The same dive recorded at that site, sample for sample: every method's stops, to the minute.
        const int n = doc.Record.Number_of_samplings;
        const std::vector<float> depths(doc.SampleDepth, doc.SampleDepth + n);
        const float interval = doc.Record.Interval_between_samplings_seconds;
        const auto opened = [&](const GfsRecord& record, const std::string& name) {
            const std::string path = Scratch(name);
            std::filesystem::remove(path);
            EXPECT_TRUE(WriteGfsFile(record, path));
            return std::make_unique<Immersione>(path);
        };
        const auto there = opened(gfsfixtures::FromDepthsAtSite(depths, interval, c.pressure, c.water),
                                  std::string("recorded at ") + c.site + ".gfs");
        int withStops = 0;
        for (int m = 0; m < ProfileMethods; ++m) {
            if (!DecoMethodTable.MethodEnabled[m])
                continue;
            EXPECT_EQ(doc.MethodDeepestStop[m][a], there->MethodDeepestStop[m][a]) << m;
            EXPECT_EQ(doc.FirstStopText[m][a], there->FirstStopText[m][a]) << m;
            for (int level = 0; level < StopLevels; ++level)
                EXPECT_EQ(std::lround(doc.StopTime[m][a][level] / 60), std::lround(there->StopTime[m][a][level] / 60))
                    << m << " " << level;
            withStops += doc.MethodDeepestStop[m][a] > 0 ? 1 : 0;
        }
        EXPECT_GT(withStops, 0);
        if (c.pressure < 1) {
            const auto seaLevel = opened(gfsfixtures::FromDepths(depths, interval), "recorded at sea level.gfs");
            seaLevelStops = 0;
            double altitudeStops = 0;
            for (int level = 0; level < StopLevels; ++level) {
                seaLevelStops += seaLevel->StopTime[kBh16][a][level] / 60;
                altitudeStops += doc.StopTime[kBh16][a][level] / 60;
            }
            // At 1500 m the dive owes more than sea level's stops: those are not what was stored.
            EXPECT_GT(altitudeStops, seaLevelStops + 5);
        }
    }
    EXPECT_GT(seaLevelStops, 0);
}

// The planner's NN32 dive, its text given the mixture as another maker's log gives it, by its oxygen share alone
// ("32,00%O2"), and imported through File-Open: the same dive, computed with the nitrogen the oxygen leaves (0.68)
// at every sample, to the same tensions and stops as the dive of the mixture chosen in the parameters.
TEST_F(DrawnDive, OnANitroxGivenByItsOxygenShareAloneIsTheDiveOfTheMixtureChosen) {
    MainForm->Shared.OptionFlags.SegmentedProfilePending = true;
    PreferencesForm->SpeedButtonCamera.Hide();
    // 33 m for 25 minutes, as deep as NN32's oxygen limit lets a dive go: stops on the methods.
    Draw(32, 330);
    ASSERT_EQ(MainForm->MDIChildCount(), 1);
    const Immersione* chosen = StoredDive();
    ASSERT_NE(chosen, nullptr);

    // The planner's text, in another folder under another day (no dive before it to chain to).
    std::string written;
    for (const auto& entry : std::filesystem::directory_iterator(documentsDir))
        if (entry.path().extension() == ".txt" && entry.path().filename().string().starts_with("SmartTrak "))
            written = entry.path().string();
    ASSERT_FALSE(written.empty());
    std::string text;
    for (std::string line : vcl::SplitLines(ReadText(written))) {
        const std::size_t gas = line.find("NN32 "), volume = line.find(" lt");
        if (gas != std::string::npos && volume != std::string::npos) {
            const std::size_t from = line.rfind(' ', volume - 1) + 1;
            line = line.substr(0, gas) + "32,00%O2 " + line.substr(from);
        }
        text += line + "\r\n";
    }
    ASSERT_NE(text.find("32,00%O2 "), std::string::npos) << text.substr(0, 200);
    ASSERT_EQ(text.find("NN32"), std::string::npos);
    const std::string again = Scratch("again");
    vcl::ForceDirectories(again);
    const std::string file = WriteText(again + "/SmartTrak 2017-03-01 10-00-00.txt", text);
    boxes.clear();
    answering = true;
    AnswerAll(0, [](TCameraForm&) {});
    MainForm->OpenDialog.FileName = file;
    MainForm->FileOpen1Execute(nullptr);
    answering = false;
    while (vcl::modal::PendingSteps() > 0)
        vcl::ShowMessage("");
    ASSERT_EQ(MainForm->MDIChildCount(), 2) << ::testing::PrintToString(boxes);
    const Immersione* given = StoredDive();
    ASSERT_NE(given, nullptr);
    ASSERT_NE(given, chosen);

    const int n = chosen->Record.Number_of_samplings;
    ASSERT_EQ(given->Record.Number_of_samplings, n);
    EXPECT_EQ(given->MixtureNameText, "NN32");
    int stops = 0, differing = 0;
    for (int s = 0; s < n; ++s) {
        EXPECT_NEAR(chosen->NitrogenFraction(s), 0.68, 1e-6) << s;
        EXPECT_NEAR(given->NitrogenFraction(s), 0.68, 1e-6) << s;
        for (int m = 0; m < ProfileMethods; ++m) {
            bool same = chosen->MethodDeepestStop[m][s] == given->MethodDeepestStop[m][s] &&
                        chosen->FirstStopText[m][s] == given->FirstStopText[m][s] &&
                        chosen->MethodNoDecoTime[m][s] == given->MethodNoDecoTime[m][s];
            for (int level = 0; level < StopLevels; ++level) {
                same = same && chosen->StopTime[m][s][level] == given->StopTime[m][s][level];
                stops += chosen->StopTime[m][s][level] > 0 ? 1 : 0;
            }
            for (int c = 0; c < ProfileCompartments; ++c)
                same = same && chosen->CompartmentTension[m][c][s] == given->CompartmentTension[m][c][s];
            if (!same && differing++ == 0)
                ADD_FAILURE() << "method " << m << ", sample " << s << ": the first stop \""
                              << chosen->FirstStopText[m][s] << "\" on the mixture chosen, \""
                              << given->FirstStopText[m][s] << "\" on its share";
        }
    }
    EXPECT_EQ(differing, 0);
    // The dive needs stops: the comparison covers them.
    EXPECT_GT(stops, 0);
}

// Two dives of the issue's case drawn one after the other in one run, on air, their bottoms ending at 25:00: at
// 29.9 m the US Navy table's 100 ft / 25 min row, no stop, group H; at 30.1 m its 110 ft / 25 min row, 3 minutes
// at 3 m, group H. Each is stored at the depth and bottom time the planner showed, though the written text holds
// more lines than a profile keeps.
TEST_F(DrawnDive, OfTheIssuesCaseKeepTheirDepthBottomTimeAndTableRowTwiceInOneRun) {
    struct Case {
        int tenths;
        const char *row, *group;
        std::vector<std::string> stops;  // 15, 12, 9, 6, 3 m
    } cases[] = {
        {299, " 30 mt", "H", {"", "", "", "", ""}},
        {301, " 33 mt", "H", {"", "", "", "", "  3'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths);
        MainForm->Shared.OptionFlags.SegmentedProfilePending = true;
        PreferencesForm->SpeedButtonCamera.Hide();
        startHour = c.tenths < 300 ? 9 : 11;  // a dive of its own, at a start of its own
        const Shown shown = Draw(0, c.tenths);
        ASSERT_EQ(shown.DepthTenths, c.tenths);
        EXPECT_EQ(shown.Bottom, "25:00\"");
        EXPECT_EQ(shown.Gas.rfind("Aria", 0), 0u) << shown.Gas;
        // File-New closed the window of the dive before.
        ASSERT_EQ(MainForm->MDIChildCount(), 1);
        const Immersione* stored = StoredDive();
        ASSERT_NE(stored, nullptr);
        const Immersione& doc = *stored;
        const CurrentDiveValues& dive = MainForm->Profile.Main.CurrentDiveValues;
        EXPECT_EQ(Trimmed(dive.DiveMaxDepthText) + " mt", shown.Depth);
        EXPECT_EQ(dive.DiveMixtureText, "Aria");
        const int a = doc.DiveAscentSample[0];
        EXPECT_EQ(doc.SampleElapsedTime[a], 1500);
        EXPECT_EQ(FormatOperativeDurationValue(doc, 0, 0, 0, ModeValue) + "\"", shown.Bottom);
        EXPECT_EQ(doc.TableResultTexts[4][0][a], c.row);
        EXPECT_EQ(doc.TableResultTexts[5][0][a], " 25'");
        for (int stop = 7; stop <= 11; ++stop)
            EXPECT_EQ(doc.TableResultTexts[stop][0][a], c.stops[static_cast<std::size_t>(stop - 7)]) << stop;
        EXPECT_EQ(doc.TableResultTexts[13][0][a], c.group);
        // Drawn to the surface at 28:32: no even interval keeps both that and the bottom's 25:00, so the dive
        // reaches the surface at the first sample after it, 3 s later at 5 s.
        EXPECT_EQ(shown.Total, "28:32\"");
        EXPECT_FLOAT_EQ(doc.Record.Interval_between_samplings_seconds, 5);
        const int last = doc.Record.Number_of_samplings - 1;
        EXPECT_EQ(doc.SampleDepth[last], 0);
        EXPECT_FLOAT_EQ(doc.SampleElapsedTime[last], 28 * 60 + 35);
    }
}
