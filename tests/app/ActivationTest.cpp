// The frame's show and activations: the splash, the first start's language and agreement, the operator's role,
// the defaults, the About texts, the sensor ranges, the command-line file and the resumption of a session.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "MainWindowFixture.h"
#include "MessageBoxes.h"
#include "app/About.h"
#include "app/Activation.h"
#include "app/Languages.h"
#include "app/Options.h"
#include "app/Privacy.h"
#include "app/StartBox.h"
#include "app/StartUp.h"
#include "app/TextForm.h"
#include "common/BufferForms.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/DiveFileRoad.h"
#include "import/roads/ImportRoads.h"
#include "printing/Declarations.h"
#include "profile/GfsFixtures.h"
#include "profile/files/GfsRecord.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "profile/windows/tracing/CameraForm.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"
#include "vcl/SystemInfo.h"

using namespace common;
using namespace app;

namespace {

bool Called(const std::string& call) {
    const auto& calls = UnsetHookCalls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::vector<std::string> Lines(const std::string& path) {
    vcl::TStringList lines;
    EXPECT_TRUE(lines.LoadFromFile(path)) << path;
    return lines.Lines();
}

}  // namespace

// The start through the frame's show, as the message loop makes it.
class FrameStart : public MainWindowTest {
protected:
    void ExpectSplash() {
        vcl::modal::Script([this](vcl::ModalRequest& r) {
            shown.push_back(r.subject);
            return vcl::mrOk;
        });
    }
    // The language window: the user clicks a language and presses OK.
    void ExpectLanguage(int item) {
        vcl::modal::Script([this, item](vcl::ModalRequest& r) {
            shown.push_back(r.subject);
            LanguagesForm->RadioGroup1.Buttons()[static_cast<size_t>(item)]->click();
            LanguagesForm->Button1.Click();
            return vcl::mrNone;
        });
    }
    // The agreement: the user clicks "accept" (1) or "refuse" (0); the window closes itself.
    void ExpectAgreement(int item) {
        vcl::modal::Script([this, item](vcl::ModalRequest& r) {
            shown.push_back(r.subject);
            agreementCaption = PrivacyForm->Caption();
            PrivacyForm->RadioGroup1.Buttons()[static_cast<size_t>(item)]->click();
            return vcl::mrNone;
        });
    }
    // The frame as grabbed, under a strip with its title (offscreen windows have no title bar).
    void Capture(const std::string& name) {
        QPixmap shot = MainForm->Window()->grab();
        ASSERT_FALSE(shot.isNull());
        const int strip = 24;
        QImage picture(shot.width(), shot.height() + strip, QImage::Format_RGB32);
        picture.fill(QColor(0, 60, 130));
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        painter.drawText(QRect(8, 0, shot.width() - 16, strip), Qt::AlignVCenter, MainForm->Window()->windowTitle());
        painter.drawPixmap(0, strip, shot);
        painter.end();
        EXPECT_TRUE(picture.save(vcl::ToQString(ArtifactDir() + "/" + name)));
    }

