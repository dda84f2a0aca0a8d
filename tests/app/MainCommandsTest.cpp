// The frame's commands: fast help, printing, profile windows, the forwarding to other subsystems, the web
// pages, the operator change and the shutdown.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>

#include "MainWindowFixture.h"
#include "MessageBoxes.h"
#include "app/About.h"
#include "app/ChartPens.h"
#include "app/FrameSettings.h"
#include "app/Options.h"
#include "app/Shutdown.h"
#include "app/TextForm.h"
#include "common/Introduction.h"
#include "common/Language.h"
#include "common/UnsetHooks.h"
#include "profile/GfsFixtures.h"
#include "profile/computation/Immersione.h"
#include "profile/files/GfsRecord.h"
#include "profile/methods/DecoMethods.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/tracing/CameraForm.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/WatchForm.h"
#include "research/records/ResearchState.h"
#include "research/session/ResearchServices.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/Dialogs.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Help.h"
#include "vcl/Launcher.h"
#include "vcl/Printers.h"
#include "vcl/Rtf.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

using namespace common;
using namespace profile;
using namespace app;

class MainCommands : public MainWindowTest {
protected:
    // A later start in `language`, the frame shown, the launcher recording.
    void Open(int language) {
        Start(language);
        ShowFrame();
        launched = &vcl::InstallLaunchRecorder();
        UnsetHookCalls().clear();
        // The research routines stand in: these tests check only which one a command or tick runs.
        research::RoutineSeams() = {[] {
                                        // The workflow clears its two resume requests at its start.
                                        research::State().Requests.ResumeWorkflowOnProfileClose = false;
                                        research::State().Requests.ResumeWorkflowAfterTracing = false;
                                        NoWindowInstalled("GestisciModuli");
                                    },
                                    [] { UnsetHookCalls().push_back("SendDataToCentre"); },
                                    [] { NoWindowInstalled("SendOutgoingEmails"); }};
    }
    TMDIChild* Profile(const std::string& name) {
        auto* child = new TMDIChild(MainForm->Shared.ProgramPaths.UserProgramFolder + "/" + name);
        child->Show();
        return child;
    }
    std::vector<vcl::LaunchCall>& Launched() { return launched->calls; }

    vcl::LaunchRecorder* launched = nullptr;
};

using Handler = void (TMainForm::*)(vcl::TObject*);

TEST_F(MainCommands, WithFastHelpOnACommandShowsItsTopicInsteadOfRunning) {
    vcl::ForceDirectories(programDir + "/help/it");
    for (const char* page : {"index", "13", "14", "15", "16", "17", "18", "31", "32", "33", "34", "36", "54", "55"})
        WriteText(programDir + "/help/it/" + page + ".html", "<html></html>");
    Open(0);
    TMDIChild* child = Profile("Tuffo.gfs");
    struct Case {
        Handler handler;
        int topic;
    } cases[] = {
        {&TMainForm::FileClose1Execute, 13},     {&TMainForm::FilePrintExecute, 14},
        {&TMainForm::FilePrintSetupExecute, 15}, {&TMainForm::FileMetodsExecute, 16},
        {&TMainForm::FileOptionsExecute, 17},    {&TMainForm::FileExit1Execute, 18},
        {&TMainForm::Contents1Click, 31},        {&TMainForm::TopicSearch1Click, 32},
        {&TMainForm::HelponHelp2Click, 33},      {&TMainForm::HelpAbout1Execute, 34},
        {&TMainForm::ChiusuraForzata1Click, 36}, {&TMainForm::FileTablesExecute, 54},
        {&TMainForm::FileFormsExecute, 55},
    };
    for (const Case& c : cases) {
        MainForm->GuidaRapida1Click(nullptr);
        ASSERT_TRUE(MainForm->Shared.OptionFlags.FastHelpOn);
        ASSERT_TRUE(MainForm->ToolButton16.Down());
        Launched().clear();
        (MainForm->*c.handler)(nullptr);
        std::string page = programDir + "/help/it/" + std::to_string(c.topic) + ".html";
        EXPECT_EQ(Launched(), (std::vector<vcl::LaunchCall>{{vcl::LaunchVerb::OpenDocument, page, {}, false}}))
            << c.topic;
        EXPECT_FALSE(MainForm->Shared.OptionFlags.FastHelpOn) << c.topic;
        EXPECT_FALSE(MainForm->ToolButton16.Down()) << c.topic;
        EXPECT_EQ(MainForm->ToolButton16.Hint(), "Abilita la Guida Rapida") << c.topic;
    }
    // None of the commands ran.
    EXPECT_TRUE(UnsetHookCalls().empty());
    EXPECT_TRUE(child->Visible());
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_FALSE(OptionsForm->Visible());
}

