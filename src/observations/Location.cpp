/*
 * Turns a dive site between one dash-separated text and its five parts, and supplies the lists
 * from which those parts are chosen. Regions and provinces come from a fixed table, towns and
 * nations from sorted lines of text. As the dash is the only separator, typed parts must pass
 * through CleanTypedLocationPart before they are composed. ScanTowns and NationsFromSiteLines work
 * on lines already in memory, and LoadTownLines delivers its lines in the sorted form they expect.
 */
#include "observations/Location.h"

#include <array>
#include <string_view>

#include "common/StateSlot.h"
#include "common/XmlSafeText.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {

namespace {

struct RegionProvinces {
    const char* Region;
    std::vector<std::string> Provinces;
};

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid. Its row order is also the order of ItalianRegions and AllItalianProvinces.
const std::vector<RegionProvinces>& ProvinceTable() {
    static const std::vector<RegionProvinces> table = {
        {"ABRUZZO", {"CHIETI", "L'AQUILA", "PESCARA", "TERAMO"}},
        {"BASILICATA", {"MATERA", "POTENZA"}},
        {"CALABRIA", {"CATANZARO", "COSENZA", "CROTONE", "REGGIO CALABRIA", "VIBO VALENTIA"}},
        {"CAMPANIA", {"AVELLINO", "BENEVENTO", "CASERTA", "NAPOLI", "SALERNO"}},
        {"EMILIA ROMAGNA",
         {"BOLOGNA", "FERRARA", "FORLI' CESENA", "MODENA", "PARMA", "PIACENZA", "RAVENNA", "REGGIO EMILIA", "RIMINI"}},
        {"FRIULI VENEZIA GIULIA", {"GORIZIA", "PORDENONE", "TRIESTE", "UDINE"}},
        {"LAZIO", {"FROSINONE", "LATINA", "RIETI", "ROMA", "VITERBO"}},
        {"LIGURIA", {"GENOVA", "IMPERIA", "LA SPEZIA", "SAVONA"}},
        {"LOMBARDIA",
         {"BERGAMO", "BRESCIA", "COMO", "CREMONA", "LECCO", "LODI", "MANTOVA", "MILANO", "MONZA E DELLA BRIANZA",
          "PAVIA", "SONDRIO", "VARESE"}},
        {"MARCHE", {"ANCONA", "ASCOLI PICENO", "FERMO", "MACERATA", "PESARO URBINO"}},
        {"MOLISE", {"CAMPOBASSO", "ISERNIA"}},
        {"PIEMONTE",
         {"ALESSANDRIA", "ASTI", "BIELLA", "CUNEO", "NOVARA", "TORINO", "VERBANO CUSIO OSSOLA", "VERCELLI"}},
        {"PUGLIA", {"BARLETTA ANDRIA TRANI", "BARI", "BRINDISI", "FOGGIA", "LECCE", "TARANTO"}},
        {"SARDEGNA",
         {"CAGLIARI", "CARBONIA IGLESIAS", "MEDIO CAMPIDANO", "NUORO", "OGLIASTRA", "OLBIA TEMPIO", "ORISTANO",
          "SASSARI"}},
        {"SICILIA",
         {"AGRIGENTO", "CALTANISSETTA", "CATANIA", "ENNA", "MESSINA", "PALERMO", "RAGUSA", "SIRACUSA", "TRAPANI"}},
        {"TOSCANA",
         {"AREZZO", "FIRENZE", "GROSSETO", "LIVORNO", "LUCCA", "MASSA CARRARA", "PISA", "PISTOIA", "PRATO", "SIENA"}},
        {"TRENTINO ALTO ADIGE", {"BOLZANO", "TRENTO"}},
        {"UMBRIA", {"PERUGIA", "TERNI"}},
        {"VALLE D'AOSTA", {"AOSTA"}},
        {"VENETO", {"BELLUNO", "PADOVA", "ROVIGO", "TREVISO", "VENEZIA", "VERONA", "VICENZA"}},
    };
    return table;
}

// Takes the text before the next "-" of `rest` into `part` when there is one.
void TakePart(std::string& rest, std::string& part) {
    // Without a dash neither string changes, so the remaining text is still in `rest` for the
    // caller.
    const size_t dash = rest.find('-');
    if (dash == std::string::npos)
        return;
    part = rest.substr(0, dash);
    rest.erase(0, dash + 1);
}

}  // namespace

// The parts are taken from the left, each call shortening `rest`: "A-B-C-D-E" gives nation A,
// region B, province C, town D and port E.
LocationParts SplitLocationText(const std::string& text) {
    LocationParts parts;
    std::string rest = text;
    TakePart(rest, parts.Nation);
    TakePart(rest, parts.Region);
    TakePart(rest, parts.Province);
    // A text without a dash is a nation alone and is still whole in `rest`.
    if (parts.Nation.empty()) {
        parts.Nation = rest;
        return parts;
    }
    if (parts.Province.empty())
        return parts;
    // Town and port after the province, so that an unchanged text comes back as it was given.
    const size_t dash = rest.find('-');
    // With no further dash, `dash` is npos and substr takes all of `rest` as the town. Otherwise
    // the port gets everything after the first dash, further dashes included.
    parts.Town = rest.substr(0, dash);
    if (dash != std::string::npos)
        parts.Port = rest.substr(dash + 1);
    return parts;
}

