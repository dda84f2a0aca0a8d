#pragma once
// A dive profile made only of straight strokes (at constant depth or at a constant rate of depth change): entry
// 0 is the start at the surface, entries 1 to 49 the strokes in order, each starting where the one before ends.
// One table for the whole run, held in the profile state (profile::State().ProfileStrokeTable): the segmented
// profile designer and the stroke-file import fill it, the new-profile writers read it; it keeps its content until
// the next writer clears it.
#include <array>
#include <string>

namespace profile {

inline constexpr int StrokeEntryCount = 50;
inline constexpr int LastStroke = StrokeEntryCount - 1;
// What the text writer puts in the extra column of a line when the entry leaves it empty.
inline constexpr const char* DefaultExtraColumn = "  0,00";

struct ProfileStrokeTableData {
    std::array<float, StrokeEntryCount> Speed_mt_min{};  // m/min, positive descending, 0 at constant depth
    std::array<float, StrokeEntryCount> Time_minutes{};  // duration of the stroke
    std::array<float, StrokeEntryCount> Depth_meters{};  // depth at the end of the stroke
    std::array<std::string, StrokeEntryCount> Extra_column{};
    std::array<std::string, StrokeEntryCount> Gas_breathed{};
};

// The designer's clearing: numbers to 0 and gases emptied; the extra column stays as it is.
void ClearStrokesForDesigner(ProfileStrokeTableData& table);
// The stroke-file import's clearing: numbers to 0, gases emptied, every extra column "  0,00", the start on air.
void ClearStrokesForImport(ProfileStrokeTableData& table);
// A stroke exists when its time is above 0; the number of entries 1 to 49 that hold one.
int StrokeCount(const ProfileStrokeTableData& table);

}  // namespace profile