TEST_F(MainCommands, FastHelpSwitchTogglesTheButtonAndItsHint) {
    Open(1);
    MainForm->HelpGuiRap1.Execute();
    EXPECT_TRUE(MainForm->Shared.OptionFlags.FastHelpOn);
    EXPECT_TRUE(MainForm->ToolButton16.Down());
    EXPECT_EQ(MainForm->ToolButton16.Hint(), "Disable Fast Help|Disable Fast Help");
    MainForm->GuidaRapida1.Click();
    EXPECT_FALSE(MainForm->Shared.OptionFlags.FastHelpOn);
    EXPECT_FALSE(MainForm->ToolButton16.Down());
    EXPECT_EQ(MainForm->ToolButton16.Hint(), "Enable Fast Help");
}

TEST_F(MainCommands, HelpContentsWithoutHelpFilesSaysSoInTheLanguage) {
    Open(1);
    vcl::modal::Answer(vcl::mrOk);
    MainForm->Contents1.Click();
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].title, "Information");
    EXPECT_EQ(vcl::modal::Records()[0].text, vcl::MissingHelpMessage(1));
    EXPECT_TRUE(Launched().empty());

    vcl::ForceDirectories(programDir + "/help/en");
    WriteText(programDir + "/help/en/index.html", "<html></html>");
    MainForm->HelponHelp2Click(nullptr);
    EXPECT_EQ(
        Launched(),
        (std::vector<vcl::LaunchCall>{{vcl::LaunchVerb::OpenDocument, programDir + "/help/en/index.html", {}, false}}));
}

class FilePrint : public MainCommands {
protected:
    void SetUp() override {
        MainCommands::SetUp();
        Open(1);
        paths = &MainForm->Shared.ProgramPaths;
    }
    void Report(const std::string& name) {
        WriteText(ReportFilePath(paths->UserProgramFolder + "/" + name + ".gfs"), "{\\rtf1 report}");
    }
    // The preview in English, then the print dialog answered `print`.
    void ExpectPreviewAndPrintDialog(int print) {
        vcl::modal::Script([this](vcl::ModalRequest& r) {
            EXPECT_EQ(r.kind, vcl::ModalKind::Form);
            EXPECT_EQ(r.subject, TextForm);
            EXPECT_EQ(r.title, "Preview report, ready to print");
            popupInPreview.push_back(TextForm->PopupMenuText.AutoPopup());
            previewed.push_back(TextForm->RichEditText.Lines().Text());
            TextForm->RichEditText.Lines().SetText("Relazione dell'immersione");
            return vcl::mrOk;
        });
        vcl::modal::Script([print](vcl::ModalRequest& r) {
            EXPECT_EQ(r.kind, vcl::ModalKind::PrintDialog);
            return print;
        });
    }

    // The viewer's own save and print menu, seen during each preview.
    std::vector<bool> popupInPreview;
    // The viewer's text as each preview opened.
    std::vector<std::string> previewed;
    const ProgramPaths* paths = nullptr;
};

TEST_F(FilePrint, NothingHappensWithoutAProfileWindowOrItsReport) {
    MainForm->FilePrintExecute(nullptr);
    EXPECT_TRUE(UnsetHookCalls().empty());
    Profile("Tuffo.gfs");
    vcl::modal::Answer(vcl::mrOk);
    MainForm->FilePrintExecute(nullptr);
    // A new profile has no report yet: the user is told so and nothing is previewed.
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].kind, vcl::ModalKind::MessageBox);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "The report of the dive " + paths->UserProgramFolder + "/Tuffo.gfs is not available for printing.");
    EXPECT_FALSE(vcl::FileExists(paths->PrintTextFile));
    EXPECT_TRUE(TextForm->PopupMenuText.AutoPopup());
    EXPECT_TRUE(Launched().empty());
}

TEST_F(FilePrint, TheReportIsPreviewedSavedAndPrintedWithTheChartWhenThereIsOne) {
    Profile("Senza grafico.gfs");
    Report("Senza grafico");
    ExpectPreviewAndPrintDialog(vcl::mrOk);
    MainForm->FilePrintExecute(nullptr);
    // The previewed text is what goes to the printer, as rich text.
    vcl::TStringList printed;
    ASSERT_TRUE(vcl::LoadRtfFile(paths->PrintTextFile, printed));
    EXPECT_EQ(printed.Text(), "Relazione dell'immersione\r\n");
    EXPECT_EQ(previewed, (std::vector<std::string>{"report\r\n"}));
    EXPECT_EQ(popupInPreview, (std::vector<bool>{false}));
    EXPECT_TRUE(TextForm->PopupMenuText.AutoPopup());
    EXPECT_EQ(Launched(),
              (std::vector<vcl::LaunchCall>{{vcl::LaunchVerb::PrintFile, paths->PrintTextFile, {}, false}}));

    Launched().clear();
    Profile("Con grafico.gfs");
    Report("Con grafico");
    std::string chart = WriteText(ProfileBitmapPath(paths->UserProgramFolder + "/Con grafico.gfs"), "BM");
    ExpectPreviewAndPrintDialog(vcl::mrOk);
    MainForm->FilePrintExecute(nullptr);
    EXPECT_EQ(Launched(), (std::vector<vcl::LaunchCall>{{vcl::LaunchVerb::PrintFile, paths->PrintTextFile, {}, false},
                                                        {vcl::LaunchVerb::PrintFile, chart, {}, false}}));
}

