// The start of the program: its windows, the frame's state and its captions in the three languages.
#include <gtest/gtest.h>
#include <algorithm>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "MainWindowFixture.h"
#include "app/About.h"
#include "app/ChartPens.h"
#include "app/DebugForm.h"
#include "app/FrameSettings.h"
#include "app/Languages.h"
#include "app/Options.h"
#include "app/Privacy.h"
#include "app/ProgressBar.h"
#include "app/StartBox.h"
#include "app/TextForm.h"
#include "app/WaitForm.h"
#include "common/BufferForms.h"
#include "common/GasMixtures.h"
#include "common/Introduction.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/DiveFormServices.h"
#include "import/roads/ImportState.h"
#include "import/windows/DL7Form.h"
#include "import/windows/GraficFormDL7.h"
#include "import/windows/SelectForm.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/DivingForm.h"
#include "observations/windows/DopplerForm.h"
#include "observations/windows/FotoForm.h"
#include "observations/windows/ImageForm1.h"
#include "observations/windows/LegendForm.h"
#include "observations/windows/LocalForm.h"
#include "observations/windows/MemoForm.h"
#include "observations/windows/OrgForm.h"
#include "observations/windows/RelievForm.h"
#include "printing/windows/PointForm.h"
#include "profile/simulation/SelfLimits.h"
#include "profile/windows/CalCosForm.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/ConvertkForm.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "profile/windows/charts/TensionsForm.h"
#include "profile/windows/tracing/CameraForm.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/WatchForm.h"
#include "research/forms/ModuloImmersione.h"
#include "research/windows/EmailClientDialogForm.h"
#include "research/windows/SessionForm1.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/PasswordDlgPersonal.h"
#include "research/windows/diver/RebForm.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace profile;
using namespace imports;
using namespace observations;
using namespace printing;

// Starts the whole program inside a test and checks what the start leaves behind: the windows, the
// shared state held by the frame, the captions in three languages, the message loop and the import
// hooks. Most tests go through the fixture's Start, while those that need the bare construction
// call CreateAllWindows themselves. Window handles, the Screen list and the State accessors are
// global, so a second start within one test follows a FreeAllWindows. After that call the frame
// pointer is null, and whatever is compared later has to be copied out of the frame beforehand.
class MainForms : public MainWindowTest {};

// Runs without Start, so these values have to come from static initialisation and from the state
// that exists while there is no frame.
TEST_F(MainForms, StaticsHoldTheirInitialTextsBeforeStart) {
    EXPECT_EQ(shared::State().Language.LanguageSlots, (std::array<std::string, 3>{"trad0", "trad1", "trad2"}));
    EXPECT_STREQ(app::DepthUnitSuffixes[0], " mt");
    EXPECT_STREQ(app::DepthUnitSuffixes[1], " ft");
    EXPECT_STREQ(app::DepthUnitSuffixes[2], " mt");
    EXPECT_STREQ(app::LanguageNames[2], "Français");
    EXPECT_EQ(app::MainTimerInterval, 300);
}

