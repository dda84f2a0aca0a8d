/*
 * Checks the text layer of the dl7 code: cutting a line into fields, components and subcomponents,
 * writing numbers at a fixed width, counting timestamps in seconds, and reading sample values. The
 * tests on numbers mostly compare two ways to the same result: a quick routine that may decline a
 * text, and the general formatter or reader it must match character for character and bit for bit.
 * A routine that declines must leave its output text alone, which the word "kept" reveals. The
 * decimal separator is a global setting, so the tests that depend on it set it first, and the
 * quick routines also take it as an argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "dl7/Dl7Syntax.h"
#include "support/fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace dl7;

class Dl7Syntax : public PelagorTest {};

TEST_F(Dl7Syntax, FieldsSplitAtEveryBarAndAnFshWithSixBarsIsExtended) {
    Dl7Tokens t;
    t.SplitFields("ZDH|a||b|");
    // The count is of bars, not fields: four bars make five fields, and the closing bar leaves
    // field 4 empty.
    EXPECT_EQ(t.SeparatorCount, 4);
    EXPECT_EQ(t.Fields[0], "ZDH");
    EXPECT_EQ(t.Fields[1], "a");
    EXPECT_EQ(t.Fields[2], "");
    EXPECT_EQ(t.Fields[3], "b");
    EXPECT_EQ(t.Fields[4], "");

    // A backslash does not escape the field separator.
    t.SplitFields("ZDH|a\\|b");
    EXPECT_EQ(t.Fields[1], "a\\");
    EXPECT_EQ(t.Fields[2], "b");
    EXPECT_EQ(t.Fields[3], "");  // what the longer line before left is emptied

    // An empty line still has field 0, which must lose the "FSH" or "ZDH" style text of the line
    // before.
    t.SplitFields("");
    EXPECT_EQ(t.SeparatorCount, 0);
    EXPECT_EQ(t.Fields[0], "");

    // Five bars are one short: the sixth, even with nothing after it, is what sets the flag.
    t.SplitFields("FSH|1|2|3|4|5");
    EXPECT_FALSE(t.ExtendedFileHeader);
    t.SplitFields("FSH|1|2|3|4|5|");
    EXPECT_TRUE(t.ExtendedFileHeader);
    t.SplitFields("FSH|1");  // only a new reader clears it
    EXPECT_TRUE(t.ExtendedFileHeader);

    // Beyond the 40th field nothing is kept, and nothing outside the buffers is touched.
    t.SplitFields("X" + std::string(100, '|') + "last");
    // The count runs on past the stored fields, so it cannot serve as a bound for indexing Fields:
    // here it is 100 while the last index kept is 39.
    EXPECT_EQ(t.SeparatorCount, 100);
    EXPECT_EQ(t.Fields[39], "");
}

TEST_F(Dl7Syntax, ComponentsAndSubcomponents) {
    // The expected components are listed from component 1 on, hence the j + 1 below. A caret after
    // a backslash does not split and keeps its backslash, unlike the bar between fields, and a
    // field of two quotes gives no components.
    struct Case {
        const char* field;
        std::vector<std::string> components;
    } cases[] = {
        {"a^^b", {"a", "", "b"}}, {"^x", {"", "x"}}, {"a\\^b^c", {"a\\^b", "c"}},
        {"x&y^z", {"x&y", "z"}},  {"\"\"", {}},      {"", {}},
        {"p&q", {"p&q"}},
    };
    // One object serves every case, so leftovers show: "a^^b" puts "b" in component 3, and the
    // next case, "^x", has only two components and must find component 3 empty again.
    Dl7Tokens t;
    for (const Case& c : cases) {
        t.SplitComponents(c.field);
        for (size_t j = 0; j < c.components.size(); ++j)
            EXPECT_EQ(t.Components[j + 1], c.components[j]) << c.field << " component " << j + 1;
        EXPECT_EQ(t.Components[c.components.size() + 1], "") << c.field;
        EXPECT_EQ(t.Components[0], "");
    }
    // A line's fields read without filling the buffers give what the full split gives.
    for (const Case& c : cases) {
        // The case becomes field 1 of a made-up line. IsPlain looks only for the two delimiters,
        // so an escaped caret also makes a field not plain, while the two quotes count as plain.
        t.SplitFields(std::string("S|") + c.field + "|");
        // Copied into a string before First is called, so the comparison does not depend on what
        // First does to the token buffers.
        const std::string plain = t.FirstOfField(1);
        EXPECT_EQ(t.IsPlain(1), std::string(c.field).find_first_of("^&") == std::string::npos) << c.field;
        EXPECT_EQ(plain, t.First(1)) << c.field;
    }
    t.SplitComponents("x&y^z");
    // The first index is the component and the second the subcomponent, both counted from 1.
    EXPECT_EQ(t.Subcomponents[1][1], "x");
    EXPECT_EQ(t.Subcomponents[1][2], "y");
    EXPECT_EQ(t.Subcomponents[2][1], "z");
    // "far" would be component 51; it must be dropped and not end up in a lower slot.
    t.SplitComponents(std::string(50, '^') + "far");
    EXPECT_EQ(t.Components[19], "");
}

// Digits beyond the wanted decimals are cut, not rounded, and an empty mark means the system's
// separator. When the text is too long its left end goes, so "1234.5" at width 3 becomes "4.5".
TEST_F(Dl7Syntax, FormatFixedNumberCutsPadsAndTakesTheMark) {
    struct Case {
        char system;
        const char* value;
        int width, decimals;
        const char* mark;
        const char* expected;
    } cases[] = {
        {'.', "12.345", 6, 1, "", "  12.3"},   {'.', "5", 6, 1, ".", "   5.0"},
        {'.', "0,25", 9, 6, ".", " 0.250000"}, {'.', "-0.5", 6, 2, ".", " -0.50"},
        {'.', "5", 3, 0, ".", " 5"},           {'.', "1234.5", 3, 1, ".", "4.5"},
        {'.', "7", 9, 2, "", "     7.00"},     {'.', "12.", 6, 2, "", " 12.00"},
        {'.', "1.2.3", 6, 1, "", "   1.2"},    {'.', "", 6, 1, ".", ""},
        {',', "12.345", 6, 1, "", "  12,3"},   {',', "16.41026", 7, 2, ",", "  16,41"},
        {'.', "abc", 6, 1, ",", " abc,0"},     {',', "0", 6, 1, ".", "   0.0"},  // a tank's zero pressure
    };
    for (const Case& c : cases) {
        vcl::SetDecimalSeparator(c.system);
        EXPECT_EQ(FormatFixedNumber(c.value, c.width, c.decimals, c.mark), c.expected)
            << c.value << " " << c.width << " " << c.decimals << " '" << c.mark << "' system " << c.system;
    }
}

namespace {

// The formatter as first written, step by step on strings: the one the profile samples use now builds its
// text in place and must give the same text for every input.
std::string ReferenceFixedNumber(const std::string& value, int width, int decimals, const std::string& mark) {
    // A missing value stays missing: it is not padded to the width.
    if (value.empty())
        return value;
    // Any other system separator gives an empty text, even when the caller passes a mark of its
    // own.
    const char separator = vcl::DecimalSeparator();
    if (separator != '.' && separator != ',')
        return "";
    std::string out(1, separator);
    // The mark found in the value itself. A comma wins over a point wherever it stands, so "1.2,3"
    // is split at the comma.
    std::string own;
    if (value.find(',') != std::string::npos)
        own = ",";
    else if (value.find('.') != std::string::npos)
        own = ".";
    if (!mark.empty())
        out = mark;
    std::string text = value;
    long long target;
    // The target length is the mark's position plus one plus the decimals: "12.345" with one
    // decimal has its mark at 2, so 4 characters stay, "12.3". The position is searched again
    // after the replacement, so "1.2,3" written with a point becomes "1.2.3" and is cut at the
    // first point, to "1.2". The plus one holds for a mark of two characters too, which costs one
    // decimal: "0,25" with "::" and two decimals gives "0::2".
    if (!own.empty()) {
        text.replace(text.find(own), own.size(), out);
        target = decimals + static_cast<long long>(text.find(out)) + 1;
        // Negative decimals can push the target below zero, as ".5" with -3 does (0 - 3 + 1 = -2);
        // the text is then emptied.
        if (static_cast<long long>(text.size()) > target)
            text.resize(target > 0 ? static_cast<size_t>(target) : 0);
    } else {
        // A whole number gets a mark first and the zeros are counted from there: "5" with two
        // decimals becomes "5.", target 4, then "5.00".
        text += out;
        target = decimals + static_cast<long long>(text.size());
    }
    // Zeros stop at 255 characters, but a text that is already longer, such as 300 digits, is not
    // shortened here.
    while (static_cast<long long>(text.size()) < target && text.size() < 255)
        text += '0';
    // A negative width counts as 0, which leaves nothing after the last cut. Padding goes no
    // further than 255 characters, even for width 300.
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    if (text.size() < std::min<size_t>(w, 255))
        text.insert(0, std::min<size_t>(w, 255) - text.size(), ' ');
    // A mark with nothing behind it is dropped only after the padding, so the result is one
    // character short of the width: "5" at width 3 without decimals goes from "5." to " 5." to "
    // 5".
    const size_t first = text.find(out);
    if (first != std::string::npos && first + out.size() == text.size())
        text.erase(first);
    // The last w characters are kept, so leading digits are lost without a report.
    if (text.size() > w)
        text.erase(0, text.size() - w);
    return text;
}

}  // namespace

// The values mix both marks, texts that are no numbers, and lengths around the 255 limit: 254
// nines and a point are exactly 255 characters.
TEST_F(Dl7Syntax, FormatFixedNumberGivesWhatTheStepByStepFormatterGives) {
    const std::string values[] = {"",
                                  "0",
                                  "5",
                                  "12.345",
                                  "0,25",
                                  "-0.5",
                                  "12.",
                                  ".5",
                                  ",",
                                  "1.2.3",
                                  "1,2.3",
                                  "1.2,3",
                                  "abc",
                                  "a.b",
                                  "  7,5",
                                  "7 ",
                                  std::string(254, '9') + ".",
                                  std::string(300, '1'),
                                  std::string(100, '2') + "," + std::string(200, '3')};
    // The semicolon is there for the branch that gives no text. With 9576 combinations, the ASSERT
    // below ends the test at the first difference.
    for (const char system : {'.', ',', ';'})
        for (const std::string& value : values)
            for (const int width : {-1, 0, 1, 3, 6, 9, 300})
                for (const int decimals : {-3, 0, 1, 2, 6, 300})
                    for (const char* mark : {"", ".", ",", "::"}) {
                        vcl::SetDecimalSeparator(system);
                        ASSERT_EQ(FormatFixedNumber(value, width, decimals, mark),
                                  ReferenceFixedNumber(value, width, decimals, mark))
                            << value << " " << width << " " << decimals << " '" << mark << "' system " << system;
                    }
}

TEST_F(Dl7Syntax, TimestampsCountSecondsWithEveryFourthYearLeap) {
    // This is 730501 days of 86400 seconds: 2000 years of 365 days, 500 leap days, and 1 January
    // counted as day 1.
    EXPECT_DOUBLE_EQ(Dl7TimestampToSeconds("20000101000000"), 63115286400.0);
    // A stamp may end after the hour: 2016 × 365 + 504 + 32 is 736376 days, and 12 o'clock adds
    // 43200 seconds.
    EXPECT_DOUBLE_EQ(Dl7TimestampToSeconds("2016020112"), 63622929600.0);
    EXPECT_DOUBLE_EQ(Dl7TimestampToSeconds("20160301000000") - Dl7TimestampToSeconds("20160229235959"), 1.0);
    // A day without a time is midnight; the zone is ignored; month 13 counts like December.
    EXPECT_DOUBLE_EQ(Dl7TimestampToSeconds("20160201"), Dl7TimestampToSeconds("20160201000000+0100"));
    EXPECT_DOUBLE_EQ(Dl7TimestampToSeconds("20161301"), Dl7TimestampToSeconds("20161201"));
    // 1900 counts as leap: 29 February exists.
    EXPECT_DOUBLE_EQ(Dl7TimestampToSeconds("19000301") - Dl7TimestampToSeconds("19000228"), 2 * 86400.0);
    // Dashes are not skipped: the text is refused with an exception, which a caller has to expect.
    EXPECT_THROW(Dl7TimestampToSeconds("2016-02-01"), vcl::ConvertError);
}

TEST_F(Dl7Syntax, SampleNumbersReadAsTheGeneralReadersReadThem) {
    // Plain texts of every shape the direct reading takes (up to 7 and 15 digits, up to 10 and 22 decimals) and
    // beyond it, texts it leaves to the general readers, and a sweep of values near rounding edges.
    std::vector<std::string> texts = {"0",
                                      "00",
                                      "5",
                                      "12.5",
                                      "12,5",
                                      "  7.25",
                                      "5.",
                                      ".5",
                                      ".",
                                      "",
                                      " ",
                                      "1234567",
                                      "12345678",
                                      "0.0000001",
                                      "0.00000000001",
                                      "9999999",
                                      "99999.99",
                                      "3.4028235",
                                      "16777217",
                                      "0.1",
                                      "1.2.3",
                                      "1,2",
                                      "-5",
                                      "+5",
                                      "5 ",
                                      "5a",
                                      "1e3",
                                      "123456789012345",
                                      "1234567890123456",
                                      "0.0000000000000000000001",
                                      std::string(31, '9'),
                                      "  " + std::string(30, '1')};
    // Adding 1000 and dropping the first digit keeps the leading zeros of the decimals: n = 7
    // gives "0.007". The sweep ends at "19.999".
    for (int n = 0; n < 20000; n += 7)
        for (const char* mark : {".", ","})
            texts.push_back(std::to_string(n / 1000) + mark + std::to_string(1000 + n % 1000).substr(1));
    for (const char system : {'.', ','}) {
        vcl::SetDecimalSeparator(system);
        for (const std::string& text : texts) {
            std::string fastFloat, generalFloat, fastDouble, generalDouble;
            // The value is kept as hexadecimal floating-point text, which is exact, so a
            // difference in the last bit shows. A refusal becomes a text as well, so both sides
            // must also refuse the same inputs.
            auto read = [](auto f, std::string& out) {
                try {
                    const auto v = f();
                    char bits[64];
                    std::snprintf(bits, sizeof bits, "%a", static_cast<double>(v));
                    out = bits;
                } catch (const vcl::ConvertError&) {
                    out = "error";
                }
            };
            {
                CollectedFindings found;
                read([&] { return ReadFloat(text); }, fastFloat);
                read([&] { return ReadDouble(text); }, fastDouble);
                // The number of reported findings is joined to the value, so a quick reader that
                // gives the right number but reports more or less than the general one still
                // fails. Each block has a collector of its own to keep the two counts apart.
                fastFloat += std::to_string(found.Findings().size());
            }
            {
                CollectedFindings found;
                read([&] { return TextToFloat(text); }, generalFloat);
                read([&] { return vcl::StrToFloat(text); }, generalDouble);
                generalFloat += std::to_string(found.Findings().size());
            }
            EXPECT_EQ(fastFloat, generalFloat) << "'" << text << "' system " << system;
            EXPECT_EQ(fastDouble, generalDouble) << "'" << text << "' system " << system;
        }
    }
}

TEST_F(Dl7Syntax, UsualTimesAndDepthsGiveWhatTheFormatterAndTheReadersGive) {
    // Digits before and after a mark in every count the sample lines hold, and texts that are not usual.
    std::vector<std::string> texts = {"",      "5",     ".5",    "5.",       "12.5",      "12,50",      "1.2.3",
                                      "1a.50", " 1.50", "-1.50", "1^2.50",   "123456.78", "1234567.89", "0.00",
                                      "00.05", "9.999", "12.3 ", "99999.99", "999999.99", ".",          ",5"};
    const std::string digits = "9081726354";
    // The digits continue across the mark: three whole digits and two decimals give "908.17". Zero
    // whole digits and zero decimals are included, down to a lone mark.
    for (size_t whole = 0; whole <= 8; ++whole)
        for (size_t decimals = 0; decimals <= 3; ++decimals)
            for (const char* mark : {".", ","})
                texts.push_back(digits.substr(0, whole) + mark + digits.substr(whole, decimals));
    // Declining is always allowed in the loop, so these flags make sure that each of the three
    // routines accepted at least one text.
    bool usualTime = false, usualDepth = false, usualValue = false;
    for (const char system : {'.', ',', ';'}) {
        vcl::SetDecimalSeparator(system);
        for (const std::string& text : texts) {
            std::string entry = "kept";
            double minutes = -1;
            if (dl7::UsualTimeEntry(text, system, entry, minutes)) {
                usualTime = true;
                std::string expected;
                // The time keeps the system's separator, which the '\0' mark stands for, whereas
                // the depth below is written with a comma under every system.
                dl7::AppendFixedNumber(expected, text, 9, 2, '\0', system);
                EXPECT_EQ(entry, expected) << text << " " << system;
                // The minutes come from the text already cut, not from the input: "0.167" counts
                // as 0.16, so the number agrees with its entry.
                EXPECT_EQ(minutes, dl7::ReadDouble(expected, system)) << text << " " << system;
            } else {
                EXPECT_EQ(entry, "kept") << text;
                EXPECT_EQ(minutes, -1) << text;
            }
            entry = "kept";
            float depth = -1;
            if (dl7::UsualDepthEntry(text, system, entry, depth)) {
                usualDepth = true;
                std::string expected;
                dl7::AppendFixedNumber(expected, text, 7, 2, ',', system);
                EXPECT_EQ(entry, expected) << text << " " << system;
                // Unlike the minutes, the depth is read from the uncut input, so decimals missing
                // from the entry still count in the number.
                EXPECT_EQ(depth, dl7::ReadFloat(text, system)) << text << " " << system;
            } else {
                EXPECT_EQ(entry, "kept") << text;
            }
            // A depth in another unit needs its value alone.
            float value = -1;
            if (dl7::UsualDepthValue(text, system, value)) {
                usualValue = true;
                EXPECT_EQ(value, dl7::ReadFloat(text, system)) << text << " " << system;
            } else {
                EXPECT_EQ(value, -1) << text;
            }
        }
    }
    EXPECT_TRUE(usualTime && usualDepth && usualValue);
    std::string entry;
    double minutes = 0;
    ASSERT_TRUE(dl7::UsualTimeEntry("12.17", ',', entry, minutes));
    EXPECT_EQ(entry, "    12,17");
    // Exports write three decimals: the third is cut, as the formatter cuts it.
    ASSERT_TRUE(dl7::UsualTimeEntry("0.167", '.', entry, minutes));
    EXPECT_EQ(entry, "     0.16");
    EXPECT_EQ(minutes, 0.16);
    // The input may use the other mark than the system's, and six whole digits fill the width of 9
    // exactly.
    ASSERT_TRUE(dl7::UsualTimeEntry("123456,999", '.', entry, minutes));
    EXPECT_EQ(entry, "123456.99");
    EXPECT_FALSE(dl7::UsualTimeEntry("1.16x", '.', entry, minutes));
    float depth = 0;
    ASSERT_TRUE(dl7::UsualDepthEntry("4.5", '.', entry, depth));
    EXPECT_EQ(entry, "   4,50");
    EXPECT_EQ(depth, 4.5f);
}

// The temperature and tank pressure entries made in one pass, against the formatter and the reader they stand in for.
TEST_F(Dl7Syntax, UsualChannelEntriesGiveWhatTheFormatterAndTheReaderGive) {
    std::vector<std::string> texts = {
        "",          "0",     "00",  "0.0", "196", "12.",  "12,",
        "1.2.3",     "1a",    " 12", "12 ", "-12", "+12",  "12^3",
        "9999",      "99999", "1e3", ".",   ",5",  "0001", "12.3456789012345678901234567890123",
        "4,99999999"};
    const std::string digits = "9081726354";
    for (size_t whole = 0; whole <= 6; ++whole) {
        texts.push_back(digits.substr(0, whole));
        for (size_t decimals = 0; decimals <= 3; ++decimals)
            for (const char* mark : {".", ","})
                texts.push_back(digits.substr(0, whole) + mark + digits.substr(whole, decimals));
    }
    // Counts the accepted texts over all three separators; the minimum checked after the loop
    // keeps the test from passing on refusals alone.
    int usual = 0;
    for (const char system : {'.', ',', ';'}) {
        vcl::SetDecimalSeparator(system);
        for (const std::string& text : texts) {
            std::string entry = "kept";
            float value = -1;
            if (dl7::UsualChannelEntry(text, system, entry, value)) {
                ++usual;
                std::string expected;
                dl7::AppendFixedNumber(expected, text, 6, 1, ',', system);
                EXPECT_EQ(entry, expected) << text << " " << system;
                // The value is read back from the entry, so it carries the cut to one decimal:
                // "17.85" gives 17.8, not 17.85.
                EXPECT_EQ(value, dl7::ReadFloat(expected, system)) << text << " " << system;
            } else {
                EXPECT_EQ(entry, "kept") << text;
                EXPECT_EQ(value, -1) << text;
            }
        }
    }
    EXPECT_GT(usual, 60);
    std::string entry;
    float value = 0;
    ASSERT_TRUE(dl7::UsualChannelEntry("196", '.', entry, value));
    EXPECT_EQ(entry, " 196,0");
    EXPECT_EQ(value, 196.0f);
    ASSERT_TRUE(dl7::UsualChannelEntry("17.85", ',', entry, value));
    EXPECT_EQ(entry, "  17,8");
    EXPECT_EQ(value, 17.8f);
    // With its decimal this would be "12345,0", seven characters for a width of 6, and the
    // formatter would drop the leading 1. The quick way declines instead.
    EXPECT_FALSE(dl7::UsualChannelEntry("12345", '.', entry, value));
}

// The depth entry of a file in sea-water units, worked from the number's binary digits, against the conversion
// it stands in for: the general float text cut to two decimals.
TEST_F(Dl7Syntax, ConvertedDepthEntriesGiveWhatTheFloatTextGives) {
    constexpr double kSea = 1.02564265408, kFoot = 0.304801;
    // The slow way makes the decimal text first and cuts it afterwards. A value a hair below a
    // hundredth may already be rounded up to it in that text, so cutting the binary number
    // directly could give a hundredth less.
    const auto oracle = [](double metres, char separator) {
        std::string expected;
        dl7::AppendFixedNumber(expected, vcl::FloatToStr(metres), 7, 2, ',', separator);
        return expected;
    };
    std::vector<double> values;
    // Every depth text of one and two decimals a file writes, read and converted as the reader does it.
    for (int tenths = 0; tenths <= 9999; ++tenths) {
        // The depth is read in single precision and then widened, so the products start from the
        // rounded float, as with 0.1, and not from the exact decimal.
        const double depth = dl7::ReadFloat(vcl::IntToStr(tenths / 10) + "." + vcl::IntToStr(tenths % 10), '.');
        values.push_back(depth * kSea * 1.0 * 1.0);
        values.push_back(depth * kSea * kFoot * 1.0);
    }
    for (int hundredths = 0; hundredths <= 20000; hundredths += 7) {
        const std::string cents = vcl::IntToStr(100 + hundredths % 100).substr(1);
        const double depth = dl7::ReadFloat(vcl::IntToStr(hundredths / 100) + "." + cents, '.');
        values.push_back(depth * kSea * 1.0 * 1.0);
        values.push_back(depth * kSea * kFoot * 1.0);
    }
    // Values before this index are depths as files hold them, and those after it are borderline
    // cases; the count of accepted depths below uses only the former.
    const size_t written = values.size();
    // Values at, just below and just above a hundredth, where the text's rounding decides.
    for (int k = 1; k <= 99999; k += 97) {
        const double at = k / 100.0;
        double below = at, above = at;
        // Moves one representable number at a time: near 12.62 a step is about 1.8e-15, so 40
        // steps reach some 7e-14 to either side.
        for (int step = 0; step < 40; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e9);
            values.push_back(below);
            values.push_back(above);
        }
        values.push_back(at);
        values.push_back(at - at * 2e-13);
        values.push_back(at - at * 5e-15);
    }
    size_t writtenTaken = 0, left = 0;
    for (const char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        for (size_t n = 0; n < values.size(); ++n) {
            const double metres = values[n];
            std::string entry = "kept";
            if (dl7::ConvertedDepthEntry(metres, separator, entry)) {
                // Adds 1 only for a value from the first group. The total covers both separators,
                // hence the factor 2 in the limit after the loop.
                writtenTaken += n < written;
                ASSERT_EQ(entry, oracle(metres, separator)) << vcl::FloatToStr(metres);
            } else {
                ++left;
                EXPECT_EQ(entry, "kept");
            }
        }
    }
    // Nearly every depth a file writes takes the fast way; those close below a hundredth are left to the text.
    EXPECT_GT(writtenTaken, 2 * written * 99 / 100);
    // Some borderline values must be declined, otherwise the check that a refusal leaves the entry
    // alone would not have run.
    EXPECT_GT(left, 0u);
    std::string entry = "kept";
    // Zero, negative, tiny, huge and undefined values are declined. 10000 is where the entry would
    // outgrow its width: "9999,99" fills the 7 characters.
    for (const double outside : {0.0, -1.5, 0.0009, 10000.0, 1e20, std::nan("")})
        EXPECT_FALSE(dl7::ConvertedDepthEntry(outside, '.', entry)) << outside;
    // An ordinary depth is declined as well when the separator is neither point nor comma, for
    // which FormatFixedNumber gives no text.
    EXPECT_FALSE(dl7::ConvertedDepthEntry(12.5, ';', entry));
    EXPECT_EQ(entry, "kept");
    // 30 × 1.02564265408 is 30.769..., which is cut to 30,76 and not rounded to 30,77.
    ASSERT_TRUE(dl7::ConvertedDepthEntry(30 * kSea, '.', entry));
    EXPECT_EQ(entry, "  30,76");
}