    std::vector<vcl::TObject*> shown;
    std::string agreementCaption;
};

TEST_F(FrameStart, FirstStartAsksLanguageAndAgreementThenASecondStartSpeaksTheChosenLanguage) {
    CreateAllWindows();
    ASSERT_TRUE(MainForm->Frame.FirstStart);
    ExpectSplash();
    ExpectLanguage(1);
    ExpectAgreement(1);
    MainForm->Show();
    TMainForm& m = *MainForm;
    EXPECT_EQ(shown, (std::vector<vcl::TObject*>{StartBox, LanguagesForm, PrivacyForm}));
    EXPECT_EQ(agreementCaption, "Agreement and licence");
    EXPECT_EQ(vcl::modal::Records().size(), 3u);  // nothing else was asked
    EXPECT_TRUE(m.Frame.PrivacyConsentGiven);
    EXPECT_EQ(shared::State().Language.LanguageIndex, 1);
    EXPECT_FALSE(m.Frame.FirstStartMode);
    EXPECT_FALSE(m.Frame.FirstActivationPending);
    EXPECT_TRUE(m.Frame.StartupDone);
    EXPECT_TRUE(m.Active());
    // The pseudonym word of the diver records is the chosen language's.
    EXPECT_EQ(m.Research.Diver.PseudonymWord, "NICKNAME");

    // The settings: the first-use defaults and the language chosen.
    EXPECT_EQ(UserValue("Language"), "1");
    EXPECT_EQ(UserValue("AscentType"), "1");
    EXPECT_EQ(UserValue("UmPressions"), "2");
    vcl::TRegistry pref;
    ASSERT_TRUE(pref.OpenKeyReadOnly(kPreferencesKey));
    EXPECT_EQ(pref.ReadString("pd_max_new3"), "65535");

    // The per-user folders and files.
    const ProgramPaths& p = m.Shared.ProgramPaths;
    EXPECT_EQ(p.UserProgramFolder, documentsDir + "/Quorvatek/Pelagor");
    for (const std::string& folder : {p.UserProgramFolder, p.DataFolder, p.LogbooksFolder, p.DiverFilesFolder})
        EXPECT_TRUE(vcl::DirectoryExists(folder)) << folder;
    const std::vector<std::string> defaults = Lines(p.DefaultsFile);
    ASSERT_EQ(defaults.size(), 200u);
    EXPECT_EQ(defaults[0], "000");
    EXPECT_EQ(defaults[199], "199");
    EXPECT_TRUE(vcl::FileExists(p.DataControllerFile));
    EXPECT_EQ(m.Frame.DataControllerBlock[0], "Titolare del trattamento");
    // The frame speaks the chosen language at once, as does what the activation sets.
    EXPECT_EQ(m.Caption(), "Dives simulator");
    EXPECT_EQ(m.File1.Caption(), "&File");
    EXPECT_EQ(p.DiveLogbookFile, p.UserProgramFolder + "/Dives log book.txt");
    EXPECT_EQ(AboutBox->Caption(), "About");
    EXPECT_EQ(AboutBox->Label1.Caption(), "(version 1.0.5.5M)");
    FreeAllWindows();

    shown.clear();
    CreateAllWindows();
    EXPECT_FALSE(MainForm->Frame.FirstStart);
    EXPECT_EQ(shared::State().Language.LanguageIndex, 1);
    ExpectSplash();
    MainForm->Show();
    EXPECT_EQ(shown, (std::vector<vcl::TObject*>{StartBox}));
    EXPECT_EQ(MainForm->Caption(), "Dives simulator");
    EXPECT_TRUE(MainForm->Frame.StartupDone);
    Capture("main-started-english.png");
}

TEST_F(FrameStart, TheLanguageChosenOnTheFirstStartShowsAtOnceInTheFrameAndThePlatformsWords) {
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto fileName = [] { return QCoreApplication::translate("QFileDialog", "File &name:"); };
    CreateAllWindows();
    // Italian at the start, whose words the platform speaks from then on; a window built before the choice.
    EXPECT_EQ(cancel(), QStringLiteral("Annulla"));
    ASSERT_NE(profile::CameraForm.Get(), nullptr);
    EXPECT_EQ(profile::CameraForm->Button2.Caption(), "Annulla");
    ExpectSplash();
    ExpectLanguage(2);
    bool agreementInFrench = false;
    std::string frameBehindAgreement;
    vcl::modal::Script([&](vcl::ModalRequest&) {
        // The agreement's own box buttons are already French, and so is the frame behind it.
        agreementInFrench = cancel() == QStringLiteral("Annuler");
        frameBehindAgreement = MainForm->Caption();
        PrivacyForm->RadioGroup1.Buttons()[1]->click();
        return vcl::mrNone;
    });
    MainForm->Show();
    TMainForm& m = *MainForm;
    EXPECT_TRUE(agreementInFrench);
    EXPECT_EQ(frameBehindAgreement, "Simulateur de plongées sous-marines");
    // What was built in Italian before the choice: File-New's mixtures and the segment planner's words.
    ASSERT_NE(profile::PreferencesForm.Get(), nullptr);
    EXPECT_EQ(profile::PreferencesForm->ComboBoxMisc.Items()[0], "Air");
    EXPECT_EQ(GasMixtureTable.MixtureCompositionTexts[MixtureAir].substr(0, 10), "Composé de");
    EXPECT_EQ(profile::CameraForm->Button2.Caption(), "Annulez");
    EXPECT_EQ(profile::CameraForm->Ossigeno.Caption(), "Oxigène");
    EXPECT_EQ(m.Caption(), "Simulateur de plongées sous-marines");
    EXPECT_EQ(m.File1.Caption(), "&Archive");
    EXPECT_EQ(m.FileNewItem.Caption(), "&Nouvelle plongée");
    EXPECT_EQ(m.FileExitItem.Caption(), "&Quittez le programme");
    EXPECT_EQ(m.OpenDialog.Filter.substr(0, 18), "Profils de plongée");
    EXPECT_EQ(cancel(), QStringLiteral("Annuler"));
    EXPECT_EQ(fileName(), QStringLiteral("&Nom de fichier :"));
    Capture("main-first-start-french.png");
    FreeAllWindows();

    // A later start in English: the platform's own words too.
    CreateAllWindows();
    EXPECT_EQ(shared::State().Language.LanguageIndex, 2);
    SetUserValue("Language", "1");
    FreeAllWindows();
    CreateAllWindows();
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

TEST_F(FrameStart, RefusedAgreementOnlySaysSoAndTheStartGoesOn) {
    CreateAllWindows();
    ExpectSplash();
    ExpectLanguage(0);
    ExpectAgreement(0);
    vcl::modal::Answer(vcl::mrOk);  // the refusal's message
    MainForm->Show();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Non avendo tu accettato le condizioni del contratto di licenza e "
                                                 "scarico di responsabilità sei tenuto a disinstallare questo "
                                                 "programma dal tuo computer."}));
    EXPECT_FALSE(MainForm->Frame.PrivacyConsentGiven);
    EXPECT_EQ(UserValue("Language"), "0");
    EXPECT_TRUE(MainForm->Frame.StartupDone);
    EXPECT_FALSE(MainForm->Frame.FirstActivationPending);
}