// Follows the window handles through four stages: due but not built, splash built by the timer,
// all built by first use, and freed. The order matters, because asking a handle for its window
// builds it and would spoil the earlier counts.
TEST_F(MainForms, EveryWindowIsBuiltOnceWhenFirstUsedWithTheFrameFirst) {
    Start(1);
    // At start only the frame is built; every other window is due and built when the program first uses it.
    ASSERT_EQ(vcl::Screen().FormCount(), 1);
    EXPECT_EQ(vcl::Screen().Forms(0), app::MainForm);
    // Looks at a handle without building its window. A due handle already tests true and differs
    // from nullptr, although IfBuilt still returns null; only after the windows are freed does the
    // handle itself compare equal to nullptr.
    auto built = [](auto& form) -> vcl::TForm* {
        EXPECT_TRUE(static_cast<bool>(form));
        EXPECT_FALSE(form == nullptr);
        return form.IfBuilt();
    };
    // Get builds the window on the first call and returns the same pointer on later calls, which
    // the comparison of the two passes below relies on.
    auto use = [](auto& form) -> vcl::TForm* { return form.Get(); };
    // Every window but the frame, each through `each`, in one order.
    auto everyWindow = [](auto each) {
        // Elements of a braced list are evaluated from left to right, so index i means the same
        // window in every pass. A window added to the program needs an entry here, and the
        // expected counts of 51 and 52 then rise with it.
        return std::vector<vcl::TForm*>{each(app::AboutBox),
                                        each(ComputerForm1),
                                        each(PreferencesForm),
                                        each(app::TextForm),
                                        each(ReportForm1),
                                        each(TabelForm1),
                                        each(GraficFormPress),
                                        each(GraficForm1),
                                        each(CalCosForm),
                                        each(ConvertkForm),
                                        each(app::DebugForm),
                                        each(app::OptionsForm),
                                        each(app::ProgressBarForm),
                                        each(SelectForm),
                                        each(GraficFormRileva),
                                        each(DataTimePickerForm),
                                        each(PointForm),
                                        each(research::SubForm),
                                        each(research::PagesDlgMod),
                                        each(research::SessionForm1),
                                        each(research::PasswordDlgPersonal),
                                        each(LocalForm),
                                        each(XmlForm),
                                        each(DopplerForm),
                                        each(ChoiseForm),
                                        each(RelievForm),
                                        each(MemoForm),
                                        each(DivingForm),
                                        each(OrgForm),
                                        each(ImageForm1),
                                        each(FotoForm),
                                        each(LegendForm),
                                        each(IntroductionForm),
                                        each(app::PrivacyForm),
                                        each(GraficFormPerc),
                                        each(app::ModulForm),
                                        each(TensionsForm),
                                        each(WatchForm),
                                        each(CameraForm),
                                        each(FineSessioneForm),
                                        each(MixtureForm),
                                        each(DL7Form),
                                        each(GraficFormDL7),
                                        each(app::StartBox),
                                        each(OKBottomDlg),
                                        each(MultiMemoForm),
                                        each(app::WaitForm),
                                        each(research::RebForm),
                                        each(TempForm),
                                        each(research::EmailClientDialogForm),
                                        each(app::LanguagesForm)};
    };
    // Taken before the frame is shown, since the timer ticks further down build the splash and one
    // entry would then no longer be null.
    const std::vector<vcl::TForm*> before = everyWindow(built);
    EXPECT_EQ(std::count(before.begin(), before.end(), nullptr), 51);
    // The start still records the translation rows, the limits and the names those windows' building gave.
    EXPECT_EQ(shared::State().Language.TranslationRowCount, 154);
    EXPECT_EQ(common::GasMixtureTable.OxygenPartialPressureLimit, profile::PpO2Max);
    EXPECT_EQ(common::GasMixtureTable.NitrogenPartialPressureLimit, profile::PpN2Max);
    // Showing the frame and its first ticks build only what they show: the splash.
    ShowFrame();
    // The ticks are called directly instead of waiting for the timer's interval. After two of them
    // the Screen holds the frame at index 0 and the splash at index 1.
    app::MainForm->TimerMainTimer(nullptr);
    app::MainForm->TimerMainTimer(nullptr);
    ASSERT_EQ(vcl::Screen().FormCount(), 2);
    EXPECT_EQ(vcl::Screen().Forms(1), app::StartBox);
    // The splash is already built at this point, so its handle returns the existing window and
    // only the other 50 are constructed. That gives 2 + 50 = 52 forms on the Screen.
    const std::vector<vcl::TForm*> first = everyWindow(use);
    const std::vector<vcl::TForm*> again = everyWindow(use);
    EXPECT_EQ(first, again);
    ASSERT_EQ(first.size(), 51u);
    // The frame plus 51 windows. A larger number would mean that building one window also created
    // a form that is not in the list above.
    ASSERT_EQ(vcl::Screen().FormCount(), 52);
    EXPECT_EQ(vcl::Screen().Forms(0), app::MainForm);
    // Counts how often each window is registered with the Screen. A result of 0 means a handle
    // gave a window the Screen does not know, and 2 means one was registered twice; the index in
    // the message leads back to the entry in the list.
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i], nullptr) << i;
        int seen = 0;
        for (int f = 0; f < vcl::Screen().FormCount(); ++f)
            seen += vcl::Screen().Forms(f) == first[i];
        EXPECT_EQ(seen, 1) << i;
    }
    EXPECT_EQ(vcl::Application().MainForm(), app::MainForm);
    // The title stays "Pelagor" whatever the language; the frame's caption is in the language.
    EXPECT_EQ(vcl::Application().Title(), "Pelagor");
    EXPECT_EQ(app::MainForm->Caption(), "Dives simulator");
    // The frame holds every subsystem's state; each owner finds its part there.
    EXPECT_EQ(&app::State(), &app::MainForm->AppState);
    // Addresses are compared, not contents, so an accessor that handed out a separate copy with
    // equal values would fail here.
    EXPECT_EQ(&shared::State(), &app::MainForm->AppState.Shared);
    EXPECT_EQ(&profile::State(), &app::MainForm->AppState.Profile);
    EXPECT_EQ(&imports::State(), &app::MainForm->AppState.Import);
    EXPECT_EQ(&research::State(), &app::MainForm->AppState.Research);
    EXPECT_EQ(&observations::State(), &app::MainForm->AppState.Observations);

    // Empties the Screen and resets the handles. The checks after it go through app::State(),
    // which still works without a frame, and not through app::MainForm, which is null by then.
    app::FreeAllWindows();
    EXPECT_EQ(vcl::Screen().FormCount(), 0);
    EXPECT_EQ(app::MainForm, nullptr);
    EXPECT_EQ(app::LanguagesForm, nullptr);
    // Back to the standalone state, whose parts serve the owners again.
    EXPECT_EQ(&shared::State(), &app::State().Shared);
    EXPECT_EQ(&research::State(), &app::State().Research);
}

