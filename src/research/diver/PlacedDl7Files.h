#pragma once
// Which entries of a diver's DL7 list name a file the program itself placed. The list holds full paths by design
// and travels between stations (and can be edited by hand): the session's closing writes into and deletes only
// the DL7 copies the import made, never whatever else a line may name.
#include <string>
#include <vector>

namespace research {

class Subacqueo;

// The places the import puts its DL7 copies: the diver's folder and, for each of his attached computer files,
// the folder the import writes that file's DL7 copies into.
struct Dl7Places {
    std::vector<std::string> Folders;
    std::vector<std::string> DiveNames;  // the diver's listed dives: a copy is named after one of them
};
Dl7Places Dl7PlacesOf(const Subacqueo& diver);

// True for a ".zxl" lying directly in one of the places (links and ".." resolved).
bool LiesInDl7Place(const Dl7Places& places, const std::string& entry);

// The entries split: those the program placed (in a place, named after one of the diver's dives, as the series
// merge finds each file's dive), in list order, and the existing files it did not place.
struct Dl7ListSplit {
    std::vector<std::string> Placed;
    std::vector<std::string> LeftOut;
};
Dl7ListSplit SplitDl7List(const Dl7Places& places, const std::vector<std::string>& entries);

// The placed entries of one dive, in list order: those whose file name holds the dive's name, as the dive form's
// export and the series merge find them.
std::vector<std::string> Dl7FilesOfDive(const std::vector<std::string>& placed, const std::string& dive);

// One finding naming the list and every entry left out.
void ReportLeftOutDl7Files(const std::vector<std::string>& leftOut, const std::string& listFile);

}  // namespace research
