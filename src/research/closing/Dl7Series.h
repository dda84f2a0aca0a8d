#pragma once
// A diver's single-dive DL7 files joined into series of repetitive dives at the session export: a dive that
// follows the one before within 48 hours continues its series; each series ends up in the file of its first dive,
// its ZAR line telling the number of dives and the further dives' segments renumbered 2, 3, ...
#include <functional>
#include <string>
#include <vector>

namespace research {

// Dives at least this far apart (or with no surface interval) start a new series.
inline constexpr long long kSeriesBreakSeconds = 172800;

// The surface interval at the end of a surface-interval list line ("<form name>hh:mm") in seconds; "00:00" is 0.
long long SurfaceGapSeconds(const std::string& line);
// The gap of each DL7 file: the interval of the surface-interval line whose form name the file's name contains
// (the longest such name), so that a dive without a DL7 file does not shift the gaps of the next. A file that no
// line names counts as 0 and starts a series of its own.
std::vector<long long> Dl7FileGaps(const std::vector<std::string>& dl7Files,
                                   const std::vector<std::string>& surfaceLines);

// The place of each dive in its series (1 for a series' first dive) and, at each dive, its series' dive count
// as the series stands at that dive (at the first dive, the whole series' count).
struct SeriesPlan {
    std::vector<int> Position;
    std::vector<int> Count;
    std::vector<int> Head;  // the index of the series' first dive
};
SeriesPlan PlanDl7Series(const std::vector<long long>& gaps);

// One DL7 file's lines renumbered as dive `position` of a series: the ten dive segments get the number.
std::string RenumberDl7Line(const std::string& line, int position);
// The ZAR line of a series' first file with the series' dive count; any other line unchanged.
std::string CountDl7Series(const std::string& line, int count);

// What a merge did: the series files written, the files merged in and deleted, the series not written, and the
// listed files that were not there (their dives are in no series).
struct Dl7SeriesOutcome {
    std::vector<std::string> Written;
    std::vector<std::string> Deleted;
    std::vector<std::string> Failed;
    std::vector<std::string> Missing;
};
// Merges the listed files (those that exist) by the plan: each series is written whole, scrambled, into its first
// existing file, and only then are its other files deleted; a failed write keeps every file. A continuing dive
// whose series' first file is missing starts a series of its own. `write` replaces a file whole (unset: the atomic
// save).
using Dl7FileWriter = std::function<bool(const std::string& path, const std::string& bytes)>;
Dl7SeriesOutcome MergeDl7Series(const std::vector<std::string>& dl7Files, const SeriesPlan& plan,
                                const Dl7FileWriter& write = {});

}  // namespace research
