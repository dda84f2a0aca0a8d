/*
 * Decides whether a record read from a file holds values the profile computation can work with,
 * and words the refusal in three languages when it does not. CheckRecordValues runs its tests in a
 * fixed order and returns the first problem found. Its list of floats and ranges comes from
 * ValuesRead, which FirstValueOutside walks twice, first for finiteness alone and later for the
 * ranges, so that the tests in between can compare the calibration outputs as real numbers.
 * ValidateProfileRecord puts the sentence built by Reason behind the file's refusal head and
 * reports it. The record is only read, never corrected.
 */
#include "profile/computation/ProfileRecordCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "profile/computation/Immersione.h"
#include "profile/files/GfsFile.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// Positions in GfsRecordFieldNames().
constexpr int kWaterField = 3, kAirField = 4, kMixField = 5, kInertField = 6, kTankField = 7;
// Each of these four is the position of channel 0, and channel k lies k further on: for channel 2
// the lowest output is named at 8 + 2 = 10 and the highest value at 20 + 2 = 22.
constexpr int kMinOutputField = 8, kMaxOutputField = 12, kMinValueField = 16, kMaxValueField = 20;
constexpr int kPauseField = 29, kMValueField = 30, kGradientField = 31;
// Gas g is named at 38 + g.
constexpr int kGasFields = 38, kRunningTankField = 46, kLatitudeField = 47, kLongitudeField = 48;
// The last is the position of method 0: the initial tensions of method m are named at 51 + m, so
// those of method 12 at 63.
constexpr int kInitial0Field = 49, kInitial1Field = 50, kInitialMField = 51;

constexpr int kTemperatureChannel = 2;

// The channels the computation reads: those in use, and always the ambient pressure.
bool ChannelUsed(const GfsRecord& r, int k) {
    // Channel 1 counts as used even when the record claims 0 or 1 sensors, so its calibration is
    // looked at before CheckRecordValues refuses such a count. With 3 sensors, channels 0 to 2 are
    // checked and channel 3 is ignored.
    return k == 1 || k < r.Number_of_sensors;
}

// Bounds no dive comes near, past which the computation's products overflow a float.
constexpr float kMaxTankVolume = 1000;      // l
constexpr float kMaxGasDensity = 100;       // g/nl
constexpr float kMinAirDensity = 0.1f;      // g/nl: the altitude divides by it
constexpr float kMaxChannelValue = 100000;  // of any channel's calibration, in its unit
constexpr float kMaxInitialTension = 100;   // kg/cm², either sign
// As a limit it lets every finite number through, so an entry left with it is tested for
// finiteness only.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// Every float of the record the computation reads, with the range it must lie in.
struct Values {
    // Position of the value's name in GfsRecordFieldNames(); it serves only to name the value in
    // the refusal.
    int Field;
    // Points into the record given to ValuesRead, so an entry must not outlive that record.
    const float* First;
    int Count;
    // True when the index of a value is a sample number, which the message then tells. The initial
    // tensions are also arrays, but indexed by compartment, so for them it is false and the index
    // is dropped.
    bool PerSample;
    float Low = -kUnbounded, High = kUnbounded;
};

