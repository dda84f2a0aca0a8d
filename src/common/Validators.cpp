/*
 * Judges, cleans and converts the text of input fields. The Validate functions hand their text and
 * a rule for one character to ScanChars, which passes each refused character to RefuseChar; that
 * fills the language slots, then shows or logs the message. Texts with a dash layout or a decimal
 * mark go on to DashLayout or CheckMarks. The Clean functions build a new text from the characters
 * they keep and tell nobody. The shared state says whether diagnostic messages appear and names
 * the file AppendErrorReportEntry writes to.
 */
#include "common/Validators.h"

#include <algorithm>
#include <functional>
#include "common/SharedState.h"

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"

namespace common {

namespace {

// Who hears about a refused character.
enum class Speak { Always, Diagnostic, Never };

// The language-specific endings of a character message, which all open with "Il carattere "c"" and its
// translations. Some French texts have two blanks before the quote; they are kept as the program has them.
struct CharMessage {
    // For a refused character these three are endings, put behind the quoted character; CheckMarks
    // shows them as whole sentences instead, as in kRepeatedComma.
    std::string italian;
    std::string english;
    std::string french;
    // Read by RefuseChar alone; the whole sentences given to CheckMarks ignore it.
    bool frenchTwoBlanks = false;
};

// Fills the slots with the message for `c`, shows it when it should, and logs it when asked.
void RefuseChar(char c, const CharMessage& m, Speak speak, bool report) {
    // The slots are filled before `speak` is looked at, so even a silent refusal overwrites them.
    const std::string quoted = std::string("\"") + c + "\"";
    Slots("Il carattere " + quoted + m.italian, "The character " + quoted + m.english,
          std::string(m.frenchTwoBlanks ? "Le caract\xE8re  " : "Le caract\xE8re ") + quoted + m.french);
    if (speak == Speak::Always || (speak == Speak::Diagnostic && shared::State().DiagnosticMode))
        ShowInformation(CurrentSlot());
    if (report)
        AppendErrorReportEntry(CurrentSlot());
}

// The scan shared by every validator: each refused character gets its own message, in the order of the text.
bool ScanChars(const std::string& text, const std::function<bool(unsigned char)>& allowed, const CharMessage& m,
               Speak speak, bool report = false) {
    // The scan does not stop at the first refusal: "1a2b" checked for digits gives two messages.
    // An empty text has nothing to refuse and passes.
    bool ok = true;
    for (char c : text) {
        if (!allowed(static_cast<unsigned char>(c))) {
            RefuseChar(c, m, speak, report);
            ok = false;
        }
    }
    return ok;
}

void ShowSlots(const std::string& italian, const std::string& english, const std::string& french) {
    ShowInformation(Slots(italian, english, french));
}

// The character at a 1-based position, or 0 past the end (which is not "-").
char At(const std::string& text, size_t position) {
    return position <= text.size() ? text[position - 1] : '\0';
}

// Positions 3 and 6 hold "-", every other position up to `length` does not.
bool DashLayout(const std::string& text, size_t length) {
    // Missing positions read as 0, so a text shorter than six characters, the empty one included,
    // fails at position 3 or 6.
    for (size_t p = 1; p <= length; ++p) {
        const bool dash = At(text, p) == '-';
        if (dash != (p == 3 || p == 6))
            return false;
    }
    return true;
}

// Repeated and leading decimal marks, after the character scan.
bool CheckMarks(const std::string& text, char mark, bool repeatRule, const CharMessage& repeated,
                const CharMessage& leading) {
    const auto count = std::count(text.begin(), text.end(), mark);
    bool ok = true;
    // With two marks only this rule can speak: ",1,2" is told as repeated, not as leading, since
    // the test below wants exactly one mark.
    if (repeatRule && count > 1) {
        ShowSlots(repeated.italian, repeated.english, repeated.french);
        ok = false;
    }
    // A count of 1 proves that the text is not empty, which front() requires.
    if (count == 1 && text.front() == mark) {
        ShowSlots(leading.italian, leading.english, leading.french);
        ok = false;
    }
    return ok;
}

const CharMessage kNumberChar{" non \xE8 consentito nei numeri.", " it is not agreed in the numbers.",
                              " n'est pas autoris\xE9 dans les nombres."};
const CharMessage kRepeatedComma{"Il carattere \",\" \xE8 duplicato.", "The character \",\" it is duplicated.",
                                 "Le caract\xE8re \",\" est dupliqu\xE9."};
// The French text is cut into pieces because a hex escape takes in every hex digit that follows:
// \xE9 written directly before "c" or "d" would be read as one longer escape.
const CharMessage kLeadingComma{"Il carattere \",\" deve essere preceduto da un numero.",
                                "The character \",\" must be preceded from a number.",
                                "Le caract\xE8re \",\" doit etre pr\xE9"
                                "c\xE9"
                                "d\xE9 d'un nombre."};

}  // namespace

// The letter range is plain A to Z, so lower case and accented capitals are refused; the empty
// text passes.
bool ValidateCodeChars(std::string text) {
    return ScanChars(
        text,
        [](unsigned char c) { return c == ' ' || c == '\'' || c == '-' || vcl::IsDigit(c) || (c >= 'A' && c <= 'Z'); },
        {" non \xE8 consentito.", " it is not agreed.", " n'est pas autoris\xE9."}, Speak::Always);
}

bool ValidateFileNameChars(std::string text) {
    return ScanChars(
        text, [](unsigned char c) { return c == ' ' || c == '_' || vcl::IsDigit(c) || vcl::IsAsciiLetter(c); },
        {" non \xE8 consentito nei nomi di files.", " it is not agreed in the files name.",
         " n'est pas autoris\xE9 dans les noms des fichiers."},
        Speak::Always);
}

bool ValidateDateChars(std::string text) {
    // Works on the by-value copy: 01/02/2024 is judged as 01-02-2024, but the caller's text keeps
    // its slashes.
    std::replace(text.begin(), text.end(), '/', '-');
    const bool charsOk = ScanChars(
        text, [](unsigned char c) { return c == '-' || vcl::IsDigit(c); },
        {" non \xE8 consentito nelle date.", " it is not agreed in the dates.",
         " n'est pas autoris\xE9 dans les dates.", true},
        Speak::Always);
    if (!charsOk)
        return false;
    // Only the marks and their places are judged, not the calendar: 45-13-2024 passes.
    if (!DashLayout(text, 10)) {
        ShowSlots("Il carattere \"-\" non \xE8 posizionato correttamente nella data.",
                  "The character \"-\" it is not posizionato correctly in the date.",
                  "Le caract\xE8re \"-\" n'est pas correctement plac\xE9 dans la date.");
        return false;
    }
    return true;
}

// A refused character does not end the test: "12:30:00" gives one message for each colon and a
// third for the layout, because positions 3 and 6 hold no "-".
bool ValidateHourChars(std::string text) {
    bool ok = ScanChars(
        text, [](unsigned char c) { return c == '-' || vcl::IsDigit(c); },
        {" non \xE8 consentito nelle ore.", " it is not agreed in the hours.",
         " n'est pas autoris\xE9 dans les heures.", true},
        Speak::Always);
    if (!DashLayout(text, 8)) {
        ShowSlots("Il carattere \"-\" non \xE8 posizionato correttamente nell'ora.",
                  "The character \"-\" it is not posizionato correctly in the hour.",
                  "Le caract\xE8re \"-\" n'est pas correctement plac\xE9 dans l'heure.");
        ok = false;
    }
    return ok;
}

// With `quiet` the answer is the same and no box opens, but RefuseChar still fills the language
// slots. The empty text passes here, unlike in IsDigitsOnly.
bool ValidateIntegerChars(std::string text, bool quiet) {
    return ScanChars(text, vcl::IsDigit,
                     {" non \xE8 consentito negli interi.", " it is not agreed in the entire ones.",
                      " n'est pas autoris\xE9 dans les entiers.", true},
                     quiet ? Speak::Never : Speak::Always);
}

// all_of answers true for an empty range, so emptiness has to be tested on its own.
bool IsDigitsOnly(std::string text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return vcl::IsDigit(static_cast<unsigned char>(c)); });
}

