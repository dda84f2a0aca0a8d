/*
 * Checks how the vcl layer turns text into numbers and back, along with its decimal separator,
 * string helpers and Sprintf, mostly through tables of literal expectations. Two process-wide
 * settings can disturb these routines: the C locale and the layer's own separator. Tests that must
 * hold under both hand their check to UnderEverySetting, which runs it once per combination, while
 * WithSeparator adapts texts written with a point. The fixture resets the layer's state around
 * each test and ScopedCLocale puts the C locale back, so no test sees a setting left by another.
 */
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "vcl/Exceptions.h"
#include "vcl/GlobalState.h"

using namespace vcl;

namespace {

class SysUtils : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalState(); }
    void TearDown() override { ResetGlobalState(); }
};

// Sets the process's C locale for a scope. Under it_IT printf and strtod would write and read ",": the layer's
// routines must not notice.
class ScopedCLocale {
public:
    // A null name only asks for the current locale. The answer is copied into a string because a
    // later setlocale call may overwrite the buffer it points to.
    explicit ScopedCLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        // setlocale returns null and changes nothing when the machine lacks the locale, so callers
        // must look at ok() before relying on it.
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedCLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

// Runs a check with the separator "." and "," in force, each under the C locale and under it_IT.
void UnderEverySetting(const std::function<void(char separator)>& check) {
    for (const char* locale : {"C", "it_IT.UTF-8"}) {
        ScopedCLocale scoped(locale);
        // A failed ASSERT returns from this helper only: the remaining settings are skipped, the
        // destructor still restores the locale, and the calling test goes on.
        ASSERT_TRUE(scoped.ok()) << "locale " << locale << " is not generated on this machine";
        // Makes sure the Italian locale really writes a comma; otherwise this pass would prove no
        // more than the one under "C".
        if (std::string(locale) != "C") {
            ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        }
        for (char separator : {'.', ','}) {
            SCOPED_TRACE(std::string("C locale ") + locale + ", separator " + separator);
            // The last separator set, a comma, stays in force after the loops. Code that follows a
            // call to this helper must set its own.
            SetDecimalSeparator(separator);
            check(separator);
        }
    }
}

std::string WithSeparator(std::string text, char separator) {
    for (char& c : text) {
        if (c == '.')
            c = separator;
    }
    return text;
}

}  // namespace

TEST_F(SysUtils, IntegerTextsAcceptedAndRefused) {
    struct Case {
        const char* text;
        // Empty for a text that must be refused.
        std::optional<int> value;
    };
    // The sign may precede a hexadecimal prefix, so "-$10" gives -16. Decimal texts must fit the
    // signed range, whereas hexadecimal ones may use 32 bits: "$FFFFFFFF" is accepted as -1, but
    // "$100000000" needs a 33rd bit and is refused. The lowest int is written as a subtraction
    // because 2147483648 by itself does not fit an int.
    const Case cases[] = {
        {"42", 42},
        {"   42", 42},
        {"-42", -42},
        {"+42", 42},
        {"0042", 42},  // decimal, never octal
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FF", 255},
        {"$ff", 255},
        {"0x1F", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},  // hexadecimal fills the bits
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"42 ", std::nullopt},  // no trailing blank
        {"4 2", std::nullopt},
        {"- 4", std::nullopt},
        {"4-2", std::nullopt},
        {"4a2", std::nullopt},
        {"\t42", std::nullopt},  // only spaces lead
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$", std::nullopt},
        {"$G", std::nullopt},
        {"0x", std::nullopt},
        {"$100000000", std::nullopt},
    };
    UnderEverySetting([&](char) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("text '") + c.text + "'");
            // No accepted text has the value 7, so a conversion that reports success without
            // storing its result is caught.
            int value = 7;
            EXPECT_EQ(TryStrToInt(c.text, value), c.value.has_value());
            if (c.value) {
                EXPECT_EQ(value, *c.value);
                EXPECT_EQ(StrToInt(c.text), *c.value);
            } else {
                // The throwing form must refuse exactly the texts for which the Try form returns
                // false.
                EXPECT_THROW(StrToInt(c.text), ConvertError);
            }
        }
    });
}