// "Print to file" in the print dialog: the report and its chart go, through the program's printer, into that
// file as one document, and no other dialog asks for a file.
TEST_F(FilePrint, PrintedToAFileChosenInThePrintDialogTheReportAndChartAreWrittenThere) {
    vcl::SetLauncher(nullptr);  // the program's own printing, not a recorder
    Profile("Con grafico.gfs");
    Report("Con grafico");
    vcl::TBitmap picture;
    picture.SetSize(300, 200);
    picture.Canvas().TextOut(10, 10, "Grafico");
    picture.SaveToFile(ProfileBitmapPath(paths->UserProgramFolder + "/Con grafico.gfs"));
    const std::string chosen = Scratch("Stampa della relazione.pdf");
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::Form);
        TextForm->RichEditText.Lines().SetText("Relazione dell'immersione");
        return vcl::mrOk;
    });
    vcl::modal::Script([&chosen](vcl::ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::PrintDialog);
        vcl::PrinterDevice().setOutputFormat(QPrinter::PdfFormat);
        vcl::PrinterDevice().setOutputFileName(vcl::ToQString(chosen));
        return vcl::mrOk;
    });
    MainForm->FilePrintExecute(nullptr);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    for (const vcl::ModalRecord& r : vcl::modal::Records())
        EXPECT_NE(r.kind, vcl::ModalKind::SaveDialog) << r.title;
    const std::string pdf = ReadText(chosen);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // Two pages: the report's, then the chart's.
    std::size_t pages = 0;
    for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u);
}

// A report paragraph far wider than the page: the preview shows it as the page takes it, in lines none of which
// runs off at the right, every word kept.
TEST_F(FilePrint, ThePreviewShowsTheReportAsThePageTakesItNoLineRunningOff) {
    Profile("Lungo.gfs");
    std::string paragraph;
    for (int i = 1; i <= 80; ++i)
        paragraph += "tappa" + std::to_string(i) + " ";
    paragraph += "fine";
    WriteText(ReportFilePath(paths->UserProgramFolder + "/Lungo.gfs"), "{\\rtf1 Relazione\\par " + paragraph + "}");
    int hiddenPixels = -1;
    std::vector<std::string> shown;
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, TextForm);
        hiddenPixels = TextForm->RichEditText.Editor()->horizontalScrollBar()->maximum();
        shown = TextForm->RichEditText.Lines().Lines();
        return vcl::mrOk;
    });
    vcl::modal::Answer(vcl::mrCancel);  // the print dialog
    MainForm->FilePrintExecute(nullptr);
    EXPECT_EQ(hiddenPixels, 0);
    ASSERT_GT(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Relazione");
    std::string joined;
    for (size_t i = 1; i < shown.size(); ++i)
        joined += (i > 1 ? " " : "") + shown[i];
    EXPECT_EQ(joined, paragraph);
}

// The method picked in the profile window is the one printed: its report and its chart, not those of the method
// the profile opened with (a profile opened with Hld5 and shown with Bh16 printed the Hld5 report).
TEST_F(FilePrint, APickedMethodIsPrintedWithItsReportAndChart) {
    const std::string file =
        WriteText(paths->UserProgramFolder + "/Metodo.gfs", std::string(GfsBytes(gfsfixtures::AirSquareDive())));
    TMDIChild* child = Profile("Metodo.gfs");
    ASSERT_TRUE(child->IsLoaded());
    constexpr int kBh16 = 9;
    ASSERT_EQ(DecoMethodTable.MethodName[kBh16], "method Bh16");
    ASSERT_NE(child->Profile->SelectedMethod, kBh16);
    // The report names the method by its description ("method Buhlmann ZH-L16C(applied to ..."); the preview
    // cuts it into the page's lines.
    const std::string opened = DecoMethodTable.MethodDescriptionEnglish[child->Profile->SelectedMethod].substr(0, 14);
    ASSERT_EQ(opened.find("ZH-L16C"), std::string::npos);
    child->popClick(kBh16 + 1);
    ASSERT_EQ(child->Profile->SelectedMethod, kBh16);
    const std::string chart = ProfileBitmapPath(file);
    vcl::DeleteFile(chart);

    ExpectPreviewAndPrintDialog(vcl::mrOk);
    MainForm->FilePrintExecute(nullptr);
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_NE(previewed[0].find("ZH-L16C(applied"), std::string::npos) << previewed[0];
    EXPECT_EQ(previewed[0].find(opened), std::string::npos) << previewed[0];
    // The chart printed is the one the window draws for the picked method, written for this print.
    ASSERT_TRUE(vcl::FileExists(chart));
    EXPECT_EQ(Launched(), (std::vector<vcl::LaunchCall>{{vcl::LaunchVerb::PrintFile, paths->PrintTextFile, {}, false},
                                                        {vcl::LaunchVerb::PrintFile, chart, {}, false}}));
    vcl::TBitmap printed;
    printed.LoadFromFile(chart);
    EXPECT_EQ(printed.Width(), child->ClientWidth());
    printed.SaveToFile(ArtifactDir() + "/print-picked-method.bmp");
}

