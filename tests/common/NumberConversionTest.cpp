/*
 * Checks how number texts become int, float and double, sorting them into three outcomes: a value,
 * a zero with a message, or a ConvertError. Messages are read back from the modal records, so a
 * test that expects boxes scripts their answers first, and one that expects silence checks that
 * the records are empty. The language index and the decimal separator are shared state, set before
 * the readers that depend on them are called.
 */
#include <gtest/gtest.h>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace common;

class NumberConversion : public PelagorTest {
protected:
    // Texts of the boxes shown so far, in order.
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& r : modal::Records())
            texts.push_back(r.text);
        return texts;
    }
};

// Characters are judged, not their arrangement: "-", " " and "1-2" pass here although TextToInt
// raises on them. Empty text gives false, yet TextToInt reads it as 0 without a message.
TEST_F(NumberConversion, IntegerTextIsACharacterTestOnly) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"", false},   {" ", true},   {"-", true},    {"12", true},
                 {" -3", true}, {"1-2", true}, {"1.5", false}, {"+3", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsIntegerText(c.text), c.expected) << "'" << c.text << "'";
}

// Leading blanks and zeros are skipped, and both ends of the 32-bit range convert. The lowest int
// is written as a subtraction because the literal 2147483648 does not fit an int before the minus
// is applied.
TEST_F(NumberConversion, IntegerTextsThatConvert) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"", 0},
                 {"42", 42},
                 {"   42", 42},
                 {"-7", -7},
                 {"007", 7},
                 {"2147483647", 2147483647},
                 {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(TextToInt(c.text, "ctx"), c.expected) << "'" << c.text << "'";
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(NumberConversion, AllowedCharactersInTheWrongArrangementRaiseWithoutMessage) {
    // Blanks are accepted in front of a number but not after it, so "42 " raises where "   42"
    // converts. 2147483648 is one past the largest int.
    for (const char* text : {"4 2", "42 ", "-", " ", "1-2", "--1", "2147483648"})
        EXPECT_THROW(TextToInt(text, ""), ConvertError) << "'" << text << "'";
    EXPECT_TRUE(modal::Records().empty());
}

// A stored value is read by a conversion that never raises: what TextToInt would raise on is told and gives 0.
TEST_F(NumberConversion, StoredIntegersAreToldAndGiveZeroInsteadOfRaising) {
    struct Case {
        const char* text;
        int expected;
        const char* told;
    } cases[] = {{"42", 42, nullptr},
                 {"", 0, nullptr},
                 {"99999999999", 0, "La stringa 99999999999 non rappresenta un numero intero valido.\nDati"},
                 {"1-2", 0, "La stringa 1-2 non rappresenta un numero intero valido.\nDati"},
                 {"x", 0, "La stringa x non rappresenta un numero intero valido(>x<).\nDati"}};
    for (const Case& c : cases) {
        // While it lives, this object receives the findings in place of the box, so no answer is
        // scripted. A new one for each case keeps the counts separate.
        common::CollectedFindings findings;
        EXPECT_EQ(StoredTextToInt(c.text, "Dati"), c.expected) << c.text;
        // The told texts differ by cause: a forbidden character is quoted, as in (>x<), while a
        // bad arrangement or an overflow has no such part.
        if (c.told) {
            // ASSERT stops here when nothing was collected, since the next line indexes the first
            // finding.
            ASSERT_EQ(findings.Findings().size(), 1u) << c.text;
            EXPECT_EQ(findings.Findings()[0].Text.It, c.told);
        } else {
            EXPECT_TRUE(findings.Findings().empty()) << c.text;
        }
    }
}

TEST_F(NumberConversion, RefusedIntegerCharacterIsNamedInTheCurrentLanguage) {
    // Rows follow the language index: Italian, English, French. The context goes after the line
    // break untranslated, and an empty context leaves the message ending in that break.
    const char* expected[3][2] = {
        {"La stringa 4a2 non rappresenta un numero intero valido(>a<).\nProfondità massima",
         "La stringa +42 non rappresenta un numero intero valido(>+<).\n"},
        {"The character string 4a2 does not represent entire number valid(>a<).\nProfondità massima",
         "The character string +42 does not represent entire number valid(>+<).\n"},
        {"La ligne 4a2 ne représente pas un entier valide(>a<).\nProfondità massima",
         "La ligne +42 ne représente pas un entier valide(>+<).\n"}};
    const char* titles[3] = {"Leggi questa informazione", "Information", "Information"};
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        // Records pile up across calls, so without this the second language would also see the
        // boxes of the first.
        modal::ClearRecords();
        modal::Answer(mrOk);
        modal::Answer(mrOk);
        EXPECT_EQ(TextToInt("4a2", "Profondità massima"), 0);
        EXPECT_EQ(TextToInt("+42", ""), 0);
        EXPECT_EQ(Shown(), (std::vector<std::string>{expected[language][0], expected[language][1]}));
        EXPECT_EQ(modal::Records()[0].title, titles[language]);
    }
}

