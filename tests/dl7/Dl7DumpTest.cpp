#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Dl7Fixtures.h"
#include "support/fixture.h"
#include "support/run_tool.h"

using namespace dl7test;

namespace {

class Dl7Dump : public PelagorTest {
protected:
    // Runs the dump tool; its standard output (and error) and exit status.
    static std::pair<int, std::string> RunTool(const std::string& args) { return ::RunTool("dl7-dump", args); }
};

}  // namespace

TEST_F(Dl7Dump, PrintsEachDiveThenEachFinding) {
    // A byte-order mark in front and every kind of line end: CRLF, CR and LF. The first dive jumps 16 m in ten
    // seconds, the second has no samples, the third trailer's surface time has letters (line 19),
    // so its duration stays 0. The first dive's start at 0 m counts as a repeated depth.
    std::string text = "\xEF\xBB\xBF" + Headers() +
                       Dive(Sample("0.00", "0") + Sample("0.17", "2") + Sample("0.33", "4") + Sample("0.50", "20")) +
                       Dive("", "20160201120000", "20160201123000") +
                       Dive(Sample("0.00", "0") + Sample("0.17", "3"), "20160201140000", "2016020114ab00");
    for (size_t at = text.find('\n'), n = 0; at != std::string::npos; at = text.find('\n', at + 1), ++n) {
        if (n % 3 == 0)
            text.replace(at, 1, "\r\n"), ++at;
        else if (n % 3 == 1)
            text[at] = '\r';
    }
    const auto [status, out] = RunTool(WriteText(Scratch("dives.zxu"), text));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out,
              "dive 1 samples 4 duration 1800 maxdepth 20 valid 1\n"
              "dive 2 samples 0 duration 1800 maxdepth 20 valid 1\n"
              "dive 3 samples 2 duration 0 maxdepth 20 valid 1\n"
              "finding: Error KelDL7 in line 19\n"
              "profile: 1\xC2\xB0 dive, excessive depth jumping to 0.50'=  16.00m\n"
              "profile: 1\xC2\xB0 dive, overspeed jumping to 0.50'=  96.00m/'\n"
              "flag: ManyEqualDepths\n"
              "flag: ProfileProblem\n");
}

TEST_F(Dl7Dump, RefusesAMissingFileAndAWrongCommandLine) {
    EXPECT_EQ(RunTool(Scratch("none.zxu")).first, 1);
    EXPECT_EQ(RunTool("").first, 2);
    EXPECT_EQ(RunTool("a b").first, 2);
}
