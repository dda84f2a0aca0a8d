/*
 * Runs the import command of the dive selection window and checks what a selected dive leaves
 * behind: a name in the diver's form list, calls to the dive form and the diver record, a .zxl
 * entry and, for some kinds, an .eli marker. A hook stands in for the decoder and copies prepared
 * dives into the shared current dive values. A test therefore sets a kind flag, dives and a
 * selection, calls Import, then reads files, recorded calls and message boxes. Two derived
 * fixtures reuse this setup for the pending import list and for the question about created PDF
 * forms. Almost everything passes through global state, so flags, files and box answers must be in
 * place before the window is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TextLines.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7State.h"
#include "import/roads/DiveFormServices.h"
#include "import/roads/DiveNames.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "import/windows/SelectImport.h"
#include "support/fixture.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace imports;

namespace {

// The defaults describe a non-repetitive dive without a stamp, so a test can give just date and
// start. With an empty Stamp the name comes from those two: "2024-05-01" and "09:30" give
// "2024-05-01 09-30-00". A filled Stamp takes their place as the source of the name.
struct FakeDive {
    std::string Date, Start, End = "10:00", Surface = "00:00", Stamp{};
};

class SelectImport : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // Index 1 selects the English texts the expected messages are written in; a test that
        // expects Italian sets 0 itself.
        shared::State().Language.LanguageIndex = 1;
        vcl::Application().CreateForm(SelectForm);
        // The captions count against these ten entries, as in "dive 3 on 10", so changing the
        // number breaks the caption checks.
        for (int i = 1; i <= 10; ++i)
            SelectForm->ListBox.Items().Add("Dive " + std::to_string(i));
        sessionFolder = Scratch("sessions/2024-05-01 B1 Rossi");
        diverFolder = sessionFolder + "/DIVER1";
        logbookFolder = Scratch("logbooks");
        vcl::ForceDirectories(diverFolder);
        vcl::ForceDirectories(logbookFolder);
        DiveFormStandIns().DiverFolder = diverFolder;
        DiveFormStandIns().SessionFolder = sessionFolder;
        DiveFormStandIns().SessionName = "2024-05-01 B1 Rossi";
        // The key matches the last part of diverFolder and also names the pending list,
        // DIVER1.eli, that PendingImportList writes.
        shared::State().CurrentDiverSlots.DiverKey = "DIVER1";
        shared::State().ProgramPaths.SessionsRootFolder = Scratch("Cartella") + "/";
        // The folder of this path decides where the .zxl entries and .eli markers are expected, so
        // it is kept apart from the diver's folder to tell the two outputs from each other.
        State().Main.AttachedLogbookFile = logbookFolder + "/book.csv";
        State().Main.AttachedImportEntry = logbookFolder + "/book.csv";

        // The decoder fills the current dive values of the dive asked for; the dive form records what it took.
        RoadHooks().DecodeSelectedDive = [this](int n) {
            // Recording comes before the throw, so a failing dive still shows up as asked for
            // while the shared values stay as they were.
            decoded.push_back(n);
            captions.push_back(SelectForm->Caption());
            textPaneShown.push_back(SelectForm->RichEditSelect.Visible());
            if (failing.count(n))
                throw std::runtime_error("bad dive");
            // A position without a prepared dive gets a default one with an empty date and start
            // instead of an error, which matters because the window's own show decodes as well.
            const FakeDive& d = dives[n];
            CurrentDiveTexts& v = State().Main.CurrentDiveValues;
            v[ImmCorStrData] = d.Date;
            v[ImmCorStrOraEntrata] = d.Start;
            v[ImmCorStrOraUscita] = d.End;
            v[ImmCorStrIntervalloDiSuperficie] = d.Surface;
            State().Main.DiveStartStamp = d.Stamp;
            return 0;
        };
        // The end time has to be read at the moment the form is constructed, because the next
        // decoded dive overwrites the shared value. The space closing the prefix keeps calls such
        // as "ModuloImmersione.SetSourceLogbookFile" out.
        UnsetHookReaction() = [this](const std::string& call) {
            if (call.rfind("ModuloImmersione ", 0) == 0)
                formEndTimes.push_back(State().Main.CurrentDiveValues[ImmCorStrOraUscita]);
        };
        SelectHooks().RefreshDiverDialog = [this](bool reloadDiveForms) { refreshes.push_back(reloadDiveForms); };
    }
    void TearDown() override {
        // The reaction captures this fixture, so it is removed before anything it reads is torn
        // down.
        UnsetHookReaction() = nullptr;
        delete SelectForm;
        // The pointer is global; left set, it would point to the deleted window when the next test
        // starts.
        SelectForm = nullptr;
        PelagorTest::TearDown();
    }
    // Stores 1-based list positions and nothing more. Import turns them into flags once the window
    // is open.
    void Select(std::initializer_list<int> positions) { selected = positions; }
    // Runs the command inside the window's modal loop, as its popup does, answering every box with OK: the
    // window shown, the dives are selected; what the window's own show decoded is forgotten.
    void Import(int boxes = 0) {
        vcl::modal::Script([this](vcl::ModalRequest&) {
            decoded.clear();
            captions.clear();
            textPaneShown.clear();
            auto& flags = FileState().SelectedItemFlags;
            flags.fill(0);
            // Flags are 0-based while list positions start at 1, so selecting dive 3 sets flag 2.
            for (int p : selected)
                flags[static_cast<std::size_t>(p - 1)] = 1;
            SelectForm->Importa1Click(nullptr);
            return SelectForm->ModalResult();
        });
        // One answer is queued for each box the test expects. This must happen before ShowModal,
        // which returns only after the scripted command and its boxes have run.
        for (int i = 0; i < boxes; ++i)
            vcl::modal::Answer(vcl::mrOk);
        SelectForm->ShowModal();
    }
    // Reads the list back from disk, so it shows what was really saved. A test that expects no
    // list checks for the file itself instead.
    TextLines DiveFormList() const {
        vcl::TStringList list;
        list.LoadFromFile(diverFolder + "/Elenco delle immersioni programmate.txt");
        return list.Lines();
    }
    // Matches at the start of a call only. "ModuloImmersione" finds the constructor and the method
    // calls of the form, while "ModuloImmersione " with the closing space finds the constructor
    // alone.
    TextLines CallsStartingWith(const std::string& prefix) const {
        TextLines found;
        for (const std::string& call : UnsetHookCalls())
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }
    TextLines BoxTexts() const {
        TextLines texts;
        // Modal windows are recorded along with message boxes, so the kind is checked to keep the
        // selection window out of the texts.
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                texts.push_back(r.text);
        return texts;
    }
    static std::string Duplicate(const std::string& name) {
        return "A dive has been memorized with same the date and hour of planning (" + name +
               ").\n\nIs not possible saved this dive.";
    }

    std::string sessionFolder, diverFolder, logbookFolder;
    // Keyed by 1-based list position, the same number the decoder hook receives.
    std::map<int, FakeDive> dives;
    // Positions for which the hook throws instead of filling the values.
    std::set<int> failing;
    std::vector<int> selected, decoded;
    // captions gets one entry per decoded dive and formEndTimes one per constructed form, so their
    // lengths differ when a dive is refused after decoding.
    TextLines captions, formEndTimes;
    std::vector<bool> textPaneShown, refreshes;
};

TEST_F(SelectImport, SelectedDivesOfACsvLogbookBecomeDiveFormsOfTheDiver) {
    State().Main.ImportKindFlags[3] = 1;
    // Dive 3 is repetitive and its end time carries two leading characters; dive 7's start carries seconds.
    dives[3] = {"2024-05-01", "09:30", "1209:55", "01:10", ""};
    dives[7] = {"2024-05-01", "14:05", "14:50", "00:00", "2024-05-01 14-05-31"};
    Select({3, 7});
    Import();

    // Dive 3 has no stamp, so its seconds become 00; dive 7 has one, and its 31 seconds survive
    // into the name.
    EXPECT_EQ(DiveFormList(), (TextLines{"2024-05-01 09-30-00", "2024-05-01 14-05-31"}));
    // For each dive the form is constructed before it is told its source logbook, and the dives
    // are taken in list order.
    EXPECT_EQ(CallsStartingWith("ModuloImmersione"),
              (TextLines{"ModuloImmersione " + diverFolder + "/2024-05-01 09-30-00.txt",
                         "ModuloImmersione.SetSourceLogbookFile " + logbookFolder + "/book.csv",
                         "ModuloImmersione " + diverFolder + "/2024-05-01 14-05-31.txt",
                         "ModuloImmersione.SetSourceLogbookFile " + logbookFolder + "/book.csv"}));
    // "1209:55" has lost its two leading characters by the time the form sees it, while "14:50"
    // passes unchanged.
    EXPECT_EQ(formEndTimes, (TextLines{"09:55", "14:50"}));
    // The .zxl entry shares the form's name but lies in the logbook folder, not in the diver's.
    EXPECT_EQ(CallsStartingWith("Subacqueo.AddDl7File"),
              (TextLines{"Subacqueo.AddDl7File " + logbookFolder + "/2024-05-01 09-30-00.zxl",
                         "Subacqueo.AddDl7File " + logbookFolder + "/2024-05-01 14-05-31.zxl"}));
    EXPECT_EQ(CallsStartingWith("Subacqueo.IncrementDiveCount").size(), 2u);
    // Only the repetitive dive leaves its marker beside the logbook.
    EXPECT_TRUE(vcl::FileExists(logbookFolder + "/2024-05-01 09-30-00.eli"));
    EXPECT_FALSE(vcl::FileExists(logbookFolder + "/2024-05-01 14-05-31.eli"));
    // These slots are indexed by the 1-based position itself, unlike the selection flags, where
    // the same dives are 2 and 6.
    EXPECT_EQ(State().Main.AttachedFileList[3], "2024-05-01 09-30-00");
    EXPECT_EQ(State().Main.AttachedFileList[7], "2024-05-01 14-05-31");
    // Dive 7 came last and did set a stamp, so an empty value here proves it was cleared and not
    // merely never filled.
    EXPECT_TRUE(State().Main.DiveStartStamp.empty());
    EXPECT_EQ(State().Main.SelectedItemNumber, 7);
    // Import set both flags to 1, so a sum of 0 means the command used up the selection and would
    // not take these dives again.
    EXPECT_EQ(FileState().SelectedItemFlags[2] + FileState().SelectedItemFlags[6], 0);
    // Progress counts list positions against the whole list.
    EXPECT_EQ(captions, (TextLines{"Importation of the dive 3 on 10 in progress ...",
                                   "Importation of the dive 7 on 10 in progress ..."}));
    // The decoded dive's values are cleared after each dive; the window closes through its exit command, which
    // shows the diver's dive forms again once for the added dives and clears their mark.
    EXPECT_TRUE(State().Main.CurrentDiveValues[ImmCorStrOraEntrata].empty());
    // The date outlives the clearing that empties the start time.
    EXPECT_EQ(State().Main.CurrentDiveValues[ImmCorStrData], "2024-05-01");
    EXPECT_FALSE(SelectForm->Visible());
    EXPECT_EQ(refreshes, std::vector<bool>{true});
    EXPECT_EQ(State().Main.DiveAddedMark, 0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SelectImport, ADiveOfTheSameStartMinuteIsRefusedAndAMemoryLogLeavesNoMarker) {
    State().Main.ImportKindFlags[1] = 1;
    // Seconds are not read from a memory log: both dives are named 09-30-00.
    dives[1] = {"2024-05-01", "09:30", "10:00", "01:00", "2024-05-01 09-30-10"};
    dives[2] = {"2024-05-01", "09:30", "10:20", "01:00", "2024-05-01 09-30-50"};
    Select({1, 2});
    // The one box is the refusal of dive 2; dive 1 goes through silently.
    Import(1);
    EXPECT_EQ(DiveFormList(), TextLines{"2024-05-01 09-30-00"});
    EXPECT_EQ(BoxTexts(), TextLines{Duplicate("2024-05-01 09-30-00")});
    EXPECT_EQ(CallsStartingWith("Subacqueo.AddDl7File").size(), 1u);
    // The surface interval of 01:00 makes this dive repetitive, and under kind 3 such a dive does
    // get a marker. Its absence is therefore due to the kind, not to the dive.
    EXPECT_FALSE(vcl::FileExists(logbookFolder + "/2024-05-01 09-30-00.eli"));
    // A refused dive leaves its slot empty, so it does not count as already attached in a later
    // import.
    EXPECT_TRUE(State().Main.AttachedFileList[2].empty());
}

// Both dives find their .zxl in the folder, yet just the first is refused, with a caution followed
// by the duplicate message. Afterwards the folder and logbook name are empty, and the second dive
// gets its form although its own file is there too.
TEST_F(SelectImport, ALogbookFolderHoldingTheDivesDl7FileRefusesOnlyTheFirstDive) {
    State().Main.ImportKindFlags[6] = 1;
    State().Main.ImportLogbookFolder = logbookFolder + "/";
    State().Main.ImportLogbookFileName = "Diario.zxl";
    dives[1] = {"2024-05-01", "09:30"};
    dives[2] = {"2024-05-02", "11:00"};
    WriteText(logbookFolder + "/2024-05-01 09-30-00.zxl", "");
    WriteText(logbookFolder + "/2024-05-02 11-00-00.zxl", "");
    Select({1, 2});
    Import(2);
    const TextLines boxes = BoxTexts();
    // Stops the test if a box is missing, since the next lines index into the list.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Caution !\n\n.\n\n.");
    EXPECT_EQ(boxes[1], Duplicate("2024-05-01 09-30-00"));
    EXPECT_EQ(DiveFormList(), TextLines{"2024-05-02 11-00-00"});
    EXPECT_TRUE(State().Main.ImportLogbookFolder.empty());
    EXPECT_TRUE(State().Main.ImportLogbookFileName.empty());
}

TEST_F(SelectImport, TheMixedDiversRefusalNamesTheFolderAndTheLogbook) {
    // The Italian text carries the folder and file name, so this test checks the wording in that
    // language.
    shared::State().Language.LanguageIndex = 0;
    State().Main.ImportKindFlags[3] = 1;
    State().Main.ImportLogbookFolder = logbookFolder + "/";
    State().Main.ImportLogbookFileName = "book.csv";
    dives[4] = {"2024-05-01", "09:30"};
    WriteText(logbookFolder + "/2024-05-01 09-30-00.zxl", "");
    Select({4});
    Import(2);
    // The folder is quoted with its closing slash, just as it was set, and the logbook by its bare
    // name. Two boxes are answered, but the second is not compared here.
    EXPECT_EQ(BoxTexts()[0],
              "Attenzione !\n\nNella cartella \"" + logbookFolder +
                  "/\" sono stati inseriti contemporaneamente alcuni files di logbook relativi a subacquei diversi."
                  "\n\nE' necessario che i files di logbook di ogni singolo subacqueo si trovino sempre in cartelle "
                  "diverse, una per ogni subacqueo.\n\nElimina dalla pagina \"Cartella dei files\" il file di "
                  "logbook \"book.csv\", spostalo in una cartella diversa, e poi riprova ...");
}

TEST_F(SelectImport, ADiveAlreadyInItsSlotGetsItsFormAgainButNoMarkerOrDl7Entry) {
    State().Main.ImportKindFlags[2] = 1;
    // The slot must match both the list position, 5, and the name built from date and start; that
    // pair is what marks the dive as already attached.
    State().Main.AttachedFileList[5] = "2024-05-01 09-30-00";
    dives[5] = {"2024-05-01", "09:30", "10:00", "01:00"};
    Select({5});
    Import();
    EXPECT_EQ(DiveFormList(), TextLines{"2024-05-01 09-30-00"});
    EXPECT_EQ(CallsStartingWith("ModuloImmersione ").size(), 1u);
    // The interval of 01:00 would call for a marker in a first import. Constructing the form again
    // while skipping the .zxl entry and the marker keeps a repeated import from entering the dive
    // twice in the diver's record.
    EXPECT_TRUE(CallsStartingWith("Subacqueo.AddDl7File").empty());
    EXPECT_FALSE(vcl::FileExists(logbookFolder + "/2024-05-01 09-30-00.eli"));
}

// The two outputs part here: for logs/ABCDE/DIVE.xml the .zxl path is given in logs, while the
// .eli marker stays beside the file in logs/ABCDE.
TEST_F(SelectImport, AnXmlDiveFileInItsOwnFolderKeepsItsDl7FileAFolderHigherAndHidesTheTextPane) {
    const std::string logs = Scratch("logs");
    vcl::ForceDirectories(logs + "/ABCDE");
    State().Main.AttachedLogbookFile = logs + "/ABCDE/DIVE.xml";
    State().Main.ImportKindFlags[5] = 1;
    State().Main.ImportKindFlags[7] = 1;
    SelectForm->SetCaption("List of 10 dives in the file DIVE.xml");
    // Gives the pane something to lose, so that the count of 0 at the end proves it was emptied.
    SelectForm->RichEditSelect.Lines().Add("earlier text");
    dives[1] = {"2024-05-01", "09:30", "10:00", "01:00"};
    Select({1});
    Import();
    EXPECT_EQ(CallsStartingWith("Subacqueo.AddDl7File"),
              TextLines{"Subacqueo.AddDl7File " + logs + "/2024-05-01 09-30-00.zxl"});
    // The "DiveSmartPro" kind marks its repetitive dive and is then cleared.
    EXPECT_TRUE(vcl::FileExists(logs + "/ABCDE/2024-05-01 09-30-00.eli"));
    EXPECT_EQ(State().Main.ImportKindFlags[7], 0);
    // The pane is hidden while the dive is decoded and visible again after the command, so hiding
    // it must be undone before the window closes.
    EXPECT_EQ(textPaneShown, std::vector<bool>{false});
    EXPECT_TRUE(SelectForm->RichEditSelect.Lines().Count() == 0);
    EXPECT_TRUE(SelectForm->RichEditSelect.Visible());
}

// With no kind flag set, the command still decodes the selected dives in order but stops short of
// forms, list and diver record. That makes the kind flag a precondition for saving anything.
TEST_F(SelectImport, WithoutAKindEachSelectedDiveIsDecodedAndNoDiverRecordIsTouched) {
    dives[2] = {"2024-05-01", "09:30"};
    dives[4] = {"2024-05-01", "11:30"};
    Select({2, 4});
    Import();
    EXPECT_EQ(decoded, (std::vector<int>{2, 4}));
    EXPECT_TRUE(CallsStartingWith("Subacqueo").empty());
    EXPECT_TRUE(CallsStartingWith("ModuloImmersione").empty());
    EXPECT_FALSE(vcl::FileExists(diverFolder + "/Elenco delle immersioni programmate.txt"));
}

TEST_F(SelectImport, AFailingDiveIsReportedAndTheImportGoesOn) {
    State().Main.ImportKindFlags[3] = 1;
    failing = {2};
    dives[2] = {"2024-05-01", "09:30"};
    dives[3] = {"2024-05-01", "11:30"};
    Select({2, 3});
    Import(1);
    // The box shows a fixed text and not the "bad dive" of the exception.
    EXPECT_EQ(BoxTexts(), TextLines{"Error x"});
    // The flag of the failing dive is cleared like that of an imported one, so the loop moves on
    // to dive 3 and the failure is not met again.
    EXPECT_EQ(FileState().SelectedItemFlags[1], 0);
    EXPECT_EQ(DiveFormList(), TextLines{"2024-05-01 11-30-00"});
}

// The two dives reach the check by different ways: the first brings a stamp that is not a date at
// all, the second has no stamp and builds "2024-13-01 09-30-00" from a date with month 13. Both
// are refused with the offending text in the message, and the diver record is not called.
TEST_F(SelectImport, ADiveWhoseStartIsNoDateIsRefusedBeforeItNamesAFile) {
    State().Main.ImportKindFlags[6] = 1;
    dives[1] = {"2024-05-01", "09:30", "10:00", "00:00", "../../x 09-30-00"};
    dives[2] = {"2024-13-01", "09:30"};
    Select({1, 2});
    Import(2);
    EXPECT_EQ(BoxTexts(),
              (TextLines{"The date and time of the dive are not valid (../../x 09-30-00).\n\nThis dive cannot be "
                         "saved.",
                         "The date and time of the dive are not valid (2024-13-01 09-30-00).\n\nThis dive "
                         "cannot be saved."}));
    EXPECT_TRUE(CallsStartingWith("Subacqueo").empty());
}

// An accepted name comes back unchanged and a refused one as an empty string. The calendar is
// checked, so February 29 passes in 2024 but not in 2023, and 1899 is refused although the date
// exists. Length alone is not enough either: "2024-05-01 9:30-000" has the right 19 characters
// with its separators out of place.
TEST(DiveName, IsRebuiltFromItsNumbersOrRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {"2024-05-01 09-30-00", "2024-05-01 09-30-00"},
        {"2024-02-29 23-59-59", "2024-02-29 23-59-59"},
        {"2023-02-29 10-00-00", ""},
        {"2024-04-31 10-00-00", ""},
        {"2024-05-01 24-00-00", ""},
        {"2024-05-01 09-60-00", ""},
        {"2024-05-01 09-30-0a", ""},
        {"1899-12-31 23-59-59", ""},
        {"2024-05-01 09-3", ""},
        {"2024-05-01/09-30-00", ""},
        {"2024-05-01 9:30-000", ""},
        {"", ""},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(RebuildDiveName(text), name) << text;
}

// An entry passes when it starts with the folder, has no ".." or empty path part, and ends in a
// valid dive name with .txt. The slash closing the folder matters: it keeps "/w/S10/" from passing
// as part of "/w/S1/".
TEST(DiveName, APendingImportLineMustNameASavedFormInsideItsFolder) {
    const std::string folder = "/w/S1/";
    const std::pair<std::string, bool> cases[] = {
        {"/w/S1/D1/2024-05-01 09-30-00.txt", true},    {"/w/S1/2024-05-01 09-30-00.txt", true},
        {"/w/S10/D1/2024-05-01 09-30-00.txt", false},  {"/w/S1/../S2/2024-05-01 09-30-00.txt", false},
        {"/w/S1/D1//2024-05-01 09-30-00.txt", false},  {"/w/S1/D1/2024-05-01 09-30-00.zxl", false},
        {"/w/S1/D1/2024-05-41 09-30-00.txt", false},   {"/w/S1/D1/notes.txt", false},
        {"/elsewhere/2024-05-01 09-30-00.txt", false},
    };
    for (const auto& [path, allowed] : cases)
        EXPECT_EQ(IsPendingImportEntry(path, folder), allowed) << path;
    // A folder given without its closing slash is refused even for a path that lies inside it, so
    // callers must add the slash.
    EXPECT_FALSE(IsPendingImportEntry("/w/S1/2024-05-01 09-30-00.txt", "/w/S1"));
}

// The pending import list of the diver in the unpacked closed session.
class PendingImportList : public SelectImport {
protected:
    void SetUp() override {
        SelectImport::SetUp();
        // This is the sessions root folder set by the base fixture followed by the session name;
        // the import finds the list by joining the same two.
        workFolder = Scratch("Cartella/2024-05-01 B1 Rossi");
        vcl::ForceDirectories(workFolder + "/DIVER1");
        listFile = workFolder + "/DIVER1.eli";
    }
    // Returns the full path of the file it wrote, ready to be used as a line of the list.
    std::string Kept(const std::string& name, const std::string& text) {
        return WriteText(workFolder + "/DIVER1/" + name, text);
    }
    std::string workFolder, listFile;
};

TEST_F(PendingImportList, KeptFormsReplaceTheImportedOnesAndTheRestAreNamed) {
    // This form has an imported counterpart of the same name, so its text replaces that one and
    // the kept file goes away.
    const std::string replacing = Kept("2024-05-01 09-30-00.txt", "kept form");
    WriteText(diverFolder + "/2024-05-01 09-30-00.txt", "imported form");
    // No imported form has this name, so the kept file is deleted, nothing is put in the diver's
    // folder, and a box asks for the dive's data.
    const std::string lacking = Kept("2024-05-01 15-00-00.txt", "kept only");
    // Named in the list but never written, which leads to the box about a file that does not
    // exist.
    const std::string missing = workFolder + "/DIVER1/2024-05-01 18-00-00.txt";
    // Lines that are not the program's own are left alone.
    const std::string outside = WriteText(Scratch("2024-05-01 10-00-00.txt"), "elsewhere");
    const std::string notAForm = Kept("notes.txt", "notes");
    // The text begins with the work folder, yet the ".." leads out of it. The target is created
    // below so that its survival can be checked.
    const std::string climbing = workFolder + "/../2024-05-01 11-00-00.txt";
    WriteText(Scratch("Cartella/2024-05-01 11-00-00.txt"), "above");
    WriteText(listFile, replacing + "\r\n" + lacking + "\r\n" + missing + "\r\n" + outside + "\r\n" + notAForm +
                            "\r\n" + climbing + "\r\n");
    // Nothing is selected; the list is worked through all the same. The two boxes belong to the
    // lacking and the missing form, and the three foreign lines raise none.
    Import(2);
    EXPECT_EQ(ReadText(diverFolder + "/2024-05-01 09-30-00.txt"), "kept form");
    EXPECT_FALSE(vcl::FileExists(replacing));
    EXPECT_FALSE(vcl::FileExists(lacking));
    EXPECT_FALSE(vcl::FileExists(diverFolder + "/2024-05-01 15-00-00.txt"));
    EXPECT_EQ(BoxTexts(), (TextLines{"Enter the dive data 2024-05-01 15-00-00.",
                                     "Non esiste il file 2024-05-01 18-00-00.txt\nelencato nel file " + listFile}));
    EXPECT_TRUE(vcl::FileExists(outside));
    EXPECT_TRUE(vcl::FileExists(notAForm));
    EXPECT_TRUE(vcl::FileExists(Scratch("Cartella/2024-05-01 11-00-00.txt")));
    // The list is deleted once read, even though some of its lines were skipped, so those lines do
    // not come up again.
    EXPECT_FALSE(vcl::FileExists(listFile));
}

TEST_F(PendingImportList, AnEmptyListIsDeletedAndNoListMeansNoMessage) {
    WriteText(listFile, "");
    Import();
    EXPECT_FALSE(vcl::FileExists(listFile));
    Import();
    // Box records are kept across both imports, so this one check covers the empty list and the
    // absent one.
    EXPECT_TRUE(BoxTexts().empty());
}

// The fillable PDF forms the dive-form constructor reports.
class CreatedPdfForms : public SelectImport {
protected:
    void SetUp() override {
        SelectImport::SetUp();
        shared::State().ProgramPaths.DocumentsFolder = documentsDir;
        shared::State().ProgramPaths.DiveFormName = "DiveFormIT.pdf";
        // The blank form has to exist on disk: without it the loaded mark is not reset, as the
        // test that deletes this file shows.
        WriteText(documentsDir + "/DiveFormIT.pdf", "%PDF");
        State().Main.PdfFormCreated = 1;
        // Names are gathered with a leading line break, which is why the expected question has a
        // break right after its opening quote.
        State().Main.CreatedPdfFormNames = "\n2024-05-01 09-30-00.pdf";
        State().Main.LastCreatedPdfForm = diverFolder + "/2024-05-01 09-30-00.pdf";
        // A set mark suppresses the question, so tests that want to be asked set it to 0 first.
        State().Main.DiveFormLoadedMark = 1;
        recorder = &vcl::InstallLaunchRecorder();
    }
    // Calls the closing step directly, without opening the window or decoding a dive.
    void Complete() { CompleteSelectedImport(*SelectForm); }
    // Builds the question with an optional closing sentence about the address; an empty argument
    // stands for the case where no address was copied.
    static std::string Question(const std::string& addressSentence) {
        return "The forms \"\n2024-05-01 09-30-00.pdf\" in pdf format it was created.\n\nDo you want to open the "
               "folder that contains it?" +
               addressSentence;
    }
    // Points to the recorder that the install call hands out; the fixture does not own it and must
    // not delete it.
    vcl::LaunchRecorder* recorder = nullptr;
};

// The mixed-case address appears in lower case both in the question and on the clipboard, so the
// message shows exactly what was copied.
TEST_F(CreatedPdfForms, OnOkTheAddressGoesToTheClipboardInLowerCaseAndTheFolderOpens) {
    State().Main.DiveFormLoadedMark = 0;
    State().Main.DiverEmailForForms = "Mario.Rossi@Mare.IT";
    vcl::modal::Answer(vcl::mrOk);
    Complete();
    EXPECT_EQ(BoxTexts(),
              TextLines{Question("\n\nThe diver e-mail address (mario.rossi@mare.it) has been copied in the notes.")});
    EXPECT_EQ(vcl::Clipboard().AsText(), "mario.rossi@mare.it");
    EXPECT_EQ(TextFormText().Lines().Count(), 0);
    ASSERT_EQ(recorder->calls.size(), 1u);
    // The target is the folder part of LastCreatedPdfForm, not the PDF itself.
    EXPECT_EQ(recorder->calls[0].target, diverFolder);
    EXPECT_EQ(State().Main.DiveFormLoadedMark, 0);
}

TEST_F(CreatedPdfForms, AnAddressWithoutAtOrABusyTextWindowLeavesTheClipboardAlone) {
    State().Main.DiveFormLoadedMark = 0;
    State().Main.DiverEmailForForms = "mario.rossi";
    vcl::modal::Answer(vcl::mrOk);
    Complete();
    EXPECT_EQ(BoxTexts(), TextLines{Question("")});
    EXPECT_FALSE(vcl::Clipboard().HasFormat(vcl::CF_TEXT));
    // The missing address affects just the clipboard and the sentence about it; the folder is
    // still opened.
    EXPECT_EQ(recorder->calls.size(), 1u);

    // Starts the records afresh, so that index 1 below is the second box of the next call.
    vcl::modal::ClearRecords();
    State().Main.DiverEmailForForms = "mario@mare.it";
    shared::State().DiagnosticMode = true;
    // A line already in the text window makes it count as in use, so a valid address is not copied
    // and a second box tells so.
    TextFormText().Lines().Add("echo of a profile");
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    Complete();
    EXPECT_EQ(BoxTexts()[1], "TextForm already employed and email address not copyed to clipboard.");
    EXPECT_FALSE(vcl::Clipboard().HasFormat(vcl::CF_TEXT));
}

TEST_F(CreatedPdfForms, CancelOpensNothingAndAFolderThatWillNotOpenIsTold) {
    State().Main.DiveFormLoadedMark = 0;
    vcl::modal::Answer(vcl::mrCancel);
    Complete();
    EXPECT_TRUE(recorder->calls.empty());

    // Makes the recorded launch report failure, which leads to a second box after the question.
    recorder->result = false;
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    Complete();
    EXPECT_EQ(BoxTexts()[1],
              "It has not been possible to automatically open the folder called \n\n\"" + diverFolder + "\".");
}

// No answers are queued because none of the three calls may show a box; the checks at the end
// cover them together. The level 5 text is used up by the first call, and a set mark is used up by
// the second.
TEST_F(CreatedPdfForms, Level5DataOrAFilledFormAskNothingAndNoBlankFormKeepsTheMark) {
    dl7::State().ImportArea.Staging.ApplicationReserved = "ZAR DL7 (level 5) 1";
    State().Main.DiveFormLoadedMark = 0;
    Complete();
    EXPECT_TRUE(dl7::State().ImportArea.Staging.ApplicationReserved.empty());

    State().Main.DiveFormLoadedMark = 1;
    Complete();
    EXPECT_EQ(State().Main.DiveFormLoadedMark, 0);

    // The missing blank form is the one difference from the call before, so it alone explains why
    // the mark stays at 1.
    vcl::DeleteFile(documentsDir + "/DiveFormIT.pdf");
    State().Main.DiveFormLoadedMark = 1;
    Complete();
    EXPECT_EQ(State().Main.DiveFormLoadedMark, 1);
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_TRUE(recorder->calls.empty());
}

// Runs an import with nothing selected: the mark, the names and the last path are emptied even so,
// which keeps a later question from listing forms of an earlier import.
TEST_F(CreatedPdfForms, AnImportEmptiesTheFormsOfTheLastOne) {
    State().Main.PdfFormCreated = 1;
    Import();
    EXPECT_EQ(State().Main.PdfFormCreated, 0);
    EXPECT_TRUE(State().Main.CreatedPdfFormNames.empty());
    EXPECT_TRUE(State().Main.LastCreatedPdfForm.empty());
}

}  // namespace
