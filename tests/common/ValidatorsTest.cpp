/*
 * Drives the character validators, text filters, converters and Doppler grading with literal
 * texts, and compares results, message boxes and the error report file. Tables of cases go through
 * Run, which repeats each case in the three languages by writing the shared state, while Shown
 * scripts the answers and reads back the texts that appeared. The report tests call the validators
 * directly, since the file is what they examine. SetUp fixes the version, report path and clock,
 * so whole report entries can be compared byte for byte.
 */
#include <gtest/gtest.h>
#include "common/SharedState.h"

#include <array>
#include <functional>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/Validators.h"
#include "support/fixture.h"
#include "vcl/DateUtils.h"
#include "vcl/Exceptions.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace common;

namespace {

using Box = std::array<std::string, 3>;  // Italian, English, French

// One call with its expected outcome. An empty `boxes` demands silence whatever the result, since
// a refusal can be quiet too. `diagnostic` stands last with a default, so that most rows can leave
// it out.
struct Case {
    const char* label;
    std::function<bool()> call;
    bool result;
    std::vector<Box> boxes;  // in the order they must appear
    bool diagnostic = false;
};

}  // namespace

class Validators : public PelagorTest {
protected:
    // Runs `call` with `boxes` scripted OK answers; gives the texts that were shown.
    std::vector<std::string> Shown(const std::function<void()>& call, size_t boxes) {
        // One answer must be waiting for each expected box before the call starts, because the
        // fixture fails on a box that has no script.
        for (size_t i = 0; i < boxes; ++i)
            modal::Answer(mrOk);
        // Records of earlier calls are dropped here, otherwise their texts would be returned
        // together with those of this call.
        modal::ClearRecords();
        call();
        std::vector<std::string> texts;
        for (const auto& r : modal::Records())
            texts.push_back(r.text);
        // The texts stay in the order shown, so the comparison in Run also checks the order of the
        // messages.
        return texts;
    }

    // Language and diagnostic mode are set again before each call, because both live in shared
    // state: a case with `diagnostic` true would otherwise make the next one show boxes it doesn't
    // expect. A table row therefore runs three times, and its call must give the same result each
    // time.
    void Run(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            for (int language = 0; language < 3; ++language) {
                shared::State().Language.LanguageIndex = language;
                shared::State().DiagnosticMode = c.diagnostic;
                // Starting from the opposite of the expected value means the check below passes
                // only if the call has stored its own result.
                bool result = !c.result;
                std::vector<std::string> shown = Shown([&] { result = c.call(); }, c.boxes.size());
                std::vector<std::string> expected;
                // The language index selects the text inside each box: 0 Italian, 1 English, 2
                // French, the order in which Box is filled.
                for (const auto& box : c.boxes)
                    expected.push_back(box[static_cast<size_t>(language)]);
                EXPECT_EQ(result, c.result) << c.label << " language " << language;
                EXPECT_EQ(shown, expected) << c.label << " language " << language;
            }
        }
    }

    std::string reportPath;
    // The fixture's own set-up runs first and the values below are laid over it. The report prints
    // this clock as 2024-03-05 14-07-09, with hyphens in the time as well.
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().ProgramVersion = "1.0.5.5M";
        reportPath = Scratch("Rapporto su errore.txt");
        shared::State().ProgramPaths.ErrorReportFile = reportPath;
        SetClockForTests(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    }
};

