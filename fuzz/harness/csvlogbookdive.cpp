// The dive line of a dive computer's CSV export: any bytes as one line. The decoder never throws, shows at
// most one line per field, and leaves every text it sets within the lengths its fields allow.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Check.h"
#include "LanguageStandIn.h"
#include "common/DateTexts.h"
#include "common/Reporter.h"
#include "dl7/Dl7State.h"
#include "import/computers/CsvLogbookDecoder.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDiveImport.h"
#include "vcl/StringList.h"

using namespace common;

namespace {
vcl::TStringList shownLines;
}

// The windows and the date services are not linked: the decoder's lines go into the harness's own list, and the
// duration text has the form of the real one ("00", mm:ss, hh:mm:ss, d:hh:mm:ss).
namespace imports {
vcl::TStrings* SelectTextLines() {
    return &shownLines;
}
}  // namespace imports

namespace common {

std::string HundredthsToTimeText(std::int64_t hundredths) {
    const std::int64_t seconds = hundredths / 100;
    if (seconds <= 0)
        return "00";
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60;
    char text[64];
    if (days > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld:%02lld", static_cast<long long>(days),
                      static_cast<long long>(hours), static_cast<long long>(minutes),
                      static_cast<long long>(seconds % 60));
    else if (hours > 0)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds % 60));
    return text;
}

std::string FormatDateTimeLong(int year, int month, int day, int hour, int minute, int) {
    return std::to_string(day) + " " + std::to_string(month) + " " + std::to_string(year) + " " + std::to_string(hour) +
           ":" + std::to_string(minute);
}

}  // namespace common

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string record(reinterpret_cast<const char*>(data), size);
    CollectedFindings found;
    shownLines.Clear();
    shared::State().Language.LanguageIndex = static_cast<int>(size % 3);

    imports::DecodeCsvLogbookDive(record);

    // The fields the decoder ends: commas outside double quotes (a quoted comma belongs to its field).
    std::size_t commas = 0;
    bool quoted = false;
    for (char c : record) {
        quoted = c == '"' ? !quoted : quoted;
        commas += c == ',' && !quoted;
    }
    FUZZ_CHECK(static_cast<std::size_t>(shownLines.Count()) <= commas);
    for (const std::string& line : shownLines.Lines())
        FUZZ_CHECK(line.size() <= 255 + 64);
    const imports::CurrentDiveTexts& t = imports::State().Main.CurrentDiveValues;
    FUZZ_CHECK(t[imports::ImmCorStrLuogoDiImmersione].size() <= 255);
    if (commas >= 30)
        FUZZ_CHECK(t[imports::ImmCorStrVolumeBomboleInLt].size() >= 2);
    if (commas >= 33)
        FUZZ_CHECK(t[imports::ImmCorStrPressioneIniziale].size() >= 3);
    return 0;
}
