#pragma once
// What the profile document reads from and leaves for the main window: the opening and chaining flags, the
// start and end of the profile, the live values of the dive-computer panel, the comparison profile, the
// initial-tension set-up and the tension tables read with a profile. One set for the run, held in the profile
// state; the frame reads the requests and texts left here (the close request, the caption additions).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/files/GfsRecord.h"

namespace profile {

// Tension tables per method, compartment and sample, kept on the heap once (four of them would crowd a copy of
// the state on the stack).
class TensionCube {
public:
    TensionCube() : values_(static_cast<std::size_t>(GfsMethodCount) * GfsCompartmentCount * GfsMaxSamples, 0.0f) {}
    float& at(int m, int c, int s) { return values_[index(m, c, s)]; }
    float at(int m, int c, int s) const { return values_[index(m, c, s)]; }
    void clear() { std::fill(values_.begin(), values_.end(), 0.0f); }

private:
    static std::size_t index(int m, int c, int s) {
        return (static_cast<std::size_t>(m) * GfsCompartmentCount + c) * GfsMaxSamples + s;
    }
    std::vector<float> values_;
};

// The texts of the current dive that the computation and the report leave for the main window. The values a
// dive form takes are in the form's units (metres, °C, bar, litres) in every language; DiveMaxDepthShownText is
// the depth as the report shows it, in the language's unit.
struct CurrentDiveValues {
    std::string DiveStartText, DiveGroupText, DiveSurfaceIntervalText, DiveNewGroupText, DiveResidualTimeText;
    std::string DiveEntryTimeText, DiveExitTimeText, DiveTotalTimeText, DiveEndGroupText, DiveMaxDepthText,
        DiveBottomTimeText, DiveAverageTemperatureText, DiveInitialTankPressureText, DiveFinalTankPressureText,
        DiveTankVolumeText, DiveAverageVentilationText, DiveMixtureText, OxygenLimitText;
    std::string DiveMaxDepthShownText;
};

struct ProfileMainMembers {
    // --- Opening and chaining ---
    std::uint8_t ReopenAfterImport = 0;
    std::uint8_t SaturationChainPending = 0;
    std::string ChainedStateFile;
    std::string ImportedProfileFile;
    // The site pressure (kg/cm²) and water density (kg/l) of the saturation-state file read last; the New command
    // gives them to the profile it builds from a chained state.
    float SaturationStateSitePressure = 0;
    float SaturationStateWaterDensity = 0;
    // The number in its set of the dive to which a saved state applies (0: none), named by the loading notice.
    // While it is not 0 a dive-set run is going on: a traced profile is saved without the dialog and, above 0,
    // every profile window then closes and File-Open continues the run (and clears it).
    std::int32_t DiveSetResumeIndex = 0;
    // The moment at which the surface interval being traced ends (the next dive's start) and its seconds; the
    // profile window saves the state there.
    std::string ChainEndMoment;
    std::int64_t ChainEndSeconds = 0;
    // The surface step started a surface profile: the tracing shows its chart.
    std::uint8_t ShowSurfaceChart = 0;
    // The wait text of the surface computation in the current language; the New command shows it.
    std::string SurfaceProgressText;
    // A successive dive written as a SmartTrak text by the parameters window, waiting to be recorded.
    std::uint8_t SuccessiveDivePending = 0;
    std::string SuccessiveDiveTextFile;
    // The file-name base proposed for the next new dive (the moment its state holds).
    std::string NewDiveFileNameBase;
    // The SmartTrak text of the next dive of a chain, found beside the state saved at that dive's start
    // (ImportedProfileFile); once the traced profile is saved, File-Open opens it.
    std::string NextSmartTrakFile;
    // The site a segmented profile was planned for, while File-Open imports the text written for it: the text
    // holds depths only and would come in at sea level. An empty name: no such text is being opened.
    struct PlannedSite {
        std::string TextFile;
        float Pressure = 0;      // kg/cm²
        float WaterDensity = 0;  // kg/l
    };
    PlannedSite SegmentedProfileSite;
    // The file the end of a tracing leaves for the next opening; the main timer hands it to File-Open.
    std::string TracedFileToOpen;
    // The imported dive's surface interval was "00:00": its initial tensions are not asked for.
    std::uint8_t ImportedWithoutSurfaceInterval = 0;
    // The .gfs name of the profile last read from a file, whose tension reports the main timer writes.
    std::string TensionReportsProfile;
    // The start of the current dive (year, month, day, hour, minute, second), stamped into a new profile.
    std::array<int, 6> DiveStartParts{2000, 1, 1, 0, 0, 0};
    std::string XmlSchemaLocationText;
    std::string XmlGenerationTimeText;