// Each refused character gives its own box, in text order, so "abc" needs three answers. The two
// character sets differ: a code refuses lower-case letters but takes the hyphen and the
// apostrophe, while a file name takes lower case and the underscore but refuses the hyphen and the
// point.
TEST_F(Validators, CodeAndFileNameCharacters) {
    const Box code[] = {
        {"Il carattere \"a\" non è consentito.", "The character \"a\" it is not agreed.",
         "Le caractère \"a\" n'est pas autorisé."},
        {"Il carattere \"b\" non è consentito.", "The character \"b\" it is not agreed.",
         "Le caractère \"b\" n'est pas autorisé."},
        {"Il carattere \"c\" non è consentito.", "The character \"c\" it is not agreed.",
         "Le caractère \"c\" n'est pas autorisé."},
    };
    Run({
        {"code empty", [] { return ValidateCodeChars(""); }, true, {}},
        {"code abc", [] { return ValidateCodeChars("abc"); }, false, {code[0], code[1], code[2]}},
        {"code L'ALBA-2 B", [] { return ValidateCodeChars("L'ALBA-2 B"); }, true, {}},
        {"code È",
         [] { return ValidateCodeChars("È"); },
         false,
         {{"Il carattere \"È\" non è consentito.", "The character \"È\" it is not agreed.",
           "Le caractère \"È\" n'est pas autorisé."}}},
        {"file rilievo.txt",
         [] { return ValidateFileNameChars("rilievo.txt"); },
         false,
         {{"Il carattere \".\" non è consentito nei nomi di files.",
           "The character \".\" it is not agreed in the files name.",
           "Le caractère \".\" n'est pas autorisé dans les noms des fichiers."}}},
        {"file Rilievo_2 B", [] { return ValidateFileNameChars("Rilievo_2 B"); }, true, {}},
        {"file hyphen",
         [] { return ValidateFileNameChars("a-b"); },
         false,
         {{"Il carattere \"-\" non è consentito nei nomi di files.",
           "The character \"-\" it is not agreed in the files name.",
           "Le caractère \"-\" n'est pas autorisé dans les noms des fichiers."}}},
    });
}

// The separators are expected in places 3 and 6, and "/" or "-" will do in a date. "1-02-2003" has
// its first one in place 2 and is refused; "12-03" has none in place 6 and is refused; "12-03-"
// has both and passes without a year. A further dash in places 7 to 10 is refused, as in
// "12-03-20-3", but "12-03-2003--" passes because its extra dashes stand in places 11 and 12.
TEST_F(Validators, DatesAndHours) {
    const Box datePlacement{"Il carattere \"-\" non è posizionato correttamente nella data.",
                            "The character \"-\" it is not posizionato correctly in the date.",
                            "Le caractère \"-\" n'est pas correctement placé dans la date."};
    // The comparison is exact, down to the two blanks before the quoted mark in this French text,
    // where datePlacement has one.
    const Box hourPoint{"Il carattere \".\" non è consentito nelle ore.",
                        "The character \".\" it is not agreed in the hours.",
                        "Le caractère  \".\" n'est pas autorisé dans les heures."};
    const Box hourPlacement{"Il carattere \"-\" non è posizionato correttamente nell'ora.",
                            "The character \"-\" it is not posizionato correctly in the hour.",
                            "Le caractère \"-\" n'est pas correctement placé dans l'heure."};
    Run({
        {"date slashes", [] { return ValidateDateChars("01/02/2003"); }, true, {}},
        {"date dashes", [] { return ValidateDateChars("01-02-2003"); }, true, {}},
        {"date short day", [] { return ValidateDateChars("1-02-2003"); }, false, {datePlacement}},
        {"date empty", [] { return ValidateDateChars(""); }, false, {datePlacement}},
        {"date no year", [] { return ValidateDateChars("12-03-"); }, true, {}},
        {"date too short", [] { return ValidateDateChars("12-03"); }, false, {datePlacement}},
        {"date dash in year", [] { return ValidateDateChars("12-03-20-3"); }, false, {datePlacement}},
        {"date tail untested", [] { return ValidateDateChars("12-03-2003--"); }, true, {}},
        // A refused character skips the layout test.
        {"date bad char",
         [] { return ValidateDateChars("01-02-2003x"); },
         false,
         {{"Il carattere \"x\" non è consentito nelle date.", "The character \"x\" it is not agreed in the dates.",
           "Le caractère  \"x\" n'est pas autorisé dans les dates."}}},
        {"hour", [] { return ValidateHourChars("12-30-00"); }, true, {}},
        {"hour empty", [] { return ValidateHourChars(""); }, false, {hourPlacement}},
        // The layout is tested after the scan whatever it found; "/" is no separator here.
        {"hour points", [] { return ValidateHourChars("12.30.00"); }, false, {hourPoint, hourPoint, hourPlacement}},
        {"hour slash",
         [] { return ValidateHourChars("12/30-00"); },
         false,
         {{"Il carattere \"/\" non è consentito nelle ore.", "The character \"/\" it is not agreed in the hours.",
           "Le caractère  \"/\" n'est pas autorisé dans les heures."},
          hourPlacement}},
    });
}

