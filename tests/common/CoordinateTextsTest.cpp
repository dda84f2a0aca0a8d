// Decimal degrees written as degrees, minutes and hundredths of a minute with a hemisphere letter.
#include <gtest/gtest.h>

#include "common/CoordinateTexts.h"
#include "common/Reporter.h"
#include "support/fixture.h"

using namespace common;

namespace {

class CoordinateTexts : public PelagorTest {};

struct CoordinateCase {
    const char* input;
    const char* expected;
};

}  // namespace

TEST_F(CoordinateTexts, LatitudeTable) {
    // Hundredths of a minute are cut, not rounded: 0,123456 of a degree is 7,40736 minutes,
    // written 07,40. A value as close to the next degree as 44,999999999 still carries to 45. The
    // letter follows the value, not the minus sign or the digits written: -0,000000 is N, but
    // -0,000001 is S.
    const CoordinateCase cases[] = {
        {"", "00 00,00 N"},
        {"0,000000", "00 00,00 N"},
        {"0", "00 00,00 N"},
        {"-0,000000", "00 00,00 N"},
        {"-0,000001", "00 00,00 S"},
        {"45,5", "45 30,00 N"},
        {"45", "45 00,00 N"},
        {"45,123456", "45 07,40 N"},
        {"45.123456", "45 07,40 N"},
        {"-12,345678", "12 20,74 S"},
        {"7,123", "07 07,38 N"},
        {"45,1", "45 06,00 N"},
        {"44,999999999", "45 00,00 N"},
        {"89,99999999", "00 00,00 N"},
        {"9,19", "09 11,39 N"},
        {"123,5", "23 30,00 N"},
        // A plain double product would give 00,01 and 00,40 here.
        {"45,000167", "45 00,00 N"},
        {"45,006666", "45 00,39 N"},
    };
    for (const CoordinateCase& c : cases)
        EXPECT_EQ(FormatLatitude(c.input), c.expected) << c.input;
}

TEST_F(CoordinateTexts, LongitudeTable) {
    // Negative values take O. A carry that reaches 180 restarts at 000 and keeps its letter, while
    // an input of exactly 180 stays 180.
    const CoordinateCase cases[] = {
        {"", "000 00,00 E"},
        {"0,000000", "000 00,00 E"},
        {"-9,5", "009 30,00 O"},
        {"12,3456", "012 20,73 E"},
        {"180", "180 00,00 E"},
        {"179,9999999999", "000 00,00 E"},
        {"-179,9999999999", "000 00,00 O"},
    };
    for (const CoordinateCase& c : cases)
        EXPECT_EQ(FormatLongitude(c.input), c.expected) << c.input;
}

// Empty input gives this same text, so the text alone cannot show that the input was bad; the
// finding has to.
TEST_F(CoordinateTexts, UnreadableInputIsReportedAndWrittenAsNoPosition) {
    CollectedFindings findings;
    EXPECT_EQ(FormatLatitude("45x"), "00 00,00 N");
    EXPECT_FALSE(findings.Findings().empty());
}
