#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace common;

class NumberTexts : public PelagorTest {};

namespace {

struct FixedCase {
    float value;
    double scale;
    unsigned width, decimals;
    const char* expected;
};

std::string WithComma(std::string text) {
    for (char& c : text) {
        if (c == '.')
            c = ',';
    }
    return text;
}

}  // namespace

// The formatters write their own mark and never follow the system's separator.
TEST_F(NumberTexts, FixedPointTruncatesAndPads) {
    const FixedCase cases[] = {
        {0.7f, 1.0, 0, 1, "0.7"},  // the decimal 0.7 is cut, not the single-precision 0.69999999
        {0.7f, 1.0, 0, 2, "0.70"},
        {1.25f, 1.0, 6, 1, "   1.2"},
        {12.5f, 1.0, 5, 2, "12.50"},
        {0, 1.0, 0, 2, "0.00"},
        {5, 1.0, 0, 0, "5"},
        {0.05f, 1.0, 0, 3, "0.050"},
        {-0.5f, 1.0, 0, 1, "-0.5"},
        {-0.05f, 1.0, 0, 1, "0.0"},
        {-1.5f, 1.0, 0, 2, "-1.50"},
        {-12.345f, 1.0, 8, 2, "  -12.34"},
        {-3, 1.0, 0, 0, "-3"},
        {123456.7f, 1.0, 4, 1, "123456.7"},  // never cut
        {3.0f, 3.280829131138021, 6, 1, "   9.8"},
        {2.5f, 100.0, 0, 0, "250"},
        // Beyond the 32-bit range: all the digits of the truncated value, not a wrapped number.
        {3e9f, 1.0, 0, 1, "3000000000.0"},
        {-3e9f, 1.0, 12, 0, " -3000000000"},
        // No digits to show: the platform's text, padded.
        {NAN, 1.0, 5, 1, "  NAN"},
        {-INFINITY, 1.0, 0, 2, "-INF"},
    };
    for (char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        for (const auto& c : cases) {
            EXPECT_EQ(FormatFixed(c.value, c.scale, c.width, c.decimals), c.expected) << c.value << " " << c.decimals;
            EXPECT_EQ(FormatFixedComma(c.value, c.scale, c.width, c.decimals), WithComma(c.expected)) << c.value;
        }
    }
}

