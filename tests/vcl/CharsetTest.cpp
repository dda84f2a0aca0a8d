/*
 * Checks the conversions between Qt's Unicode strings, UTF-8 and one-byte Windows-1252 strings,
 * then the case, character class, comparison and trimming functions that work on those bytes. The
 * tests share no state and use no fixture. Code page bytes are written as hex escapes, so they do
 * not depend on the source's encoding.
 */
#include <gtest/gtest.h>

#include <QString>

#include "support/fixture.h"
#include "vcl/Charset.h"

using namespace vcl;

TEST(Charset, EveryByteRoundTripsThroughQt) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    QString q = ToQString(all);
    ASSERT_EQ(q.size(), 256);
    // Starts as the opposite of the expected answer, so a flag left unset fails.
    bool lossless = false;
    EXPECT_EQ(FromQString(q, &lossless), all);
    EXPECT_TRUE(lossless);
    // The five undefined bytes keep their C1 code points; the rest of 0x80-0x9F is the code page's.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(q[b].unicode(), b);
    EXPECT_EQ(q[0x80].unicode(), 0x20AC);
    EXPECT_EQ(q[0x9F].unicode(), 0x0178);
    EXPECT_EQ(q[0xE9].unicode(), 0x00E9);
}

TEST(Charset, CharacterWithoutCodeBecomesQuestionMarkAndIsReported) {
    bool lossless = true;
    QString text = QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xce\xa9 \xf0\x9f\x90\x9f");  // é € Ω fish
    // The fish is a surrogate pair, two UTF-16 units in the QString, yet must give one question
    // mark.
    EXPECT_EQ(FromQString(text, &lossless), "caf\xE9 \x80 ? ?");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToCp1252("\xc3\xa8"), "\xE8");
    EXPECT_EQ(Cp1252ToUtf8("\xE8\x80"), "\xc3\xa8\xe2\x82\xac");
}

TEST(Charset, CaseAndClassesFollowTheCodePage) {
    EXPECT_EQ(AnsiUpperCase("\xE0\xE8\xE9\xF9 abc \x9A\x9C\x9E\xFF \xDF"),
              "\xC0\xC8\xC9\xD9 ABC \x8A\x8C\x8E\x9F \xDF");
    EXPECT_EQ(AnsiLowerCase("\xC0\xC9 XY \xD7"), "\xE0\xE9 xy \xD7");  // the multiplication sign stays
    EXPECT_EQ(UpperCase("\xE0x"), "\xE0X");                            // the classic UpperCase is ASCII only
    EXPECT_TRUE(IsLetter(0xE8));
    EXPECT_FALSE(IsLetter(0xF7));
    EXPECT_FALSE(IsAsciiLetter(0xE8));
    EXPECT_TRUE(IsDigit('7'));
    EXPECT_FALSE(IsDigit(0xB2));  // superscript two
}

TEST(Charset, TextComparisonIgnoresCaseAndSortsAccentsBesideTheirLetter) {
    EXPECT_EQ(AnsiCompareText("Abc", "aBC"), 0);
    EXPECT_TRUE(AnsiSameText("\xC9T\xC9", "\xE9t\xE9"));
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the c
    // would join \xE9.
    EXPECT_LT(AnsiCompareText("\xE9"
                              "cole",
                              "fiume"),
              0);
    EXPECT_LT(AnsiCompareText("ecole",
                              "\xE9"
                              "cole"),
              0);
    // Case counts here: 'a' is 0x61 and 'B' is 0x42.
    EXPECT_GT(CompareStr("a", "B"), 0);
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
}
