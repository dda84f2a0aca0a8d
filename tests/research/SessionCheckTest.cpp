/*
 * Tests the completeness check from the tallies of a single diver up to the output of the
 * command-line tool. The session tests change the stored records, queue an answer for each message
 * box they expect, catch the report through the viewer hook, and then compare its lines, the
 * closing flags and the messages. The text tests need no session: they fill a DiverCheck by hand
 * and examine the warnings and wording it gives. Language, current diver, hooks and closing flags
 * are shared state, so each test sets what it depends on before running the check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "SessionCheckFixture.h"
#include "common/UnsetHooks.h"
#include "research/diver/DiverPages.h"
#include "research/session/SessionCheck.h"
#include "support/run_tool.h"
#include "vcl/Charset.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;
using namespace sessioncheck_test;

namespace {

// Picks the message boxes out of the recorded dialogs and keeps their order, so a test can verify
// both which messages appeared and which came first.
std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const auto& r : vcl::modal::Records())
        if (r.kind == vcl::ModalKind::MessageBox)
            texts.push_back(r.text);
    return texts;
}

// Runs the whole check as the menu or the closing does; the viewer's report is kept.
SessionCheckReport RunCheck(bool forClosing) {
    SessionClosingState& c = State().Closing;
    // Set to true beforehand, so that a false value afterwards proves the check cleared it.
    c.NoDiveCarriedOut = true;
    c.CompletenessForClosing = forClosing;
    SessionCheckReport shown;
    int views = 0;
    // The viewer writes into this call's local variables, so it serves only the check run below;
    // another check needs a viewer of its own. The message expected inside it is the Italian one
    // about eta2.wav, which limits this helper to the full four-diver session in Italian.
    SessionCheckViewer() = [&](const SessionCheckReport& r) {
        shown = r;
        ++views;
        // The notice on linked recordings came before the report; the closing's notice comes after it.
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{kUnlinkedEta});
    };
    CheckSessionCompleteness();
    // Without this count, a viewer that was never called would merely look like an empty report.
    EXPECT_EQ(views, 1);
    return shown;
}

}  // namespace

TEST_F(SessionCheckTest, TheReportOfFourDiversInItalianWithTheFlagsFromTheMenu) {
    // Two answers for two message boxes: the unlinked recording first, then the notice that the
    // data are incomplete.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    const SessionCheckReport report = RunCheck(/*forClosing=*/false);
    EXPECT_EQ(report.Caption, "Verifica della completezza dei dati relativi alla sessione");
    EXPECT_EQ(report.SaveName, "Dati della sessione");
    EXPECT_EQ(report.Lines, ItalianReport());
    // The unvalidated day form of EPSILON ZETA and the unlinked recording of ETA THETA make the data incomplete;
    // GAMMA DELTA's warnings do not, his data being behind his own password.
    const SessionClosingState& c = State().Closing;
    // All four divers have validated dives, which clears NoDiveCarriedOut although RunCheck had
    // set it. The session is still incomplete, because the two flags are decided separately.
    EXPECT_FALSE(c.SessionDataComplete);
    EXPECT_FALSE(c.NoDiveCarriedOut);
    EXPECT_TRUE(c.LastDiverWithoutConsent);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kUnlinkedEta, kIncompleteNotice}));
    // From the menu nobody reads the flags: no workflow is asked for.
    EXPECT_FALSE(c.CompletenessForClosing);
    EXPECT_FALSE(State().Requests.FormsRequested);
    // Each diver keeps his count of validated day forms; the last diver and day form stay current.
    EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, kEta);
    // Reading a block changes the current diver, so this helper may only be used after the current
    // key has been verified above.
    const auto block = [this](const std::string& key) {
        Current(key);
        return Subacqueo().DataBlock;
    };
    // Slot 7 takes the number of validated day forms as text: one of one for ALFA BETA, one of two
    // for EPSILON ZETA. GAMMA DELTA has none, and his slot stays empty instead of holding "0".
    EXPECT_EQ(block(kAlfa)[7], "1");
    EXPECT_EQ(block(kGamma)[7], "");
    EXPECT_EQ(block(kEpsilon)[7], "1");
    // The size is asserted first so that index 3, the fourth diver of the list, can be read.
    ASSERT_EQ(report.Divers.size(), 4u);
    EXPECT_EQ(report.Divers[3].UnlinkedDopplerFiles, std::vector<std::string>{"eta2.wav"});
}