// The order of the entries decides which problem the user reads about when a record has several,
// since the search stops at the first.
std::vector<Values> ValuesRead(const GfsRecord& r) {
    // The count comes from the file: clamped, neither a negative nor an oversized one leads the
    // per-sample entries outside 0 to GfsMaxSamples values. With 0 samples those entries hold no
    // value and pass.
    const int n = std::clamp(r.Number_of_samplings, 0, GfsMaxSamples);
    std::vector<Values> all = {
        {kWaterField, &r.Specific_weight_of_water_kilogram_on_liter, 1, false},
        {kAirField, &r.Specific_weight_of_air_gram_on_normal_liter, 1, false, kMinAirDensity, kMaxGasDensity},
        {kMixField, &r.Specific_weight_of_gas_mixture_gram_on_normal_liter, 1, false, 0, kMaxGasDensity},
        {kInertField, &r.Percentage_in_volume_of_inert_gas, 1, false, 0, 1},
        {kTankField, &r.Inner_volume_of_bottles_liters, 1, false, 0, kMaxTankVolume},
        {kPauseField, &r.Surface_pause_minutes, 1, false},
        {kMValueField, &r.Percentage_of_value_M, 1, false},
        {kGradientField, &r.Percentage_of_the_gradient_of_value_M, 1, false},
        {kInitial0Field, &r.Initial_Value0, 1, false},
        {kInitial1Field, &r.Initial_Value1, 1, false},
    };
    // Leftover numbers in the calibration of a channel the record does not use must not refuse it.
    for (int k = 0; k < GfsSensorCount; ++k) {
        if (!ChannelUsed(r, k))
            continue;
        // The outputs get no range here. What matters is that the lowest lies below the highest,
        // which CheckRecordValues tests on its own.
        all.push_back({kMinOutputField + k, &r.SensorMinOutput[k], 1, false});
        all.push_back({kMaxOutputField + k, &r.SensorMaxOutput[k], 1, false});
        all.push_back({kMinValueField + k, &r.SensorMinValue[k], 1, false, -kMaxChannelValue, kMaxChannelValue});
        all.push_back({kMaxValueField + k, &r.SensorMaxValue[k], 1, false, -kMaxChannelValue, kMaxChannelValue});
    }
    // Despite the field's name these are fractions: 32 % passes as 0.32, while 32 would be out of
    // range.
    for (int g = 0; g < GfsGasCount; ++g)
        all.push_back({kGasFields + g, r.Running_Percentage_in_volume[g], n, true, 0, 1});
    all.push_back({kRunningTankField, r.Running_inner_volume_of_bottles_liters, n, true, 0, kMaxTankVolume});
    // Positions on the map are checked for finiteness only.
    all.push_back({kLatitudeField, r.Running_Latitude, n, true});
    all.push_back({kLongitudeField, r.Running_Longitude, n, true});
    // Every method's tensions are checked, whether the method is enabled or not, and over all
    // compartments. One bad value in any of them refuses the record.
    for (int m = 0; m < GfsMethodCount; ++m)
        all.push_back({kInitialMField + m, r.Initial_ValueM[m], GfsCompartmentCount, false, -kMaxInitialTension,
                       kMaxInitialTension});
    return all;
}

// The first value that is not finite or, with `ranges`, outside its range.
RecordValueCheck FirstValueOutside(const GfsRecord& r, bool ranges) {
    // Built at the first call and kept, as the names do not depend on the record.
    static const std::vector<std::string> names = GfsRecordFieldNames();
    for (const Values& v : ValuesRead(r)) {
        for (int i = 0; i < v.Count; ++i) {
            const float x = v.First[i];
            // A value that is not finite fails in both passes. The limits themselves are allowed:
            // a gas fraction of 1 passes and 1.01 does not.
            const bool finite = std::isfinite(x);
            if (finite && (!ranges || (x >= v.Low && x <= v.High)))
                continue;
            // In order: problem, field name, channel, sample, value and the two limits. A -1 means
            // that the channel or sample does not apply; samples count from 0, and the message
            // shows that same number.
            return {finite ? RecordValueProblem::OutOfRange : RecordValueProblem::NotFinite,
                    names[static_cast<std::size_t>(v.Field)],
                    -1,
                    v.PerSample ? i : -1,
                    x,
                    v.Low,
                    v.High};
        }
    }
    return {};
}

