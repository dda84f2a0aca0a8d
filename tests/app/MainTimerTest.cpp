// The main timer: each request runs its action on its tick, once, in the tick's order, and is cleared or kept;
// ticks nested inside the boxes of a step; failures of deferred actions.
#include <gtest/gtest.h>
#include <array>

#include <QApplication>
#include <QMainWindow>
#include <algorithm>

#include <functional>
#include <stdexcept>

#include "MainWindowFixture.h"
#include "app/About.h"
#include "app/ProgressBar.h"
#include "app/WaitForm.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/DiveFormServices.h"
#include "import/windows/DL7Form.h"
#include "import/windows/GraficFormDL7.h"
#include "import/windows/SelectForm.h"
#include "observations/Chooser.h"
#include "observations/DopplerPlayback.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/DopplerForm.h"
#include "observations/windows/RelievForm.h"
#include "profile/GfsFixtures.h"
#include "profile/files/GfsRecord.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "research/records/ResearchState.h"
#include "research/session/ResearchServices.h"
#include "research/windows/SessionForm1.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/KnownFolders.h"
#include "vcl/Launcher.h"

using namespace common;
using namespace profile;
using namespace imports;
using namespace research;
using namespace observations;
using namespace app;

using Calls = std::vector<std::string>;

namespace {

// Logs every program start into the placeholders' records, and may fail the start.
class LoggingLauncher : public vcl::Launcher {
public:
    bool throws = false;
    bool result = true;

protected:
    bool Launch(const vcl::LaunchCall& call) override {
        std::string text = "StartProgram " + call.target;
        for (const std::string& argument : call.arguments)
            text += " " + argument;
        UnsetHookCalls().push_back(text + (call.hidden ? " hidden" : ""));
        if (throws)
            throw std::runtime_error("Impossibile avviare il programma");
        return result;
    }
};

}  // namespace

class MainTimer : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
        // The research routines stand in: these tests check only which one a command or tick runs.
        research::RoutineSeams() = {[] {
                                        // The workflow clears its two resume requests at its start.
                                        research::State().Requests.ResumeWorkflowOnProfileClose = false;
                                        research::State().Requests.ResumeWorkflowAfterTracing = false;
                                        NoWindowInstalled("GestisciModuli");
                                    },
                                    [] { UnsetHookCalls().push_back("SendDataToCentre"); },
                                    [] { NoWindowInstalled("SendOutgoingEmails"); }};
        // Ticks come from the tests only.
        MainForm->TimerMain.SetEnabled(false);
        auto launcher = std::make_unique<LoggingLauncher>();
        launcher_ = launcher.get();
        vcl::SetLauncher(std::move(launcher));
        // The windows the timer closes record their close among the stand-ins' calls, whatever their own
        // handler does.
        for (vcl::TForm* form :
             std::initializer_list<vcl::TForm*>{AboutBox, ProgressBarForm, GraficFormDL7, PagesDlgMod, SubForm,
                                                SessionForm1, DataTimePickerForm, ChoiseForm})
            Observe(form, form->Name());
        // The import's session record, logged.
        imports::CurrentSessionHook() = [] {
            UnsetHookCalls().push_back("Sessione");
            return imports::SessionRecordValues{};
        };
        UnsetHookCalls().clear();
    }

    static void Observe(vcl::TForm* form, const std::string& name) {
        vcl::TCloseEvent previous = form->OnClose;
        form->OnClose = [previous, name](vcl::TObject* Sender, vcl::TCloseAction& Action) {
            if (previous)
                previous(Sender, Action);
            UnsetHookCalls().push_back(Closed(name));
        };
    }
    static std::string Closed(const std::string& window) { return window + " closed"; }
    // A stand-in whose record of its call is all it does.
    static std::string Ran(const std::string& call) { return call; }
    // File-Open without a file name shows its dialog: the next one is cancelled and logged among the records.
    static void ExpectOpenDialog() {
        vcl::modal::Script([](vcl::ModalRequest& r) {
            UnsetHookCalls().push_back("dialog " + r.title);
            return vcl::mrCancel;
        });
    }
    // The next modal window fails while it is shown.
    static void FailingWindow() {
        vcl::modal::Script([](vcl::ModalRequest&) -> int { throw std::runtime_error("window failed"); });
    }
    // The next modal window is closed at once and logged with its caption (the survey window with its time box).
    static void ShownWindow() {
        vcl::modal::Script([](vcl::ModalRequest& r) {
            auto* form = dynamic_cast<vcl::TForm*>(r.subject);
            std::string shown = "shown " + (form ? form->Name() : std::string("?"));
            if (form == RelievForm)
                shown += " " + RelievForm->ComboBoxTemp.Text();
            else if (form)
                shown += " " + form->Caption();
            UnsetHookCalls().push_back(shown);
            return vcl::mrCancel;
        });
    }
    static std::string OpenDialogShown() { return "dialog Apri un file contenente un Profilo d'Immersione"; }

    static void Tick() { MainForm->TimerMainTimer(nullptr); }
    // The records of the next tick. A window's close is told by Observe; what a stand-in's close handler logs
    // is left aside.
    static Calls TickCalls() {
        UnsetHookCalls().clear();
        Tick();
        Calls calls;
        for (const std::string& call : UnsetHookCalls()) {
            if (call.find(".FormClose") == std::string::npos)
                calls.push_back(call);
        }
        return calls;
    }
    // The next box is answered and logged among the records.
    static void AnswerBox(int result = vcl::mrOk, std::function<void()> inside = nullptr) {
        vcl::modal::Script([result, inside](vcl::ModalRequest& r) {
            UnsetHookCalls().push_back("box " + r.text);
            if (inside)
                inside();
            return result;
        });
    }
    // A recording chosen for playback, its work copy made.
    void ChooseRecording() {
        const std::string recording = WriteText(Scratch("rec.wav"), "RIFF");
        MainForm->Observations.Requests.ChosenDopplerRecording = recording;
        vcl::ForceDirectories(vcl::ExtractFilePath(PlaybackWorkCopy()));
        WriteText(PlaybackWorkCopy(), "RIFF");
    }
    // The question, the work copy opened, the wait for the end, then the closing sound where the program folder
    // has it.
    static Calls PlaybackCalls() {
        Calls calls{"box Vuoi effettuare ora la riproduzione del file audio doppler \"rec.wav\"?",
                    "StartProgram " + PlaybackWorkCopy(),
                    "box Riproduzione del file audio doppler \n\n\"rec.wav\".\n\nPremi il pulsante solo dopo la fine "
                    "della riproduzione."};
        if (vcl::FileExists(MainForm->Shared.ProgramPaths.DopplerEndSoundFile))
            calls.push_back("StartProgram " + MainForm->Shared.ProgramPaths.DopplerEndSoundFile);
        return calls;
    }
    static std::string PlaybackWorkCopy() {
        return observations::PlaybackCopyPath(MainForm->Shared.ProgramPaths.DopplerSoundFile, "rec.wav");
    }
    // The placeholder `call` fails with an exception when it runs.
    static void FailOn(const std::string& call) {
        UnsetHookReaction() = [call](const std::string& c) {
            if (c == call)
                throw std::runtime_error("guasto");
        };
    }
    TMDIChild* Profile(const std::string& name) {
        auto* child = new TMDIChild(name);
        Observe(child, name);
        child->Show();
        return child;
    }

    LoggingLauncher* launcher_ = nullptr;
};

