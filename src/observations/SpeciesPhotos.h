#pragma once
// The photos of a species in the organism folder: the four slots named after the species, the legend shown with
// them, and the checks a photo command makes before it copies or deletes a file.
#include <string>
#include <vector>

#include "observations/SpeciesCatalogue.h"

namespace observations {

// The main window's photo state: the species photo the commands act on and the photo tour.
struct SpeciesPhotoSlots {
    std::string CurrentPhotoPath;
    bool TourOn = false;
    bool TourStop = false;
    int TourPosition = 0;
    bool ShowAgainRequest = false;
    bool InsertRequest = false;
};

// The legend texts of the species last looked up.
struct SpeciesLegend {
    int Row = 0;  // 0: no species of that name
    std::string ItalianLocalName;
    std::string FamilySuffix;            // " (Family)" when the Italian name was found and there is a family
    std::vector<std::string> MemoLines;  // local name and Italian path; the information
};

// A name that can stand as one file name in the organism folder: no folder separator, drive or "..".
bool IsPlainFileNameComponent(const std::string& name);
// True when the path names an entry directly inside the folder (links and ".." resolved).
bool LiesInFolder(const std::string& path, const std::string& folder);

// folder/species.jpg: the main photo, the one insertion writes and deletion removes; empty for a name that is no
// plain file name.
std::string MainPhotoPath(const std::string& folder, const std::string& species);
// The existing photos in slot order (none, " 1", " 2", " 3"), ".jpg" before ".JPG" in each slot.
std::vector<std::string> SpeciesPhotoFiles(const std::string& folder, const std::string& species);

// The text of the local names before the first "(ITALIA)"; empty without it.
std::string ItalianLocalName(const std::string& localNames);
SpeciesLegend LegendOf(const SpeciesTable& table, const std::string& species);
// The file name of a photo path less its last four characters, then the family suffix.
std::string ViewerCaption(const std::string& photoPath, const std::string& familySuffix);
// The species name of a photo path: its file name less the four-character extension.
std::string SpeciesOfPhotoPath(const std::string& photoPath);

// The web search page the photo search opens; the user pastes the species name there.
std::string PhotoSearchPage();

}  // namespace observations
