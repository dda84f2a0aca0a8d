// The dive data of a dive chosen from a dive-log file, as its summary shows them and the dive form takes them,
// from any staged texts: the input's lines (cut at CR and LF, as a reader's lines are) fill the dive's texts in
// order; the first byte picks the language, the header's units and whether the file's depths are metres of fresh
// water, the next six the surface interval, duration, recording interval and last profile row. The site's
// pressure and water from the altitude are positive and finite; the rows come in their order, once each, with no
// line end; the dates and hours keep their layout; the dive form keeps no tank above 72 litres and is told so
// exactly when the volume was cut; reading twice gives the same rows and texts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Check.h"
#include "common/GasMixtures.h"
#include "common/Gases.h"
#include "common/Reporter.h"
#include "dl7/Dl7State.h"
#include "dl7/ImportStaging.h"
#include "import/divelog/DiveLogValues.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/Exceptions.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include "LanguageStandIn.h"

using namespace common;
using namespace profile;
using namespace imports;

// The program's tables (the gas table's storage is in xmldialects_tables.cpp: clang cannot build its type; the
// mixture names read here are made in place).
DecoMethodTableData profile::DecoMethodTable;
static_assert(sizeof(GasMixtureTableRecord) == XMLDIALECTS_GAS_TABLE_SIZE);

// The column check of the profile conversion's unit, which the dive data never reach.
namespace common {
bool ValidateSignedDecimalCommaChars(std::string) {
    FUZZ_CHECK(!"the column check was reached");
    return false;
}
}  // namespace common
namespace profile {
bool LoadSaturationState(const std::string&) {
    FUZZ_CHECK(!"a saturation state was loaded");
    return false;
}
}  // namespace profile
namespace imports {
void ShowProfileEcho(const std::vector<std::string>&, const std::string&) {
    FUZZ_CHECK(!"a profile was echoed");
}
}  // namespace imports

