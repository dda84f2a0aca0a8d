#pragma once
// The fields of the research segments of a dive in their DL7 order, each with the member that keeps it and the
// XML element that shows it: the reader and the XML copy walk the same tables.
#include <string>

#include "dl7/Dl7Codes.h"
#include "dl7/KelDL7.h"

namespace dl7 {

struct Dl7Field {
    const char* Name;
    std::string Dl7Dive::*Member;
    // The code's text in the XML beside (or, where the segment says so, in place of) the stored code.
    std::string (*Convert)(std::string) = nullptr;
    // The older senders' "no answer" code of this field, kept as the empty text.
    const char* EmptiedForSuu = nullptr;
};

// ZDD fields 1 to 13; field 14 holds the three medications, 15 and 16 visibility and current.
inline constexpr Dl7Field kDiveDetailsFields[] = {
    {"DiveDetailsExportSequence", &Dl7Dive::DiveDetailsExportSequence},
    {"DiveDetailsInternalDiveSequence", &Dl7Dive::DiveDetailsInternalDiveSequence},
    {"Purpose", &Dl7Dive::Purpose, Dl7CodePurpose, "9"},
    {"Program", &Dl7Dive::Program, Dl7CodeProgram, "8"},
    {"Environment", &Dl7Dive::Environment, Dl7CodeEnvironment, "8"},
    {"Platform", &Dl7Dive::Platform, Dl7CodePlatform, "9"},
    {"DivePlan", &Dl7Dive::DivePlan, Dl7CodeDivePlan, "1"},
    {"DiveTable", &Dl7Dive::DiveTable, Dl7CodeDiveTable, "9"},
    {"Dress", &Dl7Dive::Dress, Dl7CodeDress, "5"},
    {"Apparatus", &Dl7Dive::Apparatus, Dl7CodeApparatus, "6"},
    {"GasSource", &Dl7Dive::GasSource, Dl7CodeGasSource, "6"},
    {"BreathingGas", &Dl7Dive::BreathingGas, Dl7CodeBreathingGas},
    {"Decompression", &Dl7Dive::Decompression, Dl7CodeDecompression, "4"},
};

// ZSR fields 1 to 12 as every sender but the older ones writes them.
inline constexpr Dl7Field kSafetyFields[] = {
    {"SafetyExportSequence", &Dl7Dive::SafetyExportSequence},
    {"SafetyInternalDiveSequence", &Dl7Dive::SafetyInternalDiveSequence},
    {"StateOfRestBeforeDive", &Dl7Dive::StateOfRestBeforeDive, Dl7CodeStateOfRest},
    {"AlcoholBeforeDive", &Dl7Dive::AlcoholBeforeDive, Dl7CodeAlcohol},
    {"ExerciseBeforeDive", &Dl7Dive::ExerciseBeforeDive, Dl7CodeExercise},
    {"ThermalComfort", &Dl7Dive::ThermalComfort, Dl7CodeThermalComfort},
    {"Workload", &Dl7Dive::Workload, Dl7CodeWorkload},
    {"Problems", &Dl7Dive::Problems, Dl7CodeProblems},
    {"EquipmentMalfunctions", &Dl7Dive::EquipmentMalfunctions, Dl7CodeMalfunctions},
    {"AnySymptoms", &Dl7Dive::AnySymptoms, Dl7CodeSymptoms},
    {"ExposureInAltitude", &Dl7Dive::ExposureInAltitude, Dl7CodeAltitudeExposure},
    {"Comments", &Dl7Dive::Comments},
};

inline constexpr std::string Dl7Dive::*kSafetyExtras[] = {
    &Dl7Dive::SafetyExtra1, &Dl7Dive::SafetyExtra2, &Dl7Dive::SafetyExtra3, &Dl7Dive::SafetyExtra4,
    &Dl7Dive::SafetyExtra5, &Dl7Dive::SafetyExtra6, &Dl7Dive::SafetyExtra7};

inline constexpr Dl7Field kAdditionalDataFields[] = {
    {"DiveAddExportSequence", &Dl7Dive::DiveAddExportSequence},
    {"DiveAddInternalDiveSequence", &Dl7Dive::DiveAddInternalDiveSequence},
    {"GroupPreviousDiveEnd", &Dl7Dive::GroupPreviousDiveEnd},
    {"SurfaceTimeMin", &Dl7Dive::SurfaceTimeMin},
    {"GroupCurrentDiveEnd", &Dl7Dive::GroupCurrentDiveEnd},
    {"WaterSpecificWeightKgL", &Dl7Dive::WaterSpecificWeightKgL},
    {"AtmosphericPressureBar", &Dl7Dive::AtmosphericPressureBar},
    {"FirstDeepStopM", &Dl7Dive::FirstDeepStopM},
    {"SafetyStopM", &Dl7Dive::SafetyStopM},
    {"SafetyStopMin", &Dl7Dive::SafetyStopMin},
    {"SamplingsNumber", &Dl7Dive::SamplingsNumber},
    {"DiverAgeYears", &Dl7Dive::DiverAgeYears},
    {"DiverActivityYears", &Dl7Dive::DiverActivityYears},
    {"DiverDivesNumber", &Dl7Dive::DiverDivesNumber},
    {"DiverWeightBeltKg", &Dl7Dive::DiverWeightBeltKg},
    {"DiverVentilationLMin", &Dl7Dive::DiverVentilationLMin},
    {"Type", &Dl7Dive::Type, Dl7CodeDiveType},
    {"BoatName", &Dl7Dive::BoatName},
    {"Equipments", &Dl7Dive::Equipments},
    {"Services", &Dl7Dive::Services},
    {"Mouthpiece", &Dl7Dive::Mouthpiece, Dl7CodeMouthpiece},
    {"MouthpieceProblems", &Dl7Dive::MouthpieceProblems, Dl7CodeMouthpieceProblems},
    {"DiverComments", &Dl7Dive::DiverComments},
    {"DiverDivesNumber5Years", &Dl7Dive::DiverDivesNumber5Years},
    {"DiverDivesNumber1Year", &Dl7Dive::DiverDivesNumber1Year},
    {"DiverHeightCm", &Dl7Dive::DiverHeightCm},
    {"DiverWeightKg", &Dl7Dive::DiverWeightKg},
};

inline constexpr Dl7Field kProblemFlagFields[] = {
    {"DiveAdpExportSequence", &Dl7Dive::DiveAdpExportSequence},
    {"DiveAdpInternalDiveSequence", &Dl7Dive::DiveAdpInternalDiveSequence},
    {"FlagProbNone", &Dl7Dive::FlagProbNone},
    {"FlagProbEqualization", &Dl7Dive::FlagProbEqualization},
    {"FlagProbVertigo", &Dl7Dive::FlagProbVertigo},
    {"FlagProbSeaSikness", &Dl7Dive::FlagProbSeaSikness},
    {"FlagProbOutOfAir", &Dl7Dive::FlagProbOutOfAir},
    {"FlagProbBuovancy", &Dl7Dive::FlagProbBuovancy},
    {"FlagProbSharedAir", &Dl7Dive::FlagProbSharedAir},
    {"FlagProbRapidAscent", &Dl7Dive::FlagProbRapidAscent},
    {"FlagProbDecoMissing", &Dl7Dive::FlagProbDecoMissing},
    {"FlagProbHeadache", &Dl7Dive::FlagProbHeadache},
    {"FlagProbOther", &Dl7Dive::FlagProbOther},
    {"FlagProbOtherProblem", &Dl7Dive::FlagProbOtherProblem},
    {"FlagMalfNone", &Dl7Dive::FlagMalfNone},
    {"FlagMalfFaceMask", &Dl7Dive::FlagMalfFaceMask},
    {"FlagMalfFins", &Dl7Dive::FlagMalfFins},
    {"FlagMalfWeightBelt", &Dl7Dive::FlagMalfWeightBelt},
    {"FlagMalfBC", &Dl7Dive::FlagMalfBC},
    {"FlagMalfThermalProtection", &Dl7Dive::FlagMalfThermalProtection},
    {"FlagMalfDiveComputer", &Dl7Dive::FlagMalfDiveComputer},
    {"FlagMalfDepthGauge", &Dl7Dive::FlagMalfDepthGauge},
    {"FlagMalfPressureGauge", &Dl7Dive::FlagMalfPressureGauge},
    {"FlagMalfBreathingApparatus", &Dl7Dive::FlagMalfBreathingApparatus},
    {"FlagMalfMouthpiece", &Dl7Dive::FlagMalfMouthpiece},
    {"FlagMalfOther", &Dl7Dive::FlagMalfOther},
    {"FlagMalfOtherMalfunction", &Dl7Dive::FlagMalfOtherMalfunction},
};

inline constexpr Dl7Field kMedicationFields[] = {
    {"DiveAdmExportSequence", &Dl7Dive::DiveAdmExportSequence},
    {"DiveAdmInternalDiveSequence", &Dl7Dive::DiveAdmInternalDiveSequence},
    {"AntiAllergy", &Dl7Dive::AntiAllergy},
    {"AntiBiotic", &Dl7Dive::AntiBiotic},
    {"AntiDepressant", &Dl7Dive::AntiDepressant},
    {"AntiEpilectic", &Dl7Dive::AntiEpilectic},
    {"AntiAsthma", &Dl7Dive::AntiAsthma},
    {"AntiBirth", &Dl7Dive::AntiBirth},
    {"AntiPressure", &Dl7Dive::AntiPressure},
    {"AntiCongest", &Dl7Dive::AntiCongest},
    {"AntiDiarrhea", &Dl7Dive::AntiDiarrhea},
    {"AntiFluCold", &Dl7Dive::AntiFluCold},
    {"AntiHeartCirculation", &Dl7Dive::AntiHeartCirculation},
    {"AntiDiabeticInsulin", &Dl7Dive::AntiDiabeticInsulin},
    {"AntiDiabeticOral", &Dl7Dive::AntiDiabeticOral},
    {"AntiPainRelief", &Dl7Dive::AntiPainRelief},
};

// LNK fields 1 to 5; the fifth, the DiveID, closes every block of the dive instead of having its own element.
inline constexpr Dl7Field kLinkFields[] = {
    {"DiveLnkExportSequence", &Dl7Dive::DiveLnkExportSequence},
    {"DiveLnkInternalDiveSequence", &Dl7Dive::DiveLnkInternalDiveSequence},
    {"ComputerFile", &Dl7Dive::ComputerFile},
    {"SurveysFile", &Dl7Dive::SurveysFile},
    {"DiveID", &Dl7Dive::DiveID},
};

inline constexpr Dl7Field kDopplerFields[] = {
    {"DiveDopplerExportSequence", &Dl7Dive::DiveDopplerExportSequence},
    {"DiveDopplerInternalDiveSequence", &Dl7Dive::DiveDopplerInternalDiveSequence},
    {"ResearcherComments", &Dl7Dive::ResearcherComments},
};

inline constexpr std::string Dl7DopplerRow::*kDopplerRowFields[] = {
    &Dl7DopplerRow::DopplerRowExportSequence, &Dl7DopplerRow::DopplerRowInternalDiveSequence,
    &Dl7DopplerRow::DopplerFileName, &Dl7DopplerRow::BubblesLevel, &Dl7DopplerRow::NumericValue};

inline constexpr Dl7Field kSiteFields[] = {
    {"DiveGPSExportSequence", &Dl7Dive::DiveGPSExportSequence},
    {"DiveGPSInternalDiveSequence", &Dl7Dive::DiveGPSInternalDiveSequence},
    {"Country", &Dl7Dive::Country},
    {"Region", &Dl7Dive::Region},
    {"Province", &Dl7Dive::Province},
    {"Town", &Dl7Dive::Town},
    {"Port", &Dl7Dive::Port},
    {"Latitude", &Dl7Dive::Latitude},
    {"Longitude", &Dl7Dive::Longitude},
    {"GPSAltitude", &Dl7Dive::GPSAltitude},
    {"Point", &Dl7Dive::Point},
    {"DistanceMiles", &Dl7Dive::DistanceMiles},
    {"WindForceBeaufort", &Dl7Dive::WindForceBeaufort, Dl7CodeWindForce},
    {"WavesHeightMtDouglas", &Dl7Dive::WavesHeightMtDouglas},
    {"DiveTimeZone", &Dl7Dive::DiveTimeZone},
};

}  // namespace dl7
