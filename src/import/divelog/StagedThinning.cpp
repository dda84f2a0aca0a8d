#include "import/divelog/StagedThinning.h"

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

// The same rows of a staged column; a short last entry is kept when its row is.
dl7::StagedColumn EveryStepRow(const dl7::StagedColumn& column, int step, int rows) {
    dl7::StagedColumn kept;
    kept.Width = column.Width;
    for (int t = 0; t < rows; t += step) {
        const std::size_t row = static_cast<std::size_t>(t);
        if (row < column.Rows()) {
            kept.Append(column, row);
        } else if (row == column.Rows() && !column.Tail.empty()) {
            kept.Tail = column.Tail;
            break;
        }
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

// The same for a staged column: only whole entries, on either side.
void PutRow(dl7::StagedColumn& kept, int keptRow, const dl7::StagedColumn& column, int from) {
    const std::size_t to = static_cast<std::size_t>(keptRow);
    const std::size_t at = static_cast<std::size_t>(from);
    if (to >= kept.Rows() || at >= column.Rows())
        return;
    kept.Irregular.erase(to);
    const dl7::StagedEntry& e = column.Entries[at];
    if (e.Decimals < 0)
        kept.Irregular[to] = column.Irregular.at(at);
    kept.Entries[to] = e;
}

// The first of the deepest rows of a depth column; -1 when it has none. A plain entry's value is the one its text
// reads as; any other entry is read as the text it kept.
int DeepestRow(const dl7::StagedColumn& depthColumn, int rows) {
    int deepest = -1;
    double most = 0;
    for (int t = 0; t < rows; ++t) {
        const std::size_t row = static_cast<std::size_t>(t);
        const double depth = depthColumn.Entries[row].Decimals >= 0 ? depthColumn.Value(row)
                                                                    : dl7::Dl7TextValue(depthColumn.Irregular.at(row));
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
    // The record's last sample is the closing one: a dive of 361 rows would lose its last to it.
    if (lastRow < ProfileDiveRowLimit)
        return thinned;
    const int rows = static_cast<int>(columns.ProfileDepthColumn.Rows());
    const int s = lastRow / ProfileDiveRowLimit + 1;
    thinned.Depth = EveryStepRow(columns.ProfileDepthColumn, s, rows);
    thinned.Gas = EveryStepRow(columns.ProfileMixColumn, StagedMixWidth, s, rows);
    thinned.Temperature = EveryStepRow(columns.ProfileTemperatureColumn, s, rows);
    thinned.Pressure = EveryStepRow(columns.ProfilePressureColumn, s, rows);
    thinned.TankVolume = EveryStepRow(columns.ProfileTankVolumeColumn, s, rows);
    // The deepest sample is never thinned away: it takes the place of the kept row nearest to it.
    const int deepest = DeepestRow(columns.ProfileDepthColumn, rows);
    if (deepest >= 0 && deepest % s != 0) {
        const int place = NearestKeptRow(deepest, s, rows) / s;
        PutRow(thinned.Depth, place, columns.ProfileDepthColumn, deepest);
        PutRow(thinned.Gas, place, columns.ProfileMixColumn, deepest, StagedMixWidth);
        PutRow(thinned.Temperature, place, columns.ProfileTemperatureColumn, deepest);
        PutRow(thinned.Pressure, place, columns.ProfilePressureColumn, deepest);
        PutRow(thinned.TankVolume, place, columns.ProfileTankVolumeColumn, deepest);
    }
    thinned.Step = s;
    return thinned;
}

}  // namespace imports