TEST_F(FilePrint, ACancelledPrintDialogPrintsNothingAndGivesTheMenuBack) {
    Profile("Tuffo.gfs");
    Report("Tuffo");
    ExpectPreviewAndPrintDialog(vcl::mrCancel);
    MainForm->FilePrintExecute(nullptr);
    EXPECT_TRUE(vcl::FileExists(paths->PrintTextFile));
    EXPECT_TRUE(Launched().empty());
    EXPECT_EQ(popupInPreview, (std::vector<bool>{false}));
    EXPECT_TRUE(TextForm->PopupMenuText.AutoPopup());
}

TEST_F(MainCommands, CloseAndTheProfileButtonsActOnTheActiveProfileWindow) {
    Open(0);
    MainForm->FileClose1Execute(nullptr);  // no profile window: nothing
    MainForm->ToolButton20Click(nullptr);
    EXPECT_TRUE(UnsetHookCalls().empty());

    TMDIChild* first = Profile("Primo.gfs");
    TMDIChild* second = Profile("Secondo.gfs");
    ASSERT_EQ(MainForm->ActiveMDIChild(), second);
    // The report button shows the active window's report in place of its chart; the other shows the chart again.
    MainForm->ToolButton22.Click();
    EXPECT_TRUE(second->Memo1.Visible());
    EXPECT_FALSE(first->Memo1.Visible());
    MainForm->ToolButton20.Click();
    EXPECT_FALSE(second->Memo1.Visible());
    MainForm->Shared.OptionFlags.PreviousDiveSet = true;
    MainForm->Profile.PlannedDiveMode = true;
    MainForm->FileClose1.Execute();
    vcl::FlushReleases();
    // The previous dive ends: the parameters are saved again, without a question.
    EXPECT_TRUE(UnsetHookCalls().empty());
    EXPECT_TRUE(vcl::FileExists(TPreferencesForm::SummaryFile()));
    EXPECT_FALSE(MainForm->Shared.OptionFlags.PreviousDiveSet);
    EXPECT_FALSE(MainForm->Profile.PlannedDiveMode);
    EXPECT_EQ(MainForm->MDIChildCount(), 1);
    EXPECT_EQ(MainForm->ActiveMDIChild(), first);
}

