/*
 * Tests two edits on the lines of a one-dive profile: setting the tank volume and setting the
 * initial gas. Each edit changes the lines in place and returns whether they were rewritten,
 * already held the value or have another layout. The tests build a known profile, apply an edit
 * and compare the whole list of lines, so a stray change in any other line fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dl7/LinkedProfileEdit.h"
#include "support/fixture.h"

using dl7::LinkedProfileEdit;

namespace {

// "|" and fields 1 to 15 each followed by "|".
std::string Sample(const std::string& time, const std::string& gas, const std::string& tank) {
    // Sixteen entries so that the index equals the field number; entry 0 is never written out.
    // Fields 5 to 14 stay empty but still get their separators, which keeps the tank value in
    // field 15.
    std::vector<std::string> f(16);
    f[1] = time;
    f[2] = "  5.00";
    f[3] = gas;
    f[4] = "0.21";
    f[15] = tank;
    std::string line;
    for (int i = 1; i <= 15; ++i)
        line += "|" + f[static_cast<std::size_t>(i)];
    return line + "|";
}

// A one-dive profile as the import writes it, and one with the DL7 file header the export puts in front.
std::vector<std::string> Profile() {
    return {"ZDH|1|1|I|Q10S|20160201102500||15|FO2||0.000|",
            "ZDP{",
            Sample("  0.00", "1.21", "15.00"),
            Sample("  0.17", "", ""),
            "ZDP}",
            "ZDT|1|1|  5.00|20160201110500|18|150|"};
}
std::vector<std::string> WithFileHeader() {
    // Four lines go in front, which moves the dive header to index 4 and the first sample to index
    // 6.
    std::vector<std::string> lines = {"FSH|^~\\&{}|PLGw01^MARw22^B|ZXL|20160201123000+0100^S|",
                                      "ZRH|^~\\&{}|Computer||MFWA|ThM|C|bar|L|", "ZAR{Pelagor}", "ZPD|7^^^^1|"};
    for (const std::string& line : Profile())
        lines.push_back(line);
    lines.push_back("ZDD|1|11|2|3|");
    return lines;
}

class LinkedProfile : public PelagorTest {};

// The header takes the volume as typed, while the sample takes it with a decimal point, two
// decimals and a blank before a single digit: 9 becomes " 9.00" and "12,5" becomes "12.50". The
// sample value is built from the text, not from a parsed number: in "1|" the separator turns into
// a blank and ".00" is added behind it, giving "1 .00".
TEST_F(LinkedProfile, TankVolumeGoesIntoTheHeaderAndTheFirstSampleOnly) {
    const struct {
        const char* volume;
        LinkedProfileEdit outcome;
        const char* header;
        const char* tank;
    } cases[] = {
        {"12", LinkedProfileEdit::Rewritten, "ZDH|1|1|I|Q10S|20160201102500||12|FO2||0.000|", "12.00"},
        {"9", LinkedProfileEdit::Rewritten, "ZDH|1|1|I|Q10S|20160201102500||9|FO2||0.000|", " 9.00"},
        {"15", LinkedProfileEdit::Unchanged, "ZDH|1|1|I|Q10S|20160201102500||15|FO2||0.000|", "15.00"},
        {"12,5", LinkedProfileEdit::Rewritten, "ZDH|1|1|I|Q10S|20160201102500||12,5|FO2||0.000|", "12.50"},
        // A separator in the value stays inside its field.
        {"1|", LinkedProfileEdit::Rewritten, "ZDH|1|1|I|Q10S|20160201102500||1 |FO2||0.000|", "1 .00"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = Profile();
        EXPECT_EQ(dl7::SetLinkedProfileTankVolume(lines, c.volume), c.outcome) << c.volume;
        std::vector<std::string> expected = Profile();
        expected[0] = c.header;
        expected[2] = Sample("  0.00", "1.21", c.tank);
        EXPECT_EQ(lines, expected) << c.volume;
    }
}

// The part before the point is padded to two places and at least two decimals are written: "3."
// becomes " 3.00", while "6.180450" keeps its six decimals.
TEST_F(LinkedProfile, InitialGasIsTheFirstSamplesGasSwitch) {
    const struct {
        const char* code;
        LinkedProfileEdit outcome;
        const char* written;
    } cases[] = {
        {"2.32", LinkedProfileEdit::Rewritten, " 2.32"}, {"6.180450", LinkedProfileEdit::Rewritten, " 6.180450"},
        {"3.", LinkedProfileEdit::Rewritten, " 3.00"},   {"1.99", LinkedProfileEdit::Rewritten, " 1.99"},
        {"1.21", LinkedProfileEdit::Unchanged, "1.21"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = Profile();
        EXPECT_EQ(dl7::SetLinkedProfileInitialGas(lines, c.code), c.outcome) << c.code;
        std::vector<std::string> expected = Profile();
        expected[2] = Sample("  0.00", c.written, "15.00");
        EXPECT_EQ(lines, expected) << c.code;
    }
    // The file keeps the formatted code, the comparison takes the code: the same edit rewrites the same text.
    std::vector<std::string> lines = Profile();
    dl7::SetLinkedProfileInitialGas(lines, "2.32");
    const std::vector<std::string> once = lines;
    // Rewritten therefore does not prove that the text differs from before; only comparing the
    // lines shows that.
    EXPECT_EQ(dl7::SetLinkedProfileInitialGas(lines, "2.32"), LinkedProfileEdit::Rewritten);
    EXPECT_EQ(lines, once);
}

// The dive has to be found by its segments, not by fixed line numbers. The line behind the dive
// must survive as well.
TEST_F(LinkedProfile, LinesInFrontOfTheDiveStayAsTheyAre) {
    std::vector<std::string> lines = WithFileHeader();
    EXPECT_EQ(dl7::SetLinkedProfileTankVolume(lines, "12"), LinkedProfileEdit::Rewritten);
    std::vector<std::string> expected = WithFileHeader();
    expected[4] = "ZDH|1|1|I|Q10S|20160201102500||12|FO2||0.000|";
    expected[6] = Sample("  0.00", "1.21", "12.00");
    EXPECT_EQ(lines, expected);
}

// Layouts that are not one dive with a 10-field header and a 15-field first sample are left whole.
TEST_F(LinkedProfile, AnyOtherLayoutIsLeftWhole) {
    // Each edit gets its own copy, so a change made by one cannot affect the other. The result and
    // the untouched lines are both required.
    const auto leftWhole = [](const std::vector<std::string>& original) {
        std::vector<std::string> tank = original;
        std::vector<std::string> gas = original;
        return dl7::SetLinkedProfileTankVolume(tank, "12") == LinkedProfileEdit::OtherLayout &&
               dl7::SetLinkedProfileInitialGas(gas, "2.32") == LinkedProfileEdit::OtherLayout && tank == original &&
               gas == original;
    };
    std::vector<std::string> p = Profile();
    std::vector<std::string> moreHeaderFields = p;
    // Makes an eleventh header field.
    moreHeaderFields[0] += "extra|";
    std::vector<std::string> shortSample = p;
    shortSample[2] = "|  0.00|  0.00|1.21|";
    std::vector<std::string> textAfterSample = p;
    // The text stands behind the separator that closes field 15.
    textAfterSample[2] += "x";
    std::vector<std::string> twoDives = p;
    for (const std::string& line : Profile())
        twoDives.push_back(line);
    // The block opens but no line follows it, so there is no first sample to edit.
    std::vector<std::string> noSamples = {p[0], "ZDP{"};
    // Header and sample are both present, but in the wrong order.
    std::vector<std::string> blockBeforeHeader = {"ZDP{", p[2], p[0]};
    for (const auto& lines : {moreHeaderFields, shortSample, textAfterSample, twoDives, noSamples, blockBeforeHeader,
                              std::vector<std::string>{}})
        EXPECT_TRUE(leftWhole(lines));
}

}  // namespace