// Checks what the constructors alone set up, before the frame is shown or activated. The dive file
// is written first because its path is passed as the command line of the start.
TEST_F(MainForms, ConstructionBuildsTheApplicationState) {
    WriteText(Scratch("dive.gfs"), "profile");
    // The first argument stands for the program's own name, as in argv, and the second is the file
    // to open, which is expected back in CommandLineFile.
    Start(1, {"pelagor", Scratch("dive.gfs")});
    // This reference is valid only until FreeAllWindows destroys the frame, so the checks after
    // that call read the global pens and no longer use m.
    const app::TMainForm& m = *app::MainForm;
    EXPECT_EQ(shared::State().ProgramVersion, "1.0.5.5M");
    EXPECT_EQ(app::DefaultNation, "ITALIA");
    EXPECT_EQ(m.Profile.DecoTableChoices[0].DisplayName, "US Navy (60ft/')");
    // The table is indexed by the group letter's character code, so 'A' selects element 65 and not
    // element 0.
    EXPECT_EQ(m.Profile.RepetitiveGroupTable.ShortText['A'], "1.07");
    EXPECT_EQ(m.Shared.ProgramPaths.DataFolder, documentsDir + "/Quorvatek/Pelagor/Cartella dati");
    EXPECT_TRUE(vcl::DirectoryExists(m.Shared.ProgramPaths.DataFolder));
    EXPECT_EQ(m.Frame.StartUpSettings.FolderProblem, "");
    EXPECT_EQ(m.Frame.StartUpSettings.CommandLineFile, Scratch("dive.gfs"));
    EXPECT_EQ(m.TimerMain.Interval(), 300);
    EXPECT_EQ(vcl::Application().HelpFile, programDir + "/Pelagor.hlp");
    EXPECT_FALSE(m.Frame.FirstStart);
    EXPECT_FALSE(m.Shared.DiagnosticMode);
    EXPECT_FALSE(m.Shared.OptionFlags.FastHelpOn);
    // Still pending because this test starts the program without showing the frame, and activation
    // has not yet cleared the flag.
    EXPECT_TRUE(m.Frame.FirstActivationPending);
    EXPECT_EQ(m.Shared.NewDiveDateTime.DefaultStartDate, vcl::EncodeDate(1, 1, 1));
    EXPECT_EQ(m.Shared.NewDiveDateTime.DefaultStartTime, vcl::EncodeTime(1, 1, 1, 1));
    // Expected width and colour of each chart pen, in the order of app::ChartPens. The position is
    // the pen's identity: entry 7, for example, is the white pen of width 5.
    struct Pen {
        int width;
        vcl::TColor color;
    } pens[12] = {{1, vcl::clBlack}, {1, vcl::clAqua}, {1, vcl::clTeal},   {2, vcl::clYellow},
                  {2, vcl::clTeal},  {2, vcl::clRed},  {2, vcl::clYellow}, {5, vcl::clWhite},
                  {1, vcl::clBlue},  {1, vcl::clBlue}, {1, vcl::clRed},    {1, vcl::RGB(0, 128, 0)}};
    for (size_t i = 0; i < 12; ++i) {
        // Stops the test on a missing pen, since the next two lines dereference it.
        ASSERT_NE(app::ChartPens[i], nullptr);
        EXPECT_EQ(app::ChartPens[i]->Width(), pens[i].width) << i;
        EXPECT_EQ(app::ChartPens[i]->Color(), pens[i].color) << i;
    }
    app::FreeAllWindows();
    for (const auto& pen : app::ChartPens)
        EXPECT_EQ(pen, nullptr);
}

