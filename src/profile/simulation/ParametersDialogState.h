#pragma once
// The main window's members that the new-profile parameters dialog writes or reads besides the parameters
// themselves: its message switch, the chain of a segmented profile with a successive dive, the dive site of a
// planned dive and the texts it leaves when it closes. Held in the profile state (profile::State().Dialog).
// The dialog's other flags live where the frame already keeps them: ConfirmInitialData and PreviousDiveSet
// (shared option flags), SegmentedProfilePending (the segmented-profile request), ParametersFromPanel (the
// dialog serves a tank change), Requests.PreferencesOpen and PlannedDiveMode (profile state).
#include <array>
#include <cstdint>
#include <string>

namespace profile {

// What the dive-site dialog leaves for a planned dive: the start point and the depth and time limits.
struct DiveSiteLimits {
    std::string LatLongText;  // the layout of DefaultLatLong
    float Depth = 0;          // metres
    float Time = 0;           // minutes
};

struct ParametersDialogMembers {
    // Set before activation runs the partial-pressure bars' exit handlers, which then show no message.
    std::uint8_t LimitsMessageSuppressed = 0;
    // The chain of successive-dive profiles offered by the segmented-profile button.
    std::uint8_t ConcatenationActive = 0;
    std::uint8_t ConcatenationStart = 0;
    std::int32_t ConcatenatedProfileCount = 0;
    // Entries 1 to ConcatenatedProfileCount: the .gfs names saved while chaining (the ninth is replaced once the
    // count is 9).
    std::array<std::string, 10> ConcatenatedProfileNames{};
    std::string SecondProfileFile;
    std::uint8_t SecondProfileOffered = 0;
    std::uint8_t CreateSecondProfile = 0;
    // The user declined the chaining a second time: the program is to end.
    std::uint8_t ProgramCloseRequested = 0;
    DiveSiteLimits DiveSiteResult;
    // The self-imposed limits of the last page: minutes of the operating phase not to be exceeded, and the
    // limits as last set on the page (a tank change puts them back when the mixture page shows).
    float DurationLimit = 0;
    float SavedPpO2Limit = 0;
    float SavedPpN2Limit = 0;
    float SavedDurationLimit = 0;
};

}  // namespace profile