// An awaited export that holds bytes runs the files page's import on whatever item is selected (here none: only
// the command's common end runs); an empty one runs nothing.
TEST_F(MainTimer, AnAwaitedExportWithBytesRunsTheFilesPageImport) {
    const std::string csv = WriteText(Scratch("dive.csv"), "");
    MainForm->Import.Requests.AwaitPcLogBookExport = true;
    MainForm->Import.Requests.AwaitedExportFile = csv;
    MainForm->Import.ImportingDives = true;  // as an earlier run's early end may leave it
    EXPECT_EQ(TickCalls(), Calls{});
    WriteText(csv, "x");
    AnswerBox();
    EXPECT_EQ(TickCalls(),
              Calls{"box Solo se hai già esportato le immersioni col programma PC LogBook...\npuoi ora premere "
                    "il pulsante per continuare."});
    EXPECT_FALSE(MainForm->Import.Requests.AwaitPcLogBookExport);
    EXPECT_TRUE(MainForm->Import.Requests.PcLogBookResumed);  // no step took the resume
    EXPECT_FALSE(MainForm->Import.ImportingDives);
    EXPECT_EQ(PagesDlgMod->ActivePageNumber(), 6);
    EXPECT_EQ(TickCalls(), Calls{});
}

// For each request: set it, tick until its action runs (its delay in ticks), check what ran, in which order and
// that the request was cleared (the next ticks run nothing) or kept (the next tick runs it again).
TEST_F(MainTimer, EachRequestRunsItsActionOnItsTickAndIsClearedOrKept) {
    struct Case {
        const char* name;
        std::function<void(TMainForm&)> set;
        int tick;   // the tick on which the action runs
        int boxes;  // boxes it shows, answered OK
        Calls calls;
        bool kept;
    };
    const std::string xmelda = MainForm->Shared.ProgramPaths.XmlHelperProgram;
    const std::string export_ = WriteText(Scratch("export.txt"), "1;2;3");
    const std::string dl7Profile = WriteText(
        Scratch("Tuffo.zxl"), "ZDH|1|1|M|Q10S|20260101120000|20|15|\r\nZDP{\r\n|  0.17|  3.10||\r\nZDP}\r\nZDT|\r\n");
    const Case cases[] = {
        {"1 e-mail jobs",
         [](TMainForm& m) { m.Research.Requests.EmailJobsPending = true; },
         1,
         0,
         {Ran("SendOutgoingEmails")},
         true},
        {"6 survey export",
         [](TMainForm& m) { m.Observations.Requests.SurveyExportCloseRequested = true; },
         1,
         0,
         {Closed("GraficFormDL7"), Closed("PagesDlgMod")},
         false},
        {"7 diver dialog",
         [](TMainForm& m) { m.Research.Requests.CloseDiverDialogRequested = true; },
         1,
         0,
         {Closed("PagesDlgMod")},
         false},
        {"8 comparison",
         [](TMainForm& m) { m.Profile.Requests.CompareCloseRequested = true; },
         1,
         0,
         {Closed("GraficFormDL7"), Closed("PagesDlgMod"), Closed("SubForm")},
         false},
        {"10 reopen profiles",
         [](TMainForm& m) {
             m.Profile.Requests.ReopenProfilesRequested = true;
             ExpectOpenDialog();
         },
         1,
         0,
         {OpenDialogShown()},
         false},
        {"11 About box",
         [](TMainForm& m) {
             m.Frame.Requests.AboutAutoClose = true;
             m.Frame.Requests.AboutCloseTicks = 2;
         },
         3,
         0,
         {Closed("AboutBox")},
         false},
        {"12 workflow after a profile closed",
         [](TMainForm& m) { m.Research.Requests.ResumeWorkflowOnProfileClose = true; },
         1,
         0,
         {Ran("GestisciModuli")},
         false},
        {"14a survey shown again at an instant",
         [](TMainForm&) {
             RelievForm->ReopenSurveyRequest = true;
             RelievForm->SurveyTimeToOpen = "00:18:00";
             ShownWindow();
         },
         1,
         0,
         {"shown RelievForm 00:18:00"},
         false},
        {"14b new survey",
         [](TMainForm&) {
             RelievForm->NewSurveyRequest = true;
             ShownWindow();
         },
         1,
         0,
         {"shown RelievForm "},
         false},
        {"14c prepare survey",
         [](TMainForm&) {
             // The dive page prepares the surveys of the current dive form and shows the survey window on it.
             shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
             research::State().Diver.CurrentDiverConsent = true;
             shared::State().CurrentFileSlots.DiveFormFile =
                 shared::State().ProgramPaths.DataFolder + "/2016-02-01 10-25-00.txt";
             RelievForm->ReprepareSurveyRequest = true;
             ShownWindow();
         },
         1,
         0,
         {"shown RelievForm "},
         false},
        {"14d plants",
         [](TMainForm&) {
             RelievForm->RefillFloraRequest = true;
             // The button opens the species checklist on the shipped archive; it is closed at once.
             ShownWindow();
         },
         1,
         0,
         {"shown OrgForm Flora rilevata"},
         false},
        {"14e animals",
         [](TMainForm&) {
             RelievForm->RefillFaunaRequest = true;
             ShownWindow();
         },
         1,
         0,
         {"shown OrgForm Fauna rilevata"},
         false},
        {"15 session identification",
         [](TMainForm& m) {
             // The values a session following a closed one takes from its name: nothing is missing.
             SessionForm1->Edit1.SetText("ITALIA");
             SessionForm1->ComboBoxEdit2.SetText("F001");
             SessionForm1->Edit3.SetText("ROSSI MARIO");
             m.Research.Requests.AutoConfirmSessionForm = true;
         },
         1,
         0,
         {Closed("SessionForm1")},
         false},
        {"16 surface interval",
         [](TMainForm& m) {
             // A later step of a chain whose end moment is fixed goes on to the New command without asking.
             m.Profile.Main.ChainedStateFile = vcl::KnownFolder(vcl::Folder::Documents) + "/2024-05-01 09-50-00.txt";
             ASSERT_TRUE(vcl::WriteFileAtomic(m.Profile.Main.ChainedStateFile, "1.033\r\n1.026\r\n"));
             m.Profile.Main.ChainEndMoment = "2024-05-01 11-30-00";
             m.Profile.Requests.SurfaceIntervalDone = true;
             m.Profile.Requests.SurfaceIntervalRequested = true;
             // File-New asks first.
             vcl::modal::Script([](vcl::ModalRequest& r) {
                 UnsetHookCalls().push_back(r.text.substr(0, r.text.find('\n')));
                 return vcl::mrCancel;
             });
         },
         1,
         0,
         {"Vuoi creare il profilo di una nuova immersione simulata?"},
         false},
        {"17 date picker",
         [](TMainForm& m) { m.Profile.Requests.CloseDatePickerRequested = true; },
         1,
         0,
         {Closed("DataTimePickerForm")},
         false},
        {"18 Forms",
         [](TMainForm& m) { m.Research.Requests.FormsRequested = true; },
         1,
         0,
         {Ran("GestisciModuli")},
         false},
        {"19 SmartTrak export",
         [&](TMainForm& m) {
             m.Import.Requests.AwaitSmartTrakExport = true;
             m.Import.Requests.AwaitedExportFile = export_;
         },
         1,
         1,
         {"box Solo se hai già esportato le immersioni col programma Smart Trak...\npuoi ora premere il pulsante per "
          "continuare."},
         false},
        {"20 Dive Manager export",
         [&](TMainForm& m) {
             m.Import.Requests.AwaitDiveManagerExport = true;
             m.Import.Requests.AwaitedExportFile = export_;
         },
         1,
         1,
         {"box Solo se hai già esportato le immersioni col programma Suunto® Dive Manager 1.6...\npuoi ora premere il "
          "pulsante per continuare."},
         false},
        {"21 PC LogBook export",
         [&](TMainForm& m) {
             m.Import.Requests.AwaitPcLogBookExport = true;
             m.Import.Requests.AwaitedExportFile = export_;
         },
         1,
         1,
         {"box Solo se hai già esportato le immersioni col programma PC LogBook...\npuoi ora premere il pulsante per "
          "continuare."},
         false},
        {"22 other logbook export",
         [&](TMainForm& m) {
             m.Import.Requests.AwaitLogbookExport = true;
             m.Import.Requests.AwaitedExportFile = export_;
         },
         1,
         1,
         {"box Premi il pulsante per continuare."},
         false},
        {"23 progress window",
         [](TMainForm& m) { m.Frame.Requests.CloseProgressRequested = true; },
         1,
         0,
         {Closed("ProgressBarForm")},
         false},
        {"25 DL7 chart picture saved",
         [](TMainForm& m) {
             GraficFormDL7->Show();
             m.Import.Requests.CloseDl7ChartRequested = true;
             m.Import.Requests.Dl7ChartForPrinting = true;
         },
         5,
         0,
         {Closed("GraficFormDL7")},
         false},
        {"26 DL7 profile without samples",
         [&](TMainForm& m) {
             DL7Form->ProfileFileName = WriteText(Scratch("Vuoto.zxl"), "ZDH|\r\nZDP{\r\nZDP}\r\nZDT|\r\n");
             m.Import.Requests.ShowDl7ProfileRequested = true;
         },
         1,
         0,
         {},
         false},
        {"26 DL7 profile, centred",
         [&](TMainForm& m) {
             EXPECT_FALSE(GraficFormDL7->Visible());  // the profile without samples was not shown
             DL7Form->ProfileFileName = dl7Profile;
             m.Import.Requests.ShowDl7ProfileRequested = true;
         },
         1,
         0,
         {},
         false},
        // Loading the profile closes the chart shown by the case before.
        {"26 DL7 profile, beside the diver dialog",
         [&](TMainForm& m) {
             DL7Form->ProfileFileName = dl7Profile;
             PagesDlgMod->SetBounds(100, 50, 600, 400);
             m.Import.Requests.PlaceDl7BesideDialog = true;
             m.Import.Requests.ShowDl7ProfileRequested = true;
         },
         1,
         0,
         {Closed("GraficFormDL7")},
         false},
        {"27 Doppler recording",
         [this](TMainForm& m) {
             ChooseRecording();
             m.Observations.Requests.PlayDopplerRequested = true;
         },
         2, 2, PlaybackCalls(), false},
        // The answer queues the file, which a later step of the same tick hands over.
        {"28 Xml folder offer",
         [&](TMainForm& m) {
             m.Shared.DiagnosticMode = true;
             vcl::ForceDirectories(vcl::ExtractFilePath(xmelda));
             WriteText(xmelda, "x");
             m.Import.Requests.ChangedDl7File = "Tuffo.zxl";
             m.Import.Requests.OfferXmlFolderRequested = true;
         },
         6,
         1,
         {"box Vuoi inserire i dati modificati finora nella \"Cartella Xml\" e nel database?\n\nAltrimenti puoi "
          "continuare modificando prima altri dati.",
          "StartProgram " + xmelda + " Tuffo.zxl hidden"},
         false},
        {"29 chooser",
         [](TMainForm& m) { m.Observations.Requests.ChooserConfirmRequested = true; },
         1,
         0,
         {Closed("ChoiseForm")},
         false},
        {"30 dive list import",
         [](TMainForm& m) { m.Import.Requests.SelectImportRequested = true; },
         1,
         0,
         {Ran("Sessione")},
         false},
        {"31 tension reports (their files are checked below)",
         [this](TMainForm& m) {
             m.Profile.Main.TensionReportsRequested = true;
             m.Profile.Main.TensionReportsProfile = Scratch("Tuffo.gfs");
         },
         1,
         0,
         {},
         false},
        {"32 Xmelda",
         [](TMainForm& m) { m.Import.Requests.XmeldaParameters = "Tuffo.zxl"; },
         1,
         0,
         {"StartProgram " + xmelda + " Tuffo.zxl hidden"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*MainForm);
        for (int tick = 1; tick < c.tick; ++tick)
            EXPECT_EQ(TickCalls(), Calls{}) << "tick " << tick;
        for (int i = 0; i < c.boxes; ++i)
            AnswerBox();
        EXPECT_EQ(TickCalls(), c.calls);
        if (c.kept) {
            EXPECT_EQ(TickCalls(), c.calls);
            MainForm->Profile.Requests = {};
            MainForm->Import.Requests = {};
            MainForm->Research.Requests = {};
            MainForm->Observations.Requests = {};
            MainForm->Frame.Requests = {};
        } else {
            for (int tick = 0; tick < 7; ++tick)
                EXPECT_EQ(TickCalls(), Calls{});
        }
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        MainForm->Shared.DiagnosticMode = false;
    }
    // What the actions left besides their records.
    EXPECT_TRUE(vcl::FileExists(Scratch("Tuffo_tf_%.csv")));
    EXPECT_TRUE(vcl::FileExists(Scratch("Tuffo_M_%.csv")));
    const std::string summary = ReadText(Scratch("report.csv"));
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 2);  // the header and the run
    EXPECT_EQ(RelievForm->ComboBoxTemp.Text(), "");
    EXPECT_TRUE(RelievForm->ComboBoxTemp.Enabled());
    EXPECT_TRUE(SessionForm1->Accepted);
    EXPECT_TRUE(MainForm->Research.Requests.SkipSessionClosing);
    EXPECT_TRUE(MainForm->Profile.Requests.SurfaceIntervalDone);
    EXPECT_FALSE(MainForm->Profile.Requests.SurfaceIntervalStarted);
    EXPECT_TRUE(MainForm->Profile.Requests.SurfaceStepRepeated);
    EXPECT_FALSE(MainForm->Import.Requests.Dl7ChartForPrinting);
    EXPECT_EQ(MainForm->Import.Requests.Dl7ChartCloseCount, 0);
    EXPECT_FALSE(MainForm->Import.Requests.PlaceDl7BesideDialog);
    EXPECT_TRUE(GraficFormDL7->Visible());
    EXPECT_EQ(
        (std::array{GraficFormDL7->Left(), GraficFormDL7->Top(), GraficFormDL7->Width(), GraficFormDL7->Height()}),
        (std::array{274, 278, 498, 115}));
    EXPECT_EQ(DL7Form->Profile.SampleCount, 1);
    EXPECT_TRUE(MainForm->Import.Requests.PcLogBookResumed);
    EXPECT_TRUE(MainForm->Import.Requests.DiveManagerResumed);
}

