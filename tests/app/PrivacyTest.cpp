/*
 * Drives the first-start windows, the privacy notice and the data controller form as a user would,
 * by running the real forms against scripted modal handlers. A test first queues one handler for
 * each window it expects, in the order the windows will open, and then calls ShowFirstStartWindows
 * or AskPrivacyConsent, which consume them. The outcome is read back from the return value, the
 * global application state, the registry and the recorded message boxes. State carries over
 * between the cases of one test, so a loop resets or presets whatever its checks depend on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QRadioButton>

#include "MessageBoxes.h"
#include "app/AppState.h"
#include "app/Languages.h"
#include "app/Privacy.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "common/Language.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Registry.h"
#include "vcl/Rtf.h"

using namespace common;
using namespace app;

namespace {

// Indexed by language: 0 Italian, 1 English, 2 French. The tests compare these whole with the
// recorded boxes, so a change of wording, accent or punctuation has to be made in the program and
// here together.
const char* const kAgreementRefused[3] = {
    "Non avendo tu accettato le condizioni del contratto di licenza e scarico di responsabilità sei tenuto a "
    "disinstallare questo programma dal tuo computer.",
    "You don't have accepted the \"Agreement and licence\", please uninstall the program from your pc.",
    "N'ayant pas accepté les conditions du contrat de licence et décharge de responsabilité, vous devez "
    "désinstaller ce programme de votre ordinateur."};
// Same index order as above. The French entry uses typographic apostrophes where the agreement
// text uses straight ones, and the exact comparison tells them apart.
const char* const kConsentRefused[3] = {
    "Non avendo tu autorizzato il trattamento dei tuoi dati personali, questi non saranno inviati al centro di "
    "elaborazione dati.",
    "Not having you authorized the treatment of your personal data, these will not be send you to the "
    "data-processing center.",
    "N’ayant pas donné l’autorisation au traitement de tes données personnelles, celles-ci ne seront pas envoyées "
    "au centre d’élaboration des données."};

// What the user does in the window: click "refuse" (0) or "accept" (1), or close it from its title bar (-1).
enum UserAction { CloseBox = -1, Refuse = 0, Accept = 1 };

}  // namespace

// Owns the two global forms for the length of one test. The handlers check r.subject against these
// globals, so a window that opens out of turn fails the test.
class PrivacyWindows : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        app::BuildProgramPaths(app::State());
        LanguagesForm = new TLanguagesForm;
        PrivacyForm = new TPrivacyForm;
        vcl::TRegistry reg;
        // The second argument lets OpenKey create the key when it is absent, so the settings have
        // a place to be written and LanguageSetting has one to read from.
        reg.OpenKey(app::kSettingsKey, true);  // as the first-use copy of the settings leaves it
    }
    void TearDown() override {
        // The forms go before the base fixture is torn down, and the globals are then nulled so
        // that no later test can reach a deleted form.
        vcl::Free(PrivacyForm);
        vcl::Free(LanguagesForm);
        PrivacyForm = nullptr;
        LanguagesForm = nullptr;
        PelagorTest::TearDown();
    }

    // One showing of the privacy window, acted on as the user would; `inspect` sees it open.
    void Expect(UserAction action, const std::function<void()>& inspect = {}) {
        // Captures by value because the handler runs only after this function has returned; a
        // reference to `action` or `inspect` would dangle by then.
        vcl::modal::Script([=](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, PrivacyForm);
            // Checked at every showing, so in the loops it also proves that the choice of the
            // previous case was cleared.
            EXPECT_EQ(PrivacyForm->RadioGroup1.ItemIndex(), -1);  // nothing chosen for the user
            if (inspect)
                inspect();
            // Closing has to be handled before the click below: CloseBox is -1, which as a size_t
            // would index far past the last button.
            if (action == CloseBox)
                return int(vcl::mrCancel);
            // The enum value is the button index: Refuse (0) is the first radio button, Accept (1)
            // the second. Returning mrNone afterwards supplies no result from the script, so the
            // outcome comes from the form's own reaction to the click.
            PrivacyForm->RadioGroup1.Buttons()[static_cast<size_t>(action)]->click();
            return int(vcl::mrNone);
        });
    }
    void ExpectLanguageChoice(int item) {
        vcl::modal::Script([=](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, LanguagesForm);
            // The language takes two steps, a radio button and then Button1, whereas the privacy
            // window is sent a radio click alone.
            LanguagesForm->RadioGroup1.Buttons()[static_cast<size_t>(item)]->click();
            LanguagesForm->Button1.Click();
            return int(vcl::mrNone);
        });
    }
    static std::string Shown() { return PrivacyForm->RichEditText.Lines().Text(); }
    static std::string FileText(const std::string& path) {
        vcl::TStringList lines;
        // Reads the file with the RTF loader so that plain text is compared with plain text. A
        // failed load is reported with its path but does not stop the test.
        EXPECT_TRUE(vcl::LoadRtfFile(path, lines)) << path;
        return lines.Text();
    }
    std::string LanguageSetting() const {
        vcl::TRegistry reg;
        reg.OpenKeyReadOnly(app::kSettingsKey);
        return reg.ReadString("Language");
    }
};

TEST_F(PrivacyWindows, FirstStartShowsTheAgreementInTheChosenLanguageAndStoresIt) {
    // The language window must be scripted first, since the language picked there decides the text
    // and captions of the agreement that follows.
    ExpectLanguageChoice(2);
    Expect(Accept, [&] {
        EXPECT_EQ(PrivacyForm->Caption(), "Contrat de licence et décharge de responsabilité");
        EXPECT_EQ(PrivacyForm->RadioGroup1.Items().Lines(),
                  (std::vector<std::string>{"Je n'accepte pas", "J'accepte"}));
        // Language 2 selects the L2 suffix; Italian, language 0, has files without a suffix.
        EXPECT_EQ(Shown(), FileText(programDir + "/LicenzaL2.rtf"));
        EXPECT_FALSE(PrivacyForm->RichEditText.WordWrap());
        // The lazily mirrored texts reach their widgets, then the buttons made for them show.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(PrivacyForm->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/first-start-agreement.png")));
    });
    EXPECT_TRUE(ShowFirstStartWindows());
    app::ApplicationState& s = app::State();
    EXPECT_EQ(shared::State().Language.LanguageIndex, 2);
    // The setting is kept as decimal text, hence the comparison with a string.
    EXPECT_EQ(LanguageSetting(), "2");
    EXPECT_TRUE(s.Frame.PrivacyConsentGiven);
    EXPECT_FALSE(s.Frame.FirstStartMode);
    EXPECT_TRUE(Boxes().empty());

    // The same window later serves a diver's notice: its word wrap stays off for the run.
    Expect(Accept, [] { EXPECT_FALSE(PrivacyForm->RichEditText.WordWrap()); });
    EXPECT_TRUE(AskPrivacyConsent());
}

// Checks the return value, the consent flag and the message box together. Closing the window
// counts as not accepted but shows no box, unlike an explicit refusal.
TEST_F(PrivacyWindows, AgreementIsGivenOnlyByAnExplicitAccept) {
    struct Case {
        int language;
        UserAction action;
        bool accepted;
        bool refusalShown;
    } cases[] = {
        {0, Accept, true, false}, {0, Refuse, false, true},    {1, Refuse, false, true},
        {2, Refuse, false, true}, {1, CloseBox, false, false}, {0, CloseBox, false, false},
    };
    for (const Case& c : cases) {
        // Drops the boxes recorded by earlier cases, so that Boxes() below holds only what this
        // case produced.
        vcl::modal::ClearRecords();
        ExpectLanguageChoice(c.language);
        Expect(c.action);
        // An answer is queued only when a refusal box is due.
        if (c.refusalShown)
            vcl::modal::Answer(vcl::mrOk);
        // A caller of the old kind may have left the consent on: only the choice in the window counts.
        app::State().Frame.PrivacyConsentGiven = true;
        EXPECT_EQ(ShowFirstStartWindows(), c.accepted) << c.language << " " << c.action;
        EXPECT_EQ(app::State().Frame.PrivacyConsentGiven, c.accepted);
        EXPECT_EQ(Boxes(), c.refusalShown ? std::vector<std::string>{kAgreementRefused[c.language]}
                                          : std::vector<std::string>{});
        // A refused agreement does not stop the start: the language is stored all the same.
        EXPECT_EQ(LanguageSetting(), std::to_string(c.language));
    }
}

TEST_F(PrivacyWindows, EnglishAgreementFallsBackToTheItalianText) {
    // With the L1 file gone, the text falls back to the unsuffixed Italian file while the caption
    // stays English.
    vcl::DeleteFile(programDir + "/LicenzaL1.rtf");
    ExpectLanguageChoice(1);
    Expect(Accept, [&] {
        EXPECT_EQ(PrivacyForm->Caption(), "Agreement and licence");
        EXPECT_EQ(Shown(), FileText(programDir + "/Licenza.rtf"));
    });
    EXPECT_TRUE(ShowFirstStartWindows());
}

// Here closing the window is treated like a refusal, message included. For {1, CloseBox, false}
// the call returns false and the only box is kConsentRefused[1].
TEST_F(PrivacyWindows, DiverConsentIsRecordedOnlyForAnExplicitAuthorizationInEveryLanguage) {
    struct Case {
        int language;
        UserAction action;
        bool consent;
    } cases[] = {
        {0, Accept, true},  {1, Accept, true},    {2, Accept, true},    {0, Refuse, false},
        {2, Refuse, false}, {0, CloseBox, false}, {1, CloseBox, false}, {2, CloseBox, false},
    };
    const char* const captions[3] = {"Legge sulla privacy e scopi di utilizzo dei dati forniti", "Privacy informations",
                                     "Lois sur la protection de la vie privée"};
    // Refusal comes first in each pair, matching the values of UserAction.
    const std::vector<std::string> items[3] = {
        {"Non autorizzo", "Autorizzo"}, {"I do not authorize", "I authorize"}, {"Je n'autorise pas", "J'autorize"}};
    for (const Case& c : cases) {
        // AskPrivacyConsent opens no language window, so the language is set directly.
        shared::State().Language.LanguageIndex = c.language;
        vcl::modal::ClearRecords();
        Expect(c.action, [&] {
            EXPECT_EQ(PrivacyForm->Caption(), captions[c.language]);
            EXPECT_EQ(PrivacyForm->RadioGroup1.Items().Lines(), items[c.language]);
        });
        if (!c.consent)
            vcl::modal::Answer(vcl::mrOk);
        app::State().Frame.PrivacyConsentGiven = true;  // left on by an earlier diver
        EXPECT_EQ(AskPrivacyConsent(), c.consent) << c.language << " " << c.action;
        EXPECT_EQ(app::State().Frame.PrivacyConsentGiven, c.consent);
        EXPECT_EQ(Boxes(),
                  c.consent ? std::vector<std::string>{} : std::vector<std::string>{kConsentRefused[c.language]});
    }
}

// The file name is built from two choices: KelProgrammeMode picks Privacy1 over Privacy, and the
// language adds L1, L2 or nothing. Research mode with language 1 thus gives Privacy1L1.rtf.
TEST_F(PrivacyWindows, NoticeVariantFollowsTheOperatorAndTheLanguage) {
    shared::OptionFlags& o = app::State().Shared.OptionFlags;
    struct Case {
        bool research;
        int language;
        const char* file;
    } cases[] = {{true, 1, "Privacy1L1.rtf"}, {false, 2, "PrivacyL2.rtf"}, {false, 0, "Privacy.rtf"}};
    for (const Case& c : cases) {
        o.KelProgrammeMode = c.research;
        shared::State().Language.LanguageIndex = c.language;
        Expect(Accept, [&] { EXPECT_EQ(Shown(), FileText(programDir + "/" + c.file)) << c.file; });
        AskPrivacyConsent();
    }
    // A research operator in French with only the Italian research text: the Italian research text.
    vcl::DeleteFile(programDir + "/Privacy1L2.rtf");
    o.KelProgrammeMode = true;
    shared::State().Language.LanguageIndex = 2;
    // The fallback gives up the language before the variant: PrivacyL2.rtf is in French but is not
    // the research text, so Privacy1.rtf is expected.
    Expect(Accept, [&] {
        EXPECT_EQ(Shown(), FileText(programDir + "/Privacy1.rtf"));
        EXPECT_TRUE(PrivacyForm->RichEditText.WordWrap());
        // The lazily mirrored texts reach their widgets, then the buttons made for them show.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(PrivacyForm->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/privacy-notice.png")));
    });
    AskPrivacyConsent();
    // No text at all: the area keeps what it held.
    const std::string held = Shown();
    // Research mode is still on from above, so for language 1 these two files are the wanted text
    // and its fallback. With both gone, the form still shows the Italian research text from the
    // previous showing.
    for (const char* name : {"Privacy1.rtf", "Privacy1L1.rtf"})
        vcl::DeleteFile(programDir + "/" + name);
    shared::State().Language.LanguageIndex = 1;
    Expect(Accept, [&] { EXPECT_EQ(Shown(), held); });
    AskPrivacyConsent();
}

TEST_F(PrivacyWindows, ShippedTextsAreRichTextInEveryLanguage) {
    for (const char* base : {"Licenza", "Privacy", "Privacy1", "Informazioni"}) {
        for (const char* suffix : {"", "L1", "L2"}) {
            const std::string path = programDir + "/" + base + suffix + ".rtf";
            const std::string bytes = ReadText(path);
            EXPECT_TRUE(vcl::IsRtf(bytes)) << path;
            EXPECT_EQ(bytes.back(), '\n') << path;  // the document is whole
            vcl::TStringList lines;
            // Fatal, unlike the checks above, because the line count means nothing if the load
            // failed.
            ASSERT_TRUE(vcl::LoadRtfFile(path, lines));
            EXPECT_GT(lines.Count(), 15) << path;
        }
    }
    // The notices say where the data lie.
    for (const char* name : {"Privacy.rtf", "PrivacyL1.rtf", "PrivacyL2.rtf", "Privacy1.rtf"})
        EXPECT_NE(FileText(programDir + "/" + name).find("Quorvatek/Pelagor"), std::string::npos) << name;
}

TEST_F(PrivacyWindows, ControllerBlockMirrorsDivingRtf) {
    app::ApplicationState& s = app::State();
    const std::string& file = s.Shared.ProgramPaths.DataControllerFile;
    // The file must be absent at the start, since the next call is expected to create it with the
    // default lines and return the first of them.
    ASSERT_FALSE(vcl::FileExists(file));
    EXPECT_EQ(BuildPrivacyControllerBlock(), "Titolare del trattamento");
    EXPECT_TRUE(vcl::IsRtf(ReadText(file)));
    EXPECT_EQ(s.Frame.DataControllerBlock,
              (std::array<std::string, 4>{"Titolare del trattamento", "Indirizzo", "Telefoni", "E-mail e sito web"}));

    vcl::TStringList lines;
    // Five lines are written: the first four fill the block and the fifth is ignored.
    lines.SetText("Centro Sub Àncora\nVia del Porto 1, Portofino\n0185 000000\ninfo@ancora.example\nignored\n");
    ASSERT_TRUE(vcl::SaveRtfFile(file, lines));
    EXPECT_EQ(BuildPrivacyControllerBlock(), "Centro Sub Àncora");
    EXPECT_EQ(s.Frame.DataControllerBlock[3], "info@ancora.example");

    // Three lines or fewer leave the block as it was.
    lines.SetText("Altro\nIndirizzo\nTelefoni\n");
    ASSERT_TRUE(vcl::SaveRtfFile(file, lines));
    // The empty return value is the only sign that the file was too short, as the block still
    // holds the earlier controller.
    EXPECT_EQ(BuildPrivacyControllerBlock(), "");
    EXPECT_EQ(s.Frame.DataControllerBlock[0], "Centro Sub Àncora");
}

TEST_F(PrivacyWindows, ModulFormTakesItsButtonCaptionAndHandsBackTheEditedText) {
    TModulForm form;
    app::State().Frame.ModulButtonCaption = "Conferma";
    form.SetCaption("Titolare del trattamento dei dati");
    form.RichEditText.Lines().SetText("Centro Sub\nVia del Porto 1\n");
    // Capturing by reference works here because ShowModal runs the handler while `form` is still
    // alive in this scope.
    vcl::modal::Script([&](vcl::ModalRequest&) {
        EXPECT_EQ(form.BitBtn1.Caption(), "Conferma");
        EXPECT_EQ(form.BitBtn1.Width(), form.ClientWidth());  // stretched with the window
        form.RichEditText.Lines().Add("0185 000000");
        form.BitBtn1.Click();
        return vcl::mrNone;
    });
    form.ShowModal();
    EXPECT_FALSE(form.Visible());
    // Two lines set beforehand plus the one added in the window: the edited text can still be read
    // after the form has closed.
    EXPECT_EQ(form.RichEditText.Lines().Count(), 3);
}