// The File menu as the user reads it, in each language: every item linked to its own command, so that the
// third (Close, once linked to Exit) closes the active profile alone and the program goes on.
TEST_F(MainCommands, TheFileMenuShowsCloseAndItsThirdItemClosesOnlyTheActiveProfile) {
    const std::vector<std::vector<std::string>> captions = {
        {"&Nuova immersione", "Apre un'&immersione", "&Chiude l'immersione", "&Esce dal programma"},
        {"&New simulated dive", "&Open a dive", "&Close", "E&xit"},
        {"&Nouvelle plongée", "&Ouvrez une plongée", "&Fermez la plongée", "&Quittez le programme"},
    };
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        Open(language);
        TMainForm& m = *MainForm;
        const std::vector<std::pair<vcl::TMenuItem*, vcl::TAction*>> items = {
            {&m.FileNewItem, &m.FileNew1},
            {&m.FileOpenItem, &m.FileOpen1},
            {&m.FileCloseItem, &m.FileClose1},
            {&m.N1, nullptr},
            {&m.FilePrintItem, &m.FilePrint},
            {&m.FilePrintSetupItem, &m.FilePrintSetup},
            {&m.N2, nullptr},
            {&m.FileMetodsItem, &m.FileMetods},
            {&m.FileTablesItem, &m.FileTables},
            {&m.FileFormsItem, &m.FileForms},
            {&m.FileOptionsItem, &m.FileOptions},
            {&m.N3, nullptr},
            {&m.FileExitItem, &m.FileExit1},
        };
        ASSERT_EQ(m.File1.Count(), static_cast<int>(items.size()));
        for (int i = 0; i < m.File1.Count(); ++i) {
            EXPECT_EQ(m.File1.Item(i), items[static_cast<std::size_t>(i)].first) << i;
            EXPECT_EQ(m.File1.Item(i)->Action(), items[static_cast<std::size_t>(i)].second) << i;
        }
        const std::vector<std::string> shown = {m.FileNewItem.Caption(), m.FileOpenItem.Caption(),
                                                m.FileCloseItem.Caption(), m.FileExitItem.Caption()};
        EXPECT_EQ(shown, captions[static_cast<std::size_t>(language)]);
        EXPECT_EQ(m.FileCloseItem.ShortCut(), vcl::TextToShortCut("Ctrl+Q"));

        TMDIChild* first = Profile("Primo.gfs");
        TMDIChild* second = Profile("Secondo.gfs");
        ASSERT_EQ(m.ActiveMDIChild(), second);
        // Chosen in the open menu, as the keyboard or the mouse chooses it.
        m.FileCloseItem.QtAction()->trigger();
        vcl::FlushReleases();
        EXPECT_TRUE(vcl::modal::Records().empty());
        EXPECT_TRUE(m.Visible());
        ASSERT_EQ(m.MDIChildCount(), 1);
        EXPECT_EQ(m.ActiveMDIChild(), first);
        // The next choice closes the other; with none left, Close does nothing.
        m.FileCloseItem.QtAction()->trigger();
        vcl::FlushReleases();
        m.FileCloseItem.QtAction()->trigger();
        vcl::FlushReleases();
        EXPECT_EQ(m.MDIChildCount(), 0);
        EXPECT_TRUE(m.Visible());
        FreeAllWindows();
    }
}

TEST_F(MainCommands, ClosingAProfileClosesThePanelsThatShowItsValuesByEveryRoad) {
    Open(1);
    profile::WindowState().ShowTablesView = false;
    const std::vector<std::pair<std::string, std::function<void(TMDIChild&)>>> roads = {
        {"Ctrl+Q", [](TMDIChild&) { vcl::IsShortCut(MainForm, vcl::TextToShortCut("Ctrl+Q")); }},
        {"title-bar X", [](TMDIChild& child) { static_cast<QMdiSubWindow*>(child.GeometryWidget())->close(); }},
        {"File-New's close of every window", [](TMDIChild& child) { child.Close(); }},
    };
    for (const auto& [road, close] : roads) {
        TMDIChild* child = Profile("Tuffo.gfs");
        // Ctrl+T is the profile window's while it is the active one: its tables view, shown with the panel.
        vcl::IsShortCut(MainForm, vcl::TextToShortCut("Ctrl+T"));
        ASSERT_TRUE(profile::WindowState().ShowTablesView) << road;
        WatchForm->Show();
        ASSERT_TRUE(TabelForm1.IfBuilt() && TabelForm1->Visible()) << road;
        ASSERT_TRUE(ComputerForm1.IfBuilt() && ComputerForm1->Visible()) << road;
        close(*child);
        QApplication::processEvents();
        vcl::FlushReleases();
        EXPECT_EQ(MainForm->MDIChildCount(), 0) << road;
        EXPECT_FALSE(TabelForm1->Visible()) << road;
        EXPECT_FALSE(ComputerForm1->Visible()) << road;
        EXPECT_FALSE(WatchForm->Visible()) << road;
        profile::WindowState().ShowTablesView = false;
    }
}

TEST_F(MainCommands, AProfileWindowBeingTracedHoldsTheFileCommandsUntilItCloses) {
    Open(0);
    TMainForm& m = *MainForm;
    // A name without a file is a new profile, traced in real time: nothing else may be opened or made meanwhile.
    TMDIChild* traced = Profile("Nuovo.gfs");
    traced->FormActivate(traced);
    EXPECT_FALSE(m.FileOpen1.Enabled());
    for (vcl::TAction* action : {&m.FileNew1, &m.FileMetods, &m.FileOptions})
        EXPECT_FALSE(action->Enabled());
    EXPECT_FALSE(m.FileOptionsItem.Enabled());
    EXPECT_EQ(m.ToolButton22.Hint(),
              "Mostra il rapporto sull'immersione|Mostra il rapporto sull'immersione "
              "contenuta nella finestra attiva");
    traced->Close();
    vcl::FlushReleases();
    EXPECT_TRUE(m.FileOpen1.Enabled());
    for (vcl::TAction* action : {&m.FileNew1, &m.FileMetods, &m.FileOptions})
        EXPECT_TRUE(action->Enabled());
    EXPECT_TRUE(m.FileOptionsItem.Enabled());
}