TEST_F(MainTimer, SurveyWindowReopensAtItsInstantOrEmptyForANewSurvey) {
    RelievForm->ReopenSurveyRequest = true;
    RelievForm->SurveyTimeToOpen = "00:18:00";
    vcl::modal::Script([](vcl::ModalRequest&) { return vcl::mrCancel; });
    Tick();
    EXPECT_EQ(RelievForm->ComboBoxTemp.Text(), "00:18:00");
    EXPECT_FALSE(RelievForm->ComboBoxTemp.Enabled());

    RelievForm->ComboBoxProf.SetText("12 mt");
    RelievForm->ComboBoxProf.SetEnabled(false);
    RelievForm->NewSurveyRequest = true;
    vcl::modal::Script([](vcl::ModalRequest&) { return vcl::mrCancel; });
    Tick();
    // A new survey is identified by its instant first: the depth waits.
    for (vcl::TComboBox* box : {&RelievForm->ComboBoxProf, &RelievForm->ComboBoxTemp})
        EXPECT_EQ(box->Text(), "");
    EXPECT_TRUE(RelievForm->ComboBoxTemp.Enabled());
    EXPECT_FALSE(RelievForm->ComboBoxProf.Enabled());
}

TEST_F(MainTimer, SurveyDepthWaitsForTheFocusOfTheDepthBox) {
    // A survey whose instant is chosen waits for its depth.
    observations::SurveyWindowState& w = observations::SurveyWindow();
    ASSERT_TRUE(vcl::ForceDirectories(Scratch("Rossi")));
    w.SurveyFileBase = Scratch("Rossi/2008-07-15 10-30-00.txt");
    w.ResearcherSurveyList = observations::SurveyListFileName(w.SurveyFileBase);
    WriteText(w.ResearcherSurveyList, "");
    RelievForm->ComboBoxTemp.SetText("00:12:00");
    RelievForm->ComboBoxTemp.SetEnabled(false);
    RelievForm->ComboBoxProf.SetEnabled(true);
    MainForm->Observations.Requests.PendingSurveyDepth = "12 mt";
    EXPECT_EQ(TickCalls(), Calls{});
    RelievForm->Show();
    RelievForm->Window()->activateWindow();
    RelievForm->ComboBoxProf.SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(RelievForm->ComboBoxProf.Focused());
    EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_EQ(RelievForm->ComboBoxProf.Text(), "12 mt");
    EXPECT_FALSE(RelievForm->ComboBoxProf.Enabled());
    EXPECT_EQ(observations::Rilevamento(w.SurveyFileBase, "00-12-00", observations::SurveyOpening::ReadOnly).SavedDepth,
              "12 mt");
    EXPECT_EQ(MainForm->Observations.Requests.PendingSurveyDepth, "");
    EXPECT_EQ(TickCalls(), Calls{});
}

