// The thinning of a staged DL7 or logbook dive's profile columns for its record (the chosen dive's step of the
// staged dive list), on any dive: the first two bytes are the dive's last row index, the third picks whether
// the index is the one its columns hold and whether the tank-volume column is there; the rest is the depths
// (10 bits each, in tenths of a metre). Every other column's entry names its own row, so that the harness can
// tell where each kept row came from. A thinned dive keeps, in every column alike, rows in time order, at most
// as many as the record holds, and its deepest depth.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "dl7/Dl7RecordedDive.h"
#include "dl7/ImportStaging.h"
#include "import/divelog/StagedThinning.h"

namespace {

std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text.substr(0, width) : std::string(width - text.size(), ' ') + text;
}

// The rows of a thinned column (entries of `width`), each read back as the row number it names.
std::vector<long> Sources(const std::string& column, std::size_t width) {
    FUZZ_CHECK(column.size() % width == 0);
    std::vector<long> rows;
    for (std::size_t at = 0; at < column.size(); at += width)
        rows.push_back(std::stol(column.substr(at, width)));
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int given = static_cast<std::int16_t>(data[0] | data[1] << 8);
    const bool consistent = (data[2] & 1) != 0;
    const bool withTank = (data[2] & 2) != 0;

    // The staged text of each column, staged as the reader's entries are.
    struct {
        std::string ProfileDepthColumn, ProfileMixColumn, ProfileTemperatureColumn, ProfilePressureColumn,
            ProfileTankVolumeColumn;
    } text;
    std::vector<double> depths;
    for (std::size_t at = 3; at + 1 < size; at += 2) {
        const int tenths = (data[at] | data[at + 1] << 8) & 0x3FF;
        depths.push_back(tenths / 10.0);
        text.ProfileDepthColumn +=
            RightAligned(std::to_string(tenths / 10) + "," + std::to_string(tenths % 10), imports::StagedDepthWidth);
    }
    const int rows = static_cast<int>(depths.size());
    for (int t = 0; t < rows; ++t) {
        const std::string row = std::to_string(t);
        text.ProfileMixColumn += RightAligned(row, imports::StagedMixWidth);
        text.ProfileTemperatureColumn += RightAligned(row, imports::StagedValueWidth);
        text.ProfilePressureColumn += RightAligned(row, imports::StagedValueWidth);
        if (withTank)
            text.ProfileTankVolumeColumn += RightAligned(row, imports::StagedValueWidth);
    }
    dl7::StagedProfileColumns columns;
    columns.ProfileDepthColumn = dl7::StageColumn(text.ProfileDepthColumn, imports::StagedDepthWidth);
    columns.ProfileMixColumn = text.ProfileMixColumn;
    columns.ProfileTemperatureColumn = dl7::StageColumn(text.ProfileTemperatureColumn, imports::StagedValueWidth);
    columns.ProfilePressureColumn = dl7::StageColumn(text.ProfilePressureColumn, imports::StagedValueWidth);
    columns.ProfileTankVolumeColumn = dl7::StageColumn(text.ProfileTankVolumeColumn, imports::StagedValueWidth);
    const int last = consistent ? rows - 1 : given;

    const imports::ThinnedProfileColumns staged = imports::ThinStagedColumns(columns, last);
    // The kept columns as the text a window would show of them.
    const struct {
        std::string Depth, Gas, Temperature, Pressure, TankVolume;
        int Step;
    } thinned{dl7::ColumnText(staged.Depth),       staged.Gas,
              dl7::ColumnText(staged.Temperature), dl7::ColumnText(staged.Pressure),
              dl7::ColumnText(staged.TankVolume),  staged.Step};
    const auto& columnsText = text;
    if (last < imports::ProfileDiveRowLimit) {
        FUZZ_CHECK(thinned.Step == 1);
        FUZZ_CHECK(thinned.Depth == columnsText.ProfileDepthColumn && thinned.Gas == columnsText.ProfileMixColumn &&
                   thinned.Temperature == columnsText.ProfileTemperatureColumn &&
                   thinned.Pressure == columnsText.ProfilePressureColumn &&
                   thinned.TankVolume == columnsText.ProfileTankVolumeColumn);
        return 0;
    }
    const int s = thinned.Step;
    FUZZ_CHECK(s == last / imports::ProfileDiveRowLimit + 1);
    const std::size_t kept = static_cast<std::size_t>((rows + s - 1) / s);
    FUZZ_CHECK(thinned.Depth.size() == kept * imports::StagedDepthWidth);
    // Every column keeps the same rows, in time order, each the row it stands for or the deepest one near it.
    const std::vector<long> from = Sources(thinned.Temperature, imports::StagedValueWidth);
    FUZZ_CHECK(from.size() == kept);
    FUZZ_CHECK(Sources(thinned.Pressure, imports::StagedValueWidth) == from);
    FUZZ_CHECK(Sources(thinned.Gas, imports::StagedMixWidth) == from);
    if (withTank)
        FUZZ_CHECK(Sources(thinned.TankVolume, imports::StagedValueWidth) == from);
    else
        FUZZ_CHECK(thinned.TankVolume.empty());
    int moved = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        FUZZ_CHECK(from[i] >= 0 && from[i] < rows);
        if (i > 0)
            FUZZ_CHECK(from[i] > from[i - 1]);
        if (from[i] != static_cast<long>(i) * s)
            ++moved;
        FUZZ_CHECK(thinned.Depth.substr(i * imports::StagedDepthWidth, imports::StagedDepthWidth) ==
                   columnsText.ProfileDepthColumn.substr(static_cast<std::size_t>(from[i]) * imports::StagedDepthWidth,
                                                         imports::StagedDepthWidth));
    }
    FUZZ_CHECK(moved <= 1);
    // The deepest depth is never thinned away.
    double deepestKept = 0;
    for (long row : from)
        deepestKept = std::max(deepestKept, depths[static_cast<std::size_t>(row)]);
    FUZZ_CHECK(rows == 0 || deepestKept == *std::max_element(depths.begin(), depths.end()));
    // A dive whose index is its columns' fits the record before its closing surface sample.
    if (consistent)
        FUZZ_CHECK(kept <= static_cast<std::size_t>(imports::ProfileDiveRowLimit));
    return 0;
}
