#include "import/divelog/DiveLogValues.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/DateTexts.h"
#include "common/GasMixtures.h"
#include "common/Gases.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SiteAltitude.h"
#include "common/Units.h"
#include "dl7/Dl7State.h"
#include "dl7/Dl7Units.h"
#include "import/divelog/ProfileColumns.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

const std::string kSecondsMark = "\"";
const std::string kMinutesMark = "'";

std::string Cut(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

// dd/mm/yyyy and hh:mm:ss of a padded yyyymmddhhmmss text.
std::string SlashDate(const std::string& moment) {
    return Cut(moment, 6, 2) + "/" + Cut(moment, 4, 2) + "/" + Cut(moment, 0, 4);
}
std::string ClockTime(const std::string& moment) {
    return Cut(moment, 8, 2) + ":" + Cut(moment, 10, 2) + ":" + Cut(moment, 12, 2);
}

// A duration as the dive form keeps it: hh:mm of an hh:mm:ss text, 00:mm of an mm:ss one (shown with the
// minutes mark); any other text unchanged, with the seconds mark.
struct DurationText {
    std::string Kept, Suffix;
};
DurationText DiveFormDuration(const std::string& text) {
    if (text.size() == 8)
        return {text.substr(0, 5), kMinutesMark};
    if (text.size() == 5)
        return {"00:" + text.substr(0, 2), kMinutesMark};
    return {text, kSecondsMark};
}

std::string NumberText(double value) {
    // The value the number stands for: a depth read as 8.8 in single precision is cut as 8.8, not 8.7999.
    return vcl::FloatToStr(GivenDecimal(value));
}

// FormatNumberText that never drops leading digits: a value wider than its field keeps them all.
std::string WholeNumberText(const std::string& text, unsigned width, unsigned decimals, const std::string& mark) {
    const std::string fitted = FormatNumberText(text, width, decimals, mark);
    const std::string whole =
        vcl::TrimLeft(FormatNumberText(text, static_cast<unsigned>(text.size()) + decimals + 2, decimals, mark));
    return vcl::TrimLeft(fitted) == whole ? fitted : whole;
}

// A temperature as the summary shows and keeps it: in degrees Celsius when the reader converts the file's unit.
struct ShownTemperature {
    std::string Text, Suffix;
};
ShownTemperature Temperature(const std::string& text, const std::string& unit, bool convert) {
    if (!dl7::Dl7TemperatureConverts(unit))
        return {text, " \xB0" + unit};
    if (!convert)
        return {text,
                " \xB0"
                "C"};
    try {
        return {dl7::Dl7CelsiusText(text, unit),
                " \xB0"
                "C"};
    } catch (const vcl::ConvertError&) {
        // Told by the conversion: the value stays as the file wrote it, in the file's unit.
        return {text, " \xB0" + unit};
    }
}

// A tank pressure the reader kept in the file's unit, in bar.
std::string PressureInBar(const std::string& text, const std::string& unit) {
    return NumberText(dl7::Dl7TankPressureInBar(StagedFloat(text), unit));
}

// The unit after the staged altitude in the summary row; "" for a unit no rule reads. The reader has already
// turned thousands of feet ("ThFt", "ThF") and flight levels ("FL") into metres; "ThM" is thousands of metres,
// "ft" feet.
std::string AltitudeSuffix(const std::string& unit) {
    if (unit == "ThFt" || unit == "ThF" || unit == "FL" || unit == "m")
        return " m";
    if (unit == "ThM")
        return "x1000 m";
    if (unit == "ft")
        return " ft";
    return {};
}
// The site's altitude in metres by the file's altitude unit; false for a unit no rule reads.
bool AltitudeInMetres(const std::string& text, const std::string& unit, double& metres) {
    const std::string suffix = AltitudeSuffix(unit);
    if (suffix.empty())
        return false;
    const double factor = suffix == " m" ? 1 : suffix == " ft" ? units::MetresPerFoot : 1000;
    metres = StagedFloat(text) * factor;
    return true;
}

// The mixture name of a DL7 gas code, in the current language.
std::string MixtureName(const std::string& code) {
    const int number = GasCodeToNumber(code);
    if (number < 0 || number >= MixtureCount)
        return std::string();
    return GasMixtureTable
        .MixtureNameTexts[static_cast<std::size_t>(CurrentLanguage())][static_cast<std::size_t>(number)];
}

// A nitrox below 21 % oxygen is kept as a trimix by the dive form.
std::string DiveFormMixture(const std::string& name) {
    const std::size_t at = name.find("EAN");
    if (at != std::string::npos && name.substr(at + 3, 2) < "21")
        return "Trimix";
    return name;
}

}  // namespace