TEST_F(FrameStart, FirstStartAbandonedAtTheLanguageWindowIsAFirstStartAgain) {
    CreateAllWindows();
    ASSERT_TRUE(MainForm->Frame.FirstStart);
    // The program is ended while the language window is open: what is on disk then is all a next start finds.
    const std::string settingsFile = configDir + "/user.ini";
    std::string onDisk;
    ExpectSplash();
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        shown.push_back(r.subject);
        onDisk = ReadText(settingsFile);
        LanguagesForm->Button1.Click();
        return vcl::mrNone;
    });
    ExpectAgreement(1);
    MainForm->Show();
    FreeAllWindows();
    ASSERT_NE(onDisk.find("Pelagor\\1.01"), std::string::npos) << "the settings key exists already";
    WriteText(settingsFile, onDisk);

    shown.clear();
    CreateAllWindows();
    EXPECT_TRUE(MainForm->Frame.FirstStart);
    ExpectSplash();
    ExpectLanguage(2);
    ExpectAgreement(1);
    MainForm->Show();
    EXPECT_EQ(shown, (std::vector<vcl::TObject*>{StartBox, LanguagesForm, PrivacyForm}));
    EXPECT_EQ(UserValue(kFirstStartDoneValue), "1");
    FreeAllWindows();

    // Once a first activation has ended, the next start is a later one.
    CreateAllWindows();
    EXPECT_FALSE(MainForm->Frame.FirstStart);
    EXPECT_EQ(shared::State().Language.LanguageIndex, 2);
}

TEST_F(FrameStart, DocumentsFolderTheCodePageCannotHoldIsReportedOnceAndNothingIsMadeOutsideIt) {
    namespace fs = std::filesystem;
    const fs::path refused = fs::path(vcl::NativePath(root)) / std::string("documents-\xD0\xB6");  // UTF-8
    fs::create_directories(refused);
    ::setenv("PELAGOR_DOCUMENTS_DIR", refused.c_str(), 1);
    auto listing = [&] {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(vcl::NativePath(root)))
            paths.push_back(entry.path().string());
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    const bool rootHadIt = fs::exists("/Quorvatek");
    Start(1);
    const std::vector<std::string> before = listing();
    ExpectSplash();
    vcl::modal::Answer(vcl::mrOk);
    MainForm->Show();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "The documents folder \"" + root +
                           "/documents-?\" (PELAGOR_DOCUMENTS_DIR) has a "
                           "character in its name that this program cannot use: nothing will be saved in it. Use a "
                           "folder whose name has only Western European letters."}));
    EXPECT_TRUE(MainForm->Frame.StartupDone);
    EXPECT_TRUE(fs::is_empty(refused));
    if (!rootHadIt) {
        EXPECT_FALSE(fs::exists("/Quorvatek"));
    }
    EXPECT_FALSE(vcl::DirectoryExists(MainForm->Shared.ProgramPaths.UserProgramFolder));
    // Only the settings (and the folders that were there) may have changed under the test's own folders.
    std::vector<std::string> after = listing();
    for (const std::string& path : after) {
        if (std::find(before.begin(), before.end(), path) == before.end()) {
            EXPECT_EQ(path.rfind(vcl::NativePath(configDir), 0), 0u) << path;
        }
    }
}

TEST_F(FrameStart, CommandLineNameTheCodePageCannotHoldIsRefusedWithAMessage) {
    // "?.gfs" is what the name would have become; a file of that name must not be opened in its place.
    const std::string lookalike = WriteText(Scratch("?.gfs"), "0123456789");
    Start(2, {"pelagor", MarkUnusableWord(lookalike)});
    ExpectSplash();
    vcl::modal::Answer(vcl::mrOk);
    MainForm->Show();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Le nom du fichier \"" + lookalike +
                                                 "\" contient un caractère que ce programme ne peut pas utiliser : "
                                                 "le fichier n'est pas ouvert."}));
    EXPECT_FALSE(Called("OpenGfsDocument " + lookalike));
    EXPECT_EQ(MainForm->Frame.StartUpSettings.CommandLineFile, "");
    EXPECT_TRUE(MainForm->Frame.StartUpSettings.CommandLineGiven);
    EXPECT_FALSE(MainForm->Research.Requests.FormsRequested);
}

// A file named on the command line that cannot be opened is said so once, in the user's language.
TEST_F(FrameStart, ACommandLineFileThatIsNotOpenedIsToldWhy) {
    vcl::ForceDirectories(Scratch("dives.gfs"));
    struct Case {
        std::string file;
        std::string box;
    } cases[] = {
        {Scratch("missing.gfs"), "Le fichier \"" + Scratch("missing.gfs") + "\" n'existe pas : il n'est pas ouvert."},
        {Scratch("dives.gfs"), "\"" + Scratch("dives.gfs") + "\" n'est pas un fichier : il n'est pas ouvert."},
    };
    std::vector<std::string> told;
    for (const Case& c : cases) {
        Start(2, {"pelagor", c.file});
        ExpectSplash();
        vcl::modal::Answer(vcl::mrOk);
        MainForm->Show();
        told.push_back(c.box);
        EXPECT_EQ(Boxes(), told);
        EXPECT_EQ(MainForm->MDIChildCount(), 0);
        FreeAllWindows();
    }
}

