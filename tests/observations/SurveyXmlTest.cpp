// The XML of surveys: one survey's element and the survey-session document with its INTRANET filter.
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyDocument.h"
#include "observations/SurveyProject.h"
#include "observations/SurveyXml.h"
#include "research/records/LineScrambler.h"
#include "research/records/ResearchState.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace observations;

namespace {

// Sets up a temporary surveys folder with one researcher's folder and one dive in the global
// window state, then lets the tests store surveys, turn them into XML and run a session. A session
// goes through OpenSurveySessionXml, which starts the shared XmlBuffer, one ExportXml for a stored
// survey, and CloseSurveySessionXml, which writes the files and empties the buffer. Since the
// language, the option flags and the window state are global, SetUp assigns what the tests depend
// on again before each one. The derived fixture further down adds what the offer to the survey
// project needs.
class SurveyXml : public PelagorTest {
protected:
    // Order matters: the folder must exist before UseDive writes a list for it, and the window
    // state is reset before any of its fields is filled.
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        shared::State().OptionFlags.SurveyFeature = true;
        surveys = Scratch("Cartella rilevamenti");
        folder = surveys + "/Rossi Mario 1970-01-01";
        ASSERT_TRUE(vcl::ForceDirectories(folder));
        SurveyWindowState& w = SurveyWindow();
        // The window state outlives a test, so a fresh value drops the buffer, paths and flags an
        // earlier test left. Assignments made before this line would be lost.
        w = SurveyWindowState{};
        w.SurveySessionTextFile = surveys + "/Survey.txt";
        w.SurveySessionXmlFile = surveys + "/Survey.xml";
        UseDive("2008-07-15 10-30-00");
        w.DiveDate = "2008-07-15";
        w.DiveStartTime = "10:30";
        w.DiveDuration = "00:45:00";
        // Coordinates are decimal degrees with a comma, and a minus means west. The minutes
        // expected in the identifiers are cut to two decimals, not rounded: 0,123456 * 60 =
        // 7,40736 gives "07,40", and -9,5 gives "009 30,00 O".
        w.SurveyLatitude = "45,123456";
        w.SurveyLongitude = "-9,5";
        w.SurveyAltitude = "0";
        // The position in this array is the field's index in SurveyContext. Tests change two of
        // them later: 1, the surname, and 6, whose value INTRANET keeps a survey out of the
        // session document.
        const char* context[] = {"Mario", "Rossi", "1970-01-01", "0612345", "FIPSAS", "Biologo", "INTERNET"};
        for (int i = 0; i < 7; ++i)
            w.SurveyContext[static_cast<std::size_t>(i)] = context[i];
        // Context values carry their unit as text; the element is expected to hold the bare
        // number, so "3 miglia" becomes 3 and "15 mt" at index 30 becomes 15.
        w.SurveyContext[25] = "3 miglia";
        w.SurveyContext[30] = "15 mt";
    }
    // Points the window state at a dive of this researcher. The list and index names are derived
    // from SurveyFileBase, so it has to be set first. The list is created empty, which also leaves
    // a file that must go before the folder can be removed.
    void UseDive(const std::string& stamp) {
        SurveyWindowState& w = SurveyWindow();
        w.SurveyFileBase = folder + "/" + stamp + ".txt";
        w.ResearcherSurveyList = SurveyListFileName(w.SurveyFileBase);
        w.SurveyIndexFile = SurveyIndexFileName(w.SurveyFileBase);
        WriteText(w.ResearcherSurveyList, "");
    }
    // A stored survey at the instant, with a depth, a bottom type and a flora list.
    Rilevamento Stored(const std::string& instant) {
        // The depth is not put into Value below; it reaches the survey through this control, so it
        // is set before the object is built and saved.
        SurveyWindow().Controls.DepthBox = "12 mt";
        Rilevamento r(SurveyWindow().SurveyFileBase, instant);
        r.Value[kSurveyBottomType] = "S Sabbia (s)";
        r.Value[kSurveyFlora] = "Posidonia oceanica  2-Cystoseira  1-";
        // The flora and photo values end in their separator, as a stored list does here. The
        // export has to drop that last separator as well as convert the ones inside.
        r.Value[kSurveyPhotos] = "C:\\Foto\\a.jpg|b.jpg|";
        r.Save();
        return r;
    }
    std::string surveys, folder;
};

}  // namespace

