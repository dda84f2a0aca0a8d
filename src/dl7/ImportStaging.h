#pragma once
// The staging area of the last DL7 or CSV logbook file read for import: the file header, up to 50 dives laid
// out by DL7 segment, what the reader derived from each dive's samples, and three flags. The import works only
// on it once a file is read; the DL7 rewrite and the dive-set list are written from it. Entry n - 1 holds dive
// n; entries from DiveCount on keep whatever an earlier file left there.
#include <array>
#include <string>

#include "dl7/KelDL7.h"
#include "dl7/ReaderTables.h"

namespace dl7 {

inline constexpr int kAnamnesisExtraFields = 15;

struct StagedDopplerRow {
    std::string DopplerRowExportSequence, DopplerRowInternalSequence, DopplerFileName, BubblesLevel, NumericValue;
};

struct StagedProfileColumns {
    std::string ProfileTimeColumn, ProfileDepthColumn, ProfileTemperatureColumn, ProfilePressureColumn,
        ProfileDiluentPressureColumn, ProfileMixColumn, ProfileTankVolumeColumn;
};

// One dive, its members named as the DL7 XML export names the fields.
struct StagedDive {
    // ZDH fields 1 to 10.
    std::string DiveHeaderExportSequence, DiveHeaderInternalDiveSequence, RecordType, RecordingInterval, LeaveSurface,
        AirTemperature, TankVolume, O2Mode, RebreatherDiluentGas, AltitudeOfTheDiveSite;
    // The fields of the dive's last sample line (1 to 8, 9 in three components, 10 to 15) after the reader's
    // unit conversions.
    std::array<std::string, 17> LastSampleValues;
    // ZDT fields 1 to 6.
    std::string DiveTrailerExportSequence, DiveTrailerInternalDiveSequence, MaximumDepth, ReachSurface,
        MinWaterTemperature, PressureDrop;
    // ZDD fields 1 to 16 (field 14 in three components).
    std::string DiveDetailsExportSequence, DiveDetailsInternalDiveSequence, Purpose, Program, Environment, Platform,
        DivePlan, DiveTable, Dress, Apparatus, GasSource, BreathingGas, Decompression, MedicationBeforeDive1,
        MedicationBeforeDive2, MedicationBeforeDive3, Visibility, Current;
    // ZSR fields 1 to 19 (13 to 19 only from senders that write them).
    std::string SafetyExportSequence, SafetyInternalDiveSequence, StateOfRestBeforeDive, AlcoholBeforeDive,
        ExerciseBeforeDive, ThermalComfort, Workload, Problems, EquipmentMalfunctions, AnySymptoms, ExposureInAltitude,
        Comments, PreviousDive48hDateTime, AltitudeExposureDateTime, AltitudeExposureDuration, AltitudeExposureAltitude;
    std::array<std::string, 3> SafetyExtraFields;
    // ADD fields 1 to 27.
    std::string DiveAddExportSequence, DiveAddInternalDiveSequence, GroupPreviousDiveEnd, SurfaceTimeMin,
        GroupCurrentDiveEnd, WaterSpecificWeightKgL, AtmosphericPressureBar, FirstDeepStopM, SafetyStopM, SafetyStopMin,
        SamplingsNumber, DiverAgeYears, DiverActivityYears, DiverDivesNumber, DiverWeightBeltKg, DiverVentilationLMin,
        Type, BoatName, Equipments, Services, Mouthpiece, MouthpieceProblems, DiverComments, DiverDivesNumber5Years,
        DiverDivesNumber1Year, DiverHeightCm, DiverWeightKg;
    // ADP fields 1 to 27.
    std::string DiveAdpExportSequence, DiveAdpInternalDiveSequence, FlagProbNone, FlagProbEqualization, FlagProbVertigo,
        FlagProbSeaSikness, FlagProbOutOfAir, FlagProbBuovancy, FlagProbSharedAir, FlagProbRapidAscent,
        FlagProbDecoMissing, FlagProbHeadache, FlagProbOther, FlagProbOtherProblem, FlagMalfNone, FlagMalfFaceMask,
        FlagMalfFins, FlagMalfWeightBelt, FlagMalfBC, FlagMalfThermalProtection, FlagMalfDiveComputer,
        FlagMalfDepthGauge, FlagMalfPressureGauge, FlagMalfBreathingApparatus, FlagMalfMouthpiece, FlagMalfOther,
        FlagMalfOtherMalfunction;
    // ADM fields 1 to 16.
    std::string DiveAdmExportSequence, DiveAdmInternalDiveSequence, AntiAllergy, AntiBiotic, AntiDepressant,
        AntiEpilectic, AntiAsthma, AntiBirth, AntiPressure, AntiCongest, AntiDiarrhea, AntiFluCold,
        AntiHeartCirculation, AntiDiabeticInsulin, AntiDiabeticOral, AntiPainRelief;
    // LNK fields 1 to 5.
    std::string DiveLnkExportSequence, DiveLnkInternalDiveSequence, ComputerFile, SurveysFile, DiveID;
    // DOP fields 1 to 3 and the rows DP1 to DP8.
    std::string DiveDopplerExportSequence, DiveDopplerInternalDiveSequence, ResearcherComments;
    std::array<StagedDopplerRow, kDopplerRows> DopplerRows;
    // GPS fields 1 to 15.
    std::string DiveGPSExportSequence, DiveGPSInternalDiveSequence, Country, Region, Province, Town, Port, Latitude,
        Longitude, GPSAltitude, Point, DistanceMiles, WindForceBeaufort, WavesHeightMtDouglas, DiveTimeZone;