TEST_F(SysUtils, Int64TextsUseTheWholeRange) {
    EXPECT_EQ(StrToInt64("9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(StrToInt64(" -9223372036854775808"), -9223372036854775807LL - 1);
    // This is 2 to the 32nd power, which would come out as 0 if the value passed through 32 bits
    // on its way.
    EXPECT_EQ(StrToInt64("4294967296"), 4294967296LL);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    long long value = 0;
    // One more than the largest value: it must be refused, not wrapped round to the lowest.
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", value));
    EXPECT_FALSE(TryStrToInt64("12x", value));
}

TEST_F(SysUtils, ConversionErrorsQuoteTheText) {
    try {
        StrToInt("4a2");
        // Reached only when nothing was thrown; without it a conversion that wrongly succeeds
        // would pass unnoticed.
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'4a2' is not a valid integer value");
    }
    try {
        StrToInt64(" 1 ");
        FAIL();
    } catch (const ConvertError& e) {
        // The blanks show that the message quotes the text as it was given, not trimmed.
        EXPECT_STREQ(e.what(), "' 1 ' is not a valid integer value");
    }
    try {
        StrToFloat("x");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
    }
}

TEST_F(SysUtils, FloatTextsAcceptOnlyTheSeparatorInForce) {
    // Written with "."; the case is run again with every "." turned into the separator in force, and the
    // text as written (with ".") must then be refused unless it holds no ".".
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12.5", 12.5},
        {"  7", 7},
        {"7  ", 7},  // trailing blanks are allowed here, unlike the integers
        {"-0.5", -0.5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1E3", 1000},
        {"2.5e-2", 0.025},
        {"1e+2", 100},
        {"0.1", 0.1},
        {"1.7976931348623157E308", 1.7976931348623157e308},
        {"1E-400", 0},  // too small: zero
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"E5", std::nullopt},
        {"1E", std::nullopt},
        {"1E+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"15a", std::nullopt},
        {"1 5", std::nullopt},
        {"-+1", std::nullopt},
        {"1-", std::nullopt},
        {"\t1", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"INF", std::nullopt},
        {"NAN", std::nullopt},
        {"1E400", std::nullopt},  // beyond a double
    };
    UnderEverySetting([&](char separator) {
        // The mark not in force: a comma while the point is set, and the reverse.
        const char other = separator == '.' ? ',' : '.';
        for (const Case& c : cases) {
            const std::string text = WithSeparator(c.text, separator);
            SCOPED_TRACE("text '" + text + "'");
            double value = -1;
            EXPECT_EQ(TryStrToFloat(text, value), c.value.has_value());
            if (c.value) {
                // Compared exactly, without tolerance: reading "0.1" must give the very double
                // that the compiler makes of the literal 0.1.
                EXPECT_EQ(value, *c.value);
                EXPECT_EQ(StrToFloat(text), *c.value);
                const std::string otherMark = WithSeparator(c.text, other);
                // A text without a mark, such as "1E3", is the same in both spellings and stays
                // valid. "12.5" becomes "12,5" while the point is in force and must then be
                // refused.
                if (otherMark != text) {
                    EXPECT_THROW(StrToFloat(otherMark), ConvertError) << otherMark;
                }
            } else {
                EXPECT_THROW(StrToFloat(text), ConvertError);
            }
        }
        // Thousands separators are not read: "1.234,5" fails under both.
        EXPECT_THROW(StrToFloat("1.234,5"), ConvertError);
        EXPECT_THROW(StrToFloat("1,234.5"), ConvertError);
    });
}

// The type of the output variable decides the range: 1E39 exceeds the largest float, about 3.4E38,
// yet is an ordinary double.
TEST_F(SysUtils, FloatTextBeyondSinglePrecisionIsRefusedForAFloat) {
    SetDecimalSeparator('.');
    float f = 0;
    EXPECT_TRUE(TryStrToFloat("12.5", f));
    EXPECT_EQ(f, 12.5f);
    EXPECT_TRUE(TryStrToFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);  // rounded straight to single precision
    EXPECT_FALSE(TryStrToFloat("1E39", f));
    double d = 0;
    EXPECT_TRUE(TryStrToFloat("1E39", d));
}

TEST_F(SysUtils, FloatToStrWritesTheGeneralFormWithFifteenDigits) {
    struct Case {
        long double value;
        const char* text;  // with "."
    };
    // Numbers with up to 15 digits before the mark are written out, so 1e14 stays plain and 1e15
    // turns to "1E15". On the small side 0.0001 is still plain and 0.00001 becomes "1E-5". The
    // exponent has neither a plus nor leading zeros, and negative zero loses its sign. The sum 0.1
    // + 0.2 is slightly above 0.3 as a double, but the excess lies beyond the fifteenth digit.
    const Case cases[] = {
        {0.1, "0.1"},
        {100, "100"},
        {-0.0, "0"},
        {0, "0"},
        {0.5, "0.5"},
        {-123.456, "-123.456"},
        {1e15, "1E15"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9L, "1E15"},  // rounding carries into a new digit
        {1.5e-5, "1.5E-5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1e100, "1E100"},
        {-2.5e-7, "-2.5E-7"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {1.026f, "1.02600002288818"},  // a single widened exactly
        {1.033f, "1.03299999237061"},
        {65535, "65535"},
        {-4, "-4"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
        {NAN, "NAN"},
    };
    UnderEverySetting([&](char separator) {
        for (const Case& c : cases) {
            EXPECT_EQ(FloatToStr(c.value), WithSeparator(c.text, separator)) << c.text;
        }
    });
}

TEST_F(SysUtils, FloatToStrRoundsHalfUpAtTheFifteenthDigit) {
    // The literals below need their L suffix: as doubles they could be off by about 1E-16, enough
    // to alter the 17th digit, which takes part in the rounding.
    SetDecimalSeparator('.');
    // Digits 16 to 18 round to 500 first, which then rounds up: a direct rounding to 15 digits would give "1".
    EXPECT_EQ(FloatToStr(1.00000000000000499999L), "1.00000000000001");
    // Here digits 16 to 18 round from 449 to 450, still below 500, so the fifteenth digit stays as
    // it is.
    EXPECT_EQ(FloatToStr(1.00000000000000449999L), "1");
    EXPECT_EQ(FloatToStr(1.000000000000005L), "1.00000000000001");
    EXPECT_EQ(FloatToStr(-1.000000000000005L), "-1.00000000000001");
    // Fifteen nines followed by a 5: the carry runs through all of them and adds a digit before
    // the mark.
    EXPECT_EQ(FloatToStr(9.999999999999995L), "10");
}

TEST_F(SysUtils, DecimalSeparatorComesFromTheLocaleUnlessSet) {
    EXPECT_EQ(DecimalSeparatorOfLocale("it_IT.UTF-8"), ',');
    EXPECT_EQ(DecimalSeparatorOfLocale("en_US.UTF-8"), '.');
    EXPECT_EQ(DecimalSeparatorOfLocale("C"), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(FloatToStr(0.5), "0,5");
    ResetGlobalState();
    // The separator after a reset depends on the machine, so it is compared with the system's
    // answer and not with a fixed character.
    EXPECT_EQ(DecimalSeparator(), SystemDecimalSeparator());
}

TEST_F(SysUtils, IntToStrAndClassicStringHelpers) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToStr(static_cast<short>(-7)), "-7");
    EXPECT_EQ(IntToStr(9223372036854775807LL), "9223372036854775807");

    // Positions count from 1 in both Copy and Pos: the hour starts at character 12, after ten
    // characters of date and a blank. A count that runs past the end is cut to what is left, and
    // Pos returns 0 when it finds nothing, which includes an empty search text.
    EXPECT_EQ(Copy("2024-01-05 10-20-30", 1, 4), "2024");
    EXPECT_EQ(Copy("2024-01-05 10-20-30", 12, 2), "10");
    EXPECT_EQ(Copy("2024-01-05", 12, 2), "");  // past the end: empty, no exception
    EXPECT_EQ(Copy("2024-01-05", 9, 5), "05");
    EXPECT_EQ(Copy("abc", 0, 2), "ab");  // an index below 1 counts as 1
    EXPECT_EQ(Copy("abc", 2, -1), "");
    EXPECT_EQ(Pos(",", "1.234,5"), 6);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("bc", "abcbc"), 2);
}

TEST_F(SysUtils, SprintfFollowsTheCLibraryWithAPointAlways) {
    UnderEverySetting([](char) {
        EXPECT_EQ(Sprintf("%4d-%02d-%02d %02d-%02d-%02d", 2024, 1, 5, 9, 7, 0), "2024-01-05 09-07-00");
        EXPECT_EQ(Sprintf("%2d %s %4d %02d:%02d:%02d\"", 5, "Marzo", 2024, 14, 7, 9), " 5 Marzo 2024 14:07:09\"");
        EXPECT_EQ(Sprintf(" %5.2f'ris% 5.2f'deq", 3.14159, 2.5), "  3.14'ris 2.50'deq");
        EXPECT_EQ(Sprintf("vr %02.0fmt/' ", 18.0f), "vr 18mt/' ");
        // Ties to even, as C; a value that rounds to zero shows no minus, unlike C.
        EXPECT_EQ(Sprintf("%02.0f|%3.0f'|%4.1f|%4.1f", 5.4, 12.5, -0.04, -0.06), "05| 12'| 0.0|-0.1");
        EXPECT_EQ(Sprintf("%c->%5.2f'->%c->+%5.2f'", 'A', 1.0, 'B', 12.5), "A-> 1.00'->B->+12.50'");
        EXPECT_EQ(Sprintf("%03d 0x%02x %c", 233, 233, 233), "233 0xe9 \xE9");
        EXPECT_EQ(Sprintf("%01d:%02d:%i", 1, 2, 3), "1:02:3");
        // The width counts the sign, so -42 in five places gets two zeros after the minus. A
        // precision sets the least number of digits for an integer, but the greatest number of
        // characters for a string.
        EXPECT_EQ(Sprintf("%05d|%-5d|%+d|% d|%.3d|%5s|%-4s|%.2s", -42, 7, 3, 3, 7, "ab", "ab", "abc"),
                  "-0042|7    |+3| 3|007|   ab|ab  |ab");
        EXPECT_EQ(Sprintf("%x %X %u %#x %d", -1, 255, -1, 255, static_cast<unsigned char>(200)),
                  "ffffffff FF 4294967295 0xff 200");
        // "+" and " " sign only the signed conversions.
        EXPECT_EQ(Sprintf("%+u|% u|%+x|%+i", 7678757u, 7675941u, 255u, 4), "7678757|7675941|ff|+4");
        // Narrow integers are promoted to int first; a char is signed, as with the classic compiler.
        EXPECT_EQ(Sprintf("%d %x %d", '\xE9', static_cast<signed char>(-1), static_cast<unsigned short>(65535)),
                  "-23 ffffffff 65535");
        EXPECT_EQ(Sprintf("%lld %ld %hd", 9223372036854775807LL, -5L, static_cast<short>(-3)),
                  "9223372036854775807 -5 -3");
        // Unlike FloatToStr, these exponents follow C, with a sign and at least two digits:
        // "1e-05" against "1E-5".
        EXPECT_EQ(Sprintf("%e %E %g %g %G", 12345.678, 0.5, 0.0001, 1e-5, 1e20),
                  "1.234568e+04 5.000000E-01 0.0001 1e-05 1E+20");
        // The long double 1.0L / 3 is accepted by a plain %f as well as by %Lf.
        EXPECT_EQ(Sprintf("%f %5.1f %Lf", 1.0L / 3, INFINITY, 2.5L), "0.333333   inf 2.500000");
        EXPECT_EQ(Sprintf("100%% %s", std::string("pure")), "100% pure");
        EXPECT_EQ(Sprintf("plain"), "plain");
    });
}

// Integers and floating point values are not converted into each other: 2.5 fails for %d, and the
// integer 2 fails for %f. A conversion with no argument left, an unknown letter, or a format that
// ends before its letter is refused as well.
TEST_F(SysUtils, SprintfRefusesAFormatThatDoesNotFitItsArguments) {
    EXPECT_THROW(Sprintf("%d", "text"), ConvertError);
    EXPECT_THROW(Sprintf("%s", 5), ConvertError);
    EXPECT_THROW(Sprintf("%d", 2.5), ConvertError);
    EXPECT_THROW(Sprintf("%f", 2), ConvertError);
    EXPECT_THROW(Sprintf("%d %d", 1), ConvertError);
    EXPECT_THROW(Sprintf("%q", 1), ConvertError);
    EXPECT_THROW(Sprintf("%5", 1), ConvertError);
    try {
        Sprintf("%d", "x");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Format '%d' invalid or incompatible with argument");
    }
}
