#pragma once
// Immersione ("dive"): the dive profile document and its computation; profile/computation/.
// One dive profile: up to 361 samples holding up to 32 dives, the record read from or written to its .gfs file,
// and everything the computation derives from it for all sixteen decompression methods at once. Every array has
// its maximum size, so the computation allocates nothing but texts; the whole object is some megabytes and lives
// on the heap (std::make_unique), never on a stack. All storage starts zeroed.
//
// The computation's steps live in their own units and take the document as their first argument:
// ProfileComputation (the samples, dives, tanks and gas), MValueHelpers, CompartmentTensions, DecoStops,
// OxygenExposure, DecoTableLookup, ProfileHeader and DiveReport.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Units.h"
#include "profile/computation/ProfileMain.h"
#include "profile/files/GfsRecord.h"

namespace profile {

inline constexpr int ProfileSamples = GfsMaxSamples;  // 361
inline constexpr int ProfileDives = 32;
inline constexpr int ProfileMethods = GfsMethodCount;            // 16
inline constexpr int ProfileCompartments = GfsCompartmentCount;  // 16
inline constexpr int AirTableMethods = 8;
inline constexpr int StopLevels = 60;        // stop times kept per method and sample
inline constexpr int ToleratedLevels = 20;   // tolerated tensions kept per compartment
inline constexpr int TableStopEntries = 6;   // stops of an air-table row (15, 12, 9, 6, 3 m and one unused)
inline constexpr int TableResultKinds = 17;  // texts of one air-table lookup
inline constexpr int ReportLineCapacity = 396;
inline constexpr int MaxTankChanges = 16;

using SampleFloats = float[ProfileSamples];
using SampleDoubles = double[ProfileSamples];
using MethodSampleFloats = float[ProfileMethods][ProfileSamples];
using CompartmentSampleFloats = float[ProfileMethods][ProfileCompartments][ProfileSamples];
using DiveFloats = float[ProfileDives];
using DiveInts = std::int32_t[ProfileDives];

class Immersione {
public:
    // An empty document (every value zero) tied to `main`; nothing is read or computed. The tests and the
    // opening build on it.
    explicit Immersione(ProfileMainMembers& main);
    // Reads `fileName` (or builds a new profile when it cannot be read), applies its initial values and
    // computes it, tied to the profile state's main-window members.
    explicit Immersione(std::string_view fileName);
    Immersione(const Immersione&) = delete;
    Immersione& operator=(const Immersione&) = delete;

    // The main window's members this document reads and writes.
    ProfileMainMembers& Main;

    // 1. The record, first.
    GfsRecord Record{};

    // 2. Per method: the profile starts from given initial tensions.
    std::uint8_t InitialTensionsPresent[ProfileMethods]{};

    // 3. Texts of the computation.
    std::string DateText, MixtureNameText, CoordinatesText, MethodCaption;
    std::string HeaderText[3];
    std::string ProfileDateText;  // " 1 Febbraio 2016 09:05:07\"", in the language of the last computation

    // 4. The ascent-rate (air-table) methods, copied from the main window.
    std::string AscentMethodNames[AirTableMethods], AscentMethodShortNames[AirTableMethods],
        AscentMethodSpeedTexts[AirTableMethods];
    std::uint8_t AscentMethodEnabled[AirTableMethods]{};

    // 5. Report storage (dive report and its opening lines).
    std::string ReportLines[ReportLineCapacity];
    std::string ReportLinesSecond[ReportLineCapacity];
    std::int32_t ReportLineCount = 0;      // last used index of ReportLines
    std::int32_t ComputedReportLines = 0;  // last line written by the computation; the report goes on after it
    std::int32_t ReportLinesSecondCount = 0;
    std::int32_t ReportClockTime = 0;
    std::int32_t ReportedTankChange = 0;

    // 6.
    float SiteAtmosphericPressure = 0;