    // What the reader derived from the samples.
    int LastProfileRowIndex = 0;
    int FirstSampleLine = 0;  // 0-based line of the first sample in the lines that were read
    float RecordingIntervalSeconds = 0;
    std::string FirstWaterTemperature, InitialTankPressure, FinalTankPressure, MaximumTankPressure, MinimumTankPressure,
        MixtureList, InitialDiluentPressure, FinalDiluentPressure, InitialMix, FinalMix;
    double StartSeconds = 0, EndSeconds = 0, SurfaceIntervalSeconds = 0, DurationSeconds = 0;
    StagedProfileColumns ProfileColumns;
};

struct ImportStaging {
    int DiveCount = 0;
    std::string StagedFileName, Dl7Level, StagedFileExtension;
    // FSH and ZRH.
    std::string NamespaceID, UniversalID, UniversalIDtype, Messagetype, ProcessingID, FileCreationDateTime, TimeZone,
        DegreeOfPrecision;
    std::string RecordingDiveComputer, RecordingDiveComputerSerialNumber, DepthPressureUnit, AltitudeUnit,
        TemperatureUnit, TankPressureUnit, TankVolumeUnit;
    // ZPD, with the certification fields 13 and 14 of the senders that write them.
    std::string DiverExternalIdID, DiverExternalIdCheckDigit, DiverExternalIdCodeIdentifying,
        DiverExternalIdAssigningAutority, DiverExternalIdIdentifierTypeCode, DiverInternalIdID,
        DiverInternalIdIdentifierTypeCode, DiverDivingLicenseNumber, DiverDivingLicenseAgency, DiverKelMemberNumber,
        DiverNameFamilyName, DiverNameGivenName, DiverNameMiddleInitial, DiverNameSuffix, DiverNamePrefix,
        DiverNameDegree, DiverAlias, DiverAlias2, DiverMothersMaidenName, DiverDateOfBirth, DiverBirthPlaceName,
        DiverBirthPlaceStateRegion, DiverBirthPlaceCountry, DiverSex, DiverCertificationYear, DiverCertificationLevel;
    // ZPA.
    std::string DiverAddressStreet, DiverAddressStreet2, DiverAddressCity, DiverAddressStateProvince, DiverAddressZip,
        DiverAddressCountry, DiverAddresstType, DiverAddressOtherGeographicDesignation, DiverPhoneNumberHomeCountryCode,
        DiverPhoneNumberHomeAreaCityCode, DiverPhoneNumberHomeNumber, DiverPhoneNumberHomeExtension,
        DiverPhoneNumberHomeAnyText, DiverPhoneNumberBusinessCountryCode, DiverPhoneNumberBusinessAreaCityCode,
        DiverPhoneNumberBusinessNumber, DiverPhoneNumberBusinessExtension, DiverPhoneNumberBusinessAnyText,
        DiverEmailAddress, DiverPrimaryLanguage, DiverCitizenship;
    // ADA: fields 1 to 3, the nineteen conditions (past flag, today flag, date) and fields 23 to 37.
    std::string BaseID, OperatorID, DiverAnamnesisModification;
    std::array<Dl7Condition, kConditions> AnamnesisConditions;
    std::array<std::string, kAnamnesisExtraFields> AnamnesisExtraFields;
    // ZAR between "ZAR{" and its closing brace.
    std::string ApplicationReserved;

    std::array<StagedDive, kDiveSlots> Dives;

    bool StagingValid = false;
    bool MoreDivesThanStaged = false;
    bool GasSwitchesCut = false;
};

// The main window's members that go with the staging area.
struct ImportStagingState {
    ImportStaging Staging;
    // The staged file is one of the program's own DL7 exports (read by the profile window's table export).
    bool LastImportOwnDl7Export = false;
    // The last "DivesGfsSet.txt" written.
    std::string DivesGfsSetPath;
    // The DL7 file being rewritten, empty otherwise: the main timer hands no file of that name to Xmelda.
    std::string Dl7FileBeingRewritten;
};

// Copies what the reader kept of a valid file into the staging area: the header, dives 0 to DiveCount - 1 and
// the flags. Entries from DiveCount on are left alone.
void StageDl7(const KelDL7& dl7, ImportStaging& staging);

}  // namespace dl7
