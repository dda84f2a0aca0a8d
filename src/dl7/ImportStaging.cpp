#include "dl7/ImportStaging.h"

#include <charconv>

#include <cmath>

#include <algorithm>

namespace dl7 {

namespace {

// The highest and lowest of a dive's tank-pressure entries (6 characters each, "," as decimal mark), as the
// entries read; both empty when no sample has a pressure.
void TankPressureExtremes(const std::string& entries, std::string& highest, std::string& lowest) {
    highest.clear();
    lowest.clear();
    double high = 0, low = 0;
    for (std::size_t at = 0; at + 6 <= entries.size(); at += 6) {
        const std::string entry = entries.substr(at, 6);
        std::string number = entry;
        std::replace(number.begin(), number.end(), ',', '.');
        const std::size_t first = number.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        // Read whatever the system's locale: the entry's mark is always ",".
        double value = 0;
        const auto [end, error] = std::from_chars(number.data() + first, number.data() + number.size(), value);
        if (error != std::errc() || !std::isfinite(value))
            continue;
        if (highest.empty() || value > high) {
            high = value;
            highest = entry;
        }
        if (lowest.empty() || value < low) {
            low = value;
            lowest = entry;
        }
    }
}

}  // namespace

namespace {

void StageHeader(const KelDL7& dl7, ImportStaging& s) {
    const Dl7FileHeader& h = dl7.Header;
    s.NamespaceID = h.NamespaceID;
    s.UniversalID = h.UniversalID;
    s.UniversalIDtype = h.UniversalIDtype;
    s.Messagetype = h.Messagetype;
    s.ProcessingID = h.ProcessingID;
    s.FileCreationDateTime = h.FileCreationDateTime;
    s.TimeZone = h.TimeZone;
    s.DegreeOfPrecision = h.DegreeOfPrecision;
    s.RecordingDiveComputer = h.RecordingDiveComputer;
    s.RecordingDiveComputerSerialNumber = h.RecordingDiveComputerSerialNumber;
    s.DepthPressureUnit = h.DepthPressureUnit;
    s.AltitudeUnit = h.AltitudeUnit;
    s.TemperatureUnit = h.TemperatureUnit;
    s.TankPressureUnit = h.TankPressureUnit;
    s.TankVolumeUnit = h.TankVolumeUnit;

    const Dl7Diver& d = dl7.Diver;
    s.DiverExternalIdID = d.DiverExternalIdID;
    s.DiverExternalIdCheckDigit = d.DiverExternalIdCheckDigit;
    s.DiverExternalIdCodeIdentifying = d.DiverExternalIdCodeIdentifying;
    s.DiverExternalIdAssigningAutority = d.DiverExternalIdAssigningAutority;
    s.DiverExternalIdIdentifierTypeCode = d.DiverExternalIdIdentifierTypeCode;
    s.DiverInternalIdID = d.DiverInternalIdID;
    s.DiverInternalIdIdentifierTypeCode = d.DiverInternalIdIdentifierTypeCode;
    s.DiverDivingLicenseNumber = d.DiverDivingLicenseNumber;
    s.DiverDivingLicenseAgency = d.DiverDivingLicenseAgency;
    s.DiverKelMemberNumber = d.DiverKelMemberNumber;
    s.DiverNameFamilyName = d.DiverNameFamilyName;
    s.DiverNameGivenName = d.DiverNameGivenName;
    s.DiverNameMiddleInitial = d.DiverNameMiddleInitial;
    s.DiverNameSuffix = d.DiverNameSuffix;
    s.DiverNamePrefix = d.DiverNamePrefix;
    s.DiverNameDegree = d.DiverNameDegree;
    s.DiverAlias = d.DiverAlias;
    s.DiverAlias2 = d.DiverAlias2;
    s.DiverMothersMaidenName = d.DiverMothersMaidenName;
    s.DiverDateOfBirth = d.DiverDateOfBirth;
    s.DiverBirthPlaceName = d.DiverBirthPlaceName;
    s.DiverBirthPlaceStateRegion = d.DiverBirthPlaceStateRegion;
    s.DiverBirthPlaceCountry = d.DiverBirthPlaceCountry;
    s.DiverSex = d.DiverSex;
    s.DiverCertificationYear = d.DiverCertificationYear;
    s.DiverCertificationLevel = d.DiverCertificationLevel;

    s.DiverAddressStreet = d.DiverAddressStreet;
    s.DiverAddressStreet2 = d.DiverAddressStreet2;
    s.DiverAddressCity = d.DiverAddressCity;
    s.DiverAddressStateProvince = d.DiverAddressStateProvince;
    s.DiverAddressZip = d.DiverAddressZip;
    s.DiverAddressCountry = d.DiverAddressCountry;
    s.DiverAddresstType = d.DiverAddresstType;
    s.DiverAddressOtherGeographicDesignation = d.DiverAddressOtherGeographicDesignation;
    s.DiverPhoneNumberHomeCountryCode = d.DiverPhoneNumberHomeCountryCode;
    s.DiverPhoneNumberHomeAreaCityCode = d.DiverPhoneNumberHomeAreaCityCode;
    s.DiverPhoneNumberHomeNumber = d.DiverPhoneNumberHomeNumber;
    s.DiverPhoneNumberHomeExtension = d.DiverPhoneNumberHomeExtension;
    s.DiverPhoneNumberHomeAnyText = d.DiverPhoneNumberHomeAnyText;
    s.DiverPhoneNumberBusinessCountryCode = d.DiverPhoneNumberBusinessCountryCode;
    s.DiverPhoneNumberBusinessAreaCityCode = d.DiverPhoneNumberBusinessAreaCityCode;
    s.DiverPhoneNumberBusinessNumber = d.DiverPhoneNumberBusinessNumber;
    s.DiverPhoneNumberBusinessExtension = d.DiverPhoneNumberBusinessExtension;
    s.DiverPhoneNumberBusinessAnyText = d.DiverPhoneNumberBusinessAnyText;
    s.DiverEmailAddress = d.DiverEmailAddress;
    s.DiverPrimaryLanguage = d.DiverPrimaryLanguage;
    s.DiverCitizenship = d.DiverCitizenship;

    s.BaseID = d.BaseID;
    s.OperatorID = d.OperatorID;
    s.DiverAnamnesisModification = d.DiverAnamnesisModification;
    s.AnamnesisConditions = d.Conditions;
    // The reader keeps ADA fields 23 to 37 as it reads them, one text per field.
    static_assert(kAnamnesisExtraFields == kMedicationClasses);
    for (int k = 0; k < kAnamnesisExtraFields; ++k)
        s.AnamnesisExtraFields[k] = d.Medications[k];
    s.ApplicationReserved = h.ApplicationReserved;
}

void StageResearch(const Dl7Dive& d, StagedDive& s) {
    s.DiveDetailsExportSequence = d.DiveDetailsExportSequence;
    s.DiveDetailsInternalDiveSequence = d.DiveDetailsInternalDiveSequence;
    s.Purpose = d.Purpose;
    s.Program = d.Program;
    s.Environment = d.Environment;
    s.Platform = d.Platform;
    s.DivePlan = d.DivePlan;
    s.DiveTable = d.DiveTable;
    s.Dress = d.Dress;
    s.Apparatus = d.Apparatus;
    s.GasSource = d.GasSource;
    s.BreathingGas = d.BreathingGas;
    s.Decompression = d.Decompression;
    s.MedicationBeforeDive1 = d.MedicationBeforeDive1;
    s.MedicationBeforeDive2 = d.MedicationBeforeDive2;
    s.MedicationBeforeDive3 = d.MedicationBeforeDive3;
    s.Visibility = d.Visibility;
    s.Current = d.Current;
    s.SafetyExportSequence = d.SafetyExportSequence;
    s.SafetyInternalDiveSequence = d.SafetyInternalDiveSequence;
    s.StateOfRestBeforeDive = d.StateOfRestBeforeDive;
    s.AlcoholBeforeDive = d.AlcoholBeforeDive;
    s.ExerciseBeforeDive = d.ExerciseBeforeDive;
    s.ThermalComfort = d.ThermalComfort;
    s.Workload = d.Workload;
    s.Problems = d.Problems;
    s.EquipmentMalfunctions = d.EquipmentMalfunctions;
    s.AnySymptoms = d.AnySymptoms;
    s.ExposureInAltitude = d.ExposureInAltitude;
    s.Comments = d.Comments;
    s.DiveAddExportSequence = d.DiveAddExportSequence;
    s.DiveAddInternalDiveSequence = d.DiveAddInternalDiveSequence;
    s.GroupPreviousDiveEnd = d.GroupPreviousDiveEnd;
    s.SurfaceTimeMin = d.SurfaceTimeMin;
    s.GroupCurrentDiveEnd = d.GroupCurrentDiveEnd;
    s.WaterSpecificWeightKgL = d.WaterSpecificWeightKgL;
    s.AtmosphericPressureBar = d.AtmosphericPressureBar;
    s.FirstDeepStopM = d.FirstDeepStopM;
    s.SafetyStopM = d.SafetyStopM;
    s.SafetyStopMin = d.SafetyStopMin;
    s.SamplingsNumber = d.SamplingsNumber;
    s.DiverAgeYears = d.DiverAgeYears;
    s.DiverActivityYears = d.DiverActivityYears;
    s.DiverDivesNumber = d.DiverDivesNumber;
    s.DiverWeightBeltKg = d.DiverWeightBeltKg;
    s.DiverVentilationLMin = d.DiverVentilationLMin;
    s.Type = d.Type;
    s.BoatName = d.BoatName;
    s.Equipments = d.Equipments;
    s.Services = d.Services;
    s.Mouthpiece = d.Mouthpiece;
    s.MouthpieceProblems = d.MouthpieceProblems;
    s.DiverComments = d.DiverComments;
    s.DiverDivesNumber5Years = d.DiverDivesNumber5Years;
    s.DiverDivesNumber1Year = d.DiverDivesNumber1Year;
    s.DiverHeightCm = d.DiverHeightCm;
    s.DiverWeightKg = d.DiverWeightKg;
    s.DiveAdpExportSequence = d.DiveAdpExportSequence;
    s.DiveAdpInternalDiveSequence = d.DiveAdpInternalDiveSequence;
    s.FlagProbNone = d.FlagProbNone;
    s.FlagProbEqualization = d.FlagProbEqualization;
    s.FlagProbVertigo = d.FlagProbVertigo;
    s.FlagProbSeaSikness = d.FlagProbSeaSikness;
    s.FlagProbOutOfAir = d.FlagProbOutOfAir;
    s.FlagProbBuovancy = d.FlagProbBuovancy;
    s.FlagProbSharedAir = d.FlagProbSharedAir;
    s.FlagProbRapidAscent = d.FlagProbRapidAscent;
    s.FlagProbDecoMissing = d.FlagProbDecoMissing;
    s.FlagProbHeadache = d.FlagProbHeadache;
    s.FlagProbOther = d.FlagProbOther;
    s.FlagProbOtherProblem = d.FlagProbOtherProblem;
    s.FlagMalfNone = d.FlagMalfNone;
    s.FlagMalfFaceMask = d.FlagMalfFaceMask;
    s.FlagMalfFins = d.FlagMalfFins;
    s.FlagMalfWeightBelt = d.FlagMalfWeightBelt;
    s.FlagMalfBC = d.FlagMalfBC;
    s.FlagMalfThermalProtection = d.FlagMalfThermalProtection;
    s.FlagMalfDiveComputer = d.FlagMalfDiveComputer;
    s.FlagMalfDepthGauge = d.FlagMalfDepthGauge;
    s.FlagMalfPressureGauge = d.FlagMalfPressureGauge;
    s.FlagMalfBreathingApparatus = d.FlagMalfBreathingApparatus;
    s.FlagMalfMouthpiece = d.FlagMalfMouthpiece;
    s.FlagMalfOther = d.FlagMalfOther;
    s.FlagMalfOtherMalfunction = d.FlagMalfOtherMalfunction;
    s.DiveAdmExportSequence = d.DiveAdmExportSequence;
    s.DiveAdmInternalDiveSequence = d.DiveAdmInternalDiveSequence;
    s.AntiAllergy = d.AntiAllergy;
    s.AntiBiotic = d.AntiBiotic;
    s.AntiDepressant = d.AntiDepressant;
    s.AntiEpilectic = d.AntiEpilectic;
    s.AntiAsthma = d.AntiAsthma;
    s.AntiBirth = d.AntiBirth;
    s.AntiPressure = d.AntiPressure;
    s.AntiCongest = d.AntiCongest;
    s.AntiDiarrhea = d.AntiDiarrhea;
    s.AntiFluCold = d.AntiFluCold;
    s.AntiHeartCirculation = d.AntiHeartCirculation;
    s.AntiDiabeticInsulin = d.AntiDiabeticInsulin;
    s.AntiDiabeticOral = d.AntiDiabeticOral;
    s.AntiPainRelief = d.AntiPainRelief;
    s.DiveLnkExportSequence = d.DiveLnkExportSequence;
    s.DiveLnkInternalDiveSequence = d.DiveLnkInternalDiveSequence;
    s.ComputerFile = d.ComputerFile;
    s.SurveysFile = d.SurveysFile;
    s.DiveDopplerExportSequence = d.DiveDopplerExportSequence;
    s.DiveDopplerInternalDiveSequence = d.DiveDopplerInternalDiveSequence;
    s.ResearcherComments = d.ResearcherComments;
    s.DiveGPSExportSequence = d.DiveGPSExportSequence;
    s.DiveGPSInternalDiveSequence = d.DiveGPSInternalDiveSequence;
    s.Country = d.Country;
    s.Region = d.Region;
    s.Province = d.Province;
    s.Town = d.Town;
    s.Port = d.Port;
    s.Latitude = d.Latitude;
    s.Longitude = d.Longitude;
    s.GPSAltitude = d.GPSAltitude;
    s.Point = d.Point;
    s.DistanceMiles = d.DistanceMiles;
    s.WindForceBeaufort = d.WindForceBeaufort;
    s.WavesHeightMtDouglas = d.WavesHeightMtDouglas;
    s.DiveTimeZone = d.DiveTimeZone;
    // ZSR fields 13 to 16 have names of their own; 17 to 19 are kept as they came.
    s.PreviousDive48hDateTime = d.SafetyExtra1;
    s.AltitudeExposureDateTime = d.SafetyExtra2;
    s.AltitudeExposureDuration = d.SafetyExtra3;
    s.AltitudeExposureAltitude = d.SafetyExtra4;
    s.SafetyExtraFields = {d.SafetyExtra5, d.SafetyExtra6, d.SafetyExtra7};
    for (int r = 0; r < kDopplerRows; ++r) {
        const Dl7DopplerRow& from = d.DopplerRows[r];
        s.DopplerRows[r] = {from.DopplerRowExportSequence, from.DopplerRowInternalDiveSequence, from.DopplerFileName,
                            from.BubblesLevel, from.NumericValue};
    }
}

void StageDive(const Dl7Dive& d, StagedDive& s) {
    s.DiveHeaderExportSequence = d.DiveHeaderExportSequence;
    s.DiveHeaderInternalDiveSequence = d.DiveHeaderInternalDiveSequence;
    s.RecordType = d.RecordType;
    s.RecordingInterval = d.RecordingInterval;
    s.LeaveSurface = d.LeaveSurface;
    s.AirTemperature = d.AirTemperature;
    s.TankVolume = d.TankVolume;
    s.O2Mode = d.O2Mode;
    s.RebreatherDiluentGas = d.RebreatherDiluentGas;
    s.AltitudeOfTheDiveSite = d.AltitudeOfTheDiveSite;

    s.LastSampleValues = {d.SampleTimeText,    d.SampleDepthText,   d.GasSwitch,         d.SampleField4,
                          d.SampleField5,      d.SampleField6,      d.SampleField7,      d.Temperature,
                          d.SampleField9Comp1, d.SampleField9Comp2, d.SampleField9Comp3, d.MainPressure,
                          d.DiluentPressure,   d.SampleField12,     d.SampleField13,     d.SampleField14,
                          d.MainVolume};

    s.DiveTrailerExportSequence = d.DiveTrailerExportSequence;
    s.DiveTrailerInternalDiveSequence = d.DiveTrailerInternalDiveSequence;
    s.MaximumDepth = d.MaximumDepth;
    s.ReachSurface = d.ReachSurface;
    s.MinWaterTemperature = d.MinWaterTemperature;
    s.PressureDrop = d.PressureDrop;
    s.DiveID = d.DiveID;

    s.LastProfileRowIndex = d.LastSampleIndex;
    s.FirstSampleLine = d.SampleBlockLine;
    s.RecordingIntervalSeconds = d.RecordingIntervalSeconds;
    s.FirstWaterTemperature = d.FirstTemperature;
    s.InitialTankPressure = d.FirstMainPressure;
    s.FinalTankPressure = d.LastMainPressure;
    TankPressureExtremes(d.Channels.MainPressure, s.MaximumTankPressure, s.MinimumTankPressure);
    s.MixtureList = d.MixtureList;
    s.InitialDiluentPressure = d.FirstDiluentPressure;
    s.FinalDiluentPressure = d.LastDiluentPressure;
    s.InitialMix = d.FirstGasSwitch;
    s.FinalMix = d.LastGasSwitch;
    s.StartSeconds = d.LeaveSurfaceSeconds;
    s.EndSeconds = d.ReachSurfaceSeconds;
    s.SurfaceIntervalSeconds = d.SurfaceIntervalSeconds;
    s.DurationSeconds = d.DiveDurationSeconds;

    const ProfileChannels& c = d.Channels;
    s.ProfileColumns = {c.Time, c.Depth, c.Temperature, c.MainPressure, c.DiluentPressure, c.GasSwitch, c.MainVolume};
    StageResearch(d, s);
}

}  // namespace

void StageDl7(const KelDL7& dl7, ImportStaging& staging) {
    staging.DiveCount = dl7.DiveCount;
    staging.StagedFileName = dl7.FileName;
    staging.Dl7Level = dl7.Level;
    staging.StagedFileExtension = dl7.FileExtension;
    StageHeader(dl7, staging);
    for (int i = 0; i < dl7.DiveCount && i < kDiveSlots; ++i)
        StageDive(dl7.Dives[i], staging.Dives[i]);
    staging.StagingValid = dl7.Valid;
    staging.MoreDivesThanStaged = dl7.TooManyDives;
    staging.GasSwitchesCut = dl7.GasSwitchesCut;
}

}  // namespace dl7
