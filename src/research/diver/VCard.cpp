/*
 * Ties a diver's card object to its vCard file, which each save rewrites whole. Construction reads
 * back only the dive list, so a contact value that is not set again before SaveVCard is missing
 * from the new file. The setters normalise their text on the way in and derive the split name and
 * city parts that the card lines use. ReadDiveList and CardLines handle the layout of the text,
 * while this code does the file access, the error reports and the archiving step.
 */
#include "research/diver/VCard.h"

#include <ctime>

#include "common/Locations.h"
#include "common/Reporter.h"
#include "common/XmlSafeText.h"
#include "research/diver/VCardText.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// A card of 254 long dive lines stays far below this; anything larger is not a card this program wrote.
constexpr std::uint64_t kLargestCard = 4u << 20;

// The current moment in UTC as the REV property writes it: 20160201T093005Z.
std::string RevisionStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so 116 and 1 print as 2016 and 02.
    return vcl::Sprintf("%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                        utc.tm_min, utc.tm_sec);
}

// Phone numbers may be stored behind one "_".
std::string WithoutLeadingUnderscore(const std::string& text) {
    return !text.empty() && text[0] == '_' ? text.substr(1) : text;
}

}  // namespace

vCard::vCard(const std::string& path, const std::string& version) : Path(path), Version(version) {
    DiveCount = 0;
    if (vcl::PathExists(Path))
        LoadVCard();
}

void vCard::LoadVCard() {
    // Any version but 2.1 is neither read here nor written by SaveVCard, and neither reports it.
    if (Version != "2.1")
        return;
    DiveCount = 0;
    std::string text;
    if (vcl::ReadFileBytesUpTo(Path, text, kLargestCard) != vcl::ReadOutcome::Read) {
        // The flag outlasts this call: SaveVCard then reports a failure instead of writing.
        Unreadable = true;
        Report(MakeFinding(FindingKind::FailedOperation, "File vCard not loaded."));
        return;
    }
    ReadDiveList(text, *this);
}

void vCard::SaveVCard() {
    if (Version == "2.1") {
        bool saved = false;
        // A card whose dives could not be read would lose them all to the new one.
        if (!Unreadable) {
            std::string text;
            for (const std::string& line : CardLines(*this, RevisionStamp()))
                text += line + "\r\n";
            saved = vcl::WriteFileAtomic(Path, text, true);
        }
        if (!saved)
            Report(MakeFinding(FindingKind::FailedOperation, "File vCard not saved."));
    }
    // Reached even when the write failed or was refused. At 253 dives one more still fits, so a
    // card left in place can take a 254th before AddDive drops any.
    if (DiveCount >= kVCardArchiveAt)
        ArchiveFull();
}

void vCard::SetLastName(const std::string& text) {
    LastName = CapitaliseName(text);
}

void vCard::SetFirstNames(const std::string& text) {
    FirstNames = CapitaliseName(text);
    // Only the first blank splits: "Anna Maria Rosa" gives "Anna" and "Maria Rosa".
    const std::size_t blank = FirstNames.find(' ');
    if (blank != std::string::npos) {
        GivenName = FirstNames.substr(0, blank);
        AdditionalNames = FirstNames.substr(blank + 1);
    } else {
        GivenName = FirstNames;
    }
}

void vCard::SetHomePhone(const std::string& text) {
    HomePhone = WithoutLeadingUnderscore(text);
}

void vCard::SetCellPhone(const std::string& text) {
    CellPhone = WithoutLeadingUnderscore(text);
}

void vCard::SetFax(const std::string& text) {
    Fax = WithoutLeadingUnderscore(text);
}

void vCard::SetStreet(const std::string& text) {
    Street = CapitaliseName(text);
}

void vCard::SetCityProvince(const std::string& text) {
    CityProvince = CapitaliseName(text);
    // The first underscore parts city from province. Without one the whole text is the city, and
    // the province is emptied so that an earlier one is not written beside the new city.
    const std::size_t mark = CityProvince.find('_');
    if (mark != std::string::npos) {
        City = CityProvince.substr(0, mark);
        Province = CityProvince.substr(mark + 1);
    } else {
        City = CityProvince;
        Province.clear();
    }
}

void vCard::SetPostalCode(const std::string& text) {
    PostalCode = text;
}

void vCard::SetCountry(const std::string& text) {
    Country = CapitaliseName(text);
}

void vCard::SetEmail(const std::string& text) {
    Email = vcl::AnsiLowerCase(text);
}

void vCard::SetFiscalCode(const std::string& text) {
    FiscalCode = vcl::AnsiUpperCase(text);
}

void vCard::AddDive(const std::string& text) {
    if (DiveCount >= kVCardMaxDives)
        return;
    // Raised before the store because entry 0 is unused: the first dive goes to entry 1, the last
    // to entry 254.
    ++DiveCount;
    DiveLines[static_cast<std::size_t>(DiveCount)] = text;
}

void vCard::ArchiveFull() {
    ArchiveFileWithDate(Path);
}

}  // namespace research
