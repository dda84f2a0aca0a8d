#include <gtest/gtest.h>

#include "common/FreeText.h"
#include "support/fixture.h"

using namespace common;

class FreeText : public PelagorTest {};

TEST_F(FreeText, FreeTextFilterKeepsOnlyItsSeventyFiveCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        // The whole set stays as it is.
        {"Isola d'Elba - ore 12:30; prova 1.2,3 àéèìòù AZ az 09",
         "Isola d'Elba - ore 12:30; prova 1.2,3 àéèìòù AZ az 09"},
        {"a//b", "ab"},  // removed characters in a row all go
        {"CITTÀ", "CITT"},
        {"città", "città"},
        {"l’acqua", "lacqua"},  // the typographic apostrophe goes, the straight one stays
        {"a\r\nb\tc\"d?e!f_g@h&i+j=k%l°m(n)o[p]q\\r/s", "abcdefghijklmnopqrs"},
        {"ÈÉÌÒÙáçñôü", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterFreeText(c.in), c.out) << c.in;
}
