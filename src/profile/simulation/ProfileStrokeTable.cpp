/*
 * Empties the table of straight strokes in the way each of its two writers needs before filling
 * it, and counts the strokes it holds.
 */
#include "profile/simulation/ProfileStrokeTable.h"

#include <cstddef>

namespace profile {

namespace {
void ClearNumbersAndGases(ProfileStrokeTableData& table) {
    table.Speed_mt_min.fill(0);
    table.Time_minutes.fill(0);
    table.Depth_meters.fill(0);
    for (std::string& gas : table.Gas_breathed)
        gas.clear();
}
}  // namespace

void ClearStrokesForDesigner(ProfileStrokeTableData& table) {
    ClearNumbersAndGases(table);
}

void ClearStrokesForImport(ProfileStrokeTableData& table) {
    ClearNumbersAndGases(table);
    table.Extra_column.fill(DefaultExtraColumn);
    table.Gas_breathed[0] = "Air";
}

int StrokeCount(const ProfileStrokeTableData& table) {
    int count = 0;
    // A gap does not end the count: times of 5, 0 and 3, then zeros, give 2.
    for (std::size_t i = 1; i < StrokeEntryCount; ++i)
        if (table.Time_minutes[i] > 0)
            ++count;
    return count;
}

}  // namespace profile
