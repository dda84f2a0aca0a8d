#pragma once
// The main window's selection of divers for a group or a planned dive, and the windows and services above the
// research records that the group and planned-dive records reach through hooks.
#include <array>
#include <functional>
#include <string>

#include "research/records/RecordLine.h"

namespace research {

struct DiverSelection {
    // The number of selected divers as decimal text; empty when nothing was selected.
    std::string SelectedDiverCount;
    // Their DiverKeys, the first in slot 0.
    std::array<std::string, kRecordFieldCount> SelectedDiverKeys{};
    // The saved dive site chosen in the site chooser; empty when the site was typed.
    std::string ChosenSavedSite;
};
DiverSelection& Selection();

// What the records ask of the windows and services above them. Unset, each logs its call, but the password file,
// which is written by the research records' own helper.
struct GroupHooks {
    // Redraws the session window's list of divers and its caption.
    std::function<void()> RefreshDiverList;
    // Stores the planned dive's site among the saved dive sites.
    std::function<void()> StoreDiveSite;
    // Writes the diver's personal-password file with the stored (scrambled) password.
    std::function<void(const std::string& key, const std::string& storedPassword)> WriteDiverPasswordFile;
};
GroupHooks& GroupServices();

// The display name of a DiverKey: the key without its blank and ten-character birth date.
std::string DiverDisplayName(const std::string& key);
// Display names joined for a question or a caption: ", " between them, except that exactly two are joined by
// the language's " e ", " and " or " et ".
std::string JoinDisplayNames(const std::string* keys, int count);

}  // namespace research

namespace research {
// Tells that a record or list file could not be written.
void ReportFileNotSaved(const std::string& path);
}  // namespace research

namespace research {

// The names list of stored divers holds at most this many keys after an addition.
inline constexpr int kNamesListLimit = 900000;

enum class NamesListOutcome { Added, AlreadyListed, Full, NotWritten };
// Reads the list file into one case-insensitive order (a file out of order is sorted), inserts `key` at its
// place by binary search unless it is listed in any letter case or the list is full, and writes the list back
// whole (also when nothing was added).
NamesListOutcome AddKeyToNamesList(const std::string& file, const std::string& key);

}  // namespace research
