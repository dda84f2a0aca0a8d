#pragma once
// The location text of a session's locality or a dive's place: nation, region, province, town and port joined
// by "-", each part only when given. Here are its split and composition, the Italian regions and provinces, the
// town scan of "Comuni.txt" and the nation list drawn from the saved dive sites.
#include <string>
#include <vector>

namespace observations {

// The home nation, whose regions, provinces and towns the chooser offers.
inline constexpr const char* kHomeNationName = "ITALIA";
// What another nation's region, province and town fields hold.
inline constexpr const char* kRegionPlaceholder = "REGION";
inline constexpr const char* kProvincePlaceholder = "PROVINCE";
inline constexpr const char* kTownPlaceholder = "TOWN";
// A province gives at most this many towns.
inline constexpr int kMaxTownsOfProvince = 512;

struct LocationParts {
    std::string Nation, Region, Province, Town, Port;
    bool operator==(const LocationParts&) const = default;
};

// The parts of a location text given at opening. Nation, region and province are each taken only when a further
// "-" follows them (so "ITALIA-LAZIO" gives the nation alone); a text without "-" is the nation. What follows the
// province is the town and, after its "-", the port, so that an unchanged text composes back as it was.
LocationParts SplitLocationText(const std::string& text);
// The nation and each non-empty part after a "-"; empty without a nation.
std::string ComposeLocationText(const LocationParts& parts);
// A session's Italian locality needs nation, region, province and town: with fewer than three "-" it is cut to
// the nation (and the user told).
bool ItalianLocalityTooShort(const std::string& nation, const std::string& composed);
// A typed nation or port: cleaned for the record files, each "-" (the parts' separator) a blank.
std::string CleanTypedLocationPart(const std::string& text);

// The twenty regions, in the order the region list shows them.
const std::vector<std::string>& ItalianRegions();
// The provinces of a region in list order; null for a text that is not exactly one of the twenty.
const std::vector<std::string>* ProvincesOfRegion(const std::string& region);
// All 110 provinces, region by region.
std::vector<std::string> AllItalianProvinces();

// The towns of a province (or of a typed beginning of one) in the lines of "Comuni.txt", examined in the order
// given: every line that begins with the text, cut after the text and the one separator character; at most 512.
std::vector<std::string> ScanTowns(const std::vector<std::string>& sortedLines, const std::string& province);
// The town drop-down shows one row less than the towns, at most 20 and (unlike the classic list) at least 1.
int TownDropDownRows(int towns);

enum class TownFileState { Loaded, Missing, Busy, LoadFailed };
// Reads "Comuni.txt" whole and sorts its lines as the town list does (letter case ignored). A file that exists
// but cannot be opened for reading is busy.
TownFileState LoadTownLines(const std::string& path, std::vector<std::string>& sortedLines);

// The nation list of the saved-site lines: the text of each line up to its first "-" or TAB, double quotes left
// out, each nation once in the order of the sorted lines; "ITALIA" when there is none; then an empty entry.
std::vector<std::string> NationsFromSiteLines(const std::vector<std::string>& sortedLines);

}  // namespace observations

namespace observations {

// What a caller gives the location chooser and takes back: the location text, and the chooser mode (empty for a
// session's locality, the caller's name for a dive's place). Closing the chooser empties the mode.
struct LocationSlots {
    std::string LocationText;
    std::string ChooserMode;
};
LocationSlots& Location();

}  // namespace observations
