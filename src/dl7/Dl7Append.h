#pragma once
// The dive-form segments of a dive (ZDD, ZSR, ADD, ADP, ADM, LNK, DOP, DP1 to DP8, GPS) appended to the
// diver's DL7 file of that dive. Segments the file already holds for the dive are replaced, so a second
// export of the same form leaves one set. The first dive of a series then gets the file header in front.
#include <array>
#include <string>

#include "dl7/Dl7Header.h"
#include "dl7/ImportStaging.h"

namespace dl7 {

// The Doppler recordings of the dive form: the researcher comment and eight rows (end of the dive, then every
// 15 minutes). The append takes them and leaves them empty.
struct DopplerRecordingsInput {
    std::string ResearcherComment;
    struct Row {
        std::string FileName, Grade, NumericValue;
    };
    std::array<Row, kDopplerRows> Rows;
};

// The dive form's answers as it typed or chose them, in any language; the code converters make DL7 codes of
// them. Numbers are texts as the form holds them.
struct Dl7DiveFormValues {
    // ZDD.
    std::string Purpose, Program, Environment, Platform, DivePlan, DiveTable, Dress, Apparatus, GasSource, BreathingGas,
        Decompression, Medication, Visibility, Current;
    // ZSR (problems and malfunctions come from dl7::State().DiveDetailsDl7).
    std::string StateOfRest, Alcohol, Exercise, ThermalComfort, Workload, Symptoms, AltitudeExposure;
    // ADD.
    std::string GroupPreviousDiveEnd, GroupCurrentDiveEnd, WaterSpecificWeightKgL, AtmosphericPressureBar,
        FirstDeepStopM, SafetyStopM, SafetyStopMin, SamplingsNumber, DiverAgeYears, DiverActivityYears,
        DiverDivesNumber, DiverWeightBeltKg, DiverVentilationLMin, DiveType, BoatName, Equipments, Services, Mouthpiece,
        MouthpieceProblems, DiverComments, DiverDivesNumber5Years, DiverDivesNumber1Year, DiverHeightCm, DiverWeightKg;
    // While a session is being closed the surface time is the form's own (minutes); otherwise it comes from the
    // staged surface interval of the dive.
    bool SessionClosing = false;
    std::string FormSurfaceTimeMin;
    // ADM, in the segment's order (AntiAllergy to AntiPainRelief).
    std::array<std::string, 14> Medications;
    // LNK.
    std::string ComputerFile, SurveysFile, FurtherLink;
    // GPS: latitude and longitude in signed degrees, altitude in metres.
    std::string Country, Region, Province, Town, Port, Latitude, Longitude, AltitudeMetres, Point, DistanceMiles,
        WindForce, WavesHeight, DiveTimeZone;
};

// The segment lines for the dive of export sequence `sequence`. Empties `doppler`.
std::vector<std::string> DiveFormLines(const std::string& sequence, const Dl7DiveFormValues& form,
                                       DopplerRecordingsInput& doppler, const ImportStaging& staging);

// Appends the dive form's segments to `fileName` (replacing those of an earlier append) and, for export sequence
// "1", puts the header in front. Nothing for a missing file; false, with the message, when the file has no dive
// header or the backup or the save failed (no header is written then).
bool AppendDiveToDl7File(const std::string& fileName, const Dl7DiveFormValues& form, DopplerRecordingsInput& doppler,
                         const Dl7HeaderInputs& headerInputs, ImportStaging& staging);

}  // namespace dl7
