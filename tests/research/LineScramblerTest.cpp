#include <gtest/gtest.h>

#include <string>

#include "common/Reporter.h"
#include "dl7/Dl7Header.h"
#include "research/records/LineScrambler.h"
#include "support/fixture.h"

using namespace common;

using research::CriptoLinea;
using research::DeCriptoLinea;
using research::ScrambleKeyTable;

namespace {

class LineScrambler : public PelagorTest {};

// The keys of the examples, then 1 up to the table's length.
ScrambleKeyTable ExampleKeys() {
    ScrambleKeyTable keys{5, 20, 0, 300, 9};
    keys.resize(research::kScrambleKeyCount, 1);
    return keys;
}

}  // namespace

TEST_F(LineScrambler, QuotedAccentScramblesToItsGroupsAndBack) {
    // 34+5, 233+20 read as a signed byte, 34 + the key 0 clamped to 1, the terminator + 300 clamped to 127.
    const ScrambleKeyTable keys = ExampleKeys();
    EXPECT_EQ(CriptoLinea("\"é\"", keys), "  39  -3  35 127");
    EXPECT_EQ(DeCriptoLinea("  39  -3  35 127", keys), "\"é\"");
}

TEST_F(LineScrambler, GroupsAreFourCharactersRightAligned) {
    ScrambleKeyTable keys(research::kScrambleKeyCount, 127);
    // 1 + 127 = 128 reads as -128 and fills the four characters; 250 + 127 wraps to 121.
    EXPECT_EQ(CriptoLinea(std::string("\x01\xFA", 2), keys), "-128 121 127");
}

TEST_F(LineScrambler, LinesLeftUnchanged) {
    const ScrambleKeyTable keys = ExampleKeys();
    EXPECT_EQ(CriptoLinea("", keys), "");
    const std::string withZero("ab\0cd", 5);
    EXPECT_EQ(CriptoLinea(withZero, keys), withZero);
    for (const std::string text : {"", "1", "  3", "\"Mario\"\t\"Rossi\""})
        EXPECT_EQ(DeCriptoLinea(text, keys), text) << text;
}

TEST_F(LineScrambler, EveryByteAndLongLinesRoundTrip) {
    const ScrambleKeyTable& keys = *research::ProgramScrambleKeys();
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // Past the table's 3,600 keys every position uses 127.
    std::string longLine;
    while (longLine.size() < 4000)
        longLine += all;
    for (const std::string& line : {all, longLine, std::string("\"àèéìòù\"")}) {
        const std::string scrambled = CriptoLinea(line, keys);
        ASSERT_EQ(scrambled.size(), 4 * (line.size() + 1));
        EXPECT_EQ(scrambled.find_first_not_of(" -0123456789"), std::string::npos);
        EXPECT_EQ(DeCriptoLinea(scrambled, keys), line);
        // The program's own table is the one of the one-argument forms.
        EXPECT_EQ(CriptoLinea(line), scrambled);
        EXPECT_EQ(DeCriptoLinea(scrambled), line);
    }
}

TEST_F(LineScrambler, DamagedLinesComeBackUnchanged) {
    const ScrambleKeyTable keys = ExampleKeys();
    const std::string good = CriptoLinea("\"Rossi\"\t\"Mario\"", keys);
    const std::string cases[] = {
        good.substr(0, good.size() - 4),  // the terminator removed
        good + "  12",                    // a group after the terminator
        good + good,                      // two lines run together: a zero before the last group
        "   -" + good.substr(4),          // a minus without digits
        " 1 2" + good.substr(4),          // a blank between digits
        "  -+" + good.substr(4),          // a sign that is not a minus
        "    " + good.substr(4),          // a group of blanks only
        "12a4" + good.substr(4),          // a letter
    };
    CollectedFindings findings;
    for (const std::string& text : cases)
        EXPECT_EQ(DeCriptoLinea(text, keys), text) << text;
    // No message per group: a damaged line is simply not a scrambled one.
    EXPECT_TRUE(findings.Findings().empty());
    // Characters after the last whole group are ignored.
    EXPECT_EQ(DeCriptoLinea(good + "12", keys), "\"Rossi\"\t\"Mario\"");
}