TEST_F(MainTimer, RequestsThatWaitForTheirConditionStaySet) {
    // The workflow waits while a live profile or the new-profile parameters are open.
    MainForm->Research.Requests.ResumeWorkflowOnProfileClose = true;
    MainForm->Profile.Requests.LiveProfileActive = true;
    EXPECT_EQ(TickCalls(), Calls{});
    MainForm->Profile.Requests.LiveProfileActive = false;
    MainForm->Profile.Requests.PreferencesOpen = true;
    EXPECT_EQ(TickCalls(), Calls{});
    MainForm->Profile.Requests.PreferencesOpen = false;
    MainForm->Shared.OptionFlags.SurveyFeature = false;
    EXPECT_EQ(TickCalls(), Calls{});
    MainForm->Shared.OptionFlags.SurveyFeature = true;
    EXPECT_EQ(TickCalls(), Calls{Ran("GestisciModuli")});

    // A second surface-interval computation does not start while the first one runs.
    MainForm->Profile.Requests.SurfaceIntervalStarted = true;
    MainForm->Profile.Requests.SurfaceIntervalRequested = true;
    EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_FALSE(MainForm->Profile.Requests.SurfaceIntervalRequested);

    // Xmelda waits while the file is being rewritten.
    MainForm->Import.Requests.XmeldaParameters = "Tuffo.zxl";
    MainForm->Import.Requests.Dl7FileInRewrite = "Tuffo.zxl";
    EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_EQ(MainForm->Import.Requests.XmeldaParameters, "Tuffo.zxl");
    MainForm->Import.Requests.Dl7FileInRewrite.clear();
    EXPECT_EQ(TickCalls(),
              Calls{"StartProgram " + MainForm->Shared.ProgramPaths.XmlHelperProgram + " Tuffo.zxl hidden"});

    // Without diagnostic mode, or without Xmelda, the changed file is not offered.
    MainForm->Import.Requests.OfferXmlFolderRequested = true;
    MainForm->Import.Requests.ChangedDl7File = "Tuffo.zxl";
    for (int tick = 0; tick < 8; ++tick)
        EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_FALSE(MainForm->Import.Requests.OfferXmlFolderRequested);
    EXPECT_EQ(MainForm->Import.Requests.XmlOfferCount, 0);
}

