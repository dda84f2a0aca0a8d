/*
 * Checks the rules for operator and installation codes, and how stored settings become values the
 * program uses. The settings tests share one path: strings are written under kSettingsKey in
 * HKEY_CURRENT_USER through vcl::TRegistry, then the result is looked at. WebPageAddress gives the
 * new value straight after a write, whereas the station's names, pages and mailboxes are looked at
 * after ReadStationSettings has carried them into shared state. Checks that expect defaults need a
 * start with no such setting stored. A refused value gives the default, or an empty string where
 * there is none.
 */
#include <gtest/gtest.h>

#include "app/About.h"
#include "app/FrameSettings.h"
#include "app/Settings.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/SurveyCard.h"
#include "observations/SurveyState.h"
#include "printing/Declarations.h"
#include "research/files/LogbookPrograms.h"
#include "research/records/ResearchState.h"
#include "research/session/MaintenanceCommands.h"
#include "support/fixture.h"
#include "vcl/Registry.h"

using namespace app;

class FrameSettings : public PelagorTest {};

TEST_F(FrameSettings, OperatorCodesFollowTheirRule) {
    struct Case {
        std::string code;
        bool valid;
    } cases[] = {
        {"KEL B123 ROSSI", true},
        {"KEL B123ROSSI", false},    // no blank after the base code
        {"KEL B1234 ROSSI", false},  // a digit where the blank goes
        {"KEL BMVS VERDI", true},    // the survey project's base code
        {"KEL b123 ROSSI", false},
        {"KEL B123 ", false},  // no name
        {"KEL B123", false},
        {"NORVEM F012 BETA", true},
        {"NORVEM F0123", false},  // three digits straight after "F0"
        {"NORVEM F0123 BETA", false},
        {"NORVEM F01 BETA", false},
        {"NORVEM FABC BETA", false},
        {"ISTRUTTORE 1", false},
        {"", false},
    };
    // The quotes around the code in the failure text make an empty code or a trailing blank
    // visible.
    for (const Case& c : cases)
        EXPECT_EQ(IsValidOperatorCode(c.code), c.valid) << '"' << c.code << '"';
}

TEST_F(FrameSettings, TypedCodesAreCleanedAndTrimmedOnTheRight) {
    EXPECT_EQ(CleanOperatorCode("KEL B123 ROSSI   "), "KEL B123 ROSSI");
    // The accented capital becomes two characters, the plain letter and an apostrophe, so cleaning
    // can lengthen a code: five letters of surname come back as six characters.
    EXPECT_EQ(CleanOperatorCode("KEL B123 ROSSÌ"), "KEL B123 ROSSI'");
    EXPECT_EQ(CleanOperatorCode("   "), "");
}

TEST_F(FrameSettings, InstallationCodesAreSixCapitalsOrDigits) {
    for (const char* code : {"A1B2C3", "ZZZZZZ", "000000"})
        EXPECT_TRUE(IsInstallationCode(code)) << code;
    // Each entry breaks one part of the rule: lengths of 0, 5 and 7, small letters, a hyphen, and
    // a capital outside A to Z.
    for (const char* code : {"", "A1B2C", "A1B2C3D", "a1b2c3", "A1-2C3", "A1B2CÉ"})
        EXPECT_FALSE(IsInstallationCode(code)) << code;
    // The drawn value is not known beforehand, so its form is what gets checked.
    std::string drawn = DrawInstallationCode();
    EXPECT_TRUE(IsInstallationCode(drawn)) << drawn;
}

TEST_F(FrameSettings, WebPagesComeFromTheSettingsWhenTheyHoldAWebAddress) {
    // Nothing is stored yet, so the built-in page comes back; the three pages stand in
    // kDefaultWebPages at 0, 1 and 2 in the order they are checked below.
    EXPECT_EQ(WebPageAddress(WebPage::FrequentQuestions), kDefaultWebPages[0]);
    vcl::TRegistry reg;
    reg.SetRootKey(vcl::HKEY_CURRENT_USER);
    // The second argument lets the key be created if it is absent; the writes below need it open,
    // hence the ASSERT.
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, true));
    reg.WriteString("FaqPage", " https://faq.example.org/pelagor ");
    // A file address and, below, a bare program name are both refused, and the caller gets the
    // default page instead of the stored text.
    reg.WriteString("ProblemReportPage", "file:///etc/passwd");
    reg.WriteString("SupportPage", "notepad.exe");
    EXPECT_EQ(WebPageAddress(WebPage::FrequentQuestions), "https://faq.example.org/pelagor");
    EXPECT_EQ(WebPageAddress(WebPage::ProblemReport), kDefaultWebPages[1]);
    EXPECT_EQ(WebPageAddress(WebPage::SupportSite), kDefaultWebPages[2]);
}