// Without a nation the result is empty, whatever the other parts hold. An empty part adds no dash
// of its own, so the text never ends in one because of a missing town or port.
std::string ComposeLocationText(const LocationParts& parts) {
    if (parts.Nation.empty())
        return {};
    std::string text = parts.Nation;
    for (const std::string* part : {&parts.Region, &parts.Province, &parts.Town, &parts.Port})
        if (!part->empty())
            text += "-" + *part;
    return text;
}

// Three dashes mean four parts, down to the town: "A-B-C" has two and is too short, "A-B-C-D" is
// enough. The count holds only if no part contains a dash itself. Other nations are not checked.
bool ItalianLocalityTooShort(const std::string& nation, const std::string& composed) {
    if (nation != kHomeNationName)
        return false;
    int dashes = 0;
    for (char c : composed)
        dashes += c == '-';
    return dashes < 3;
}

// A dash inside a part would be read as a separator by SplitLocationText. It is replaced after the
// XML cleaning, so the returned text holds none.
std::string CleanTypedLocationPart(const std::string& text) {
    std::string cleaned = MakeXmlSafeText(text);
    for (char& c : cleaned)
        if (c == '-')
            c = ' ';
    return cleaned;
}

const std::vector<std::string>& ItalianRegions() {
    static const std::vector<std::string> regions = [] {
        std::vector<std::string> list;
        for (const RegionProvinces& row : ProvinceTable())
            list.emplace_back(row.Region);
        return list;
    }();
    return regions;
}

// The name must match exactly, case included; an unknown region gives null, which the caller has
// to test. The pointer leads into the static table and is not the caller's to delete.
const std::vector<std::string>* ProvincesOfRegion(const std::string& region) {
    for (const RegionProvinces& row : ProvinceTable())
        if (region == row.Region)
            return &row.Provinces;
    return nullptr;
}

// Returns a fresh list grouped by region, so it is not alphabetical as a whole.
std::vector<std::string> AllItalianProvinces() {
    std::vector<std::string> all;
    for (const RegionProvinces& row : ProvinceTable())
        all.insert(all.end(), row.Provinces.begin(), row.Provinces.end());
    return all;
}

// Collects the towns of one province in the order of the lines, up to kMaxTownsOfProvince.
std::vector<std::string> ScanTowns(const std::vector<std::string>& sortedLines, const std::string& province) {
    std::vector<std::string> towns;
    const size_t length = province.size();
    for (const std::string& line : sortedLines) {
        if (static_cast<int>(towns.size()) >= kMaxTownsOfProvince)
            break;
        // The whole typed text decides, case-sensitively: "LECCE" takes no line of "LECCO".
        if (line.size() < length || line.compare(0, length, province) != 0)
            continue;
        // One character after the province is skipped as the separator, whatever it is. For "ROMA"
        // the line "ROMA-ANZIO" is cut at position 5 and gives "ANZIO"; "ROMA" or "ROMA-" gives an
        // empty town.
        towns.push_back(line.size() > length + 1 ? line.substr(length + 1) : std::string());
    }
    return towns;
}

// One row fewer than the towns, held between 1 and 20: 5 towns give 4 rows, 30 give 20, and none
// still gives 1.
int TownDropDownRows(int towns) {
    const int rows = towns - 1;
    return rows > 20 ? 20 : rows < 1 ? 1 : rows;
}

// The output is emptied first, so both failures leave no lines of an earlier file. Missing and
// Busy tell an absent file from one that exists but could not be read.
TownFileState LoadTownLines(const std::string& path, std::vector<std::string>& sortedLines) {
    sortedLines.clear();
    if (!vcl::FileExists(path))
        return TownFileState::Missing;
    std::string bytes;
    if (!vcl::ReadFileBytes(path, bytes))
        return TownFileState::Busy;
    vcl::TStringList list;
    // Sorting is switched on before the text goes in, and equal lines are kept.
    list.SetSorted(true);
    list.SetDuplicates(vcl::TDuplicates::dupAccept);
    list.SetText(bytes);
    sortedLines = list.TakeLines();
    return TownFileState::Loaded;
}

// A nation is the start of a line up to its first dash or tab, with quotation marks dropped. Only
// the nation before is compared, so the lines must be sorted; otherwise one nation could appear
// several times.
std::vector<std::string> NationsFromSiteLines(const std::vector<std::string>& sortedLines) {
    std::vector<std::string> nations;
    std::string previous;
    for (const std::string& line : sortedLines) {
        std::string nation;
        for (char c : line) {
            if (c == '-' || c == '\t')
                break;
            if (c != '"')
                nation += c;
        }
        // `previous` starts empty, so leading lines without a nation add nothing.
        if (nation != previous) {
            nations.push_back(nation);
            previous = nation;
        }
    }
    if (nations.empty())
        nations.emplace_back(kHomeNationName);
    // An empty choice always closes the list; with no sites it holds the home nation and this one.
    nations.emplace_back();
    return nations;
}

LocationSlots& Location() {
    return common::StateSlot<LocationSlots>::Get();
}

}  // namespace observations
