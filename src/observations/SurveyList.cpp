/*
 * Reads, writes and searches the text file that lists a dive's surveys, one path a line.
 */
#include "observations/SurveyList.h"

#include <algorithm>

#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

namespace observations {

bool ReadSurveyList(const std::string& path, std::vector<std::string>& lines) {
    // Emptied before anything can fail, so a false result never leaves older lines with the
    // caller.
    lines.clear();
    if (!vcl::FileExists(path))
        return false;
    vcl::TStringList list;
    if (!common::LoadStationLines(path, list))
        return false;
    lines = list.Lines();
    // The stable sort leaves lines that compare equal in their file order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return vcl::AnsiCompareText(a, b) < 0; });
    return true;
}

// Writes the lines in the order given; keeping them sorted is up to the caller.
void WriteSurveyList(const std::string& path, const std::vector<std::string>& lines) {
    vcl::TStringList list;
    list.SetLines(lines);
    if (!list.SaveToFile(path))
        common::Report(common::MakeFinding(common::FindingKind::FailedOperation, "Error writing file " + path + "."));
}

// Compares whole paths and returns the first match, so of a duplicate only the earlier line is
// found.
int FindSurveyInList(const std::vector<std::string>& lines, const std::string& file) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (vcl::AnsiSameText(lines[i], file))
            return static_cast<int>(i);
    return -1;
}

}  // namespace observations