// The float readers take "." and "," whatever the system's separator is.
TEST_F(NumberConversion, FloatTextsReadUnderEitherSeparator) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"12.5", 12.5}, {"12,5", 12.5}, {"   7", 7}, {"12.5 ", 12.5}, {"-0,25", -0.25},
                 {"0.1", 0.1},   {"-.5", -0.5},  {"3.", 3},   {"007,50", 7.5}};
    for (char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        for (const auto& c : cases) {
            // The expected double is narrowed first: 0.1 as a float differs from 0.1 as a double,
            // and the comparison is exact.
            EXPECT_EQ(TextToFloat(c.text), static_cast<float>(c.expected)) << c.text << " sep " << separator;
            EXPECT_EQ(TextToDouble(c.text), c.expected) << c.text << " sep " << separator;
        }
    }
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(NumberConversion, FloatTextsTheConversionRefuses) {
    // Only allowed characters (but the unchecked last one), yet no number: the platform's error reaches the caller.
    for (char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        // "15a", "1e" and the tab case get past the character check because the offending
        // character is last. Empty text raises here, unlike in TextToInt.
        for (const char* text : {"15a", "1e", "1.234,5", "1,2,3", "1-2", "-", "", "   ", "12.5\t"}) {
            EXPECT_THROW(TextToFloat(text), ConvertError) << "'" << text << "' sep " << separator;
            EXPECT_THROW(TextToDouble(text), ConvertError) << "'" << text << "' sep " << separator;
        }
    }
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(NumberConversion, RefusedFloatCharacterShowsAnEnglishMessage) {
    shared::State().Language.LanguageIndex = 0;  // English text under the Italian title
    for (char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        modal::ClearRecords();
        // One answer for each of the four refusals below.
        for (int i = 0; i < 4; ++i)
            modal::Answer(mrOk);
        EXPECT_EQ(TextToFloat("  1a5"), 0);
        EXPECT_EQ(TextToDouble("1a5"), 0);
        EXPECT_EQ(TextToFloat("12.5  "), 0);  // the first trailing blank is checked
        // The "e" is refused with a message because a digit follows it; in "1e" it is last, goes
        // unchecked and ends in a ConvertError.
        EXPECT_EQ(TextToDouble("1e5"), 0);
        // The quoted text has lost its leading blanks but keeps the trailing ones: "  1a5" is
        // shown as >1a5<, "12.5  " with both blanks.
        EXPECT_EQ(Shown(), (std::vector<std::string>{
                               ">1a5< it is not a valid float number", ">1a5< it is not a valid double number",
                               ">12.5  < it is not a valid float number", ">1e5< it is not a valid double number"}));
        EXPECT_EQ(modal::Records()[0].title, "Leggi questa informazione");
    }
}

TEST_F(NumberConversion, SeparatorNeitherPointNorCommaIsReported) {
    // With this separator even "1.5", readable under either usual mark, gives 0 and a message
    // instead of raising.
    SetDecimalSeparator('\xB7');
    modal::Answer(mrOk);
    modal::Answer(mrOk);
    EXPECT_EQ(TextToFloat("1.5"), 0);
    EXPECT_EQ(TextToDouble("1.5"), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Unknown system separator", "Unknown system separator"}));
}

TEST_F(NumberConversion, PrecisionOfEachReader) {
    SetDecimalSeparator(',');
    EXPECT_EQ(TextToDouble("0,1"), 0.1);
    EXPECT_EQ(TextToFloat("0,1"), 0.1f);
    EXPECT_EQ(TextToDouble("16777217"), 16777217.0);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it rounds to the even
    // neighbour 16777216, while the double above keeps it exactly.
    EXPECT_EQ(TextToFloat("16777217"), 16777216.0f);
    // A value beyond single precision is refused as unreadable rather than turned into infinity.
    const std::string huge = "1" + std::string(39, '0');
    // The text is 1e39, above the largest float of about 3.4e38 but well inside the range of a
    // double.
    EXPECT_THROW(TextToFloat(huge), ConvertError);
    EXPECT_EQ(TextToDouble(huge), 1e39);
}