// The field's number at 1-based `position`, `width` digits wide; -1 when a character is not a digit.
int DigitsAt(const std::string& text, std::size_t position, std::size_t width) {
    // For "2024-05-09", position 6 and width 2 take "0" and "5", giving 0 * 10 + 0 = 0 and then 0
    // * 10 + 5 = 5. The position must be at least 1, because position - 1 is unsigned and would
    // wrap around.
    int value = 0;
    for (std::size_t i = position - 1; i < position - 1 + width; ++i) {
        // Past the end of the text a 0 byte stands in, which is no digit, so a text that is too
        // short gives -1 instead of a read outside the string. A blank or a sign gives -1 as well:
        // " 5" is not read as 5.
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The start of the profile as the date services read it: year, month and day at characters 1-4, 6-7 and 9-10,
// hour, minute and second at 12-13, 15-16 and 18-19. An empty field is a profile without a recorded start; any
// other text must be a real day and time, or every date conversion of the opening would refuse it once more.
bool DateAndHourReadable(const std::string& text) {
    if (text.empty())
        return true;
    // The separators and whatever follows character 19 are not looked at: "2024-05-09 10-20-30"
    // and "2024/05/09 10:20:30" both pass.
    const int year = DigitsAt(text, 1, 4), month = DigitsAt(text, 6, 2), day = DigitsAt(text, 9, 2);
    const int hour = DigitsAt(text, 12, 2), minute = DigitsAt(text, 15, 2), second = DigitsAt(text, 18, 2);
    // The month is tested before DaysInMonth is called, so that function gets only 1 to 12. The -1
    // of an unreadable part falls below each lower bound and needs no test of its own.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// A field's text for a message: control characters would not show, so they stand as "?".
std::string Shown(std::string text) {
    // The cast matters where char is signed: accented letters lie above 0x7F, would compare as
    // negative and would be replaced too.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

// A value as a reader takes it in: six significant digits, not the float's every digit.
std::string Number(double value) {
    // A float such as 0.95f widens to about 0.949999988 and is still shown as 0.95. Large numbers
    // turn to exponents: 1234567 becomes 1.23457e+06.
    return vcl::Sprintf("%g", value);
}

// The channel's name within a sentence, in each language.
Text3 ChannelName(int k) {
    // The index is the channel number, so the order must follow that of the record's sensors. The
    // accents are single bytes written as escapes.
    static const Text3 names[GfsSensorCount] = {
        {"pressione nelle bombole", "tank pressure", "pression dans les bouteilles"},
        {"pressione di immersione", "ambient pressure", "pression d'immersion"},
        {"temperatura", "temperature", "temp\xE9rature"},
        {"ventilazione", "ventilation", "ventilation"},
    };
    // The clamp keeps a -1, which elsewhere means no channel, from indexing before the array.
    return names[std::clamp(k, 0, GfsSensorCount - 1)];
}

// Gives the second half of a message, which is why the sentences start in lower case. The record
// is needed only for the calibration, where the check carries one of the two outputs to be shown.
Text3 Reason(const RecordValueCheck& c, const GfsRecord& r) {
    const std::string v = Number(c.Value);
    const std::string sample = vcl::IntToStr(c.Sample);
    switch (c.Problem) {
        case RecordValueProblem::NotFinite:
            // A sample of 0 or more means a value out of a per-sample table. In the French texts
            // the literal is cut after \xE9 because a hex escape swallows every hex digit that
            // follows, and the "c" of "chantillon" is one.
            if (c.Sample >= 0)
                return {"il valore di " + c.Field + " al campionamento " + sample + " non \xE8 un numero finito.",
                        "the value of " + c.Field + " at sample " + sample + " is not a finite number.",
                        "la valeur de " + c.Field +
                            " \xE0 l'\xE9"
                            "chantillon " +
                            sample + " n'est pas un nombre fini."};
            return {"il valore di " + c.Field + " non \xE8 un numero finito.",
                    "the value of " + c.Field + " is not a finite number.",
                    "la valeur de " + c.Field + " n'est pas un nombre fini."};
        case RecordValueProblem::NoSamples:
            return {"non ha alcun campionamento.", "it has no samples.",
                    "il n'a aucun \xE9"
                    "chantillon."};
        // The limits are those the check returned. A gas fraction of 1.2 at sample 40 reads "at
        // sample 40 is 1.2, allowed 0 to 1".
        case RecordValueProblem::OutOfRange: {
            const std::string low = Number(c.Low), high = Number(c.High);
            if (c.Sample >= 0)
                return {"il valore di " + c.Field + " al campionamento " + sample + " \xE8 " + v + ", ammesso da " +
                            low + " a " + high + ".",
                        "the value of " + c.Field + " at sample " + sample + " is " + v + ", allowed " + low + " to " +
                            high + ".",
                        "la valeur de " + c.Field +
                            " \xE0 l'\xE9"
                            "chantillon " +
                            sample + " est " + v + ", admise de " + low + " \xE0 " + high + "."};
            return {"il valore di " + c.Field + " \xE8 " + v + ", ammesso da " + low + " a " + high + ".",
                    "the value of " + c.Field + " is " + v + ", allowed " + low + " to " + high + ".",
                    "la valeur de " + c.Field + " est " + v + ", admise de " + low + " \xE0 " + high + "."};
        }
        // Here the value is the number of sensors, not a measurement.
        case RecordValueProblem::FewSensors:
            return {
                v + " sensori: senza il sensore della pressione di immersione non si calcola alcuna profondit\xE0.",
                v + " sensors: without the ambient pressure sensor no depth can be computed.",
                v + " capteurs : sans le capteur de pression d'immersion aucune profondeur ne peut \xEAtre calcul\xE9"
                    "e."};
        case RecordValueProblem::FlatCalibration: {
            const Text3 name = ChannelName(c.Channel);
            const std::string low = Number(r.SensorMinOutput[c.Channel]);
            const std::string high = Number(r.SensorMaxOutput[c.Channel]);
            return {"la calibrazione del sensore di " + name.It + " ha l'uscita minima (" + low +
                        ") non inferiore alla massima (" + high + ").",
                    "the calibration of the " + name.En + " sensor has its lowest output (" + low +
                        ") not below its highest (" + high + ").",
                    "l'\xE9talonnage du capteur de " + name.Fr + " a sa sortie minimale (" + low +
                        ") non inf\xE9rieure \xE0 sa maximale (" + high + ")."};
        }
        case RecordValueProblem::AmbientMaximum:
            return {"il valore massimo del sensore della pressione di immersione \xE8 " + v +
                        " kg/cm\xB2, deve essere positivo.",
                    "the ambient pressure sensor's highest value is " + v + " kg/cm\xB2, it must be positive.",
                    "la valeur maximale du capteur de pression d'immersion est " + v +
                        " kg/cm\xB2, elle doit \xEAtre positive."};
        case RecordValueProblem::FirstPressure:
            return {"la pressione ambiente al primo campionamento \xE8 " + v + " kg/cm\xB2, deve essere positiva.",
                    "the ambient pressure at the first sample is " + v + " kg/cm\xB2, it must be positive.",
                    "la pression ambiante au premier \xE9"
                    "chantillon est " +
                        v + " kg/cm\xB2, elle doit \xEAtre positive."};
        // The limits come from the constants, since the check returns only the density for this
        // problem. They must stay the same constants CheckRecordValues compares with.
        case RecordValueProblem::WaterDensity: {
            const std::string low = Number(MinWaterDensity), high = Number(MaxWaterDensity);
            return {"il peso specifico dell'acqua \xE8 " + v + " kg/l, ammesso da " + low + " a " + high + " kg/l.",
                    "the specific weight of the water is " + v + " kg/l, allowed " + low + " to " + high + " kg/l.",
                    "le poids sp\xE9"
                    "cifique de l'eau est " +
                        v + " kg/l, admis de " + low + " \xE0 " + high + " kg/l."};
        }
        case RecordValueProblem::LongInterval: {
            const std::string most = Number(MaxSamplingInterval);
            return {"l'intervallo di campionamento \xE8 di " + v + " secondi, ammesso fino a " + most + " (un'ora).",
                    "the sampling interval is " + v + " seconds, allowed up to " + most + " (one hour).",
                    "l'intervalle d'\xE9"
                    "chantillonnage est de " +
                        v + " secondes, admis jusqu'\xE0 " + most + " (une heure)."};
        }
        case RecordValueProblem::BelowAbsoluteZero:
            return {"la temperatura al campionamento " + sample + " \xE8 " + v +
                        " \xB0"
                        "C, sotto lo zero assoluto.",
                    "the temperature at sample " + sample + " is " + v +
                        " \xB0"
                        "C, below absolute zero.",
                    "la temp\xE9rature \xE0 l'\xE9"
                    "chantillon " +
                        sample + " est " + v +
                        " \xB0"
                        "C, sous le z\xE9ro absolu."};
        // For this problem Field carries the date text itself, not the name of a field. It is
        // arbitrary text from the file, hence the replacement of control characters.
        case RecordValueProblem::BadDate: {
            const std::string text = "\"" + Shown(c.Field) + "\"";
            return {
                "il campo Date_and_hour contiene " + text + ", che non \xE8 una data e un'ora (aaaa-mm-gg hh-mm-ss).",
                "the field Date_and_hour holds " + text + ", which is not a date and hour (yyyy-mm-dd hh-mm-ss).",
                "le champ Date_and_hour contient " + text +
                    ", qui n'est pas une date et une heure (aaaa-mm-jj hh-mm-ss)."};
        }
        case RecordValueProblem::PersonalPercent: {
            // Named as the parameters window names them: the diver chose them there. French keeps "%" on the line
            // of its number.
            const bool gradient = c.Field == "Percentage_of_the_gradient_of_value_M";
            // Only the exact record name of the gradient field selects its wording; any other name
            // falls to the M value, so a renamed field must be changed in the comparison too.
            const std::string low = Number(c.Low), high = Number(c.High);
            const Text3 name = gradient ? Text3{"la percentuale del gradiente del valore M",
                                                "the percentage of gradient of the M Value",
                                                "le pourcentage du gradient de la valeur M"}
                                        : Text3{"la percentuale del valore M", "the percentage of the M Value",
                                                "le pourcentage de la valeur M"};
            return {name.It + " \xE8 " + v + " %, ammessa da " + low + " a " + high + " %.",
                    name.En + " is " + v + " %, allowed " + low + " to " + high + " %.",
                    name.Fr + " est de " + v + "\xA0%, admis de " + low + " \xE0 " + high + "\xA0%."};
        }
        // Gives empty texts. ValidateProfileRecord returns before it asks for the reason of a
        // record without a problem.
        case RecordValueProblem::None:
            break;
    }
    return {};
}

}  // namespace

// The order of the tests is part of the result: each one may rely on those before it, and only the
// first failure is returned.
RecordValueCheck CheckRecordValues(const GfsRecord& r) {
    // Finiteness comes first because comparisons with a NaN are false whichever way they are put,
    // which would give the calibration tests below a misleading answer.
    RecordValueCheck check = FirstValueOutside(r, false);
    if (check.Problem != RecordValueProblem::None)
        return check;
    // A negative count becomes 0 and is refused as a record without samples.
    const int n = std::clamp(r.Number_of_samplings, 0, GfsMaxSamples);
    if (n == 0)
        return {RecordValueProblem::NoSamples, "", -1, -1, 0, 0, 0};
    // With a count of 1 only channel 0 is present, and the depth needs channel 1.
    if (r.Number_of_sensors < 2)
        return {RecordValueProblem::FewSensors, "", -1, -1, static_cast<double>(r.Number_of_sensors)};
    // Equal outputs are refused along with reversed ones, as they leave no span to scale a reading
    // over: 0 to 4095 passes, 4095 to 4095 does not.
    for (int k = 0; k < GfsSensorCount; ++k)
        if (ChannelUsed(r, k) && !(r.SensorMinOutput[k] < r.SensorMaxOutput[k]))
            return {RecordValueProblem::FlatCalibration, "", k, -1, r.SensorMinOutput[k]};
    // The second pass repeats the finiteness test, which can no longer fail, and adds the ranges.
    check = FirstValueOutside(r, true);
    if (check.Problem != RecordValueProblem::None)
        return check;
    // The range above lets negative calibration values through for any channel, but a pressure
    // sensor whose highest value is 0 or less could give no positive pressure.
    if (!(r.SensorMaxValue[1] > 0))
        return {RecordValueProblem::AmbientMaximum, "", 1, -1, r.SensorMaxValue[1]};
    // Sample 0 exists, since n is above 0 here, and the calibration of channel 1 is known to have
    // a span. Written as a negation, the test also refuses a NaN.
    const float p0 = ChannelSampleValue(r, 1, 0);
    if (!(p0 > 0))
        return {RecordValueProblem::FirstPressure, "", 1, 0, p0};
    // The value judged, and shown in the message, is the one OpenedWaterDensity gives for the
    // record. The raw field was tested for finiteness only.
    const float water = OpenedWaterDensity(r);
    if (!(water >= MinWaterDensity && water <= MaxWaterDensity))
        return {RecordValueProblem::WaterDensity, "", -1, -1, water};
    const float interval = r.Interval_between_samplings_seconds;
    // Too long an interval has a message of its own, while one that is too short uses the general
    // out-of-range sentence and so has to bring its name and limits along.
    if (interval > MaxSamplingInterval)
        return {RecordValueProblem::LongInterval, "", -1, -1, interval};
    if (interval < MinSamplingInterval)
        return {RecordValueProblem::OutOfRange,
                "Interval_between_samplings_seconds",
                -1,
                -1,
                interval,
                MinSamplingInterval,
                MaxSamplingInterval};
    // Skipped when the record has fewer than 3 sensors. The search ends at the first sample at or
    // under -273, and the message names that one.
    if (ChannelUsed(r, kTemperatureChannel))
        for (int s = 0; s < n; ++s) {
            const float t = ChannelSampleValue(r, kTemperatureChannel, s);
            if (t <= -273)
                return {RecordValueProblem::BelowAbsoluteZero, "", kTemperatureChannel, s, t};
        }
    const std::string date = DateAndHourText(r);
    if (!DateAndHourReadable(date))
        return {RecordValueProblem::BadDate, date};
    // The computation takes any percentage, but outside this range its stops are no diver's: a gradient of 0 puts
    // the first stop below the bottom, one of 42 holds a stop past any search.
    static const std::vector<std::string> names = GfsRecordFieldNames();
    // ValuesRead leaves both percentages without limits so that they are judged here, with the
    // wording of the parameters window. If both are wrong, only the M value is named.
    for (const int field : {kMValueField, kGradientField}) {
        const float x = field == kMValueField ? r.Percentage_of_value_M : r.Percentage_of_the_gradient_of_value_M;
        if (!(x >= PersonalPercentMin && x <= PersonalPercentMax))
            return {RecordValueProblem::PersonalPercent,
                    names[static_cast<std::size_t>(field)],
                    -1,
                    -1,
                    x,
                    PersonalPercentMin,
                    PersonalPercentMax};
    }
    return {};
}

// True lets the opening go on with the record. On false the user has already been told here, and
// the caller has only to discard the record.
bool ValidateProfileRecord(const GfsRecord& record, std::string_view path) {
    const RecordValueCheck check = CheckRecordValues(record);
    if (check.Problem == RecordValueProblem::None)
        return true;
    // Head and reason are joined language by language, so each text is complete whichever language
    // is shown.
    const Text3 head = GfsRefusalHead(path), why = Reason(check, record);
    Report(MakeFinding(FindingKind::RefusedInput, Text3{head.It + why.It, head.En + why.En, head.Fr + why.Fr}));
    return false;
}

}  // namespace profile