// A file accepted at start that has grown past any dive file by the first activation is refused before it is read.
TEST_F(FrameStart, ACommandLineFileThatGrewPastTheLimitIsNotRead) {
    const std::string file = WriteText(Scratch("Diario.zxl"), "ZDH|1|1|\r\n");
    int read = 0;
    imports::OpenReaders().ImportDiveLogFile = [&read](const std::string&, const std::string&, int) { return ++read; };
    Start(2, {"pelagor", file});
    ASSERT_EQ(MainForm->Frame.StartUpSettings.CommandLineFile, file);
    std::filesystem::resize_file(vcl::NativePath(file), std::int64_t{1} << 30);
    ExpectSplash();
    vcl::modal::Answer(vcl::mrOk);
    MainForm->Show();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Le fichier \"" + file +
                                                "\" dépasse 256 Mo, plus que ne contient un fichier de plongées : il "
                                                "n'est pas ouvert."});
    EXPECT_EQ(read, 0);
    EXPECT_EQ(MainForm->Import.PendingOpenFile, "");
}

TEST_F(FrameStart, OperatorAndResearchEventShowInTheCaption) {
    SetUserValue("Instructor", "KEL F012 ALPHA");
    SetUserValue("Name", "Centro Sub Elba");
    const std::string data = documentsDir + "/Quorvatek/Pelagor/Cartella dati";
    vcl::ForceDirectories(data);
    WriteText(data + "/Evento di ricerca.txt", "Campagna Elba 2024\r\nseconda riga\r\n");
    WriteText(documentsDir + "/Surveys.pdf", "%PDF");
    Start(0);
    ShowFrame();
    const TMainForm& m = *MainForm;
    EXPECT_EQ(m.Caption(), "Simulatore di immersioni subacquee (Operatore KEL F012 ALPHA Campagna Elba 2024)");
    EXPECT_TRUE(m.Shared.OptionFlags.KelProgrammeMode);
    EXPECT_TRUE(m.Shared.OptionFlags.SurveyProjectMode);  // its guide is there
    EXPECT_EQ(m.Research.OperatorBaseCode, "F012");
    EXPECT_EQ(m.Research.OperatorName, "ALPHA");
    EXPECT_EQ(m.Frame.OwnerName, "Centro Sub Elba");
    EXPECT_EQ(AboutBox->Label10.Caption(), "Centro Sub Elba");
    EXPECT_TRUE(XmlForm->Memo.Lines().Count() == 0);  // the buffer the event name was read through is free
    EXPECT_TRUE(m.Shared.OptionFlags.MoreLanguagesOffered);
    EXPECT_EQ(m.Shared.OptionFlags.HighestLanguageIndex, 2);
    // Nothing named on the command line and no session: nothing to resume.
    EXPECT_FALSE(m.Research.Requests.FormsRequested);
    EXPECT_TRUE(m.Frame.Requests.AboutAutoClose);
    EXPECT_EQ(m.Frame.Requests.AboutCloseTicks, 24);
    Capture("main-started-italian.png");
}

TEST_F(FrameStart, ShowRunsTheSplashThenCopiesTheRevisionTables) {
    Start(0);
    ShowFrame();
    // The revision-6 reference row starts with 163 minutes, the working one with 200.
    EXPECT_EQ(profile::DecoMethodTable.ReferenceNoDecoRow[0], 163.0f);
    struct Case {
        const char* revision;
        bool copied;
        std::vector<std::string> boxes;
    } cases[] = {
        {"6", true, {}},
        {"", false, {}},
        {"5", false, {"Cos_file UsNavyRevision inconnue error."}},
    };
    for (const Case& c : cases) {
        UnsetHookCalls().clear();
        vcl::modal::ClearRecords();
        MainForm->Shared.ProgramPaths.UsNavyRevision = c.revision;
        profile::DecoMethodTable = profile::InitialDecoMethodTable();
        shown.clear();
        ExpectSplash();
        if (!c.boxes.empty())
            vcl::modal::Answer(vcl::mrOk);
        MainForm->FormShow(nullptr);
        EXPECT_EQ(shown, (std::vector<vcl::TObject*>{StartBox})) << c.revision;
        EXPECT_EQ(profile::DecoMethodTable.ReferenceNoDecoRow[0], c.copied ? 163.0f : 200.0f) << c.revision;
        EXPECT_EQ(Boxes(), c.boxes) << c.revision;
    }
}

