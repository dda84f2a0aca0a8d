// The chosen dive's summary: the dive computer that recorded the file and the diver's certificate and
// personal data, as the file's header carries them.
#include <array>
#include <string_view>

#include "import/divelog/DiveLogSummary.h"
#include "import/roads/ImportState.h"

namespace imports {

std::string DiveComputerModelName(const std::string& code) {
    // Both members are views of string literals, so the table copies no text; a std::string is
    // built only for the name that is returned.
    struct Model {
        std::string_view Code, Name;
    };
    // The entry count is part of the array's type, so adding a model means raising 34 as well, or
    // the code will not compile. Names need not be unique: ALA102 and UWAa3F give the same one, so
    // a name cannot be turned back into its code.
    static constexpr std::array<Model, 34> kModels = {{
        {"MAR101", "MARES GUARDIAN"},
        {"MAR102", "MARES TUTOR"},
        {"SUU100", "SUUNTO SOLUTION"},
        {"SUU101", "SUUNTO EON"},
        {"SUU102", "SUUNTO SOLUTION ALFA"},
        {"SUU103", "SUUNTO SPYDER"},
        {"SUU104", "SUUNTO SOLUTION NITROX/VARIO"},
        {"ALA101", "UWATEC ALADIN AIR X"},
        {"ALA102", "UWATEC ALADIN PRO"},
        {"ALA103", "UWATEC ALADIN NITROX"},
        {"UWAaA4", "UWATEC ALADIN AIR X O2/Z"},
        {"UWAa54", "UWATEC ALADIN AIR X/Z"},
        {"UWAaF4", "UWATEC ALADIN AIR X NITROX/Z NITROX"},
        {"UWAa2C", "UWATEC ALADIN AIR"},
        {"UWAa3E", "UWATEC ALADIN SPORT/SPORT PLUS"},
        {"UWAa3F", "UWATEC ALADIN PRO"},
        {"UWAaFF", "UWATEC ALADIN ULTRA"},
        {"UWAs1C", "UWATEC SMART Z"},
        {"UWAs10", "UWATEC SMART PRO"},
        {"UWAs11", "UWATEC GALILEO SOL/TERRA"},
        {"UWAs12", "UWATEC ALADIN PRIME/ONE/TEC"},
        {"UWAs13", "UWATEC ALADIN TEC 2G"},
        {"UWAs14", "UWATEC SMART COM"},
        {"UWAs18", "UWATEC SMART TEC"},
        {"DVSc01", "DIVESYSTEM ORCA"},
        {"DVSc02", "DIVESYSTEM FURYO 2"},
        {"DVSc10", "DIVESYSTEM IDIVE"},
        {"DVSc11", "DIVESYSTEM IDIVE PRO"},
        {"MAR001", "MARES NEMO WIDE"},
        {"MAR004", "MARES NEMO AIR"},
        {"MAR007", "MARES PUCK"},
        {"MAR019", "MARES PUCK AIR"},
        {"MAR020", "MARES ICON HD"},
        {"MAR021", "MARES ICON NET"},
    }};
    // The whole code must match, letter case included: "UWAa3F" is found, "UWAA3F" is not.
    for (const Model& m : kModels)
        if (m.Code == code)
            return std::string(m.Name);
    return code;
}

void WriteDiverRows(SummaryLines& out, const dl7::ImportStaging& s) {
    // The test guards the stored model as well as the row: without a code in the header,
    // RecordedDiveComputerModel stays empty, as ResetCarriedValues left it.
    if (!s.RecordingDiveComputer.empty()) {
        const std::string label =
            SummaryLines::Label("Computer subacqueo:", "Dive computer:", "Ordinateur de plongée:");
        const std::string model = DiveComputerModelName(s.RecordingDiveComputer);
        out.Row(label, model);
        // Keeps the name that was shown, or the bare code if the table lacks it. It is the only
        // value this function stores; the other rows are for display.
        State().Main.RecordedDiveComputerModel = model;
    }
    out.TextRow("Numero di serie:", "Serial number:", "Numéro de série:", s.RecordingDiveComputerSerialNumber);
    out.TextRow("Numero del brevetto:", "License number:", "Numéro de licence:", s.DiverDivingLicenseNumber);
    out.TextRow("Brevetto rilasciato da:", "License agency:", "Licence relachée par:", s.DiverDivingLicenseAgency);
    out.TextRow("Numero tessera KEL:", "KEL member number:", "Numéro carte KEL:", s.DiverKelMemberNumber);
    out.TextRow("Cognome:", "Family name:", "Nom:", s.DiverNameFamilyName);
    out.TextRow("Nome:", "Name:", "Prénom:", s.DiverNameGivenName);
    // Needed because the text built below has two slashes even without a date, so TextRow would
    // not see it as empty.
    if (!s.DiverDateOfBirth.empty()) {
        const std::string& d = s.DiverDateOfBirth;
        // substr throws when the start lies beyond the end of the text, so a part that starts past
        // a short date comes back empty. A bare "1975" is thus shown as "//1975".
        const auto part = [&d](std::size_t from, std::size_t count) {
            return from < d.size() ? d.substr(from, count) : std::string();
        };
        // The field is read as year, month, day without separators and turned round: "19750321"
        // gives "21/03/1975".
        out.TextRow(
            "Data di nascita:", "Birth date:", "Date de naissance:", part(6, 2) + "/" + part(4, 2) + "/" + part(0, 4));
    }
    out.TextRow("Località di nascita:", "Birth place name:", "Lieu de naissance:", s.DiverBirthPlaceName);
    // Any value other than 1, 2 or 3 gives an empty text, and TextRow then leaves the row out. The
    // letters are the same in every language.
    const std::string sex = s.DiverSex == "1" ? "F" : s.DiverSex == "2" ? "M" : s.DiverSex == "3" ? "O" : "";
    out.TextRow("Sesso:", "Sex:", "Sexe:", sex);
    out.TextRow("Via:", "Street:", "Rue:", s.DiverAddressStreet);
    out.TextRow("Città:", "City:", "Ville:", s.DiverAddressCity);
    out.TextRow("Provincia:", "State:", "Département:", s.DiverAddressStateProvince);
    out.TextRow("Cap:", "Zip:", "Code Postal:", s.DiverAddressZip);
    out.TextRow("Nazione:", "Country:", "Pays:", s.DiverAddressCountry);
    // The row stands on the country code alone; the five parts keep their blanks even when empty.
    if (!s.DiverPhoneNumberHomeCountryCode.empty())
        out.TextRow("Telefono 1:", "Phone number home:", "Téléphone 1:",
                    s.DiverPhoneNumberHomeCountryCode + " " + s.DiverPhoneNumberHomeAreaCityCode + " " +
                        s.DiverPhoneNumberHomeNumber + " " + s.DiverPhoneNumberHomeExtension + " " +
                        s.DiverPhoneNumberHomeAnyText);
    // Same rule as for the home number: with country code "39", number "12" and the rest empty,
    // the value is "39", two blanks, "12" and two more blanks.
    if (!s.DiverPhoneNumberBusinessCountryCode.empty())
        out.TextRow("Telefono 2:", "Phone number business:", "Téléphone 2:",
                    s.DiverPhoneNumberBusinessCountryCode + " " + s.DiverPhoneNumberBusinessAreaCityCode + " " +
                        s.DiverPhoneNumberBusinessNumber + " " + s.DiverPhoneNumberBusinessExtension + " " +
                        s.DiverPhoneNumberBusinessAnyText);
    out.TextRow("Indirizzo Email:", "Email address:", "Adresse e-mail:", s.DiverEmailAddress);
}

}  // namespace imports
