#pragma once
// A one-dive DL7 profile file as the DL7 chart reads and edits it: the dive header line, "ZDP{", one sample line
// per sample ("|" then each field followed by "|": time in minutes, depth in metres, gas-switch code, ... tank
// volume in litres as field 15), "ZDP}" and the dive trailer. The reader takes the file's lines (already
// unscrambled) and the conversions it needs, so that it runs (and is fuzzed) on its own.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace imports {

inline constexpr int Dl7LineFieldCount = 40;
// The samples a profile holds; further sample lines are not read.
inline constexpr int Dl7ProfileMaxSamples = 632;
// The header line before the samples, "ZDP{", and "ZDP}" with the trailer after them.
inline constexpr int Dl7ProfileFrameLines = 4;
inline constexpr int Dl7FirstSampleLine = 2;
inline constexpr int Dl7TankField = 15;

using Dl7LineFields = std::array<std::string, Dl7LineFieldCount>;

// Fields of a line cut at every "|": field 0 is the text before the first one. The text after the 40th field
// is dropped.
Dl7LineFields SplitDl7LineFields(const std::string& line);

// The model of one loaded profile. The per-sample members hold SampleCount entries.
struct Dl7ProfileModel {
    // Sample lines held: the file's lines less 4, at most Dl7ProfileMaxSamples.
    int SampleCount = 0;
    std::array<std::string, 10> DiveHeaderFields{};  // fields 1 to 10 of the header line
    std::vector<std::string> SampleTimes, SampleDepths, SampleGases, SampleTanks;
    std::vector<float> SampleDepthRatios;
    std::vector<std::uint8_t> SampleModified;
    std::string MaxDepthText;
    float DepthScale = 0;
    float SamplesPerMinute = 0;

    // A sample carries a mark when it names a gas; a mark whose tank text holds ".01" is a survey bookmark.
    bool HasMark(int k) const;
    bool IsSurveyMark(int k) const;
};

struct Dl7ProfileConversions {
    // The reading of depth, time and tank texts (blank-padded on the left); it may report a bad character or
    // raise on an unreadable number, which leaves the reader before it returns anything.
    std::function<float(const std::string& text)> TextToFloat;
    // The strict reading of a number with the system's separator; false when the text is no number.
    std::function<bool(const std::string& text, double& value)> StrictNumber;
    std::function<std::string(const std::string& text, unsigned width, unsigned decimals, const std::string& mark)>
        FormatNumber;
};

struct Dl7ProfileReading {
    // False for a file of 4 lines or fewer: the caller keeps its previous model.
    bool Loaded = false;
    Dl7ProfileModel Model;
    // The file's lines less 4, also beyond the samples held.
    int LineSampleCount = 0;
    // The sampling interval in seconds: the previous one unless the header's field 4 gives one.
    float IntervalSeconds = 0;
    // The number a "D" recording interval carries before its letter "b", "m" or "f"; 0 when none.
    double DayNumber = 0;
    // The depth text of each sample held.
    std::vector<std::string> DepthTexts;
};

// The sampling interval of a recording-interval field "Q" + number + unit letter (S, M, H, D, W), in seconds;
// `previous` when the field gives none. A number that cannot be read counts as 0.
float Dl7RecordingIntervalSeconds(const std::string& field, float previous, const Dl7ProfileConversions& c);

Dl7ProfileReading ReadDl7Profile(const std::vector<std::string>& lines, float previousInterval,
                                 const Dl7ProfileConversions& c);

// The lines with each modified sample's line rebuilt from its old fields 1, 2 and 4 to 14 and the model's gas
// and tank texts; `changed` tells whether any line was rebuilt. Sample lines the file no longer has are skipped.
std::vector<std::string> RewriteDl7ProfileLines(const std::vector<std::string>& lines, const Dl7ProfileModel& model,
                                                bool& changed);

}  // namespace imports
