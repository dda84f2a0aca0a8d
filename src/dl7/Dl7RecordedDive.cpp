#include "dl7/Dl7RecordedDive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "common/Gases.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/SiteAltitude.h"
#include "common/Units.h"
#include "dl7/Dl7DiveSegments.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7Rewrite.h"
#include "dl7/Dl7State.h"
#include "dl7/Dl7Syntax.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace dl7 {

namespace {

// kg/l: a depth of this file is the pressure over the surface as metres of fresh water.
constexpr double kFreshWaterSpecificWeight = 1.0;

// The number's general text with "." as the mark, whatever the system's is.
std::string PlainDecimal(double value) {
    std::string text = vcl::FloatToStr(value);
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

void Say(const char* english) {
    Report(MakeFinding(FindingKind::FailedOperation, std::string(english)));
}

int DaysBeforeYear(long long y) {
    const long long q = y / 4, r = y - 4 * q;
    return static_cast<int>(r == 0 ? 1461 * q : 1461 * q + 365 * r + 1);
}

}  // namespace

double ZdhAltitude(float initialValue0) {
    // A record keeps no site pressure within its tolerance of 1.033: that is sea level, not the 2 m the
    // standard atmosphere would put it at.
    if (initialValue0 == 0)
        return 0;
    // The altitude as the DL7 import reads it back (the same model both ways), in thousands of metres. Rounded to
    // the field's metre: the single-precision pressure leaves noise far below it that a cut would turn into a
    // metre less.
    const double metres = AltitudeOfSitePressure(units::SeaLevelKgCm2 + static_cast<double>(initialValue0));
    return std::round(metres) / 1000;
}

float SensorCalibration::Value(int raw) const {
    return MinValue + (MaxValue - MinValue) / (MaxOutput - MinOutput) * (static_cast<float>(raw) - MinOutput);
}

std::string SecondsToDl7Timestamp(double seconds) {
    // The reverse of Dl7TimestampToSeconds: its day 1 of a year follows the days before that year.
    const long long total = static_cast<long long>(std::floor(seconds));
    long long days = total / 86400;
    const long long ofDay = total - days * 86400;
    long long year = static_cast<long long>(days / 365.25);
    while (year > 0 && DaysBeforeYear(year) >= days)
        --year;
    while (DaysBeforeYear(year + 1) < days)
        ++year;
    days -= DaysBeforeYear(year);
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 1;
    for (; month < 12; ++month) {
        const int length = (month == 2 && year % 4 == 0) ? 29 : kMonthDays[month - 1];
        if (days <= length)
            break;
        days -= length;
    }
    char text[128];
    std::snprintf(text, sizeof text, "%04lld%02d%02lld%02lld%02lld%02lld", year, month, days, ofDay / 3600,
                  ofDay / 60 % 60, ofDay % 60);
    return text;
}

RecordedDiveResult WriteRecordedDiveZxl(const std::string& fileName, int diveNumber, const RecordedDiveProfile& p,
                                        const RecordedDiveContext& context) {
    RecordedDiveResult result;
    result.FileName = vcl::ExtractFileExt(fileName) == ".zxl" ? fileName : vcl::ChangeFileExt(fileName, ".zxl");
    const Text3 failed{"Non \xE8 stato possibile scrivere questo file in formato KelDL7 livello 3.",
                       "It is not possible in order to write this file in KelDL7 level 3 format.",
                       "L'\xE9"
                       "criture de ce fichier au format KELDL niveau 3 est impossible."};
    std::vector<std::string>& lines = result.Lines;

    // ZDH. The start comes out of the date-and-hour text by position.
    std::string start;
    for (int at : {0, 5, 8, 11, 14, 17})
        start += p.DateAndHour.size() >= static_cast<size_t>(at + (at == 0 ? 4 : 2))
                     ? p.DateAndHour.substr(at, at == 0 ? 4 : 2)
                     : std::string(at == 0 ? 4 : 2, '0');
    double startSeconds = 0;
    try {
        startSeconds = Dl7TimestampToSeconds(start);
    } catch (const std::exception&) {
        Report(MakeFinding(FindingKind::FailedOperation, failed));
        return result;
    }
    std::string altitude;
    if (p.AirSpecificWeight > 0)
        altitude = Dl7Number(ZdhAltitude(p.InitialValue0), 5, 3);
    else
        Say("Error ZDH altitude");
    const std::string& air = context.AirTemperatureText;
    const std::string airText =
        air.empty() || air == "0" || air == "00,00" ? std::string() : Dl7FieldText(Dl7NumberText(air, 3, 0));
    const std::string tankVolume =
        p.FirstTankVolumeLiters < 0.01f ? std::string() : PlainDecimal(p.FirstTankVolumeLiters);
    const std::string interval = vcl::IntToStr(static_cast<long long>(p.IntervalSeconds));
    Dl7DiveHeaderFields zdh;
    zdh.DiveHeaderExportSequence = vcl::IntToStr(diveNumber);
    zdh.RecordType = "I";
    zdh.RecordingInterval = "Q" + interval + "S";
    zdh.LeaveSurface = start;
    zdh.AirTemperature = airText;
    zdh.TankVolume = tankVolume;
    zdh.O2Mode = "FO2";
    zdh.AltitudeOfTheDiveSite = altitude;
    lines.push_back(Dl7DiveSegmentLine("ZDH", kDiveHeaderFields, zdh));
    lines.push_back("ZDP{");

    std::string lastCode;
    std::optional<double> lastPpo2, lastTemperature, lastPressure;
    int switches = 0;
    bool surfaced = false;
    double depth = 0, ppo2 = 0, temperature = 0, pressure = 0;
    double firstP = 0, maxDepth = 0, minTemperature = 0, minPressure = 0, maxPressure = 0;
    // When no sample comes back to the surface the dive ends with its last sample.
    double endTime = p.SampleCount > 0
                         ? (std::min(p.SampleCount, kMaxRecordedSamples) - 1) * static_cast<double>(p.IntervalSeconds)
                         : 0;
    const int samples = std::min(p.SampleCount, kMaxRecordedSamples);
    for (int m = 0; m < samples; ++m) {
        try {
            const double time = m * static_cast<double>(p.IntervalSeconds) / 60;
            const SensorCalibration& ip = p.ImmersionPressure;
            if (ip.Range() > 0) {
                const double pm = ip.Value(p.ImmersionRaw.at(m));
                if (m == 0)
                    firstP = pm;
                // The file's depths are metres of fresh water, the unit its recording header declares (and the one
                // the DL7 reader gives back): the pressure over the surface, whatever water the dive was in.
                depth = (pm - firstP) * 10 / kFreshWaterSpecificWeight;
                // A raw count holds the pressure to about a millimetre: the depth is the record's to the
                // millimetre, so that a count's truncation never takes a centimetre off the depth the dive was
                // recorded with when the field cuts it.
                depth = std::round(depth * 1000) / 1000;
            } else {
                Say("Error ZDP depth");
            }
            maxDepth = m == 0 ? depth : std::max(maxDepth, depth);

            const int gas = p.GasNumbers.at(m);
            const std::string code = gas == MixtureTrimix
                                         ? GasNumberToCode(gas, p.OxygenFractions.at(m), p.NitrogenFractions.at(m))
                                         : GasNumberToCode(gas, 0, 0);
            const bool gasChange = code != lastCode;
            if (gasChange) {
                lastCode = code;
                ++switches;
            }
            const auto& fractions = GasMixtureTable.MixtureFraction.at(static_cast<size_t>(gas));
            result.SampleFractions.push_back(fractions);

            if (ip.Range() > 0)
                ppo2 = ip.Value(p.ImmersionRaw.at(m)) * fractions[GasOxygen] * units::KgCm2ToBar;
            else
                Say("Error ZDP PPO2");
            if (p.Temperature.Range() > 0)
                temperature = p.Temperature.Value(p.TemperatureRaw.at(m));
            else
                Say("Error ZDP temperature");
            minTemperature = m == 0 ? temperature : std::min(minTemperature, temperature);
            if (p.BottlePressure.Range() > 0)
                pressure = std::floor(p.BottlePressure.Value(p.BottleRaw.at(m)) * units::KgCm2ToBar + 0.01);
            else
                Say("Error ZDP pressure");
            minPressure = m == 0 ? pressure : std::min(minPressure, pressure);
            maxPressure = m == 0 ? pressure : std::max(maxPressure, pressure);

            std::string line =
                "|" + Dl7Number(time, 6, 2) + "|" + Dl7Number(depth, 6, 2) + "|" + (gasChange ? code : "") + "|";
            if (!lastPpo2 || *lastPpo2 != ppo2) {
                lastPpo2 = ppo2;
                line += Dl7Number(ppo2, 4, 2);
            }
            line += "||||";
            if ((!lastTemperature || *lastTemperature != temperature) && std::fabs(temperature) > 0.9) {
                lastTemperature = temperature;
                line += Dl7Number(temperature, 3, 0);
            }
            line += "||";
            if (!lastPressure || *lastPressure != pressure) {
                lastPressure = pressure;
                if (pressure >= 0.01)
                    line += Dl7Number(pressure, 3, 0);
            }
            line += "|||||";
            if (m == 0) {
                // Cut from the decimal the volume stands for: 10.7 litres are not 10.69.
                if (!tankVolume.empty())
                    line += FormatNumberText(PlainDecimal(vcl::GivenDecimal(p.FirstTankVolumeLiters)), 5, 2, ".");
            } else if (gasChange && context.GasSwitchTexts && switches < kTankVolumeSlots) {
                line += Dl7FieldText((*context.GasSwitchTexts)[static_cast<size_t>(switches)]);
            }
            line += "|";
            if (!surfaced)
                lines.push_back(line);
            if (m >= 1 && depth < 0.01) {
                surfaced = true;
                endTime = m * static_cast<double>(p.IntervalSeconds);
            }
        } catch (const std::exception&) {
            Say(("Error ZDP in line " + vcl::IntToStr(m)).c_str());
        }
    }
    lines.push_back("ZDP}");

    const std::string reachSurface = SecondsToDl7Timestamp(startSeconds + endTime);
    result.EndSeconds = Dl7TimestampToSeconds(reachSurface);
    State().LastRecordedDiveEnd = result.EndSeconds;
    if (context.EndPressure && *context.EndPressure > 0) {
        minPressure = *context.EndPressure;
        *context.EndPressure = 0;
    }
    Dl7DiveTrailerFields zdt;
    zdt.DiveTrailerExportSequence = vcl::IntToStr(diveNumber);
    zdt.MaximumDepth = Dl7Number(maxDepth, 6, 2);
    zdt.ReachSurface = reachSurface;
    zdt.MinWaterTemperature = Dl7Number(minTemperature, 3, 0);
    zdt.PressureDrop = Dl7Number(maxPressure - minPressure, 3, 0);
    lines.push_back(Dl7DiveSegmentLine("ZDT", kDiveTrailerFields, zdt));

    if (shared::State().OptionFlags.ScrambleDl7 && Dl7LineScrambler())
        for (std::string& line : lines)
            line = Dl7LineScrambler()(line);
    vcl::TStringList out;
    for (const std::string& line : lines)
        out.Add(line);
    // A file already there is kept as ".bkp" before it is replaced.
    if ((vcl::FileExists(result.FileName) && !BackupBeforeFirstChange(result.FileName)) ||
        !out.SaveToFile(result.FileName)) {
        Report(MakeFinding(FindingKind::FailedOperation, failed));
        return result;
    }
    result.Saved = true;
    return result;
}

}  // namespace dl7
