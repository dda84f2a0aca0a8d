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

void StageDive(const Dl7Dive& d, StagedDive& s) {
    // The groups both dives share go over whole.
    static_cast<Dl7DiveHeaderFields&>(s) = d;
    static_cast<Dl7DiveTrailerFields&>(s) = d;
    static_cast<Dl7DiveResearchFields&>(s) = d;

    s.LastSampleValues = {d.SampleTimeText,    d.SampleDepthText,   d.GasSwitch,         d.SampleField4,
                          d.SampleField5,      d.SampleField6,      d.SampleField7,      d.Temperature,
                          d.SampleField9Comp1, d.SampleField9Comp2, d.SampleField9Comp3, d.MainPressure,
                          d.DiluentPressure,   d.SampleField12,     d.SampleField13,     d.SampleField14,
                          d.MainVolume};
    // ZSR fields 13 to 16 have names of their own; 17 to 19 are kept as they came.
    s.PreviousDive48hDateTime = d.SafetyExtra1;
    s.AltitudeExposureDateTime = d.SafetyExtra2;
    s.AltitudeExposureDuration = d.SafetyExtra3;
    s.AltitudeExposureAltitude = d.SafetyExtra4;
    s.SafetyExtraFields = {d.SafetyExtra5, d.SafetyExtra6, d.SafetyExtra7};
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