// A value that rounds or is cut to zero reads as zero in every formatter: a minus only where a digit shows it.
TEST_F(NumberTexts, ValuesThatComeToZeroShowNoMinus) {
    struct Case {
        double value;
        unsigned width, decimals;
        const char* zero;      // what every formatter shows, "." as the mark
        const char* negative;  // the smallest value of that many decimals, which keeps its minus
    } cases[] = {
        {-0.0, 5, 2, " 0.00", "-0.01"},
        {-0.004, 5, 2, " 0.00", "-0.01"},
        {-0.4, 3, 0, "  0", " -1"},
        {-0.0, 0, 0, "0", "-1"},
    };
    for (const char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        for (const auto& c : cases) {
            const auto value = static_cast<float>(c.value);
            const std::string at = std::to_string(c.value) + " " + std::to_string(c.decimals) + " " + separator;
            const double unit = c.decimals == 0 ? 1.0 : 0.01;
            const auto small = static_cast<float>(-unit);
            EXPECT_EQ(FormatFixed(value, 1.0, c.width, c.decimals), c.zero) << at;
            EXPECT_EQ(FormatFixed(small, 1.0, c.width, c.decimals), c.negative) << at;
            EXPECT_EQ(FormatFixedComma(value, 1.0, c.width, c.decimals), WithComma(c.zero)) << at;
            EXPECT_EQ(FormatFixedCommaD(c.value, 1.0, c.width, c.decimals), WithComma(c.zero)) << at;
            EXPECT_EQ(FormatFixedCommaD(-unit, 1.0, c.width, c.decimals), WithComma(c.negative)) << at;
            // A scale of another sign or size: the product decides (-0.004 x 100 is -0.4, 0 with no decimals).
            EXPECT_EQ(FormatFixed(static_cast<float>(c.value / 100), 100.0, c.width, c.decimals), c.zero) << at;
            for (const bool round : {false, true}) {
                EXPECT_EQ(FormatNumberValue(value, c.width, c.decimals, 0, round), c.zero) << at << round;
                EXPECT_EQ(FormatNumberValueAlt(value, c.width, c.decimals, 0, round), WithComma(c.zero)) << at << round;
            }
            // The layer's own: the C-style format and the general form.
            const std::string format = "%" + std::to_string(c.width) + "." + std::to_string(c.decimals) + "f";
            EXPECT_EQ(Sprintf(format, c.value), c.zero) << at;
            EXPECT_EQ(Sprintf(format, -unit), c.negative) << at;
            EXPECT_EQ(Sprintf("%+" + format.substr(1), c.value).find('-'), std::string::npos) << at;
        }
        EXPECT_EQ(FloatToStr(-0.0L), "0");
        // A number text cut to its decimals, in either mark.
        for (const char* mark : {"", ".", ","}) {
            const std::string m = *mark ? mark : std::string(1, separator);
            EXPECT_EQ(FormatNumberText("-0.004", 5, 2, mark), " 0" + m + "00") << mark << separator;
            EXPECT_EQ(FormatNumberText("-0,004", 6, 2, mark), "  0" + m + "00") << mark << separator;
            EXPECT_EQ(FormatNumberText("-0.4", 3, 0, mark), " 0") << mark << separator;  // the mark counted, then gone
            EXPECT_EQ(FormatNumberText("-0.014", 6, 2, mark), " -0" + m + "01") << mark << separator;
        }
    }
}

TEST_F(NumberTexts, DoubleVariantKeepsTheDoublesDigits) {
    EXPECT_EQ(FormatFixedCommaD(0.7, 1.0, 0, 1), "0,7");
    EXPECT_EQ(FormatFixedCommaD(0.7f, 1.0, 0, 1), "0,7");        // a float held in a double is the float's decimal
    EXPECT_EQ(FormatFixedCommaD(0.69999998, 1.0, 0, 1), "0,6");  // no float: the double's own digits
    EXPECT_EQ(FormatFixedCommaD(-12.345, 1.0, 8, 2), "  -12,34");
    EXPECT_EQ(FormatFixedCommaD(16777217.0, 1.0, 0, 0), "16777217");
    EXPECT_EQ(FormatFixedCommaD(1.5, 3.280829131138021, 7, 3), "  4,921");
}

TEST_F(NumberTexts, LabelledValueModes) {
    struct Case {
        int mode;
        const char* expected;
    } cases[] = {{-4, "12.0"}, {-3, "prof. "}, {-2, "m"},           {-1, "prof. "},
                 {0, "12.0"},  {1, "12.0 m"},  {2, "prof. 12.0 m"}, {7, "prof. 12.0 m"}};
    for (const auto& c : cases)
        EXPECT_EQ(LabelledValueText("prof. ", "12.0", "m", c.mode), c.expected) << c.mode;
}

