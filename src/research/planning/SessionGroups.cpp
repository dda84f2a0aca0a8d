/*
 * Moves divers between the groups of the open session and prepares the group texts its window
 * shows. The diver and the group meant travel through shared state: the current DiverKey and
 * CurrentGroupNumber are set before the Subacqueo or Gruppo that goes with them is built. The tree
 * lines and menu numbers depend on their arguments alone.
 */
#include "research/planning/SessionGroups.h"

#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/Gruppo.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"

using namespace common;

namespace research {

// "002 AB 1" gives "AB 1"; an entry of four characters or fewer gives an empty key, which
// CreateGroupFromEntries skips.
std::string EntryDiverKey(const std::string& entry) {
    return entry.size() > 4 ? entry.substr(4) : std::string();
}

std::string CurrentDiverGroup() {
    const Subacqueo diver;
    return diver.DataBlock[0];
}

namespace {

// Takes the current diver out of his own group and into `target`.
void MoveCurrentDiver(Gruppo& target) {
    State().CurrentGroupNumber = CurrentDiverGroup();
    Gruppo old(StoredTextToInt(State().CurrentGroupNumber, ""));
    old.RemoveDiver();
    target.AddDiver();
}

}  // namespace

int CreateGroupFromEntries(const std::vector<std::string>& checkedEntries) {
    Sessione session{Sessione::OpenOnly{}};
    if (!session.Loaded)
        return 0;
    session.AddGroup();
    std::vector<std::string> keys;
    for (const std::string& entry : checkedEntries) {
        if (static_cast<int>(keys.size()) >= kMaxNewGroupDivers)
            break;
        const std::string key = EntryDiverKey(entry);
        if (key.empty())
            continue;
        shared::State().CurrentDiverSlots.DiverKey = key;
        keys.push_back(key);
    }
    // Read before the moves, because MoveCurrentDiver overwrites CurrentGroupNumber with each
    // diver's old group.
    const int number = StoredTextToInt(State().CurrentGroupNumber, "");
    Gruppo target(number);
    for (const std::string& key : keys) {
        shared::State().CurrentDiverSlots.DiverKey = key;
        MoveCurrentDiver(target);
        // The target's record changed on disk: the next member is added to what it holds now.
    }
    if (keys.empty())
        session.RemoveGroup();
    return static_cast<int>(keys.size());
}

void MoveCurrentDiverToGroup(const std::string& groupText) {
    // The old group is read first; each Gruppo is then built while CurrentGroupNumber holds its
    // own number, and the old number is what stays there afterwards.
    const std::string old = CurrentDiverGroup();
    State().CurrentGroupNumber = groupText;
    Gruppo target(StoredTextToInt(groupText, ""));
    State().CurrentGroupNumber = old;
    Gruppo from(StoredTextToInt(old, ""));
    from.RemoveDiver();
    target.AddDiver();
}

std::vector<std::string> GroupsTreeLines(const std::vector<std::string>& entries) {
    std::vector<std::string> lines;
    // Entries of groups 001, 001 and 003 give "Gruppo001" and "Gruppo003"; a leading "000" gives
    // no line.
    std::string last = "000";
    for (const std::string& entry : entries) {
        const std::string group = entry.substr(0, 3);
        if (group != last) {
            lines.push_back("Gruppo" + group);
            last = group;
        }
    }
    return lines;
}

GroupMenuNumberTable GroupMenuNumbersFor(int groupCount, int diverGroup) {
    GroupMenuNumberTable numbers;
    numbers.fill("0");
    // Four groups and a diver of group 2 give "001", "003", "004", then "0"; k stays below the
    // table's size.
    int k = 0;
    for (int n = 1; n <= groupCount && k < kMaxGroups; ++n) {
        if (n == diverGroup)
            continue;
        numbers[static_cast<std::size_t>(k++)] = ThreeDigitNumber(n);
    }
    return numbers;
}

}  // namespace research
