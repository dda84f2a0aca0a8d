#pragma once
// The values of a profile record that the computation could only turn into NaN or infinite numbers: a depth, a
// temperature, an altitude or a gas figure a diver would read as a number. The reading of a .gfs file already
// refuses what would index past the record's arrays; these are the records that read well and still cannot be
// computed, or whose personal M-value percentages no diver may choose (their stops would be no diver's). The opening
// refuses such a record with a finding, and the profile window does not open it.
#include <string>
#include <string_view>

#include "common/SamplingInterval.h"
#include "profile/files/GfsRecord.h"

namespace profile {

enum class RecordValueProblem {
    None,
    NotFinite,          // a value used by the computation is NaN or infinite (`Field`, `Sample` when per sample)
    NoSamples,          // nothing to compute: the site's pressure, and every figure from it, stays 0
    FewSensors,         // fewer than two channels: the ambient pressure, hence every depth, is missing
    FlatCalibration,    // a channel's lowest raw output is not below its highest (`Channel`)
    OutOfRange,         // a value beyond any dive's, whose products overflow (`Field`, `Sample`, `Low`, `High`)
    AmbientMaximum,     // the ambient-pressure channel's highest value is not positive: every scale divides by it
    FirstPressure,      // the ambient pressure at the first sample is not positive: the altitude takes its logarithm
    WaterDensity,       // outside 0.9-1.1 kg/l
    LongInterval,       // more than an hour between two samples
    BelowAbsoluteZero,  // a temperature sample at or below -273 °C: gas volumes divide by T + 273 (`Sample`)
    BadDate,            // Date_and_hour is not empty and not a date and time of day (`Field` holds the text)
    PersonalPercent,    // the M-value or gradient percentage outside what a diver may choose (`Field`, `Low`, `High`)
};

struct RecordValueCheck {
    RecordValueProblem Problem = RecordValueProblem::None;
    std::string Field;  // the record's field name of a NotFinite or OutOfRange value
    int Channel = -1;
    int Sample = -1;
    double Value = 0;  // the value refused
    double Low = 0, High = 0;
};

inline constexpr float MinWaterDensity = 0.9f, MaxWaterDensity = 1.1f;  // kg/l

// The first problem of the record, in the order of the enumeration; None when it can be computed. The water
// density checked is the one the opening applies: the recorded initial value when there is one.
RecordValueCheck CheckRecordValues(const GfsRecord& record);

// Checks the record read from `path`; a problem is reported (refused input, in three languages) and the
// answer is false.
bool ValidateProfileRecord(const GfsRecord& record, std::string_view path);

}  // namespace profile
