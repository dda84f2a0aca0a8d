#pragma once
// The texts of the dive being documented in a dive form that the DL7 code converters and readers write and the
// dive form and the DL7 writers read.
#include <array>
#include <string>

namespace dl7 {

struct DiveDetailsDl7Data {
    // One text per ADP problem flag, in the segment's order; a non-empty text marks the problem as present.
    std::string FlagProbNone;
    std::string FlagProbEqualization;
    std::string FlagProbVertigo;
    std::string FlagProbSeaSikness;
    std::string FlagProbOutOfAir;
    std::string FlagProbBuovancy;
    std::string FlagProbSharedAir;
    std::string FlagProbRapidAscent;
    std::string FlagProbDecoMissing;
    std::string FlagProbHeadache;
    std::string FlagProbOther;
    // Copied into ADP as it is.
    std::string FlagProbOtherProblem;
    // The ZSR value of the dive.
    std::string Problems;

    // One text per ADP malfunction flag, in the segment's order; a non-empty text marks the malfunction.
    std::string FlagMalfNone;
    std::string FlagMalfFaceMask;
    std::string FlagMalfFins;
    std::string FlagMalfWeightBelt;
    std::string FlagMalfBC;
    std::string FlagMalfThermalProtection;
    std::string FlagMalfDiveComputer;
    std::string FlagMalfDepthGauge;
    std::string FlagMalfPressureGauge;
    std::string FlagMalfBreathingApparatus;
    std::string FlagMalfMouthpiece;
    std::string FlagMalfOther;
    // Copied into ADP as it is.
    std::string FlagMalfOtherMalfunction;
    // The ZSR value of the dive.
    std::string EquipmentMalfunctions;
    // The survey-file field of the link segment: "Surveys.xml" once a survey of the dive was stored.
    std::string SurveyLinkFile;
    // The stops of a level-5 dive (first deep stop and safety stop in metres, the safety stop's minutes), as the
    // dive form writes them; the next dive form built takes them and empties them.
    std::string FirstDeepStopDepth, SafetyStopDepth, SafetyStopMinutes;

    // The other texts of the row of 130, numbered 1 to 130 as the dive form numbers them (the problem and
    // malfunction texts above are 31 to 57 and are reached through Text, never through this array).
    std::array<std::string, 131> Numbered{};

    // Text n of the row (1 to 130): 31 to 41 the problem flags, 42 the further problem, 43 Problems, 44 to 55
    // the malfunction flags, 56 the further malfunction, 57 EquipmentMalfunctions; the others from Numbered.
    std::string& Text(int n);
    const std::string& Text(int n) const { return const_cast<DiveDetailsDl7Data*>(this)->Text(n); }
    // Empties texts `first` to `last`.
    void Clear(int first, int last) {
        for (int n = first; n <= last; ++n)
            Text(n).clear();
    }
};

// The numbers of the texts the imports name.
enum DiveDetailIndex : int {
    AirConsumptionText = 5,
    WeatherText,
    DiveTypeText,
    GasText,
    ActivityText,
    AlarmsText,
    BuddyText,
    DiveCommentText,
    BallastText,
    VisibilityText,
    ComputerModelText,
    PurposeText,
    ProgramText,
    EnvironmentText,
    PlatformText,
    DivePlanText,
    DiveTableText,
    DressText,
    ApparatusText,
    GasSourceText,
    BreathingGasText,
    DecompressionText,
    RestBeforeDiveText,
    ExerciseBeforeDiveText,
    ThermalComfortText,
    WorkloadText,  // 30
    FirstProblemText = 31,
    FurtherProblemText = 42,
    ProblemsText = 43,
    FirstMalfunctionText = 44,
    FurtherMalfunctionText = 56,
    MalfunctionsText = 57,
    SymptomsText,
    AltitudeExposureText,
    CurrentText,  // 60
    FirstMedicationClassText = 61,
    MedicationText = 75,
    AlcoholBeforeDiveText = 76,
    // The selected dive's summary and level-5 data.
    PressureDropText = 77,
    SymptomsDescriptionText,
    MouthpieceText,
    MouthpieceProblemsText,
    HeightText,
    WeightText,  // 82
};

}  // namespace dl7
