#pragma once
// Gruppo ("group"): a group of divers of the open session; research/planning/.
// A group of divers of the open session: its number, the time of its last change and the DiverKeys of its
// members, stored as one unquoted record line with the members as its tail in "Gruppo nnn.txt" of the session
// folder. Each member's diver record holds the group's number (Subacqueo::SetGroup).
#include <cstdint>
#include <string>

#include "research/records/RecordLine.h"

namespace research {

inline constexpr int kGroupFieldCount = 3;
// Values 3 to 126 hold the members.
inline constexpr int kMaxGroupMembers = kRecordFieldCount - kGroupFieldCount;

// "000" before the number, cut to its last three characters (5 gives "005", 1234 gives "234").
std::string ThreeDigitNumber(long long number);

class Gruppo {
public:
    // Loads group `number` of the open session, or creates its file with no members. Leaves the member count
    // in Selection().SelectedDiverCount.
    explicit Gruppo(int number);
    // The same for a caller that adds a diver at once: a new group is not written without members first, its
    // file is made by that addition.
    struct MemberAddedAtOnce {};
    Gruppo(int number, MemberAddedAtOnce);

    FieldTableRecord table;
    std::string GroupNumber;
    std::string RecordFile;
    std::int32_t MemberCount = 0;

    // The file's first line; nothing happens when it is missing.
    void Load();
    // Values 0 to 2 and MemberCount members.
    void Save();
    void DeleteFile();
    // Adds the current diver as the last member and stores the group's number in his record. A full group
    // refuses him with a message; a member already listed changes nothing.
    void AddDiver();
    // Removes the current diver; a diver who is not a member leaves the group as it is.
    void RemoveDiver();
    // The members into the selection and their display names into Planning().PlannedDiversText.
    void JoinMemberNames();

private:
    void Open(int number, bool writeNewGroup);
};

}  // namespace research