    // 7. Per sample: channels, depth, speed and the running statistics.
    SampleFloats SampleElapsedTime{}, SampleTankPressure{}, SampleAmbientPressure{}, SampleTemperature{},
        SampleVentilation{}, SampleDepth{}, SampleMaxDepth{}, SampleVerticalSpeed{}, SampleAverageTemperature{},
        SampleObservedVentilation{}, SampleAverageVentilation{}, SampleAvailableReserve{}, SampleMixWeight{};
    float SampleSensorDeviation[GfsSensorCount][ProfileSamples]{};
    float ChannelMaxValue[GfsSensorCount]{}, ChannelMinValue[GfsSensorCount]{};
    std::int32_t ChannelMaxTime[GfsSensorCount]{}, ChannelMinTime[GfsSensorCount]{};
    SampleFloats SampleTimeSinceAscent{};
    std::int32_t SampleMaxDepthSample[ProfileSamples]{};
    float CurrentDiveMaxDepth = 0;
    std::int32_t CurrentDiveMaxDepthSample = 0;
    float MaxVerticalSpeed = 0, MinVerticalSpeed = 0;
    float MaxTemperature = 0, MinTemperature = 0, MaxVentilation = 0, MinVentilation = 0;
    SampleFloats SamplePressureFraction{}, SampleMaxPressureFraction{};
    float MaxPressureFraction = 0;
    SampleFloats SampleComparisonPressure{};
    SampleFloats SampleGasUsed{};
    SampleFloats SampleMaxObservedVentilation{}, SampleMinObservedVentilation{};
    float MaxObservedVentilation = 0, MinObservedVentilation = 1000;
    SampleFloats SampleMeanNormalPressure{};
    std::int32_t BreathingSamplesInDive = 0;
    float NormalPressureSum = 0;
    std::int32_t BreathingSamples = 0;
    float VentilationSum = 0, TemperatureSum = 0;
    std::int32_t LastBreathingSample = 0;
    // The profile starts with its tank below the ambient pressure: no tank was read (a dive-log text, a planned
    // dive), which is no empty tank.
    bool TankUnread = false;
    float TracedBreathedGas = 0;
    SampleFloats SampleBreathedGas{};
    float TracedVentilation = 0, TracedTankPressure = 0, TracedPreviousTankPressure = 0;
    std::string SampleTableText[ProfileSamples];
    float SampleAscentSpeed[ProfileMethods][ProfileSamples]{};
    float DirectAscentGas[ProfileMethods][ProfileSamples]{};
    std::string SampleSummaryText[ProfileSamples];
    SampleFloats SampleExposurePressure{}, SampleMaxDepthPressure{}, SampleMeanPressure{}, SampleMeanRootPressure{};
    float PressureTimeIntegral = 0, RootPressureTimeIntegral = 0, SurfacingMeanPressure = 0,
          SurfacingMeanRootPressure = 0;
    float OversaturationBar = 0;
    float InitialTankPressure = 0;
    float PreviousTanksGasUsed = 0;

    // 8.
    float PressurePerMetreRatio = 0;
    float PressureScaleRatio = 0;

    // 9. Ambient pressures of the ascent computation: per air-table method and per decompression method.
    float AscentMethodAmbientPressure[AirTableMethods][ProfileSamples]{};
    float DecoMethodAmbientPressure[ProfileMethods][ProfileSamples]{};

    // 10. The method table's no-decompression limits in this profile's units (pressures, samples).
    float NoDecoDepthPressure[ProfileMethods][17]{};
    float NoDecoLimitSamples[ProfileMethods][17]{};
    float NoDecoComputedSamples[ProfileMethods][17]{};
    float NoDecoComputedSamplesCopy[ProfileMethods][17]{};
    float NoDecoTableSamples[17]{};

    // 11. Dives.
    std::int32_t SampleDiveNumber[ProfileSamples]{};
    DiveInts DiveStartSample{}, DiveAscentSample{}, DiveEndSample{}, DiveExpectedEndSample{}, DiveStartTime{},
        DiveEndTime{};
    DiveFloats DiveMaxDepth{}, DiveInitialTankPressure{}, DiveFinalTankPressure{}, DiveInitialTankVolume{},
        DiveFinalTankVolume{}, DiveAverageVentilation{}, DiveAverageTemperature{};
    std::int32_t DiveCount = 0;
    std::int32_t CurrentDiveStartSample = 0;
    std::int32_t CurrentAscentSample = 0;
    std::int32_t LastUnderwaterSample = 0;
    std::int32_t TankChangeCount = 0;
    std::int32_t TankChangeSamples[MaxTankChanges]{};
    std::int32_t LastTankChangeSample = 0;

    // 12.
    SampleFloats SampleSurfaceInterval{};
    std::int16_t AscentMethodCount = AirTableMethods;
    std::int16_t TableStopCount = TableStopEntries;
    float RunningMaximum = 0;
    float RunningMinimum = 1000;
    float LevelRateThreshold = 0.0024f;  // a pressure rate (kg/cm²/s) within ± this counts as level
    std::int16_t SampleRepetitiveGroup[AirTableMethods][ProfileSamples]{};
    std::int16_t SampleGroupAfterAscent[AirTableMethods][ProfileSamples]{};

