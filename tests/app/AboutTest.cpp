/*
 * Runs the About command, the update offer, the update addresses and the About box itself against
 * scripted modal answers, with no user and no real browser. The fixture hands the program its own
 * box and text viewer through the globals AboutBox and TextViewer, so what the program shows can
 * be read back from those members. Modal steps are queued before the call that opens the windows
 * and are used up in the order queued. Results are then read from the modal records, the launch
 * recorder, the clipboard and the shared program state. Tests set that state themselves before
 * acting, because the code under test reads it when called.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <map>

#include "app/About.h"
#include "app/Activation.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "common/Language.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/Registry.h"
#include "vcl/SystemInfo.h"

using namespace vcl;
using namespace common;
using namespace app;

namespace {

// The shared text viewer as the About command sees it.
class ViewerForm : public TForm {
public:
    // Handed to the program with the form by the TextViewer function, so the text loaded for a
    // showing lands here and a scripted step can read it.
    TRichEdit RichEditText{this};
};

}  // namespace

class About : public PelagorTest {
protected:
    // The base set-up comes first, then the paths, so that a test finds a usable ProgramFolder to
    // write its files in. Tests that need another folder or version overwrite these values
    // afterwards.
    void SetUp() override {
        PelagorTest::SetUp();
        app::BuildProgramPaths(app::State());
        shared::State().ProgramVersion = "1.0.5.5M";
        AboutBox = &box;
        TextViewer = [this] { return TextViewerParts{&viewer, &viewer.RichEditText}; };
    }
    // The global is cleared while the box still exists: the fixture's members are destroyed only
    // after TearDown, and the pointer would otherwise outlive the box.
    void TearDown() override {
        AboutBox = nullptr;
        PelagorTest::TearDown();
    }

    // A step for the text viewer that notes its caption and text.
    void ExpectViewer(std::vector<std::pair<std::string, std::string>>& shown) {
        // One call serves one showing of the viewer, so a test expecting two texts calls this
        // twice. The text is copied during the showing, because the next showing reuses the same
        // viewer. The vector is captured by reference and must live until the step has run.
        modal::Script([&shown, this](ModalRequest& r) {
            EXPECT_EQ(r.subject, &viewer);
            shown.emplace_back(viewer.Caption(), viewer.RichEditText.Lines().Text());
            return mrOk;
        });
    }
    // The texts of the modal records in the order shown, so that one comparison checks wording,
    // order and number of messages together.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& r : modal::Records())
            texts.push_back(r.text);
        return texts;
    }

    TAboutBox box;
    ViewerForm viewer;
};

// The box must open with the auto close already armed, and the viewer must then show the licence
// first and the information second, each under the caption of the chosen language.
TEST_F(About, CommandArmsTheAutoCloseThenShowsLicenceAndInformation) {
    struct Case {
        int language;
        int tickBase;
        std::vector<const char*> files;  // present in the program folder
        const char* licence;
        const char* information;
    };
    // The second case takes the files with the language's suffix although the plain ones are there
    // too. The third, language 0, takes the plain files although those with the L1 suffix are
    // present.
    const Case cases[] = {
        // An English user without English files gets the Italian licence, and no information file leaves it shown.
        {1, 8, {"Licenza.rtf", "LicenzaL2.rtf"}, "Licenza italiana", "Licenza italiana"},
        {2,
         5,
         {"Licenza.rtf", "LicenzaL2.rtf", "Informazioni.rtf", "InformazioniL2.rtf"},
         "Licence française",
         "Informations en français"},
        {0,
         8,
         {"Licenza.rtf", "LicenzaL1.rtf", "Informazioni.rtf", "InformazioniL1.rtf"},
         "Licenza italiana",
         "Informazioni italiane"},
    };
    const std::map<std::string, std::string> texts = {
        {"Licenza.rtf", "Licenza italiana"},           {"LicenzaL1.rtf", "English licence"},
        {"LicenzaL2.rtf", "Licence française"},        {"Informazioni.rtf", "Informazioni italiane"},
        {"InformazioniL1.rtf", "English information"}, {"InformazioniL2.rtf", "Informations en français"},
    };
    const std::string folder = app::State().Shared.ProgramPaths.ProgramFolder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // All the names are removed before a case writes its own, so a file left by the case
        // before cannot hide the fallback for a missing one.
        for (const auto& [name, text] : texts)
            DeleteFile(folder + name);
        for (const char* name : c.files)
            WriteText(folder + name, texts.at(name) + "\r\n");
        shared::State().Language.LanguageIndex = c.language;
        app::State().Frame.Requests.AboutTickBase = c.tickBase;
        // Reset in each round, so that finding it true inside the box's step proves that this call
        // of the command set it.
        app::State().Frame.Requests.AboutAutoClose = false;
        app::State().Frame.Requests.AboutTickCount = 3;  // left to the main timer

        // Runs while the box is open, which shows that the closing count is set before the box
        // appears and not after. With a tick base of 8 the count is 48, with 5 it is 30.
        modal::Script([&](ModalRequest& request) {
            EXPECT_EQ(request.subject, &box);
            EXPECT_TRUE(app::State().Frame.Requests.AboutAutoClose);
            EXPECT_EQ(app::State().Frame.Requests.AboutCloseTicks, 6 * c.tickBase);
            EXPECT_EQ(app::State().Frame.Requests.AboutTickCount, 3);
            return mrOk;
        });
        std::vector<std::pair<std::string, std::string>> shown;
        ExpectViewer(shown);
        ExpectViewer(shown);
        AboutCommand();
        // Stops here on a wrong number, since the lines below index both entries.
        ASSERT_EQ(shown.size(), 2u);
        // Searched for rather than compared whole, because the files are written with a line end
        // after the text.
        EXPECT_NE(shown[0].second.find(c.licence), std::string::npos) << shown[0].second;
        EXPECT_NE(shown[1].second.find(c.information), std::string::npos) << shown[1].second;
        const char* const licenceCaptions[3] = {"Contratto di licenza e scarico di responsabilità",
                                                "Contract of license and exclusion of liability",
                                                "Contrat de licence et décharge de responsabilité"};
        const char* const informationCaptions[3] = {"Ringraziamenti ed informazioni", "Thanks and informations",
                                                    "Remerciements et informations"};
        EXPECT_EQ(shown[0].first, licenceCaptions[c.language]);
        EXPECT_EQ(shown[1].first, informationCaptions[c.language]);
        EXPECT_EQ(app::State().Frame.Requests.AboutCloseTicks, 6 * c.tickBase);
    }
}

// With fast help on, the command leads to a single message box and neither the About box nor the
// viewer. The flag is used up by the call, so the next command is an ordinary one.
TEST_F(About, FastHelpShowsTheTopicInstead) {
    app::State().Shared.OptionFlags.FastHelpOn = true;
    modal::Answer(mrOk);  // no help installed: the message says so
    AboutCommand();
    ASSERT_EQ(modal::Records().size(), 1u);
    EXPECT_EQ(modal::Records()[0].kind, ModalKind::MessageBox);
    EXPECT_FALSE(app::State().Shared.OptionFlags.FastHelpOn);
    EXPECT_FALSE(app::State().Frame.Requests.AboutAutoClose);
}

// The folder lacks the product's name, so the offer stops at one message: nothing is launched,
// nothing is put on the clipboard and the program is not asked to close.
TEST_F(About, UpdateCommandOutsideTheProductFolderOnlySaysSo) {
    app::State().Shared.ProgramPaths.ProgramFolder = "/opt/diving/";
    LaunchRecorder& launched = InstallLaunchRecorder();
    modal::Answer(mrOk);
    box.Label1Click(&box.Label1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Il programma non è stato installato nella posizione prevista ma nella cartella:\n\n"
                           "/opt/diving/.\n\nNon è possibile effettuare l'aggiornamento di questo programma."}));
    EXPECT_TRUE(launched.calls.empty());
    EXPECT_EQ(Clipboard().AsText(), "");
    EXPECT_FALSE(app::State().Frame.Requests.CloseRequested);
}

TEST_F(About, UpdateCommandOpensTheDownloadPageAndEndsTheProgram) {
    const std::string online =
        "Sei connesso ad internet e vuoi aggiornare ora il programma scaricandone l'ultima versione disponibile?";
    const std::string closing =
        "Il programma verrà ora chiuso automaticamente mentre verrà aperta la pagina internet in cui è possibile "
        "verificare quale è la più recente versione del programma disponibile.";
    auto updateNow = [](const std::string& v) {
        return "La versione del programma attualmente installata su questo computer è la " + v +
               ".\n\nSe hai già verificato che sul sito \"www.quorvatek.example\" esiste una versione più recente, "
               "puoi effettuare l'aggiornamento.\n\nVuoi effettuare ora l'aggiornamento?";
    };
    auto uninstall = [](const std::string& v) {
        return "La versione del programma attualmente installata su questo computer (" + v +
               ") deve essere disinstallata prima di effettuare l'aggiornamento.";
    };
    const std::string verify =
        "Vuoi verificare ora se sul sito \"www.quorvatek.example\" esiste una versione più recente del programma?";
    struct Case {
        const char* name;
        const char* folder;
        const char* version;
        // One answer for each message in texts, in the same order. A case that changes the path
        // through the questions must change both lists together.
        std::vector<int> answers;
        std::vector<std::string> texts;
        // Expected on the clipboard even where the user declines at the first question. It is the
        // product folder's own path with the archive extension, so a data folder below it is
        // dropped, and an upper-case folder name gives an upper-case extension.
        const char* package;
        // Stands for three results that must agree: the close request, the page-opened flag and
        // the single launch.
        bool opened;
    };
    const Case cases[] = {
        {"not online", "/opt/Pelagor/", "1.0.5.5M", {mrCancel}, {online}, "/opt/Pelagor.zip", false},
        {"update now",
         "/opt/Pelagor/",
         "1.0.5.5M",
         {mrOk, mrOk, mrOk},
         {online, updateNow("1.0.5.5M"), closing},
         "/opt/Pelagor.zip",
         true},
        {"old version",
         "/home/u/Pelagor/data/",
         "1.0.4.8",
         {mrOk, mrOk, mrOk, mrOk},
         {online, updateNow("1.0.4.8"), uninstall("1.0.4.8"), closing},
         "/home/u/Pelagor.zip",
         true},
        {"1.0.10 sorts below as text",
         "/opt/PELAGOR/",
         "1.0.10",
         {mrOk, mrOk, mrOk, mrOk},
         {online, updateNow("1.0.10"), uninstall("1.0.10"), closing},
         "/opt/PELAGOR.ZIP",
         true},
        {"only check the site",
         "/opt/Pelagor/",
         "1.0.5.5M",
         {mrOk, mrCancel, mrOk, mrOk},
         {online, updateNow("1.0.5.5M"), verify, closing},
         "/opt/Pelagor.zip",
         true},
        {"neither",
         "/opt/Pelagor/",
         "1.0.5.5M",
         {mrOk, mrCancel, mrCancel},
         {online, updateNow("1.0.5.5M"), verify},
         "/opt/Pelagor.zip",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Texts() reads every record held, so without this the messages of earlier cases would be
        // compared too.
        modal::ClearRecords();
        app::State().Frame.Requests.CloseRequested = false;
        app::State().Frame.Requests.ExternalPageOpened = false;
        app::State().Shared.ProgramPaths.ProgramFolder = c.folder;
        shared::State().ProgramVersion = c.version;
        // Installed anew for each case, so that the launches counted below are this case's alone.
        LaunchRecorder& launched = InstallLaunchRecorder();
        for (int answer : c.answers)
            modal::Answer(answer);
        OfferProgramUpdate();
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(Clipboard().AsText(), c.package);
        EXPECT_EQ(app::State().Frame.Requests.CloseRequested, c.opened);
        EXPECT_EQ(app::State().Frame.Requests.ExternalPageOpened, c.opened);
        if (c.opened) {
            ASSERT_EQ(launched.calls.size(), 1u);
            EXPECT_EQ(launched.calls[0].verb, LaunchVerb::OpenUrl);
            EXPECT_EQ(launched.calls[0].target, "https://www.quorvatek.example/pelagor/download.html");
        } else {
            EXPECT_TRUE(launched.calls.empty());
        }
    }
}

// The addresses are read at each call: a value written between two calls shows in the second.
TEST_F(About, UpdateAddressesComeFromTheSettingsWhenUsable) {
    app::FirstUseCopyOfSettings(app::State());
    TRegistry settings;
    // The settings are copied before the key is opened, and the test stops if it cannot be, since
    // the writes below need it.
    ASSERT_TRUE(settings.OpenKey(app::kSettingsKey, false));
    EXPECT_EQ(UpdateSiteName(), "www.quorvatek.example");
    settings.WriteString("UpdateSite", "www.centrosub.example");
    settings.WriteString("UpdatePage", "https://www.centrosub.example/pelagor");
    EXPECT_EQ(UpdateSiteName(), "www.centrosub.example");
    EXPECT_EQ(UpdatePageAddress(), "https://www.centrosub.example/pelagor");
    // Only a web page is ever opened.
    settings.WriteString("UpdatePage", "file:///etc/passwd");
    // An unusable address gives the built-in page, not the usable one that was set before it.
    EXPECT_EQ(UpdatePageAddress(), "https://www.quorvatek.example/pelagor/download.html");
}

TEST_F(About, LinkShowsTheHandAndDoubleClickListsOnlyInDiagnosticMode) {
    EXPECT_EQ(box.HelpContext(), 1000);
    box.Show();
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    // The events are sent straight to the label's widget, so the real pointer's place does not
    // matter. The cursor is checked on the box, which is where the label's handlers change it.
    QApplication::sendEvent(box.Label1.Widget(), &enter);
    EXPECT_EQ(box.Cursor(), crHandPoint);
    QApplication::sendEvent(box.Label1.Widget(), &leave);
    EXPECT_EQ(box.Cursor(), crDefault);

    Slots("Muta umida", "Wet suit", "Combinaison humide");
    AddTranslationRow();
    Slots("Buona", "Good", "Bonne");
    AddTranslationRow();
    // The second name lies beyond the count on purpose: the listing must pass over the empty
    // places and still find it at index 5, and then give the count, 2, on a line of its own.
    app::FileListState& files = app::State().Frame.FileList;
    files.Names[0] = "Immersione 1.gfs";
    files.Names[5] = "Immersione 2.gfs";
    files.Count = 2;
    auto doubleClick = [&] {
        QPointF at(300, 200);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, box.ClientWidget()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.ClientWidget(), &dbl);
    };
    // Outside diagnostic mode the double click opens nothing. The file list also survives it, as
    // the second double click still lists both names.
    doubleClick();
    EXPECT_TRUE(modal::Records().empty());

    app::State().Shared.DiagnosticMode = true;
    std::vector<std::pair<std::string, std::string>> shown;
    ExpectViewer(shown);
    ExpectViewer(shown);
    doubleClick();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "");
    EXPECT_EQ(shown[0].second, "Muta umida=Wet suit=Combinaison humide\r\nBuona=Good=Bonne\r\n");
    EXPECT_EQ(shown[1].second, "Immersione 1.gfs\r\nImmersione 2.gfs\r\n2\r\n");
    // Listing the files in diagnostic mode also empties the list, both the count and the names.
    EXPECT_EQ(files.Count, 0);
    EXPECT_EQ(files.Names[5], "");
}

TEST_F(About, BoxAsTheFirstActivationFillsIt) {
    // Filled as the main window's first activation fills it, on a Linux system installed in a deep folder.
    app::ApplicationState& s = app::State();
    s.Shared.ProgramPaths.ProgramFolder = "/home/lucia/Applicazioni/Immersioni/versione di prova/pelagor-1.0.5/data/";
    s.Frame.OwnerName = "Centro Sub Tirreno";
    // Fixed answers about the system keep the caption, and so the place where it is shortened,
    // independent of the machine running the test.
    SystemInfoOverrides answers;
    answers.osDescription = "Debian GNU/Linux 12 (bookworm)";
    answers.bitness = 64;
    SetSystemInfoOverrides(answers);
    app::FillAboutBox(box, s);
    box.Show();
    EXPECT_EQ(box.ClientWidth(), 398);
    EXPECT_EQ(box.ClientHeight(), 254);
    EXPECT_TRUE(box.BitBtn1.Default());
    EXPECT_EQ(box.BitBtn1.ModalResult(), mrOk);
    // The place in brackets gives way from its start so that the whole line, with its end, fits the label.
    const std::string text = box.Label2.Caption();
    // A search allowed to match only at position 0, so this tests how the caption begins.
    EXPECT_EQ(text.rfind("per Debian GNU/Linux 12 (bookworm) 64 bit installato in (...", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("(.../data)")) << text;
    // The caption is measured in the label's own font, since the shortening is right only if the
    // line fits the label's width in that font.
    TBitmap measure;
    measure.Canvas().Font().Assign(box.Label2.Font());
    EXPECT_LE(measure.Canvas().TextWidth(text), box.Label2.Width());
    // Saved for a person to look at; the result is not checked.
    box.Window()->grab().save(ToQString(ArtifactDir() + "/about.png"));
}
