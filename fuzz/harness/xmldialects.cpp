// The two foreign XML dialect readers on any bytes as the lines of an XML dive file. The first byte picks the
// dialect, the language, the dive asked for (0 lists the dives) and the key the file was recognised by; the
// rest is the text, split as a loaded file is. A reader stops early only after the wanted dive's end, keeps its
// samples within the arrays and leaves a version key its profile reader knows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/xml/DiveMaresProfile.h"
#include "import/xml/XmlDialects.h"
#include "import/xml/XmlSelectLines.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"

// The language service without windows; the readers' information boxes are passed over.
#define LANGUAGE_STAND_IN_ALLOWS_BOXES
#include "LanguageStandIn.h"

using namespace common;
using namespace profile;

// The date and duration texts, and the digit check, in their shapes: the services' units hold texts this
// build cannot compile.
namespace common {
std::string FormatDateTimeLong(int year, int month, int day, int hour, int minute, int) {
    return std::to_string(day) + " " + std::to_string(month) + " " + std::to_string(year) + " " + std::to_string(hour) +
           ":" + std::to_string(minute);
}
std::string HundredthsToTimeText(std::int64_t hundredths) {
    const std::int64_t seconds = hundredths / 100;
    if (seconds <= 0)
        return "00";
    const auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24;
    std::string text = days > 0 ? std::to_string(days) + ":" : "";
    if (days > 0 || hours > 0)
        text += two(hours) + ":";
    return text + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}
bool ValidateIntegerChars(std::string text, bool quiet) {
    for (char c : text)
        if (c < '0' || c > '9') {
            if (!quiet)
                ShowInformation(text);
            return false;
        }
    return true;
}
}  // namespace common

// The program's tables: air as mixture 0 and one method of three compartments.
DecoMethodTableData profile::DecoMethodTable;
// Defined in xmldialects_tables.cpp.
static_assert(sizeof(GasMixtureTableRecord) == XMLDIALECTS_GAS_TABLE_SIZE);
static bool SetUpTables() {
    DecoMethodTable.MethodEnabled[0] = 1;
    DecoMethodTable.CompartmentCount[0] = 3;
    DecoMethodTable.HalfTime[0][0] = 5;
    DecoMethodTable.HalfTime[0][1] = 30;
    DecoMethodTable.HalfTime[0][2] = 1000;
    GasMixtureTable.MixtureFraction[0][0] = 0.21f;
    GasMixtureTable.MixtureFraction[0][1] = 0.79f;
    return true;
}

// The selection and text windows: what reaches them is kept to be checked.
static std::vector<std::string> listLines, summaryLines;
namespace imports {
void AddDiveListLine(const std::string& line) {
    listLines.push_back(line);
}
void AddSummaryLine(const std::string& line) {
    summaryLines.push_back(line);
}
void ShowProfileEcho(const std::vector<std::string>& lines, const std::string&) {
    FUZZ_CHECK(!lines.empty() && lines.back() == "24704");
}
void HideImportProgressBar() {}
}  // namespace imports

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool tables = SetUpTables();
    FUZZ_CHECK(tables);
    vcl::ResetGlobalState();
    if (size == 0)
        return 0;
    static const char* const kKeys[] = {"DIVE", "Model", "Model2122", "Model2124", "Model2125", "DIVE", "DIVE", "2.2"};
    const std::uint8_t pick = data[0];
    const bool mares = (pick & 1) != 0;
    shared::State().Language.LanguageIndex = (pick >> 1) % 3;
    const int dive = (pick >> 3) & 3;
    imports::FileState().ImportSubKind = kKeys[(pick >> 5) & 7];
    listLines.clear();
    summaryLines.clear();

    vcl::TStringList lines;
    lines.SetText(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const int count = lines.Count();

    CollectedFindings found;
    imports::XmlScanState state;
    state.DiveIndex = dive;
    const bool toEnd = mares ? imports::RunDiveMaresBranch(lines, state) : imports::RunDiveSmartProBranch(lines, state);
    FUZZ_CHECK(lines.Count() == count);
    FUZZ_CHECK(toEnd != state.WantedDiveRead);
    if (!toEnd)
        FUZZ_CHECK(dive != 0 && state.DiveCounter == dive);
    FUZZ_CHECK(!state.ProfileRequest);
    FUZZ_CHECK(state.DiveCounter >= 0 && state.DiveCounter <= count);
    // The list pass lists; only a fill pass decodes (but for elements before the first dive).
    if (dive != 0)
        FUZZ_CHECK(listLines.empty());
    const imports::ProfileSampleArrays& samples = imports::SampleArrays();
    FUZZ_CHECK(samples.SampleCount >= 0 && samples.SampleCount <= imports::ImportedSampleCapacity);
    if (mares)
        FUZZ_CHECK(imports::MaresSampleWidth(imports::FileState().ImportSubKind) != 0);
    return 0;
}
