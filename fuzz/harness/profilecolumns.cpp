// The columns of a DL7, SmartTrak or logbook dive turned into the staged profile record, on any columns. The first
// byte picks the file's sub-kind, whether the dive computer left its sixteen start tensions, the language, and
// whether the gas and tank-volume columns are there; the next three bytes are the site pressure, the water and
// the tensions' level; the rest is the depth, temperature, pressure, gas and volume columns, separated by line
// feeds (a SmartTrak gas column is made from its text as the reader makes it). A column the check refuses changes
// nothing; otherwise the record is one the program's reader takes, with its counts within its arrays, only finite
// numbers, the surface at both ends and the arrays emptied.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "common/GasMixtures.h"
#include "common/Gases.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "import/divelog/ProfileColumns.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/Exceptions.h"
#include "vcl/GlobalState.h"

#include "LanguageStandIn.h"

using namespace common;
using namespace profile;

// The program's tables (the gas table's storage is in xmldialects_tables.cpp: clang cannot build its type; the
// texts the builders read are made in place).
DecoMethodTableData profile::DecoMethodTable;
static_assert(sizeof(GasMixtureTableRecord) == XMLDIALECTS_GAS_TABLE_SIZE);

// The column check, as the program's: digits, blanks, minus signs and commas, no comma leading a lone one (its
// unit holds texts this build cannot compile).
namespace common {
bool ValidateSignedDecimalCommaChars(std::string text) {
    for (char c : text)
        if (!(c == ' ' || c == '-' || c == ',' || (c >= '0' && c <= '9')))
            return false;
    return !(std::count(text.begin(), text.end(), ',') == 1 && text.front() == ',');
}
}  // namespace common
// No dive of the harness chains on a saturation state file.
namespace profile {
bool LoadSaturationState(const std::string&) {
    FUZZ_CHECK(!"a saturation state was loaded");
    return false;
}
}  // namespace profile

static std::vector<std::string> echoLines;
static std::string echoCaption;
static int echoes = 0;
namespace imports {
void ShowProfileEcho(const std::vector<std::string>& lines, const std::string& caption) {
    echoLines = lines;
    echoCaption = caption;
    ++echoes;
}
}  // namespace imports

namespace {

// The sub-kinds the dive-log import detects (SmartTrak and DL7 twice: the most used).
const char* const kKinds[] = {"SmartTrakItaliano", "KelDl7Zxl",   "KelDl7Zxu", "PCLogBook",
                              "csvAsulab23",       "csvAsulab30", "KelDl7Zxl", "SmartTrakItaliano"};

bool SetUpTables() {
    GasMixtureTable.MixtureFraction[0][GasOxygen] = 0.21f;
    GasMixtureTable.MixtureFraction[0][GasNitrogen] = 0.79f;
    for (int m = 1; m < MixtureCount; ++m) {
        const float oxygen = m <= 99 ? m * 0.01f : 0.5f;
        GasMixtureTable.MixtureFraction[static_cast<std::size_t>(m)][GasOxygen] = oxygen;
        GasMixtureTable.MixtureFraction[static_cast<std::size_t>(m)][m <= 100 ? GasNitrogen : GasHelium] = 1 - oxygen;
    }
    const char* const symbols[] = {"O2", "N2", "CO2", "He", "Ar", "Ne", "X", "H2O"};
    for (std::size_t g = 0; g < GasComponentCount; ++g)
        new (&GasMixtureTable.GasComponentSymbols[g]) std::string(symbols[g]);
    for (auto& language : GasMixtureTable.MixtureNameTexts)
        for (std::string& name : language)
            new (&name) std::string("Miscela");
    // The 16-compartment method the computer's tensions map onto, and two more.
    for (int m : {0, 3, 8}) {
        DecoMethodTable.MethodEnabled[static_cast<std::size_t>(m)] = 1;
        DecoMethodTable.CompartmentCount[static_cast<std::size_t>(m)] = m == 8 ? 16 : 6;
        for (int c = 0; c < 16; ++c)
            DecoMethodTable.HalfTime[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)] =
                c == 5 && m == 3 ? 0.0f : 4.0f * static_cast<float>(c + 1) * static_cast<float>(c + 1);
    }
    return true;
}

