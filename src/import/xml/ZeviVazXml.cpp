// The program's own profile XML: one record per dive, one element per field of the profile record. The list
// pass stores every dive's elements into the import's record and lists each dive; the fill pass stores the
// wanted dive's elements again, shows its date, hour and place, and stops at the end of that dive.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/Gases.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDialectText.h"
#include "import/xml/XmlDialects.h"
#include "import/xml/XmlDiveImport.h"
#include "profile/files/GfsRecord.h"
#include "profile/methods/DecoMethods.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

// Element numbers (0-based) of the record's fields in GfsRecordFieldNames() order.
enum Element : int {
    kInterval = 0,
    kSensors,
    kSamplings,
    kWaterWeight,
    kAirWeight,
    kMixWeight,
    kInertGas,
    kBottles,
    kSensorRanges,                       // 8 .. 23: min output, max output, min value, max value, 4 channels each
    kSampleValues = kSensorRanges + 16,  // 24 .. 27
    kGroup = kSampleValues + 4,          // 28
    kSurfacePause,
    kPercentM,
    kGradientM,
    kAlgorithm,
    kFlags,
    kDateAndHour,
    kMixtureName,
    kPosition,
    kMixtureNumbers,  // 37
    kGasPercentages,  // 38 .. 45
    kBottleVolumes = kGasPercentages + 8,
    kLatitudes,
    kLongitudes,
    kInitial0,
    kInitial1,
    kInitialRows,  // 51 .. 66
    kElementCount = kInitialRows + 16,
};

// Truncated toward zero and held within the field's type.
template <typename T>
T Truncated(double value) {
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    return static_cast<T>(std::clamp(t, static_cast<double>(std::numeric_limits<T>::min()),
                                     static_cast<double>(std::numeric_limits<T>::max())));
}

// The value cut to the field's width and the rest of the field zero bytes.
void StoreText(char* field, std::size_t size, std::size_t width, const std::string& value) {
    std::memset(field, 0, size);
    std::memcpy(field, value.data(), std::min(value.size(), width));
}

std::string FieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