TEST_F(MainTimer, CloseWaitsForTheEmailJobsAndIsRepeatedUntilTheEnd) {
    ShowFrame();
    ASSERT_TRUE(MainForm->Visible());
    MainForm->Research.Requests.EmailJobsPending = true;
    MainForm->Frame.Requests.CloseRequested = true;
    EXPECT_EQ(TickCalls(), Calls{Ran("SendOutgoingEmails")});
    EXPECT_TRUE(MainForm->Visible());
    // The last jobs are handed over: the close step follows in the same tick.
    UnsetHookReaction() = [](const std::string&) { MainForm->Research.Requests.EmailJobsPending = false; };
    Tick();
    EXPECT_FALSE(MainForm->Visible());
    EXPECT_TRUE(vcl::Application().Terminated());
    EXPECT_TRUE(MainForm->Frame.Requests.CloseRequested);
}

TEST_F(MainTimer, TheParametersDialogsCloseRequestWaitsForTheTracedProfile) {
    ShowFrame();
    MainForm->Profile.Dialog.ProgramCloseRequested = 1;
    MainForm->Profile.Requests.LiveProfileActive = true;
    Tick();
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_FALSE(MainForm->Frame.Requests.CloseRequested);
    MainForm->Profile.Requests.LiveProfileActive = false;
    Tick();
    EXPECT_EQ(MainForm->Profile.Dialog.ProgramCloseRequested, 0);
    EXPECT_TRUE(MainForm->Frame.Requests.CloseRequested);
    EXPECT_FALSE(MainForm->Visible());
}

// Ticks keep running inside the boxes a step opens: each step's request is cleared first, so a nested tick does
// not serve it again, while every other step is served inside the box.
TEST_F(MainTimer, NestedTicksInsideAStepsBoxServeOtherRequestsButNotTheSameOneTwice) {
    // The e-mail step stays requested while its routine asks its questions: the ticks inside do not start it
    // again, so its boxes never stack.
    UnsetHookReaction() = [](const std::string& call) {
        if (call == "SendOutgoingEmails")
            AskQuestion("Invio il messaggio?");
    };
    MainForm->Research.Requests.EmailJobsPending = true;
    AnswerBox(vcl::mrOk, [this] {
        MainForm->Observations.Requests.ChooserConfirmRequested = true;
        Tick();
        Tick();
    });
    EXPECT_EQ(TickCalls(), (Calls{Ran("SendOutgoingEmails"), "box Invio il messaggio?", Closed("ChoiseForm")}));
    EXPECT_TRUE(MainForm->Research.Requests.EmailJobsPending);

    // A step that clears its request: the Forms command asks a question inside the workflow.
    UnsetHookReaction() = [](const std::string& call) {
        if (call == "GestisciModuli")
            AskQuestion("Continuo?");
    };
    MainForm->Research.Requests.EmailJobsPending = false;
    MainForm->Research.Requests.FormsRequested = true;
    AnswerBox(vcl::mrOk, [this] {
        MainForm->Import.Requests.SelectImportRequested = true;
        Tick();
    });
    EXPECT_EQ(TickCalls(), (Calls{Ran("GestisciModuli"), "box Continuo?", Ran("Sessione")}));

    // The surface interval keeps its started flag while its question is open; stopping there ends the chain.
    const std::string state = documentsDir + "/2024-05-01 09-50-00.txt";
    WriteText(state, "1.033\r\n1.026\r\n");
    MainForm->Profile.Main.ChainedStateFile = state;
    MainForm->Profile.Main.ChainEndMoment.clear();
    MainForm->Profile.Requests.SurfaceIntervalRequested = true;
    AnswerBox(vcl::mrCancel, [this] {
        MainForm->Profile.Requests.SurfaceIntervalRequested = true;
        Tick();
        EXPECT_FALSE(MainForm->Profile.Requests.SurfaceIntervalRequested);
    });
    EXPECT_EQ(TickCalls(), (Calls{"box Vuoi continuare a calcolare lo stato di saturazione nei compartimenti anche "
                                  "durante la sosta in superficie?"}));
    EXPECT_FALSE(MainForm->Profile.Requests.SurfaceIntervalStarted);
    EXPECT_FALSE(vcl::FileExists(state));
    EXPECT_EQ(MainForm->Profile.Main.ChainedStateFile, "");

    // The panel readings of the profile being traced are written by the ticks inside a box (the tracing stands
    // paused).
    Profile("Nuova immersione 1");
    ComputerForm1->Panel6.SetCaption("");
    AnswerBox(vcl::mrOk, [] { Tick(); });
    ShowInformation("Pausa");
    EXPECT_NE(ComputerForm1->Panel6.Caption(), "");
}

