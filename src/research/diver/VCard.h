#pragma once
// A diver's contact card, "Sub " + key + ".vcf" in the diver-cards folder: a vCard 2.1 file with his name,
// phones, home address, e-mail and fiscal code, and in a NOTE property the list of his dives, one text a dive.
// A card is built with its path (the dive list already in the file is read back), given every contact value,
// at most one new dive, and saved: each save writes the whole file again from the object.
#include <array>
#include <cstdint>
#include <string>

namespace research {

// A card holds at most this many dive lines; from kVCardArchiveAt on, a save offers to set the file aside.
inline constexpr int kVCardMaxDives = 254;
inline constexpr int kVCardArchiveAt = 253;

class vCard {
public:
    vCard() = default;
    // Stores the path and version; when anything stands at the path, reads its dive list.
    vCard(const std::string& path, const std::string& version);

    std::string Path;
    std::string Version;
    std::string LastName;
    std::string FirstNames;
    std::string GivenName;
    std::string AdditionalNames;
    std::string HomePhone;
    std::string CellPhone;
    std::string Fax;
    std::string Street;
    std::string CityProvince;
    std::string City;
    std::string Province;
    std::string PostalCode;
    std::string Country;
    std::string Email;
    std::string FiscalCode;
    std::int32_t DiveCount = 0;
    // Entries 1 to DiveCount are used; 0 and 255 never are.
    std::array<std::string, 256> DiveLines{};
    // A file stood at the path but could not be read: its dives are unknown, so the card is not rewritten.
    bool Unreadable = false;

    void LoadVCard();
    // Writes the whole file (unless its old content could not be read), then offers to set a nearly full card
    // aside.
    void SaveVCard();

    void SetLastName(const std::string& text);
    void SetFirstNames(const std::string& text);
    void SetHomePhone(const std::string& text);
    void SetCellPhone(const std::string& text);
    void SetFax(const std::string& text);
    void SetStreet(const std::string& text);
    void SetCityProvince(const std::string& text);
    void SetPostalCode(const std::string& text);
    void SetCountry(const std::string& text);
    void SetEmail(const std::string& text);
    void SetFiscalCode(const std::string& text);
    // Adds the dive while the list has room; a dive beyond the 254th is dropped without a message.
    void AddDive(const std::string& text);
    // Asks whether the card file may be renamed with today's date, so that the next save starts a new card.
    void ArchiveFull();
};

}  // namespace research
