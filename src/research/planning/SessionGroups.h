#pragma once
// Groups of the session window: a new group out of the checked divers, one diver moved into another group, the
// groups tree file and the numbers the change-of-group submenu offers. The window passes the checked entries and
// shows what these return.
#include <array>
#include <string>
#include <vector>

namespace research {

// The most groups a session can have; the change-of-group submenu has as many items.
inline constexpr int kMaxGroups = 16;
// At most this many checked divers make a new group.
inline constexpr int kMaxNewGroupDivers = 127;

using GroupMenuNumberTable = std::array<std::string, kMaxGroups>;

// The DiverKey of a diver list entry: its text from the fifth character on.
std::string EntryDiverKey(const std::string& entry);

// Adds a group to the open session and moves the divers of `checkedEntries` (diver list entries, at most the
// first 127) into it from their own groups. With no diver to move the group count goes back, and the new
// group's empty record stays on disk. Returns the number of divers moved.
int CreateGroupFromEntries(const std::vector<std::string>& checkedEntries);

// Moves the current diver (CurrentDiverKey) from his group into group `groupText` ("003").
void MoveCurrentDiverToGroup(const std::string& groupText);

// The lines of the groups tree: "Gruppo" and the three digits of each group that has an entry, in list order,
// one line whenever the group differs from the entry before.
std::vector<std::string> GroupsTreeLines(const std::vector<std::string>& entries);

// The submenu's numbers for a diver of group `diverGroup` in a session of `groupCount` groups: every other group
// in ascending order as three digits, then "0" for the unused items.
GroupMenuNumberTable GroupMenuNumbersFor(int groupCount, int diverGroup);

// The current diver's group number as its record holds it ("002").
std::string CurrentDiverGroup();

}  // namespace research