TEST_F(MainTimer, FailedXmeldaStartIsRetriedOnALaterTickWithOneBoxAtATime) {
    const std::string xmelda = MainForm->Shared.ProgramPaths.XmlHelperProgram;
    const std::string start = "StartProgram " + xmelda + " Tuffo.zxl hidden";
    launcher_->throws = true;
    MainForm->Import.Requests.XmeldaParameters = "Tuffo.zxl";
    AnswerBox(vcl::mrOk, [] {
        Tick();
        Tick();
    });
    EXPECT_EQ(TickCalls(), (Calls{start, "box File Tuffo.zxl non disponibile momentaneamente."}));
    EXPECT_EQ(MainForm->Import.Requests.XmeldaParameters, "Tuffo.zxl");
    shared::State().Language.LanguageIndex = 2;
    AnswerBox();
    EXPECT_EQ(TickCalls(), (Calls{start, "box Fichier Tuffo.zxl momentanément indisponible."}));

    // A program that cannot be found drops the hand-over silently.
    launcher_->throws = false;
    launcher_->result = false;
    EXPECT_EQ(TickCalls(), Calls{start});
    EXPECT_EQ(MainForm->Import.Requests.XmeldaParameters, "");
    EXPECT_EQ(TickCalls(), Calls{});
}

TEST_F(MainTimer, FailuresOfTheSessionAndSurveyStepsAreShownOnlyInDiagnosticMode) {
    struct Case {
        std::function<void()> set;
        const char* failing;
        const char* text;
    };
    const Case cases[] = {
        {[this] { MainForm->Research.Requests.ResumeWorkflowOnProfileClose = true; }, "GestisciModuli",
         "GestisciModuli 1 error."},
        {[] {
             RelievForm->ReopenSurveyRequest = true;
             FailingWindow();
         },
         "", "RelievFormShowModal 1 error."},
        {[] {
             RelievForm->NewSurveyRequest = true;
             FailingWindow();
         },
         "", "RelievFormShowModal 2 error."},
        {[this] { MainForm->Research.Requests.FormsRequested = true; }, "GestisciModuli", "FileFormsExecute error."},
    };
    for (bool diagnostic : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            MainForm->Shared.DiagnosticMode = diagnostic;
            FailOn(c.failing);
            c.set();
            // The tick goes on after the failure: the tension reports, its last step, add their summary line.
            const std::string summary = Scratch("report.csv");
            const auto lines = [&] {
                const std::string text = vcl::FileExists(summary) ? ReadText(summary) : std::string();
                return std::count(text.begin(), text.end(), '\n');
            };
            const auto before = lines();
            MainForm->Profile.Main.TensionReportsRequested = true;
            MainForm->Profile.Main.TensionReportsProfile = Scratch("Tuffo.gfs");
            if (diagnostic)
                AnswerBox();
            Calls calls = TickCalls();
            EXPECT_EQ(lines(), before + (before == 0 ? 2 : 1));
            EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("box ") + c.text), diagnostic ? 1 : 0);
            EXPECT_EQ(TickCalls(), Calls{});
        }
    }
    // After a tracing, with a profile window active.
    Profile("Tuffo.gfs");
    FailOn("GestisciModuli");
    MainForm->Research.Requests.ResumeWorkflowAfterTracing = true;
    AnswerBox();
    EXPECT_EQ(TickCalls(), (Calls{Ran("GestisciModuli"), "box GestisciModuli 2 error."}));
}

TEST_F(MainTimer, AFailureOfAnotherStepSkipsTheRestOfItsTickInTheStandardErrorBox) {
    // The Doppler playback, due on this tick, fails in its question.
    ChooseRecording();
    const std::string question = "box Vuoi effettuare ora la riproduzione del file audio doppler \"rec.wav\"?";
    MainForm->Observations.Requests.PlayDopplerRequested = true;
    MainForm->Observations.Requests.DopplerPlayCount = 1;
    MainForm->Import.Requests.SelectImportRequested = true;
    AnswerBox(vcl::mrOk, [] { throw std::runtime_error("guasto"); });
    // The ticks inside the error box wait for it rather than fail again.
    AnswerBox(vcl::mrOk, [this] { Tick(); });
    EXPECT_EQ(TickCalls(), (Calls{question, "box guasto."}));
    EXPECT_EQ(vcl::modal::Records().back().title, "Pelagor");
    MainForm->Observations.Requests.PlayDopplerRequested = true;
    MainForm->Observations.Requests.DopplerPlayCount = 1;
    AnswerBox(vcl::mrCancel);
    EXPECT_EQ(TickCalls(), (Calls{question, Ran("Sessione")}));
}

