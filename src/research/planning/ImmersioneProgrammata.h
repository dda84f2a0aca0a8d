#pragma once
// ImmersioneProgrammata ("planned dive"): a dive planned for a group; research/planning/.
// A planned dive of the open session: its date and time, site, planned depth and bottom time, the profile
// computed for it and the DiverKeys of its divers, stored as one unquoted record line with the divers as its
// tail in "Immersione programmata nnn.txt" of the session folder. Once its profile is saved the record names it,
// adds its summary to the stored-profiles list of its depth and hands it to each of its divers.
#include <cstdint>
#include <string>

#include "research/records/RecordLine.h"

namespace research {

inline constexpr int kPlannedDiveFieldCount = 14;
// Values 14 to 126 hold the divers.
inline constexpr int kMaxPlannedDivers = kRecordFieldCount - kPlannedDiveFieldCount;
// A stored-profiles list holds at most this many lines; the oldest goes to make room.
inline constexpr int kStoredProfilesLimit = 999990;

// " a", the depth padded with blanks on the left to three characters, " mt" (5 gives " a  5 mt").
std::string DepthListSuffixOf(int maxDepth);
// The summary and the 31 quoted values of the current dive, as a stored-profiles list holds them.
std::string StoredProfileLineOfCurrentDive();

class ImmersioneProgrammata {
public:
    // Loads planned dive `number` of the open session, or creates its file from the new dive's date and time, the
    // dive-site dialog's values and the selected divers. Leaves its number, its stored-profiles list and, for a
    // stored dive, its site in Planning().
    explicit ImmersioneProgrammata(int number);

    FieldTableRecord table;
    std::string DiveNumber;
    std::string RecordFile;
    std::string DiveDateTime;
    std::string ProfileFile;
    std::string DiveFormFile;
    std::string DepthAndTimeText;  // "a 30 mt per 40 min"
    std::int32_t DiverCount = 0;
    std::int32_t MaxDepth = 0;
    std::int32_t MaxBottomTime = 0;
    std::string DepthListSuffix;
    bool Cancelled = false;

    void Load();
    void Save();
    // Loads the record, then deletes its file.
    void DeleteFile();
    // Records the saved profile (Planning().CurrentZeviVazFile), adds a newly computed one to the stored-profiles
    // list of its depth, and stores a typed site.
    void AttachProfile();
    // The divers into the selection and their display names into Planning().PlannedDiversText.
    void JoinDiverNames();
    // Gives the profile to each diver the dive is new for: a copy in his folder, a line in his planned dives, a
    // count and a dive form. A diver who already holds the dive is told of and left as he is.
    void DistributeToDivers();
    // Appends the selected divers; a selection that would pass 113 divers is refused with a message.
    void AddSelectedDivers();
};

}  // namespace research