TEST_F(MainCommands, CommandsOfOtherSubsystemsAreHandedOn) {
    Open(0);
    MainForm->Research.ResumedSessionName = "Sessione vecchia";
    struct Case {
        std::function<void()> choose;
        std::vector<std::string> calls;
    } cases[] = {
        // File-New asks first (its run is tested on its own).
        {[] {
             vcl::modal::Answer(vcl::mrCancel);
             MainForm->FileNewItem.Click();
             EXPECT_EQ(vcl::modal::Records().back().text.substr(0, 56),
                       "Vuoi creare il profilo di una nuova immersione simulata?");
         },
         {}},
        // File-Open shows its dialog (its run is tested on its own).
        {[] {
             vcl::modal::Answer(vcl::mrCancel);
             vcl::IsShortCut(MainForm, vcl::TextToShortCut("Ctrl+O"));
             EXPECT_EQ(vcl::modal::Records().back().title, "Apri un file contenente un Profilo d'Immersione");
         },
         {}},
        // The methods check asks first (its run is tested on its own).
        {[] {
             vcl::modal::Answer(vcl::mrCancel);
             MainForm->FileMetodsItem.Click();
         },
         {}},
        {[] { MainForm->FileFormsItem.Click(); }, {"GestisciModuli"}},
        // The menu item is enabled only while a session file exists; it runs the recoverable deletion, whose
        // first question kept on OK keeps the session (its roads are tested on their own).
        {[] {
             vcl::modal::Answer(vcl::mrOk);
             MainForm->ChiusuraForzata1Click(nullptr);
             EXPECT_EQ(vcl::modal::Records().back().text.substr(0, 77),
                       "E' possibile eliminare completamente questa sessione di raccolta dati in caso");
         },
         {}},
        {[] { MainForm->ToolButton23.Click(); }, {"SendDataToCentre"}},
        {[] { MainForm->FormDblClick(nullptr); }, {}},  // only in diagnostic mode
        {[] {
             // The segmented profile designer, shown modally.
             MainForm->Shared.DiagnosticMode = true;
             vcl::modal::Script([](vcl::ModalRequest& r) {
                 EXPECT_EQ(r.subject, CameraForm);
                 return vcl::mrCancel;
             });
             MainForm->FormDblClick(nullptr);
             EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
         },
         {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        UnsetHookCalls().clear();
        cases[i].choose();
        EXPECT_EQ(UnsetHookCalls(), cases[i].calls) << i;
    }
    EXPECT_EQ(MainForm->Research.ResumedSessionName, "");
    EXPECT_FALSE(MainForm->Research.FormsCommandRunning);

    MainForm->FileOptionsItem.Click();
    EXPECT_TRUE(OptionsForm->Visible());
}

TEST_F(MainCommands, AboutAndUpdateCommandsRunTheAboutBoxes) {
    Open(0);
    // The About box, then the licence in the text viewer (the information file is not shipped: the licence stays).
    std::vector<std::pair<vcl::TObject*, std::string>> shown;
    for (int i = 0; i < 3; ++i) {
        vcl::modal::Script([&shown](vcl::ModalRequest& r) {
            shown.emplace_back(r.subject, r.title);
            return vcl::mrOk;
        });
    }
    MainForm->HelpAboutItem.Click();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::pair<vcl::TObject*, std::string>{AboutBox, "Informazioni"}));
    EXPECT_EQ(shown[1], (std::pair<vcl::TObject*, std::string>{TextForm,
                                                               "Contratto di licenza e scarico di "
                                                               "responsabilità"}));
    EXPECT_EQ(shown[2], (std::pair<vcl::TObject*, std::string>{TextForm, "Ringraziamenti ed informazioni"}));
    EXPECT_GT(TextForm->RichEditText.Lines().Count(), 10);
    EXPECT_TRUE(MainForm->Frame.Requests.AboutAutoClose);
    EXPECT_EQ(MainForm->Frame.Requests.AboutCloseTicks, 48);

    // The test's program folder is not a "Pelagor" folder: the update command only says so.
    vcl::modal::Answer(vcl::mrOk);
    MainForm->Aggiornamenti1.Click();
    ASSERT_EQ(vcl::modal::Records().size(), 4u);
    EXPECT_EQ(vcl::modal::Records()[3].text.rfind("Il programma non è stato installato nella posizione prevista", 0),
              0u);
    EXPECT_TRUE(Launched().empty());
}