TEST_F(SessionCheckTest, TheReportInEnglishWithTheFlagsFromTheClosing) {
    // The language indexes are 0 for Italian, 1 for English and 2 for French.
    shared::State().Language.LanguageIndex = 1;
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    State().Closing.NoDiveCarriedOut = true;
    State().Closing.CompletenessForClosing = true;
    SessionCheckReport shown;
    // RunCheck cannot be used here because its viewer expects the Italian message.
    SessionCheckViewer() = [&](const SessionCheckReport& r) { shown = r; };
    CheckSessionCompleteness();
    EXPECT_EQ(shown.Caption, "Verify the data of this session");
    EXPECT_EQ(shown.SaveName, "Data of the session");
    EXPECT_EQ(shown.Lines, EnglishReport());
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{
                  "Notice: the doppler file \"eta2.wav\" of the diver ETA THETA is not linked at the dive!",
                  "The entered data are not complete!\n\nPlease fill data's in all the form and verify the session."}));
    // Run for the closing: its request is taken back and the workflow reopens for the operator.
    EXPECT_FALSE(State().Closing.SessionDataComplete);
    // The request is withdrawn only because the data are incomplete; the test of a complete
    // session expects it to stay set.
    EXPECT_FALSE(State().Closing.CompletenessForClosing);
    EXPECT_TRUE(State().Requests.FormsRequested);
}

TEST_F(SessionCheckTest, APasswordDiverStaysCompleteAndNoDiveDoneKeepsTheCallersFlag) {
    // The session of ALFA BETA and GAMMA DELTA only: complete, whatever GAMMA DELTA still misses.
    WriteText(Paths().DiverListFile, kAlfa + "\r\n" + kGamma + "\r\n");
    // The list file and the session's count are separate, so after the list is cut to two keys
    // RemoveDiver is called twice to bring the count from 4 to 2.
    Sessione session{Sessione::OpenOnly{}};
    session.RemoveDiver();
    session.RemoveDiver();
    State().Closing.NoDiveCarriedOut = true;
    State().Closing.CompletenessForClosing = true;
    // No answer is queued for this first run, since a complete session with every recording linked
    // shows no message box.
    SessionCheckViewer() = [](const SessionCheckReport&) {};
    CheckSessionCompleteness();
    EXPECT_TRUE(State().Closing.SessionDataComplete);
    EXPECT_FALSE(State().Closing.NoDiveCarriedOut);
    // ETA THETA, the only diver without consent, is no longer in the list.
    EXPECT_FALSE(State().Closing.LastDiverWithoutConsent);
    EXPECT_TRUE(MessageTexts().empty());
    // With complete data the closing may go on: its request stays set and no form is reopened, the
    // opposite of the incomplete run in English.
    EXPECT_TRUE(State().Closing.CompletenessForClosing);
    EXPECT_FALSE(State().Requests.FormsRequested);

    // Counts of "0" validated dives leave NoDiveCarriedOut as the caller set it.
    for (const std::string* key : {&kAlfa, &kGamma}) {
        Current(*key);
        Subacqueo d;
        // Both divers must be at "0", since the validated dives of either one would still clear
        // the flag.
        d.DataBlock[2] = "0";
        d.Changed = true;
        d.Save();
    }
    // ALFA BETA now has two listed dives and none validated, so this run is incomplete and shows
    // one notice. GAMMA DELTA's missing dives would not cause it, as his data are behind a
    // password.
    vcl::modal::Answer(vcl::mrOk);
    // Set again because the first run cleared it.
    State().Closing.NoDiveCarriedOut = true;
    CheckSessionCompleteness();
    EXPECT_TRUE(State().Closing.NoDiveCarriedOut);
}