// Pins the layout of one element in Italian: opening tag, ID, 47 fields, ImmersioneID and closing
// tag, which makes 1 + 1 + 47 + 1 + 1 = 51 lines. Other tests reuse that 51 in their own counts,
// so adding a field changes them too.
TEST_F(SurveyXml, ItalianElementIsGoldenAndParses) {
    const Rilevamento r = Stored("00:12:00");
    const std::vector<std::string> lines = SurveyXmlElement(r);
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines.front(), "<Rilevamenti>");
    // The identifier joins date and start time, position, surname, first name, birth date and the
    // instant of the survey. ImmersioneID at index 49 is the same text without the instant, so
    // surveys of one dive share it.
    EXPECT_EQ(lines[1], "<ID>2008-07-15T10:30:00 45 07,40 N 009 30,00 O Rossi Mario 1970-01-01 00:12:00</ID>");
    EXPECT_EQ(lines[2], "<Nome>Mario</Nome>");
    EXPECT_EQ(lines[4], "<DataNascita>01/01/1970</DataNascita>");
    // Compares whole lines, so a value with an extra blank, unit or separator fails.
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("<Conoscenza>INTERNET</Conoscenza>"));
    EXPECT_TRUE(has("<DistanzaPortoMiglia>3</DistanzaPortoMiglia>"));
    EXPECT_TRUE(has("<Data>15/07/2008</Data>"));
    EXPECT_TRUE(has("<TempoOreMinSec>00:12:00</TempoOreMinSec>"));
    EXPECT_TRUE(has("<Coordinate>45 07,40 N 009 30,00 O</Coordinate>"));
    EXPECT_TRUE(has("<VisibilitaMt>15</VisibilitaMt>"));
    EXPECT_TRUE(has("<ProfonditaMt>12</ProfonditaMt>"));
    EXPECT_TRUE(has("<Flora>Posidonia oceanica  2-Cystoseira  1</Flora>"));
    // The backslashes and the inner bar turn into blanks and the closing bar disappears, so
    // "C:\Foto\a.jpg|b.jpg|" becomes "C: Foto a.jpg b.jpg".
    EXPECT_TRUE(has("<FotoVideo>C: Foto a.jpg b.jpg</FotoVideo>"));
    EXPECT_TRUE(has("<Commenti></Commenti>"));
    EXPECT_EQ(lines[49],
              "<ImmersioneID>2008-07-15T10:30:00 45 07,40 N 009 30,00 O Rossi Mario 1970-01-01</ImmersioneID>");
    EXPECT_EQ(lines.back(), "</Rilevamenti>");

    // 47 field lines, in a document a stock XML reader takes whole.
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<dataroot>\n";
    for (const std::string& line : lines)
        document += line + "\n";
    document += "</dataroot>\n";
    QXmlStreamReader reader(vcl::ToQString(document));
    int depthThree = 0;
    // atEnd() is also true after a parse error, so the loop ends on malformed XML as well;
    // hasError() below tells the two endings apart.
    while (!reader.atEnd()) {
        reader.readNext();
        // Leaves out the root, the survey element and the two identifiers, so that the count
        // covers just the 47 field elements.
        if (reader.isStartElement() && reader.name() != QStringLiteral("dataroot") &&
            reader.name() != QStringLiteral("Rilevamenti") && reader.name() != QStringLiteral("ID") &&
            reader.name() != QStringLiteral("ImmersioneID"))
            ++depthThree;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(depthThree, 47);
}

// The surname is free text and becomes part of the identifier. Its angle brackets must come out as
// entities, or the text would close the survey element early and open another.
TEST_F(SurveyXml, IdentifiersAreEscapedSoNoNameEndsTheElement) {
    SurveyWindow().SurveyContext[1] = "Rossi</Rilevamenti><x>";
    const Rilevamento r = Stored("00:12:00");
    const std::vector<std::string> lines = SurveyXmlElement(r);
    EXPECT_EQ(lines[1],
              "<ID>2008-07-15T10:30:00 45 07,40 N 009 30,00 O Rossi&lt;/Rilevamenti&gt;&lt;x&gt; Mario "
              "1970-01-01 00:12:00</ID>");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "</Rilevamenti>"), 1);
}

