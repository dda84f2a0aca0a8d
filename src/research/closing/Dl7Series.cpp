/*
 * Turns the surface intervals noted for a diver's DL7 files into dive series, then joins each
 * series into one file. The gaps come out of the surface lines by file name, the plan groups
 * consecutive files by those gaps, and the merge rewrites the first existing file of each group
 * and deletes the files it took in. Files, gaps and plan share one index, so the list must keep
 * its order from the first step to the last. Lines are unscrambled before they are matched or
 * changed and scrambled again before they are written.
 */
#include "research/closing/Dl7Series.h"

#include <cstdint>
#include <map>

#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "research/records/LineScrambler.h"
#include "vcl/Exceptions.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// The DL7 file header: a continuing dive's first six lines are left out of the series file.
constexpr std::size_t kDl7HeaderLines = 6;

// Text that is no number counts as 0, so a damaged interval does not stop the merge.
int IntervalPart(const std::string& text) {
    try {
        return TextToInt(text, std::string());
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

// `lines` is replaced only when the read succeeds; any other outcome leaves it as it was.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (ReadStationFile(path, bytes) != StationFileRead::Read)
        return false;
    lines = vcl::SplitLines(bytes);
    return true;
}

}  // namespace

// Takes the interval from the last five characters, read as hh:mm: a line ending in "01:30" gives
// 3600 + 1800 = 5400.
long long SurfaceGapSeconds(const std::string& line) {
    const std::string tail = line.size() >= 5 ? line.substr(line.size() - 5) : line;
    if (tail == "00:00")
        return 0;
    // The size check keeps `substr` from throwing on a tail shorter than three characters.
    return 3600LL * IntervalPart(tail.substr(0, 2)) + 60LL * IntervalPart(tail.size() > 3 ? tail.substr(3, 2) : "");
}

// A file that no line names keeps gap 0, which starts a new series in the plan.
std::vector<long long> Dl7FileGaps(const std::vector<std::string>& dl7Files,
                                   const std::vector<std::string>& surfaceLines) {
    std::vector<long long> gaps(dl7Files.size(), 0);
    for (std::size_t i = 0; i < dl7Files.size(); ++i) {
        const std::string fileName = vcl::ExtractFileName(dl7Files[i]);
        std::size_t longest = 0;
        for (const std::string& line : surfaceLines) {
            if (line.size() <= 5)
                continue;
            const std::string name = line.substr(0, line.size() - 5);
            // The longest name found in the file name wins, so "dive12.dl7" takes the gap of
            // "dive12" and not that of "dive1"; between equal lengths the first line stays.
            if (name.size() > longest && fileName.find(name) != std::string::npos) {
                longest = name.size();
                gaps[i] = SurfaceGapSeconds(line);
            }
        }
    }
    return gaps;
}

// With gaps 0, a, b, 0, where a and b are too short to break a series, Position is 1, 2, 3, 1 and
// Head is 0, 0, 0, 3.
SeriesPlan PlanDl7Series(const std::vector<long long>& gaps) {
    SeriesPlan plan;
    const std::size_t n = gaps.size();
    plan.Position.assign(n, 0);
    plan.Count.assign(n, 0);
    plan.Head.assign(n, 0);
    int r = 0;
    std::size_t s = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Compared unsigned, as the data centre's tables always were: a negative gap also breaks the series.
        if (i == 0 || gaps[i] == 0 || static_cast<std::uint32_t>(gaps[i]) >= kSeriesBreakSeconds) {
            r = 1;
            s = i;
        } else {
            ++r;
        }
        plan.Position[i] = r;
        // The head's count grows with each member and ends as the series total; a later member
        // keeps the running count at its own place, so the example gives 3, 2, 3, 1.
        plan.Count[s] = r;
        plan.Count[i] = r;
        plan.Head[i] = static_cast<int>(s);
    }
    return plan;
}

// Only a segment numbered 1 changes: at position 3, "ZDH|1|" becomes "ZDH|3|".
std::string RenumberDl7Line(const std::string& line, int position) {
    static const char* const kDiveSegments[] = {"ZDH|1|", "ZDT|1|", "ZDD|1|", "ZSR|1|", "ADD|1|",
                                                "ADP|1|", "ADM|1|", "LNK|1|", "DOP|1|", "GPS|1|"};
    for (const char* segment : kDiveSegments)
        if (line.compare(0, 6, segment) == 0)
            return line.substr(0, 4) + std::to_string(position) + line.substr(5);
    return line;
}

// With count 3, "ZAR{containing dives}" becomes "ZAR{containing 3 dives}". A line already counted
// no longer matches and passes unchanged.
std::string CountDl7Series(const std::string& line, int count) {
    if (line.compare(0, 4, "ZAR{") != 0 || line.find("containing dives") == std::string::npos)
        return line;
    return line.substr(0, line.find("dives")) + std::to_string(count) + " dives}";
}

Dl7SeriesOutcome MergeDl7Series(const std::vector<std::string>& dl7Files, const SeriesPlan& plan,
                                const Dl7FileWriter& write) {
    Dl7SeriesOutcome outcome;
    // The existing files of each series in list order; a series whose first file is missing is led by its first
    // existing one, so its dives keep a file of their own.
    std::map<int, std::vector<std::size_t>> series;
    // The map sorts by head, so this list keeps the order in which the series first appear.
    std::vector<int> order;
    for (std::size_t i = 0; i < dl7Files.size() && i < plan.Head.size(); ++i) {
        if (!vcl::FileExists(dl7Files[i])) {
            outcome.Missing.push_back(dl7Files[i]);
            continue;
        }
        const int head = plan.Head[i];
        if (series.find(head) == series.end())
            order.push_back(head);
        series[head].push_back(i);
    }
    for (int head : order) {
        const std::vector<std::size_t>& members = series[head];
        const int count = static_cast<int>(members.size());
        std::string text;
        bool readAll = true;
        for (std::size_t k = 0; k < members.size(); ++k) {
            std::vector<std::string> lines;
            if (!ReadLines(dl7Files[members[k]], lines)) {
                readAll = false;
                break;
            }
            for (std::size_t l = 0; l < lines.size(); ++l) {
                std::string line = DeCriptoLinea(lines[l]);
                if (k == 0) {
                    line = CountDl7Series(line, count);
                } else {
                    if (l < kDl7HeaderLines)
                        continue;
                    // Numbered by place among the existing files, not by the plan's Position, so a
                    // missing file leaves no hole in the numbering.
                    line = RenumberDl7Line(line, static_cast<int>(k) + 1);
                }
                text += CriptoLinea(line) + "\r\n";
            }
        }
        const std::string& target = dl7Files[members[0]];
        // The merged-in files go only once the series file holds their dives.
        const bool written = readAll && (write ? write(target, text) : vcl::WriteFileAtomic(target, text));
        if (!written) {
            outcome.Failed.push_back(target);
            Report(MakeFinding(FindingKind::FailedOperation,
                               Text3{"La serie di immersioni del file " + target + " non è stata scritta.",
                                     "The dive series of the file " + target + " was not written.",
                                     "La série de plongées du fichier " + target + " n'a pas été écrite."}));
            // The series' other files stay on disk, and the remaining series are still merged.
            continue;
        }
        outcome.Written.push_back(target);
        for (std::size_t k = 1; k < members.size(); ++k)
            if (vcl::DeleteFile(dl7Files[members[k]]))
                outcome.Deleted.push_back(dl7Files[members[k]]);
    }
    return outcome;
}

}  // namespace research