TEST_F(SessionCheckTest, LettersInANumberAnswerAreNamedAndHoldTheSessionUp) {
    // The complete session of ALFA BETA and GAMMA DELTA, with letters in ALFA BETA's height and in his diving
    // centre's maximum depth, a date for the end time of his last dive, and letters in the weight belt of his second
    // dive.
    WriteText(Paths().DiverListFile, kAlfa + "\r\n" + kGamma + "\r\n");
    // Two removals match the session's count to the shortened list.
    Sessione session{Sessione::OpenOnly{}};
    session.RemoveDiver();
    session.RemoveDiver();
    Current(kAlfa);
    {
        Subacqueo d;
        // Three answers of the personal data are spoiled: the height, an end time and a maximum
        // depth. The middle one holds a date, to show that a time field is judged as a time and
        // not as a number.
        d.values[16] = "ABC";
        d.values[22] = "31-02-2026";
        d.values[125] = "ZZ";
        d.Save();
    }
    // Only the form is replaced. The link to alfa2.wav is in the separate data block file, so the
    // recording stays linked and the spoiled answers are the only reason for the incomplete
    // result.
    const std::string form = FourDivers(downloads).FolderOf(kAlfa) + "/2004-02-24 14-00-00.txt";
    RecordValues v{};
    v[1] = "2004-02-24";
    v[31] = "abc";
    // This value and the next must not be named. The total of four entries below leaves no room
    // for them, so neither a leading blank with a decimal comma nor a number followed by its unit
    // is reported.
    v[9] = " 25,0";
    v[24] = "0 mt";
    WriteText(form, BuildRecordLine(v, kDiveFormFieldCount, RecordLineForm::Quoted));
    vcl::modal::Answer(vcl::mrOk);
    SessionCheckReport shown;
    SessionCheckViewer() = [&](const SessionCheckReport& r) { shown = r; };
    CheckSessionCompleteness();
    EXPECT_FALSE(State().Closing.SessionDataComplete);
    // Holds the three number warnings only; the one about the time is examined in English further
    // down.
    const std::vector<std::string> expected{
        "Attenzione: nei dati personali il campo \"Altezza in cm\" contiene \"ABC\", che non è un numero!",
        "Attenzione: nei dati personali il campo \"Profondità massima a cui si è abilitati\" contiene \"ZZ\", che "
        "non è un numero!",
        "Attenzione: nella scheda d'immersione 2004-02-24 14-00-00 il campo \"Zavorra in chilogrammi\" contiene "
        "\"abc\", che non è un numero!"};
    // Looks for each line anywhere in the report, so other lines may stand between them.
    for (const std::string& line : expected)
        EXPECT_NE(std::find(shown.Lines.begin(), shown.Lines.end(), line), shown.Lines.end()) << line;
    ASSERT_EQ(shown.Divers.size(), 2u);
    // Three entries from the personal data come first, then one from the dive form. The indexes
    // below rely on this order: 1 is the time and 3 the weight belt.
    ASSERT_EQ(shown.Divers[0].NotNumbers.size(), 4u);
    // The 49 characters end just after "Time of ", so the rest of the field's name is left out of
    // the comparison.
    EXPECT_EQ(NotNumberLine(shown.Divers[0].NotNumbers[1], 1).substr(0, 49),
              "Caution: in the personal data the field \"Time of ");
    EXPECT_NE(NotNumberLine(shown.Divers[0].NotNumbers[1], 1).find("holds \"31-02-2026\", which is not a time!"),
              std::string::npos);
    EXPECT_EQ(NotNumberLine(shown.Divers[0].NotNumbers[3], 1),
              "Caution: in the dive log 2004-02-24 14-00-00 the field \"Weight belt in kilograms\" holds \"abc\", "
              "which is not a number!");
}