TEST_F(FrameStart, LaterActivationsRepeatOnlyTheirOwnSteps) {
    SetUserValue("Instructor", "NORVEM F123 BETA");
    Start(0);
    ShowFrame();
    TMainForm& m = *MainForm;
    const std::string caption = m.Caption();
    EXPECT_EQ(caption, "Simulatore di immersioni subacquee (Operatore NORVEM F123 BETA)");
    EXPECT_FALSE(m.ChiusuraForzata1.Enabled());
    EXPECT_FALSE(profile::GraficFormRileva->Memo.Visible());
    EXPECT_TRUE(profile::GraficFormRileva->Immagine.Visible());
    // The first activation filled the mixture list and selected the current mixture.
    EXPECT_EQ(profile::PreferencesForm->ComboBoxMisc.Items().Count(), 102);
    EXPECT_EQ(profile::PreferencesForm->ComboBoxMisc.ItemIndex(), 0);

    // What changed meanwhile: the defaults, the language, a chosen moment, a session, the controller file.
    const ProgramPaths& p = m.Shared.ProgramPaths;
    std::array<std::string, FieldDefaultCount> table{};
    table[5] = "Roma";
    ASSERT_TRUE(DefaultsFileLines(table).SaveToFile(p.DefaultsFile));
    WriteText(p.SessionFile, "Sessione");
    vcl::DeleteFile(p.DataControllerFile);
    shared::State().Language.LanguageIndex = 2;
    m.Shared.NewDiveDateTime.ChosenStartDate = vcl::EncodeDate(2024, 7, 1);
    m.Shared.OptionFlags.CustomMethodName = "Modello";
    m.Research.OperatorCode = "KEL F012 ALPHA";
    m.Frame.StartUpSettings.UserKeysNotCopied = true;
    profile::DecoMethodTable.SlopeB[13][0] = 0;
    UnsetHookCalls().clear();

    // A modal window of the program closes: the frame is active again.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    TextForm->ShowModal();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Not current user keys \"Software\\Quorvatek\\Pelagor\\1.01\" "
                                                 "copied."}));
    EXPECT_EQ(m.Research.FieldDefaultTable[5], "Roma");
    EXPECT_EQ(m.Research.FieldDefaultTable[6], "");
    // Read through a list of its own: the buffer window is not built for it.
    EXPECT_EQ(FineSessioneForm.IfBuilt(), nullptr);
    EXPECT_EQ(p.DiveLogbookFile, p.UserProgramFolder + "/Registre des plongées.txt");
    EXPECT_EQ(p.SurveyLogbookFile, p.UserProgramFolder + "/Registre des relevés.txt");
    EXPECT_EQ(m.Shared.NewDiveDateTime.ChosenStartDate, m.Shared.NewDiveDateTime.DefaultStartDate);
    EXPECT_EQ(m.Shared.NewDiveDateTime.ChosenStartTime, m.Shared.NewDiveDateTime.DefaultStartTime);
    EXPECT_TRUE(m.ChiusuraForzata1.Enabled());
    EXPECT_TRUE(vcl::FileExists(p.DataControllerFile));
    EXPECT_EQ(m.Shared.OptionFlags.CustomMethodName, "");
    // The M-values converted again and the method names in the new language.
    EXPECT_EQ(profile::DecoMethodTable.SlopeB[13][0], 1 / 1.6f);
    EXPECT_EQ(profile::DecoMethodTable.MethodName[0], "méthode Hld1");
    // The first activation's steps do not come back: the mixture list keeps the names of its language.
    EXPECT_EQ(GasMixtureTable.MixtureNames[0], "Aria");
    EXPECT_EQ(profile::PreferencesForm->ComboBoxMisc.Items()[0], "Aria");
    EXPECT_EQ(m.Caption(), caption);
    EXPECT_EQ(m.Research.OperatorBaseCode, "F123");
}

TEST_F(FrameStart, CommandLineFileIsOpenedAndNoSessionResumed) {
    const std::string data = documentsDir + "/Quorvatek/Pelagor/Cartella dati";
    vcl::ForceDirectories(data);
    WriteText(data + "/Azioni automatiche.txt", "");
    const std::string profile(GfsBytes(gfsfixtures::AirSquareDive()));
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Tuffo.gfs", profile},
        {"Registro.zxu", "0123456789"},
    };
    for (const Case& c : cases) {
        const std::string file = WriteText(Scratch(c.name), c.bytes);
        // The dive-log import and the decoder stand aside: only where File-Open hands the file matters here.
        std::string listed;
        imports::OpenReaders().ImportDiveLogFile = [&listed](const std::string& name, const std::string& key, int n) {
            listed = name + " " + key + " " + std::to_string(n);
            return 0;
        };
        imports::RoadHooks().DecodeSelectedDive = [](int) { return 0; };
        Start(0, {"pelagor", file});
        ShowFrame();
        const TMainForm& m = *MainForm;
        const bool gfs = vcl::ExtractFileExt(file) == ".gfs";
        // A profile opens in its own window; any other file goes to File-Open.
        EXPECT_EQ(m.MDIChildCount(), gfs ? 1 : 0) << c.name;
        if (gfs) {
            ASSERT_EQ(m.MDIChildren(0)->Caption(), file);
            // Its report is written into the per-user profile folder at once and goes with the window.
            const std::string report = profile::ReportFilePath(file);
            EXPECT_EQ(vcl::ExtractFilePath(report), m.Shared.ProgramPaths.UserProgramFolder + "/");
            EXPECT_TRUE(vcl::FileExists(report));
            m.MDIChildren(0)->Close();
            vcl::FlushReleases();
            EXPECT_FALSE(vcl::FileExists(report));
        }
        // Any other file goes to File-Open, which hands a DL7 file to the dive-log import.
        EXPECT_EQ(listed, gfs ? "" : file + " FileTxt 0") << c.name;
        EXPECT_EQ(m.Import.PendingOpenFile, gfs ? "" : file) << c.name;
        // The profile's opening takes the size and clears it once read.
        EXPECT_EQ(m.Profile.OpenedFileSize, gfs ? 0 : 10) << c.name;
        EXPECT_EQ(Lines(m.Shared.ProgramPaths.LastWorkFolderFile),
                  (std::vector<std::string>{vcl::ExtractFileDir(file), c.name}));
        EXPECT_EQ(XmlForm->Memo.Lines().Count(), 0) << c.name;
        EXPECT_EQ(m.Frame.StartUpSettings.CommandLineFile, "") << c.name;
        EXPECT_EQ(m.OpenDialog.FileName, "") << c.name;
        EXPECT_EQ(m.Frame.Requests.AboutCloseTicks, 4) << c.name;
        EXPECT_FALSE(m.Research.Requests.FormsRequested) << c.name;
        FreeAllWindows();
        UnsetHookCalls().clear();
    }

    // Without a file on the command line the marker asks for the session workflow, research operator or not.
    Start(0);
    ShowFrame();
    EXPECT_FALSE(MainForm->Shared.OptionFlags.KelProgrammeMode);
    EXPECT_TRUE(MainForm->Research.Requests.FormsRequested);
}

