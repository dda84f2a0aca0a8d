/*
 * Checks how a Sessione comes to exist and what it leaves on disk. Its constructor reads the
 * session file when there is one; otherwise it opens the session dialog and, after a confirmed and
 * valid answer, writes the record, the folders and the empty work files. The fixture stands in for
 * the dialog: answer holds what it returns, shown what it was dressed with and dialogCount how
 * often it opened. Presets, the last closed session and an enrolment file can supply values, so
 * tests set those up first and construct the object afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "ResearchFixture.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/UnsetHooks.h"
#include "research/pdfforms/EnrollmentScan.h"
#include "research/windows/SessionForm1.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace fs = std::filesystem;

namespace {

// Adds a creation with a fixed start, so that names and folders can be compared as exact text.
class SessioneTest : public ResearchTest {
protected:
    // Creation of a session with the 24 February 2004, 10:30:00 of a closed session being re-created.
    research::Sessione CreateAt2004() {
        // Creation empties this stamp again, so that a later session does not get the same folder
        // name; each call therefore sets it anew.
        research::State().PresetSessionDateTime = "2004-02-24 10-30-00";
        research::State().PresetSessionDate = "2004-02-24";
        return research::Sessione();
    }
};

}  // namespace

TEST_F(SessioneTest, AConfirmedSessionIsSavedWithItsFoldersAndEmptyFiles) {
    const research::Sessione s = CreateAt2004();
    ASSERT_TRUE(s.Loaded);
    EXPECT_EQ(dialogCount, 1);
    // The name joins start stamp, session date, base code and operator with blanks, and the
    // session folder repeats it below the base folder.
    EXPECT_EQ(s.SessionName, "2004-02-24 10-30-00 2004-02-24 F001 XYZ");
    EXPECT_EQ(s.BaseFolder, Paths().DataFolder + "/F001 XYZ");
    EXPECT_EQ(s.SessionFolder, Paths().DataFolder + "/F001 XYZ/2004-02-24 10-30-00 2004-02-24 F001 XYZ");
    // Twelve quoted fields on one line. Stamp and date share the first, then come locality, base
    // code and operator; fields 5, 6 and 7 count groups, divers and planned dives. A new session
    // begins with one group, and the last field repeats the locality.
    EXPECT_EQ(ReadText(Paths().SessionFile),
              "\"2004-02-24 10-30-00 "
              "2004-02-24\"\t\"ITALIA-SARDEGNA\"\t\"F001\"\t\"XYZ\"\t\"1\"\t\"0\"\t\"0\"\t\"0\"\t\"0\"\t"
              "\"0\"\t\"\"\t\"ITALIA-SARDEGNA\"\r\n");
    for (const std::string* file : std::initializer_list<const std::string*>{
             &s.GroupsListFile, &s.GroupsTreeFile, &s.DiversSummaryFile, &s.DivesSummaryFile, &s.DivesXmlSummaryFile,
             &s.SurveysXmlSummaryFile, &s.DayFormsSummaryFile, &s.RecordsSummaryFile, &s.EnrolmentSummaryFile,
             &s.LinksFile, &Paths().PrintListFile, &Paths().TempListFile})
        EXPECT_EQ(ReadText(*file), "") << *file;
    // The base and session folders hold personal data: the user's only.
    for (const std::string& folder : {s.BaseFolder, s.SessionFolder})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    EXPECT_EQ(research::State().CurrentGroupNumber, "001");
    EXPECT_TRUE(research::State().PresetSessionDateTime.empty());
    EXPECT_TRUE(UnsetHookCalls().empty());
    EXPECT_EQ(s.GroupCount, 1);
    EXPECT_EQ(s.DiverCount, 0);
    EXPECT_EQ(s.LastLocality, "ITALIA-SARDEGNA");

    // The next record loads it without a dialog.
    const research::Sessione again;
    EXPECT_TRUE(again.Loaded);
    EXPECT_EQ(dialogCount, 1);
    EXPECT_EQ(again.SessionName, s.SessionName);
    EXPECT_EQ(again.SessionFolder, s.SessionFolder);
    EXPECT_TRUE(research::Sessione().CheckFolders());
    EXPECT_EQ(research::CurrentSessionNames().Folder, s.SessionFolder);
}

TEST_F(SessioneTest, ANewSessionTakesTheMomentOfItsCreation) {
    // An old stamp left by an earlier NowTexts is not used: the folder of an earlier session is never reused.
    shared::State().DateTimeTexts.FileNameStamp = "2001-01-01 00-00-00";
    const research::Sessione s;
    ASSERT_TRUE(s.Loaded);
    // The moment comes from the clock, so only its shape can be checked; the date after it comes
    // from the dialog.
    EXPECT_TRUE(std::regex_match(s.StartDate, std::regex(R"(\d{4}-\d\d-\d\d \d\d-\d\d-\d\d 2004-02-24)")))
        << s.StartDate;
    EXPECT_EQ(s.StartDate.rfind("2001-01-01", 0), std::string::npos);
    // The dialog was dressed with today's date, the fields' hints and the labels of the language.
    EXPECT_EQ(shown.StartDate.size(), 10u);
    EXPECT_EQ(shown.Labels[0], "Data d'inizio");
    EXPECT_EQ(shown.Labels[3], "Operatore o Istruttore");
    EXPECT_EQ(shown.Hints[2].substr(0, 19), "Codice identificati");
    EXPECT_TRUE(shown.BaseCodeFromList);
    EXPECT_TRUE(shown.Shown[3]);
}

TEST_F(SessioneTest, DialogsThatCreateNothing) {
    struct Case {
        const char* name;
        Answer answer;
        std::vector<std::string> boxes;     // information boxes shown
        std::vector<std::string> findings;  // English texts reported
    };
    // Members not named in a row keep the fixture's defaults, so each row spoils just the inputs
    // it lists. A refused character is told in a box, while missing fields and a trailing blank
    // are reported as findings.
    const Case cases[] = {
        {"cancelled", {.confirmed = false}, {}, {}},
        // A confirmed dialog that still lacks a field is told what (the window keeps itself open on it first).
        {"incomplete locality",
         {.locality = ""},
         {},
         {"To create the session, insert the locality of beginning dives."}},
        {"empty base code and operator",
         {.base = "", .op = ""},
         {},
         {"To create the session, insert the base code and the operator."}},
        {"refused characters", {.op = "Xy"}, {"Il carattere \"y\" non \xE8 consentito."}, {}},
        {"trailing blank",
         {.op = "XYZ "},
         {},
         {"The character \"space \" is not agreed like last character of the last name and name of the operator who "
          "collects the data."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        vcl::modal::ClearRecords();
        for (size_t i = 0; i < c.boxes.size(); ++i)
            vcl::modal::Answer(vcl::mrOk);
        // Must exist before the session is constructed, since the findings are reported during
        // construction; a fresh one per row keeps the rows apart.
        CollectedFindings findings;
        const research::Sessione s;
        EXPECT_FALSE(s.Loaded);
        // A cancelled dialog was complete and valid: it is only not confirmed.
        EXPECT_EQ(s.Complete, c.answer.confirmed == false);
        // The next row needs this as well: a session file left here would be loaded and its dialog
        // never opened.
        EXPECT_FALSE(fs::exists(Paths().SessionFile));
        EXPECT_FALSE(fs::exists(Paths().DataFolder + "/F001 XYZ"));
        std::vector<std::string> boxes;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            boxes.push_back(r.text);
        EXPECT_EQ(boxes, c.boxes);
        std::vector<std::string> reported;
        for (const Finding& f : findings.Findings())
            reported.push_back(f.Text.En);
        EXPECT_EQ(reported, c.findings);
    }
    // No session loaded: nothing for a record to write into.
    answer = {.confirmed = false};
    EXPECT_EQ(research::CurrentSessionNames().Folder, "");
}

TEST_F(SessioneTest, AfterAClosedSessionTheBaseCodeAndOperatorComeFromItsName) {
    WriteText(Paths().LastClosedSessionFile, "2004-02-20 09-00-00 2004-02-20 F012 XYZ\r\n");
    // Null members leave the dialog's fields as they were dressed, so the base code and operator
    // checked below can only come from the closed session's name.
    answer = {.date = nullptr, .locality = nullptr, .base = nullptr, .op = nullptr};
    const research::Sessione s;
    EXPECT_FALSE(shown.DateEnabled);
    EXPECT_FALSE(shown.LocalityEnabled);
    EXPECT_FALSE(shown.BaseCodeFromList);
    EXPECT_EQ(shown.BaseCode, "F012");
    EXPECT_EQ(shown.Operator, "XYZ");
    EXPECT_EQ(shown.Locality, "");
    // The main timer confirms the dialog by itself.
    EXPECT_TRUE(research::State().Requests.AutoConfirmSessionForm);
    ASSERT_TRUE(s.Loaded);
    EXPECT_EQ(s.BaseCode, "F012");
    EXPECT_EQ(s.Operator, "XYZ");
    EXPECT_EQ(s.StartLocality, "ITALIA");
}

TEST_F(SessioneTest, EnrolmentDataSetMakesAWebSession) {
    shared::State().DiagnosticMode = true;
    // The MEMBRO_KEL element holds both codes in one text: F033 RO1234 is split at the blank into
    // base code F033 and operator RO1234, which the dialog then shows.
    WriteText(
        documentsDir + "/Enrollment.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<topmostSubform><TipoModulo>I</TipoModulo><COMPUTER_INTERFACCIA>1"
        "</COMPUTER_INTERFACCIA><MEMBRO_KEL>F033 RO1234</MEMBRO_KEL></topmostSubform>\n");
    answer = {.base = nullptr, .op = nullptr};
    const research::Sessione s;
    EXPECT_EQ(shown.BaseCode, "F033");
    EXPECT_EQ(shown.Operator, "RO1234");
    EXPECT_FALSE(shown.BaseCodeFromList);
    EXPECT_EQ(shown.Labels[3], "Codice operatore KEL");
    ASSERT_TRUE(s.Loaded);
    EXPECT_EQ(s.BaseCode, "F033");
    EXPECT_TRUE(fs::exists(Paths().WebSessionFile));
    EXPECT_EQ(ReadText(Paths().WebSessionFile), "");
    EXPECT_EQ(research::State().SessionModeText, "");
    EXPECT_EQ(research::State().EnrollmentBaseCode, "");
}

TEST_F(SessioneTest, EnrolmentScanCases) {
    struct Case {
        std::string text;
        std::string base, op;
    };
    // A first line under 21 characters (or a "TipoModulo" element) has the text cut before every ">".
    const std::string head = "<xfa:data>\n<topmostSubform><COMPUTER_INTERFACCIA/>";
    // A code needs eleven characters: four for the base, a blank and six for the operator. Empty
    // expected texts mean that no code was found, and of two elements the last one counts, as the
    // F003 row shows.
    const Case cases[] = {
        {head + "<MEMBRO_KEL>F001 ABC123</MEMBRO_KEL>", "F001", "ABC123"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><topmostSubform><COMPUTER_INTERFACCIA/>"
         "<MEMBRO_KEL>F001 ABC123</MEMBRO_KEL>",
         "", ""},  // one long line, not cut: the element's content is not found
        {head + "\n<x>\n<MEMBRO_KEL>F001 ABC12</MEMBRO_KEL>", "", ""},     // ten characters: not a code
        {"<TopmostSubform><MEMBRO_KEL>F001 ABC123</MEMBRO_KEL>", "", ""},  // no computer interface element
        {"", "", ""},
        {head + "<MEMBRO_KEL>F002 XYZ999</MEMBRO_KEL><MEMBRO_KEL>F003 QQQ111</MEMBRO_KEL>", "F003", "QQQ111"},
    };
    for (const Case& c : cases) {
        const research::EnrollmentCodes codes = research::ScanEnrollmentText(c.text);
        EXPECT_EQ(codes.BaseCode, c.base) << c.text;
        EXPECT_EQ(codes.Operator, c.op) << c.text;
    }
}

TEST_F(SessioneTest, CheckFoldersRecreatesOnlyTheLinksFile) {
    const research::Sessione s = CreateAt2004();
    fs::remove(s.LinksFile);
    // The record saved above is loaded here without a dialog. The links file is made again,
    // whereas a missing records summary makes the check fail.
    EXPECT_TRUE(research::Sessione().CheckFolders());
    EXPECT_TRUE(fs::exists(s.LinksFile));
    fs::remove(s.RecordsSummaryFile);
    EXPECT_FALSE(research::Sessione().CheckFolders());
}

TEST_F(SessioneTest, AFileWithNoLineReadsEmptyAndAHandEditedNameGetsNoFolder) {
    // An existing file without lines still counts as a session: it loads with empty texts and zero
    // counts, and no dialog opens.
    WriteText(Paths().SessionFile, "");
    research::Sessione empty;
    EXPECT_TRUE(empty.Loaded);
    EXPECT_EQ(empty.BaseCode, "");
    EXPECT_EQ(empty.GroupCount, 0);
    // The operator in field 4 is part of the folder name, so dots and slashes there would lead out
    // of the data folder. The folder name stays empty, the links path too, and CheckFolders
    // returns false.
    WriteText(Paths().SessionFile, "\"2004-02-24 10-30-00 2004-02-24\"\t\"X\"\t\"F001\"\t\"../../etc\"\r\n");
    research::Sessione edited;
    EXPECT_EQ(edited.SessionFolder, "");
    EXPECT_EQ(edited.LinksFile, "");
    EXPECT_FALSE(edited.CheckFolders());
    EXPECT_EQ(dialogCount, 0);
}

// Counts of digits that are no int (a hand-edited or damaged record) are told and read as 0, never raised.
TEST_F(SessioneTest, StoredCountsThatAreNoNumberAreToldAndReadAsZero) {
    // Field 5 is a plain count. Field 6 has eleven digits, too many for a 32-bit int, and field 7
    // contains a hyphen: each of these two gives 0 and one finding.
    WriteText(Paths().SessionFile,
              "\"2004-02-24 10-30-00 2004-02-24\"\t\"X\"\t\"F001\"\t\"XYZ\"\t\"2\"\t"
              "\"99999999999\"\t\"1-2\"\r\n");
    CollectedFindings findings;
    const research::Sessione s;
    EXPECT_TRUE(s.Loaded);
    EXPECT_EQ(s.GroupCount, 2);
    EXPECT_EQ(s.DiverCount, 0);
    EXPECT_EQ(s.PlannedDiveCount, 0);
    EXPECT_EQ(findings.Findings().size(), 2u);
}

TEST_F(SessioneTest, SharedDivesFolderOnceAnElectronicFormIsThere) {
    WriteText(documentsDir + "/DiveFormIT.pdf", "%PDF");
    CollectedFindings findings;
    CreateAt2004();
    const std::string folder = Paths().CommonDocumentsFolder + "/Shared dives";
    EXPECT_TRUE(fs::is_directory(folder));
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_EQ(findings.Findings()[0].Text.En, "The \"" + folder + "\" public folder are been created.");
}

// The real dialog: dressed from the record, typed into and confirmed through the script.
TEST_F(SessioneTest, TheSessionDialogWindow) {
    vcl::Application().CreateForm(SessionForm1);
    research::SessionDialogHook() = ShowSessionDialog;
    // The script acts in place of the user and returns the dialog's result. Google Test's ASSERT
    // macros return void and cannot be used in a lambda that returns a value, so a wrong window is
    // reported by EXPECT and ended with Cancel.
    vcl::modal::Script([](vcl::ModalRequest& r) {
        auto* f = dynamic_cast<TSessionForm1*>(r.subject);
        EXPECT_NE(f, nullptr);
        if (!f)
            return static_cast<int>(vcl::mrCancel);
        EXPECT_EQ(f->Edit1.Text(), "ITALIA");  // proposed on showing
        EXPECT_EQ(f->Label2.Caption(), "Codice della base e ");
        EXPECT_TRUE(f->ComboBoxEdit2.Enabled());
        EXPECT_EQ(f->ComboBoxEdit2.Items().Count(), 51);
        EXPECT_NE(f->Edit3.Hint().find("Cognome e nome"), std::string::npos);
        f->ComboBoxEdit2.SetText("F007");
        // The operator is typed with two trailing blanks, which creation would refuse. SetText
        // moves no focus, so the exit handler is called by hand, and the session ends up with the
        // trimmed name.
        f->Edit3.SetText("ROSSI  ");
        f->Edit3Exit(&f->Edit3);
        f->OKBtnClick(&f->OKBtn);
        return static_cast<int>(vcl::mrOk);
    });
    const research::Sessione s;
    ASSERT_TRUE(s.Loaded);
    EXPECT_EQ(s.BaseCode, "F007");
    EXPECT_EQ(s.Operator, "ROSSI");
    EXPECT_EQ(s.StartLocality, "ITALIA");

    // Cancel leaves no session.
    fs::remove(Paths().SessionFile);
    vcl::modal::Script([](vcl::ModalRequest& r) {
        auto* f = dynamic_cast<TSessionForm1*>(r.subject);
        f->CancelBtnClick(&f->CancelBtn);
        return static_cast<int>(vcl::mrCancel);
    });
    EXPECT_FALSE(research::Sessione().Loaded);
    delete SessionForm1;
    SessionForm1 = nullptr;
}

TEST_F(SessioneTest, OpenOnlyNeverAsksForASession) {
    // The OpenOnly tag makes the constructor load an existing record or give up, so neither of
    // these calls may raise the dialog count. The single count at the end comes from the creation
    // in between.
    EXPECT_FALSE(research::Sessione(research::Sessione::OpenOnly{}).Loaded);
    EXPECT_EQ(research::OpenSessionNames().Name, "");
    EXPECT_EQ(dialogCount, 0);
    const research::Sessione created = CreateAt2004();
    EXPECT_EQ(research::OpenSessionNames().Folder, created.SessionFolder);
    EXPECT_EQ(dialogCount, 1);
}