TEST_F(SessionCheckTest, WithoutTheDiverListTheReportHasTheFiveSessionLines) {
    // Only the list is removed; the session record remains and still supplies the head of the
    // report.
    std::filesystem::remove(Paths().DiverListFile);
    SessionCheckViewer() = nullptr;
    // With no diver to examine, nothing can make the data incomplete, so no answer is queued.
    CheckSessionCompleteness();
    // Unset, the viewer's showing is logged; the data count as complete and nothing is said.
    EXPECT_EQ(UnsetHookCalls().back(), "TTextForm.ShowModal");
    EXPECT_TRUE(State().Closing.SessionDataComplete);
    EXPECT_TRUE(MessageTexts().empty());
    // Builds the lines directly, since no viewer is set to receive them.
    const SessionCheckReport report = BuildSessionCheckReport();
    const std::vector<std::string> all = ItalianReport();
    // The five lines include a diver count of 4 although the list is gone, so that number comes
    // from the session and not from counting the list.
    EXPECT_EQ(report.Lines, std::vector<std::string>(all.begin(), all.begin() + 5));
}

TEST_F(SessionCheckTest, EachDiversRecordingsAreLookedForAmongHisOwnDiveForms) {
    // ALFA BETA's dives are not all validated: his recordings are still looked for among his own forms' links.
    Current(kAlfa);
    {
        Subacqueo d;
        // One validated dive out of the two listed.
        d.DataBlock[2] = "1";
        d.Changed = true;
        d.Save();
    }
    // ETA THETA's second recording, named in his form's data block, is linked; a recording named only by ALFA
    // BETA's forms is not linked for him.
    Current(kEta);
    const std::string etaFolder = Subacqueo().DiverFolder;
    // The 34 tabs put the name into slot 34, where DiveForm stores the recording at 75 minutes.
    // The link to eta1.wav is in the form itself and is not touched.
    WriteText(etaFolder + "/Dati 2004-02-24 11-00-00.txt", std::string(34, '\t') + "eta2.wav\r\n");
    // The file now belongs to both divers' lists, but only ALFA BETA's form names it. It would
    // pass as linked if the names from all divers' forms were searched together.
    Attached(kEta, true, "alfa1.wav", true);
    vcl::modal::Answer(vcl::mrOk);
    // Building the report already shows the message about an unlinked recording, so one answer is
    // needed even though the whole check is not run.
    const SessionCheckReport report = BuildSessionCheckReport();
    ASSERT_EQ(report.Divers.size(), 4u);
    EXPECT_TRUE(report.Divers[0].DopplerFilesLinked);
    // eta2.wav has left the list of unlinked files because it is now named in the data block.
    EXPECT_EQ(report.Divers[3].UnlinkedDopplerFiles, std::vector<std::string>{"alfa1.wav"});
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                  "Attenzione: il file doppler \"alfa1.wav\" relativo al sub ETA THETA non è stato "
                                  "ancora collegato a nessuna immersione!"});
}