TEST_F(FrameStart, BusyXmlBufferSkipsOnlyTheNoteOfTheWorkFolder) {
    SetUserValue("Diagnostic", "1");
    const std::string file = WriteText(Scratch("Tuffo.gfs"), "x");
    Start(0, {"pelagor", file});
    XmlForm->Memo.Lines().Add("in uso");
    ExpectSplash();
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);  // the opener's refusal of a one-byte profile
    MainForm->Show();
    EXPECT_EQ(Boxes().at(0), "XmlForm Memo already employed (Main 0).");
    EXPECT_FALSE(vcl::FileExists(MainForm->Shared.ProgramPaths.LastWorkFolderFile));
    // The file still reached the opener, which refused it: no window.
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[1].find(file), std::string::npos);
    EXPECT_EQ(MainForm->MDIChildCount(), 0);
    EXPECT_TRUE(MainForm->FileOpen1.Enabled());
    EXPECT_EQ(AboutBox->Label10.Caption(), " (Algoritmo personalizzabile 9) (USN r6)");
}

class Activation : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        BuildProgramPaths(state);
        BuildListFiles(state);
    }
    ApplicationState state;
};

TEST_F(Activation, OperatorCodeGivesRoleBaseCodeAndName) {
    struct Case {
        const char* code;
        bool kelBefore;
        bool surveyGuide;
        const char* role;
        bool kel;
        const char* base;
        const char* name;
        bool survey;
    } cases[] = {
        {"NORVEM F123 BETA", true, false, "Operatore", false, "F123", "BETA", true},
        {"NORVEM F123", true, false, "Operatore", false, "F123", "", true},
        // Ten characters match neither rule: the research switch stays as it was.
        {"NORVEM F12", true, true, "Istruttore", true, "", "", true},
        {"NORVEM F12", false, false, "Istruttore", false, "", "", true},
        {"KEL F012 ALPHA", false, false, "Operatore", true, "F012", "ALPHA", false},
        {"KEL F012", false, true, "Operatore", true, "F012", "", true},
        {"KEL BMVS ROSSI", true, false, "Operatore", true, "BMVS", "ROSSI", true},
        {"ISTRUTTORE", true, false, "Istruttore", true, "", "", false},
        {"", true, false, "", false, "", "", true},
    };
    for (const Case& c : cases) {
        state.Research.OperatorCode = c.code;
        state.Research.OperatorBaseCode = "old";
        state.Research.OperatorName = "old";
        state.Shared.OptionFlags.KelProgrammeMode = c.kelBefore;
        state.Shared.OptionFlags.SurveyProjectMode = true;
        const std::string guide = state.Shared.ProgramPaths.DocumentsFolder + "/Surveys.pdf";
        if (c.surveyGuide)
            WriteText(guide, "%PDF");
        else
            vcl::DeleteFile(guide);
        EXPECT_EQ(DecideOperatorRole(state), c.role) << c.code;
        EXPECT_EQ(state.Shared.OptionFlags.KelProgrammeMode, c.kel) << c.code;
        EXPECT_EQ(state.Research.OperatorBaseCode, c.base) << c.code;
        EXPECT_EQ(state.Research.OperatorName, c.name) << c.code;
        EXPECT_EQ(state.Shared.OptionFlags.SurveyProjectMode, c.survey) << c.code;
        // The consent's wording follows the same rule.
        EXPECT_EQ(printing::Declarations().ResearchOperator, c.kel) << c.code;
    }

    state.Research.OperatorCode = "NORVEM F123 BETA";
    shared::State().Language.LanguageIndex = 2;
    EXPECT_EQ(DecideOperatorRole(state), "Opérateur");
    state.Research.OperatorCode = "F123";
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(DecideOperatorRole(state), "Instructor");
    EXPECT_EQ(OperatorCaptionSuffix("Operatore", "NORVEM F123 BETA", ""), " (Operatore NORVEM F123 BETA)");
    EXPECT_EQ(OperatorCaptionSuffix("Operator", "KEL F012", "Elba"), " (Operator KEL F012 Elba)");
}

