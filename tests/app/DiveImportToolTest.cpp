// The dive-import tool: one dive of a file taken through File-Open headless, stored where File-Open stores it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "profile/files/GfsRecord.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"

using namespace profile;

namespace {

// Runs the built dive-import executable as a separate process and judges it by its exit status,
// its output lines, its standard error and the record it leaves on disk. A test first copies its
// input into the scratch folder, then hands Tool the quoted path and a dive number. The first
// output line is the path of the stored profile, which the tests check on disk or read back
// through Record.
class DiveImportTool : public PelagorTest {
protected:
    // Runs the tool (on the fixture's folders, which the environment names); its exit status, standard output
    // lines and standard error.
    struct Run {
        int status = 0;
        std::vector<std::string> out;
        std::string err;
    };
    Run Tool(const std::string& args) const {
        const std::string errFile = Scratch("tool-stderr.txt");
        // popen returns one stream, so standard error goes to a file of its own; the single quotes
        // keep a path with spaces as one shell word.
        const std::string command =
            std::string(PELAGOR_BUILD_DIR) + "/tests/dive-import " + args + " 2>'" + errFile + "'";
        Run run;
        std::string text;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        // pclose waits for the tool to end and gives a wait status, from which the macro takes the
        // exit code. Only after this is the standard error file complete.
        run.status = WEXITSTATUS(::pclose(pipe));
        // A final newline adds no empty line: "a\nb\n" gives "a" and "b", as start reaches 4, the
        // size. A last line without a newline is still kept.
        for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
            end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            run.out.push_back(text.substr(start, end - start));
        }
        run.err = ReadText(errFile);
        return run;
    }
    // A fixture of tests/data/import copied under the test's root, where the tool may store beside it.
    std::string Copy(const std::string& relative) const {
        const std::string name = std::filesystem::path(relative).filename().string();
        return WriteText(Scratch(name), ReadText(std::string(PELAGOR_TEST_DATA_DIR) + "/import/" + relative));
    }
    static GfsRecord Record(const std::string& path) {
        GfsRecord r{};
        const std::string bytes = ReadText(path);
        // A wrong size fails the test without stopping it, so the copy is bounded by the shorter
        // length and the rest of r stays zero.
        EXPECT_EQ(bytes.size(), sizeof r);
        std::memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
        return r;
    }
};

TEST_F(DiveImportTool, ADl7DiveIsStoredBesideItsFileAndItsSummaryPrinted) {
    const std::string file = Copy("divelog/level1.zxu");
    const Run run = Tool("'" + file + "' 1");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.out.size(), 2u);
    EXPECT_EQ(run.out[0], Scratch("2005-07-14 10-20-30.gfs"));
    EXPECT_TRUE(vcl::FileExists(run.out[0]));
    EXPECT_EQ(run.out[1], "Date leave surface: 14/07/2005");
    EXPECT_EQ(Record(run.out[0]).Number_of_samplings, 12);
}

TEST_F(DiveImportTool, HalfSecondSamplesMakeAProfileOfHalfAMinute) {
    const std::string file = Copy("divelog/halfsecond.zxu");
    const Run run = Tool("'" + file + "' 1");
    ASSERT_EQ(run.status, 0) << run.err;
    const GfsRecord r = Record(run.out[0]);
    EXPECT_EQ(r.Interval_between_samplings_seconds, 0.5f);
    // 62 samples span 61 intervals of 0.5 s, which is 30.5 s.
    EXPECT_EQ(r.Number_of_samplings, 62);
}

TEST_F(DiveImportTool, AnXmlDiveIsStoredWhereTheSaveDialogProposes) {
    const std::string file = Copy("xml/two_dives.xml");
    const Run run = Tool("'" + file + "' 2");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.out.size(), 2u);
    EXPECT_EQ(vcl::ExtractFileExt(run.out[0]), ".gfs");
    EXPECT_TRUE(vcl::FileExists(run.out[0]));
    // rfind from position 0 tests for a prefix; either folder is accepted.
    EXPECT_EQ(run.out[0].rfind(userDir, 0) == 0 || run.out[0].rfind(documentsDir, 0) == 0, true) << run.out[0];
    // The list of the file's dives was answered with the second one.
    EXPECT_NE(run.err.find("list: "), std::string::npos) << run.err;
}

TEST_F(DiveImportTool, ADiveTheFileDoesNotHoldAndAWrongCommandLineAreRefused) {
    const std::string file = Copy("xml/two_dives.xml");
    const Run beyond = Tool("'" + file + "' 3");
    EXPECT_EQ(beyond.status, 1);
    EXPECT_NE(beyond.err.find("the file holds no dive 3"), std::string::npos) << beyond.err;
    // Status 2 marks a malformed command line: no dive number, number 0 or an extra argument. A
    // well-formed one naming an absent dive or file gives 1.
    EXPECT_EQ(Tool("'" + file + "'").status, 2);
    EXPECT_EQ(Tool("'" + file + "' 0").status, 2);
    EXPECT_EQ(Tool("'" + file + "' 1 --no").status, 2);
    EXPECT_EQ(Tool("'" + Scratch("none.zxu") + "' 1").status, 1);
}

}  // namespace