// Covers how a diver's tallies turn into warnings, including their fixed order, and which warnings
// hold the session up.
TEST(SessionCheckText, WarningsAndTheirEffectByTally) {
    struct Case {
        const char* what;
        DiverCheck diver;
        std::vector<CheckWarning> warnings;
    };
    // Starts from a diver with nothing to warn about and applies one change. A computer file has
    // to be given, since a count of 0 brings a warning of its own; the other tallies begin as
    // validated and linked, as the first case confirms.
    const auto with = [](auto change) {
        DiverCheck d;
        d.ComputerFiles = 1;
        change(d);
        return d;
    };
    const std::vector<Case> cases = {
        {"all validated and linked", with([](DiverCheck&) {}), {}},
        {"no computer file", with([](DiverCheck& d) { d.ComputerFiles = 0; }), {CheckWarning::NoComputerFile}},
        {"computer files not validated (never also 'none')",
         with([](DiverCheck& d) {
             // The count is 0 and the files are marked as not validated, two conditions that could
             // each warn. Only the second is reported, so the two computer file warnings never
             // appear together.
             d.ComputerFiles = 0;
             d.ComputerFilesValidated = false;
         }),
         {CheckWarning::ComputerFilesNotValidated}},
        {"every tally at once",
         with([](DiverCheck& d) {
             // The computer file count stays at 1 here, and the expected order is dives, day
             // forms, computer files, then recordings validated and recordings linked.
             d.DivesValidated = d.DayFormsValidated = d.ComputerFilesValidated = false;
             d.DopplerFilesValidated = d.DopplerFilesLinked = false;
         }),
         {CheckWarning::DivesNotValidated, CheckWarning::DayFormsNotValidated, CheckWarning::ComputerFilesNotValidated,
          CheckWarning::DopplerFilesNotValidated, CheckWarning::DopplerFilesNotLinked}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WarningsOf(c.diver), c.warnings) << c.what;
    // A diver may have used no computer, so this warning is shown without making the session
    // incomplete, whereas an unlinked recording does.
    EXPECT_FALSE(WarningMakesIncomplete(CheckWarning::NoComputerFile));
    EXPECT_TRUE(WarningMakesIncomplete(CheckWarning::DopplerFilesNotLinked));
}

TEST(SessionCheckText, NameLinesAndFrenchTexts) {
    DiverCheck d;
    d.DisplayName = "ROSSI MARIO";
    d.Group = "002";
    d.ListedDives = "3";
    d.ValidatedDives = "3";
    d.ValidatedDayForms = 2;
    d.ComputerFiles = 1;
    d.ValidatedDopplerFiles = 4;
    d.PersonalDataComplete = true;
    // No warning lines follow, since all the validation tallies keep their starting values. The
    // first entry is the blank line that separates divers, which puts the name at index 1 in the
    // comparisons below.
    EXPECT_EQ(DiverReportLines(d, 2),
              (std::vector<std::string>{"", "Plongeur ROSSI MARIO :",
                                        "Groupe 002 - Plongées prevues 3 - Plongées validées 3 - Fiches journalières 2",
                                        "Fichiers d'ordinateurs de plongée 1 - Fichiers d'appareil doppler 4"}));
    // Both additions to the name line are tested together: the password mark stands before the
    // colon and the remark on missing data after it.
    d.Password = true;
    d.PersonalDataComplete = false;
    EXPECT_EQ(DiverReportLines(d, 2)[1],
              "Plongeur ROSSI MARIO (password) : les données personnelles n'ont pas été entièrement remplies ");
    EXPECT_EQ(DiverReportLines(d, 1)[1],
              "Diver ROSSI MARIO (password) : the personal data have not been completely "
              "filled in ");
}

TEST(SessionCheckText, NoLineOfAnEnglishOrFrenchReportIsItalian) {
    // A diver with every fault, so that every line and warning the report can hold is built.
    DiverCheck d;
    d.DisplayName = "ROSSI MARIO";
    d.Group = "002";
    d.ListedDives = "3";
    d.ValidatedDives = "1";
    d.DivesValidated = false;
    d.DayFormsValidated = false;
    d.ComputerFilesValidated = false;
    d.DopplerFilesValidated = false;
    d.DopplerFilesLinked = false;
    // The fields are, in order, the date, the base code, the operator, the number of divers and
    // the number of groups.
    const SessionHead head{"2026-01-02", "F001", "XYZ", "2", "1"};
    // Joins the head and the diver's section, so that a line can be compared with the same
    // position in another language.
    auto all = [&](int language) {
        std::vector<std::string> lines = SessionHeadLines(head, language);
        for (std::string& line : DiverReportLines(d, language))
            lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> italian = all(0);
    for (int language : {1, 2}) {
        const std::vector<std::string> lines = all(language);
        // The comparison goes by position and would read past the end or pair the wrong lines if
        // one language had more lines than another.
        ASSERT_EQ(lines.size(), italian.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The separating blank line is the same in every language.
            if (lines[i].empty())
                continue;
            EXPECT_NE(lines[i], italian[i]) << "language " << language << ", line " << i;
            // Being different from the Italian line is not proof enough: a name line beginning
            // with "Diver" would differ even if its remark on the personal data were still in
            // Italian. Searching for the Italian words catches that.
            EXPECT_EQ(lines[i].find("dati personali"), std::string::npos) << lines[i];
        }
    }
    EXPECT_EQ(SessionHeadLines({"2026-01-02", "F001", "XYZ", "2", "1"}, 2),
              (std::vector<std::string>{"Date : 2026-01-02", "Code de la base : F001", "Chercheur : XYZ",
                                        "Nombre des plongeurs : 2", "Nombre des groupes : 1"}));
    EXPECT_EQ(UnlinkedDopplerMessage("a.wav", "ROSSI MARIO", 2),
              "Attention: le fichier doppler \"a.wav\" relatif au plongeur ROSSI MARIO n'est encore rattaché à aucune "
              "plongée!");
}

// The names are joined with no separator and searched as one text. With "a1.wav" and "a2.wav" this
// gives "a1.wava2.wav", in which "wava2" is found although no recording has that name. The cases
// fix this behaviour, so a comparison of whole names would fail them.
TEST(SessionCheckText, TheLinkIsAPlainSearchOfTheJoinedNames) {
    const std::pair<const char*, bool> cases[] = {
        {"a1.wav", true},   // one of the names
        {"1.wav", true},    // inside a longer name
        {"wava2", true},    // across the joint of two names
        {"a3.wav", false},  // named nowhere
    };
    for (const auto& [name, linked] : cases)
        EXPECT_EQ(DopplerFileLinked(name, "a1.wava2.wav"), linked) << name;
    // With no names to search, a recording is not linked.
    EXPECT_FALSE(DopplerFileLinked("a1.wav", ""));
}

TEST_F(SessionCheckTest, SessionReportPrintsTheReportAndTheFlagsOfADataFolder) {
    // The list and one data block are kept from before the run, to be compared with the files
    // afterwards.
    const std::string before = ReadText(Paths().DiverListFile);
    Current(kAlfa);
    const std::string alfaBlock = ReadText(Subacqueo().DataBlockFile);
    const auto run = [&](const std::string& language) {
        // The folder is quoted so that blanks in its path do not split the argument. With no
        // language given, the tool reports in Italian.
        return RunTool("session-report", "'" + Paths().DataFolder + "'" + (language.empty() ? "" : " " + language));
    };
    const auto [status, out] = run("");
    EXPECT_EQ(status, 0) << out;
    // The output is in UTF-8 and follows the order of the dialogs: the message on the recording,
    // the report, the notice and then the flags.
    std::string expected = "message: " + vcl::Cp1252ToUtf8(kUnlinkedEta) + "\n";
    for (const std::string& line : ItalianReport())
        expected += vcl::Cp1252ToUtf8(line) + "\n";
    std::string notice = kIncompleteNotice;
    // Replaces each line break with a backslash and an "n", so a message stays on one output line.
    // The replacement is one character longer, and going on from at + 2 steps past it, which also
    // finds the second of two adjacent breaks.
    for (std::size_t at = notice.find('\n'); at != std::string::npos; at = notice.find('\n', at + 2))
        notice.replace(at, 1, "\\n");
    expected += "message: " + vcl::Cp1252ToUtf8(notice) + "\n";
    // The flags have the same values as when the check is run from the menu on this session.
    expected += "--\nSessionDataComplete\t0\nNoDiveCarriedOut\t0\nLastDiverWithoutConsent\t1\n";
    EXPECT_EQ(out, expected);

    const auto [enStatus, en] = run("en");
    EXPECT_EQ(enStatus, 0);
    EXPECT_NE(en.find("Diver GAMMA DELTA (password) :\n"), std::string::npos) << en;
    // The folder given is only read.
    EXPECT_EQ(ReadText(Paths().DiverListFile), before);
    // ALFA BETA is still the current diver, so this reads the same file as before. The check run
    // inside the program fills slot 7 of that block, so the comparison would show if the tool had
    // written its count into the given folder.
    EXPECT_EQ(ReadText(Subacqueo().DataBlockFile), alfaBlock);

    // An unknown language and a missing folder argument both end with status 2, while a folder
    // that does not exist ends with 1 and a message.
    EXPECT_EQ(run("de").first, 2);
    EXPECT_EQ(RunTool("session-report", "").first, 2);
    const auto [missing, why] = RunTool("session-report", "'" + Scratch("none") + "'");
    EXPECT_EQ(missing, 1);
    EXPECT_NE(why.find("no such folder"), std::string::npos);
}

// A listed diver whose record is gone has no data to close: the report names him in the operator's language and
// the session is not complete; no diver dialog opens for him and no record is made in his place.
TEST_F(SessionCheckTest, AListedDiverWithoutHisRecordIsNamedAndHoldsTheSessionUp) {
    // This key goes into the list without a call to Diver, so no record is ever stored for it.
    const std::string omega = "OMEGA PSI 1985-06-07";
    WriteText(Paths().DiverListFile, kAlfa + "\r\n" + omega + "\r\n");
    Sessione session{Sessione::OpenOnly{}};
    session.RemoveDiver();
    session.RemoveDiver();
    int dialogs = 0;
    // The hook counts how often the diver dialog is opened and answers as if it had been
    // dismissed.
    DiverPages().ShowModal = [&dialogs] {
        ++dialogs;
        return false;
    };
    // Taken before the runs, so that a record made for the missing diver would show up as an extra
    // file.
    const std::vector<std::string> records = vcl::ListFolder(Paths().DataFolder, "Sub *.txt");
    const char* const expected[][2] = {
        {"Sub OMEGA PSI :", "Attenzione: i dati personali del sub non sono stati trovati nella cartella dei dati!"},
        {"Diver OMEGA PSI :", "Caution: the personal data of the diver have not been found in the data folder!"},
        {"Plongeur OMEGA PSI :",
         "Attention: les données personnelles du plongeur n'ont pas été trouvées dans le dossier des données!"},
    };
    // The index selects both the language and the row of expected texts, so the rows must stay in
    // the order Italian, English, French.
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        // Each pass is incomplete and shows one notice, so each needs its own answer.
        vcl::modal::Answer(vcl::mrOk);
        SessionCheckReport shown;
        SessionCheckViewer() = [&shown](const SessionCheckReport& r) { shown = r; };
        CheckSessionCompleteness();
        EXPECT_FALSE(State().Closing.SessionDataComplete) << language;
        // Guards the step back of three lines from the end.
        ASSERT_GE(shown.Lines.size(), 3u);
        // The missing diver comes last, and his section is just the blank line, his name and the
        // warning: no counts are printed for him.
        EXPECT_EQ(std::vector<std::string>(shown.Lines.end() - 3, shown.Lines.end()),
                  (std::vector<std::string>{"", expected[language][0], expected[language][1]}));
        ASSERT_EQ(shown.Divers.size(), 2u);
        EXPECT_TRUE(shown.Divers[0].RecordFound);
        EXPECT_FALSE(shown.Divers[1].RecordFound);
        // The missing record is the only warning; none of the tallies adds another.
        EXPECT_EQ(WarningsOf(shown.Divers[1]), std::vector<CheckWarning>{CheckWarning::RecordMissing});
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(vcl::ListFolder(Paths().DataFolder, "Sub *.txt"), records);
    // He becomes the current diver during the check even though he has no record.
    EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, omega);
}