    // 13. Tissue tensions and what derives from them, per method, compartment and sample (kg/cm², %).
    CompartmentSampleFloats CompartmentTension{}, TensionScaleFraction{}, CompartmentMValue{}, MValueScaleFraction{},
        CompartmentToleratedTension{}, CompartmentMValuePercent{}, CompartmentGradientPercent{},
        CompartmentInspiredGradientPercent{}, CompartmentTensionRate{}, CompartmentInspiredExcess{},
        CompartmentLagBehindFirst{}, CompartmentMargin{}, CompartmentUptakeRate{};
    std::int32_t MethodLeadingCompartment[ProfileMethods][ProfileSamples]{};
    MethodSampleFloats MethodMinimumMargin{};
    SampleFloats SamplePressureRate{};
    float M0ScaleFraction[ProfileMethods][ProfileCompartments]{};
    float ToleratedTensionByLevel[ProfileMethods][ProfileCompartments][ToleratedLevels]{};
    float ToleratedLevelScaleFraction[ProfileMethods][ProfileCompartments][ToleratedLevels]{};

    // Ascent of each method from each sample.
    float MethodAscentSpeed[ProfileMethods]{};
    MethodSampleFloats AscentTimeToSurface{}, AscentGasToSurface{};

    // Stops, no-decompression times and ascent scenarios.
    std::int32_t MethodDeepestStop[ProfileMethods][ProfileSamples]{};
    float StopTime[ProfileMethods][ProfileSamples][StopLevels]{};
    MethodSampleFloats FirstStopTime{}, FirstStopPressure{}, MethodNoDecoTime{}, TotalAscentTime{}, TotalAscentGas{},
        MethodNeededReserve{};
    std::string SampleMethodText[ProfileMethods][ProfileSamples];
    std::string FirstStopText[ProfileMethods][ProfileSamples];
    // What a method's schedule at a sample could not work out (see MethodLimits.h): the ceiling reached the
    // method's stop table, and the levels whose stop the search gave up on (bit i for level i).
    std::uint8_t ScheduleBeyondTable[ProfileMethods][ProfileSamples]{};
    std::uint64_t UnclearedStopLevels[ProfileMethods][ProfileSamples]{};
    float ScenarioTablePressure[AirTableMethods][ProfileSamples]{};
    float ScenarioTableInertScale[AirTableMethods][ProfileSamples]{};
    float ScenarioTablePressureScale[AirTableMethods][ProfileSamples]{};
    float ScenarioMethodPressure[ProfileMethods][ProfileSamples]{};
    float ScenarioMethodInertScale[ProfileMethods][ProfileSamples]{};
    float ScenarioMethodPressureScale[ProfileMethods][ProfileSamples]{};
    // Per method: a ceiling lay deeper than the 60 stop levels kept; it was worked at the deepest kept level.
    std::uint8_t StopLevelClamped[ProfileMethods]{};

    // Oxygen exposure and gas limits.
    double SampleGasPartialPressure[8][ProfileSamples]{};
    SampleDoubles SampleOtu{}, SampleCnsFraction{}, SampleCnsLimit{}, SampleEad{}, SampleMaxDepthEad{}, SampleMnd{},
        SampleBestOxygenPercent{};
    std::uint8_t CnsBeyondTable = 0;
    // A sample without nitrogen has no maximum narcotic depth; the notice is given once per profile.
    std::uint8_t NitrogenlessNoticeShown = 0;
    std::uint8_t SampleMndNotApplicable[ProfileSamples]{};

    // Air-table lookup, per air-table method (replaced by every call) and per method and sample.
    std::string AscentMethodNote[AirTableMethods];
    float AscentMethodSiteSpeed[AirTableMethods]{}, AscentMethodPressureStep[AirTableMethods]{},
        AscentMethodStopStepMetres[AirTableMethods]{}, AscentMethodStopStepFeet[AirTableMethods]{};
    float TableDecoMinutes[AirTableMethods][ProfileSamples]{};
    float TableStopSeconds[AirTableMethods][ProfileSamples][TableStopEntries]{};
    std::string TableResultTexts[TableResultKinds][AirTableMethods][ProfileSamples];
    std::int16_t MostDemandingTable[ProfileSamples]{}, LeastDemandingTable[ProfileSamples]{};
    // The simulated increase of the initial tensions found by the lookup (kg/cm²).
    float TableTensionIncrease = 0;
    // The inputs and text of the last lookup and its sample: the next sample with the same inputs has the same
    // results, copied instead of looked up again.
    int LookupMemoSample = -1;
    std::array<float, 8> LookupMemoInputs{};
    std::string LookupMemoText;