// The validators differ in when they speak. ValidateIntegerChars shows its box unless the second
// argument is true; the or-empty, logged and signed ones show theirs only in diagnostic mode and
// otherwise just return false. They differ in what they accept as well: " 12 " passes the or-empty
// check although a blank is refused by ValidateIntegerChars, and the signed check takes a minus in
// any place, as in "1-2--", but no plus.
TEST_F(Validators, Integers) {
    const Box integerA{"Il carattere \"a\" non è consentito negli interi.",
                       "The character \"a\" it is not agreed in the entire ones.",
                       "Le caractère  \"a\" n'est pas autorisé dans les entiers."};
    const Box orEmptyX{"Il carattere \"x\" non è consentito negli interi o nulli.",
                       "The character \"x\" it is not agreed in the entire ones or nuls.",
                       "Le caractère  \"x\" n'est pas autorisé dans les entiers ou les nuls."};
    // The second argument of ValidateIntegerLogged does two jobs: its character is accepted
    // besides the digits, and it is quoted in the message. With ":" the text "12:30" passes, while
    // "12.30" is refused with a message ending in "interi o :.".
    Run({
        {"integer quiet", [] { return ValidateIntegerChars("12a", true); }, false, {}},
        {"integer", [] { return ValidateIntegerChars("12a", false); }, false, {integerA}},
        {"integer empty", [] { return ValidateIntegerChars("", false); }, true, {}},
        {"integer blank",
         [] { return ValidateIntegerChars("1 2", false); },
         false,
         {{"Il carattere \" \" non è consentito negli interi.",
           "The character \" \" it is not agreed in the entire ones.",
           "Le caractère  \" \" n'est pas autorisé dans les entiers."}}},
        {"or-empty blanks", [] { return ValidateIntegerOrEmpty(" 12 "); }, true, {}},
        {"or-empty silent", [] { return ValidateIntegerOrEmpty("1x2"); }, false, {}},
        {"or-empty diagnostic", [] { return ValidateIntegerOrEmpty("1x2"); }, false, {orEmptyX}, true},
        {"logged colon", [] { return ValidateIntegerLogged("12:30", ":"); }, true, {}},
        {"logged point silent", [] { return ValidateIntegerLogged("12.30", ":"); }, false, {}},
        {"logged point diagnostic",
         [] { return ValidateIntegerLogged("12.30", ":"); },
         false,
         {{"Il carattere \".\" non è consentito negli interi o :.",
           "The character \".\" it is not agreed in the entire ones or :.",
           "Le caractère  \".\" n'est pas autorisé dans les entiers ou :."}},
         true},
        {"signed anywhere", [] { return ValidateSignedIntegerOrEmpty("1-2--"); }, true, {}, true},
        {"signed silent", [] { return ValidateSignedIntegerOrEmpty("+1"); }, false, {}},
        {"signed diagnostic",
         [] { return ValidateSignedIntegerOrEmpty("+1"); },
         false,
         {{"Il carattere \"+\" non è consentito negli interi o nulli con segno.",
           "The character \"+\" it is not agreed in the entire ones or nuls.",
           "Le caractère \"+\" n'est pas autorisé dans les entiers ou nuls avec signe."}},
         true},
    });

    // An empty text is not digits here, although ValidateIntegerChars accepts it. The first pair
    // is spelled out because the list takes its element type from it; the bare braces then convert
    // to that type.
    for (auto [text, digits] : {std::pair{"", false}, {"0042", true}, {"4 2", false}, {"-1", false}})
        EXPECT_EQ(IsDigitsOnly(text), digits) << text;  // never a box: the fixture fails on an unscripted one
}