TEST_F(Activation, DefaultsFileIsCreatedOrReadLineByLine) {
    const std::string& file = state.Shared.ProgramPaths.DefaultsFile;
    vcl::TStringList buffer;
    buffer.Add("left over");
    state.Research.FieldDefaultTable[3] = "kept";
    LoadFieldDefaults(state, buffer);
    EXPECT_EQ(Lines(file), DefaultsFileLines({}).Lines());
    EXPECT_EQ(buffer.Lines(), DefaultsFileLines({}).Lines());
    EXPECT_EQ(state.Research.FieldDefaultTable[3], "kept");  // a new file changes no default

    // 150 lines: the rest read as empty; three digits alone give no default, one more character gives it.
    std::string text;
    for (int i = 0; i < 150; ++i) {
        std::string number = vcl::IntToStr(i);
        text += std::string(3 - number.size(), '0') + number + (i == 7 ? "" : i == 8 ? "x" : "val" + number) + "\r\n";
    }
    WriteText(file, text);
    state.Research.FieldDefaultTable.fill("stale");
    LoadFieldDefaults(state, buffer);
    // The file is completed with bare numbers up to its 200 lines.
    EXPECT_EQ(buffer.Count(), 200);
    EXPECT_EQ(Lines(file).size(), 200U);
    EXPECT_EQ(Lines(file)[150], "150");
    EXPECT_EQ(state.Research.FieldDefaultTable[0], "val0");
    EXPECT_EQ(state.Research.FieldDefaultTable[7], "");
    EXPECT_EQ(state.Research.FieldDefaultTable[8], "x");
    EXPECT_EQ(state.Research.FieldDefaultTable[149], "val149");
    EXPECT_EQ(state.Research.FieldDefaultTable[150], "");
    EXPECT_EQ(state.Research.FieldDefaultTable[199], "");
}

TEST_F(Activation, AboutTextsNameTheSystemAndTheOwnersSwitches) {
    state.Shared.ProgramPaths.ProgramDrive = "C:";
    state.Shared.ProgramPaths.ProgramFolder = "/opt/pelagor/data/";
    // The Windows phrases, when the system answers as a Windows version would.
    vcl::SystemInfoOverrides windows;
    windows.windowsVersion = vcl::WindowsVersion{5, 0};
    vcl::SetSystemInfoOverrides(windows);
    struct Case {
        int language;
        void (*system)(ApplicationState&);
        const char* text;
    } cases[] = {
        {0,
         [](ApplicationState& s) {
             s.Shared.WindowsVersionFlags.OnWindows10 = true;
             s.Frame.OnWow64 = true;
         },
         "per Microsoft® Windows 10 64 bit installato in (C:)"},
        {1, [](ApplicationState& s) { s.Shared.WindowsVersionFlags.OnWindows7 = true; },
         "for Microsoft® Windows 7 32 bit installed on (C:)"},
        {2, [](ApplicationState& s) { s.Shared.WindowsVersionFlags.OnWindowsVista = true; },
         "pour Microsoft® Windows Vista® 32 bit installé en (C:)"},
        {0, [](ApplicationState&) {}, "per Microsoft® Windows 8, 7, Vista® o XP 32 bit installato in (C:)"},
        {1, [](ApplicationState&) {}, "for Microsoft® Windows 8, 7, Vista® or XP 32 bit installed on (C:)"},
        {2, [](ApplicationState&) {}, "pour Microsoft® Windows 8, 7, Vista® ou XP 32 bit installé en (C:)"},
    };
    for (const Case& c : cases) {
        state.Shared.WindowsVersionFlags = {};
        state.Frame.OnWow64 = false;
        c.system(state);
        shared::State().Language.LanguageIndex = c.language;
        EXPECT_EQ(AboutSystemText(state), c.text);
    }

    // Elsewhere the system the program runs on, its own bitness and the program folder.
    struct LinuxCase {
        int language;
        int bitness;
        const char* text;
    } linuxCases[] = {
        {0, 64, "per Debian GNU/Linux 12 64 bit installato in (/opt/pelagor/data)"},
        {1, 32, "for Debian GNU/Linux 12 32 bit installed on (/opt/pelagor/data)"},
        {2, 64, "pour Debian GNU/Linux 12 64 bit installé en (/opt/pelagor/data)"},
    };
    for (const LinuxCase& c : linuxCases) {
        vcl::SystemInfoOverrides system;
        system.osDescription = "Debian GNU/Linux 12";
        system.bitness = c.bitness;
        vcl::SetSystemInfoOverrides(system);
        state.Frame.OnWow64 = true;  // a Windows answer, not asked here
        shared::State().Language.LanguageIndex = c.language;
        EXPECT_EQ(AboutSystemText(state), c.text);
    }

    state.Frame.OwnerName = "Diving Elba";
    EXPECT_EQ(AboutOwnerText(state), "Diving Elba");
    state.Shared.OptionFlags.ModifyClosedSessionAllowed = true;
    state.Shared.DiagnosticMode = true;
    EXPECT_EQ(AboutOwnerText(state), "Diving Elba(Server Path C:\\Cartella) (Algoritmo personalizzabile 9) (USN r6)");
    state.Shared.OptionFlags.CustomMethodEnabled = false;
    state.Shared.ProgramPaths.UsNavyRevision = "5";
    state.Shared.OptionFlags.ModifyClosedSessionAllowed = false;
    EXPECT_EQ(AboutOwnerText(state), "Diving Elba");
}

