/*
 * Checks the text files kept around a diver: the shared list of names, the lists of attached
 * files, and the stored record that is found, renamed or translated. Each test puts a key in the
 * shared diver slot, builds a Subacqueo from it, calls one of its list or file methods and
 * compares the file on disk. Results that are not files are read from State().Diver, the collected
 * findings or the recorded modal boxes. The fixture's folders and session facts must be in place
 * before the first diver is built, because the constructor derives its paths from them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/DiverSelection.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

class DiverLists : public PelagorTest {
protected:
    // The base SetUp runs first; the scratch folders are then created and entered in the shared
    // paths. The names list is only named here, not written, so a test decides whether it exists.
    void SetUp() override {
        PelagorTest::SetUp();
        data = Scratch("data");
        vcl::ForceDirectories(data);
        vcl::ForceDirectories(Scratch("session"));
        shared::State().ProgramPaths.DataFolder = data;
        shared::State().ProgramPaths.NameListFile = data + "/Elenco dei nomi.txt";
        session.Loaded = true;
        session.Folder = Scratch("session");
        session.Name = "2016-02-01 09-30-05 2016-02-01 F001 XYZ";
        // The hook reads the member at each call, so a test may change `session` after SetUp and
        // the next request sees the change.
        DiverSessionSource() = [this] { return session; };
    }

    // The constructor takes no key; it reads the shared slot, which therefore has to be set first.
    Subacqueo Diver(const std::string& key = kKey) {
        shared::State().CurrentDiverSlots.DiverKey = key;
        return Subacqueo();
    }

    // `count` keys in the list's order, "SUB 0000000 1970-01-01" onward.
    static std::string NamesText(int count) {
        std::string text;
        // A line has 24 characters with its CR LF, so 25 for each key is enough to build 900,000
        // lines without growing the string again.
        text.reserve(static_cast<std::size_t>(count) * 25);
        char line[32];
        for (int i = 0; i < count; ++i) {
            // The zero padding to seven digits makes the order of the texts the order of the
            // numbers, so the list is already sorted.
            std::snprintf(line, sizeof line, "SUB %07d 1970-01-01\r\n", i);
            text += line;
        }
        return text;
    }

    std::string data;
    DiverSessionFacts session;
};

}  // namespace

TEST_F(DiverLists, TheNamesListTakesAKeyInItsPlaceOnceInAnyLetterCase) {
    const std::string& list = shared::State().ProgramPaths.NameListFile;
    // Without the list nothing is written, not even the password file.
    Subacqueo d = Diver();
    d.AddToNamesList();
    EXPECT_FALSE(vcl::FileExists(list));
    // The log holds the calls of hooks that no test has set; rfind from position 0 matches only a
    // call that begins with this name.
    for (const std::string& call : UnsetHookCalls())
        EXPECT_EQ(call.rfind("WriteDiverPasswordFile", 0), std::string::npos) << call;
    // A list out of order is sorted, never assumed sorted; a key listed in other letter case is not added again.
    WriteText(list, "zeta a 1960-01-01\r\nBETA C 1950-01-01\r\n");
    std::vector<std::string> written;
    // From here on the hook is set, and each call leaves its key in `written`.
    GroupServices().WriteDiverPasswordFile = [&](const std::string& key, const std::string&) {
        written.push_back(key);
    };
    d.AddToNamesList();
    // The order ignores letter case too: "zeta" follows "BETA", and the new key goes in front of
    // both.
    EXPECT_EQ(ReadText(list), "ALFA BETA 1970-05-31\r\nBETA C 1950-01-01\r\nzeta a 1960-01-01\r\n");
    Subacqueo lower = Diver("alfa beta 1970-05-31");
    lower.AddToNamesList();
    EXPECT_EQ(ReadText(list), "ALFA BETA 1970-05-31\r\nBETA C 1950-01-01\r\nzeta a 1960-01-01\r\n");
    // The password file is asked for on both calls, also for the key that was already listed, and
    // with the key as it was typed.
    EXPECT_EQ(written, (std::vector<std::string>{kKey, "alfa beta 1970-05-31"}));
    std::filesystem::create_directories(ArtifactDir() + "/records");
    std::filesystem::copy_file(list, ArtifactDir() + "/records/Elenco dei nomi.txt",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(DiverLists, TheNamesListStopsAt900000Keys) {
    const std::string& list = shared::State().ProgramPaths.NameListFile;
    // 899,999 keys take one more.
    WriteText(list, NamesText(kNamesListLimit - 1));
    // This key sorts after every "SUB" key, so the expected text is the old list with one line
    // added at its end.
    Subacqueo d = Diver("ZZZ LAST 1970-01-01");
    {
        // The collector lives in its own block, apart from the one that gathers the refusal
        // further down.
        CollectedFindings found;
        d.AddToNamesList();
        EXPECT_TRUE(found.Findings().empty());
    }
    const std::string full = ReadText(list);
    EXPECT_EQ(full, NamesText(kNamesListLimit - 1) + "ZZZ LAST 1970-01-01\r\n");
    // 900,000 keys refuse the next, stay as they are, and the renaming is offered (refused here).
    Subacqueo next = Diver("AAA FIRST 1970-01-01");
    CollectedFindings found;
    // The answer has to be waiting before the call, because the box opens inside AddToNamesList.
    vcl::modal::Answer(vcl::mrCancel);
    next.AddToNamesList();
    EXPECT_EQ(ReadText(list), full);
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.En,
              "It is necessary to cancel some elements of the file 'Elenco dei nomi.txt' for being able to add new "
              "names!");
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Vuoi rinominare ora l'intero file \"Elenco dei nomi.txt\"?");
}

TEST_F(DiverLists, Dl7FilesAreListedInOrderEvenTwice) {
    Subacqueo d = Diver();
    // SaveDataBlock is called with Changed set to bring the diver's list files into being; the
    // assertion below makes sure of it before lines are added.
    d.Changed = true;
    d.SaveDataBlock();
    ASSERT_TRUE(vcl::FileExists(d.Dl7FilesListFile));
    d.AddDl7File("/logs/b.zxl");
    d.AddDl7File("/logs/A.zxl");
    d.AddDl7File("/logs/b.zxl");
    // Unlike the names list, this one keeps duplicates: b.zxl was added twice and stands twice,
    // while A.zxl is sorted in front of it.
    EXPECT_EQ(ReadText(d.Dl7FilesListFile), "/logs/A.zxl\r\n/logs/b.zxl\r\n/logs/b.zxl\r\n");
}

TEST_F(DiverLists, NamesOfTheAttachedFiles) {
    Subacqueo d = Diver();
    d.Changed = true;
    d.SaveDataBlock();
    DiverState& diver = State().Diver;
    // A marker: with an empty list the joined text becomes empty but the first file name is left
    // as it was.
    diver.FirstComputerFileName = "kept";
    d.ComputerFilesText();
    EXPECT_EQ(diver.ComputerFileNamesText, "");
    EXPECT_EQ(diver.FirstComputerFileName, "kept");
    // Three forms of path: backslashes, a drive letter without a folder, and a bare name. Each is
    // cut to what follows its last separator or colon.
    WriteText(d.ComputerFilesListFile, "C:\\Logs\\a.log\r\nD:b.csv\r\nx.zxl\r\n");
    WriteText(d.DopplerFilesListFile, "/rec/one.wav\r\n");
    d.ComputerFilesText();
    d.DopplerFilesText();
    // A blank follows every name, the last one included.
    EXPECT_EQ(diver.ComputerFileNamesText, "a.log b.csv x.zxl ");
    EXPECT_EQ(diver.FirstComputerFileName, "a.log");
    EXPECT_EQ(diver.DopplerFileNamesText, "one.wav ");
}

TEST_F(DiverLists, AStoredRecordIsRenamedWithItsBirthDateOnlyOnceCopied) {
    RecordValues v{};
    v[6] = "ALFA";
    v[7] = "BETA";
    // The record field holds day-month-year, while the file name and BirthDate use year-month-day:
    // "05-03-1970" becomes "1970-03-05".
    v[14] = "05-03-1970";
    const std::string line = BuildRecordLine(v, 127, RecordLineForm::Quoted);
    for (const bool scrambled : {false, true}) {
        const std::string old = WriteText(data + "/Sub ALFA BETA.txt", (scrambled ? CriptoLinea(line) : line) + "\r\n");
        // The key carries a zero birth date; the real one has to come out of the stored line,
        // plain or scrambled.
        Subacqueo d = Diver("ALFA BETA 0000-00-00");
        d.RenameStoredFileWithBirthDate(old);
        EXPECT_EQ(d.BirthDate, "1970-03-05");
        EXPECT_EQ(d.RecordFile, data + "/Sub ALFA BETA 1970-03-05.txt");
        EXPECT_TRUE(vcl::FileExists(d.RecordFile));
        EXPECT_FALSE(vcl::FileExists(old));
        EXPECT_EQ(State().Diver.StoredDiverHint, "ALFA BETA 05-03-1970");
        // Removed so that the second round, and then the folder below, can take the same name.
        vcl::DeleteFile(d.RecordFile);
    }
    // A copy that fails (a folder stands in the new file's place) keeps the old file and path.
    const std::string old = WriteText(data + "/Sub ALFA BETA.txt", line + "\r\n");
    vcl::ForceDirectories(data + "/Sub ALFA BETA 1970-03-05.txt");
    Subacqueo d = Diver("ALFA BETA 0000-00-00");
    const std::string before = d.RecordFile;
    CollectedFindings found;
    d.RenameStoredFileWithBirthDate(old);
    EXPECT_FALSE(found.Findings().empty());
    EXPECT_EQ(d.RecordFile, before);
    EXPECT_EQ(ReadText(old), line + "\r\n");
}

TEST_F(DiverLists, AStoredRecordIsFoundByItsExactNameAndADate) {
    Subacqueo d = Diver("ALFA BETA 0000-00-00");
    // The path made from the key itself, which must stay in force as long as no stored file
    // matches.
    const std::string own = d.RecordFile;
    // A longer first name, another name or no date are not this diver.
    for (const char* name : {"Sub ALFA BETAMAX 1970-03-05.txt", "Sub ALFA BETA.txt", "Sub ALFA BETA 1970-3-5.txt",
                             "Sub ALFA BETA 1970-03-05 x.txt"})
        WriteText(data + "/" + name, "x");
    d.FindStoredFileByName();
    EXPECT_EQ(d.RecordFile, own);
    WriteText(data + "/Sub ALFA BETA 1970-03-05.txt", "x");
    // The same call now finds one file with the exact name and a full date, and takes its path
    // although the key has a zero date.
    d.FindStoredFileByName();
    EXPECT_EQ(d.RecordFile, data + "/Sub ALFA BETA 1970-03-05.txt");
}

TEST_F(DiverLists, TwoValuesTravelToItalianAndBack) {
    // Each row holds one value in Italian, English and French; the two rows serve fields 5 and 20.
    Slots("Brevetto base", "Basic certificate", "Brevet de base");
    AddTranslationRow();
    Slots("SI", "YES", "OUI");
    AddTranslationRow();
    shared::State().Language.LanguageIndex = 1;
    Subacqueo d = Diver();
    d.values[6] = "ALFA";
    d.values[7] = "BETA";
    d.values[14] = "31-05-1970";
    d.values[5] = "YES";
    d.values[20] = "Basic certificate";
    // The record as stored: loading turns the two values into the current language again.
    const auto stored = [&d] {
        std::string text;
        // Reads the file and not the object, so the pairs below prove what was written to disk.
        ReadRecordText(d.RecordFile, RecordTake::AllLines, text);
        RecordValues v{};
        SplitRecordLine(DeCriptoLinea(text), v, RecordLineForm::Quoted);
        return std::make_pair(v[5], v[20]);
    };
    d.TranslateValuesToItalian();
    EXPECT_EQ(stored(), std::make_pair(std::string("SI"), std::string("Brevetto base")));
    d.TranslateValuesToCurrent();
    EXPECT_EQ(stored(), std::make_pair(std::string("YES"), std::string("Basic certificate")));
    shared::State().Language.LanguageIndex = 0;
}