TEST_F(NumberTexts, NumberValueRoundsOnlyWhenAsked) {
    struct Case {
        float value;
        unsigned width, decimals;
        bool round;
        const char* expected;
    } cases[] = {
        // A value computed just short of 0.7: cut, it stays short; the bias takes it over.
        {0.69999f, 0, 1, false, "0.6"},
        {0.69999f, 0, 1, true, "0.7"},
        {0.69999f, 0, 2, false, "0.69"},
        {0.69999f, 0, 2, true, "0.70"},
        {0.69999f, 0, 3, true, "0.699"},  // the bias is 1e-8 for three decimals, lost
                                          // in single precision
        {0.7f, 0, 1, false, "0.7"},       // the decimal 0.7 needs no bias
        {2.96f, 5, 1, true, "  2.9"},     // a bias, not a rounding
        {7, 0, 0, true, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumberValue(c.value, c.width, c.decimals, 0, c.round), c.expected)
            << c.value << " " << c.decimals << " " << c.round;
}

TEST_F(NumberTexts, NumberValueLabelsInEachLanguage) {
    const char* captions[3] = {"numero ", "number ", "numéro "};
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        const std::string caption = captions[language];
        EXPECT_EQ(FormatNumberValue(2.5f, 5, 2, 1, false), " 2.50 ");
        EXPECT_EQ(FormatNumberValue(2.5f, 5, 2, 2, false), caption + " 2.50 ");
        EXPECT_EQ(FormatNumberValue(2.5f, 5, 2, -1, false), caption);
        EXPECT_EQ(FormatNumberValue(2.5f, 5, 2, -3, false), caption);
        EXPECT_EQ(FormatNumberValue(2.5f, 5, 2, -2, false), "");
        EXPECT_EQ(FormatNumberValueAlt(2.5f, 5, 2, 2, false), caption + " 2,50 ");
        EXPECT_EQ(FormatNumberValueAlt(0.7f, 0, 1, 0, true), "0,7");
    }
}

TEST_F(NumberTexts, Durations) {
    using Formatter = std::string (*)(float);
    struct Case {
        Formatter format;
        float seconds;
        const char* expected;
    } cases[] = {
        {FormatDuration, 0, "00"},
        {FormatDuration, -5, "00"},
        {FormatDuration, NAN, "00"},
        {FormatDuration, 0.5f, "00:00"},
        {FormatDuration, 1, "00:01"},
        {FormatDuration, 59.85f, "00:59"},
        {FormatDuration, 59.9f, "01:00"},  // 0.9 s or more counts as a second
        // At the 0.9 s edge the single-precision step of the seconds decides.
        {FormatDuration, 6.9f, "00:06"},
        {FormatDuration, 19.9f, "00:20"},
        {FormatDuration, 3599.95f, "01:00:00"},  // carries up through minutes into hours
        {FormatDuration, 3661, "01:01:01"},
        {FormatDuration, 86400, "1:00:00:00"},
        {FormatDuration, 86400 + 3661, "1:01:01:01"},
        {FormatDuration, 86399.95f, "1:00:00:00"},
        {FormatDuration, 864000, "10:00:00:00"},
        // 2^32 seconds: a 32-bit seconds count would wrap to 0.
        {FormatDuration, 4294967296.0f, "49710:06:28:16"},
        // Held at 2^62 minutes instead of overflowing.
        {FormatDuration, FLT_MAX, "3202559735019019:09:04:00"},
        {FormatDuration48h, 0, "00"},
        {FormatDuration48h, 3661, "01:01:01"},
        {FormatDuration48h, 86400, "24:00:00"},
        {FormatDuration48h, 172799, "47:59:59"},
        {FormatDuration48h, 172799.95f, "1:00:00:00"},
        {FormatDuration48h, 172800, "1:00:00:00"},
        {FormatDuration48h, 172800 + 90061, "1:25:01:01"},
        {FormatTimeOfDay, 0, ""},
        {FormatTimeOfDay, -1, ""},
        {FormatTimeOfDay, 59.9f, "00:01:00"},
        {FormatTimeOfDay, 86400 + 3661, "01:01:01"},
        {FormatTimeOfDay, 86400, "00:00:00"},
        {FormatTimeOfDay, 86399.95f, "00:00:00"},
        {FormatTimeOfDay, 4294967296.0f, "06:28:16"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format(c.seconds), c.expected) << c.seconds;
}

TEST_F(NumberTexts, DurationFieldsAreTheFormattersCounts) {
    // Each field of a duration is its count as Sprintf writes it: "%02d", the days "%01d". Checked over
    // durations spread from half a second to a few days, in both day lengths.
    for (float seconds = 0.5f; seconds < 400000; seconds = seconds * 1.0007f + 0.37f) {
        for (const std::string& text : {FormatDuration(seconds), FormatDuration48h(seconds)}) {
            std::vector<std::string> fields(1);
            for (const char c : text) {
                if (c == ':')
                    fields.emplace_back();
                else
                    fields.back() += c;
            }
            ASSERT_GE(fields.size(), 2u) << text;
            ASSERT_LE(fields.size(), 4u) << text;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                long long count = -1;
                std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), count);
                const char* format = i == 0 && fields.size() == 4 ? "%01d" : "%02d";
                ASSERT_EQ(fields[i], vcl::Sprintf(format, count)) << text << " at " << seconds;
            }
        }
    }
}