TEST_F(MainTimer, SeriesClosesEachProfileAndReopensTheEarlierOnesAtItsEnd) {
    const std::string folder = MainForm->Shared.ProgramPaths.UserProgramFolder;
    std::vector<std::string> files;
    for (const char* name : {"Primo.gfs", "Secondo.gfs", "Terzo.gfs"})
        files.push_back(WriteText(folder + "/" + name, std::string(GfsBytes(gfsfixtures::AirSquareDive()))));
    Profile(files[2]);

    // No profile closes while a profile's work keeps the File menu disabled.
    MainForm->Profile.Requests.SeriesRunning = true;
    MainForm->Profile.Requests.SeriesNextProfile = true;
    MainForm->FileNew1.SetEnabled(false);
    EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_FALSE(MainForm->Profile.Requests.SeriesProfileClosed);
    MainForm->FileNew1.SetEnabled(true);
    // A loaded profile's window exports it as it closes (the translation option is off: no document).
    EXPECT_EQ(TickCalls(), (Calls{Closed(files[2])}));
    EXPECT_EQ(MainForm->Shared.CurrentFileSlots.ProfileXmlName, vcl::ChangeFileExt(files[2], ".xml"));
    EXPECT_TRUE(MainForm->Profile.Requests.SeriesProfileClosed);
    EXPECT_FALSE(MainForm->Profile.Requests.SeriesNextProfile);
    Tick();
    EXPECT_FALSE(MainForm->Profile.Requests.SeriesProfileClosed);

    MainForm->Profile.Requests.SeriesRunning = false;
    MainForm->Profile.Requests.SeriesFinished = true;
    for (size_t i = 0; i < files.size(); ++i)
        MainForm->Profile.Requests.ReopenList[i] = files[i];
    MainForm->Profile.Requests.ReopenList[1] = folder + "/Mancante.gfs";
    MainForm->Profile.Requests.ReopenCount = 4;
    MainForm->Profile.Requests.ReopenList[3] = files[2];
    // File-Open opens each existing profile of the list in a window of its own (closed windows are freed first,
    // so that no new window takes an old one's address).
    vcl::FlushReleases();
    std::vector<vcl::TForm*> before;
    for (int i = 0; i < MainForm->MDIChildCount(); ++i)
        before.push_back(MainForm->MDIChildren(i));
    Tick();
    std::vector<std::string> opened;
    for (int i = 0; i < MainForm->MDIChildCount(); ++i) {
        if (std::find(before.begin(), before.end(), MainForm->MDIChildren(i)) == before.end())
            opened.push_back(MainForm->MDIChildren(i)->Caption());
    }
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{files[0], files[2]}));
    EXPECT_EQ(MainForm->Profile.Requests.ReopenCount, 0);
    EXPECT_FALSE(MainForm->Profile.Requests.SeriesFinished);
    EXPECT_TRUE(WaitForm->Visible());
    EXPECT_EQ(WaitForm->Caption(), "Desovrasaturazione durante le soste in superficie");
    EXPECT_EQ(WaitForm->Panel1.Caption(), "Il calcolo è terminato; premi il pulsante di chiusura.");
    EXPECT_EQ(MainForm->Frame.Requests.WaitMessage, "");
    EXPECT_EQ(MainForm->Frame.Requests.WaitTicks, 0);

    // A series of one profile opens nothing again.
    WaitForm->Close();
    opened.clear();
    MainForm->Profile.Requests.SeriesFinished = true;
    MainForm->Profile.Requests.ReopenCount = 1;
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_TRUE(WaitForm->Visible());
    EXPECT_EQ(WaitForm->Caption(), "Off gassing during the surface stops");
}

TEST_F(MainTimer, AwaitedExportResumesOnlyOnceTheFileHasContent) {
    const std::string file = WriteText(Scratch("export.csv"), "");
    MainForm->Import.Requests.AwaitDiveManagerExport = true;
    MainForm->Import.Requests.AwaitedExportFile = Scratch("missing.csv");
    EXPECT_EQ(TickCalls(), Calls{});
    MainForm->Import.Requests.AwaitedExportFile = file;
    EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_TRUE(MainForm->Import.Requests.AwaitDiveManagerExport);
    WriteText(file, "1;2");
    shared::State().Language.LanguageIndex = 2;
    AnswerBox();
    Calls calls = TickCalls();
    ASSERT_EQ(calls.size(), 1u);  // the box; the import then finds no item selected
    EXPECT_EQ(PagesDlgMod->PageControl1.ActivePage(), &PagesDlgMod->TabSheet6);
    EXPECT_EQ(calls[0],
              "box Seulement si vous avez déjà exporté les plongées avec le programmeSuunto® Dive Manager "
              "1.6...\nvous pouvez maintenant cliquer sur le bouton pour continuer.");
    EXPECT_TRUE(MainForm->Import.Requests.DiveManagerResumed);
    EXPECT_FALSE(MainForm->Import.Requests.PcLogBookResumed);
    EXPECT_EQ(TickCalls(), Calls{});
}

TEST_F(MainTimer, DelayedClosesCountTheirTicks) {
    // The DL7 chart counts only while it is visible.
    MainForm->Import.Requests.CloseDl7ChartRequested = true;
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_EQ(MainForm->Import.Requests.Dl7ChartCloseCount, 0);
    GraficFormDL7->Show();
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_EQ(TickCalls(), Calls{Closed("GraficFormDL7")});
    EXPECT_FALSE(GraficFormDL7->Visible());

    // The progress window closes whether it is shown or not; the frame's bar is hidden on the next tick.
    MainForm->Frame.Requests.CloseProgressRequested = true;
    EXPECT_EQ(TickCalls(), Calls{Closed("ProgressBarForm")});
    MainForm->ProgressBar.Show();
    Tick();
    EXPECT_FALSE(MainForm->ProgressBar.Visible());

    // Once a web page was opened the About box stays; its count goes on.
    AboutBox->Show();
    MainForm->Frame.Requests.AboutAutoClose = true;
    MainForm->Frame.Requests.AboutCloseTicks = 1;
    MainForm->Frame.Requests.ExternalPageOpened = true;
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_EQ(MainForm->Frame.Requests.AboutTickCount, 4);
    EXPECT_TRUE(AboutBox->Visible());
    EXPECT_TRUE(MainForm->Frame.Requests.AboutAutoClose);
}

TEST_F(MainTimer, ProfileWindowsCloseLastFirstBeforeFileOpenGoesOn) {
    Profile("Primo.gfs");
    Profile("Secondo.gfs");
    MainForm->Profile.Requests.ReopenProfilesRequested = true;
    ExpectOpenDialog();
    Calls calls = TickCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 3),
              (Calls{Closed("Secondo.gfs"), Closed("Primo.gfs"), OpenDialogShown()}));
}

