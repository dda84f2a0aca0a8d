/*
 * Picks gradient percentages out of a computed profile and writes them as one text file per
 * enabled method. Writing, finding and deleting all build their paths with MethodGradientFileName,
 * so a change of the name there reaches all three. The folder is joined to the name by plain
 * concatenation and must end in its separator.
 */
#include "profile/methods/GradientFiles.h"

#include <algorithm>

#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

constexpr int kMethods = 16;

}  // namespace

int GradientCompartmentCount(int m) {
    return std::clamp<int>(DecoMethodTable.CompartmentCount[m], 0, ProfileCompartments);
}

float GradientFactorPercent(const Immersione& doc, int m, int c, int s) {
    return shared::State().OptionFlags.GradientsOnPartialPressure ? doc.CompartmentInspiredGradientPercent[m][c][s]
                                                                  : doc.CompartmentGradientPercent[m][c][s];
}

std::string MethodGradientFileName(int m) {
    return std::string("Metodo ") + (m < 10 ? "0" : "") + vcl::IntToStr(m) + ".txt";
}

std::vector<std::string> MethodGradientFileLines(const Immersione& doc, int m, int s) {
    std::vector<std::string> lines{DecoMethodTable.MethodName[m]};
    // Sample s is included, so s = 0 gives the name line and one sample line. A larger s than the
    // profile can hold is cut to the last sample, and a negative one leaves the name line alone.
    const int last = std::min(s, ProfileSamples - 1);
    for (int i = 0; i <= last; ++i) {
        // Elapsed times are in seconds: 90 is written as 1.5 minutes.
        std::string line = FormatFixed(doc.SampleElapsedTime[i] / 60, 1, 1, 2);
        for (int c = 0; c < GradientCompartmentCount(m); ++c)
            line += "\t" + FormatFixed(GradientFactorPercent(doc, m, c, i), 1, 1, 1);
        lines.push_back(line);
    }
    return lines;
}

bool WriteMethodGradientFiles(const Immersione& doc, int s, const std::string& folder) {
    bool all = true;
    for (int m = 0; m < kMethods; ++m) {
        if (!DecoMethodTable.MethodEnabled[m])
            continue;
        vcl::TStringList list;
        for (const std::string& line : MethodGradientFileLines(doc, m, s))
            list.Add(line);
        // The save stands before `all` so that it runs even after an earlier failure; the other
        // way round, one failed file would keep the remaining methods from being written.
        all = list.SaveToFile(folder + MethodGradientFileName(m)) && all;
    }
    return all;
}

bool AnyMethodGradientFile(const std::string& folder) {
    for (int m = 0; m < kMethods; ++m)
        if (vcl::FileExists(folder + MethodGradientFileName(m)))
            return true;
    return false;
}

void DeleteMethodGradientFiles(const std::string& folder) {
    // Goes through all sixteen numbers whatever is enabled now, so the file of a method disabled
    // since it was written is removed too.
    for (int m = 0; m < kMethods; ++m) {
        const std::string path = folder + MethodGradientFileName(m);
        if (vcl::FileExists(path))
            vcl::DeleteFile(path);
    }
}

}  // namespace profile