TEST_F(SurveyXml, MissingSurveyFileExportsNothing) {
    Rilevamento r = Stored("00:12:00");
    // The object still holds its values in memory after this, so the test shows that ExportXml
    // depends on the saved file and not on the object alone.
    vcl::DeleteFile(r.SurveyFile);
    CollectedFindings findings;
    ExportXml(r);
    // No session was opened and SetUp reset the state, so the buffer starts empty and one exported
    // line would show here.
    EXPECT_TRUE(SurveyWindow().XmlBuffer.empty());
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_EQ(findings.Findings()[0].Text.It, r.SurveyFile + " not exists!");
}

// Runs a whole session for language indexes 0 to 2. The summary must equal the buffer with its
// closing tag, while the session file must lack the INTRANET survey. This covers the
// language-dependent tag names, which the filter has to recognise.
TEST_F(SurveyXml, SessionDocumentKeepsAllInTheSummaryAndDropsIntranetInEachLanguage) {
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        SurveyWindowState& w = SurveyWindow();
        const std::string session = Scratch("Sessione" + std::to_string(language));
        ASSERT_TRUE(vcl::ForceDirectories(session));
        OpenSurveySessionXml();
        // The two lines are the XML declaration and the opening dataroot tag; the surveys are
        // appended after them.
        ASSERT_EQ(w.XmlBuffer.size(), 2u);
        // Three surveys, the middle one of a diver who refused the processing of his data; a surname holding the
        // wrapper's end changes nothing.
        w.SurveyContext[1] = "Rossi</Surveys></Releves></Rilevamenti>";
        w.SurveyContext[6] = "INTERNET";
        ExportXml(Stored("00:10:00"));
        w.SurveyContext[6] = "INTRANET";
        ExportXml(Stored("00:20:00"));
        w.SurveyContext[6] = "INTERNET";
        ExportXml(Stored("00:30:00"));
        // Copied before the closing, which empties the buffer. The closing root tag is added by
        // hand because the buffer does not hold it yet, giving 2 + 3 * 51 + 1 = 156 lines.
        std::vector<std::string> whole = w.XmlBuffer;
        whole.push_back("</dataroot>");
        CloseSurveySessionXml(session);
        EXPECT_TRUE(w.XmlBuffer.empty());
        // The summary keeps all three, plain.
        vcl::TStringList summary;
        ASSERT_TRUE(summary.LoadFromFile(session + "/Riepilogo dati dei rilevamenti xml.txt"));
        EXPECT_EQ(summary.Lines(), whole);
        ASSERT_TRUE(vcl::FileExists(w.SurveySessionTextFile)) << language;
        // Scrambled lines: two surveys once unscrambled.
        vcl::TStringList stored;
        // Lines are scrambled one by one, so the file can be loaded as ordinary text and each line
        // turned back separately.
        stored.LoadFromFile(w.SurveySessionTextFile);
        std::vector<std::string> plain;
        for (const std::string& line : stored.Lines())
            plain.push_back(research::DeCriptoLinea(line));
        const std::string open = language == 1 ? "<Surveys>" : language == 2 ? "<Releves>" : "<Rilevamenti>";
        EXPECT_EQ(plain.front(), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
        EXPECT_EQ(std::count(plain.begin(), plain.end(), open), 2) << language;
        // Three lines frame the document: declaration, opening root tag and closing root tag. Two
        // surveys of 51 lines remain, so the total is 105; a filter that left part of the dropped
        // element behind would change it.
        EXPECT_EQ(plain.size(), 3u + 2u * 51u);
        EXPECT_EQ(std::count_if(plain.begin(), plain.end(),
                                [](const std::string& l) { return l.find("INTRANET") != std::string::npos; }),
                  0);
        // The element lines before the filter: three surveys.
        EXPECT_EQ(std::count(whole.begin(), whole.end(), open), 3);
        // Without this, the next round's opening would find a leftover session file and move it
        // aside with a report.
        vcl::DeleteFile(w.SurveySessionTextFile);
    }
}