TEST_F(MainTimer, MenusToolButtonsAndTracingFollowTheActiveProfileWindow) {
    TMainForm& m = *MainForm;
    auto printItems = [&m] { return m.FilePrintItem.Enabled() && m.FilePrintSetupItem.Enabled(); };
    EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_FALSE(printItems());
    EXPECT_TRUE(m.FileOptions.Enabled());
    EXPECT_FALSE(m.ToolButton20.Visible());

    RelievForm->LinkedProfileFile = "Altro.gfs";
    RelievForm->SurveyEntryOpen = true;
    profile::WindowState().ShowChartView = true;
    profile::WindowState().ShowComputerView = false;
    TMDIChild* child = Profile("Tuffo.GFS");
    EXPECT_EQ(TickCalls(), Calls{});
    EXPECT_TRUE(printItems());
    EXPECT_FALSE(m.FileOptions.Enabled());
    EXPECT_FALSE(m.FileOptionsItem.Enabled());
    for (vcl::TToolButton* button : {&m.ToolButton20, &m.ToolButton22}) {
        EXPECT_TRUE(button->Visible());
        EXPECT_TRUE(button->Enabled());
    }
    EXPECT_FALSE(child->Mostrailcomputer1.Checked());
    EXPECT_TRUE(child->Mostrailgrafico1.Checked());
    EXPECT_FALSE(child->Mostraletabelle1.Checked());
    EXPECT_FALSE(RelievForm->SurveyEntryOpen);
    EXPECT_EQ(RelievForm->LinkedProfileFile, "");

    // The survey window of this very profile keeps its link.
    RelievForm->LinkedProfileFile = "Tuffo.dl7.zxl";
    RelievForm->SurveyEntryOpen = true;
    Profile("Tuffo.dl7.zxl");
    MainForm->Research.Requests.ResumeWorkflowAfterTracing = true;
    EXPECT_EQ(TickCalls(), (Calls{Ran("GestisciModuli")}));
    EXPECT_FALSE(printItems());
    EXPECT_TRUE(RelievForm->SurveyEntryOpen);
    EXPECT_FALSE(MainForm->Research.Requests.ResumeWorkflowAfterTracing);

    // The fast-help cursor, the PPO2 caption.
    m.ToolButton16.SetDown(true);
    Tick();
    EXPECT_EQ(m.Cursor(), vcl::crHelp);
    m.ToolButton16.SetDown(false);
    Tick();
    EXPECT_EQ(m.Cursor(), vcl::crDefault);
    PagesDlgMod->Dive.SpeedButtonPPO2.Hide();
    Tick();
    EXPECT_FALSE(PagesDlgMod->Dive.Label13.Visible());
}

TEST_F(MainTimer, PanelReadingsAreHeldInRangeAndShownWhileTheTracingIsPaused) {
    profile::DiveState().SensorChannels.SensorOutputMin = {0, 0, 100, 0};
    profile::DiveState().SensorChannels.SensorOutputMax = {1000, 1000, 1100, 1000};
    profile::DiveState().SensorChannels.SensorValueMin = {0, 0, -5, 0};
    profile::DiveState().SensorChannels.SensorValueMax = {300, 100, 45, 50};
    profile::DiveState().SpeedZeroPressure = 0;
    profile::DiveState().DiveParameters.Interval = 6;
    profile::DiveState().DiveParameters.WaterDensity = 1;
    profile::WindowState().SpeedRaw = 100;  // 10 kg/cm² a sample: 1000 m/min
    profile::WindowState().VentilationRaw = 2000;
    profile::WindowState().TemperatureRaw = 0;
    Tick();
    EXPECT_EQ(profile::WindowState().VentilationRaw, 1000);
    EXPECT_EQ(profile::WindowState().TemperatureRaw, 100);
    EXPECT_EQ(ComputerForm1->Panel6.Caption(), "");

    // Paused with no profile being traced: the readings belong to no panel.
    shared::State().Language.MessageBoxShowing = true;
    Tick();
    EXPECT_EQ(ComputerForm1->Panel6.Caption(), "");
    // A box open over a loaded profile (as its charts' box while the button is held) leaves its panel alone.
    TMDIChild* loaded = Profile(WriteText(Scratch("Quadra.gfs"), std::string(GfsBytes(gfsfixtures::AirSquareDive()))));
    ASSERT_TRUE(loaded->IsLoaded());
    ComputerForm1->Panel3.SetCaption("14.0 °C");
    Tick();
    EXPECT_EQ(ComputerForm1->Panel3.Caption(), "14.0 °C");
    EXPECT_EQ(ComputerForm1->Panel6.Caption(), "");
    delete loaded;

    // The profile being traced, paused.
    Profile("Nuova immersione 1");
    shared::State().Language.MessageBoxShowing = true;
    struct Case {
        int language;
        const char* speed;
    } cases[] = {{0, "1000.00 mt/'"}, {1, "3280.82 ft/'"}, {2, "1000.00 mt/'"}};
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        Tick();
        EXPECT_EQ(ComputerForm1->Panel6.Caption(), c.speed);
        EXPECT_EQ(ComputerForm1->Panel9.Caption(), "50.0 lt/'");
        EXPECT_EQ(ComputerForm1->Panel3.Caption(), "-5.0 °C");
    }
    profile::WindowState().SpeedRaw = -1;
    profile::WindowState().TemperatureRaw = 600;
    Tick();
    EXPECT_EQ(ComputerForm1->Panel6.Caption(), "-10.00 mt/'");
    EXPECT_EQ(ComputerForm1->Panel3.Caption(), "20.0 °C");
    shared::State().Language.MessageBoxShowing = false;
}

// A caller's answer given in advance: the chooser opens, and one tick of the main timer confirms it as OK would.
TEST_F(MainTimer, APresetChooserAnswerIsConfirmedByOneTick) {
    observations::Chooser().PresetChoice = "ROSSI";
    ChoiseForm->Purpose = observations::ChooserPurpose::Diver;
    ChoiseForm->ComboBox.Items().Clear();
    ChoiseForm->ComboBox.Items().Add("ROSSI");
    ChoiseForm->ComboBox.Items().Add("VERDI");
    vcl::modal::Script([this](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, ChoiseForm);
        EXPECT_EQ(ChoiseForm->ComboBox.Text(), "ROSSI");
        EXPECT_TRUE(MainForm->Observations.Requests.ChooserConfirmRequested);
        Tick();
        EXPECT_FALSE(MainForm->Observations.Requests.ChooserConfirmRequested);
        EXPECT_EQ(observations::Chooser().ChoiceResult, "ROSSI");
        return vcl::mrNone;
    });
    ChoiseForm->ShowModal();
    EXPECT_EQ(observations::Chooser().ChoiceResult, "ROSSI");
    EXPECT_EQ(observations::Chooser().PresetChoice, "");
    EXPECT_EQ(TickCalls(), Calls{});
}
