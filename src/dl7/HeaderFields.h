#pragma once
// The fields of the diver's address ZPA in their DL7 order, each with its place in the line, the member that keeps
// it and the XML element that shows it: the reader, the header writer and the XML copy walk the same table.
#include <string>

#include "dl7/KelDL7.h"

namespace dl7 {

struct Dl7AddressField {
    const char* Name;
    std::string Dl7DiverAddressFields::*Member;
    int Field;
    // The component within the field, from 1; 0 for a field of one text.
    int Component;
    bool InXmlCopy = true;
};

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

}  // namespace dl7
