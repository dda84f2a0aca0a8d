// The diver record's side of the DL7 files: his identity, address and medical history written into the diver
// segments of a DL7 header, and the check of the diver named in a DL7 file read for import.
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "dl7/ImportStaging.h"
#include "research/diver/Subacqueo.h"
#include "vcl/Charset.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// The 19 medical conditions take three fields each from here: in the past, today, date of onset.
constexpr int kFirstConditionField = 32;
// The 15 medications are pairs of a check mark and a name; only the names (from field 90) go into ADA.
constexpr int kFirstMedicationNameField = 90;

// DL7 dates carry no separators: yyyy-mm-dd becomes yyyymmdd.
std::string Dl7Date(const std::string& isoDate) {
    return vcl::Copy(isoDate, 1, 4) + vcl::Copy(isoDate, 6, 2) + vcl::Copy(isoDate, 9, 2);
}

}  // namespace

void Subacqueo::CopyToDl7Fields(dl7::ImportStaging& s) const {
    s.DiverExternalIdID.clear();
    s.DiverExternalIdCheckDigit.clear();
    s.DiverExternalIdCodeIdentifying.clear();
    s.DiverExternalIdAssigningAutority.clear();
    s.DiverExternalIdIdentifierTypeCode.clear();
    s.DiverInternalIdID.clear();
    s.DiverInternalIdIdentifierTypeCode.clear();
    s.DiverDivingLicenseNumber = values[124];
    s.DiverDivingLicenseAgency = values[123];
    s.DiverKelMemberNumber = values[4];
    s.DiverNameFamilyName = values[6];
    s.DiverNameGivenName = values[7];
    s.DiverNameMiddleInitial.clear();
    s.DiverNameSuffix.clear();
    s.DiverNamePrefix.clear();
    s.DiverNameDegree.clear();
    s.DiverAlias.clear();
    s.DiverAlias2.clear();
    s.DiverMothersMaidenName.clear();
    s.DiverDateOfBirth = Dl7Date(BirthDate);
    s.DiverBirthPlaceName = values[119];
    s.DiverBirthPlaceStateRegion.clear();
    s.DiverBirthPlaceCountry.clear();
    // DL7's sex code; the comparison is exact, so a small letter counts as unknown.
    s.DiverSex = values[15] == "F" ? "1" : values[15] == "M" ? "2" : "0";
    // The certification texts between ZPD and ZPA are never written into the line.
    s.DiverCertificationYear.clear();
    s.DiverCertificationLevel.clear();

    s.DiverAddressStreet = values[8];
    s.DiverAddressStreet2.clear();
    s.DiverAddressCity = values[9];
    s.DiverAddressStateProvince.clear();
    s.DiverAddressZip = values[10];
    s.DiverAddressCountry = values[11];
    s.DiverAddresstType.clear();
    s.DiverAddressOtherGeographicDesignation.clear();
    s.DiverPhoneNumberHomeCountryCode.clear();
    s.DiverPhoneNumberHomeAreaCityCode.clear();
    s.DiverPhoneNumberHomeNumber = values[12];
    s.DiverPhoneNumberHomeExtension.clear();
    s.DiverPhoneNumberHomeAnyText.clear();
    s.DiverPhoneNumberBusinessCountryCode.clear();
    s.DiverPhoneNumberBusinessAreaCityCode.clear();
    s.DiverPhoneNumberBusinessNumber = values[13];
    s.DiverPhoneNumberBusinessExtension.clear();
    s.DiverPhoneNumberBusinessAnyText.clear();
    s.DiverEmailAddress = values[18];
    s.DiverPrimaryLanguage.clear();
    s.DiverCitizenship.clear();

    // The anamnesis modification is the sender's: it is left as it is.
    s.BaseID = values[2];
    s.OperatorID = values[0];
    for (int k = 0; k < dl7::kConditions; ++k) {
        const int field = kFirstConditionField + 3 * k;
        s.Conditions[k].InPast = values[field];
        s.Conditions[k].Today = values[field + 1];
        s.Conditions[k].Date = values[field + 2];
    }
    for (int k = 0; k < dl7::kMedicationClasses; ++k)
        s.Medications[k] = values[kFirstMedicationNameField + 2 * k];
}

void Subacqueo::CopyToDl7Fields() const {
    CopyToDl7Fields(dl7::State().ImportArea.Staging);
}

bool Subacqueo::CheckImportedDiverData() const {
    const dl7::ImportStaging& s = dl7::State().ImportArea.Staging;
    bool consistent = true;
    const std::string& born = s.DiverDateOfBirth;
    if (!born.empty() && vcl::Copy(born, 1, 4) + "-" + vcl::Copy(born, 5, 2) + "-" + vcl::Copy(born, 7, 2) != BirthDate)
        consistent = false;
    // Names are compared without letter case: a sender may write them in capitals.
    if (!s.DiverNameFamilyName.empty() && vcl::AnsiUpperCase(s.DiverNameFamilyName) != vcl::AnsiUpperCase(values[6]))
        consistent = false;
    if (!s.DiverNameGivenName.empty() && vcl::AnsiUpperCase(s.DiverNameGivenName) != vcl::AnsiUpperCase(values[7]))
        consistent = false;
    if (consistent)
        return true;

    const std::string staged =
        "\n\n\"" + s.DiverNameFamilyName + " " + s.DiverNameGivenName + " " + s.DiverDateOfBirth + "\"\n\n";
    const std::string own = "\n\n\"" + values[6] + " " + values[7] + " " + BirthDate + "\".";
    const std::string text =
        Slots("I dati incongruenti" + staged + "sono stati sostituiti con i dati corretti" + own,
              "The inconsistent data" + staged + "were replaced with the correct data" + own,
              "Les informations incongruentes" + staged + "ont été remplacées par des informations correctes" + own);
    if (shared::State().DiagnosticMode)
        ShowInformation(text);
    return true;
}

}  // namespace research