// Creates the windows three times over the same stored user settings. Settings outlive
// FreeAllWindows, so each round sees what the previous one saved plus what the test changes in
// between.
TEST_F(MainForms, FirstStartDiagnosticModeAndTheCodesComeFromTheUsersSettings) {
    app::CreateAllWindows();
    EXPECT_TRUE(app::MainForm->Frame.FirstStart);
    // Copied into a string because the frame that holds it is destroyed before the later
    // comparison with the second start.
    const std::string code = app::MainForm->Frame.InstallationCode;
    EXPECT_TRUE(app::IsInstallationCode(code)) << code;
    EXPECT_EQ(UserValue("InstallationCode"), code);
    app::FreeAllWindows();

    // Settings are written before CreateAllWindows, because the frame takes them over while it is
    // being built.
    SetUserValue("Diagnostic", "1");
    SetUserValue("Instructor", "KEL B123 ROSSI");
    app::CreateAllWindows();
    EXPECT_TRUE(app::MainForm->Frame.FirstStart);  // the first activation never ran
    EXPECT_TRUE(app::MainForm->Shared.DiagnosticMode);
    EXPECT_EQ(app::MainForm->Research.OperatorCode, "KEL B123 ROSSI");
    EXPECT_EQ(app::MainForm->Frame.InstallationCode, code);  // kept for the installation
    app::FreeAllWindows();

    // Diagnostic mode was on with "1" in the round before. The text "yes" leaves it off, so a
    // non-empty value alone is not enough.
    SetUserValue("Diagnostic", "yes");
    SetUserValue("InstallationCode", "ab12");  // not a code: a new one is drawn and kept
    app::CreateAllWindows();
    EXPECT_FALSE(app::MainForm->Shared.DiagnosticMode);
    EXPECT_TRUE(app::IsInstallationCode(app::MainForm->Frame.InstallationCode));
    // The newly drawn code has to be saved as well as held in the frame; otherwise the next start
    // would find "ab12" again and draw yet another one.
    EXPECT_EQ(UserValue("InstallationCode"), app::MainForm->Frame.InstallationCode);
}

// Expected texts for one start language. All fields after the number are strings, so the compiler
// does not notice two swapped entries in the initialisers below; keep their order equal to the
// declaration. The hint fields hold the complete hint, with the short and the long text separated
// by a bar.
struct CaptionCase {
    int language;
    std::string frame, file, exitAction, close, forced, fastHelpHint, sendHint;
};

