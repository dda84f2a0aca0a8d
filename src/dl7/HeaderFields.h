#pragma once
// The fields of the file-header segments in their DL7 order, each with its place in the line, the member that keeps
// it and the XML element that shows it: the reader, the header writer and the XML copy walk the same tables, and
// the staging area takes the groups of members over whole.
#include <string>

#include "dl7/KelDL7.h"

namespace dl7 {

// `Group` is the group of members the reader and the staging area keep alike; `Whole` is the reader's record, which
// also keeps the texts the staging area leaves out.
template <class Group, class Whole>
struct Dl7HeaderField {
    const char* Name;
    // Null for a text that the reader alone keeps, in `ReaderOnly`.
    std::string Group::*Member;
    int Field;
    // The component within the field, from 1; 0 for a field of one text.
    int Component;
    bool InXmlCopy = true;
    // Whether the header writer writes it. It writes every field from its first written one to its last, and
    // leaves the components it does not write empty.
    bool Written = true;
    // Read only from the senders that write it.
    bool Gated = false;
    std::string Whole::*ReaderOnly = nullptr;

    std::string& In(Whole& whole) const { return Member ? whole.*Member : whole.*ReaderOnly; }
    const std::string& In(const Whole& whole) const { return Member ? whole.*Member : whole.*ReaderOnly; }
};

using Dl7FileHeaderField = Dl7HeaderField<Dl7FileHeaderFields, Dl7FileHeader>;
using Dl7RecorderField = Dl7HeaderField<Dl7RecorderFields, Dl7FileHeader>;
using Dl7IdentityField = Dl7HeaderField<Dl7DiverIdentityFields, Dl7Diver>;
using Dl7AddressField = Dl7HeaderField<Dl7DiverAddressFields, Dl7Diver>;
using Dl7AnamnesisField = Dl7HeaderField<Dl7DiverAnamnesisFields, Dl7Diver>;

// FSH; field 1 holds the encoding characters. The header writer writes the sending application, the message type
// and the creation time with its zone.
inline constexpr Dl7FileHeaderField kFileHeaderFields[] = {
    {"NamespaceID", &Dl7FileHeaderFields::NamespaceID, 2, 1},
    {"UniversalID", &Dl7FileHeaderFields::UniversalID, 2, 2},
    {"UniversalIDtype", &Dl7FileHeaderFields::UniversalIDtype, 2, 3},
    {"Messagetype", &Dl7FileHeaderFields::Messagetype, 3, 1},
    {"ProcessingID", &Dl7FileHeaderFields::ProcessingID, 3, 2, true, false},
    // The reader keeps its first 19 characters: the date-time and the zone.
    {"FileCreationDateTime", &Dl7FileHeaderFields::FileCreationDateTime, 4, 1},
    // Characters 15 to 19 of the creation time, set with it: it has no place of its own.
    {"TimeZone", &Dl7FileHeaderFields::TimeZone, 0, 0, true, false},
    {"DegreeOfPrecision", &Dl7FileHeaderFields::DegreeOfPrecision, 4, 2, true, false},
    // Only from a header of more than five fields.
    {"FileHeaderField5", nullptr, 5, 0, false, false, true, &Dl7FileHeader::FileHeaderField5},
};

// ZRH; field 1 holds the encoding characters.
inline constexpr Dl7RecorderField kRecorderFields[] = {
    {"RecordingDiveComputer", &Dl7RecorderFields::RecordingDiveComputer, 2, 0},
    {"RecordingDiveComputerSerialNumber", &Dl7RecorderFields::RecordingDiveComputerSerialNumber, 3, 0},
    {"DepthPressureUnit", &Dl7RecorderFields::DepthPressureUnit, 4, 0},
    {"AltitudeUnit", &Dl7RecorderFields::AltitudeUnit, 5, 0},
    {"TemperatureUnit", &Dl7RecorderFields::TemperatureUnit, 6, 0},
    {"TankPressureUnit", &Dl7RecorderFields::TankPressureUnit, 7, 0},
    {"TankVolumeUnit", &Dl7RecorderFields::TankVolumeUnit, 8, 0},
};

// ZPD. The identifiers of fields 1 and 2 have the same five components (identifier, check digit, check-digit
// scheme, assigning authority, identifier type); of the internal one only the first and the last are kept.
// Fields 11 to 19 come only from the senders that write them; of these the staging area keeps the certification.
inline constexpr Dl7IdentityField kDiverIdentityFields[] = {
    {"DiverExternalIdID", &Dl7DiverIdentityFields::DiverExternalIdID, 1, 1},
    {"DiverExternalIdCheckDigit", &Dl7DiverIdentityFields::DiverExternalIdCheckDigit, 1, 2},
    {"DiverExternalIdCodeIdentifying", &Dl7DiverIdentityFields::DiverExternalIdCodeIdentifying, 1, 3},
    {"DiverExternalIdAssigningAutority", &Dl7DiverIdentityFields::DiverExternalIdAssigningAutority, 1, 4},
    {"DiverExternalIdIdentifierTypeCode", &Dl7DiverIdentityFields::DiverExternalIdIdentifierTypeCode, 1, 5},
    {"DiverInternalIdID", &Dl7DiverIdentityFields::DiverInternalIdID, 2, 1},
    {"DiverInternalIdIdentifierTypeCode", &Dl7DiverIdentityFields::DiverInternalIdIdentifierTypeCode, 2, 5},
    {"DiverDivingLicenseNumber", &Dl7DiverIdentityFields::DiverDivingLicenseNumber, 3, 1},
    {"DiverDivingLicenseAgency", &Dl7DiverIdentityFields::DiverDivingLicenseAgency, 3, 2},
    {"DiverKelMemberNumber", &Dl7DiverIdentityFields::DiverKelMemberNumber, 4, 0},
    {"DiverNameFamilyName", &Dl7DiverIdentityFields::DiverNameFamilyName, 5, 1},
    {"DiverNameGivenName", &Dl7DiverIdentityFields::DiverNameGivenName, 5, 2},
    {"DiverNameMiddleInitial", &Dl7DiverIdentityFields::DiverNameMiddleInitial, 5, 3},
    {"DiverNameSuffix", &Dl7DiverIdentityFields::DiverNameSuffix, 5, 4},
    {"DiverNamePrefix", &Dl7DiverIdentityFields::DiverNamePrefix, 5, 5},
    {"DiverNameDegree", &Dl7DiverIdentityFields::DiverNameDegree, 5, 6},
    {"DiverAlias", &Dl7DiverIdentityFields::DiverAlias, 6, 1},
    {"DiverAlias2", &Dl7DiverIdentityFields::DiverAlias2, 6, 2},
    {"DiverMothersMaidenName", &Dl7DiverIdentityFields::DiverMothersMaidenName, 7, 0},
    {"DiverDateOfBirth", &Dl7DiverIdentityFields::DiverDateOfBirth, 8, 0},
    {"DiverBirthPlaceName", &Dl7DiverIdentityFields::DiverBirthPlaceName, 9, 1},
    {"DiverBirthPlaceStateRegion", &Dl7DiverIdentityFields::DiverBirthPlaceStateRegion, 9, 2},
    {"DiverBirthPlaceCountry", &Dl7DiverIdentityFields::DiverBirthPlaceCountry, 9, 3},
    // The XML copy writes the sex code as a letter, after the others.
    {"DiverSex", &Dl7DiverIdentityFields::DiverSex, 10, 0, false},
    {"DiverWeight", nullptr, 11, 1, false, false, true, &Dl7Diver::DiverWeight},
    {"DiverWeightUnit", nullptr, 11, 2, false, false, true, &Dl7Diver::DiverWeightUnit},
    {"DiverHeight", nullptr, 12, 1, false, false, true, &Dl7Diver::DiverHeight},
    {"DiverHeightUnit", nullptr, 12, 2, false, false, true, &Dl7Diver::DiverHeightUnit},
    {"DiverCertificationYear", &Dl7DiverIdentityFields::DiverCertificationYear, 13, 0, false, false, true},
    {"DiverCertificationLevel", &Dl7DiverIdentityFields::DiverCertificationLevel, 14, 0, false, false, true},
    {"DiverResearchField15", nullptr, 15, 0, false, false, true, &Dl7Diver::DiverResearchField15},
    {"DiverResearchField16", nullptr, 16, 0, false, false, true, &Dl7Diver::DiverResearchField16},
    {"DiverResearchField17", nullptr, 17, 0, false, false, true, &Dl7Diver::DiverResearchField17},
    {"DiverResearchField18", nullptr, 18, 0, false, false, true, &Dl7Diver::DiverResearchField18},
    {"DiverSmokerFlag", nullptr, 19, 0, false, false, true, &Dl7Diver::DiverSmokerFlag},
};

// ZPA.
inline constexpr Dl7AddressField kDiverAddressFields[] = {
    {"DiverAddressStreet", &Dl7DiverAddressFields::DiverAddressStreet, 1, 1},
    {"DiverAddressStreet2", &Dl7DiverAddressFields::DiverAddressStreet2, 1, 2},
    {"DiverAddressCity", &Dl7DiverAddressFields::DiverAddressCity, 1, 3},
    {"DiverAddressStateProvince", &Dl7DiverAddressFields::DiverAddressStateProvince, 1, 4},
    {"DiverAddressZip", &Dl7DiverAddressFields::DiverAddressZip, 1, 5},
    {"DiverAddressCountry", &Dl7DiverAddressFields::DiverAddressCountry, 1, 6},
    {"DiverAddresstType", &Dl7DiverAddressFields::DiverAddresstType, 1, 7},
    {"DiverAddressOtherGeographicDesignation", &Dl7DiverAddressFields::DiverAddressOtherGeographicDesignation, 1, 8},
    {"DiverPhoneNumberHomeCountryCode", &Dl7DiverAddressFields::DiverPhoneNumberHomeCountryCode, 2, 1},
    {"DiverPhoneNumberHomeAreaCityCode", &Dl7DiverAddressFields::DiverPhoneNumberHomeAreaCityCode, 2, 2},
    {"DiverPhoneNumberHomeNumber", &Dl7DiverAddressFields::DiverPhoneNumberHomeNumber, 2, 3},
    {"DiverPhoneNumberHomeExtension", &Dl7DiverAddressFields::DiverPhoneNumberHomeExtension, 2, 4},
    // The XML copy has no element for the home number's text.
    {"DiverPhoneNumberHomeAnyText", &Dl7DiverAddressFields::DiverPhoneNumberHomeAnyText, 2, 5, false},
    {"DiverPhoneNumberBusinessCountryCode", &Dl7DiverAddressFields::DiverPhoneNumberBusinessCountryCode, 3, 1},
    {"DiverPhoneNumberBusinessAreaCityCode", &Dl7DiverAddressFields::DiverPhoneNumberBusinessAreaCityCode, 3, 2},
    {"DiverPhoneNumberBusinessNumber", &Dl7DiverAddressFields::DiverPhoneNumberBusinessNumber, 3, 3},
    {"DiverPhoneNumberBusinessExtension", &Dl7DiverAddressFields::DiverPhoneNumberBusinessExtension, 3, 4},
    {"DiverPhoneNumberBusinessAnyText", &Dl7DiverAddressFields::DiverPhoneNumberBusinessAnyText, 3, 5},
    {"DiverEmailAddress", &Dl7DiverAddressFields::DiverEmailAddress, 4, 0},
    {"DiverPrimaryLanguage", &Dl7DiverAddressFields::DiverPrimaryLanguage, 5, 0},
    {"DiverCitizenship", &Dl7DiverAddressFields::DiverCitizenship, 6, 0},
};

// ADA fields 1 to 3. The reader keeps the first 19 characters of the modification's date-time.
inline constexpr Dl7AnamnesisField kAnamnesisFields[] = {
    {"BaseID", &Dl7DiverAnamnesisFields::BaseID, 1, 0},
    {"OperatorID", &Dl7DiverAnamnesisFields::OperatorID, 2, 0},
    {"DiverAnamnesisModification", &Dl7DiverAnamnesisFields::DiverAnamnesisModification, 3, 0},
};

// ADA fields 4 to 22: one condition each, in the order of the names, each field of the three components below.
// A component's XML element is its prefix, the condition's name and its suffix.
inline constexpr int kFirstConditionField = 4;
inline constexpr const char* kConditionNames[kConditions] = {"Nothing",
                                                             "Allergy",
                                                             "Asthma",
                                                             "BackPain",
                                                             "BackSurgery",
                                                             "CigaretteSmoking",
                                                             "Diabetes",
                                                             "EarSinusProblem",
                                                             "EarSinusSurgery",
                                                             "FluCold",
                                                             "HeartBPProblems",
                                                             "JointMusclePain",
                                                             "NervousSystemDisorder",
                                                             "PeripheralVascularDisease",
                                                             "Pregnant",
                                                             "PreviousDCI",
                                                             "PulmonaryProblems",
                                                             "SeaSikness",
                                                             "Other"};
struct Dl7ConditionComponent {
    const char* Prefix;
    const char* Suffix;
    std::string Dl7Condition::*Member;
    int Component;
    bool InXmlCopy;
};
inline constexpr Dl7ConditionComponent kConditionComponents[] = {
    {"Flag", "InPast", &Dl7Condition::InPast, 1, false},
    {"Flag", "Today", &Dl7Condition::Today, 2, true},
    {"Date", "InPast", &Dl7Condition::Date, 3, true},
};

// ADA fields 23 to 37: the medication the diver takes in each class, one text a field; not in the XML copy.
inline constexpr int kFirstMedicationField = kFirstConditionField + kConditions;

}  // namespace dl7
