#pragma once
// The lines of the saved dive sites "Elenco dei punti.txt" as the program reads and writes them: location,
// latitude, longitude, altitude and landmarks each between double quotes, TAB between them, kept in ascending
// order with letter case ignored. The list comes from files that travel between stations.
#include <string>
#include <vector>

#include "vcl/StringList.h"

namespace printing {

struct SavedSite {
    std::string Location, Latitude, Longitude, Altitude, Landmarks;
};

// The site's line; each value first loses CR, LF, TAB and double quotes, which would break the line apart.
std::string SavedSiteLine(const SavedSite& site);
// A line cut at its TABs into its values (at most ten, the first five kept), the enclosing quotes removed.
SavedSite SplitSavedSiteLine(const std::string& line);
// The checked values of a split line: "Errore", "0,0" and "0" in place of faulty ones; true when any was.
bool CheckSavedSite(SavedSite& site);
// The lines in which `search` ("-" when empty) occurs once the line is upper-cased; the search text itself is
// taken as typed. File order.
std::vector<std::string> MatchingSites(const std::vector<std::string>& lines, const std::string& search);

// The lines of a list file in their sorted order (case-blind, as the chooser sorts them).
std::vector<std::string> SortedLines(std::vector<std::string> lines);
// The lines as a sorted line list (duplicates kept), and a line list's lines.
vcl::TStringList SortedSiteList(const std::vector<std::string>& lines);
std::vector<std::string> SiteLinesOf(const vcl::TStrings& list);

}  // namespace printing
