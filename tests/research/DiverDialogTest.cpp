/*
 * Enters, reloads and edits divers through Subacqueo while callbacks stand in for the dialog, and
 * checks the questions asked, the messages told and the files left behind. Constructing a
 * Subacqueo does the work: with an empty current key it runs the entry of a new diver, and with a
 * key it loads the stored one. A test therefore prepares the page texts, the typed password and
 * the queue of answers first, sets the key, and only then constructs the object. Language, current
 * key, diver state and the callbacks are shared, so a test that changes them between cases puts
 * back what the next case relies on.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/DiverLines.h"
#include "research/diver/DiverPages.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace {

// The callbacks read the fixture's members when they are called, not when they are installed, so
// changing pages, accept, typed or answers between two entries is enough to script the next one.
class DiverDialogTest : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        const Sessione s;
        ASSERT_TRUE(s.Loaded);
        groupsList = s.GroupsListFile;
        DiverPages().Read = [this] { return pages; };
        DiverPages().ShowModal = [this] {
            ++dialogShown;
            return accept;
        };
        DiverPages().Fill = [this](const DiverPagesView& v) { view = v; };
        DiverPages().SetUpDownSubVisible = [this](bool v) { upDown = v; };
        // A null typed means the password dialog was cancelled. An empty text is different: it is
        // a confirmed dialog with nothing typed in it.
        DiverPages().ShowPasswordDialog = [this] {
            ++passwordAsked;
            if (typed)
                State().Diver.EnteredPersonalPassword = typed;
            else
                State().Diver.PasswordDialogCancelled = true;
        };
        // Questions take their answers from the front of the queue. One that was not foreseen
        // fails the test and is answered with no, so the code under test can still run to its end.
        DiverPages().Ask = [this](const Text3& q) {
            asked.push_back(q.It);
            EXPECT_FALSE(answers.empty()) << q.It;
            if (answers.empty())
                return false;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        DiverPages().Tell = [this](const Text3& m) { told.push_back(m.It); };
        Type("ALFA", "BETA", "31-05-1970");
    }

    // Starts from blank pages, so nothing typed for an earlier diver remains. Items 6, 7 and 14
    // make up the key; 33 is an ordinary answer that survives where the reserved item 40 is
    // cleared, and the tests use the pair to tell the two apart.
    void Type(const char* last, const char* first, const char* birth) {
        pages = {};
        pages[6] = last;
        pages[7] = first;
        pages[14] = birth;
        pages[33] = "X";
        pages[40] = "X";  // a reserved answer: a condition of the past
    }

    // Enters a diver as the session window does: no current key, the dialog opens for him.
    void EnterNewDiver() {
        // The empty key is what sends the constructor into the entry of a new diver. The object
        // itself is not needed afterwards, since the tests look at files and shared state.
        shared::State().CurrentDiverSlots.DiverKey.clear();
        Subacqueo d;
    }

    // A diver stored in an earlier session: his record in the data folder, no longer in the session's lists.
    void StoreEarlierDiver(const char* passwordHash) {
        // The single yes confirms the birth date, which stores and enrols the diver in the usual
        // way before his traces in the session are removed.
        answers = {true};
        EnterNewDiver();
        // Only the two list files go. The session's count keeps the enrolment just made, so tests
        // compare with a count taken after this helper.
        vcl::DeleteFile(Paths().DiverListFile);
        vcl::DeleteFile(groupsList);
        // With null, the password file keeps what the first save wrote, the marker for no personal
        // password.
        if (passwordHash)
            WriteDiverPasswordFile(kKey, passwordHash);
        // Forgets the confirmed birth date and the rest of the entry, so the next entry asks its
        // questions afresh.
        DiverEntry() = DiverEntryState();
        asked.clear();
        told.clear();
    }

    std::string Record() { return Paths().DataFolder + "/Sub " + kKey + ".txt"; }
    std::vector<std::string> Lines(const std::string& file) {
        vcl::TStringList l;
        l.LoadFromFile(file);
        std::vector<std::string> out;
        for (int i = 0; i < l.Count(); ++i)
            out.push_back(l[i]);
        return out;
    }
    // Opens the session anew at each call, so the result is the count as stored and not one held
    // by an older object.
    int DiverCount() const { return Sessione{Sessione::OpenOnly{}}.DiverCount; }
    // Reloads the diver and returns the item of his data block that holds the password hash or the
    // marker for none. It leaves ShowModal unset, so a test that needs the dialog later has to
    // install it again.
    std::string Slot3() {
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        DiverPages().ShowModal = nullptr;
        Subacqueo d;
        return d.DataBlock[3];
    }

    DiverPageTexts pages{};
    DiverPagesView view;
    bool accept = true;
    bool upDown = false;
    int dialogShown = 0;
    int passwordAsked = 0;
    // Null stands for a cancelled password dialog.
    const char* typed = nullptr;
    std::deque<bool> answers;
    // Only the Italian text of each question and message is kept, in the order they came.
    std::vector<std::string> asked, told;
    std::string groupsList;
};

// Gives the stored form of a plain password, so a test can save the hash of "segreto" and later
// type the word itself.
std::string Hash(const char* text) {
    std::string t = text;
    return HashPersonalPassword(t);
}

}  // namespace

TEST_F(DiverDialogTest, BrandNewDiverConfirmedIsSavedAndEnrolledWithoutPassword) {
    // The name list already holds ZETA, which shows that the new key is added to the existing
    // names and placed ahead of that later one.
    vcl::WriteFileAtomic(Paths().DataFolder + "/Elenco dei nomi.txt", "ZETA 1960-01-01\r\n");
    Paths().NameListFile = Paths().DataFolder + "/Elenco dei nomi.txt";
    answers = {true};
    EnterNewDiver();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Confermi che il sub ALFA BETA è nato esattamente il 31-05-1970?");
    EXPECT_TRUE(vcl::FileExists(Record()));
    EXPECT_EQ(Lines(Paths().DiverListFile), std::vector<std::string>{kKey});
    // The group list line is the key with "001 " in front; the divers list holds the key alone.
    EXPECT_EQ(Lines(groupsList).back(), std::string("001 ") + kKey);
    EXPECT_EQ(Lines(Paths().NameListFile), (std::vector<std::string>{kKey, "ZETA 1960-01-01"}));
    EXPECT_EQ(ReadDiverPasswordFile(kKey), kNoPersonalPassword);
    EXPECT_EQ(DiverCount(), 1);
    EXPECT_EQ(Slot3(), kNoPersonalPassword);
    // A second storing of the same entry does not ask the date again.
    EXPECT_TRUE(DiverEntry().BirthDateConfirmed);
}

// The first save of a new diver writes each of its files once, whole and synced: his record, his data block
// (already saying he has no personal password), the empty lists of his folder, the session's record, the divers
// list and the group list.
TEST_F(DiverDialogTest, FirstSaveOfANewDiverWritesEachOfItsFilesOnce) {
    answers = {true};
    std::map<std::string, int> writes;
    // Counts the writes by path, so a file written twice shows up as a 2 under its own name.
    // Returning true lets the write go ahead.
    vcl::FileAboutToChange() = [&writes](std::string_view path, const vcl::PlannedContent&) {
        ++writes[std::string(path)];
        return true;
    };
    // The counters are reset right before the entry, so the writes of the set-up are not included.
    vcl::WriteCounts() = vcl::FileWriteCounts();
    EnterNewDiver();
    // The hook refers to the local map and must be removed before that goes out of scope. The
    // totals are copied next, ahead of the reload in Slot3.
    vcl::FileAboutToChange() = nullptr;
    const vcl::FileWriteCounts counts = vcl::WriteCounts();
    // Record, data block, seven lists, the session's record, divers list and group list: 1 + 1 + 7
    // + 1 + 1 + 1 = 12.
    EXPECT_EQ(writes.size(), 12u);
    for (const auto& [path, count] : writes)
        EXPECT_EQ(count, 1) << path;
    EXPECT_EQ(writes.count(Record()), 1u);
    EXPECT_EQ(writes.count(Paths().DiverListFile), 1u);
    EXPECT_EQ(counts.Written, 12);
    // The seven empty lists of his folder share one sync of the folder.
    EXPECT_EQ(counts.Syncs, 24 - 6);
    EXPECT_EQ(Slot3(), kNoPersonalPassword);
    EXPECT_TRUE(State().Diver.TypedPersonalPassword.empty());
}

TEST_F(DiverDialogTest, BrandNewDiverWithoutAKnownDateOrNameIsNotStored) {
    struct Case {
        const char* first;
        const char* birth;
        std::deque<bool> answers;
        std::vector<std::string> told;
    };
    // In the first case the date is valid but not confirmed, and the yes to the second question
    // leads to typing the data again. 31-02-1970 is no calendar date, so a single question is
    // asked and its no ends the entry. Without a first name nothing is asked at all.
    const Case cases[] = {
        {"BETA",
         "31-05-1970",
         {false, true},
         {"Devi introdurre di nuovo cognome, nome e data di nascita del sub ALFA BETA."}},
        {"BETA",
         "31-02-1970",
         {false},
         {"Non è possibile introdurre i dati del sub ALFA BETA, se non se ne conosce la data di nascita."}},
        {"",
         "31-05-1970",
         {},
         {"E' necessario introdurre almeno il cognome, il nome e la data di nascita del nuovo sub utilizzando i soli "
          "caratteri dell'alfabeto inglese."}},
    };
    for (const Case& c : cases) {
        Type("ALFA", c.first, c.birth);
        answers = c.answers;
        told.clear();
        EnterNewDiver();
        EXPECT_EQ(told, c.told) << c.birth;
        // An empty queue proves that the expected number of questions was really put; one too many
        // would already have failed in Ask.
        EXPECT_TRUE(answers.empty());
        EXPECT_FALSE(vcl::FileExists(Record()));
        EXPECT_EQ(DiverCount(), 0);
    }
    // Closed with Cancel: nothing asked, nothing saved.
    accept = false;
    Type("ALFA", "BETA", "31-05-1970");
    asked.clear();
    EnterNewDiver();
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(vcl::FileExists(Record()));
}

TEST_F(DiverDialogTest, KeyWithRefusedCharactersIsToldPerCharacterAndNotStored) {
    Type("ALFA", "Bèta", "31-05-1970");
    // One box for each refused character of the key (the accented letter and the two small ones), then the one that
    // asks for the name.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EnterNewDiver();
    // No answer left over and exactly three boxes recorded: one for each of è, t and a. The
    // request for the name comes through Tell and so is counted in told.
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_EQ(vcl::modal::Records().size(), 3u);
    ASSERT_EQ(told.size(), 1u);
    // rfind with position 0 tests whether the text starts with these words.
    EXPECT_EQ(told[0].rfind("E' necessario introdurre almeno il cognome", 0), 0u);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(vcl::FileExists(Paths().DataFolder + "/Sub ALFA Bèta 1970-05-31.txt"));
    // The rejected key is the current one all the same.
    EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, "ALFA Bèta 1970-05-31");
}

TEST_F(DiverDialogTest, StoredDiverIsSavedOnlyOnOk) {
    answers = {true};
    EnterNewDiver();
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    // The address is changed on the pages after the diver was stored without one, so its presence
    // in the reloaded record shows whether the dialog's texts were saved.
    pages[8] = "VIA ROMA 1";
    // Cancel comes first: the stored address must still be empty then, before the round with OK
    // writes it.
    for (bool ok : {false, true}) {
        accept = ok;
        Subacqueo d;
        EXPECT_FALSE(d.NewDiver);
        d.OpenDataPages();
        // A second object reads the files again, so the check covers what was stored and not what
        // d holds in memory.
        Subacqueo back;
        EXPECT_EQ(back.values[8], ok ? "VIA ROMA 1" : "");
        EXPECT_EQ(DiverCount(), 1);
    }
}

TEST_F(DiverDialogTest, ReturningDiverOutcomes) {
    struct Case {
        const char* name;
        bool protectedDiver;
        const char* typed;
        std::deque<bool> answers;
        bool enrolled;
        bool recordKept;
        bool reservedKept;
        const char* lastTold;
    };
    // With the right password the diver is enrolled, and his answer decides whether the reserved
    // values and the password stay. After a wrong one he may try again, which ends this entry with
    // the record kept, or give up; then a second yes deletes record and password file, and a no
    // keeps both. Cancelling follows the same path as giving up. A null lastTold means the message
    // is not checked.
    const Case cases[] = {
        {"no password", false, nullptr, {}, true, true, false, nullptr},
        {"right, kept",
         true,
         "segreto",
         {true},
         true,
         true,
         true,
         "La password usata in precedenza è stata confermata."},
        {"right, not kept", true, "segreto", {false}, true, true, false, nullptr},
        {"wrong, retry", true, "altro", {true}, false, true, true, nullptr},
        {"wrong, give up, not confirmed", true, "altro", {false, false}, false, true, true, nullptr},
        {"wrong, give up",
         true,
         "altro",
         {false, true},
         false,
         false,
         false,
         "Puoi ora digitare di nuovo tutti i dati del sub ALFA BETA."},
        {"cancelled", true, nullptr, {false, true}, false, false, false, nullptr},
    };
    const std::string hash = Hash("segreto");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty session (six divers would bring the session's advice).
        while (DiverCount() > 0)
            Sessione{Sessione::OpenOnly{}}.RemoveDiver();
        // Some cases end with the record and the password file kept, so both are deleted before
        // the next one stores its diver.
        vcl::DeleteFile(Record());
        vcl::DeleteFile(DiverPasswordFilePath(kKey));
        Type("ALFA", "BETA", "31-05-1970");
        typed = nullptr;
        StoreEarlierDiver(c.protectedDiver ? hash.c_str() : nullptr);
        // Taken after the earlier diver was stored, because his first enrolment is still in the
        // count. Coming back has to add exactly one, or none when he is refused.
        const int before = DiverCount();
        typed = c.typed;
        answers = c.answers;
        EnterNewDiver();
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(DiverCount(), before + (c.enrolled ? 1 : 0));
        // The helper deleted the divers list, so a list with content can only come from the new
        // enrolment.
        EXPECT_EQ(vcl::FileExists(Paths().DiverListFile) && !Lines(Paths().DiverListFile).empty(), c.enrolled);
        EXPECT_EQ(vcl::FileExists(Record()), c.recordKept);
        EXPECT_EQ(vcl::FileExists(DiverPasswordFilePath(kKey)), c.recordKept);
        if (c.lastTold) {
            EXPECT_EQ(told.back(), c.lastTold);
        }
        // Unsetting ShowModal lets the diver be reloaded without a dialog; it is installed again
        // below for the next case.
        if (c.enrolled) {
            shared::State().CurrentDiverSlots.DiverKey = kKey;
            DiverPages().ShowModal = nullptr;
            Subacqueo d;
            EXPECT_EQ(d.values[40], c.reservedKept ? "X" : "");
            EXPECT_EQ(d.values[33], "X");
            // The password shares the fate of the reserved answers: where they are cleared, the
            // marker for no password replaces the hash.
            EXPECT_EQ(d.DataBlock[3], c.reservedKept ? hash : std::string(kNoPersonalPassword));
            DiverPages().ShowModal = [this] { return accept; };
        }
        // The name is wrapped in a std::string so that the characters are compared and not two
        // pointers.
        if (std::string(c.name) == "wrong, give up") {
            EXPECT_EQ(asked.back(),
                      "I dati registrati del sub ALFA BETA e la sua password saranno cancellati. Proseguire?");
        }
    }
}

TEST_F(DiverDialogTest, ReturningDiverAlreadyInTheSessionIsRefused) {
    StoreEarlierDiver(nullptr);
    // The key is listed in small letters while the typed name is in capitals, so the refusal shows
    // that the comparison ignores case. The count of 1 is the one left by the earlier enrolment.
    vcl::WriteFileAtomic(Paths().DiverListFile, "alfa beta 1970-05-31\r\n");
    EnterNewDiver();
    EXPECT_EQ(told, std::vector<std::string>{"Il sub ALFA BETA è già compreso nell'elenco."});
    EXPECT_EQ(DiverCount(), 1);
}

// A diver of an earlier session stored without his sex, entered again once a group dive was planned in the run:
// refused with the box that closes the program before any of his files is touched (no password file is made for
// him), and neither counted nor listed.
TEST_F(DiverDialogTest, ReturningDiverWithoutASexOnceAGroupDiveWasPlannedChangesNoFile) {
    StoreEarlierDiver(nullptr);
    // The first save made a password file. It is removed so that finding none at the end proves
    // that the refused entry did not create one.
    vcl::DeleteFile(DiverPasswordFilePath(kKey));
    ASSERT_TRUE(vcl::FileExists(Record()));
    std::string stored;
    // The record's bytes are kept before the entry and compared afterwards, so even a rewrite with
    // a different content would be noticed.
    ASSERT_TRUE(vcl::ReadFileBytes(Record(), stored));
    const int before = DiverCount();
    State().Diver.GroupDivePlanningStarted = true;
    pages[15] = "M";  // what the pages show; his stored record is what would be saved
    // The collector has to exist before the entry starts, because the refusal arrives as a finding
    // and not through Tell.
    CollectedFindings found;
    EnterNewDiver();
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.It,
              "Dati del sub ALFA BETA non convalidati nella pagina \"Dati personali\".\n\nIl programma verrà ora "
              "chiuso, occorre riavviarlo per continuare.");
    EXPECT_TRUE(State().Requests.CloseProgramRequested);
    std::string after;
    EXPECT_TRUE(vcl::ReadFileBytes(Record(), after));
    EXPECT_EQ(after, stored);
    EXPECT_FALSE(vcl::FileExists(DiverPasswordFilePath(kKey)));
    EXPECT_FALSE(vcl::FileExists(Paths().DiverListFile));
    EXPECT_EQ(DiverCount(), before);
}

TEST_F(DiverDialogTest, RecordOfTheSameNameIsTakenOverOnlyThroughItsOwnPasswordStep) {
    const std::string hash = Hash("segreto");
    StoreEarlierDiver(hash.c_str());
    // Another known birth date: a new diver, asked to confirm his date.
    Type("ALFA", "BETA", "01-01-1980");
    // Two answers of no: the date is not confirmed, and the data are not to be typed again. The
    // stored record of the same name plays no part, so no password is asked for.
    answers = {false, false};
    EnterNewDiver();
    EXPECT_EQ(passwordAsked, 0);
    EXPECT_EQ(asked.front(), "Confermi che il sub ALFA BETA è nato esattamente il 01-01-1980?");
    // A longer first name is another diver.
    Type("ALFA", "BET", "");
    // The stored first name begins with the typed "BET", yet a matching beginning is not enough to
    // reach the record.
    answers = {false};
    EnterNewDiver();
    EXPECT_EQ(passwordAsked, 0);
    // An unknown date: the stored record's own password file is asked for.
    Type("ALFA", "BETA", "");
    typed = "segreto";
    answers = {true};
    EnterNewDiver();
    // The counter runs through all three entries, so 1 means that only the last one asked for the
    // password.
    EXPECT_EQ(passwordAsked, 1);
    // The diver is enrolled under the stored key with its real birth date, although the date was
    // left empty on the pages.
    EXPECT_EQ(Lines(Paths().DiverListFile), std::vector<std::string>{kKey});
}

TEST_F(DiverDialogTest, UnknownDateWithoutPasswordFileIsNotTakenOver) {
    Type("ALFA", "BETA", "");
    // A diver whose birth date is unknown has 0000-00-00 in his key, so this record matches the
    // typed key exactly. Without a password file there is nothing to check him against, and he is
    // turned away.
    vcl::WriteFileAtomic(Paths().DataFolder + "/Sub ALFA BETA 0000-00-00.txt", "\"\"\r\n");
    EnterNewDiver();
    EXPECT_EQ(told.front(), "La password non è stata registrata.\n\nE' impossibile consultare i dati di questo sub.");
    EXPECT_EQ(DiverCount(), 0);
    EXPECT_FALSE(vcl::FileExists(Paths().DiverListFile));
}

TEST_F(DiverDialogTest, OpenDataPagesChecksTheTypedPassword) {
    answers = {true};
    EnterNewDiver();
    struct Case {
        const char* typed;
        bool opens;
        bool message;
    };
    const std::string hash = Hash("segreto");
    // The right password opens the pages. A wrong one and an empty one both bring a message, while
    // a cancelled dialog ends without a word.
    for (const Case& c : {Case{"segreto", true, false}, Case{"altro", false, true}, Case{"", false, true},
                          Case{nullptr, false, false}}) {
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        Subacqueo d;
        // The diver was stored without a password, so the protection is set on the object alone;
        // the loop makes a new object for each case.
        d.StoredPassword = hash;
        d.PasswordProtected = true;
        dialogShown = 0;
        told.clear();
        typed = c.typed;
        d.OpenDataPages();
        EXPECT_EQ(dialogShown, c.opens ? 1 : 0);
        EXPECT_EQ(told.size(), c.message ? 1u : 0u);
        // The typed password must be gone from the shared state after every outcome, whether the
        // pages opened or not.
        EXPECT_TRUE(State().Diver.EnteredPersonalPassword.empty());
    }
}

TEST_F(DiverDialogTest, UpDownSubShowsOnlyForTwoDivers) {
    answers = {true};
    EnterNewDiver();
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    Subacqueo d;
    d.OpenDataPages();
    EXPECT_FALSE(upDown);
    // Raising the session's count is enough here: no second diver is entered, and the control
    // appears with the next opening of the pages.
    Sessione{Sessione::OpenOnly{}}.AddDiver();
    d.OpenDataPages();
    EXPECT_TRUE(upDown);
    // Choosing a password hides the control even though the session still counts two divers.
    State().Diver.ChoosePasswordMode = true;
    d.OpenDataPages();
    EXPECT_FALSE(upDown);
}

TEST_F(DiverDialogTest, ShowingStoredAndNewDiver) {
    pages[22] = "12:39";
    pages[3] = "D4";
    answers = {true};
    EnterNewDiver();
    // The new diver's pages: empty, nothing significant today, the computer combo yellow.
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    // Loads the diver just entered. The time typed as 12:39 comes back in its stored form with
    // dashes and seconds, 12-39-00.
    Subacqueo d;
    EXPECT_EQ(view.Texts[22], "12-39-00");
    EXPECT_EQ(view.Texts[3], "D4");
    // The yellow items are the significant ones left empty, in the order in which they are
    // checked. Item 3 is missing from the list because it holds "D4".
    EXPECT_EQ(view.Yellow, (std::vector<int>{5, 11, 15, 16, 17, 19, 20, 8, 9, 10, 122, 123, 126}));
    EXPECT_TRUE(view.CompanionVisible[43] == false);
    shared::State().CurrentDiverSlots.DiverKey.clear();
    DiverPages().ShowModal = nullptr;
    // With no key and no dialog the pages are shown for a new diver: item 3 alone is yellow, and
    // the name and date boxes can be typed in.
    Subacqueo n;
    EXPECT_EQ(view.Texts[33], "X");
    EXPECT_EQ(view.Texts[22], "");
    EXPECT_EQ(view.Yellow, std::vector<int>{3});
    EXPECT_FALSE(view.KeyBoxesReadOnly);
    // Turning stored texts back into page texts drops the seconds and puts the colon back:
    // 12-39-45 becomes 12:39.
    EXPECT_EQ(StoredPageTexts([] {
                  DiverPageTexts t{};
                  t[22] = "12-39-45";
                  t[24] = "1-39-45";
                  return t;
              }())[22],
              "12:39");
}

TEST_F(DiverDialogTest, ValidationAndConsent) {
    struct Case {
        const char* name;
        int language;
        bool kel;
        bool hasPassword;
        bool ok;
        bool consent;
        const char* slot4;
        const char* slot5;
    };
    // An accepted validation puts "1" in item 4 of the data block, and a refused consent adds "1"
    // in item 5. Cancel leaves both empty, so it can be told from a refusal.
    const Case cases[] = {
        {"Autorizzo", 0, false, false, true, true, "1", ""},
        {"Non autorizzo", 0, false, false, true, false, "1", "1"},
        {"English, no choice", 1, false, false, true, false, "1", "1"},
        {"English, Autorizzo", 1, true, true, true, true, "1", ""},
        {"Cancel", 0, false, false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty session (six divers would bring the session's advice).
        while (DiverCount() > 0)
            Sessione{Sessione::OpenOnly{}}.RemoveDiver();
        vcl::DeleteFile(Record());
        Type("ALFA", "BETA", "31-05-1970");
        // Fills the items that would otherwise be yellow as significant and empty, so the diver
        // reaches the validation with complete pages.
        for (auto [n, v] : {std::pair{3, "D4"},
                            {5, "SI"},
                            {8, "V"},
                            {9, "C"},
                            {10, "1"},
                            {11, "I"},
                            {15, "M"},
                            {16, "180"},
                            {17, "80"},
                            {19, "1998"},
                            {20, "A"},
                            {122, "M"},
                            {123, "P"},
                            {126, "S"}})
            pages[static_cast<std::size_t>(n)] = v;
        answers = {true};
        DiverEntry() = DiverEntryState();
        EnterNewDiver();
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        DiverPages().ShowModal = nullptr;
        Subacqueo d;
        DiverPages().ShowModal = [this] { return accept; };
        // Language, programme and password flag are set after the diver was entered and loaded, so
        // they bear on the validation alone.
        shared::State().Language.LanguageIndex = c.language;
        shared::State().OptionFlags.KelProgrammeMode = c.kel;
        State().Diver.CurrentDiverHasPassword = c.hasPassword;
        int windows = 0;
        DiverPages().AskPrivacyConsent = [&] {
            ++windows;
            return c.consent;
        };
        // A list of calls, not a single flag, so that a hook never called can be told from one
        // called with false.
        std::vector<bool> button;
        DiverPages().SetDivingButtonVisible = [&](bool v) { button.push_back(v); };
        answers = {c.ok};
        asked.clear();
        d.AskValidation();
        // The question mentions the additional data only outside the Kel programme, and the words
        // about what will no longer be possible appear only for a diver without a password.
        EXPECT_EQ(asked.back().find("Dati aggiuntivi") != std::string::npos, !c.kel);
        EXPECT_EQ(asked.back().find("non saranno più") != std::string::npos, !c.hasPassword);
        // The consent window follows an accepted validation; after Cancel it must not open.
        EXPECT_EQ(windows, c.ok ? 1 : 0);
        EXPECT_EQ(d.DataBlock[4], c.slot4);
        EXPECT_EQ(d.DataBlock[5], c.slot5);
        EXPECT_EQ(State().Diver.ValidationDeclined, !c.ok);
        if (c.ok) {
            EXPECT_EQ(State().Diver.CurrentDiverConsent, c.consent);
        }
        if (c.ok) {
            // The button is hidden unless there is both consent and a password. With both, the
            // hook is not called at all: "Autorizzo" has consent but no password and expects one
            // false, while "English, Autorizzo" expects an empty list.
            EXPECT_EQ(button, c.consent && c.hasPassword ? std::vector<bool>{} : std::vector<bool>{false});
        }
        shared::State().Language.LanguageIndex = 0;
        State().Diver.ValidationDeclined = false;
    }
}

TEST_F(DiverDialogTest, ClearReservedValuesAndAltitudeExposure) {
    answers = {true};
    EnterNewDiver();
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    DiverPages().ShowModal = nullptr;
    Subacqueo d;
    d.values[22] = "12:00";
    d.values[60] = "X";
    d.values[126] = "S";
    // In diagnostic mode clearing leaves the reserved item 60 in place; the same call outside that
    // mode empties it, and the other items set here stay.
    shared::State().DiagnosticMode = true;
    d.ClearReservedValues();
    EXPECT_EQ(d.values[60], "X");
    shared::State().DiagnosticMode = false;
    d.ClearReservedValues();
    EXPECT_EQ(d.values[60], "");
    EXPECT_EQ(d.values[33], "X");
    EXPECT_EQ(d.values[22], "12:00");
    EXPECT_EQ(d.values[126], "S");

    const std::string form = Scratch("forms") + "/Modulo 1.txt";
    vcl::ForceDirectories(Scratch("forms"));
    vcl::WriteFileAtomic(form, "\r\n");
    struct Case {
        const char* exposure;
        bool boxesSet;
        bool land;
    };
    // The exact text "via terra" switches the land box on. With a capital V the boxes are still
    // set, but all to off, and an empty item leaves them untouched.
    for (const Case& c : {Case{"via terra", true, true}, Case{"Via terra", true, false}, Case{"", false, false}}) {
        // Builds one line of 70 items parted by tabs, with the exposure at index 14. The data
        // block sits beside the form under the same name with "Dati " in front.
        std::string block;
        for (int i = 0; i < 70; ++i)
            block += std::string(i ? "\t" : "") + (i == 14 ? c.exposure : "");
        vcl::WriteFileAtomic(Scratch("forms") + "/Dati Modulo 1.txt", block + "\r\n");
        int set = 0;
        bool land = false;
        DiverPages().SetAltitudeBoxes = [&](bool p, bool l, bool u) {
            ++set;
            land = l;
            EXPECT_FALSE(p || u);
        };
        d.TakeAltitudeExposureFromDiveForm(form);
        EXPECT_EQ(set, c.boxesSet ? 1 : 0);
        EXPECT_EQ(land, c.land);
        EXPECT_TRUE(DiverEntry().DialogAccepted);
    }
    // A form that does not exist must not replace the current dive form, so the slot is given a
    // recognisable value first.
    shared::State().CurrentFileSlots.DiveFormFile = "x";
    d.TakeAltitudeExposureFromDiveForm(Scratch("forms") + "/missing.txt");
    EXPECT_EQ(shared::State().CurrentFileSlots.DiveFormFile, "x");
}

TEST_F(DiverDialogTest, StoredDiverWhileTheDialogShowsOnlyFollowsTheBoxes) {
    pages[5] = "NO";
    pages[89] = "X";  // a medication taken
    answers = {true};
    EnterNewDiver();
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    DiverPages().ShowModal = nullptr;
    {
        Subacqueo d;
        EXPECT_FALSE(view.Edit4Visible);
        EXPECT_TRUE(view.CompanionVisible[90]);
    }
    // The view is blanked so that an unwanted refill would show as text in it.
    view = DiverPagesView();
    std::array<bool, kDiverFieldCount> visible{};
    DiverPages().SetCompanionsVisible = [&](const std::array<bool, kDiverFieldCount>& v) { visible = v; };
    // The pages now differ from the stored record, which still has item 89 set. Companion 90
    // hidden and 27 shown prove that visibility follows the boxes on the pages and not the record.
    pages[89].clear();
    pages[26] = "X";
    // The flag must be set before the constructor runs, since it decides whether the pages are
    // filled again or only the companions adjusted.
    State().Diver.DiverDialogShowing = true;
    Subacqueo d;
    EXPECT_TRUE(view.Texts[6].empty());  // nothing refilled
    EXPECT_FALSE(visible[90]);
    EXPECT_TRUE(visible[27]);
}
