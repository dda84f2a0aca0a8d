/*
 * Checks the conversions that make free text fit for XML and bring it back. MakeXmlSafeText is
 * lossy: it spells out or blanks characters and cuts at 255, and MakeXmlSafeCodePair shows the
 * same effects on each side of an "@". EscapeXmlText and DecodeXmlEntities instead form a pair
 * that restores the text, apart from blanked control characters. Language, program folder and
 * diagnostic mode come from shared state, so the tests that depend on them set them before the
 * call.
 */
#include <gtest/gtest.h>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/XmlSafeText.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;

class XmlSafeText : public PelagorTest {};

// The range wording applies only when "3/10" is the whole text; a blank in front or a unit behind
// leaves it as typed.
TEST_F(XmlSafeText, SpecialValueFollowsTheLanguage) {
    const char* expected[3] = {"da 3 a 10", "from 3 to 10", "de 3 a' 10"};
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        EXPECT_EQ(MakeXmlSafeText("3/10"), expected[language]);
        // The call also leaves the French wording in slot 2 of the shared language slots, whatever
        // language is current.
        EXPECT_EQ(shared::State().Language.LanguageSlots[2], "de 3 a' 10");
    }
    EXPECT_EQ(MakeXmlSafeText("3/10 mt"), "3/10 mt");
    EXPECT_EQ(MakeXmlSafeText(" 3/10"), " 3/10");
}