// Follows the session files through four cases: a leftover with an empty session, an unscrambled
// session, one whose sole survey is INTRANET, and the feature switched off.
TEST_F(SurveyXml, SessionWithoutSurveysWritesNothingAndLeftoversGoAside) {
    SurveyWindowState& w = SurveyWindow();
    WriteText(w.SurveySessionTextFile, "old\r\n");
    CollectedFindings findings;
    OpenSurveySessionXml();
    // Opening renames the leftover to ".old" with its content intact and reports one finding, so
    // an earlier session's data is not overwritten.
    EXPECT_FALSE(vcl::FileExists(w.SurveySessionTextFile));
    EXPECT_EQ(ReadText(w.SurveySessionTextFile + ".old"), "old\r\n");
    EXPECT_EQ(findings.Findings().size(), 1u);
    // The buffer holds just its two opening lines here, and a document without surveys is not
    // written in either form.
    CloseSurveySessionXml();
    EXPECT_FALSE(vcl::FileExists(w.SurveySessionTextFile));
    EXPECT_FALSE(vcl::FileExists(w.SurveySessionXmlFile));

    // Unscrambled, the filtered document goes to "Survey.xml"; all INTRANET, nothing is left.
    w.SurveyFilesScrambled = false;
    OpenSurveySessionXml();
    ExportXml(Stored("00:10:00"));
    CloseSurveySessionXml();
    EXPECT_FALSE(vcl::FileExists(w.SurveySessionTextFile));
    ASSERT_TRUE(vcl::FileExists(w.SurveySessionXmlFile));
    // The readable start shows that the lines were stored plain, in contrast to the text file of
    // the scrambled case.
    EXPECT_EQ(ReadText(w.SurveySessionXmlFile).substr(0, 5), "<?xml");
    // Removed so that the existence check at the end of the next session speaks about that session
    // alone.
    vcl::DeleteFile(w.SurveySessionXmlFile);
    w.SurveyContext[6] = "INTRANET";
    OpenSurveySessionXml();
    ExportXml(Stored("00:11:00"));
    CloseSurveySessionXml();
    EXPECT_FALSE(vcl::FileExists(w.SurveySessionTextFile));
    EXPECT_FALSE(vcl::FileExists(w.SurveySessionXmlFile));

    // Surveys off: nothing is touched.
    shared::State().OptionFlags.SurveyFeature = false;
    // A marker value: an opening would replace it with the two starting lines and a closing would
    // empty the buffer, so finding it unchanged shows that both calls return without acting.
    w.XmlBuffer = {"busy"};
    OpenSurveySessionXml();
    CloseSurveySessionXml();
    EXPECT_EQ(w.XmlBuffer, std::vector<std::string>{"busy"});
}

// The list holds researcher folders, here a single one. Neither session exports a survey, so the
// clean-up of the list does not depend on a document being written.
TEST_F(SurveyXml, TheClosingDeletesTheResearcherListOnceNoneOfItsFoldersIsLeft) {
    const std::string list = surveys + "/Elenco dei ricercatori.txt";
    shared::State().ProgramPaths.ResearcherListFile = list;
    WriteText(list, folder + "\r\n");
    OpenSurveySessionXml();
    CloseSurveySessionXml();
    EXPECT_TRUE(vcl::FileExists(list));
    // Once the researcher's folder is gone, the next closing deletes the list.
    vcl::DeleteFile(SurveyWindow().ResearcherSurveyList);
    // A directory that still holds a file cannot be removed, which is why the survey list was
    // deleted first.
    ASSERT_TRUE(vcl::RemoveDir(folder));
    OpenSurveySessionXml();
    CloseSurveySessionXml();
    EXPECT_FALSE(vcl::FileExists(list));
}

namespace {

// The offer to send a confirmed survey to the survey project, with its form in the documents folder or not.
class SurveyProjectOffer : public SurveyXml {
protected:
    // The base SetUp comes first because it replaces the whole window state; the surveys folder
    // and guide address set before it would be wiped.
    void SetUp() override {
        SurveyXml::SetUp();
        SurveyWindow().SurveysFolder = surveys;
        shared::State().ProgramPaths.DocumentsFolder = documentsDir;
        shared::State().OptionFlags.SurveyProjectMode = true;
        SurveyWindow().SurveyProjectGuideAddress = "https://example.org/marevista/guide.html";
        // Launches are recorded instead of performed, so tests can read the verb and target and
        // choose the result. The pointer refers to the installed recorder and is not owned here.
        launcher = &vcl::InstallLaunchRecorder();
    }
    // Creates the blank form. It is not called in SetUp, so a test starts without the form and
    // calls this when it needs one.
    std::string ProjectForm() { return WriteText(documentsDir + "/Surveys.pdf", "%PDF project form"); }
    vcl::LaunchRecorder* launcher = nullptr;
};

}  // namespace

