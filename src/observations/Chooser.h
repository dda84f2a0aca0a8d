#pragma once
// The general chooser's logic: what each purpose allows, what it hands back, and the deletion of a stored diver
// with his files. The caller states the purpose beside the caption, so a translated caption never changes it.
#include <string>
#include <vector>

#include "common/Language.h"

namespace observations {

enum class ChooserPurpose { Other, Session, Diver, DiveSite, Profile };

// What the chooser hands back to the window that showed it.
struct ChooserSlots {
    std::string ChoiceResult;
    // An answer given in advance; the activation takes it and the main timer confirms it.
    std::string PresetChoice;
    int SiteToDelete = -1;
    std::string ProfileToDelete;
    bool ProfileChoiceRefused = false;
    bool SiteChoiceRefused = false;
};
ChooserSlots& Chooser();

// The caption of the No button: a new entry for sessions and divers, a cancel otherwise.
common::Text3 ChooserNoCaption(ChooserPurpose purpose);
// Deletion is offered for divers, sites and profiles, with at least two items and a text to delete.
bool ChooserDeletionOffered(ChooserPurpose purpose, int itemCount, const std::string& text);

// A name the chooser may delete files for: an item of the list (letter case aside), with no "/", "\", ":",
// control character or "..", so that no path built from it can leave its folder.
bool IsDeletableChooserName(const std::string& name, const std::vector<std::string>& items);
// True when `path` names an entry directly inside `folder` (after resolving "." and ".." and links of the folder).
bool PathLiesInFolder(const std::string& path, const std::string& folder);

// The files of a stored diver, named after his key.
struct DiverFiles {
    std::string VCard, Password, Record;
};
DiverFiles StoredDiverFiles(const std::string& name);

// The list without the item equal to `name` (letter case aside); `removed` tells whether one left.
std::vector<std::string> WithoutChooserItem(const std::vector<std::string>& items, const std::string& name,
                                            bool& removed);
// Whether `name` is one of the current session's divers ("Elenco dei sub.txt"). False with `readable` off when the
// list exists but cannot be read.
bool DiverInCurrentSession(const std::string& name, bool& readable);
// Deletes the vCard, password file and record of a stored diver, each when it exists and lies in its folder;
// true when the record existed and was deleted.
bool DeleteStoredDiverFiles(const std::string& name);

}  // namespace observations