// Accented vowels become the plain letter and an apostrophe, from Windows-1252 or from UTF-8. In
// "\xC3\xC3\xA0" the first byte does not form a pair with the second and turns into a blank, then
// the remaining two give "a'". The conversion must not run twice: the "&" of an "@" reference
// would become "e". The embedded zero needs its explicit length, since a plain literal would end
// there.
TEST_F(XmlSafeText, ReplacementsAndFilter) {
    struct {
        std::string in, out;
    } cases[] = {
        {">10 mt", "piu' di 10 mt"},
        {"<3 mt", "meno di 3 mt"},
        {"<<", "meno di meno di "},
        {"città", "citta'"},  // Windows-1252
        {"perché", "perche'"},
        {"citt\xC3\xA0", "citta'"},  // the same words in UTF-8
        {"perch\xC3\xA9", "perche'"},
        {"\xC3\xA8\xC3\xAC\xC3\xB2\xC3\xB9", "e'i'o'u'"},
        {"ÀÉÈÌÒÙ", "A'E'E'I'O'U'"},
        {"\xC3\x80", "  "},  // an upper-case vowel in UTF-8 is not among the six pairs
        {"çñüô°€", "      "},
        {"\xC3\xC3\xA0", " a'"},
        {"A&B", "AeB"},
        {"x@y", "x&#x40;y"},
        {"x&#x40;y", "xe#x40;y"},
        {"a\r\nb\tc\"d\"", "a  b c d "},
        {"!?%+*=", "      "},
        {std::string("a\0b", 3), "a b"},
        {" ;:,.'()[]-_/#09azAZ", " ;:,.'()[]-_/#09azAZ"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeXmlSafeText(c.in), c.out) << c.in;
}

TEST_F(XmlSafeText, LengthLimit) {
    EXPECT_EQ(MakeXmlSafeText(std::string(300, 'a')), std::string(255, 'a'));
    EXPECT_EQ(MakeXmlSafeText(std::string(255, 'a')), std::string(255, 'a'));
    // 250 characters with two "<" grow to 264 and are cut.
    std::string in = "<" + std::string(124, 'b') + "<" + std::string(124, 'c');
    // Each "<" grows from 1 to 8 characters, so 250 become 264 and the last 9 go: 124 - 9 = 115
    // "c" remain, and 8 + 124 + 8 + 115 = 255.
    std::string out = "meno di " + std::string(124, 'b') + "meno di " + std::string(115, 'c');
    EXPECT_EQ(MakeXmlSafeText(in), out);

    // The cut never splits the reference of an "@": it goes before the reference's "&".
    for (size_t before : {249u, 250u, 252u, 254u, 255u}) {
        std::string result = MakeXmlSafeText(std::string(before, 'a') + "@bcdefgh");
        std::string whole = std::string(before, 'a') + "&#x40;bcdefgh";
        // The reference is 6 long, so after 249 characters it ends exactly at 255 and is kept.
        // After 250 it would end at 256, so the result stops at the 250 letters, shorter than the
        // limit.
        std::string expected = before <= 249 ? whole.substr(0, 255) : std::string(std::min<size_t>(before, 255), 'a');
        EXPECT_EQ(result, expected) << before;
    }
}

// Three conditions must hold together for a box: diagnostic mode, Italian and this program folder.
// The end of the test breaks them one at a time and expects silence, with the same converted text.
TEST_F(XmlSafeText, DiagnosticMessageOnlyInTheDevelopersItalianSetUp) {
    shared::SharedState& s = shared::State();
    s.DiagnosticMode = true;
    s.ProgramPaths.ProgramFolder = "/opt/Cartella Pelagor New/";
    shared::State().Language.LanguageIndex = 0;
    modal::Answer(mrOk);
    modal::Answer(mrOk);
    EXPECT_EQ(MakeXmlSafeText("è!b?"), "e' b ");
    ASSERT_EQ(modal::Records().size(), 2u);
    // Each message shows the text as it stands, earlier characters already blanked.
    EXPECT_EQ(modal::Records()[0].text,
              "Il carattere \"!\" nel testo \ne'!b?\n non è consentito in xml e verrà "
              "sostituito con uno spazio bianco.");
    EXPECT_EQ(modal::Records()[1].text,
              "Il carattere \"?\" nel testo \ne' b?\n non è consentito in xml e verrà "
              "sostituito con uno spazio bianco.");

    // Any other language, folder or mode stays silent (the fixture fails on an unscripted box).
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(MakeXmlSafeText("a!"), "a ");
    shared::State().Language.LanguageIndex = 0;
    s.ProgramPaths.ProgramFolder = "/opt/Pelagor/";
    EXPECT_EQ(MakeXmlSafeText("a!"), "a ");
    s.ProgramPaths.ProgramFolder = "/opt/Cartella Pelagor New/";
    s.DiagnosticMode = false;
    EXPECT_EQ(MakeXmlSafeText("a!"), "a ");
}

// Matching is exact: "&#xD;" becomes a blank, but the lower-case "&#xd;", other numeric references
// and an unfinished "&am" stay as they are.
TEST_F(XmlSafeText, DecodeEntitiesInOnePass) {
    struct {
        std::string in, out;
    } cases[] = {
        {"l&apos;acqua", "l'acqua"},
        {"&quot;x&quot;", "\"x\""},
        {"&lt;b&gt;", "<b>"},
        {"a&#xD;b", "a b"},
        {"&amp;lt;", "&lt;"},
        // What a reference decodes to is not decoded again.
        {"&amp;amp;", "&amp;"},
        {"&amp;#xD;", "&#xD;"},
        {"&&amp;", "&&"},
        {"&#x40;", "&#x40;"},
        {"&#xA;", "&#xA;"},
        {"&#xd;", "&#xd;"},
        {"&am", "&am"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeXmlEntities(c.in), c.out) << c.in;
    // The 255 limit of MakeXmlSafeText does not apply to decoding.
    EXPECT_EQ(DecodeXmlEntities(std::string(300, 'a')).size(), 300u);
}

// The "@" stays bare between the converted halves instead of becoming a reference. A second "@"
// makes the pair ambiguous and the result is empty; a text without one is converted as a whole.
TEST_F(XmlSafeText, CodePairKeepsOneAt) {
    struct {
        std::string in, out;
    } cases[] = {
        {"ab@cd", "ab@cd"}, {"a<b@c", "ameno di b@c"}, {"ab@cd@ef", ""}, {"ab@", "ab@"}, {"@", "@"}, {"a&b", "aeb"},
        {"", ""},           {"é@è", "e'@e'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeXmlSafeCodePair(c.in), c.out) << c.in;
    // Each half has its own limit.
    EXPECT_EQ(MakeXmlSafeCodePair(std::string(300, 'a') + "@" + std::string(300, 'b')),
              std::string(255, 'a') + "@" + std::string(255, 'b'));
}

// A capital follows the start, a blank or an underscore, but not an apostrophe or a hyphen. The
// other letters are lowered, accented ones included.
TEST_F(XmlSafeText, CapitaliseNameAndStripQuotes) {
    struct {
        std::string in, out;
    } names[] = {
        {"nome cognome", "Nome Cognome"},
        {"NOME_COGNOME", "Nome_Cognome"},
        {"l'isola", "L'isola"},
        {"nord-ovest", "Nord-ovest"},
        {"  capo", "  Capo"},
        {"élan vital", "Élan Vital"},
        {"ÀNGELO", "Àngelo"},
        {"x _ y", "X _ Y"},
        {"", ""},
    };
    for (const auto& c : names)
        EXPECT_EQ(CapitaliseName(c.in), c.out) << c.in;

    // Quotes are dropped and the tab becomes the byte A7. The literal is split because "b" is a
    // hexadecimal digit and would otherwise be read as part of the escape.
    EXPECT_EQ(StripQuotesAndTabs("\"a\"\tb"),
              "a\xA7"
              "b");
    EXPECT_EQ(StripQuotesAndTabs(""), "");
}

TEST_F(XmlSafeText, EscapedContentKeepsItsTextAndReadsBack) {
    struct Case {
        std::string text;
        bool quotes, keepTabs;
        std::string escaped;
    } cases[] = {
        {"Secca & <Punta> \"Rossa\" 'n'", true, true, "Secca &amp; &lt;Punta&gt; &quot;Rossa&quot; &apos;n&apos;"},
        {"Secca & <Punta> \"Rossa\" 'n'", false, false, "Secca &amp; &lt;Punta&gt; \"Rossa\" 'n'"},
        {"a\tb\rc\x01"
         "d",
         true, true, "a\tb c d"},
        {"a\tb", false, false, "a b"},
        {"\xE8 ok", false, false, "\xE8 ok"},
        {"", true, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeXmlText(c.text, c.quotes, c.keepTabs), c.escaped) << c.text;
        // A blanked control character cannot be recovered, so only texts without one are expected
        // to read back unchanged.
        if (c.quotes && c.text.find_first_of("\t\r\x01") == std::string::npos) {
            EXPECT_EQ(DecodeXmlEntities(c.escaped), c.text);
        }
    }
}