std::string PaddedMoment(const std::string& text) {
    return text.size() >= 14 ? text : text + std::string(14 - text.size(), '0');
}

void SettleSitePressure(const dl7::ImportStaging& staging, const dl7::StagedDive& dive) {
    ImportMainMembers& main = State().Main;
    const auto& t = main.DiveStartDateTime;
    main.DiveStartStamp = DateStampText(t[0], t[1], t[2], t[3], t[4], t[5]);
    main.CurrentDiveValues[ImmCorStrDataEstesa] = FormatDateTimeLong(t[0], t[1], t[2], t[3], t[4], t[5]);

    ProfileSampleArrays& samples = SampleArrays();
    samples.SurfacePressure = units::SeaLevelKgCm2F;
    samples.WaterSpecificWeight = 1.0256426f;

    // Only these units say how to read the altitude; with another (or none) the sea-level values stand.
    double altitude = 0;
    if (dive.AltitudeOfTheDiveSite.empty() ||
        !AltitudeInMetres(dive.AltitudeOfTheDiveSite, staging.AltitudeUnit, altitude))
        return;
    // No dive site lies below the Dead Sea's shore or above the highest summit: such an altitude (a unit slip,
    // a damaged field) would give a site pressure of nothing or without bound.
    if (!(altitude >= kLowestSiteAltitude && altitude <= kHighestSiteAltitude)) {
        const std::string shown = vcl::Trim(dive.AltitudeOfTheDiveSite) + " " + staging.AltitudeUnit;
        Report(MakeFinding(FindingKind::RefusedInput,
                           Text3{"Altezza del sito d'immersione non valida: " + shown + ". Vale il livello del mare.",
                                 "Invalid altitude of the dive site: " + shown + ". Sea level is used.",
                                 "Altitude du site de plong\xE9"
                                 "e non valable: " +
                                     shown +
                                     ". Le niveau de la mer est utilis\xE9"
                                     "."}));
        return;
    }
    const double pressure = SitePressureAtAltitude(altitude);
    samples.SurfacePressure = static_cast<float>(pressure);
    main.CurrentDiveValues[ImmCorStrAltezza] = FormatNumberText(NumberText(altitude), 4, 0, "");
    main.CurrentDiveValues[ImmCorStrPresBar] =
        FormatNumberText(NumberText(pressure * units::KgCm2ToBar * 1000), 4, 0, "");
    if (pressure < 0.9458)
        samples.WaterSpecificWeight = 1.0f;
}

