/*
 * Turns the lines of a one-dive DL7 profile into a chart model and writes edits of that model back
 * into the lines. The header and sample lines are cut into fixed arrays of fields; the header
 * gives the sampling interval and a tank volume, the sample lines fill parallel per-sample
 * vectors, and the depth scale, ratios and sampling rate are derived from these. Reading and
 * rewriting meet in SampleModified: a line is rebuilt only when its sample's flag is set, and
 * sample k stands at line k + Dl7FirstSampleLine in both directions. No state is kept between
 * calls, so the caller passes in the previous interval.
 */
#include "import/dl7/Dl7Profile.h"

#include <algorithm>
#include <cmath>

namespace imports {

namespace {

constexpr int kIntervalField = 4;
constexpr int kHeaderTankField = 7;
constexpr int kHeaderFieldCount = 10;
constexpr int kLastRewrittenField = 14;

struct UnitFactor {
    char letter;
    double factor;
};
// Order matters: the interval reader tries every unit, and a later match replaces an earlier one.
constexpr UnitFactor kUnits[] = {{'S', 1}, {'M', 60}, {'H', 3600}, {'D', 86400}, {'W', 604800}};

// The number written from the field's second character up to the first `letter` (0 when it is no number);
// false when the letter is absent.
bool NumberBefore(const std::string& field, char letter, const Dl7ProfileConversions& c, double& value) {
    const std::size_t at = field.find(letter);
    if (at == std::string::npos)
        return false;
    value = 0;
    // A letter at position 0 or 1 leaves no room for a number, so the value stays 0 while the
    // letter still counts as found. In "Q10S" the S is at 3, and characters 1 and 2 give 10.
    if (at > 1 && !c.StrictNumber(field.substr(1, at - 1), value))
        value = 0;
    if (!std::isfinite(value))
        value = 0;
    return true;
}

}  // namespace

// "|a|b|" gives an empty field 0, "a" in 1, "b" in 2 and empty strings after that, so callers can
// read any index below Dl7LineFieldCount without a length check.
Dl7LineFields SplitDl7LineFields(const std::string& line) {
    Dl7LineFields fields{};
    int index = 0;
    for (char ch : line) {
        if (ch == '|') {
            ++index;
            continue;
        }
        if (index < Dl7LineFieldCount)
            fields[static_cast<std::size_t>(index)] += ch;
    }
    return fields;
}

bool Dl7ProfileModel::HasMark(int k) const {
    return k >= 0 && k < static_cast<int>(SampleGases.size()) && !SampleGases[static_cast<std::size_t>(k)].empty();
}

// Needs SampleTanks to be as long as SampleGases, since HasMark checks only the size of the
// latter. ".01" matches anywhere in the text, so "12.015" counts too.
bool Dl7ProfileModel::IsSurveyMark(int k) const {
    return HasMark(k) && SampleTanks[static_cast<std::size_t>(k)].find(".01") != std::string::npos;
}

float Dl7RecordingIntervalSeconds(const std::string& field, float previous, const Dl7ProfileConversions& c) {
    if (field.empty() || field[0] != 'Q')
        return previous;
    float seconds = previous;
    // "Q1M30S" yields 60: S finds the unreadable "1M30" and gives 0, then M reads 1 and replaces
    // it.
    for (const UnitFactor& unit : kUnits) {
        double number = 0;
        if (NumberBefore(field, unit.letter, c, number)) {
            const double s = number * unit.factor;
            // The bound lies just under the largest float, about 3.4e38; converting a double
            // beyond that range is undefined.
            seconds = std::isfinite(s) && std::fabs(s) < 3.0e38 ? static_cast<float>(s) : 0.0f;
        }
    }
    return seconds;
}

Dl7ProfileReading ReadDl7Profile(const std::vector<std::string>& lines, float previousInterval,
                                 const Dl7ProfileConversions& c) {
    Dl7ProfileReading r;
    r.IntervalSeconds = previousInterval;
    // Past this check there is at least one sample, which the reads of sample 0 and sample n - 1
    // below depend on.
    if (static_cast<int>(lines.size()) <= Dl7ProfileFrameLines)
        return r;
    r.Loaded = true;
    r.LineSampleCount = static_cast<int>(lines.size()) - Dl7ProfileFrameLines;
    Dl7ProfileModel& m = r.Model;
    const int n = std::min(r.LineSampleCount, Dl7ProfileMaxSamples);
    m.SampleCount = n;

    const Dl7LineFields header = SplitDl7LineFields(lines[0]);
    for (int i = 0; i < kHeaderFieldCount; ++i)
        m.DiveHeaderFields[static_cast<std::size_t>(i)] = header[static_cast<std::size_t>(i + 1)];
    const std::string& interval = header[kIntervalField];
    r.IntervalSeconds = Dl7RecordingIntervalSeconds(interval, previousInterval, c);
    // A "D" field leaves the interval at its previous value; "D12b" gives a day number of 12.
    if (!interval.empty() && interval[0] == 'D') {
        for (char letter : {'b', 'm', 'f'}) {
            double number = 0;
            if (NumberBefore(interval, letter, c, number))
                r.DayNumber = number;
        }
    }

    m.SampleTimes.resize(static_cast<std::size_t>(n));
    m.SampleDepths.resize(static_cast<std::size_t>(n));
    m.SampleGases.resize(static_cast<std::size_t>(n));
    m.SampleTanks.resize(static_cast<std::size_t>(n));
    m.SampleDepthRatios.assign(static_cast<std::size_t>(n), 0.0f);
    m.SampleModified.assign(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const Dl7LineFields f = SplitDl7LineFields(lines[i + Dl7FirstSampleLine]);
        m.SampleTimes[i] = f[1];
        // A sample without a depth keeps the depth of the one before.
        m.SampleDepths[i] = !f[2].empty() || k == 0 ? f[2] : m.SampleDepths[i - 1];
        // Text order: the program's own files pad depths to one width, where it is the numbers' order.
        if (m.SampleDepths[i] > m.MaxDepthText)
            m.MaxDepthText = m.SampleDepths[i];
        m.SampleGases[i] = f[3];
        m.SampleTanks[i] = f[Dl7TankField];
    }
    r.DepthTexts = m.SampleDepths;

    // The chart's bottom edge: the greatest depth rounded up to the metre, then to a multiple of 3 m.
    const double d = std::floor(static_cast<double>(c.TextToFloat(m.MaxDepthText)) + 0.99);
    // For 30.2 m the sum 31.19 is floored to 31 and then raised to 33; exactly 30 stays 30, which
    // puts the deepest sample on the bottom edge. NaN fails the test and gives 0.
    m.DepthScale = d > 0 && d < 3.0e38 ? static_cast<float>(std::ceil(d / 3) * 3) : 0.0f;
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // A scale of 0 (no depth at all) leaves every sample at the surface.
        m.SampleDepthRatios[i] = m.DepthScale > 0 ? c.TextToFloat(m.SampleDepths[i]) / m.DepthScale : 0.0f;
    }
    const float lastTime = c.TextToFloat(m.SampleTimes[static_cast<std::size_t>(n - 1)]);
    // 120 samples ending at minute 40 give 3 per minute. A last time of 0 gives a rate of 0
    // instead of a division by zero.
    m.SamplesPerMinute = lastTime > 0 && std::isfinite(lastTime) ? static_cast<float>(n) / lastTime : 0.0f;