// Passing does not promise a number: the empty text, blanks alone and "1 2" are all accepted.
bool ValidateIntegerOrEmpty(std::string text) {
    return ScanChars(
        text, [](unsigned char c) { return c == ' ' || vcl::IsDigit(c); },
        {" non \xE8 consentito negli interi o nulli.", " it is not agreed in the entire ones or nuls.",
         " n'est pas autoris\xE9 dans les entiers ou les nuls.", true},
        Speak::Diagnostic, true);
}

// Each character of `extra` is allowed by itself, in any place and number; an empty `extra` leaves
// digits only. The message quotes `extra` as a whole.
bool ValidateIntegerLogged(std::string text, std::string extra) {
    return ScanChars(
        text,
        [&extra](unsigned char c) { return vcl::IsDigit(c) || extra.find(static_cast<char>(c)) != std::string::npos; },
        {" non \xE8 consentito negli interi o " + extra + ".", " it is not agreed in the entire ones or " + extra + ".",
         " n'est pas autoris\xE9 dans les entiers ou " + extra + ".", true},
        Speak::Diagnostic, true);
}

// `report` keeps its default of false, so unlike the two checks above nothing reaches the error
// report.
bool ValidateSignedIntegerOrEmpty(std::string text) {
    return ScanChars(
        text, [](unsigned char c) { return c == ' ' || c == '-' || vcl::IsDigit(c); },
        {" non \xE8 consentito negli interi o nulli con segno.", " it is not agreed in the entire ones or nuls.",
         " n'est pas autoris\xE9 dans les entiers ou nuls avec signe."},
        Speak::Diagnostic);
}