float Between(std::uint8_t byte, float low, float high) {
    return low + (high - low) * static_cast<float>(byte) / 255.0f;
}

bool AllFinite(const float* values, std::size_t count) {
    return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = SetUpTables();
    FUZZ_CHECK(ready);
    if (size < 4)
        return 0;
    const std::uint8_t pick = data[0];
    const std::string kind = kKinds[pick & 7];
    const bool smartTrak = kind == "SmartTrakItaliano";
    const bool computerTensions = (pick & 8) != 0;
    shared::State().Language.LanguageIndex = (pick >> 4) % 3;
    const bool withVolume = (pick & 0x40) != 0;
    const bool withGas = (pick & 0x80) == 0;

    // What the reading tells (a number it cannot read) is collected, never shown.
    CollectedFindings found;
    // The columns, each up to the next line feed.
    std::array<std::string, 5> columns;
    std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    for (std::string& column : columns) {
        const std::size_t end = rest.find('\n');
        column = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::string& depths = columns[0];
    if (!withGas)
        columns[3].clear();
    else if (smartTrak) {
        // The reader writes the dive's gas text's code for every sample.
        std::string code;
        try {
            code = GasDescriptionToCode(columns[3]);
        } catch (const vcl::ConvertError&) {
            return 0;  // the reader's own error: the dive is not read
        }
        FUZZ_CHECK(code.size() == 51);
        columns[3].clear();
        for (std::size_t i = 0; i < depths.size() / 7; ++i)
            columns[3] += code;
    }
    if (!withVolume)
        columns[4].clear();

    shared::State().ImportTankVolumeText.clear();
    imports::ImportState& state = imports::State();
    state.Main.NoImportableProfile = 0;
    state.Main.DiveStartStamp = "2024-05-06 07-08-09";
    imports::ImportFileState& file = imports::FileState();
    file.ImportSubKind = kind;
    file.ProfileReadyMark = 0;
    file.ImportedDiveLabel.clear();
    imports::ProfileSampleArrays& arrays = imports::SampleArrays();
    arrays.SurfacePressure = Between(data[1], 0.6f, 1.1f);
    arrays.WaterSpecificWeight = Between(data[2], 0.99f, 1.05f);
    DiveComputerTensions& tensions = profile::State().DiveComputerTensions;
    tensions = {};
    if (computerTensions) {
        tensions.Table16[0] = arrays.SurfacePressure;
        tensions.Table16[1] = arrays.WaterSpecificWeight;
        for (std::size_t k = 2; k < tensions.Table16.size(); ++k)
            tensions.Table16[k] = Between(data[3], 0.5f, 3.0f) + 0.01f * static_cast<float>(k);
    }
    profile::State().Main.ImportedProfileFile.clear();
    GfsRecord& r = file.StagedGfsRecord;
    // What the reading stage leaves before the columns are turned: an earlier dive's record, its own interval.
    std::memset(static_cast<void*>(&r), 0x5A, sizeof r);
    r.Interval_between_samplings_seconds = smartTrak ? 20.0f : 10.0f;
    static GfsRecord before;
    before = r;
    const float atm = computerTensions ? tensions.Table16[0] : arrays.SurfacePressure;
    echoes = 0;

    try {
        imports::ProfileColumnsToGfs(columns[0], columns[1], columns[2], columns[3], columns[4]);
    } catch (const vcl::ConvertError&) {
        // A gas code whose digits the integer conversion cannot read ("2.5 ") raises its error, as the
        // gas code reader is meant to: the dive is then not imported, and nothing of it is staged.
        FUZZ_CHECK(std::memcmp(&before, &r, sizeof r) == 0);
        FUZZ_CHECK(file.ProfileReadyMark == 0 && echoes == 0);
        return 0;
    }

    const bool refused = state.Main.NoImportableProfile != 0;
    bool charsOk = true;
    for (int c = 0; c < 3; ++c)
        charsOk = charsOk && ValidateSignedDecimalCommaChars(columns[static_cast<std::size_t>(c)]);
    FUZZ_CHECK(refused == !charsOk);
    if (refused) {
        FUZZ_CHECK(std::memcmp(&before, &r, sizeof r) == 0);
        FUZZ_CHECK(file.ProfileReadyMark == 0 && echoes == 0);
        return 0;
    }
    FUZZ_CHECK(file.ProfileReadyMark == 1 && echoes == 1);
    FUZZ_CHECK(!echoLines.empty() && echoLines.back() == "24704");
    FUZZ_CHECK(file.ImportedDiveLabel == std::string(r.Date_and_hour));
    FUZZ_CHECK(echoCaption.size() >= file.ImportedDiveLabel.size() &&
               echoCaption.compare(echoCaption.size() - file.ImportedDiveLabel.size(), std::string::npos,
                                   file.ImportedDiveLabel) == 0);

    // The program's reader takes the record as it was staged.
    static GfsRecord read;
    read = GfsRecord{};
    const std::array<float, GfsGasCount> air{0.21f, 0.79f};
    const GfsDecoded decoded = DecodeGfs(GfsBytes(r), air, read);
    FUZZ_CHECK(decoded.Problem == GfsProblem::None && decoded.Version == GfsVersion::Current);

    const int count = static_cast<int>(std::min<std::size_t>(depths.size() / 7, imports::ImportedSampleCapacity));
    const int n = std::min(count + 1, GfsMaxSamples);
    FUZZ_CHECK(r.Number_of_samplings == n && r.Number_of_sensors == GfsSensorCount);
    for (int i = 0; i < GfsMaxSamples; ++i)
        FUZZ_CHECK(r.Running_number_of_the_gas_mixture[i] >= 0 &&
                   r.Running_number_of_the_gas_mixture[i] <= GfsHighestMixture);
    // Only finite numbers.
    const float scalars[] = {r.Interval_between_samplings_seconds,
                             r.Specific_weight_of_water_kilogram_on_liter,
                             r.Specific_weight_of_air_gram_on_normal_liter,
                             r.Specific_weight_of_gas_mixture_gram_on_normal_liter,
                             r.Percentage_in_volume_of_inert_gas,
                             r.Inner_volume_of_bottles_liters,
                             r.Surface_pause_minutes,
                             r.Initial_Value0,
                             r.Initial_Value1};
    FUZZ_CHECK(AllFinite(scalars, std::size(scalars)));
    FUZZ_CHECK(AllFinite(r.SensorMinOutput, 4) && AllFinite(r.SensorMaxOutput, 4) && AllFinite(r.SensorMinValue, 4) &&
               AllFinite(r.SensorMaxValue, 4));
    FUZZ_CHECK(AllFinite(&r.Running_Percentage_in_volume[0][0], GfsGasCount * GfsMaxSamples));
    FUZZ_CHECK(AllFinite(r.Running_inner_volume_of_bottles_liters, GfsMaxSamples));
    FUZZ_CHECK(AllFinite(&r.Initial_ValueM[0][0], GfsMethodCount * GfsCompartmentCount));
    // The dive starts at the surface and ends there with one sample after its own; a depth is never above it and
    // never past the channel's top.
    const std::int32_t surface = r.Samples[1][0];
    const long double step = (static_cast<long double>(r.SensorMaxValue[1]) - r.SensorMinValue[1]) /
                             (static_cast<long double>(r.SensorMaxOutput[1]) - r.SensorMinOutput[1]);
    FUZZ_CHECK(std::fabs(r.SensorMinValue[1] + (surface - r.SensorMinOutput[1]) * step - atm) <= step);
    for (int i = 1; i < GfsMaxSamples; ++i) {
        if (i >= n - 1) {
            FUZZ_CHECK(r.Samples[1][i] == surface);
            continue;
        }
        FUZZ_CHECK(r.Samples[1][i] <= r.SensorMaxOutput[1]);
        if (depths.substr(static_cast<std::size_t>(i) * 7, 7).find('-') == std::string::npos)
            FUZZ_CHECK(r.Samples[1][i] >= surface);
    }
    // The samples have reached the record: the arrays are empty for the next import.
    for (int i = 0; i < GfsMaxSamples; ++i)
        FUZZ_CHECK(arrays.SampleDepths[static_cast<std::size_t>(i)] == 0 &&
                   arrays.SampleGasNumbers[static_cast<std::size_t>(i)] == 0 &&
                   arrays.SampleBottleVolumes[static_cast<std::size_t>(i)] == 0);
    return 0;
}
