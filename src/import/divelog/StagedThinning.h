#pragma once
// The profile columns of a staged DL7 or logbook dive as its record takes them: a dive of more rows than the
// record holds keeps every s-th row, and its deepest row.
#include <string>

#include "dl7/ImportStaging.h"

namespace imports {

// A profile record holds at most this many samples.
inline constexpr int ProfileRowLimit = 361;
// The rows of a dive a record keeps, its closing surface sample coming after them: a longer dive keeps every
// s-th row.
inline constexpr int ProfileDiveRowLimit = ProfileRowLimit - 1;
// The widths of a staged column's entries.
inline constexpr int StagedDepthWidth = dl7::kStagedDepthWidth, StagedMixWidth = 9,
                     StagedValueWidth = dl7::kStagedValueWidth;

// A dive thinned to every `step`-th of its `rows` rows (0, step, 2 step, ...) keeps its deepest row in the place of
// the kept row nearest to it in time, the earlier of two as near: that kept row.
int NearestKeptRow(int row, int step, int rows);

struct ThinnedProfileColumns {
    dl7::StagedColumn Depth;
    std::string Gas;
    dl7::StagedColumn Temperature, Pressure, TankVolume;
    int Step = 1;  // 1 when the dive was not thinned
};

// The columns of a dive whose last row has index `lastRow`: as staged while its rows fit before the record's
// closing sample; beyond it rows 0, s, 2s, ... (s = lastRow / 360 + 1) of the depth column's rows, the first of the
// deepest rows taking the place of the kept row nearest to it in every column.
ThinnedProfileColumns ThinStagedColumns(const dl7::StagedProfileColumns& columns, int lastRow);

}  // namespace imports