// The copy is named after the survey's identifier, with colons turned into hyphens and commas into
// underscores: "10:30:00" becomes "10-30-00" and "07,40" becomes "07_40". The replacement must be
// confined to the name, since changing the folder part would point to another directory.
TEST_F(SurveyProjectOffer, TheCopysNameHasNoColonOrCommaWhileItsFolderKeepsThem) {
    SurveyWindow().SurveysFolder = Scratch("rilevamenti: 1,2");
    EXPECT_EQ(SurveyProjectFormCopy(Stored("00:12:00")),
              Scratch("rilevamenti: 1,2") +
                  "/Cartella moduli/Survey 2008-07-15T10-30-00 45 07_40 N 009 30_00 O Rossi Mario 1970-01-01 "
                  "00-12-00.pdf");
    // A name with a separator stays one file name in that folder.
    SurveyWindow().SurveyContext[1] = "Rossi/../..";
    // If the slashes in the surname survived, the extracted directory would be a deeper or a
    // parent path instead of the forms folder.
    EXPECT_EQ(vcl::ExtractFileDir(SurveyProjectFormCopy(Stored("00:13:00"))),
              Scratch("rilevamenti: 1,2") + "/Cartella moduli");
}

// Walks through the cases in which no form can be sent: mode off, form absent, and guide address
// absent. Answers for the dialogs are queued before the call that shows them.
TEST_F(SurveyProjectOffer, OffOrWithoutTheFormNothingIsSentAndTheGuideIsOffered) {
    const Rilevamento r = Stored("00:12:00");
    shared::State().OptionFlags.SurveyProjectMode = false;
    ProjectForm();
    OfferSurveyProjectSending(r);
    // The form exists at this point, so the absence of a dialog is due to the switched-off mode.
    EXPECT_TRUE(vcl::modal::Records().empty());

    // Without the project's form: asked whether to fetch it; only OK opens the guide.
    vcl::DeleteFile(documentsDir + "/Surveys.pdf");
    shared::State().OptionFlags.SurveyProjectMode = true;
    vcl::modal::Answer(vcl::mrCancel);
    OfferSurveyProjectSending(r);
    vcl::modal::Answer(vcl::mrOk);
    OfferSurveyProjectSending(r);
    ASSERT_EQ(vcl::modal::Records().size(), 2u);
    // rfind with start position 0 matches at the beginning or not at all, so this is a prefix
    // test.
    EXPECT_EQ(vcl::modal::Records()[0].text.rfind("Per partecipare al progetto Marevista (M.V.S.)", 0), 0u);
    ASSERT_EQ(launcher->calls.size(), 1u);
    EXPECT_EQ(launcher->calls[0].verb, vcl::LaunchVerb::OpenUrl);
    EXPECT_EQ(launcher->calls[0].target, "https://example.org/marevista/guide.html");
    // SurveyProjectFormCopy computes the path without creating the file, so it can be used to
    // check that nothing was copied.
    EXPECT_FALSE(vcl::FileExists(SurveyProjectFormCopy(r)));

    // No guide address in the settings: the user is told so, nothing is asked and nothing opened.
    SurveyWindow().SurveyProjectGuideAddress.clear();
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    OfferSurveyProjectSending(r);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_NE(vcl::modal::Records()[0].text.find("non è impostato nelle impostazioni del programma"),
              std::string::npos);
    // Clearing the dialog records leaves the launch records alone; the one call counted here is
    // the guide opened earlier.
    EXPECT_EQ(launcher->calls.size(), 1u);
}