// The plain comma check and the Doppler check follow the same mark rules, one with the comma and
// the other with the point. Repetition is tested before position and hides it: ",," reports the
// duplicate and not the missing leading digit. The signed check has no duplicate rule and objects
// to a leading comma only when it is the sole one, so ",5" is refused but ",5," and "1,2,3" pass.
TEST_F(Validators, DecimalMarks) {
    const Box numberA{"Il carattere \"a\" non è consentito nei numeri.",
                      "The character \"a\" it is not agreed in the numbers.",
                      "Le caractère \"a\" n'est pas autorisé dans les nombres."};
    const Box repeatedComma{"Il carattere \",\" è duplicato.", "The character \",\" it is duplicated.",
                            "Le caractère \",\" est dupliqué."};
    const Box leadingComma{"Il carattere \",\" deve essere preceduto da un numero.",
                           "The character \",\" must be preceded from a number.",
                           "Le caractère \",\" doit etre précédé d'un nombre."};
    const Box repeatedPoint{"Il carattere \".\" è duplicato.", "The character \".\" it is duplicated.",
                            "Le caractère \".\" est dupliqué."};
    const Box leadingPoint{"Il carattere \".\" deve essere preceduto da un numero.",
                           "The character \".\" must be preceded from a number.",
                           "Le caractère \".\" doit etre précédé d'un nombre."};
    Run({
        {"comma 1,5", [] { return ValidateDecimalCommaChars("1,5"); }, true, {}},
        {"comma empty", [] { return ValidateDecimalCommaChars(""); }, true, {}},
        {"comma leading", [] { return ValidateDecimalCommaChars(",5"); }, false, {leadingComma}},
        {"comma repeated", [] { return ValidateDecimalCommaChars("1,2,3"); }, false, {repeatedComma}},
        {"comma only two", [] { return ValidateDecimalCommaChars(",,"); }, false, {repeatedComma}},
        // Character messages come first, then the mark rules.
        {"comma char then mark", [] { return ValidateDecimalCommaChars(",a"); }, false, {numberA, leadingComma}},
        {"signed two commas", [] { return ValidateSignedDecimalCommaChars("1,2,3"); }, true, {}},
        {"signed blank and minus", [] { return ValidateSignedDecimalCommaChars("- 1,5"); }, true, {}},
        {"signed leading", [] { return ValidateSignedDecimalCommaChars(",5"); }, false, {leadingComma}},
        {"signed leading of two", [] { return ValidateSignedDecimalCommaChars(",5,"); }, true, {}},
        {"signed bad char", [] { return ValidateSignedDecimalCommaChars("1a"); }, false, {numberA}},
        {"doppler 1.5", [] { return ValidateDopplerValueChars("1.5"); }, true, {}},
        {"doppler repeated", [] { return ValidateDopplerValueChars("1.2.3"); }, false, {repeatedPoint}},
        {"doppler leading", [] { return ValidateDopplerValueChars(".5"); }, false, {leadingPoint}},
        {"doppler comma",
         [] { return ValidateDopplerValueChars("1,5"); },
         false,
         {{"Il carattere \",\" non è consentito nei valori numerici doppler.",
           "The character \",\" it is not agreed in the doppler numbers.",
           "Le caractère \",\" n'est pas autorisé dans les valeurs numériques doppler."}}},
    });
}

// Diagnostic mode is left off and no answer is queued, so the refusals must reach the file without
// a box.
TEST_F(Validators, ErrorReportEntriesAreAppended) {
    // No file yet: created without the leading empty line.
    EXPECT_FALSE(ValidateIntegerOrEmpty("1x2"));
    // Kept as the prefix of the next expected content, which shows that later entries are added
    // behind this one and do not rewrite it.
    const std::string first =
        "2024-03-05 14-07-09 Versione 1.0.5.5M\r\n"
        "Il carattere \"x\" non è consentito negli interi o nulli.\r\n";
    EXPECT_EQ(ReadText(reportPath), first);

    // One entry per refused character, in the current language, each after an empty line.
    shared::State().Language.LanguageIndex = 1;
    // With the clock moved, the new entries carry the new time and the first keeps its own.
    SetClockForTests(EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 58, 0));
    // "a" and "." are refused and the digit between them is accepted, which makes two entries. The
    // word "Versione" in the heading stays the same in English; only the message follows the
    // language.
    EXPECT_FALSE(ValidateIntegerLogged("a1.", ":"));
    EXPECT_EQ(ReadText(reportPath), first +
                                        "\r\n2024-12-31 23-59-58 Versione 1.0.5.5M\r\n"
                                        "The character \"a\" it is not agreed in the entire ones or :.\r\n"
                                        "\r\n2024-12-31 23-59-58 Versione 1.0.5.5M\r\n"
                                        "The character \".\" it is not agreed in the entire ones or :.\r\n");

    // Members without a report never write one.
    const std::string before = ReadText(reportPath);
    EXPECT_FALSE(ValidateIntegerChars("x", true));
    EXPECT_FALSE(ValidateSignedIntegerOrEmpty("x"));
    EXPECT_EQ(ReadText(reportPath), before);
}