// Adds the parameter to the same fixture the other tests use, so that GetParam supplies one
// CaptionCase for each run.
class Captions : public MainWindowTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, EveryCommandShowsTheTextsOfTheStartLanguage) {
    const CaptionCase& c = GetParam();
    // Seeds a wrong row count on purpose. A start that appended to the table would end at 50 + 154
    // = 204, so the 154 expected below shows that the rows are counted afresh.
    shared::State().Language.TranslationRowCount = 50;  // whatever the table held before
    Start(c.language);
    app::TMainForm& m = *app::MainForm;
    EXPECT_EQ(m.Caption(), c.frame);
    EXPECT_EQ(m.File1.Caption(), c.file);
    // The third entry of the File menu and the Close tool button show Close; its last entry and the Exit tool
    // button show Exit.
    EXPECT_EQ(m.File1.Item(2)->Caption(), c.close);
    EXPECT_EQ(m.File1.Item(m.File1.Count() - 1)->Caption(), c.exitAction);
    EXPECT_EQ(m.ToolButton5.Caption(), c.exitAction);
    EXPECT_EQ(m.ToolButton5.Hint(), m.FileExit1.Hint());
    EXPECT_EQ(m.ToolButton3.Caption(), c.close);
    EXPECT_EQ(m.ChiusuraForzata1.Caption(), c.forced);
    EXPECT_EQ(m.ToolButton16.Hint(), c.fastHelpHint);
    EXPECT_EQ(m.ToolButton23.Hint(), c.sendHint);
    // Seven rows of the frame, the diver dialog's 138 list values, then the diving centres' nine professions.
    EXPECT_EQ(shared::State().Language.TranslationRowCount, 154);
    // The first index is the language and the second the row. The three blocks follow each other
    // as rows 0 to 6, 7 to 144 and 145 to 153, and the rows checked here lie at their edges: 6
    // ends the first block, 7 and 144 bound the second, and 153 ends the third. A row inserted in
    // one block shifts all rows behind it.
    EXPECT_EQ(shared::State().Language.TranslationTable[0][6], "Acqua di mare");
    EXPECT_EQ(shared::State().Language.TranslationTable[1][7], "YES");
    EXPECT_EQ(shared::State().Language.TranslationTable[0][144], "Buhlmann");
    EXPECT_EQ(shared::State().Language.TranslationTable[1][153], "OTHER");
    EXPECT_EQ(shared::State().Language.TranslationTable[2][2], "Décompression");
    // The first state of the commands.
    EXPECT_FALSE(m.FilePrintItem.Enabled());
    EXPECT_FALSE(m.FilePrintSetupItem.Enabled());
    EXPECT_TRUE(m.FileOptionsItem.Enabled());
    EXPECT_TRUE(m.FileNew1.Enabled());
    // Goes through pointers so that the frame's own buttons are examined.
    for (vcl::TToolButton* b : {&m.ToolButton20, &m.ToolButton22}) {
        EXPECT_FALSE(b->Visible());
        EXPECT_FALSE(b->Enabled());
    }
    EXPECT_FALSE(m.ToolButton23.Visible());
    EXPECT_FALSE(m.ProgressBar.Visible());
    EXPECT_EQ(m.ProgressBar.Step(), 1);
    EXPECT_EQ(m.OpenDialog.Filter.empty(), false);
}

// Creates one test per language. The lambda makes the language number the suffix of the test's
// name, which GoogleTest requires to be unique, so a second case for the same language would need
// another naming rule.
INSTANTIATE_TEST_SUITE_P(
    Languages, Captions,
    ::testing::Values(
        CaptionCase{0, "Simulatore di immersioni subacquee", "&Archivio", "&Esce dal programma", "&Chiude l'immersione",
                    "Eliminazione Forzata", "Abilita la Guida Rapida|Abilita la modalità Guida Rapida",
                    "Invia i dati al centro di elaborazione dati|Invia i dati al centro di elaborazione dati"},
        CaptionCase{1, "Dives simulator", "&File", "E&xit", "&Close", "Delete all",
                    "Enable fast help|Enable the fast help",
                    "Sent the data to data-processing center|Sent the data to data-processing center"},
        CaptionCase{2, "Simulateur de plongées sous-marines", "&Archive", "&Quittez le programme", "&Fermez la plongée",
                    "Elimination forcée", "Activez le guide Rapide|Activez le mode Guide Rapide",
                    "Envoyez les données au centre d'élaboration de données|Envoyez les données au centre "
                    "d'élaboration de données"}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::to_string(info.param.language); });

// Saves pictures of the frame and two of its menus for both languages. Nothing compares their
// pixels; the test fails only if a widget is missing, a picture is empty or it cannot be saved.
TEST_F(MainForms, FrameIsCapturedInItalianAndInEnglish) {
    for (int language : {0, 1}) {
        Start(language);
        ShowFrame();
        // The child gives the frame an open dive window to show in the picture. It is held by a
        // raw pointer and released at the end of each round, before the frame goes.
        auto* child = new TMDIChild(documentsDir + "/Quorvatek/Pelagor/Immersione.gfs");
        child->SetBounds(20, 20, 480, 300);
        child->Show();
        EXPECT_TRUE(app::MainForm->Active());
        EXPECT_NE(app::MainForm->MdiArea(), nullptr);
        ASSERT_NE(app::MainForm->Window()->menuBar(), nullptr);
        QPixmap shot = app::MainForm->Window()->grab();
        ASSERT_FALSE(shot.isNull());
        std::string name = language == 0 ? "/main-italian.png" : "/main-english.png";
        EXPECT_TRUE(shot.save(vcl::ToQString(ArtifactDir() + name)));
        // The File and Help menus as they drop down.
        for (vcl::TMenuItem* menu : {&app::MainForm->File1, &app::MainForm->Help1}) {
            QMenu* list = menu->QtMenu();
            ASSERT_NE(list, nullptr);
            // The menu was never popped up, so its style and size are settled by hand before it is
            // drawn. The file name joins language and menu, so the Help menu in the second round
            // becomes main-english-help.png.
            list->ensurePolished();
            list->adjustSize();
            std::string file = std::string(language == 0 ? "/main-italian-" : "/main-english-") +
                               (menu == &app::MainForm->File1 ? "file.png" : "help.png");
            EXPECT_TRUE(list->grab().save(vcl::ToQString(ArtifactDir() + file)));
        }
        vcl::Free(child);
        // Ends the round completely, so that the next language begins with a new frame.
        app::FreeAllWindows();
    }
}