TEST_F(SurveyProjectOffer, ASurveySentIsCopiedItsCodeShownAndTheCopyOpened) {
    const Rilevamento r = Stored("00:12:00");
    ProjectForm();
    // The same text as the ID of the survey's XML element, which lets a form sent by mail be
    // matched with the exported survey.
    const std::string code = "2008-07-15T10:30:00 45 07,40 N 009 30,00 O Rossi Mario 1970-01-01 00:12:00";
    // Declined: the code is on the clipboard all the same, nothing is copied or opened.
    vcl::modal::Answer(vcl::mrCancel);
    OfferSurveyProjectSending(r);
    EXPECT_EQ(vcl::Clipboard().AsText(), code);
    EXPECT_FALSE(vcl::FileExists(SurveyProjectFormCopy(r)));
    EXPECT_TRUE(launcher->calls.empty());

    vcl::modal::ClearRecords();
    // Two answers, because accepting the offer leads to a second dialog that shows the code before
    // the form is opened.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    OfferSurveyProjectSending(r);
    const std::string copy = SurveyProjectFormCopy(r);
    EXPECT_EQ(ReadText(copy), "%PDF project form");
    ASSERT_EQ(vcl::modal::Records().size(), 2u);
    EXPECT_EQ(vcl::modal::Records()[1].text,
              "Il codice identificativo di questo rilevamento è \"" + code +
                  "\".\n\nQuando comparirà il modulo, compila tutti i campi obbligatori previsti, che sono solo "
                  "quelli colorati in giallo.\n\nNon dimenticare infine di premere il pulsante \"Clicca qui e invia "
                  "tramite e-mail\", che si trova in fondo alla seconda pagina del modulo.\n\nPremi ora il pulsante "
                  "\"OK\" per far comparire il modulo ...");
    ASSERT_EQ(launcher->calls.size(), 1u);
    EXPECT_EQ(launcher->calls[0].verb, vcl::LaunchVerb::OpenDocument);
    EXPECT_EQ(launcher->calls[0].target, copy);
    // Sending also raises a request flag in the research state, a side effect outside the survey
    // window.
    EXPECT_TRUE(research::State().Requests.CloseDiverDialogRequested);

    // A viewer that cannot be started is told.
    vcl::modal::ClearRecords();
    // The launch now reports failure, so a third dialog follows the usual two and needs its own
    // answer. The copy from the previous sending is still there and must not get in the way.
    launcher->result = false;
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    OfferSurveyProjectSending(r);
    ASSERT_EQ(vcl::modal::Records().size(), 3u);
    EXPECT_EQ(vcl::modal::Records()[2].text, "Impossibile spedire il modulo al progetto M.V.S. a causa di un errore.");
}

// Exporting a survey removes its form copy, whether or not the blank form is present, and must not
// bring up the sending offer.
TEST_F(SurveyProjectOffer, AClosingAsksNothingAndDeletesTheSurveysCopy) {
    const Rilevamento r = Stored("00:12:00");
    const std::string copy = SurveyProjectFormCopy(r);
    // The forms folder is created by hand, since asking for the copy's path does not create it.
    vcl::ForceDirectories(vcl::ExtractFileDir(copy));
    WriteText(copy, "%PDF filled");
    // With the project's form or without it, the closing asks nothing.
    OpenSurveySessionXml();
    ExportXml(r);
    // Checked before the session is closed, so it is ExportXml that deletes the copy.
    EXPECT_FALSE(vcl::FileExists(copy));
    ProjectForm();
    WriteText(copy, "%PDF filled");
    ExportXml(r);
    EXPECT_FALSE(vcl::FileExists(copy));
    CloseSurveySessionXml();
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_TRUE(launcher->calls.empty());
}

// Read back at the closing, the document loses its intranet surveys and nothing else, a damaged one included:
// a closing tag whose start was never seen takes no line with it.
TEST(SurveyDocument, OnlyTheIntranetSurveysThatWereOpenedAreLeftOut) {
    using observations::DropIntranetSurveys;
    // English tags, which belong to language index 1. The first survey is marked INTRANET and must
    // go from its start tag through its end tag; the second has another value and stays, as do the
    // declaration and the root tags.
    const std::vector<std::string> document = {
        "<?xml?>",    "<dataroot>", "<Surveys>", "<Knowledge>INTRANET</Knowledge>", "</Surveys>",
        "<Surveys>",  "<Knowledge>WEB</Knowledge>", "</Surveys>", "</dataroot>"};
    EXPECT_EQ(DropIntranetSurveys(document, 1), (std::vector<std::string>{"<?xml?>", "<dataroot>", "<Surveys>",
                                                                         "<Knowledge>WEB</Knowledge>", "</Surveys>",
                                                                         "</dataroot>"}));
    // In Italian tags nothing here is a survey element: everything stays.
    EXPECT_EQ(DropIntranetSurveys(document, 0), document);
    // The first survey has lost its start tag, so its INTRANET line lies outside an opened survey.
    // The filter has no start from which to drop and must keep both that line and the stray
    // closing tag, without carrying the mark over to the next survey.
    const std::vector<std::string> damaged = {"<?xml?>", "<dataroot>", "<Knowledge>INTRANET</Knowledge>",
                                              "</Surveys>", "<Surveys>", "<Knowledge>WEB</Knowledge>", "</Surveys>"};
    EXPECT_EQ(DropIntranetSurveys(damaged, 1), damaged);
}