// The About command shows its box, then the licence and the acknowledgements in the text viewer; once the user has
// closed all three, Ctrl+L typed on the frame runs the frame's Forms command, never a button of those windows.
TEST_F(MainCommands, CtrlLAfterTheAboutBoxRunsTheFormsCommandOnce) {
    Open(1);
    std::vector<std::string> shown;
    vcl::modal::Script([&shown](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, AboutBox);
        shown.push_back(r.title);
        AboutBox->BitBtn1.Click();
        return AboutBox->ModalResult();
    });
    for (int i = 0; i < 2; ++i) {
        vcl::modal::Script([&shown](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, TextForm);
            shown.push_back(r.title);
            return vcl::mrOk;
        });
    }
    MainForm->HelpAboutItem.Click();
    EXPECT_EQ(shown, (std::vector<std::string>{"About", "Contract of license and exclusion of liability",
                                               "Thanks and informations"}));
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_FALSE(TextForm->Visible());

    // The key as the frame receives it from the keyboard: no window of the About command shows again (a dialog the
    // script does not expect would fail the test), and the Forms command runs once.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QApplication::sendEvent(MainForm->ClientWidget(), &press);
    EXPECT_EQ(UnsetHookCalls(), (std::vector<std::string>{"GestisciModuli"}));
    EXPECT_EQ(vcl::modal::Records().size(), 3u);
}

TEST_F(MainCommands, WebPagesOpenOnlyForAnOnlineUser) {
    Open(1);
    vcl::TMenuItem* items[] = {&MainForm->DomandeFrequenti1, &MainForm->ProblemiRiscontrati1,
                               &MainForm->SitoWebSupporto1};
    for (size_t i = 0; i < 3; ++i) {
        vcl::modal::Answer(vcl::mrCancel);
        items[i]->Click();
        EXPECT_TRUE(Launched().empty());
        EXPECT_FALSE(MainForm->Frame.Requests.ExternalPageOpened);

        vcl::modal::Answer(vcl::mrOk);
        items[i]->Click();
        EXPECT_EQ(Launched(),
                  (std::vector<vcl::LaunchCall>{{vcl::LaunchVerb::OpenUrl, kDefaultWebPages[i], {}, false}}));
        EXPECT_TRUE(MainForm->Frame.Requests.ExternalPageOpened);
        EXPECT_FALSE(MainForm->Frame.Requests.CloseRequested);
        Launched().clear();
        MainForm->Frame.Requests.ExternalPageOpened = false;
    }
    const auto& asked = vcl::modal::Records().back();
    EXPECT_EQ(asked.title, "Dialog window");
    EXPECT_EQ(asked.text, "Are you online?");

    // Where the browser may not come up by itself the address goes to the clipboard and the program closes.
    SetUserValue("SupportPage", "https://www.example.org/pelagor");
    MainForm->Shared.WindowsVersionFlags.OnWindows10 = true;
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    MainForm->SitoWebSupporto1Click(nullptr);
    EXPECT_EQ(vcl::Clipboard().AsText(), "https://www.example.org/pelagor");
    EXPECT_EQ(vcl::modal::Records().back().text,
              "If the Web page will not appear within a few seconds you can enter in the browser the address :\n\n"
              "https://www.example.org/pelagor (This address has been copied in the notes).");
    EXPECT_TRUE(MainForm->Frame.Requests.CloseRequested);
}

class OperatorChange : public MainCommands {
protected:
    void SetUp() override {
        MainCommands::SetUp();
        SetUserValue("Instructor", "KEL B123 ROSSI");
        Open(0);
    }
    // The one-line input dialog: notes what it shows, then the user types `typed` and presses its button.
    void Type(const std::string& typed) {
        vcl::modal::Script([this, typed](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, IntroductionForm);
            TIntroductionForm& form = *IntroductionForm;
            asked.push_back(form.Caption() + "|" + form.Label1.Caption() + "|" + form.Label2.Caption() + "|" +
                            form.Edit.Text());
            form.Edit.SetText(typed);
            form.Button.Click();
            return vcl::mrNone;
        });
    }
    std::vector<std::string> asked;
};

TEST_F(OperatorChange, ACorrectCodeOrTheSameCodeRetypedChangesNothing) {
    vcl::modal::Answer(vcl::mrOk);  // the code is correct
    MainForm->ModificaOperatore.Click();
    EXPECT_TRUE(asked.empty());

    vcl::modal::Answer(vcl::mrCancel);
    Type("KEL B123 ROSSI   ");
    MainForm->ModificaOperatoreClick(nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"Modifica del codice identificativo dell'operatore|Modifica il codice "
                                               "identificativo dell'operatore|e poi premi il pulsante.|KEL B123 "
                                               "ROSSI"}));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Il codice identificativo dell'operatore \"KEL B123 ROSSI\" è corretto?",
                           "Il codice identificativo dell'operatore \"KEL B123 ROSSI\" è corretto?",
                       }));
    EXPECT_FALSE(MainForm->Frame.Requests.CloseRequested);
}