    // --- Start and end of the computed profile ---
    int ProfileStartDay = 0;
    int ProfileStartSecond = 0;
    int ProfileDuration = 0;
    int ProfileEndDay = 0;
    int ProfileEndSecond = 0;
    std::string ProfileEndText;
    int TracedSampleCopy = 0;
    std::uint8_t NewProfileStarted = 0;
    std::uint8_t AltitudeDive = 0;
    profile::CurrentDiveValues CurrentDiveValues;
    // Set by the report: every dive of the profile was completed.
    std::uint8_t ReportDivesComplete = 1;

    // --- Live values of the dive-computer panel (tracing of a new profile) ---
    std::array<std::int32_t, GfsSensorCount> LiveRawSample{};
    float LiveLatitude = 0;
    float LiveLongitude = 0;
    // The absolute time (s) of the sample the panel shows, and what its first two panels show: a dive time or a
    // surface interval, the remaining no-decompression time, the no-fly notice (the panels' help follows them).
    std::uint32_t TracedSampleTime = 0;
    std::uint8_t PanelInDive = 0;
    std::uint8_t PanelNoDecoTimeShown = 0;
    std::uint8_t PanelNoFlyShown = 0;
    // The panel reached the end moment of a traced surface interval and saved the state there.
    std::uint8_t SaturationMomentReached = 0;

    // --- Maximum values and speeds ---
    // The profile (the window's caption) whose maximum-values file the panel writes next.
    std::string MaxValuesFileBase;
    // The DL7 file read last was written by this program: its values may serve research.
    std::uint8_t OwnDl7DataLoaded = 0;

    // --- Comparison profile ---
    std::uint8_t ComparisonPresent = 0;
    float ComparisonInterval = 0;
    int ComparisonSampleCount = 0;
    std::vector<std::string> ComparisonValueTexts;
    std::array<float, GfsMaxSamples> ComparisonSamples{};

    // --- Initial tensions ---
    // Per method and compartment, the tension added to the saturation value of the first sample; it outlives a
    // profile (chained repetitive dives).
    float InitialTensionMatrix[GfsMethodCount][GfsCompartmentCount]{};
    // Per method and compartment, air saturation less first-gas saturation at the site.
    float InitialTensionOffset[GfsMethodCount][GfsCompartmentCount]{};
    int InitialTensionMethod = 0;
    float InitialTensionPatm = 0;
    std::array<float, GfsCompartmentCount> FirstGasInertTension{};
    std::array<float, GfsCompartmentCount> AirInertTension{};
    std::uint8_t SetInitialTensionsRequested = 0;
    std::uint8_t UseAirOffsets = 1;
    std::uint8_t XmlTensionsImported = 0;
    std::uint8_t AltitudeAscentProfile = 0;
    std::uint8_t AltitudeAscentNoticeShown = 0;
    // Tension and M-value companions read with a profile, and their ratios to the computed ones (method 8).
    TensionCube LoadedTension, LoadedMValue, LoadedTensionRatio, LoadedMValueRatio;
    // Set by a computation whose loaded tension tables hold data: the main timer writes the tension reports.
    bool TensionReportsRequested = false;

    // --- Stops ---
    // Per method: a stop level at or beyond the method's stop count was needed. Set by the computation, read and
    // cleared by the tracing (which then warns the diver and starts the automatic ascent), cleared by a new window.
    std::array<std::uint8_t, GfsMethodCount> StopTableOverflow{};
    // What the diagnostic window would show when a stop or no-decompression search runs long.
    std::string DebugMethodText, DebugValueText;

    // --- Custom method and calibration ---
    std::string CustomModelPath;
    bool CalibrationEnabled = false;
    bool CalibrationDone = false;
    // What the opening of profiles appended to the main window's caption (" Pmrc16", " Dpl8 New", ...).
    std::string CaptionAppendix;

    // --- Mixture choice ---
    // The short composition of the mixture described last ("32.00%O2 68.00%N2 ").
    std::string MixtureDescriptionText;

    // --- What the mixture window is asked to show and hands back ---
    int SelectedMixtureNumber = 0;  // a GasNumber; after a nitrox, the chosen oxygen percentage
    int EditedMixtureNumber = 0;    // the mixture being edited, taken at each activation
    float TrimixOxygenFraction = 0;
    float TrimixHeliumFraction = 0;
    float ChosenTankVolume = 0;  // litres; 0 after a refused composition
};

}  // namespace profile
