#include "import/StagedThinning.h"

#include <cstddef>

#include "dl7/Dl7RecordedDive.h"

namespace imports {

namespace {

// Rows 0, s, 2s, ... of a column of `width`-character entries, while the row lies below `rows`.
std::string EveryStepRow(const std::string& column, int width, int step, int rows) {
    std::string kept;
    for (int t = 0; t < rows; t += step) {
        const std::size_t at = static_cast<std::size_t>(t) * static_cast<std::size_t>(width);
        if (at < column.size())
            kept += column.substr(at, static_cast<std::size_t>(width));
    }
    return kept;
}

// Row `from` of a column put in the place of kept row `keptRow` (the kept rows laid end to end).
void PutRow(std::string& kept, int keptRow, const std::string& column, int from, int width) {
    const std::size_t to = static_cast<std::size_t>(keptRow) * static_cast<std::size_t>(width);
    const std::size_t at = static_cast<std::size_t>(from) * static_cast<std::size_t>(width);
    if (to + static_cast<std::size_t>(width) <= kept.size() && at + static_cast<std::size_t>(width) <= column.size())
        kept.replace(to, static_cast<std::size_t>(width), column, at, static_cast<std::size_t>(width));
}

// The first of the deepest rows of a depth column; -1 when it has none.
int DeepestRow(const std::string& depthColumn, int rows) {
    int deepest = -1;
    double most = 0;
    for (int t = 0; t < rows; ++t) {
        const double depth =
            dl7::Dl7TextValue(depthColumn.substr(static_cast<std::size_t>(t) * StagedDepthWidth, StagedDepthWidth));
        if (deepest < 0 || depth > most) {
            deepest = t;
            most = depth;
        }
    }
    return deepest;
}

}  // namespace

int NearestKeptRow(int row, int step, int rows) {
    const int before = row - row % step;
    const int after = before + step;
    return after < rows && after - row < row - before ? after : before;
}

ThinnedProfileColumns ThinStagedColumns(const dl7::StagedProfileColumns& columns, int lastRow) {
    ThinnedProfileColumns thinned{columns.ProfileDepthColumn, columns.ProfileMixColumn,
                                  columns.ProfileTemperatureColumn, columns.ProfilePressureColumn,
                                  columns.ProfileTankVolumeColumn};
    if (lastRow <= ProfileRowLimit)
        return thinned;
    const int rows = static_cast<int>(thinned.Depth.size() / StagedDepthWidth);
    const int s = lastRow / ProfileRowLimit + 1;
    thinned.Depth = EveryStepRow(thinned.Depth, StagedDepthWidth, s, rows);
    thinned.Gas = EveryStepRow(thinned.Gas, StagedMixWidth, s, rows);
    thinned.Temperature = EveryStepRow(thinned.Temperature, StagedValueWidth, s, rows);
    thinned.Pressure = EveryStepRow(thinned.Pressure, StagedValueWidth, s, rows);
    thinned.TankVolume = EveryStepRow(thinned.TankVolume, StagedValueWidth, s, rows);
    // The deepest sample is never thinned away: it takes the place of the kept row nearest to it.
    const int deepest = DeepestRow(columns.ProfileDepthColumn, rows);
    if (deepest >= 0 && deepest % s != 0) {
        const int place = NearestKeptRow(deepest, s, rows) / s;
        PutRow(thinned.Depth, place, columns.ProfileDepthColumn, deepest, StagedDepthWidth);
        PutRow(thinned.Gas, place, columns.ProfileMixColumn, deepest, StagedMixWidth);
        PutRow(thinned.Temperature, place, columns.ProfileTemperatureColumn, deepest, StagedValueWidth);
        PutRow(thinned.Pressure, place, columns.ProfilePressureColumn, deepest, StagedValueWidth);
        PutRow(thinned.TankVolume, place, columns.ProfileTankVolumeColumn, deepest, StagedValueWidth);
    }
    thinned.Step = s;
    return thinned;
}

}  // namespace imports