std::string Part(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

bool MethodInUse(int m) {
    return m < DecoMethodTable.MethodCount && DecoMethodTable.MethodEnabled[static_cast<std::size_t>(m)] != 0;
}

class ZeviVazReader {
public:
    explicit ZeviVazReader(XmlScanState& state) : state_(state), record_(FileState().StagedGfsRecord) {}

    bool Run(const vcl::TStrings& lines) {
        XmlScanHooks hooks;
        hooks.StepLine = StepXmlProgress;
        hooks.CountMarker = [this] { CountMarker(); };
        hooks.OnElement = [this](int e) { OnElement(e); };
        ScanXmlLines(lines, "<ZeviVaz>", MakeXmlTagTable(GfsRecordFieldNames()), state_, hooks);
        if (!positionRead_)
            return true;
        CompleteGas();
        State().Main.XmlProfileImported = 1;
        return false;
    }

private:
    bool FillingWanted() const { return state_.DiveIndex > 0 && state_.DiveCounter == state_.DiveIndex; }

    // In the fill pass the wanted dive ends at the next record: the scan stops there, before any of that
    // record's elements, and the result stays the wanted dive's number.
    void CountMarker() {
        if (positionRead_) {
            state_.WantedDiveRead = true;
            return;
        }
        ++state_.DiveCounter;
        gasRead_ = {};
        StartRecord();
    }

    // Each dive of the file starts from a record of its own: a scalar whose element the file lacks takes a new
    // profile's value (the sensor calibration, sea water, air's weights and inert share, no previous dive, full
    // M-values, the first method), every other field is empty; never what an earlier dive or file left.
    void StartRecord() {
        GfsRecord& r = record_;
        r = GfsRecord{};
        const ProfileTables tables = CurrentProfileTables();
        r.Interval_between_samplings_seconds = 20.0f;
        r.Number_of_sensors = GfsSensorCount;
        r.Specific_weight_of_water_kilogram_on_liter = static_cast<float>(SeaWaterSpecificWeight);
        r.Specific_weight_of_air_gram_on_normal_liter = AirSpecificWeight;
        r.Specific_weight_of_gas_mixture_gram_on_normal_liter = AirSpecificWeight;
        r.Percentage_in_volume_of_inert_gas = tables.Gases.MixtureFraction[MixtureAir][GasNitrogen];
        CopySensorRanges(r, tables.Sensors);
        r.Group_at_the_end_of_previous_dive = '0';
        r.Percentage_of_value_M = 100.0f;
        r.Percentage_of_the_gradient_of_value_M = 100.0f;
        r.Number_of_used_decompression_algorithm = 1;
    }

    // A record without its per-sample gas arrays breathes, at every sample, the mixture it is named by (air for a
    // name that is no mixture's), or the one its sample numbers give, with its own inert share: what a new profile
    // of that mixture holds.
    void CompleteGas() {
        GfsRecord& r = record_;
        const std::string name = FieldText(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture);
        const FileGas gas = GasFromFile(name);
        const int n = std::clamp(r.Number_of_samplings, 0, GfsMaxSamples);
        bool anyArray = gasRead_[0];
        if (!anyArray)
            for (int s = 0; s < n; ++s)
                r.Running_number_of_the_gas_mixture[s] = gas.GasNumber;
        for (int g = 0; g < GfsGasCount; ++g) {
            if (gasRead_[static_cast<std::size_t>(1 + g)]) {
                anyArray = true;
                continue;
            }
            const bool inert = g == GasNitrogen && gasRead_[kInertSlot];
            for (int s = 0; s < n; ++s) {
                const int m = std::clamp<int>(r.Running_number_of_the_gas_mixture[s], 0, MixtureCount - 1);
                // A sample of the named mixture breathes its fractions (a decimal share or a trimix's "a/b" that
                // are not its row's).
                r.Running_Percentage_in_volume[g][s] =
                    inert ? r.Percentage_in_volume_of_inert_gas
                    : m == gas.GasNumber
                        ? gas.Fractions[static_cast<std::size_t>(g)]
                        : GasMixtureTable.MixtureFraction[static_cast<std::size_t>(m)][static_cast<std::size_t>(g)];
            }
        }
        // A record whose name alone gives its gas, in words that are not a mixture's name ("EAN 32"), is labelled
        // with the name of the mixture it is computed with, in the user's language.
        if (!anyArray && gas.Read && MixtureNamed(GasMixtureTable, name) < 0) {
            StoreText(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture, 33, FileGasName(gas));
            State().Main.ImportedMixtureText = FileGasName(gas);
        }
        if (anyArray || gas.Read)
            return;
        // Neither a mixture nor its arrays: air, named so.
        StoreText(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture, 33, FileGasName(gas));
        State().Main.ImportedMixtureText = FileGasName(gas);
        if (!gasRead_[kInertSlot])
            TellUnreadGas(std::string());
    }

    void OnElement(int e) {
        if (state_.WantedDiveRead)
            return;
        const std::string value = DecodeOwnXmlEntities(state_.Value);
        GfsRecord& r = record_;
        const int n = r.Number_of_samplings;
        if (e >= kSensorRanges && e < kSampleValues) {
            const int group = (e - kSensorRanges) / 4, k = (e - kSensorRanges) % 4;
            float* fields[4] = {r.SensorMinOutput, r.SensorMaxOutput, r.SensorMinValue, r.SensorMaxValue};
            fields[group][k] = static_cast<float>(ValueToDouble(value));
        } else if (e >= kSampleValues && e < kGroup) {
            std::int32_t* samples = r.Samples[e - kSampleValues];
            EachSample(value, n, [&](int i, const std::string& t) { samples[i] = ValueToInt(t); });
        } else if (e >= kGasPercentages && e < kBottleVolumes) {
            gasRead_[static_cast<std::size_t>(1 + e - kGasPercentages)] = true;
            float* fractions = r.Running_Percentage_in_volume[e - kGasPercentages];
            EachSample(value, n, [&](int i, const std::string& t) {
                fractions[i] = static_cast<float>(ValueToDouble(t) * 0.01);
            });
        } else if (e >= kInitialRows) {
            InitialRow(e - kInitialRows, value);
        } else {
            Scalar(e, value, n);
        }
        // The wanted dive is complete with its last element.
        if (positionRead_ && e == kElementCount - 1)
            state_.WantedDiveRead = true;
    }

    void Scalar(int e, const std::string& value, int n) {
        GfsRecord& r = record_;
        switch (e) {
            case kInterval:
                r.Interval_between_samplings_seconds = static_cast<float>(ValueToDouble(value));
                break;
            case kSensors:
                r.Number_of_sensors = Truncated<std::int16_t>(ValueToDouble(value));
                break;
            case kSamplings:
                r.Number_of_samplings = std::min(Truncated<std::int32_t>(ValueToDouble(value)), GfsMaxSamples);
                break;
            case kWaterWeight:
                r.Specific_weight_of_water_kilogram_on_liter = static_cast<float>(ValueToDouble(value));
                break;
            case kAirWeight:
                r.Specific_weight_of_air_gram_on_normal_liter = static_cast<float>(ValueToDouble(value));
                break;
            case kMixWeight:
                r.Specific_weight_of_gas_mixture_gram_on_normal_liter = static_cast<float>(ValueToDouble(value));
                break;
            case kInertGas:
                gasRead_[kInertSlot] = true;
                r.Percentage_in_volume_of_inert_gas = static_cast<float>(ValueToDouble(value) * 0.01);
                break;
            case kBottles:
                r.Inner_volume_of_bottles_liters = static_cast<float>(ValueToDouble(value));
                break;
            case kGroup:
                r.Group_at_the_end_of_previous_dive = Truncated<std::int16_t>(ValueToDouble(value));
                break;
            case kSurfacePause:
                r.Surface_pause_minutes = static_cast<float>(ValueToDouble(value));
                break;
            case kPercentM:
                r.Percentage_of_value_M = static_cast<float>(ValueToDouble(value));
                break;
            case kGradientM:
                r.Percentage_of_the_gradient_of_value_M = static_cast<float>(ValueToDouble(value));
                break;
            case kAlgorithm:
                r.Number_of_used_decompression_algorithm = Truncated<std::int32_t>(ValueToDouble(value));
                break;
            case kFlags:
                if (n > 0)
                    std::memcpy(
                        r.Flags, value.data(),
                        std::min({static_cast<std::size_t>(n), value.size(), static_cast<std::size_t>(GfsMaxSamples)}));
                break;
            case kDateAndHour:
                DateAndHour(value);
                break;
            case kMixtureName:
                StoreText(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture, 33, value);
                if (FillingWanted())
                    State().Main.ImportedMixtureText =
                        FieldText(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture);
                break;
            case kPosition:
                StoreText(r.Latitude_and_longitude, sizeof r.Latitude_and_longitude, 36, value);
                if (FillingWanted()) {
                    AddShown(Slots("Luogo:", "Place:", "Lieu:") + " " + value);
                    State().Main.ImportedPositionText =
                        FieldText(r.Latitude_and_longitude, sizeof r.Latitude_and_longitude);
                    positionRead_ = true;
                }
                break;
            case kMixtureNumbers:
                gasRead_[0] = true;
                EachSample(value, n, [&](int i, const std::string& t) {
                    r.Running_number_of_the_gas_mixture[i] = ValueToInt(t);
                });
                break;
            case kBottleVolumes:
                EachSample(value, n, [&](int i, const std::string& t) {
                    r.Running_inner_volume_of_bottles_liters[i] = static_cast<float>(ValueToInt(t));
                });
                break;
            case kLatitudes:
                EachSample(value, n, [&](int i, const std::string& t) {
                    r.Running_Latitude[i] = static_cast<float>(ValueToInt(t) * 0.000001);
                });
                break;
            case kLongitudes:
                EachSample(value, n, [&](int i, const std::string& t) {
                    r.Running_Longitude[i] = static_cast<float>(ValueToInt(t) * 0.000001);
                });
                break;
            case kInitial0:
                StoreInitial(r.Initial_Value0, value);
                break;
            case kInitial1:
                StoreInitial(r.Initial_Value1, value);
                break;
            default:
                break;
        }
    }

    // Samples of equal width one after another; nothing is stored while the record announces no samples.
    template <typename F>
    static void EachSample(const std::string& value, int n, F store) {
        if (n <= 0)
            return;
        const int count = std::min(n, GfsMaxSamples);
        const std::size_t width = value.size() / static_cast<std::size_t>(n);
        for (int i = 0; i < count; ++i)
            store(i, Part(value, width * static_cast<std::size_t>(i), width));
    }

    // Values this close to 0 leave the field as it was.
    static void StoreInitial(float& field, const std::string& text) {
        const float v = ValueToFloat(text);
        if (std::fabs(v) > 0.0009f)
            field = v;
    }

    void InitialRow(int method, const std::string& value) {
        if (!MethodInUse(method))
            return;
        const int compartments =
            std::clamp<int>(DecoMethodTable.CompartmentCount[static_cast<std::size_t>(method)], 0, GfsCompartmentCount);
        const std::size_t width = value.size() / 16;
        for (int k = 0; k < compartments; ++k)
            StoreInitial(record_.Initial_ValueM[method][k], Part(value, width * static_cast<std::size_t>(k), width));
    }

    void DateAndHour(const std::string& value) {
        GfsRecord& r = record_;
        StoreText(r.Date_and_hour, sizeof r.Date_and_hour, 20, value);
        const std::string date = Part(value, 8, 2) + "/" + Part(value, 5, 2) + "/" + Part(value, 0, 4);
        const std::string time = Part(value, 11, 2) + ":" + Part(value, 14, 2);
        if (state_.DiveIndex == 0) {
            if (vcl::TStrings* list = SelectListLines())
                list->Add(date + " " + time + "  " + Pick({"Imm. ", "Dive ", "Plon "}) +
                          std::to_string(state_.DiveCounter));
        } else if (FillingWanted()) {
            AddShown(Slots("Data:", "Date:", "Date:") + " " + date);
            AddShown(Slots("Ora:", "Hour:", "Heure:") + " " + time);
            FileState().ImportedDiveLabel = FieldText(r.Date_and_hour, sizeof r.Date_and_hour);
            // The wanted dive fills the staged record: it can be stored.
            FileState().ProfileReadyMark = 1;
        }
    }

    static void AddShown(const std::string& line) {
        if (vcl::TStrings* shown = SelectTextLines())
            shown->Add(line);
    }

    XmlScanState& state_;
    GfsRecord& record_;
    bool positionRead_ = false;
    // Of the record being read: its mixture numbers (0), its eight gas arrays (1 to 8) and its inert share.
    static constexpr std::size_t kInertSlot = 9;
    std::array<bool, 10> gasRead_{};
};

}  // namespace

bool RunZeviVazBranch(const vcl::TStrings& lines, XmlScanState& state) {
    ZeviVazReader reader(state);
    return reader.Run(lines);
}

}  // namespace imports
