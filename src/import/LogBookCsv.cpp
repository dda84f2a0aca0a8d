/*
 * Connects the CSV logbook reader to the program's own number, date and message routines. The
 * constructor reads the whole logbook through a set of conversion callbacks, then reports each
 * inconsistent dive and clears the language slots if the file was rejected.
 */
#include "import/LogBookCsv.h"

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/Placeholders.h"
#include "common/Reporter.h"
#include "vcl/SysUtils.h"

namespace imports {

double Dl7TimestampToSeconds(const std::string& timestamp, int /*languageIndex*/) {
    PlaceholderCall("Dl7TimestampToSeconds " + timestamp);
    std::string text = timestamp;
    // A date alone is accepted: "20240315" becomes "20240315000000", which is midnight.
    if (text.size() < 14)
        text.append(14 - text.size(), '0');
    const int year = vcl::StrToInt(text.substr(0, 4));
    const int month = vcl::StrToInt(text.substr(4, 2));
    const int day = vcl::StrToInt(text.substr(6, 2));
    const int hour = vcl::StrToInt(text.substr(8, 2));
    const int minute = vcl::StrToInt(text.substr(10, 2));
    const int second = vcl::StrToInt(text.substr(12, 2));
    const int days = DateTextToDayNumber(vcl::Sprintf("%04d-%02d-%02d", year, month, day));
    // The days are widened to double first, since 86400 times more than 24855 days overflows a
    // 32-bit int. A time of 10:20:30 adds 37230 seconds.
    return static_cast<double>(days) * 86400 + hour * 3600 + minute * 60 + second;
}

LogBookCsvConversions ProgramConversions() {
    LogBookCsvConversions c;
    c.FormatNumber = [](const std::string& text, unsigned width, unsigned decimals, const std::string& mark) {
        return FormatNumberText(text, width, decimals, mark);
    };
    c.TimestampToSeconds = [](const std::string& timestamp) {
        // The language is read at each conversion, not when the callbacks are built.
        return Dl7TimestampToSeconds(timestamp, CurrentLanguage());
    };
    c.StrictNumber = [](const std::string& text) { return vcl::StrToFloat(text); };
    c.GeneralFloatText = [](double value) { return vcl::FloatToStr(value); };
    return c;
}

// Result is filled in the initializer list, so reading is finished before the first report is
// made.
LogBookcsv::LogBookcsv(const std::string& fileName, const std::vector<std::string>& lines)
    : Result(ReadLogBookCsv(lines, fileName, ProgramConversions())) {
    for (const std::string& dive : Result.InconsistentDives)
        Report(MakeFinding(FindingKind::RefusedInput,
                           Text3{"Dati incongruenti nell'immersione " + dive +
                                     ".\n\nE' necessario esportare solo pelagor contenenti dati congruenti.",
                                 "Inconsistent data in this dive " + dive +
                                     ".\n\nIt you can export only the dives with consistent data.",
                                 "Données incongruentes dans la plongée " + dive +
                                     ".\n\nExportez seulement les plongées contenant des données congruentes."}));
    // A result that is not marked as written leaves the slots alone, even when it is invalid.
    if (Result.Written && !Result.Valid)
        LanguageSlots = {"", "", ""};
}

}  // namespace imports