    // The header's tank volume goes into a first sample without one, and into its line at the next save.
    const std::string& tank = header[kHeaderTankField];
    if (m.SampleTanks[0].empty() && !tank.empty() && c.TextToFloat(tank) > 0) {
        m.SampleTanks[0] = c.FormatNumber(tank, 5, 2, ".");
        // Without this flag the rewrite would skip the line and the volume would exist only in the
        // model.
        m.SampleModified[0] = 1;
    }
    return r;
}

std::vector<std::string> RewriteDl7ProfileLines(const std::vector<std::string>& lines, const Dl7ProfileModel& model,
                                                bool& changed) {
    changed = false;
    std::vector<std::string> out = lines;
    const int held = std::min<int>(model.SampleCount, static_cast<int>(model.SampleModified.size()));
    for (int k = 0; k < held; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const std::size_t at = i + Dl7FirstSampleLine;
        if (!model.SampleModified[i] || at >= out.size())
            continue;
        // The depth is taken from the line, not from the model, so a sample that took over the
        // depth before it keeps its empty field in the file.
        const Dl7LineFields f = SplitDl7LineFields(out[at]);
        std::string line = "|" + f[1] + "|" + f[2] + "|" + model.SampleGases[i] + "|";
        for (int field = 4; field <= kLastRewrittenField; ++field)
            line += f[static_cast<std::size_t>(field)] + "|";
        line += model.SampleTanks[i] + "|";
        out[at] = line;
        changed = true;
    }
    return out;
}

}  // namespace imports