TEST_F(FrameSettings, StationValuesAreEmptyUntilTheSettingsFileSetsThem) {
    EXPECT_TRUE(printing::Declarations().ResearchOperator);  // until the operator code is read
    ReadStationSettings();
    EXPECT_EQ(printing::Declarations().DiveCentreName, "");
    EXPECT_EQ(observations::SurveyWindow().SurveyProjectGuideAddress, "");
    EXPECT_EQ(observations::SurveyWindow().CardFormAddress, "");
    for (const std::string& page : research::MakerDownloadPages())
        EXPECT_EQ(page, "");

    vcl::TRegistry reg;
    reg.SetRootKey(vcl::HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, true));
    // Taken from the program's own list because a name outside it is dropped, as the end of this
    // test shows. Index 1 needs a list of at least two centres.
    const std::string centre = printing::KnownDiveCentres()[1].Name;
    reg.WriteString("DiveCentreName", centre);
    reg.WriteString("SurveyGuidePage", "https://survey.example.org/guide.pdf");
    reg.WriteString("SurveyCardPage", "notepad.exe");  // not a web address: not set
    reg.WriteString("DownloadPageSuunto", "https://suunto.example.org/dm");
    ReadStationSettings();
    EXPECT_EQ(printing::Declarations().DiveCentreName, centre);
    EXPECT_EQ(observations::SurveyWindow().SurveyProjectGuideAddress, "https://survey.example.org/guide.pdf");
    EXPECT_EQ(observations::SurveyWindow().CardFormAddress, "");
    EXPECT_EQ(research::MakerDownloadPages()[static_cast<std::size_t>(research::LogbookMaker::Suunto)],
              "https://suunto.example.org/dm");
    // One maker's setting fills that maker's slot alone: its neighbour here stays empty.
    EXPECT_EQ(research::MakerDownloadPages()[static_cast<std::size_t>(research::LogbookMaker::Cressi)], "");

    // A name no known dive centre has would write an empty release: the consent is written instead.
    reg.WriteString("DiveCentreName", "Centro Sconosciuto");
    // The valid name read before must not survive: a refused name clears the field.
    ReadStationSettings();
    EXPECT_EQ(printing::Declarations().DiveCentreName, "");
    // The array is shared and outlasts the test, so the address put in above is taken out again.
    research::MakerDownloadPages().fill(std::string());
}

TEST_F(FrameSettings, TheCentreMailboxAndTheProgramPagesAreSettings) {
    ReadStationSettings();
    // Held by reference, so the checks after each later ReadStationSettings see the refreshed
    // fields without fetching the state again.
    const research::SessionClosingState& closing = research::State().Closing;
    // Without settings the mailboxes have a built-in address, while the program pages stay empty.
    EXPECT_EQ(closing.CentreMailAddress, "datacentre@pelagor.example");
    EXPECT_EQ(closing.PostiglioPage, "");
    EXPECT_EQ(closing.CarrucolaPage, "");
    EXPECT_EQ(research::Maintenance().ConverterDownloadPage, "");
    EXPECT_EQ(app::MakerMailAddress(), "info@quorvatek.example");

    vcl::TRegistry reg;
    reg.SetRootKey(vcl::HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, true));
    reg.WriteString("DataCentreMailbox", " dati@centro.example.org ");
    reg.WriteString("DownloadPagePostiglio", "https://sender.example.org/setup");
    reg.WriteString("DownloadPageCarrucola", "https://upload.example.org/setup");
    reg.WriteString("DownloadPageVarnoc", "https://converter.example.org/publish.htm");
    reg.WriteString("MakerMailbox", "posta@maker.example.org");
    ReadStationSettings();
    EXPECT_EQ(closing.CentreMailAddress, "dati@centro.example.org");
    EXPECT_EQ(closing.PostiglioPage, "https://sender.example.org/setup");
    EXPECT_EQ(closing.CarrucolaPage, "https://upload.example.org/setup");
    EXPECT_EQ(research::Maintenance().ConverterDownloadPage, "https://converter.example.org/publish.htm");
    EXPECT_EQ(app::MakerMailAddress(), "posta@maker.example.org");

    // What is not one plain address (it would reach a mail header or the sender's command line) is not set.
    for (const char* bad : {"-oProxyCommand=x@y", "a@b@c", "@centro.example", "dati@", "dati centro@x.example",
                            "\"x\"@y.example", "dati@x.example,altro@y.example", "dati@x.example\nBcc:z"}) {
        EXPECT_FALSE(IsMailAddress(bad)) << bad;
        // The first round replaces the good address stored above, so getting the default back
        // shows that a refused mailbox does not leave the earlier one in force.
        reg.WriteString("DataCentreMailbox", bad);
        reg.WriteString("DownloadPageVarnoc", "/usr/bin/xterm");
        ReadStationSettings();
        EXPECT_EQ(closing.CentreMailAddress, "datacentre@pelagor.example") << bad;
        EXPECT_EQ(research::Maintenance().ConverterDownloadPage, "");
    }
}