bool ValidateDecimalCommaChars(std::string text) {
    bool ok = ScanChars(
        text, [](unsigned char c) { return c == ',' || vcl::IsDigit(c); }, kNumberChar, Speak::Always);
    // CheckMarks stands before `ok` so that && cannot skip it: "a,5,6" gets the message for "a"
    // and also the one for the repeated comma.
    return CheckMarks(text, ',', true, kRepeatedComma, kLeadingComma) && ok;
}

bool ValidateSignedDecimalCommaChars(std::string text) {
    bool ok = ScanChars(
        text, [](unsigned char c) { return c == ' ' || c == '-' || c == ',' || vcl::IsDigit(c); }, kNumberChar,
        Speak::Always);
    // With the repeat rule off, kRepeatedComma is never shown and "1,2,3" passes. Only a comma in
    // first place counts as leading, so "-,5" passes too.
    return CheckMarks(text, ',', false, kRepeatedComma, kLeadingComma) && ok;
}

bool ValidateDopplerValueChars(std::string text) {
    bool ok = ScanChars(
        text, [](unsigned char c) { return c == '.' || vcl::IsDigit(c); },
        {" non \xE8 consentito nei valori numerici doppler.", " it is not agreed in the doppler numbers.",
         " n'est pas autoris\xE9 dans les valeurs num\xE9riques doppler."},
        Speak::Always);
    // The comma rules applied to a point: "1.5" passes, ".5" and "1.2.3" are refused.
    return CheckMarks(text, '.', true,
                      {"Il carattere \".\" \xE8 duplicato.", "The character \".\" it is duplicated.",
                       "Le caract\xE8re \".\" est dupliqu\xE9."},
                      {"Il carattere \".\" deve essere preceduto da un numero.",
                       "The character \".\" must be preceded from a number.",
                       "Le caract\xE8re \".\" doit etre pr\xE9"
                       "c\xE9"
                       "d\xE9 d'un nombre."}) &&
           ok;
}