// The DL7 readers hand the unscrambler only the lines that begin with a group: every scrambled line does, and
// one that does not comes back from the unscrambler unchanged.
TEST_F(LineScrambler, OnlyLinesBeginningWithAGroupGoToTheUnscrambler) {
    const ScrambleKeyTable keys = ExampleKeys();
    for (const std::string line : {"FSH|^~\\&{}|PLGw02^x^B|ZXU|", "|0.167|1.5||||||17.9||200|", "x", "\"\xE9\""})
        EXPECT_TRUE(dl7::Dl7LineMayBeScrambled(CriptoLinea(line, keys))) << line;
    for (const std::string line : {"", "  3", "FSH|^~\\&{}|", "|0.167|1.5|", "ZDP{", "   -  12", " 1 2  12", "    127",
                                   "12a4 127", "  -+ 127"}) {
        EXPECT_FALSE(dl7::Dl7LineMayBeScrambled(line)) << line;
        EXPECT_EQ(DeCriptoLinea(line, keys), line) << line;
    }
    for (const std::string line : {"-128 127", "   1", "  -1", "9999"})
        EXPECT_TRUE(dl7::Dl7LineMayBeScrambled(line)) << line;
}

TEST_F(LineScrambler, LineReadWithAnotherTableComesBackUnchanged) {
    const ScrambleKeyTable keys = ExampleKeys();
    const std::string line = "\"ALFA\"";
    const std::string scrambled = CriptoLinea(line, keys);
    // The tables differ at the terminator's position only: its group no longer decodes to zero.
    ScrambleKeyTable other = keys;
    other[line.size()] = keys[line.size()] == 1 ? 2 : 1;
    EXPECT_EQ(DeCriptoLinea(scrambled, other), scrambled);
    EXPECT_EQ(DeCriptoLinea(scrambled, *research::ProgramScrambleKeys()), scrambled);
}

TEST_F(LineScrambler, KeyTableFileIsCheckedWhole) {
    ScrambleKeyTable table;
    std::string error;
    ASSERT_TRUE(research::LoadScrambleKeyTable(programDir + "/" + research::kScrambleKeyFileName, table, error))
        << error;
    EXPECT_EQ(table.size(), 3600u);
    for (std::int32_t key : table)
        ASSERT_TRUE(key >= 1 && key <= 127) << key;

    std::string lines;
    for (int i = 0; i < 3599; ++i)
        lines += "7\r\n";
    EXPECT_FALSE(research::LoadScrambleKeyTable(WriteText(Scratch("short.txt"), lines), table, error));
    EXPECT_NE(error.find("3599 keys"), std::string::npos) << error;
    EXPECT_FALSE(research::LoadScrambleKeyTable(WriteText(Scratch("letter.txt"), lines + "x\r\n"), table, error));
    EXPECT_FALSE(research::LoadScrambleKeyTable(Scratch("missing.txt"), table, error));
    // Outside 1..127 an entry is clamped where it is used.
    EXPECT_EQ(research::ScrambleKey({0, 300, -5, 64}, 0), 1);
    EXPECT_EQ(research::ScrambleKey({0, 300, -5, 64}, 1), 127);
    EXPECT_EQ(research::ScrambleKey({0, 300, -5, 64}, 2), 1);
    EXPECT_EQ(research::ScrambleKey({0, 300, -5, 64}, 3), 64);
    EXPECT_EQ(research::ScrambleKey({0, 300, -5, 64}, 4), 127);
}

TEST_F(LineScrambler, WithoutTheProgramTableNothingIsScrambled) {
    // Each test has a program folder of its own, so the table is looked for again.
    std::filesystem::remove(programDir + "/" + research::kScrambleKeyFileName);
    CollectedFindings findings;
    EXPECT_EQ(research::ProgramScrambleKeys(), nullptr);
    EXPECT_EQ(CriptoLinea("\"ALFA\""), "\"ALFA\"");
    EXPECT_EQ(DeCriptoLinea("  39  -3  35 127"), "  39  -3  35 127");
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_NE(findings.Findings()[0].Text.En.find("ScrambleKeys.txt"), std::string::npos);
}