// Covers what stands in the report before an entry is added: an unfinished line, then nothing at
// all.
TEST_F(Validators, ErrorReportKeepsWhatTheFileHolds) {
    // Another writer's bytes stay as they are; an unfinished last line is ended before the empty line.
    WriteText(reportPath, "vecchio\r\nriga senza fine");
    // An accepted text leaves the file alone and does not even end the unfinished line.
    EXPECT_TRUE(ValidateIntegerOrEmpty("12"));
    EXPECT_EQ(ReadText(reportPath), "vecchio\r\nriga senza fine");
    EXPECT_FALSE(ValidateIntegerOrEmpty("-"));
    // Of the two line ends after "fine", the first closes the old line and the second is the empty
    // line that separates entries.
    EXPECT_EQ(ReadText(reportPath),
              "vecchio\r\nriga senza fine\r\n\r\n2024-03-05 14-07-09 Versione 1.0.5.5M\r\n"
              "Il carattere \"-\" non è consentito negli interi o nulli.\r\n");

    // An existing empty file still gets the empty line in front.
    WriteText(reportPath, "");
    // The leading empty line depends on whether the file exists and not on its size: a missing
    // file starts directly with the heading, an empty one with a line end.
    ValidateIntegerLogged("/", ",");
    EXPECT_EQ(ReadText(reportPath),
              "\r\n2024-03-05 14-07-09 Versione 1.0.5.5M\r\n"
              "Il carattere \"/\" non è consentito negli interi o ,.\r\n");
}

// Fixes the order of work for each refused character: show the box, then write its entry, then go
// on to the next character. Collecting the messages and writing them together at the end would
// fail here.
TEST_F(Validators, ErrorReportEntryFollowsEachShownMessage) {
    shared::State().DiagnosticMode = true;
    std::vector<std::string> fileWhileShown;
    for (int i = 0; i < 2; ++i) {
        // Each script runs while its box is open, so it captures the report as it stands before
        // that message's entry is written. Two are queued, one for each letter of "ab".
        modal::Script([&](ModalRequest&) {
            fileWhileShown.push_back(ReadText(reportPath));
            return int(mrOk);
        });
    }
    EXPECT_FALSE(ValidateIntegerOrEmpty("ab"));
    ASSERT_EQ(fileWhileShown.size(), 2u);
    // No file exists yet during the first box, and reading it gives an empty text. During the
    // second box the entry for "a" is there and the one for "b" is not; that one is found only
    // after the call has returned.
    EXPECT_EQ(fileWhileShown[0], "");
    EXPECT_NE(fileWhileShown[1].find("\"a\""), std::string::npos);
    EXPECT_EQ(fileWhileShown[1].find("\"b\""), std::string::npos);
    EXPECT_NE(ReadText(reportPath).find("\"b\""), std::string::npos);
}

// The report is only a side effect: failing to write it must not change a result, raise an
// exception or show a box.
TEST_F(Validators, UnwritableErrorReportChangesNothingElse) {
    // A regular file where the report's folder should be.
    WriteText(Scratch("blocked"), "x");
    // A path that leads through a regular file cannot be opened by any user, whereas a folder
    // without write permission would not stop a privileged account.
    shared::State().ProgramPaths.ErrorReportFile = Scratch("blocked/Rapporto su errore.txt");
    EXPECT_FALSE(ValidateIntegerOrEmpty("1x"));
    EXPECT_TRUE(ValidateIntegerLogged("1:2", ":"));
    EXPECT_EQ(ReadText(Scratch("blocked")), "x");
}