// Each character is judged against what has been kept so far, not against the typed text:
// "x--12,3,4" loses the "x", the second minus and the second comma and gives "-12,34". The result
// may be empty.
std::string CleanSignedDecimalText(std::string text) {
    std::string result;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!vcl::IsDigit(u) && c != ',' && c != '-')
            continue;
        // A minus counts only while nothing has been kept, so "5-3" becomes "53".
        if (c == '-' && !result.empty())
            continue;
        if (c == ',' && result.find(',') != std::string::npos)
            continue;
        result += c;
    }
    // A comma alone holds no digit and is cleared, while ",5" stays as it is.
    if (result == ",")
        result.clear();
    // "-," keeps the minus and drops the comma, as if the comma typed right after the sign had been refused.
    if (result.compare(0, 2, "-,") == 0)
        result.erase(1, 1);
    return result;
}

// The comma and the minus are dropped like any other character: "-12,5" gives "125".
std::string CleanDecimalText(std::string text) {
    std::string result;
    for (char c : text) {
        if (vcl::IsDigit(static_cast<unsigned char>(c)))
            result += c;
    }
    return result;
}

std::string CleanCoordinateText(std::string text) {
    // This has to come first, since the cleaning drops points: "45.5" would end as "455". Of
    // several marks the first stays, so "1.234,5" gives "1,2345".
    std::replace(text.begin(), text.end(), '.', ',');
    return CleanSignedDecimalText(std::move(text));
}

// Only picks the wording; the range test and the showing are left to the caller, and the language
// slots are not touched.
Text3 CoordinateOutOfRangeText(bool longitude) {
    if (longitude)
        return {"E' stato digitato un valore di longitudine superiore ai 180\xB0",
                "It has been inserted a value of longitude upper to the 180\xB0",
                "Une valeur de longitude sup\xE9rieure \xE0 180\xB0 a \xE9t\xE9 ins\xE9r\xE9"
                "e"};
    return {"E' stato digitato un valore di latitudine superiore ai 90\xB0",
            "It has been inserted a value of latitude upper to the 90\xB0",
            "Une valeur de latitude sup\xE9rieure \xE0 90\xB0 a \xE9t\xE9 ins\xE9r\xE9"
            "e"};
}

// Inner blanks count as well as leading ones: " 5" gives "05" and "1 2" gives "102".
std::string BlanksToZeros(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '0');
    return text;
}

std::string CommaToPoint(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::string DopplerGradeText(std::string text) {
    // An empty field stays empty and is not graded as a zero, which would give "0".
    if (text.empty())
        return std::string();
    const float v = TextToFloat(text);
    if (v < 0.5f)
        return "0";
    // Both ends belong to this band: 0.5 and 1.5 give LBG.
    if (v <= 1.5f)
        return "LBG";
    // The float next below 3 is about 2.9999998, so the split falls exactly at 3: 2.9 is HBG, 3 is
    // HBG+.
    if (static_cast<double>(v) < 2.9999999999)
        return "HBG";
    return "HBG+";
}

void AppendErrorReportEntry(const std::string& message) {
    const std::string& path = shared::State().ProgramPaths.ErrorReportFile;
    if (path.empty())
        return;
    std::string entry;
    std::string old;
    // The old content is read only to choose the separator. A file ending in "abc" gets two line
    // ends before the entry, one ending in a line break gets one, and a file that cannot be read
    // gets none.
    if (vcl::ReadFileBytes(path, old)) {
        // An unfinished last line is ended first, then one empty line parts the entries.
        if (!old.empty() && old.back() != '\n' && old.back() != '\r')
            entry += "\r\n";
        entry += "\r\n";
    }
    // Called for its effect, before the stamp is read from the shared state; keep this order.
    NowTexts();
    entry += shared::State().DateTimeTexts.FileNameStamp + " Versione " + shared::State().ProgramVersion + "\r\n";
    entry += message + "\r\n";
    // Separator, heading and message go out together in a single append.
    vcl::AppendFileAtomic(path, entry);
}

}  // namespace common
