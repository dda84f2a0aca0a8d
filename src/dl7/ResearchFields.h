/*
 * Ties each position in a DL7 line to the member that holds its text, through constant tables of
 * member pointers, and turns such a table back into line text. Dl7SegmentFields walks a table in
 * array order and reads each text from the dive it is given through the entry's pointer, so the
 * order of the rows is the order of the output. The tables hold no dive data themselves and can
 * serve any number of dives. kSafetyExtras and kDopplerRowFields are bare pointer lists into other
 * types, which the template does not accept.
 */
#pragma once
// The fields of the research segments of a dive in their DL7 order, each with its place in the line, the member that
// keeps it and the XML element that shows it: the reader, the dive-form writer, the rewrite and the XML copy walk the
// same tables, and the staging area takes the members over as one group.
#include <cstddef>
#include <string>

#include "dl7/Dl7Codes.h"
#include "dl7/KelDL7.h"

namespace dl7 {

// An aggregate filled by position, so the order of its members is part of every table row. The
// defaults let a row stop early: {"Visibility", ..., 15} is a field of one text with no
// conversion. A row that needs Convert must spell out Component first, which is why the coded rows
// carry a 0 after the field number.
struct Dl7Field {
    const char* Name;
    // The group both the reader's dive and the staged one keep.
    std::string Dl7DiveResearchFields::*Member;
    // Counted from 1. Rows must stand in ascending order without a gap, because Dl7SegmentFields
    // writes one separator per row and does not pad for a missing number: leaving out field 5
    // would move field 6 into its place.
    int Field;
    // The component within the field, from 1; 0 for a field of one text.
    int Component = 0;
    // The code's text in the XML beside (or, where the segment says so, in place of) the stored code.
    std::string (*Convert)(std::string) = nullptr;
    // The older senders' "no answer" code of this field, kept as the empty text.
    const char* EmptiedForSuu = nullptr;
};

// ZDD; field 14 holds the three medications, 15 and 16 visibility and current.
inline constexpr Dl7Field kDiveDetailsFields[] = {
    {"DiveDetailsExportSequence", &Dl7DiveResearchFields::DiveDetailsExportSequence, 1},
    {"DiveDetailsInternalDiveSequence", &Dl7DiveResearchFields::DiveDetailsInternalDiveSequence, 2},
    {"Purpose", &Dl7DiveResearchFields::Purpose, 3, 0, Dl7CodePurpose, "9"},
    {"Program", &Dl7DiveResearchFields::Program, 4, 0, Dl7CodeProgram, "8"},
    {"Environment", &Dl7DiveResearchFields::Environment, 5, 0, Dl7CodeEnvironment, "8"},
    {"Platform", &Dl7DiveResearchFields::Platform, 6, 0, Dl7CodePlatform, "9"},
    {"DivePlan", &Dl7DiveResearchFields::DivePlan, 7, 0, Dl7CodeDivePlan, "1"},
    {"DiveTable", &Dl7DiveResearchFields::DiveTable, 8, 0, Dl7CodeDiveTable, "9"},
    {"Dress", &Dl7DiveResearchFields::Dress, 9, 0, Dl7CodeDress, "5"},
    {"Apparatus", &Dl7DiveResearchFields::Apparatus, 10, 0, Dl7CodeApparatus, "6"},
    {"GasSource", &Dl7DiveResearchFields::GasSource, 11, 0, Dl7CodeGasSource, "6"},
    {"BreathingGas", &Dl7DiveResearchFields::BreathingGas, 12, 0, Dl7CodeBreathingGas},
    {"Decompression", &Dl7DiveResearchFields::Decompression, 13, 0, Dl7CodeDecompression, "4"},

    {"MedicationBeforeDive1", &Dl7DiveResearchFields::MedicationBeforeDive1, 14, 1},
    {"MedicationBeforeDive2", &Dl7DiveResearchFields::MedicationBeforeDive2, 14, 2},
    {"MedicationBeforeDive3", &Dl7DiveResearchFields::MedicationBeforeDive3, 14, 3},
    {"Visibility", &Dl7DiveResearchFields::Visibility, 15},
    {"Current", &Dl7DiveResearchFields::Current, 16},
};

// ZSR fields 1 to 12 as every sender but the older ones writes them.
inline constexpr Dl7Field kSafetyFields[] = {
    {"SafetyExportSequence", &Dl7DiveResearchFields::SafetyExportSequence, 1},
    {"SafetyInternalDiveSequence", &Dl7DiveResearchFields::SafetyInternalDiveSequence, 2},
    {"StateOfRestBeforeDive", &Dl7DiveResearchFields::StateOfRestBeforeDive, 3, 0, Dl7CodeStateOfRest},
    {"AlcoholBeforeDive", &Dl7DiveResearchFields::AlcoholBeforeDive, 4, 0, Dl7CodeAlcohol},
    {"ExerciseBeforeDive", &Dl7DiveResearchFields::ExerciseBeforeDive, 5, 0, Dl7CodeExercise},
    {"ThermalComfort", &Dl7DiveResearchFields::ThermalComfort, 6, 0, Dl7CodeThermalComfort},
    {"Workload", &Dl7DiveResearchFields::Workload, 7, 0, Dl7CodeWorkload},
    {"Problems", &Dl7DiveResearchFields::Problems, 8, 0, Dl7CodeProblems},
    {"EquipmentMalfunctions", &Dl7DiveResearchFields::EquipmentMalfunctions, 9, 0, Dl7CodeMalfunctions},
    {"AnySymptoms", &Dl7DiveResearchFields::AnySymptoms, 10, 0, Dl7CodeSymptoms},
    {"ExposureInAltitude", &Dl7DiveResearchFields::ExposureInAltitude, 11, 0, Dl7CodeAltitudeExposure},
    {"Comments", &Dl7DiveResearchFields::Comments, 12},
};

// These point into Dl7Dive, not into the group that Dl7Field::Member addresses, so they cannot be
// rows of kSafetyFields. They carry no field number either: the place in the array is the only
// order they have.
inline constexpr std::string Dl7Dive::*kSafetyExtras[] = {
    &Dl7Dive::SafetyExtra1, &Dl7Dive::SafetyExtra2, &Dl7Dive::SafetyExtra3, &Dl7Dive::SafetyExtra4,
    &Dl7Dive::SafetyExtra5, &Dl7Dive::SafetyExtra6, &Dl7Dive::SafetyExtra7};

// Fields 1 to 27, one text each. Only Type, Mouthpiece and MouthpieceProblems hold codes with a
// text for the XML; the others have no conversion. No row names a code to be emptied, unlike the
// rows of kDiveDetailsFields.
inline constexpr Dl7Field kAdditionalDataFields[] = {
    {"DiveAddExportSequence", &Dl7DiveResearchFields::DiveAddExportSequence, 1},
    {"DiveAddInternalDiveSequence", &Dl7DiveResearchFields::DiveAddInternalDiveSequence, 2},
    {"GroupPreviousDiveEnd", &Dl7DiveResearchFields::GroupPreviousDiveEnd, 3},
    {"SurfaceTimeMin", &Dl7DiveResearchFields::SurfaceTimeMin, 4},
    {"GroupCurrentDiveEnd", &Dl7DiveResearchFields::GroupCurrentDiveEnd, 5},
    {"WaterSpecificWeightKgL", &Dl7DiveResearchFields::WaterSpecificWeightKgL, 6},
    {"AtmosphericPressureBar", &Dl7DiveResearchFields::AtmosphericPressureBar, 7},
    {"FirstDeepStopM", &Dl7DiveResearchFields::FirstDeepStopM, 8},
    {"SafetyStopM", &Dl7DiveResearchFields::SafetyStopM, 9},
    {"SafetyStopMin", &Dl7DiveResearchFields::SafetyStopMin, 10},
    {"SamplingsNumber", &Dl7DiveResearchFields::SamplingsNumber, 11},
    {"DiverAgeYears", &Dl7DiveResearchFields::DiverAgeYears, 12},
    {"DiverActivityYears", &Dl7DiveResearchFields::DiverActivityYears, 13},
    {"DiverDivesNumber", &Dl7DiveResearchFields::DiverDivesNumber, 14},
    {"DiverWeightBeltKg", &Dl7DiveResearchFields::DiverWeightBeltKg, 15},
    {"DiverVentilationLMin", &Dl7DiveResearchFields::DiverVentilationLMin, 16},
    {"Type", &Dl7DiveResearchFields::Type, 17, 0, Dl7CodeDiveType},
    {"BoatName", &Dl7DiveResearchFields::BoatName, 18},
    {"Equipments", &Dl7DiveResearchFields::Equipments, 19},
    {"Services", &Dl7DiveResearchFields::Services, 20},
    {"Mouthpiece", &Dl7DiveResearchFields::Mouthpiece, 21, 0, Dl7CodeMouthpiece},
    {"MouthpieceProblems", &Dl7DiveResearchFields::MouthpieceProblems, 22, 0, Dl7CodeMouthpieceProblems},
    {"DiverComments", &Dl7DiveResearchFields::DiverComments, 23},
    {"DiverDivesNumber5Years", &Dl7DiveResearchFields::DiverDivesNumber5Years, 24},
    {"DiverDivesNumber1Year", &Dl7DiveResearchFields::DiverDivesNumber1Year, 25},
    {"DiverHeightCm", &Dl7DiveResearchFields::DiverHeightCm, 26},
    {"DiverWeightKg", &Dl7DiveResearchFields::DiverWeightKg, 27},
};

// Two runs share this segment: the problems in fields 3 to 14 and the malfunctions in 15 to 27,
// each opened by its "None" flag. The flags are kept as texts without conversion, so their values
// pass through as they are. A new flag put between the runs would shift every malfunction by one
// place.
inline constexpr Dl7Field kProblemFlagFields[] = {
    {"DiveAdpExportSequence", &Dl7DiveResearchFields::DiveAdpExportSequence, 1},
    {"DiveAdpInternalDiveSequence", &Dl7DiveResearchFields::DiveAdpInternalDiveSequence, 2},
    {"FlagProbNone", &Dl7DiveResearchFields::FlagProbNone, 3},
    {"FlagProbEqualization", &Dl7DiveResearchFields::FlagProbEqualization, 4},
    {"FlagProbVertigo", &Dl7DiveResearchFields::FlagProbVertigo, 5},
    {"FlagProbSeaSikness", &Dl7DiveResearchFields::FlagProbSeaSikness, 6},
    {"FlagProbOutOfAir", &Dl7DiveResearchFields::FlagProbOutOfAir, 7},
    {"FlagProbBuovancy", &Dl7DiveResearchFields::FlagProbBuovancy, 8},
    {"FlagProbSharedAir", &Dl7DiveResearchFields::FlagProbSharedAir, 9},
    {"FlagProbRapidAscent", &Dl7DiveResearchFields::FlagProbRapidAscent, 10},
    {"FlagProbDecoMissing", &Dl7DiveResearchFields::FlagProbDecoMissing, 11},
    {"FlagProbHeadache", &Dl7DiveResearchFields::FlagProbHeadache, 12},
    {"FlagProbOther", &Dl7DiveResearchFields::FlagProbOther, 13},
    {"FlagProbOtherProblem", &Dl7DiveResearchFields::FlagProbOtherProblem, 14},
    {"FlagMalfNone", &Dl7DiveResearchFields::FlagMalfNone, 15},
    {"FlagMalfFaceMask", &Dl7DiveResearchFields::FlagMalfFaceMask, 16},
    {"FlagMalfFins", &Dl7DiveResearchFields::FlagMalfFins, 17},
    {"FlagMalfWeightBelt", &Dl7DiveResearchFields::FlagMalfWeightBelt, 18},
    {"FlagMalfBC", &Dl7DiveResearchFields::FlagMalfBC, 19},
    {"FlagMalfThermalProtection", &Dl7DiveResearchFields::FlagMalfThermalProtection, 20},
    {"FlagMalfDiveComputer", &Dl7DiveResearchFields::FlagMalfDiveComputer, 21},
    {"FlagMalfDepthGauge", &Dl7DiveResearchFields::FlagMalfDepthGauge, 22},
    {"FlagMalfPressureGauge", &Dl7DiveResearchFields::FlagMalfPressureGauge, 23},
    {"FlagMalfBreathingApparatus", &Dl7DiveResearchFields::FlagMalfBreathingApparatus, 24},
    {"FlagMalfMouthpiece", &Dl7DiveResearchFields::FlagMalfMouthpiece, 25},
    {"FlagMalfOther", &Dl7DiveResearchFields::FlagMalfOther, 26},
    {"FlagMalfOtherMalfunction", &Dl7DiveResearchFields::FlagMalfOtherMalfunction, 27},
};

// One field per kind of medicine, kept as text without conversion. This is separate from the three
// medications of kDiveDetailsFields, which share the single field 14 as components. Written from
// field 3 on, the table gives 14 texts and 15 "|".
inline constexpr Dl7Field kMedicationFields[] = {
    {"DiveAdmExportSequence", &Dl7DiveResearchFields::DiveAdmExportSequence, 1},
    {"DiveAdmInternalDiveSequence", &Dl7DiveResearchFields::DiveAdmInternalDiveSequence, 2},
    {"AntiAllergy", &Dl7DiveResearchFields::AntiAllergy, 3},
    {"AntiBiotic", &Dl7DiveResearchFields::AntiBiotic, 4},
    {"AntiDepressant", &Dl7DiveResearchFields::AntiDepressant, 5},
    {"AntiEpilectic", &Dl7DiveResearchFields::AntiEpilectic, 6},
    {"AntiAsthma", &Dl7DiveResearchFields::AntiAsthma, 7},
    {"AntiBirth", &Dl7DiveResearchFields::AntiBirth, 8},
    {"AntiPressure", &Dl7DiveResearchFields::AntiPressure, 9},
    {"AntiCongest", &Dl7DiveResearchFields::AntiCongest, 10},
    {"AntiDiarrhea", &Dl7DiveResearchFields::AntiDiarrhea, 11},
    {"AntiFluCold", &Dl7DiveResearchFields::AntiFluCold, 12},
    {"AntiHeartCirculation", &Dl7DiveResearchFields::AntiHeartCirculation, 13},
    {"AntiDiabeticInsulin", &Dl7DiveResearchFields::AntiDiabeticInsulin, 14},
    {"AntiDiabeticOral", &Dl7DiveResearchFields::AntiDiabeticOral, 15},
    {"AntiPainRelief", &Dl7DiveResearchFields::AntiPainRelief, 16},
};

// LNK fields 1 to 5; the fifth, the DiveID, closes every block of the dive's XML instead of having its own element.
inline constexpr Dl7Field kLinkFields[] = {
    {"DiveLnkExportSequence", &Dl7DiveResearchFields::DiveLnkExportSequence, 1},
    {"DiveLnkInternalDiveSequence", &Dl7DiveResearchFields::DiveLnkInternalDiveSequence, 2},
    {"ComputerFile", &Dl7DiveResearchFields::ComputerFile, 3},
    {"SurveysFile", &Dl7DiveResearchFields::SurveysFile, 4},
    {"DiveID", &Dl7DiveResearchFields::DiveID, 5},
};

// Holds what is given once for the dive; the values of the single recordings are in Dl7DopplerRow
// and have their own list below.
inline constexpr Dl7Field kDopplerFields[] = {
    {"DiveDopplerExportSequence", &Dl7DiveResearchFields::DiveDopplerExportSequence, 1},
    {"DiveDopplerInternalDiveSequence", &Dl7DiveResearchFields::DiveDopplerInternalDiveSequence, 2},
    {"ResearcherComments", &Dl7DiveResearchFields::ResearcherComments, 3},
};

// Applied to one Dl7DopplerRow at a time. With no field numbers here, the array order alone tells
// which text is which, so code that walks the list depends on it.
inline constexpr std::string Dl7DopplerRow::*kDopplerRowFields[] = {
    &Dl7DopplerRow::DopplerRowExportSequence, &Dl7DopplerRow::DopplerRowInternalDiveSequence,
    &Dl7DopplerRow::DopplerFileName, &Dl7DopplerRow::BubblesLevel, &Dl7DopplerRow::NumericValue};

// WindForceBeaufort is the only coded field here; the wave height next to it has no conversion and
// is kept as it is.
inline constexpr Dl7Field kSiteFields[] = {
    {"DiveGPSExportSequence", &Dl7DiveResearchFields::DiveGPSExportSequence, 1},
    {"DiveGPSInternalDiveSequence", &Dl7DiveResearchFields::DiveGPSInternalDiveSequence, 2},
    {"Country", &Dl7DiveResearchFields::Country, 3},
    {"Region", &Dl7DiveResearchFields::Region, 4},
    {"Province", &Dl7DiveResearchFields::Province, 5},
    {"Town", &Dl7DiveResearchFields::Town, 6},
    {"Port", &Dl7DiveResearchFields::Port, 7},
    {"Latitude", &Dl7DiveResearchFields::Latitude, 8},
    {"Longitude", &Dl7DiveResearchFields::Longitude, 9},
    {"GPSAltitude", &Dl7DiveResearchFields::GPSAltitude, 10},
    {"Point", &Dl7DiveResearchFields::Point, 11},
    {"DistanceMiles", &Dl7DiveResearchFields::DistanceMiles, 12},
    {"WindForceBeaufort", &Dl7DiveResearchFields::WindForceBeaufort, 13, 0, Dl7CodeWindForce},
    {"WavesHeightMtDouglas", &Dl7DiveResearchFields::WavesHeightMtDouglas, 14},
    {"DiveTimeZone", &Dl7DiveResearchFields::DiveTimeZone, 15},
};

// The texts of a segment's fields from `firstField` on as a line holds them: each field after a "|", its components
// joined by "^", and a closing "|". The texts are taken as they stand.
template <size_t N>
std::string Dl7SegmentFields(const Dl7Field (&fields)[N], const Dl7DiveResearchFields& texts, int firstField) {
    // Starts without a segment name, so the caller has to put in front whatever precedes
    // `firstField`. If no row reaches `firstField`, the result is just "|".
    std::string line;
    for (const Dl7Field& f : fields) {
        // Components of one field share its number, so they are skipped or written together and a
        // line can never begin with "^".
        if (f.Field < firstField)
            continue;
        // Components 0 and 1 both open a new field; only 2 and above continue the one before. From
        // field 14 of kDiveDetailsFields, medications "a", "b", "c", visibility "v" and current
        // "w" give "|a^b^c|v|w|".
        line += f.Component > 1 ? "^" : "|";
        // An empty text still leaves its separator behind, which keeps the later fields in their
        // places: with only the second medication "b" given, field 14 becomes "|^b^".
        line += texts.*f.Member;
    }
    return line + "|";
}

}  // namespace dl7