TEST_F(MainForms, TheMessageLoopEndsWhenTheFrameClosesAndTheWindowsAreFreed) {
    Start(0);
    // The answer is set before the loop runs, because a modal splash would otherwise wait for a
    // user and hold up the test.
    vcl::modal::Answer(vcl::mrOk);  // the splash
    // A zero delay puts the exit action into the event queue, so it is executed once Run is
    // processing events and not before.
    QTimer::singleShot(0, [] { app::MainForm->FileExit1Execute(nullptr); });
    // Terminates the application after 5000 ms if the exit action has not ended the loop, so a
    // failure cannot hang the test run.
    QTimer safety;
    QObject::connect(&safety, &QTimer::timeout, [] { vcl::Application().Terminate(); });
    safety.start(5000);
    vcl::Application().Run();
    EXPECT_TRUE(safety.isActive()) << "the loop ended only by the safety timer";
    // Called after the loop has returned, in the place where the other tests use FreeAllWindows.
    // Afterwards the frame handle is null and the Screen is empty.
    app::ForgetAllWindows();
    EXPECT_EQ(app::MainForm, nullptr);
    EXPECT_EQ(vcl::Screen().FormCount(), 0);
}

// The import builds real dive forms through the hooks the windows' wiring installs, and loses them with the windows.
TEST_F(MainForms, TheImportBuildsDiveFormsThroughTheInstalledHooks) {
    // Building the windows also installs the import's hooks, so this comes before the dive form is
    // built.
    app::CreateAllWindows();
    // Supplies a fixed diver in place of one chosen in a window. The accessor returns the stored
    // callable by reference, and the last check of the test shows that it is emptied together with
    // the windows.
    research::DiveFormDiverSource() = [] {
        return research::DiveFormDiver{"ROSSI MARIO 1970-06-05", "1970-06-05", {}, {}};
    };
    const std::string folder = Scratch("diver");
    vcl::ForceDirectories(folder);
    shared::State().CurrentFileSlots.DiveFormFile = folder + "/2016-02-01 10-25-00.txt";
    // The surface interval set here is followed through the whole import: BuildDiveForm returns
    // it, and the stored file gives it back as values[4].
    imports::State().Main.CurrentDiveValues[imports::ImmCorStrIntervalloDiSuperficie] = "01:30";
    // Drops the calls recorded during the start, so that the list, if not empty later, can only
    // contain hooks missed by the two import calls below.
    UnsetHookCalls().clear();
    EXPECT_EQ(imports::BuildDiveForm(), "01:30");
    imports::SetDiveFormSourceLogbookFile("C:\\Log\\book.csv");
    // The dive list's check mark, set by each of the two constructions, goes to the dive page: nothing waits.
    EXPECT_TRUE(UnsetHookCalls().empty()) << UnsetHookCalls().front();
    // Reads the form back from disk into a new object, so the checks see what was really saved.
    // Both values have to be present: the logbook name written by the second call must not cost
    // the interval written by the first.
    research::ModuloImmersione stored;
    stored.SetFormFile(shared::State().CurrentFileSlots.DiveFormFile);
    stored.Load();
    EXPECT_EQ(stored.values[4], "01:30");
    EXPECT_EQ(stored.DiveDataBlock[15], "C:\\Log\\book.csv");
    app::FreeAllWindows();
    // A callable tests false when it is empty. This keeps later imports from calling into windows
    // that no longer exist.
    EXPECT_FALSE(imports::DiveFormHooks().Build);
    EXPECT_FALSE(research::DiveFormDiverSource());
}
