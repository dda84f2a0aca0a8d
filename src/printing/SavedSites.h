#pragma once
// The saved dive sites, "Elenco dei punti.txt": one site a line, location, latitude, longitude, altitude and
// landmarks each between double quotes, TAB between them, kept in ascending order with letter case ignored.
// Storing a site, searching the list for a place and reading its lines back, on line lists and on the file.
#include <string>
#include <vector>

#include "common/Language.h"
#include "printing/SavedSiteLines.h"

namespace printing {

// The outcome of one store, for the caller and the tests.
enum class StoreOutcome { Incomplete, NotStorable, Full, Stored, AlreadyListed };

// Stores `site` in `lines` (sorted, case-blind) when it is complete, has no empty value and the list is below
// 900,000 lines; says what was refused. `listExists` false: nothing is stored (the not-storable message).
StoreOutcome StoreSiteInLines(const SavedSite& site, std::vector<std::string>& lines, bool listExists);
// The same on the list file; at the bound the list is offered for archiving.
StoreOutcome StoreSiteInFile(const SavedSite& site, const std::string& listFile);
// The site of the current dive (the planning's current dive values) into the data folder's list.
void StoreDiveSite();

// "location lat° lon° alt mt landmarks".
std::string SavedSiteDisplayText(const SavedSite& site);
// The message of a faulty entry at the 1-based `position` with its checked location.
common::Text3 FaultySiteMessage(int position, const std::string& location);

// The chooser's caption for `count` matches.
common::Text3 SiteChooserCaption(int count);
common::Text3 SiteChooserHint();
common::Text3 NoSavedSiteMessage();

// Reads a list file's lines; false when it is missing.
bool ReadSiteList(const std::string& listFile, std::vector<std::string>& lines);
// Writes the lines sorted; false when the file could not be written (said).
bool WriteSiteList(const std::string& listFile, const std::vector<std::string>& lines);

}  // namespace printing