TEST_F(OperatorChange, ARefusedCodeIsReportedAndTheOldOneStays) {
    vcl::modal::Answer(vcl::mrCancel);
    Type("KEL B1234ROSSI");
    vcl::modal::Answer(vcl::mrOk);
    MainForm->ModificaOperatoreClick(nullptr);
    EXPECT_EQ(Boxes().back(), "Il nuovo codice identificativo digitato \"KEL B1234ROSSI\" non è corretto.");
    EXPECT_EQ(MainForm->Research.OperatorCode, "KEL B123 ROSSI");
    EXPECT_EQ(UserValue("Instructor"), "KEL B123 ROSSI");
}

TEST_F(OperatorChange, AConfirmedCodeIsSavedAndTheProgramAsksToClose) {
    vcl::modal::Answer(vcl::mrCancel);
    Type("NORVEM F012 BETA");
    vcl::modal::Answer(vcl::mrCancel);  // not confirmed
    MainForm->ModificaOperatoreClick(nullptr);
    EXPECT_EQ(Boxes().back(), "Il nuovo codice identificativo digitato \"NORVEM F012 BETA\" è corretto?");
    EXPECT_EQ(UserValue("Instructor"), "KEL B123 ROSSI");

    vcl::modal::Answer(vcl::mrCancel);
    Type("NORVEM F012 BETA");
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    MainForm->ModificaOperatoreClick(nullptr);
    EXPECT_EQ(UserValue("Instructor"), "NORVEM F012 BETA");
    EXPECT_EQ(MainForm->Research.OperatorCode, "NORVEM F012 BETA");
    EXPECT_EQ(Boxes().back(), "Il programma verrà ora chiuso automaticamente.\n\nOccorrerà poi riavviarlo.");
    EXPECT_TRUE(MainForm->Frame.Requests.CloseRequested);
}

TEST_F(OperatorChange, ACodeThatCannotBeSavedIsReportedAndTheProgramGoesOn) {
    // A folder where the user's settings file goes: nothing can be written there.
    std::filesystem::remove(vcl::NativePath(configDir + "/user.ini"));
    std::filesystem::create_directory(vcl::NativePath(configDir + "/user.ini"));
    vcl::modal::Answer(vcl::mrCancel);
    Type("KEL F012 ALPHA");
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    MainForm->ModificaOperatoreClick(nullptr);
    EXPECT_EQ(Boxes().back(),
              "Non è stato possibile registrare il nuovo codice identificativo \"KEL F012 ALPHA\": il "
              "programma continua con il codice \"KEL B123 ROSSI\".");
    EXPECT_EQ(MainForm->Research.OperatorCode, "KEL B123 ROSSI");
    EXPECT_FALSE(MainForm->Frame.Requests.CloseRequested);
}

TEST_F(MainCommands, ExitCleansUpAndClosesTheProfileWindowsLastFirst) {
    Open(0);
    TMainForm& m = *MainForm;
    const std::string session = m.Shared.ProgramPaths.DriveWorkFolder + "/Sessione";
    vcl::ForceDirectories(session);
    std::string copy = WriteText(session + "/FILE0001.gfs", "x");
    std::string foreign = WriteText(documentsDir + "/Diario.txt", "x");
    WriteText(m.Shared.ProgramPaths.CabFileListFile, copy + "\r\n" + foreign + "\r\n");
    for (const std::string& file : {m.Shared.ProgramPaths.PrintTextFile, m.Shared.ProgramPaths.PrintChartFile})
        WriteText(file, "x");
    m.Profile.SeriesFiles.SeriesListFile = WriteText(m.Shared.ProgramPaths.DataFolder + "/DivesGfsSet.txt", "x");
    m.Profile.SeriesFiles.SaturationStateFile = WriteText(m.Shared.ProgramPaths.DataFolder + "/Saturazione.txt", "x");
    m.Profile.SeriesFiles.SeriesStateFile = WriteText(m.Shared.ProgramPaths.DataFolder + "/Serie.txt", "x");
    Profile("Primo.gfs");
    Profile("Secondo.gfs");

    m.FileExit1.Execute();
    vcl::FlushReleases();
    EXPECT_FALSE(m.Visible());
    for (const std::string& gone :
         {copy, m.Shared.ProgramPaths.CabFileListFile, m.Shared.ProgramPaths.PrintTextFile,
          m.Shared.ProgramPaths.PrintChartFile, m.Shared.ProgramPaths.DataFolder + "/DivesGfsSet.txt",
          m.Shared.ProgramPaths.DataFolder + "/Saturazione.txt", m.Shared.ProgramPaths.DataFolder + "/Serie.txt"})
        EXPECT_FALSE(vcl::FileExists(gone)) << gone;
    EXPECT_TRUE(vcl::FileExists(foreign));
    EXPECT_EQ(m.MDIChildCount(), 0);
    EXPECT_EQ(m.Profile.SeriesFiles.SaturationStateFile, "");
}