TEST_F(Activation, SensorRangesAreReadOrStoredAndListed) {
    // No key: it is created with the ranges in force, written with the separator in force.
    vcl::SetDecimalSeparator(',');
    vcl::TStringList listing;
    listing.Add("left over");
    ReadSensorRanges(listing);
    vcl::TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(kPreferencesKey));
    EXPECT_EQ(reg.ReadString("vl_max_new1"), "6,40000009536743");
    EXPECT_EQ(reg.ReadString("vl_min_new2"), "-4");
    ASSERT_EQ(listing.Count(), 4);
    EXPECT_EQ(listing[2], "pd_min_new[2] = 0 pd_max_new[2] = 65535 vl_min_new[2] = -4 vl_max_new[2] = 30");

    // The key read back, any separator. A channel is taken whole or not at all: a value with a refused character
    // (its message) or a missing one (the error box) keeps the channel's ranges in force.
    vcl::TRegistry writer;
    ASSERT_TRUE(writer.OpenKey(kPreferencesKey, false));
    writer.WriteString("pd_max_new0", "4095.5");
    writer.WriteString("vl_max_new3", "80,25");
    writer.WriteString("vl_min_new1", "a1");
    writer.DeleteValue("vl_max_new2");
    profile::DiveState().SensorChannels = profile::SensorChannelTable();
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    ReadSensorRanges(listing);
    EXPECT_FLOAT_EQ(profile::DiveState().SensorChannels.SensorOutputMax[0], 4095.5f);
    EXPECT_FLOAT_EQ(profile::DiveState().SensorChannels.SensorValueMax[3], 80.25f);
    EXPECT_FLOAT_EQ(profile::DiveState().SensorChannels.SensorValueMin[1], 0.001f);
    EXPECT_FLOAT_EQ(profile::DiveState().SensorChannels.SensorValueMax[2], 30.0f);
    const auto& records = vcl::modal::Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, ">a1< it is not a valid float number");
    EXPECT_EQ(records[1].icon, vcl::MessageIcon::Error);
    EXPECT_EQ(listing[0],
              "pd_min_new[0] = 0 pd_max_new[0] = 4095,5 vl_min_new[0] = 0 vl_max_new[0] = "
              "305,915618896484");

    // Ranges left empty (max not above min) are refused with a message and the defaults kept.
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {{"pd_max_new0", "0"}, {"vl_max_new0", "-1"}, {"pd_max_new0", "-5"}};
    for (const Case& c : cases) {
        writer.WriteString("pd_max_new0", "65535");
        writer.WriteString("vl_max_new0", "300");
        writer.WriteString(c.name, c.value);
        profile::DiveState().SensorChannels = profile::SensorChannelTable();
        vcl::modal::Answer(vcl::mrOk);
        vcl::modal::Answer(vcl::mrOk);
        vcl::modal::Answer(vcl::mrOk);
        const size_t before = vcl::modal::Records().size();
        ReadSensorRanges(listing);
        EXPECT_FLOAT_EQ(profile::DiveState().SensorChannels.SensorOutputMax[0], 65535.0f) << c.name << c.value;
        EXPECT_FLOAT_EQ(profile::DiveState().SensorChannels.SensorValueMax[0], 305.91562f) << c.name << c.value;
        ASSERT_GT(vcl::modal::Records().size(), before);
        EXPECT_EQ(vcl::modal::Records()[before].text,
                  "Gli intervalli del sensore 0 nelle impostazioni sono vuoti: restano quelli del programma.")
            << c.name;
    }
}

TEST_F(Activation, SessionWorkflowIsRequestedForAnOpenSessionOrTheMarkerOnlyWithoutACommandLineFile) {
    ProgramPaths& p = state.Shared.ProgramPaths;
    vcl::ForceDirectories(p.DataFolder);
    vcl::ForceDirectories(p.DriveWorkFolder);
    struct Case {
        bool commandLine;
        bool kel;
        bool session;
        bool marker;
        bool requested;
    } cases[] = {
        {false, true, true, false, true}, {false, false, true, false, false}, {false, false, false, true, true},
        {true, true, true, true, false},  {false, true, false, false, false},
    };
    for (const Case& c : cases) {
        state.Frame.StartUpSettings.CommandLineGiven = c.commandLine;
        state.Shared.OptionFlags.KelProgrammeMode = c.kel;
        state.Research.Requests.FormsRequested = false;
        for (auto [path, present] :
             {std::pair{p.SessionFile, c.session}, std::pair{p.AutomaticActionsFile, c.marker}}) {
            if (present)
                WriteText(path, "");
            else
                vcl::DeleteFile(path);
        }
        RequestSessionResumption(state);
        EXPECT_EQ(state.Research.Requests.FormsRequested, c.requested)
            << c.commandLine << c.kel << c.session << c.marker;
        EXPECT_FALSE(state.Research.UpdateListedSessionsMode);
    }

    // Closed sessions listed for update, in diagnostic mode only and only when the list holds something; a file
    // on the command line does not stop it.
    vcl::DeleteFile(p.SessionFile);
    vcl::DeleteFile(p.AutomaticActionsFile);
    state.Frame.StartUpSettings.CommandLineGiven = true;
    WriteText(p.SessionsToUpdateFile, "");
    for (size_t i : {0u, 5u})
        WriteText(p.SessionActionFiles[i], "x");
    state.Shared.DiagnosticMode = true;
    RequestSessionResumption(state);
    EXPECT_FALSE(state.Research.UpdateListedSessionsMode);
    WriteText(p.SessionsToUpdateFile, "Sessione 1\r\n");
    state.Shared.DiagnosticMode = false;
    RequestSessionResumption(state);
    EXPECT_FALSE(state.Research.Requests.FormsRequested);
    state.Shared.DiagnosticMode = true;
    RequestSessionResumption(state);
    EXPECT_TRUE(state.Research.UpdateListedSessionsMode);
    EXPECT_TRUE(state.Research.Requests.FormsRequested);
    for (const std::string& file : p.SessionActionFiles)
        EXPECT_FALSE(vcl::FileExists(file)) << file;
}
