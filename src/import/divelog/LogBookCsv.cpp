/*
 * Runs the CSV reader with the program's conversions, then tells the user which dives it refused.
 * The reader itself reports nothing: it returns lists of refused dives, which the constructor
 * turns into findings once the whole text is read.
 */
#include "import/divelog/LogBookCsv.h"

#include "dl7/Dl7Syntax.h"

#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SamplingInterval.h"
#include "common/SharedState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

LogBookCsvConversions ProgramConversions() {
    LogBookCsvConversions c;
    c.FormatNumber = [](const std::string& text, unsigned width, unsigned decimals, const std::string& mark) {
        return FormatNumberText(text, width, decimals, mark);
    };
    // Gets 14 digits put together from the date and entry rows, with "00" for the seconds.
    c.TimestampToSeconds = [](const std::string& timestamp) { return dl7::Dl7TimestampToSeconds(timestamp); };
    c.StrictNumber = [](const std::string& text) { return vcl::StrToFloat(text); };
    // Writes a sample's minutes before they are cut to the column: the third sample at 30 s gives
    // 90 / 60 = 1.5.
    c.GeneralFloatText = [](double value) { return vcl::FloatToStr(value); };
    return c;
}

LogBookcsv::LogBookcsv(const std::string& fileName, const std::vector<std::string>& lines)
    : Result(ReadLogBookCsv(lines, fileName, ProgramConversions())) {
    // A dive lands here with no depth at all or with a "0.0" sample; one such dive rejects the
    // whole file.
    for (const std::string& dive : Result.InconsistentDives)
        Report(MakeFinding(FindingKind::RefusedInput,
                           Text3{"Dati incongruenti nell'immersione " + dive +
                                     ".\n\nE' necessario esportare solo immersioni contenenti dati congruenti.",
                                 "Inconsistent data in this dive " + dive +
                                     ".\n\nIt you can export only the dives with consistent data.",
                                 "Données incongruentes dans la plongée " + dive +
                                     ".\n\nExportez seulement les plongées contenant des données congruentes."}));
    // Only dives that passed the depth check are tested for their interval, so no dive column is
    // reported twice.
    for (const auto& [dive, seconds] : Result.IntervalDives)
        Report(MakeFinding(FindingKind::RefusedInput, SamplingIntervalRefusal(dive, seconds)));
    // Written stays false for an empty text, which leaves the slots untouched.
    if (Result.Written && !Result.Valid)
        shared::State().Language.LanguageSlots = {"", "", ""};
}

}  // namespace imports
