/*
 * Checks what a closing writes: the session's cabinet, the registers of dives and surveys, the
 * profile lists by depth and the fate of the researcher list. A cabinet is made in a fixed order:
 * PrepareCabinet, then AddFileToCabinet for each file, then CompleteCabinet, with the file counter
 * and the text buffers kept in the shared closing state between the calls. A register rests under
 * an .xml name and bears its working name while a summary is merged into it. Most results are
 * compared as whole texts with their line breaks, so a change in a single line of a written file
 * shows up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClosingFixture.h"
#include "common/Reporter.h"
#include "research/closing/Registers.h"
#include "research/closing/SessionCabinet.h"
#include "research/records/LineScrambler.h"
#include "research/records/StandardLists.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;
namespace fs = std::filesystem;

namespace {

const char* const kSession = "2026-03-01 10-20-30 2026-03-01 F001 ROSSI";
// The base name is the session's folder name with each blank turned into an underscore. It names
// the cabinet, its marker and the directive file.
const char* const kBase = "2026-03-01_10-20-30_2026-03-01_F001_ROSSI";

class Cabinet : public ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        send = Scratch("send") + "/";
        // The numbered copies, the mapping and the directive go into this folder, while the
        // finished cabinet and its marker go one level up into send.
        destination = send + kSession + "/";
        fs::create_directories(destination);
        // Off here, so that the mapping can be compared as plain text; one test turns it on.
        shared::State().OptionFlags.ScrambleRecords = false;
    }
    std::string send, destination;
};

}  // namespace

TEST_F(Cabinet, NamesCopiesAndMappingLines) {
    EXPECT_EQ(CabinetBaseName(kSession), kBase);
    // The counter is filled up to four digits and simply grows beyond them: 42 gives FILE0042 and
    // 10000 gives FILE10000. The mapping file FILE0000.txt keeps its number whatever the counter
    // says, as the row with 7 shows.
    struct Case {
        int counter;
        const char* file;
        const char* copy;
    } cases[] = {{1, "/x/record.txt", "FILE0001.gfs"},
                 {42, "/x/a.zxl", "FILE0042.gfs"},
                 {10000, "/x/b.txt", "FILE10000.gfs"},
                 {7, "/x/FILE0000.txt", "FILE0000.gfs"}};
    for (const Case& c : cases)
        EXPECT_EQ(CabinetCopyName(c.counter, c.file), c.copy) << c.file;
    // With a key the file goes below a folder of that name, and the flag decides whether the key
    // is also put before the extension: "a.zxl" becomes "a K.zxl". Without a key the flag makes no
    // difference.
    EXPECT_EQ(CabinetMappingLine("FILE0003.gfs", "/x/record.txt", "", false), "FILE0003.gfs=record.txt");
    EXPECT_EQ(CabinetMappingLine("FILE0003.gfs", "/x/record.txt", "", true), "FILE0003.gfs=record.txt");
    EXPECT_EQ(CabinetMappingLine("FILE0007.gfs", "/x/a.zxl", "K", true), "FILE0007.gfs=K\\a K.zxl");
    EXPECT_EQ(CabinetMappingLine("FILE0007.gfs", "/x/a.zxl", "K", false), "FILE0007.gfs=K\\a.zxl");
}

// The golden directive and mapping of a small closing: a session file, a diver's suffixed file, a file whose
// copy fails, then the completion; the cabinet made passes cabextract's test and holds the mapping last.
TEST_F(Cabinet, GoldenDirectiveAndMappingAndACabinetThatTestsWhole) {
    const std::string record = WriteText(Scratch("work/record.txt"), "riga\r\n");
    const std::string zxl = WriteText(Scratch("work/a.zxl"), std::string(5000, 'z'));
    PrepareCabinet(destination, send, kSession);
    AddFileToCabinet(record, "", false);
    {
        CollectedFindings findings;
        // The failed file has already taken number 2. The next copy is therefore FILE0003, and
        // neither the directive nor the mapping may name a FILE0002.
        AddFileToCabinet(Scratch("work/missing.txt"), "", false);
        EXPECT_FALSE(findings.Findings().empty());
    }
    AddFileToCabinet(zxl, "ROSSI MARIO 1970-01-01", true);
    ASSERT_TRUE(CompleteCabinet());
    const std::string d = destination;
    // Each file follows a DestinationDir line of its own: empty for the session's files, the
    // diver's key for his. The setting holds until it is changed, so it is emptied again before
    // the mapping, which would otherwise land in the diver's folder.
    EXPECT_EQ(ReadText(d + kBase + ".ddf"),
              Lines({".Option EXPLICIT", ".Set Cabinet=on", ".Set Compress=on", ".Set MaxDiskSize=1.44M",
                     ".Set ReservePerCabinetSize=6144", ".Set DiskDirectoryTemplate=" + send,
                     ".Set CompressionType=MSZIP", ".Set CompressionLevel=7", ".Set CompressionMemory=21",
                     std::string(".Set CabinetNameTemplate=") + kBase + "(*).cab",
                     ".Set DestinationDir=", "\"" + d + "FILE0001.gfs\"", ".Set DestinationDir=ROSSI MARIO 1970-01-01",
                     "\"" + d + "FILE0003.gfs\"", ".Set DestinationDir=", "\"" + d + "FILE0000.gfs\""}));
    // The mapping is written as FILE0000.txt and goes into the cabinet under the copy name
    // FILE0000.gfs. It has no line about itself.
    EXPECT_EQ(ReadText(d + "FILE0000.txt"),
              Lines({"FILE0001.gfs=record.txt", "FILE0003.gfs=ROSSI MARIO 1970-01-01\\a ROSSI MARIO 1970-01-01.zxl"}));
    EXPECT_EQ(ReadText(d + "FILE0003.gfs"), std::string(5000, 'z'));
    const std::string cabinet = send + kBase + "(1).cab";
    ASSERT_TRUE(vcl::FileExists(cabinet));
    EXPECT_EQ(CabextractTest(cabinet), 0);
    EXPECT_TRUE(vcl::FileExists(send + kBase + "(X).cab"));
    // The closing only creates the marker. The number of parts is written into it later, when
    // UpdatePartCountMarkers runs for a sending.
    EXPECT_EQ(ReadText(send + kBase + "(X).cab"), "");
    // The buffers are empty again and the temporary files are listed for the end of the program.
    const SessionClosingState& c = State().Closing;
    // Counts cannot be negative, so a sum of 0 means that all three buffers are empty.
    EXPECT_EQ(c.CabinetDirective.Count() + c.CabinetMapping.Count() + c.CabinetTempFiles.Count(), 0);
    EXPECT_EQ(ReadText(Paths().CabFileListFile), Lines({d + "FILE0001.gfs", d + "FILE0003.gfs", d + "FILE0000.gfs",
                                                        d + kBase + ".ddf", d + "setup.inf", d + "setup.rpt"}));
}

TEST_F(Cabinet, ScrambledMappingUnscramblesToItsLinesAndFiveDigitCopies) {
    shared::State().OptionFlags.ScrambleRecords = true;
    const std::string file = WriteText(Scratch("work/record.txt"), "x");
    PrepareCabinet(destination, send, kSession);
    // Set after PrepareCabinet, so that the next file takes 10000 and its copy has a five-digit
    // name.
    State().Closing.CabinetFileCounter = 9999;
    AddFileToCabinet(file, "", false);
    ASSERT_TRUE(CompleteCabinet());
    vcl::TStringList mapping;
    ASSERT_TRUE(mapping.LoadFromFile(destination + "FILE0000.txt"));
    ASSERT_EQ(mapping.Count(), 1);
    // Shows that the line really was scrambled; without this check the test would rest on the
    // unscrambling alone.
    EXPECT_NE(mapping[0], "FILE10000.gfs=record.txt");
    EXPECT_EQ(DeCriptoLinea(mapping[0]), "FILE10000.gfs=record.txt");
    EXPECT_TRUE(vcl::FileExists(destination + "FILE10000.gfs"));
    EXPECT_EQ(CabextractTest(send + kBase + "(1).cab"), 0);
}

TEST_F(Cabinet, NothingMovesWithTheOptionOffOrOutsideAClosingAndAModifiedSessionSendsNoMapping) {
    const std::string file = WriteText(Scratch("work/record.txt"), "x");
    AddFileToCabinet(file, "", false);  // no closing prepared
    EXPECT_EQ(State().Closing.CabinetFileCounter, 0);
    PrepareCabinet(destination, send, kSession);
    // The closing is prepared now, so the option alone is what keeps the counter at 0.
    shared::State().OptionFlags.CabinetSending = false;
    AddFileToCabinet(file, "", false);
    EXPECT_EQ(State().Closing.CabinetFileCounter, 0);
    shared::State().OptionFlags.CabinetSending = true;
    // In a modified session the cabinet is still completed, but neither the mapping nor its copy
    // may be left in the folder.
    State().Closing.ModifyingClosedSession = true;
    AddFileToCabinet(file, "", false);
    ASSERT_TRUE(CompleteCabinet());
    EXPECT_FALSE(vcl::FileExists(destination + "FILE0000.txt"));
    EXPECT_FALSE(vcl::FileExists(destination + "FILE0000.gfs"));
}

TEST_F(Cabinet, ACabinetThatCannotBeMadeIsSaid) {
    const std::string file = WriteText(Scratch("work/record.txt"), "x");
    // The send folder is a regular file: no cabinet can be written into it.
    const std::string blocked = WriteText(Scratch("blocked"), "x");
    PrepareCabinet(destination, blocked, kSession);
    AddFileToCabinet(file, "", false);
    // Made after the file was added, so only what CompleteCabinet reports is collected.
    CollectedFindings findings;
    EXPECT_FALSE(CompleteCabinet());
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(findings.Findings().empty());
    EXPECT_EQ(findings.Findings().back().Text.It, "Cabinet non creato.");
    EXPECT_EQ(findings.Findings().back().Text.En, "Cabinet not made.");
    EXPECT_EQ(findings.Findings().back().Text.Fr, "Cabinet non créé.");
}

// ---- Registers ----

namespace {

class Register : public ClosingTest {
protected:
    // The working name of the register. After a successful merge no file has this name; only the
    // .xml name beside it, given by Resting, remains.
    std::string Dives() const { return shared::State().ProgramPaths.DiveLogbookFile; }
    std::string Resting() const { return vcl::ChangeFileExt(Dives(), ".xml"); }
    std::string Summary(const std::string& text) { return WriteText(Scratch("session/summary.txt"), text); }
    // Finds registers that were set aside. The blank before the star leaves out the current
    // register, whose name goes straight on to ".xml".
    std::vector<std::string> Dated() {
        std::vector<std::string> names;
        for (const std::string& n : Files(Paths().UserProgramFolder, "Registro delle immersioni *.xml"))
            names.push_back(n);
        return names;
    }
};

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<dataroot>\r\n";

}  // namespace

// The first merge makes the register in memory and writes it once, with its records.
TEST_F(Register, FirstMergeBuildsTheDocumentAndLaterOnesExtendItInUtf8) {
    const std::string summary = Summary("<r>uno è</r>\r\n");
    // Reset after the summary was written, so the single write counted below is the merge's own.
    vcl::WriteCounts() = vcl::FileWriteCounts();
    ASSERT_TRUE(MergeSummaryIntoRegister(RegisterKind::Dives, Dives(), summary));
    EXPECT_EQ(vcl::WriteCounts().Written, 1);
    EXPECT_FALSE(vcl::FileExists(Dives()));
    EXPECT_EQ(ReadText(Resting()), kHead + "<r>uno \xC3\xA8</r>\r\n</dataroot>\r\n");
    ASSERT_TRUE(MergeSummaryIntoRegister(RegisterKind::Dives, Dives(), Summary("<r>due</r>\r\n")));
    // New records go in before the closing tag, after those already there, so the document stays
    // complete after each merge.
    EXPECT_EQ(ReadText(Resting()), kHead + "<r>uno \xC3\xA8</r>\r\n<r>due</r>\r\n</dataroot>\r\n");
    EXPECT_TRUE(Dated().empty());
}

TEST_F(Register, ASurveySummaryGivesOnlyItsRecordsAndAnEmptyLineGoes) {
    const std::string surveys = Paths().SurveyLogbookFile;
    // The stored register has an empty line after its head, which the merge drops. The summary is
    // a document of its own, and only its record is taken over, without a second declaration or
    // root tag.
    WriteText(vcl::ChangeFileExt(surveys, ".xml"), kHead + "\r\n<s>vecchio</s>\r\n</dataroot>\r\n");
    ASSERT_TRUE(MergeSummaryIntoRegister(
        RegisterKind::Surveys, surveys,
        Summary("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<dataroot>\r\n<s>nuovo</s>\r\n</dataroot>\r\n")));
    EXPECT_EQ(ReadText(vcl::ChangeFileExt(surveys, ".xml")),
              kHead + "<s>vecchio</s>\r\n<s>nuovo</s>\r\n</dataroot>\r\n");
}

TEST_F(Register, ARegisterWithoutItsClosingTagIsSetAsideAndANewOneHoldsTheRecords) {
    // Without the closing tag there is no place to insert at. The old file is kept unchanged under
    // a dated name, and the new register starts with the new records only.
    WriteText(Resting(), kHead + "<r>vecchio</r>\r\n");
    Answers({vcl::mrOk});
    ASSERT_TRUE(MergeSummaryIntoRegister(RegisterKind::Dives, Dives(), Summary("<r>nuovo</r>\r\n")));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"E' stato aperto un nuovo registro per le ultime immersioni in quanto "
                                                "non tutte le righe sono state trasferite correttamente."});
    EXPECT_EQ(ReadText(Resting()), kHead + "<r>nuovo</r>\r\n</dataroot>\r\n");
    const std::vector<std::string> dated = Dated();
    ASSERT_EQ(dated.size(), 1u);
    EXPECT_EQ(ReadText(Paths().UserProgramFolder + "/" + dated[0]), kHead + "<r>vecchio</r>\r\n");
}

TEST_F(Register, AMissingSummaryIsNotMergedAndALargeRegisterIsSetAsideWithItsNote) {
    EXPECT_FALSE(MergeSummaryIntoRegister(RegisterKind::Dives, Dives(), Scratch("none.txt")));
    // With no register there is nothing to set aside, so the result is false here as well.
    EXPECT_FALSE(SetAsideLargeRegister(Dives()));
    // The limit itself is still allowed: 1440000 bytes stay, and one byte more sets the register
    // aside.
    WriteText(Resting(), std::string(1440000, 'x'));
    EXPECT_FALSE(SetAsideLargeRegister(Dives()));
    WriteText(Resting(), std::string(1440001, 'x'));
    EXPECT_TRUE(SetAsideLargeRegister(Dives()));
    EXPECT_FALSE(vcl::FileExists(Resting()));
    EXPECT_EQ(Dated().size(), 1u);
    EXPECT_EQ(
        SetAsideNote(RegisterKind::Dives, Dives()),
        "\n\n(Per velocizzare la fase di memorizzazione dei dati il file \"Registro delle immersioni.xml\" è stato "
        "rinominato aggiungendovi la data odierna; un nuovo file vuoto verrà creato automaticamente.)");
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(SetAsideNote(RegisterKind::Surveys, Paths().SurveyLogbookFile),
              "\n\n(In order to improve the saving the data rename the file  \"Registro dei rilevamenti.xml\" with "
              "date; a new empty file will be automatically created.)");
    // The next closing starts a new register.
    ASSERT_TRUE(MergeSummaryIntoRegister(RegisterKind::Dives, Dives(), Summary("<r>a</r>\r\n")));
    EXPECT_EQ(ReadText(Resting()), kHead + "<r>a</r>\r\n</dataroot>\r\n");
}

// A register that cannot go back to rest keeps its records under its working name, and the next merge extends it.
TEST_F(Register, ARegisterThatCannotRestKeepsItsRecordsForTheNextMerge) {
    // A folder with something in it stands at the resting name, so the register can neither
    // replace it nor be renamed to it.
    std::filesystem::create_directories(Resting() + "/blocked");
    // False does not mean that the records are lost: they are complete under the working name. The
    // caller must not merge the same summary again, or they would appear twice.
    EXPECT_FALSE(MergeSummaryIntoRegister(RegisterKind::Dives, Dives(), Summary("<r>uno</r>\r\n")));
    EXPECT_EQ(ReadText(Dives()), kHead + "<r>uno</r>\r\n</dataroot>\r\n");
    std::filesystem::remove_all(Resting());
    // The merge finds the register under its working name and extends it, so "uno" comes before
    // "due" and the working file is gone afterwards.
    ASSERT_TRUE(MergeSummaryIntoRegister(RegisterKind::Dives, Dives(), Summary("<r>due</r>\r\n")));
    EXPECT_EQ(ReadText(Resting()), kHead + "<r>uno</r>\r\n<r>due</r>\r\n</dataroot>\r\n");
    EXPECT_FALSE(vcl::FileExists(Dives()));
}

// ---- Standard profiles and researcher list ----

TEST_F(ClosingTest, StandardProfilesSplitByDepthRunsAndAnEmptyListWritesNone) {
    const std::string standard = Paths().DataFolder + "/Elenco dei profili standard.txt";
    const std::string list = Paths().ProfileListFile;
    // A depth is three characters wide, filled with blanks in front, just as the profile lines
    // begin.
    auto depth = [&](const char* d) { return DepthProfileList(list, d); };
    EXPECT_EQ(depth(" 42"), Paths().DataFolder + "/Elenco dei profili a 42 mt.txt");
    // From the old data folder when the data folder has none.
    WriteText(Paths().ProgramDataFolder + "/Elenco dei profili standard.txt",
              Lines({"  9 a", "  9 b", " 42 c", " 60 d", " 42 e", " 42 f"}));
    RestoreStandardProfiles();
    EXPECT_EQ(ReadText(depth("  9")), Lines({"  9 a", "  9 b"}));
    EXPECT_EQ(ReadText(depth(" 42")), Lines({" 42 e", " 42 f"}));  // the last run of a repeated depth
    EXPECT_EQ(ReadText(depth(" 60")), Lines({" 60 d"}));
    // The state keeps the file of the last run in the list. That is 42 here, although 60 is
    // deeper.
    EXPECT_EQ(State().Closing.DepthProfileListFile, depth(" 42"));
    // Removed so that its return would show that something had been written.
    fs::remove(depth("  9"));
    // An empty list in the data folder still counts as present. The filled one in the old folder
    // is not used in its place, or the file for depth 9 would come back.
    WriteText(standard, "");
    RestoreStandardProfiles();
    EXPECT_FALSE(vcl::FileExists(depth("  9")));
    fs::remove(standard);
    fs::remove(Paths().ProgramDataFolder + "/Elenco dei profili standard.txt");
    // The box appears only now that both folders are without a list, and it names the path in the
    // data folder.
    Answers({vcl::mrOk});
    RestoreStandardProfiles();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"File profiles not exists " + standard});
}

TEST_F(ClosingTest, TheResearcherListGoesOnlyWhenNoneOfItsFoldersExists) {
    const std::string list = Paths().ResearcherListFile;
    // Without a list nothing can be deleted, so the result is false, while an empty list names no
    // folder and is deleted.
    EXPECT_FALSE(DeleteResearcherListIfUnused());
    WriteText(list, "");
    EXPECT_TRUE(DeleteResearcherListIfUnused());
    WriteText(list, Lines({Scratch("gone1"), Scratch("gone2")}));
    EXPECT_TRUE(DeleteResearcherListIfUnused());
    const std::string kept = Scratch("Ricercatore Uno");
    fs::create_directories(kept);
    // One folder that exists is enough to keep the list, even when it comes after one that is
    // gone.
    WriteText(list, Lines({Scratch("gone1"), kept}));
    // With diagnostic mode on, the refusal is explained in a box that gives the folder's name
    // without its path.
    shared::State().DiagnosticMode = true;
    Answers({vcl::mrOk});
    EXPECT_FALSE(DeleteResearcherListIfUnused());
    EXPECT_TRUE(vcl::FileExists(list));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"La cartella \"Ricercatore Uno\" esiste.\n\nE' impossibile cancellare "
                                                "il file\"Elenco dei ricercatori.txt\"."});
}
