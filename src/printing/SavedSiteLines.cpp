/*
 * Turns a dive site into its quoted line and back, replaces faulty values, and searches and sorts
 * whole lists. SavedSiteLine strips the characters that SplitSavedSiteLine relies on, so a written
 * site splits into the same cleaned values. Splitting judges nothing: CheckSavedSite has to run
 * afterwards to make the values presentable. No state is kept between calls.
 */
#include "printing/SavedSiteLines.h"

#include "vcl/Charset.h"

namespace printing {

namespace {

constexpr int kMostValues = 10;

// A value of the line: the characters that would cut it into other values or fields go.
std::string LineValue(const std::string& value) {
    std::string clean;
    for (char c : value)
        if (c != '\r' && c != '\n' && c != '\t' && c != '"')
            clean += c;
    return clean;
}

}  // namespace

vcl::TStringList SortedSiteList(const std::vector<std::string>& lines) {
    vcl::TStringList list;
    list.SetDuplicates(vcl::TDuplicates::dupAccept);
    // Appended first and sorted once: a list at its bound holds 900,000 lines.
    for (const std::string& line : lines)
        list.Add(line);
    // The list stays sorted from here on, so a line that StoreSiteInLines adds later lands in its
    // place.
    list.SetSorted(true);
    return list;
}

std::vector<std::string> SiteLinesOf(const vcl::TStrings& list) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

std::string SavedSiteLine(const SavedSite& site) {
    return "\"" + LineValue(site.Location) + "\"\t\"" + LineValue(site.Latitude) + "\"\t\"" +
           LineValue(site.Longitude) + "\"\t\"" + LineValue(site.Altitude) + "\"\t\"" + LineValue(site.Landmarks) +
           "\"";
}

SavedSite SplitSavedSiteLine(const std::string& line) {
    std::vector<std::string> values;
    std::size_t start = 0;
    // Past the tenth value the rest of the line is one value: only the first five are the site.
    while (static_cast<int>(values.size()) < kMostValues - 1) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos)
            break;
        values.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    values.push_back(line.substr(start));
    // A short line is filled up with empty values, so the five reads below always exist: a line of
    // two values gives those two and three empty ones.
    values.resize(kMostValues);
    for (std::string& value : values) {
        // The outer characters are dropped without checking that they are quotes: "Pula" in quotes
        // gives Pula, but a bare 123 would give 2.
        if (value == "\"\"")
            value.clear();
        else if (value.size() >= 2)
            value = value.substr(1, value.size() - 2);
        else
            value.clear();
    }
    return {values[0], values[1], values[2], values[3], values[4]};
}

bool CheckSavedSite(SavedSite& site) {
    bool faulty = false;
    if (site.Location.empty()) {
        site.Location = "Errore";
        faulty = true;
    }
    // One missing coordinate resets both and overwrites even good landmarks; the landmarks test
    // below then leaves that "Errore" alone.
    if (site.Latitude.empty() || site.Longitude.empty()) {
        site.Latitude = "0,0";
        site.Longitude = "0,0";
        site.Landmarks = "Errore";
        faulty = true;
    }
    // Only the length counts, not the digits: "1200" stays, "12000" becomes "0".
    if (site.Altitude.empty() || site.Altitude.size() > 4) {
        site.Altitude = "0";
        faulty = true;
    }
    if (site.Landmarks.empty() || site.Landmarks == "0") {
        site.Landmarks = "Errore";
        faulty = true;
    }
    return faulty;
}

std::vector<std::string> MatchingSites(const std::vector<std::string>& lines, const std::string& search) {
    // Only the line is upper-cased, so the search must arrive in upper case: "PULA" finds Pula,
    // "pula" finds nothing.
    const std::string wanted = search.empty() ? std::string("-") : search;
    std::vector<std::string> matches;
    for (const std::string& line : lines)
        if (vcl::AnsiUpperCase(line).find(wanted) != std::string::npos)
            matches.push_back(line);
    return matches;
}

std::vector<std::string> SortedLines(std::vector<std::string> lines) {
    return SiteLinesOf(SortedSiteList(lines));
}

}  // namespace printing
