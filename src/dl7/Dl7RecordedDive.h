#pragma once
// A recorded dive written as a DL7 level-3 file of one dive: its ZDH line, the sample block and its ZDT line,
// no file header. Its depths are metres of fresh water over the first sample's pressure, whatever the dive's water. The
// profile comes in as plain values (the caller copies them out of its profile record), with the raw sensor samples and
// their linear calibrations.
#include <array>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "dl7/ReaderTables.h"

namespace dl7 {

// A linear sensor: a raw output between MinOutput and MaxOutput maps onto MinValue to MaxValue.
struct SensorCalibration {
    float MinOutput = 0, MaxOutput = 0, MinValue = 0, MaxValue = 0;
    float Range() const { return MaxOutput - MinOutput; }
    float Value(int raw) const;
};

inline constexpr int kMaxRecordedSamples = 361;

struct RecordedDiveProfile {
    float IntervalSeconds = 0;
    int SampleCount = 0;                                               // at most kMaxRecordedSamples are walked
    float AirSpecificWeight = 0;                                       // g/nl
    SensorCalibration BottlePressure, ImmersionPressure, Temperature;  // kg/cm², kg/cm² absolute, °C
    std::vector<int> BottleRaw, ImmersionRaw, TemperatureRaw;
    std::string DateAndHour;  // "yyyy-mm-dd hh:nn:ss" or any text with the parts at those places
    std::vector<int> GasNumbers;
    std::vector<float> OxygenFractions, NitrogenFractions;  // as the record holds them: the trimix code's parts
    float FirstTankVolumeLiters = 0;
    float InitialValue0 = 0;  // the site's atmospheric pressure minus 1.033 kg/cm²
};

// What the writer takes from outside the profile.
struct RecordedDiveContext {
    std::string AirTemperatureText;  // the current dive's, as the dive values hold it
    // The tank volume texts the DL7 reader kept for the dive's gas switches and the dive's final tank pressure:
    // given only when the dive came from the DL7 file that filled them. A positive end pressure is used once
    // and set to 0.
    const std::array<std::string, kTankVolumeSlots>* GasSwitchTexts = nullptr;
    float* EndPressure = nullptr;
};

struct RecordedDiveResult {
    bool Saved = false;
    std::string FileName;            // the name written, ending in ".zxl"
    std::vector<std::string> Lines;  // as saved (scrambled while the DL7-line setting is on)
    // Per sample walked, the volume fractions of its mixture: the caller puts them back into its record.
    std::vector<std::array<float, common::GasComponentCount>> SampleFractions;
    double EndSeconds = 0;  // the dive's end on the DL7 timestamp scale
};

// Numbers as the DL7 writers put them in a field: "." as the mark, `decimals` decimals cut (not rounded), blanks
// in front up to `width`. A value wider than its field keeps every character: the field grows rather than lose
// its leading digits. The text form takes a number text as it stands (either mark) and gives "" for "".
std::string Dl7Number(double value, unsigned width, unsigned decimals);
std::string Dl7NumberText(const std::string& numberText, unsigned width, unsigned decimals);
// A number text with "." or "," as the mark and blanks around it; 0 when it is no number.
double Dl7TextValue(const std::string& text);

// The DL7 timestamp (yyyymmddhhmmss) of seconds on the scale of Dl7TimestampToSeconds.
std::string SecondsToDl7Timestamp(double seconds);

// The ZDH altitude in thousands of metres, whole metres, of a record whose site pressure is 1.033 + `initialValue0`
// kg/cm²: what the DL7 import turns back into that pressure. 0 (sea level) when the record keeps none.
double ZdhAltitude(float initialValue0);

// Writes the dive as `fileName` with its extension made ".zxl". Sensor ranges of 0 are reported once for every
// sample concerned and the previous value used; a sample that cannot be read is reported and left out. A
// failed save is reported and leaves Saved false; the end of the dive is kept in dl7::State() either way.
RecordedDiveResult WriteRecordedDiveZxl(const std::string& fileName, int diveNumber, const RecordedDiveProfile& profile,
                                        const RecordedDiveContext& context);

}  // namespace dl7
