#include "profile/files/NewProfileWriters.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "common/XmlSafeText.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/SaturatingCast.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

constexpr int kSampleSeconds = 4;
constexpr const char* kHeader = "Tempo d'immersione,m,°C";
// Characters 9 to 17 of a sample line at the surface: the commas around the depth field.
constexpr const char* kSurfaceDepthField = ",   0,00,";
constexpr std::size_t kTimeFieldLength = 8;
constexpr std::size_t kDepthFieldWidth = 7;
constexpr float kWholeStepTolerance = 1e-3f;

// Minutes right-aligned in five characters, ":" and two-digit seconds.
std::string TimeField(int k) {
    int minutes = kSampleSeconds * k / 60;
    int seconds = k * kSampleSeconds - minutes * 60;
    if (seconds == 60) {
        ++minutes;
        seconds = 0;
    }
    std::string m = std::to_string(minutes);
    if (m.size() < 5)
        m.insert(0, 5 - m.size(), ' ');
    return m + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

// Absolute pressure at the depth of entry e, in bar.
float StrokePressure(const ProfileStrokeTableData& t, int e) {
    return static_cast<float>((t.Depth_meters[static_cast<std::size_t>(e)] * 0.1 * 1.026 + units::SeaLevelKgCm2) *
                              units::KgCm2ToBar);
}

// The depth field of a sample line: width 7, two decimals with a comma, truncated. Truncated as the decimal value
// the float stands for ("29.9" from the designer), never as its binary approximation (29.8999996).
std::string DepthField(float metres) {
    char digits[64];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), metres, std::chars_format::fixed);
    std::string text(std::begin(digits), written.ptr);
    std::size_t point = text.find('.');
    if (point == std::string::npos) {
        point = text.size();
        text += '.';
    }
    text.resize(point + 3, '0');
    text[point] = ',';
    if (text == "-0,00")
        text = "0,00";
    if (text.size() < kDepthFieldWidth)
        text.insert(0, kDepthFieldWidth - text.size(), ' ');
    return text;
}

// Whole sampling steps in a stroke of `seconds`; a count a hair off a whole number (92 s held as 92.0000076) is
// that number, or the stroke would gain a step.
float SampleSteps(float seconds) {
    const float steps = seconds / kSampleSeconds;
    const float nearest = std::round(steps);
    return std::fabs(steps - nearest) < kWholeStepTolerance ? nearest : steps;
}

std::string Element(const std::string& name, const std::string& value) {
    return "<" + name + ">" + EscapeXmlText(value, true, true) + "</" + name + ">";
}

}  // namespace

SmartTrakText BuildSmartTrakText(ProfileStrokeTableData& t, const std::string& temperatureText) {
    SmartTrakText out;
    out.Lines.push_back(kHeader);
    const float temperature = TextToFloat(temperatureText);
    const std::string temperatureField =
        temperature == 0 ? std::string() : FormatNumberValueAlt(temperature, 6, 1, 0, false);
    int k = -1;
    float previousDepth = 0;
    std::string previousTime;
    for (int s = 1; s <= LastStroke; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const float seconds = t.Time_minutes[i] * 60;
        if (seconds < kSampleSeconds)
            continue;
        const float r = SampleSteps(seconds);
        const int n = vcl::SaturatedTrunc(r);
        const float f = r - static_cast<float>(n);
        const float strokeStartDepth = previousDepth;
        for (int j = 0; j <= n; ++j) {
            ++k;
            const float g = static_cast<float>(j * kSampleSeconds) / 60.0f;
            if (j > 0 && static_cast<float>(j) > r)
                continue;
            const std::string time = TimeField(k);
            if (time == previousTime)
                continue;
            // A stroke that ends on a sample ends at its own depth, not at the rate's rounding of it.
            const bool strokeEnd = j == n && f == 0;
            const float depth =
                t.Speed_mt_min[i] != 0 && !strokeEnd ? strokeStartDepth + t.Speed_mt_min[i] * g : t.Depth_meters[i];
            if (t.Extra_column[i].empty())
                t.Extra_column[i] = DefaultExtraColumn;
            out.Lines.push_back(time + "," + DepthField(depth) + "," + temperatureField + " " + t.Extra_column[i] +
                                " " + t.Gas_breathed[i]);
            previousDepth = depth;
        }
        if (f > 0)
            out.Discarded.push_back({s, f});
        else
            --k;  // the next stroke's first sample is this one's last
        previousTime = out.Lines.back().substr(0, kTimeFieldLength);
    }
    // Back at the surface when the drawing did not end there.
    const std::string& last = out.Lines.back();
    if (out.Lines.size() > 1 && last.compare(kTimeFieldLength, 9, kSurfaceDepthField) != 0) {
        ++k;
        out.Lines.push_back(TimeField(k) + kSurfaceDepthField + last.substr(17));
    }
    return out;
}

std::string StrokeDurationText(float minutes) {
    // The start of the first stroke: FormatDuration writes no time of its own for it.
    if (minutes <= 0)
        return "00:00:00:00";
    std::string text = FormatDuration(minutes * 60);
    if (text.size() == 5)
        text = "00:" + text;
    if (text.size() == 8)
        text = "00:" + text;
    return text;
}

std::string StrokesXmlText(const ProfileStrokeTableData& t) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<dataroot>\r\n";
    std::string description;
    std::string speedBar = "0";
    int stops = 0;
    float start = 0;
    for (int s = 1; s <= LastStroke; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const float duration = t.Time_minutes[i];
        if (duration > 0) {
            const float rate = (StrokePressure(t, s) - StrokePressure(t, s - 1)) / duration;
            std::string pressure;
            if (rate != 0) {
                speedBar = vcl::FloatToStr(rate);
                description = rate > 0 ? std::string("Descent Time") : "Ascent Time n " + std::to_string(stops + 1);
            } else {
                pressure = vcl::FloatToStr(StrokePressure(t, s));
                if (s == 2) {
                    speedBar.clear();
                    description = "Bottom Stop";
                } else if (s > 2) {
                    ++stops;
                    speedBar.clear();
                    description = "Stop n " + std::to_string(stops);
                }
            }
            const std::string lines[] = {
                "<Stroke_of_the_dive>",
                Element("n", std::to_string(s)),
                Element("Speed_mt_min", vcl::FloatToStr(t.Speed_mt_min[i])),
                Element("Time_minutes", vcl::FloatToStr(duration)),
                Element("Depth_meters", vcl::FloatToStr(t.Depth_meters[i])),
                Element("Gas_breathed", t.Gas_breathed[i]),
                Element("Description", description),
                Element("Start_dhms", StrokeDurationText(start)),
                Element("Speed_bar_min", speedBar),
                Element("Time_dhms", StrokeDurationText(duration)),
                Element("Pressure_bar", pressure),
                "</Stroke_of_the_dive>",
            };
            for (const std::string& line : lines)
                xml += line + "\r\n";
        }
        start += duration;
    }
    return xml + "</dataroot>\r\n";
}

bool WriteProfileXml(const std::string& fileName) {
    if (fileName.empty())
        return true;
    return vcl::WriteFileAtomic(fileName, vcl::Cp1252ToUtf8(StrokesXmlText(profile::State().ProfileStrokeTable)));
}

}  // namespace profile
