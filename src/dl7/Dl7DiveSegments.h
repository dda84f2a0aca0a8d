#pragma once
// The fields of a dive's segments that the DL7 reader and the import's staging area keep alike, each as the
// file writes it. Both dives derive from these groups, so the staging area takes each group over in one copy.
#include <array>
#include <cstddef>
#include <string>

namespace dl7 {

// One Doppler recording of a dive (DP1 to DP8): made at the end of the dive and every 15 minutes after it.
struct Dl7DopplerRow {
    std::string DopplerRowExportSequence, DopplerRowInternalDiveSequence, DopplerFileName, BubblesLevel, NumericValue;
};
inline constexpr int kDopplerRows = 8;

// Dive header ZDH, component 1 of fields 1 to 10.
struct Dl7DiveHeaderFields {
    std::string DiveHeaderExportSequence, DiveHeaderInternalDiveSequence, RecordType, RecordingInterval, LeaveSurface,
        AirTemperature, TankVolume, O2Mode, RebreatherDiluentGas, AltitudeOfTheDiveSite;
};

// Dive trailer ZDT, fields 1 to 6.
struct Dl7DiveTrailerFields {
    std::string DiveTrailerExportSequence, DiveTrailerInternalDiveSequence, MaximumDepth, ReachSurface,
        MinWaterTemperature, PressureDrop;
};

// One field of the dive header or trailer (component 1): its XML element, the member that keeps it and its place.
// The reader, the recorded-dive writer and the XML copy walk the same tables.
template <class Group>
struct Dl7DiveSegmentField {
    const char* Name;
    std::string Group::*Member;
    int Field;
};

inline constexpr Dl7DiveSegmentField<Dl7DiveHeaderFields> kDiveHeaderFields[] = {
    {"DiveHeaderExportSequence", &Dl7DiveHeaderFields::DiveHeaderExportSequence, 1},
    {"DiveHeaderInternalDiveSequence", &Dl7DiveHeaderFields::DiveHeaderInternalDiveSequence, 2},
    {"RecordType", &Dl7DiveHeaderFields::RecordType, 3},
    {"RecordingInterval", &Dl7DiveHeaderFields::RecordingInterval, 4},
    {"LeaveSurface", &Dl7DiveHeaderFields::LeaveSurface, 5},
    {"AirTemperature", &Dl7DiveHeaderFields::AirTemperature, 6},
    {"TankVolume", &Dl7DiveHeaderFields::TankVolume, 7},
    {"O2Mode", &Dl7DiveHeaderFields::O2Mode, 8},
    {"RebreatherDiluentGas", &Dl7DiveHeaderFields::RebreatherDiluentGas, 9},
    {"AltitudeOfTheDiveSite", &Dl7DiveHeaderFields::AltitudeOfTheDiveSite, 10},
};

inline constexpr Dl7DiveSegmentField<Dl7DiveTrailerFields> kDiveTrailerFields[] = {
    {"DiveTrailerExportSequence", &Dl7DiveTrailerFields::DiveTrailerExportSequence, 1},
    {"DiveTrailerInternalDiveSequence", &Dl7DiveTrailerFields::DiveTrailerInternalDiveSequence, 2},
    {"MaximumDepth", &Dl7DiveTrailerFields::MaximumDepth, 3},
    {"ReachSurface", &Dl7DiveTrailerFields::ReachSurface, 4},
    {"MinWaterTemperature", &Dl7DiveTrailerFields::MinWaterTemperature, 5},
    {"PressureDrop", &Dl7DiveTrailerFields::PressureDrop, 6},
};

// The segment's line: its name, then each field's text after a "|", and a closing "|". The texts are taken as they
// stand.
template <class Group, std::size_t N>
std::string Dl7DiveSegmentLine(const char* id, const Dl7DiveSegmentField<Group> (&fields)[N], const Group& texts) {
    std::string line = id;
    for (const Dl7DiveSegmentField<Group>& f : fields)
        line += "|" + texts.*f.Member;
    return line + "|";
}

// The research segments after the trailer. The safety segment's fields from 13 on are kept by each dive in its own
// way.
struct Dl7DiveResearchFields {
    // Dive details ZDD, fields 1 to 16 (field 14 in three components).
    std::string DiveDetailsExportSequence, DiveDetailsInternalDiveSequence, Purpose, Program, Environment, Platform,
        DivePlan, DiveTable, Dress, Apparatus, GasSource, BreathingGas, Decompression, MedicationBeforeDive1,
        MedicationBeforeDive2, MedicationBeforeDive3, Visibility, Current;
    // Safety and outcome ZSR, fields 1 to 12.
    std::string SafetyExportSequence, SafetyInternalDiveSequence, StateOfRestBeforeDive, AlcoholBeforeDive,
        ExerciseBeforeDive, ThermalComfort, Workload, Problems, EquipmentMalfunctions, AnySymptoms, ExposureInAltitude,
        Comments;
    // Additional data ADD, fields 1 to 27.
    std::string DiveAddExportSequence, DiveAddInternalDiveSequence, GroupPreviousDiveEnd, SurfaceTimeMin,
        GroupCurrentDiveEnd, WaterSpecificWeightKgL, AtmosphericPressureBar, FirstDeepStopM, SafetyStopM, SafetyStopMin,
        SamplingsNumber, DiverAgeYears, DiverActivityYears, DiverDivesNumber, DiverWeightBeltKg, DiverVentilationLMin,
        Type, BoatName, Equipments, Services, Mouthpiece, MouthpieceProblems, DiverComments, DiverDivesNumber5Years,
        DiverDivesNumber1Year, DiverHeightCm, DiverWeightKg;
    // Problem and malfunction flags ADP, fields 1 to 27.
    std::string DiveAdpExportSequence, DiveAdpInternalDiveSequence, FlagProbNone, FlagProbEqualization, FlagProbVertigo,
        FlagProbSeaSikness, FlagProbOutOfAir, FlagProbBuovancy, FlagProbSharedAir, FlagProbRapidAscent,
        FlagProbDecoMissing, FlagProbHeadache, FlagProbOther, FlagProbOtherProblem, FlagMalfNone, FlagMalfFaceMask,
        FlagMalfFins, FlagMalfWeightBelt, FlagMalfBC, FlagMalfThermalProtection, FlagMalfDiveComputer,
        FlagMalfDepthGauge, FlagMalfPressureGauge, FlagMalfBreathingApparatus, FlagMalfMouthpiece, FlagMalfOther,
        FlagMalfOtherMalfunction;
    // Medications ADM, fields 1 to 16.
    std::string DiveAdmExportSequence, DiveAdmInternalDiveSequence, AntiAllergy, AntiBiotic, AntiDepressant,
        AntiEpilectic, AntiAsthma, AntiBirth, AntiPressure, AntiCongest, AntiDiarrhea, AntiFluCold,
        AntiHeartCirculation, AntiDiabeticInsulin, AntiDiabeticOral, AntiPainRelief;
    // Links LNK, fields 1 to 5; the fifth is the dive's identifier.
    std::string DiveLnkExportSequence, DiveLnkInternalDiveSequence, ComputerFile, SurveysFile, DiveID;
    // Doppler comment DOP (fields 1 to 3), its rows DP1 to DP8, and the site GPS (fields 1 to 15).
    std::string DiveDopplerExportSequence, DiveDopplerInternalDiveSequence, ResearcherComments;
    std::array<Dl7DopplerRow, kDopplerRows> DopplerRows;
    std::string DiveGPSExportSequence, DiveGPSInternalDiveSequence, Country, Region, Province, Town, Port, Latitude,
        Longitude, GPSAltitude, Point, DistanceMiles, WindForceBeaufort, WavesHeightMtDouglas, DiveTimeZone;
};

}  // namespace dl7