DiveDataValues ReadDiveDataValues(const dl7::ImportStaging& staging, const dl7::StagedDive& dive) {
    DiveDataValues values;
    const auto row = [&values](DiveDataRow which, const std::string& value, const std::string& suffix = "") {
        values.Rows.push_back({which, value, suffix});
    };
    // A value shown as it is, when it is not the empty text.
    const auto textRow = [&row](DiveDataRow which, const std::string& value, const std::string& suffix = "") {
        if (!value.empty())
            row(which, value, suffix);
    };
    ImportMainMembers& main = State().Main;
    CurrentDiveTexts& current = main.CurrentDiveValues;

    if (dive.SurfaceIntervalSeconds > 0 && dive.SurfaceIntervalSeconds < 172800) {
        main.SurfaceIntervalMinutes = FormatNumberText(NumberText(dive.SurfaceIntervalSeconds / 60), 9, 2, ".");
        const std::string shown = FormatDuration48h(static_cast<float>(dive.SurfaceIntervalSeconds));
        const DurationText kept = DiveFormDuration(shown);
        // Above an hour the row keeps the seconds; the dive form only the minutes.
        if (shown.size() == 8)
            row(DiveDataRow::SurfaceInterval, shown, kSecondsMark);
        else
            row(DiveDataRow::SurfaceInterval, kept.Kept, kept.Suffix);
        current[ImmCorStrIntervalloDiSuperficie] = kept.Kept;
    }

    const std::string start = PaddedMoment(dive.LeaveSurface);
    {
        row(DiveDataRow::StartDate, SlashDate(start));
        current[ImmCorStrData] = Cut(start, 0, 4) + "-" + Cut(start, 4, 2) + "-" + Cut(start, 6, 2);
        current[ImmCorStrOraEntrata] = Cut(start, 8, 2) + ":" + Cut(start, 10, 2);
        row(DiveDataRow::StartHour, ClockTime(start), kSecondsMark);
    }

    textRow(DiveDataRow::TimeZone, staging.TimeZone);

    if (dive.RecordingIntervalSeconds > 0) {
        row(DiveDataRow::RecordingInterval, NumberText(dive.RecordingIntervalSeconds), kSecondsMark);
    }

    const std::string& air = dive.AirTemperature;
    if (!air.empty() && air != "0" && air != "00,00") {
        // The reader keeps the air temperature as the file wrote it; the dive form keeps degrees Celsius.
        const ShownTemperature shown = Temperature(air, staging.TemperatureUnit, true);
        current[ImmCorStrTemperaturaAria] = WholeNumberText(shown.Text, 5, 2, ",");
        row(DiveDataRow::AirTemperature, current[ImmCorStrTemperaturaAria], shown.Suffix);
    }

    if (!dive.TankVolume.empty()) {
        std::string& volume = current[ImmCorStrVolumeBomboleInLt];
        volume = WholeNumberText(dive.TankVolume, 2, 0, "");
        row(DiveDataRow::TankVolume, volume, " " + staging.TankVolumeUnit);
        // The dive form keeps litres, and no tank above 72 of them.
        if (staging.TankVolumeUnit == "CF")
            volume = WholeNumberText(NumberText(dl7::CubicFeetTankLitres(StagedFloat(dive.TankVolume) * 28.316846712,
                                                                         StagedFloat(dive.MaximumTankPressure))),
                                     2, 0, "");
        if (StagedFloat(volume) > dl7::kLargestTankLitres) {
            values.TankVolumeCapped = true;
            volume = "72";
        }
    }

    if (dive.O2Mode > "0")
        textRow(DiveDataRow::O2Mode, dive.O2Mode);
    textRow(DiveDataRow::DiluentGas, dive.RebreatherDiluentGas);

    if (!dive.AltitudeOfTheDiveSite.empty() && dive.AltitudeOfTheDiveSite != "0") {
        textRow(DiveDataRow::Altitude, vcl::TrimLeft(dive.AltitudeOfTheDiveSite), AltitudeSuffix(staging.AltitudeUnit));
    }

    if (dive.LastProfileRowIndex >= 1)
        textRow(DiveDataRow::SampleCount, std::to_string(dive.LastProfileRowIndex));

    if (!dive.MaximumDepth.empty()) {
        // The reader's depths are metres of fresh water; the dive's are metres of its own water. Taken from the
        // file's own decimal: 8.80 m of sea water, cut to 9.02 m of fresh water and brought back, would be 8.79.
        const double freshMetres =
            dive.MaximumDepthValue >= 0 ? dive.MaximumDepthValue : static_cast<double>(StagedFloat(dive.MaximumDepth));
        const std::string depth = DepthsInFreshWaterMetres(FileState().ImportSubKind)
                                      ? NumberText(DepthInWater(freshMetres, SampleArrays().WaterSpecificWeight))
                                      : dive.MaximumDepth;
        current[ImmCorStrProfonditaMassima] = WholeNumberText(depth, 5, 1, ",");
        row(DiveDataRow::MaximumDepth, current[ImmCorStrProfonditaMassima], " m");
    }

    const std::string end = PaddedMoment(dive.ReachSurface);
    {
        row(DiveDataRow::EndDate, SlashDate(end));
        row(DiveDataRow::EndHour, ClockTime(end), kSecondsMark);
        current[ImmCorStrOraUscita] = Cut(end, 8, 2) + ":" + Cut(end, 10, 2);
    }

    if (dive.DurationSeconds > 0) {
        const DurationText total = DiveFormDuration(FormatDuration(static_cast<float>(dive.DurationSeconds)));
        current[ImmCorStrTempoTotale] = total.Kept;
        row(DiveDataRow::TotalTime, total.Kept, total.Suffix);
        // In hundredths of a second, from the duration itself: a dive of a day or more shows its days first.
        main.ImportedDiveTotalTime = DurationMinutes(static_cast<float>(dive.DurationSeconds)) * 6000;
        // The dive form's bottom time is four fifths of the total.
        current[ImmCorStrTempoDiFondo] =
            DiveFormDuration(HundredthsToTimeText(main.ImportedDiveTotalTime * 8 / 10)).Kept;
    }

    if (!dive.MinWaterTemperature.empty()) {
        // Already in degrees Celsius when the reader converts the file's unit.
        const ShownTemperature shown = Temperature(dive.MinWaterTemperature, staging.TemperatureUnit, false);
        current[ImmCorStrTemperaturaAcqua] = WholeNumberText(shown.Text, 5, 2, ",");
        row(DiveDataRow::MinWaterTemperature, current[ImmCorStrTemperaturaAcqua], shown.Suffix);
    }

    if (!dive.InitialMix.empty()) {
        const std::string name = MixtureName(dive.InitialMix);
        row(DiveDataRow::InitialMix, name);
        current[ImmCorStrMiscelaDiFondo] = DiveFormMixture(name);
    }

    if (!dive.MaximumTankPressure.empty()) {
        current[ImmCorStrPressioneIniziale] = WholeNumberText(dive.MaximumTankPressure, 3, 0, "");
        row(DiveDataRow::MaximumPressure, current[ImmCorStrPressioneIniziale], " bar");
    }

    if (!dive.MinimumTankPressure.empty()) {
        std::string& minimum = current[ImmCorStrPressioneFinale];
        minimum = WholeNumberText(dive.MinimumTankPressure, 3, 0, "");
        // A recorder that kept one pressure only: the end pressure is the start less the drop (which the reader
        // keeps in the file's unit).
        if (minimum == current[ImmCorStrPressioneIniziale] && !dive.PressureDrop.empty()) {
            minimum =
                WholeNumberText(NumberText(StagedFloat(dive.MaximumTankPressure) -
                                           StagedFloat(PressureInBar(dive.PressureDrop, staging.TankPressureUnit))),
                                3, 0, "");
            if (minimum.size() < 3)
                minimum.insert(0, 3 - minimum.size(), ' ');
        }
        row(DiveDataRow::MinimumPressure, minimum, " bar");
    }

    const std::string& drop = dive.PressureDrop;
    if (!drop.empty() && drop != "0" && drop != " 0" && drop != "  0") {
        std::string& kept = dl7::State().DiveDetailsDl7.Text(dl7::PressureDropText);
        kept = WholeNumberText(PressureInBar(drop, staging.TankPressureUnit), 3, 0, "");
        row(DiveDataRow::PressureDrop, kept, " bar");
    }

    if (!dive.InitialDiluentPressure.empty()) {
        row(DiveDataRow::InitialDiluentPressure,
            WholeNumberText(PressureInBar(dive.InitialDiluentPressure, staging.TankPressureUnit), 3, 0, ""), " bar");
    }
    if (!dive.FinalDiluentPressure.empty()) {
        row(DiveDataRow::FinalDiluentPressure,
            WholeNumberText(PressureInBar(dive.FinalDiluentPressure, staging.TankPressureUnit), 3, 0, ""), " bar");
    }

    textRow(DiveDataRow::MixtureList, dive.MixtureList);

    if (!dive.FinalMix.empty()) {
        const std::string name = MixtureName(dive.FinalMix);
        row(DiveDataRow::FinalMix, name);
        current[ImmCorStrMiscelaDiDecompressione] = DiveFormMixture(name);
    }
    return values;
}

}  // namespace imports
