/*
 * Writes small record files into the scratch folder, runs the record-dump tool on them and
 * compares its exit status and printed text. Values print one to a line as a number from 0, a TAB
 * and the text, while the records table prints under "row n" headings with columns counted from 1.
 * The statuses expected here are 0 for success, 1 for an unreadable file or unusable key table, 2
 * for a call without arguments and 3 for a row of the wrong width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "support/fixture.h"
#include "support/run_tool.h"
#include "vcl/FileUtils.h"

namespace {

class RecordDump : public PelagorTest {
protected:
    static std::pair<int, std::string> Run(const std::string& args) { return RunTool("record-dump", args); }
    // Scratch names contain blanks, as in "Sub ALFA.txt", so the quotes keep a path one argument.
    // A path with an apostrophe would end the quoting early.
    static std::string Quote(const std::string& path) { return "'" + path + "'"; }
};

}  // namespace

TEST_F(RecordDump, PrintsQuotedScrambledAndUnquotedFiles) {
    research::RecordValues v{};
    v[0] = "ALFA";
    v[1] = "";
    v[2] = "Città";
    const std::string quoted = research::BuildRecordLine(v, 3, research::RecordLineForm::Quoted);
    const std::string expected = "0\tALFA\n1\t\n2\tCitt\xC3\xA0\n";  // UTF-8
    // Windows-1252 in the file, UTF-8 on the screen.
    EXPECT_EQ(Run(Quote(WriteText(Scratch("Sessione.txt"), quoted + "\r\n"))),
              std::make_pair(0, std::string(expected)));

    // A scrambled diver line split over two lines, with the program's table and with a table file given.
    const std::string scrambled = research::CriptoLinea(quoted);
    // The tool has to join the lines before it unscrambles them. substr(20) throws when the
    // scrambled text is shorter than 20 characters, so a shorter sample needs an earlier cut.
    const std::string file =
        WriteText(Scratch("Sub ALFA.txt"), scrambled.substr(0, 20) + "\r\n" + scrambled.substr(20));
    EXPECT_EQ(Run(Quote(file)), std::make_pair(0, std::string(expected)));
    EXPECT_EQ(Run(Quote(file) + " " + Quote(programDir + "/ScrambleKeys.txt")),
              std::make_pair(0, std::string(expected)));

    // A data block: TAB-separated without quotes.
    EXPECT_EQ(Run(Quote(WriteText(Scratch("Dati ALFA.txt"), "001\t2\t\tX\r\n"))),
              std::make_pair(0, std::string("0\t001\n1\t2\n2\t\n3\tX\n")));
}

TEST_F(RecordDump, ErrorsAndUsage) {
    EXPECT_EQ(Run("").first, 2);
    auto [status, out] = Run(Quote(Scratch("missing.txt")));
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("cannot be read"), std::string::npos);
    // The data file is readable, so the failure can come only from the second argument, whose two
    // lines are counted as 2 keys.
    std::tie(status, out) =
        Run(Quote(WriteText(Scratch("a.txt"), "\"x\"")) + " " + Quote(WriteText(Scratch("keys.txt"), "1\r\n2\r\n")));
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("holds 2 keys instead of 3600"), std::string::npos) << out;
}

TEST_F(RecordDump, PrintsGroupPlannedDiveAndNamesListFiles) {
    const std::string group =
        WriteText(Scratch("Gruppo 002.txt"), "002\t2016-02-01 10-30-45\t2\tA B 1970-01-01\tC D 1980-02-02\r\n");
    EXPECT_EQ(Run(Quote(group)), std::make_pair(0, std::string("0\t002\n1\t2016-02-01 10-30-45\n2\t2\n3\tA B "
                                                               "1970-01-01\n4\tC D 1980-02-02\n")));
    const std::string names = WriteText(Scratch("Elenco dei nomi.txt"), "A B 1970-01-01\r\nCitt\xE0 X 1980-02-02\r\n");
    EXPECT_EQ(Run(Quote(names)), std::make_pair(0, std::string("0\tA B 1970-01-01\n1\tCitt\xC3\xA0 X 1980-02-02\n")));
    // The files the group and list tests leave for the reviewer, when they ran first.
    for (const char* name : {"Gruppo 002.txt", "Immersione programmata 002.txt", "Elenco dei nomi.txt", "dive.log.txt",
                             "2016-02-01.txt"}) {
        const std::string kept = ArtifactDir() + "/records/" + name;
        // An absent file is passed over, so this test also works when run alone. Just the status
        // is compared, because the contents belong to other tests.
        if (vcl::FileExists(kept)) {
            EXPECT_EQ(Run(Quote(kept)).first, 0) << name;
        }
    }
}

// A dive form as the program stores it: the scrambled record of 91 values and its plain block of 70.
TEST_F(RecordDump, PrintsADiveFormAndItsDataBlock) {
    research::ModuloImmersione form;
    form.SetFormFile(Scratch("2016-02-01 10-25-00.txt"));
    form.values[1] = "2016-02-01";
    form.values[20] = "Città";
    form.Save();
    // Set before SetSourceLogbookFile, the last call on the form before the dump: value 69 must
    // already be in the block when it reaches the disk.
    form.DiveDataBlock[69] = "+0100";
    form.SetSourceLogbookFile("log.zxl");
    auto [status, out] = Run(Quote(form.FormFile));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 91);
    // The leading line break pins the whole number; without it, "1\t" would also match the end of
    // "11\t" or "21\t".
    EXPECT_NE(out.find("\n1\t2016-02-01\n"), std::string::npos);
    EXPECT_NE(out.find("\n20\tCitt\xC3\xA0\n"), std::string::npos);
    EXPECT_NE(out.find("\n36\tX\n"), std::string::npos);
    std::tie(status, out) = Run(Quote(form.DataBlockFile));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 70);
    EXPECT_NE(out.find("\n15\tlog.zxl\n"), std::string::npos);
    EXPECT_NE(out.find("\n69\t+0100\n"), std::string::npos);
}

TEST_F(RecordDump, SplitsTheRecordsTableIntoNumberedColumns) {
    const std::string good =
        "\xA7"
        "ROSSI" +
        std::string(223, '\xA7');
    // A scrambled row followed by a plain one, both read from one file. The literals are split
    // because "a" and "b" are hex digits and would be taken into the \xA7 escape. Two separators
    // make three columns, the first empty.
    const std::string file = WriteText(Scratch("record.txt"), research::CriptoLinea(good) + "\r\n" +
                                                                  "\xA7"
                                                                  "a\xA7"
                                                                  "b\r\n");
    const auto [status, out] = Run(Quote(file));
    // The short row changes the status, but both rows are still printed in full.
    EXPECT_EQ(status, 3);
    EXPECT_NE(out.find("row 1\n1\t\n2\tROSSI\n3\t\n4\t"), std::string::npos) << out;
    EXPECT_NE(out.find("225\t\nrow 2\n1\t\n2\ta\n3\tb\n"), std::string::npos);
    EXPECT_NE(out.find("row 2 has 3 columns, not 225"), std::string::npos) << out;
    std::filesystem::create_directories(Scratch("ok"));
    EXPECT_EQ(Run(Quote(WriteText(Scratch("ok") + "/record.txt", good + "\r\n"))).first, 0);
}
