/*
 * Builds FileAggiunto objects for files in a scratch downloads folder and checks the record each
 * one keeps in the current diver's folder. The constructor derives paths from the file name and
 * writes a record, or takes the values of a record already there. The diver session and key must
 * therefore be set before an object is built. Profile slots and import flags live in the shared
 * import state, so a test sets or fills them itself when it needs to see what gets overwritten or
 * cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/records/RecordLine.h"
#include "support/fixture.h"
#include "support/run_tool.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

class AttachedFile : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().ProgramPaths.DataFolder = Scratch("data");
        vcl::ForceDirectories(Scratch("data"));
        DiverSessionFacts session;
        session.Loaded = true;
        session.Folder = Scratch("session");
        session.Name = "2016-02-01 09-30-05 2016-02-01 F001 XYZ";
        // The session is captured by value because the source is called after SetUp has returned.
        DiverSessionSource() = [session] { return session; };
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        diverFolder = Scratch("session") + "/" + kKey;
        vcl::ForceDirectories(diverFolder);
        // The trailing slash matters: tests append file names directly, and AttachedFolder is
        // expected to include it.
        downloads = Scratch("downloads") + "/";
        vcl::ForceDirectories(downloads);
    }
    // Reads a record back from disk and cuts it to the fields an attached file uses. A failed load
    // is reported, but the test goes on with the values as they stand.
    std::vector<std::string> StoredValues(const std::string& recordFile) {
        RecordValues v{};
        EXPECT_TRUE(LoadRecordFile(recordFile, v, RecordLineForm::Quoted, RecordTake::AllLines));
        return std::vector<std::string>(v.begin(), v.begin() + kAttachedFileFieldCount);
    }
    std::string diverFolder, downloads;
};

TEST_F(AttachedFile, ANewRecordIsStoredInTheDiversFolder) {
    const FileAggiunto f(downloads + "dive.log");
    EXPECT_EQ(f.RecordFile, diverFolder + "/dive.log.txt");
    // Index 0 is the checked mark, 3 the export folder, 5 the converted file and 6 the profile
    // slots. A .log file has nothing to convert, so its conversion fields stay empty.
    EXPECT_EQ(StoredValues(f.RecordFile),
              (std::vector<std::string>{"", "dive.log", ".log", downloads + "dive/", "", "", std::string(256, '|')}));
    EXPECT_FALSE(f.Validated);
    EXPECT_EQ(f.AttachedFolder, downloads);
    EXPECT_EQ(f.SelectedProfiles, std::string(256, '|'));
    // The plain quoted line, never scrambled.
    EXPECT_EQ(ReadText(f.RecordFile).substr(0, 20), "\"\"\t\"dive.log\"\t\".log\"");
    // Keeps a copy of the record among the artifacts. Without overwrite_existing, a second run
    // would throw on the copy left by the first.
    std::filesystem::create_directories(ArtifactDir() + "/records");
    std::filesystem::copy_file(f.RecordFile, ArtifactDir() + "/records/dive.log.txt",
                               std::filesystem::copy_options::overwrite_existing);
}

// The extension decides the paths. For slg and mdb only all-lower or all-upper case gives a
// conversion, while "LgB" is accepted too. Files of type sdl, lgb and ccl are converted in the
// downloads folder itself; the others get a subfolder named after the file.
TEST_F(AttachedFile, ConversionTable) {
    struct Case {
        const char* name;
        const char* exportFolder;  // relative to the downloads folder
        const char* toConvert;     // relative to the export folder
        const char* converted;
    };
    // For ccl, date and time are counted from the end of the name and the label is its first nine
    // characters. "123456789_160201_103045.ccl" gives 2016-02-01 and 10-30-45. In the shorter
    // "X_991231_235959.CCL" the nine characters run into the date, hence the label "X_991231_".
    // With "abc_16020_103045.ccl" the six places for the date start at an underscore, so no name
    // results.
    const Case cases[] = {
        {"a.slg", "a/", "Dives.slg", "Dives.xml"},
        {"a.SLG", "a/", "Dives.slg", "Dives.xml"},
        {"a.Slg", "a/", "", ""},
        {"b.mdb", "b/", "dives.mdb", "DIVE.xml"},
        {"b.MDB", "b/", "dives.mdb", "DIVE.xml"},
        {"b.Mdb", "b/", "", ""},
        {"c.sdl", "", "c.sdl", "c.CSV"},
        {"c.SDL", "", "c.SDL", "c.CSV"},
        {"d.lgb", "", "d.lgb", "d.csv"},
        {"d.LgB", "", "d.LgB", "d.csv"},
        {"123456789_160201_103045.ccl", "", "123456789_160201_103045.ccl", "APD Log 123456789 2016-02-01 10-30-45.txt"},
        {"X_991231_235959.CCL", "", "X_991231_235959.CCL", "APD Log X_991231_ 2099-12-31 23-59-59.txt"},
        // A name without the date and time digits gets no converted name; a short one is never read before its start.
        {"e.ccl", "", "e.ccl", ""},
        {"abc_16020_103045.ccl", "", "abc_16020_103045.ccl", ""},
        {"f.txt", "f/", "", ""},
        {"noextension", "noextension/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileAggiunto f(downloads + c.name);
        const std::string folder = downloads + c.exportFolder;
        EXPECT_EQ(f.ExportFolder, folder);
        // An empty table entry means the field itself is empty, not that it equals the folder.
        EXPECT_EQ(f.FileToConvert, *c.toConvert ? folder + c.toConvert : "");
        EXPECT_EQ(f.ConvertedFile, *c.converted ? folder + c.converted : "");
    }
}

// On a file system where a backslash is an ordinary character, splitting at it would put the
// record under the wrong name.
TEST_F(AttachedFile, ABackslashInANameIsPartOfTheName) {
    const FileAggiunto f(downloads + "x\\y.log");
    EXPECT_EQ(f.RecordFile, diverFolder + "/x\\y.log.txt");
    EXPECT_TRUE(vcl::FileExists(f.RecordFile));
}

TEST_F(AttachedFile, AStoredRecordKeepsItsValuesAndTheMarkIsSetOnce) {
    {
        FileAggiunto f(downloads + "c.sdl");
        f.MarkCheckedAndSave();
    }
    RecordValues v{};
    const std::string record = diverFolder + "/c.sdl.txt";
    LoadRecordFile(record, v, RecordLineForm::Quoted, RecordTake::AllLines);
    EXPECT_EQ(v[0], "X");
    // Values another rule would not give any more, and the line split over two lines as an editor may leave it.
    v[3] = "/elsewhere/";
    v[5] = "/elsewhere/c.CSV";
    const std::string line = BuildRecordLine(v, kAttachedFileFieldCount, RecordLineForm::Quoted);
    // Ten characters end just before the closing quote of "c.sdl", so the break falls inside a
    // quoted field and loading has to join both pieces.
    WriteText(record, line.substr(0, 10) + "\r\n" + line.substr(10) + "\r\n");

    FileAggiunto f(downloads + "c.sdl");
    EXPECT_TRUE(f.Validated);
    EXPECT_EQ(f.ExportFolder, "/elsewhere/");
    EXPECT_EQ(f.ConvertedFile, "/elsewhere/c.CSV");
    f.MarkCheckedAndSave();
    // Saving again gives one line with the same values: the split is gone and the mark is still a
    // single X.
    EXPECT_EQ(ReadText(record), line + "\r\n");
}

// Field 6 holds the slots as text, each closed by a separator. Loading spreads it over the shared
// list and saving joins that list again, so the saved text has exactly 256 separators whatever was
// loaded.
TEST_F(AttachedFile, ProfileSlotsRoundTrip) {
    auto& slots = imports::State().Main.AttachedFileList;
    struct Case {
        std::string stored;
        int last;
        std::vector<std::pair<int, std::string>> filled;
        std::string savedBack;
    };
    std::string sparse;
    for (int k = 0; k < 256; ++k)
        sparse += (k == 3 ? "P3" : k == 10 ? "P10" : "") + std::string("|");
    std::string first;
    for (int k = 0; k < 256; ++k)
        first += (k == 0 ? "P0" : "") + std::string("|");
    // LastProfileSlot is the highest filled index, and 0 also when no slot is filled. "|A||B|"
    // fills slots 1 and 3; its four separators plus 252 make 256. In the last case Z reaches slot
    // 255 first and Y then replaces it.
    const Case cases[] = {
        {sparse, 10, {{3, "P3"}, {10, "P10"}}, sparse},
        {first, 0, {{0, "P0"}}, first},
        {std::string(256, '|'), 0, {}, std::string(256, '|')},
        // Fewer separators than slots: the slots after the last one are empty, not a former file's.
        {"|A||B|", 3, {{1, "A"}, {3, "B"}}, "|A||B|" + std::string(252, '|')},
        // More than 256: the extra ones all land in the last slot.
        {std::string(255, '|') + "Z|Y|", 255, {{255, "Y"}}, std::string(255, '|') + "Y|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 12));
        FileAggiunto f(downloads + "dive.log");
        // Leftover text in every slot shows that loading also resets the slots the stored text
        // leaves empty.
        slots.fill("former");
        // Set directly in memory, so the record saved by the previous case has no influence on
        // this one.
        f.table.values[6] = c.stored;
        f.LoadSelectedProfiles();
        EXPECT_EQ(f.LastProfileSlot, c.last);
        for (int k = 0; k < 256; ++k) {
            std::string expected;
            for (const auto& [slot, text] : c.filled)
                if (slot == k)
                    expected = text;
            ASSERT_EQ(slots[static_cast<std::size_t>(k)], expected) << "slot " << k;
        }
        f.SaveSelectedProfiles();
        EXPECT_EQ(StoredValues(f.RecordFile)[6], c.savedBack);
    }
}

TEST_F(AttachedFile, FileStateShowsTheMarkAndTheHintWhileUnchecked) {
    std::vector<AttachedFileStateView> shown;
    AttachedFileStateHook() = [&](const AttachedFileStateView& v) { shown.push_back(v); };
    shared::State().Language.LanguageIndex = 1;
    FileAggiunto f(downloads + "dive.log");
    f.ShowComputerFileState();
    f.MarkCheckedAndSave();
    f.ShowDopplerFileState();
    // Three calls but two views: marking and saving does not report the state by itself.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].Doppler);
    EXPECT_FALSE(shown[0].Checked);
    EXPECT_EQ(shown[0].Caption,
              "Files produced by dive computer and others additional files that will be inserted "
              "in the personal folder of the diver");
    EXPECT_EQ(shown[0].UncheckedHint, " (that they confirm with a click on the check box)");
    EXPECT_TRUE(shown[1].Doppler);
    EXPECT_TRUE(shown[1].Checked);
    EXPECT_EQ(shown[1].Caption,
              "Files produced by the doppler devices they will be inserted in the personal folder of the diver");
}

TEST_F(AttachedFile, ExportFolderAndRecordDeletion) {
    // No such file was written, so the export folder must not be created either.
    FileAggiunto missing(downloads + "gone.slg");
    missing.EnsureExportFolder();
    EXPECT_FALSE(vcl::DirectoryExists(downloads + "gone"));

    WriteText(downloads + "a.slg", "x");
    FileAggiunto f(downloads + "a.slg");
    f.EnsureExportFolder();
    EXPECT_TRUE(vcl::DirectoryExists(downloads + "a"));
    f.DeleteRecordFile();
    EXPECT_FALSE(vcl::FileExists(f.RecordFile));
    // Deleting removes the record only; the attached file stays.
    EXPECT_TRUE(vcl::FileExists(downloads + "a.slg"));
}

TEST_F(AttachedFile, HandOverMarksTheKindAndClearsOnTheNextRecord) {
    auto& flags = imports::State().Main.ImportKindFlags;
    // The listings tell of the missing file; the boxes are only recorded.
    vcl::modal::SetScripted(true);
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
    const FileAggiunto f(downloads + "dive.zxl");
    // Without the file the listing finds nothing; what matters is the road taken and the marks.
    ImportAttachedDl7File(f);
    EXPECT_EQ(flags[6], 1);
    EXPECT_EQ(imports::FileState().ImportFileName.find("dive.zxl") != std::string::npos, true);
    ImportAttachedLogFile(f);
    ImportAttachedCsvFile(f);
    ImportAttachedXmlFile(f);
    ImportAttachedComputerCsv(f);
    // The five calls leave their marks side by side, as none clears another's. Flag 4 is set by
    // none of them.
    EXPECT_EQ(std::vector<int>(flags.begin() + 1, flags.begin() + 7), (std::vector<int>{1, 1, 1, 0, 1, 1}));
    flags[4] = 1;
    // Flags 4 and 7 are set by hand to show the extent of the clearing: building the next object
    // resets 1 to 6 and leaves 7 alone.
    flags[7] = 1;
    const FileAggiunto next(downloads + "dive.log");
    EXPECT_EQ(std::vector<int>(flags.begin() + 1, flags.end()), (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(AttachedFile, RecordDumpPrintsIt) {
    const FileAggiunto f(downloads + "dive.log");
    const auto [status, out] = RunTool("record-dump", "'" + f.RecordFile + "'");
    EXPECT_EQ(status, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The dump prints index, tab and value per line, and value 0 is empty because the file is
    // unchecked.
    EXPECT_EQ(out.rfind("0\t\n1\tdive.log\n2\t.log\n3\t", 0), 0u) << out;
    EXPECT_NE(out.find("\n6\t" + std::string(256, '|') + "\n"), std::string::npos);
}

}  // namespace