    // 15. Tracing.
    std::int32_t TracedSample = -1;
    std::int16_t TracingMode = 1;
    int StartYear = 0, StartMonth = 0, StartDay = 0, StartHour = 0, StartMinute = 0, StartSecond = 0;
    std::int32_t SelectedMethod = 0;
    std::int32_t SelectedTableMethod = 0;

    // 16. Texts of the profile's XML export: an open and a close tag for every record field, in record order.
    std::string XmlPrologue;
    std::string XmlDatarootTag[2];
    std::string XmlRootTag[2];
    std::vector<std::pair<std::string, std::string>> XmlFieldTags;

    // Written by SplitElapsedTime.
    std::int32_t ElapsedSeconds = 0, ElapsedDays = 0, ElapsedHours = 0, ElapsedMinutes = 0, ElapsedSecondsOfMinute = 0;
    DiveInts DiveClockDay{}, DiveClockHour{}, DiveClockMinute{}, DiveClockSecond{};

    // The size of the file read (0 for a new profile), as the opener reported it.
    std::size_t ReadFileSize = 0;
    // The file named was refused (and reported); the document stands as a new profile and is not to be shown.
    bool OpenRefused = false;

    // Record fields under their own names.
    float& GasFraction(int gas, int s) { return Record.Running_Percentage_in_volume[gas][s]; }
    float GasFraction(int gas, int s) const { return Record.Running_Percentage_in_volume[gas][s]; }
    float& NitrogenFraction(int s) { return Record.Running_Percentage_in_volume[1][s]; }
    float NitrogenFraction(int s) const { return Record.Running_Percentage_in_volume[1][s]; }
};

// --- Building a document ---
// The XML prologue, root tags and the open and close tag of every record field.
void SetXmlTexts(Immersione& doc);
// The record's start date-time text, without the zero bytes after it.
std::string DateAndHourText(const GfsRecord& record);
// The physical value of a raw sample of a channel, by the channel's calibration in the record.
float ChannelValue(const GfsRecord& record, int channel, long double raw);
// The raw sample s of a channel as the computation takes it: held within the channel's output range and, for the
// ambient pressure, never below the first sample's.
std::int32_t HeldChannelRaw(const GfsRecord& record, int channel, int s);
// The physical value of that raw sample.
float ChannelSampleValue(const GfsRecord& record, int channel, int s);
// The raw sample (rounded half up, held within the channel's output range) that gives a physical value.
std::int32_t ChannelRaw(const GfsRecord& record, int channel, long double value);
// A new profile's record from the new-profile parameters and the chosen mixture.
void BuildNewProfileRecord(Immersione& doc);
// The working values the computation starts from: the air-table methods' texts, the running state, the first
// ambient pressure (fresh water below 1.032 kg/cm²), the ascent arrays, the pressure ratios, the
// no-decompression limits in this profile's units and the per-method flags of given initial tensions.
struct DecoTableChoice;
void PrepareWorkingValues(Immersione& doc, const std::array<profile::DecoTableChoice, AirTableMethods>& airTables);
// Writes the record (with the current initial values) to a new file; true also when the name exists (nothing
// is then written); false only when the file cannot be created.
bool WriteGfsFile(Immersione& doc, std::string_view fileName);

// --- The record's initial values ---
// The water density the recorded initial value is measured from.
inline constexpr long double kInitialValueWaterDensity = 1.02564265408L;
// The water density the opening applies: the recorded initial value's when there is one, else the record's own.
float OpenedWaterDensity(const GfsRecord& record);
// Applies the initial values the record holds; true when it carried any.
bool CheckInitialValues(Immersione& doc);
// True when the record gives a tension of its own, not only the site's pressure or water.
bool HasRecordedTensions(const Immersione& doc);
// Stores the current initial values into the record; true when any is non-zero.
bool RecordInitialValues(Immersione& doc);
void ClearInitialValues(Immersione& doc);
// Writes the main window's DiveStartParts into Date_and_hour.
void StampDateTime(Immersione& doc);

// --- Sample times and the method ---
// The clock time of sample s as seconds of the day, for the current dive DiveCount.
int SplitElapsedTime(Immersione& doc, int s);
// The absolute time of sample s in seconds (day number × 86400 + seconds of the day).
std::int64_t SampleTimeSeconds(const Immersione& doc, int s);
// Makes m the method of the document.
void SelectDecoMethod(Immersione& doc, int m);

// The ambient pressure of a depth in metres of sea water at sea level, kg/cm².
inline float AmbientPressureAtDepth(float depthMetres) {
    return static_cast<float>(0.1L * depthMetres * 1.02564265408L + common::units::SeaLevelKgCm2L);
}

}  // namespace profile