// The signed filter drops what does not fit and keeps the rest in order. In "12,5,3" the first
// comma stays and the second goes, giving "12,53". In "-,5,3" the comma right after the minus is
// dropped and the later one is not kept in its place, giving "-53". Whether a minus stands in
// front is judged after refused characters are gone, so "x-1" would keep it, as "a-b" does by
// becoming "-".
TEST_F(Validators, Filters) {
    struct {
        std::string in, out;
    } signedCases[] = {
        {"1,,5", "1,5"}, {"1,,56", "1,56"}, {"--1", "-1"},      {"1-2", "12"}, {"12,5,3", "12,53"},
        {",", ""},       {",x", ""},        {"-12,5", "-12,5"}, {"", ""},      {",5", ",5"},
        {"-", "-"},      {"-,", "-"},       {"-,5", "-5"},      {"a-b", "-"},  {"-,5,3", "-53"},
    };
    for (const auto& c : signedCases)
        EXPECT_EQ(CleanSignedDecimalText(c.in), c.out) << c.in;

    // Whatever is typed, the fields get digits, at most one comma, a minus only in front and no "-,".
    const std::string alphabet[] = {"-", ",", "1", "x"};
    // Builds all texts of up to four characters from the alphabet, 1 + 4 + 16 + 64 + 256 = 341
    // with the empty one. "1" stands for the digits and "x" for a refused character.
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const auto& t : texts) {
            // Only texts from the previous round are lengthened; extending the shorter ones again
            // would add duplicates.
            if (t.size() + 1 == static_cast<size_t>(length))
                for (const auto& a : alphabet)
                    longer.push_back(t + a);
        }
        // The new texts are added after the loop, because growing `texts` while it is being walked
        // would invalidate the iterators.
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const auto& t : texts) {
        std::string r = CleanSignedDecimalText(t);
        EXPECT_EQ(r.find_first_not_of("-,0123456789"), std::string::npos) << t;
        EXPECT_LE(std::count(r.begin(), r.end(), ','), 1) << t;
        // The search starts at the second character, so a minus in front is permitted. On an empty
        // result it starts past the end and finds nothing.
        EXPECT_EQ(r.find('-', 1), std::string::npos) << t;
        EXPECT_EQ(r.find("-,"), std::string::npos) << t;
        // A lone comma satisfies the four checks above, so it needs a check of its own.
        EXPECT_NE(r, ",") << t;
    }

    // This filter keeps digits alone. Marks are dropped and not converted, so "12,5" becomes "125"
    // and a minus is lost.
    EXPECT_EQ(CleanDecimalText("a1b2"), "12");
    EXPECT_EQ(CleanDecimalText("12,5"), "125");
    EXPECT_EQ(CleanDecimalText("-1.5"), "15");
    EXPECT_EQ(CleanDecimalText(""), "");
}

// Both work character by character and keep the length. CommaToPoint changes each comma without
// asking whether the result is a number, as "1.5." shows.
TEST_F(Validators, Converters) {
    EXPECT_EQ(BlanksToZeros(" 5 0"), "0500");
    EXPECT_EQ(BlanksToZeros(""), "");
    EXPECT_EQ(CommaToPoint("1,5"), "1.5");
    EXPECT_EQ(CommaToPoint("1,5,"), "1.5.");
    EXPECT_EQ(CommaToPoint("15"), "15");
}

// The grade is "0" below 0.5, "LBG" from 0.5 to 1.5, "HBG" above that and "HBG+" from 3; an empty
// text has no grade. The long decimals fit a comparison in single precision, where the last value
// below 3 is about 2.99999976: "2.9999997" rounds to it and stays "HBG", while "2.9999999" rounds
// to 3 and becomes "HBG+".
TEST_F(Validators, DopplerGrades) {
    struct {
        std::string in, grade;
    } cases[] = {
        {"", ""},       {"0.4", "0"},    {"0.5", "LBG"},       {"1.5", "LBG"}, {"1,5", "LBG"},
        {"1.6", "HBG"}, {"2.99", "HBG"}, {"2.9999997", "HBG"}, {"3", "HBG+"},  {"2.9999999", "HBG+"},
        {"4", "HBG+"},  {"  2", "HBG"},  {"0.49999", "0"},
    };
    for (char separator : {'.', ','}) {
        // Both "1.5" and "1,5" must be understood whichever separator is set, so the whole table
        // runs under each.
        SetDecimalSeparator(separator);
        for (const auto& c : cases)
            EXPECT_EQ(DopplerGradeText(c.in), c.grade) << c.in << " separator " << separator;
    }

    // A text the number check refuses is reported in English and graded as 0.
    shared::State().Language.LanguageIndex = 2;
    // French is selected to show that this message does not follow the language. The inner check
    // runs inside the call, while the scripted answer is waiting.
    EXPECT_EQ(Shown([] { EXPECT_EQ(DopplerGradeText("1a5"), "0"); }, 1),
              std::vector<std::string>{">1a5< it is not a valid float number"});
    // The last character is left to the conversion, which raises.
    EXPECT_THROW(DopplerGradeText("15a"), ConvertError);
}