TEST_F(NumberTexts, NumberTextWidthAndDecimals) {
    struct Case {
        char system;
        const char* text;
        unsigned width, decimals;
        const char* mark;
        const char* expected;
    } cases[] = {
        {'.', "12.345", 7, 2, "", "  12.34"}, {'.', "12", 5, 2, "", "12.00"},
        {'.', "12", 5, 0, "", "  12"},  // the separator goes after the blanks were counted
        {'.', "12.7", 5, 0, "", "  12"},      {'.', "123.456", 4, 2, "", "3.45"},  // leftmost characters dropped
        {'.', "12.3", 0, 2, "", ""},          {'.', "3,5", 6, 1, "", "   3.5"},
        {'.', "3,5", 6, 1, ".", "   3.5"},    {',', "12.345", 7, 2, "", "  12,34"},
        {',', "12", 5, 1, "", " 12,0"},       {',', "3,5", 6, 1, ".", "   3.5"},
        {',', "3.5", 6, 3, ";", " 3;500"},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(c.system);
        EXPECT_EQ(FormatNumberText(c.text, c.width, c.decimals, c.mark), c.expected)
            << c.text << " " << c.width << " " << c.decimals << " '" << c.mark << "' sep " << c.system;
    }
    // A system separator that is neither mark gives nothing, whatever mark is asked for.
    SetDecimalSeparator('\xB7');
    EXPECT_EQ(FormatNumberText("12.5", 6, 1, ""), "");
    EXPECT_EQ(FormatNumberText("12.5", 6, 1, "."), "");
}

TEST_F(NumberTexts, DegreesFromTheirParts) {
    struct Case {
        const char *d, *m, *s, *h, *hemisphere;
        double expected;
    } cases[] = {
        {"45", "30", "0", "0", "N", 45.5},
        {"45", "30", "0", "0", "S", -45.5},
        {"45", "30", "0", "0", "O", -45.5},
        {"45", "30", "0", "0", "W", 45.5},
        {"45", "30", "0", "0", "s", 45.5},
        {"-45", "30", "", "", "S", -44.5},
        {"-45", "30", "", "", "N", -44.5},
        {"", "", "", "", "N", 0},
        {" 10", "0", "36", "50", "E", 10 + 36 / 3600.0 + 50 / 360000.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(DmsToDegrees(c.d, c.m, c.s, c.h, c.hemisphere), c.expected) << c.d << " " << c.hemisphere;
        EXPECT_FLOAT_EQ(DmsToDegreesSingle(c.d, c.m, c.s, c.h, c.hemisphere), static_cast<float>(c.expected));
    }
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(NumberTexts, BadDegreePartsAreReportedInOrderAndCountAsZero) {
    shared::State().Language.LanguageIndex = 1;
    modal::Answer(mrOk);
    modal::Answer(mrOk);
    EXPECT_DOUBLE_EQ(DmsToDegrees("4o", "30", "x", "0", "N"), 0.5);
    ASSERT_EQ(modal::Records().size(), 2u);
    EXPECT_EQ(modal::Records()[0].text, "The character string 4o does not represent entire number valid(>o<).\n");
    EXPECT_EQ(modal::Records()[1].text, "The character string x does not represent entire number valid(>x<).\n");
    // A part of allowed characters that is still no number raises, as the conversion does.
    EXPECT_THROW(DmsToDegrees("4 5", "", "", "", "N"), ConvertError);
}