namespace {

const char* const kAltitudeUnits[] = {"m", "ft", "ThM", "ThFt", "ThF", "FL", "", "mt"};
const char* const kTemperatureUnits[] = {"C", "F", "K", ""};
const char* const kPressureUnits[] = {"bar", "PSI", "psi", "kPa"};

bool SetUpTables() {
    for (auto& language : GasMixtureTable.MixtureNameTexts)
        for (int m = 0; m < MixtureCount; ++m)
            new (&language[static_cast<std::size_t>(m)]) std::string(m == 0    ? "Aria"
                                                                     : m <= 99 ? "EAN" + std::to_string(m)
                                                                               : "Trimix");
    return true;
}

bool NoLineEnd(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

struct Reading {
    DiveDataValues Values;
    CurrentDiveTexts Current;
    std::string Drop;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool tables = SetUpTables();
    static const auto staging = std::make_unique<dl7::ImportStaging>();
    FUZZ_CHECK(tables);
    if (size < 7)
        return 0;
    const std::uint8_t pick = data[0];
    shared::State().Language.LanguageIndex = pick % 3;
    CollectedFindings findings;
    dl7::ImportStaging& s = *staging;
    s.AltitudeUnit = kAltitudeUnits[(pick >> 2) & 7];
    s.TemperatureUnit = kTemperatureUnits[(pick >> 5) & 3];
    s.TankPressureUnit = kPressureUnits[(pick >> 1) & 3];
    s.TankVolumeUnit = pick & 0x80 ? "CF" : "L";
    FileState().ImportSubKind = pick & 0x10 ? "KelDl7Zxl" : "SmartTrakItaliano";

    dl7::StagedDive& dive = s.Dives[0];
    dive.SurfaceIntervalSeconds = 3.0 * (data[1] | data[2] << 8);
    dive.DurationSeconds = 2.0 * (data[3] | data[4] << 8);
    dive.RecordingIntervalSeconds = data[5];
    dive.LastProfileRowIndex = static_cast<std::int8_t>(data[6]) * 8;
    vcl::TStringList lines;
    lines.SetText(std::string(reinterpret_cast<const char*>(data) + 7, size - 7));
    std::string* const texts[] = {&dive.LeaveSurface,
                                  &dive.ReachSurface,
                                  &s.TimeZone,
                                  &dive.AirTemperature,
                                  &dive.TankVolume,
                                  &dive.O2Mode,
                                  &dive.RebreatherDiluentGas,
                                  &dive.AltitudeOfTheDiveSite,
                                  &dive.MaximumDepth,
                                  &dive.MinWaterTemperature,
                                  &dive.InitialMix,
                                  &dive.MaximumTankPressure,
                                  &dive.MinimumTankPressure,
                                  &dive.PressureDrop,
                                  &dive.InitialDiluentPressure,
                                  &dive.FinalDiluentPressure,
                                  &dive.MixtureList,
                                  &dive.FinalMix};
    int next = 0;
    for (std::string* field : texts)
        *field = next < lines.Count() ? lines[next++] : std::string();

    SettleSitePressure(s, dive);
    const ProfileSampleArrays& site = SampleArrays();
    FUZZ_CHECK(std::isfinite(site.SurfacePressure) && site.SurfacePressure > 0);
    FUZZ_CHECK(site.WaterSpecificWeight == 1.0f || site.WaterSpecificWeight == 1.0256426f);

    // A mixture code whose digits the integer conversion refuses raises its error, as the gas code reader is
    // meant to (the import that staged it has met it first): the summary then stops there.
    bool codeRaises = false;
    for (const std::string* code : {&dive.InitialMix, &dive.FinalMix}) {
        try {
            if (!code->empty())
                GasCodeToNumber(*code);
        } catch (const vcl::ConvertError&) {
            codeRaises = true;
        }
    }
    if (codeRaises) {
        bool raised = false;
        try {
            ReadDiveDataValues(s, dive);
        } catch (const vcl::ConvertError&) {
            raised = true;
        }
        FUZZ_CHECK(raised);
        return 0;
    }

    const auto read = [&] {
        Reading r;
        r.Values = ReadDiveDataValues(s, dive);
        r.Current = imports::State().Main.CurrentDiveValues;
        r.Drop = dl7::State().DiveDetailsDl7.Text(dl7::PressureDropText);
        return r;
    };
    const Reading first = read();
    int last = -1;
    for (const DiveDataValue& row : first.Values.Rows) {
        FUZZ_CHECK(static_cast<int>(row.Row) > last);
        last = static_cast<int>(row.Row);
        FUZZ_CHECK(NoLineEnd(row.Value) && NoLineEnd(row.Suffix));
        if (row.Row == DiveDataRow::StartDate || row.Row == DiveDataRow::EndDate)
            FUZZ_CHECK(row.Value.size() == 10 && row.Value[2] == '/' && row.Value[5] == '/');
        if (row.Row == DiveDataRow::StartHour || row.Row == DiveDataRow::EndHour)
            FUZZ_CHECK(row.Value.size() == 8 && row.Value[2] == ':' && row.Value[5] == ':');
    }
    for (const std::string& text : first.Current.Text)
        FUZZ_CHECK(NoLineEnd(text));
    const std::string& volume = first.Current[ImmCorStrVolumeBomboleInLt];
    if (!dive.TankVolume.empty()) {
        FUZZ_CHECK(!(StagedFloat(volume) > 72));
        if (first.Values.TankVolumeCapped)
            FUZZ_CHECK(volume == "72");
    } else {
        FUZZ_CHECK(!first.Values.TankVolumeCapped);
    }

    const Reading second = read();
    FUZZ_CHECK(second.Current.Text == first.Current.Text && second.Drop == first.Drop);
    FUZZ_CHECK(second.Values.Rows.size() == first.Values.Rows.size() &&
               second.Values.TankVolumeCapped == first.Values.TankVolumeCapped);
    for (std::size_t i = 0; i < first.Values.Rows.size(); ++i)
        FUZZ_CHECK(second.Values.Rows[i].Value == first.Values.Rows[i].Value &&
                   second.Values.Rows[i].Suffix == first.Values.Rows[i].Suffix);
    return 0;
}