// The consent declaration, with the consent given and for the federation's operator, names both mailboxes.
TEST_F(FrameSettings, TheConsentDeclarationNamesTheMailboxesOfTheSettings) {
    // Builds the declaration from the settings as they stand at each call and returns its
    // mailboxes in text order. ResearchOperator is cleared on a copy, which leaves the shared
    // settings alone.
    const auto named = [] {
        printing::DeclarationInputs in;
        printing::DeclarationSettings settings = printing::Declarations();
        settings.ResearchOperator = false;
        std::string text;
        for (const std::string& line : printing::BuildConsentDeclaration(in, settings))
            text += line + "\n";
        std::vector<std::string> mailboxes;
        // Each '@' is widened to the blanks on both sides: in "a x@y b" it is at 3, the word
        // starts at 2, the next blank is at 5, and substr(2, 3) gives "x@y". With no blank before
        // it, npos + 1 wraps to 0, the start of the text. A line break does not end the word, so
        // the expected addresses must be followed by a blank on their own line.
        for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
            const std::size_t from = text.rfind(' ', at) + 1;
            mailboxes.push_back(text.substr(from, text.find(' ', at) - from));
        }
        return mailboxes;
    };
    ReadStationSettings();
    EXPECT_EQ(named(), (std::vector<std::string>{"datacentre@pelagor.example", "collaboratori@fondali.example"}));

    vcl::TRegistry reg;
    reg.SetRootKey(vcl::HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, true));
    reg.WriteString("DataCentreMailbox", "dati@centro.example.org");
    reg.WriteString("PublisherMailbox", " redazione@editore.example.org ");
    ReadStationSettings();
    EXPECT_EQ(named(), (std::vector<std::string>{"dati@centro.example.org", "redazione@editore.example.org"}));
    // One setting feeds both the declaration and the closing, so the two must agree.
    EXPECT_EQ(research::State().Closing.CentreMailAddress, "dati@centro.example.org");

    // What is not one plain address counts as not set, as for the closing's mailbox.
    reg.WriteString("PublisherMailbox", "redazione@editore.example.org\nBcc:z");
    ReadStationSettings();
    // The mailboxes are judged separately: the refused publisher's address falls back while the
    // centre's stored one stays.
    EXPECT_EQ(named(), (std::vector<std::string>{"dati@centro.example.org", "collaboratori@fondali.example"}));
}

TEST_F(FrameSettings, TheCardMessageSaysWhenNoDownloadAddressIsSet) {
    // Index 0 selects the Italian wording that the searches below look for.
    common::shared::State().Language.LanguageIndex = 0;
    const std::string none = observations::SurveyCardPrintMessage("");
    // An empty address simply inserted into the sentence would leave this gap before the full
    // stop.
    EXPECT_EQ(none.find("dal sito ."), std::string::npos);
    EXPECT_NE(none.find("non è impostato nelle impostazioni del programma"), std::string::npos);
    EXPECT_NE(
        observations::SurveyCardPrintMessage("https://card.example.org").find("dal sito https://card.example.org."),
        std::string::npos);
}
