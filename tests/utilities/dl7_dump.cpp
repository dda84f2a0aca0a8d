// dl7-dump FILE: reads a DL7 file without any window and prints, in UTF-8, one line per dive
//     dive N samples S duration D maxdepth M valid V
// (N from 1, S the samples with their fillers, D the seconds from leaving to reaching the surface, M the trailer's
// maximum depth as kept, "-" when empty, V 1 when the file was read as valid), then one line per finding: what
// the reader reported ("finding: "), each line of its problem texts ("profile: ", "interval: ", "tank: ",
// "isodepth: ") and each problem or status flag set ("flag: " and its name). Texts are in English.
// Exit status 0 when the file was read; 1 with a one-line message when it cannot be read; 2 for a wrong command
// line. A reviewer's tool for DL7 files of other programs, built with the tests; not installed.
#include <cstdio>
#include <memory>
#include <string>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/KelDL7.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace {

void Print(const std::string& text) {
    std::printf("%s\n", vcl::Cp1252ToUtf8(text).c_str());
}

// Each non-empty line of a report text, after its label.
void PrintLines(const char* label, const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            Print(std::string(label) + ": " + text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dl7-dump FILE\n");
        return 2;
    }
    shared::State().Language.LanguageIndex = 1;
    const std::string path = vcl::Utf8ToCp1252(argv[1]);
    vcl::TStringList lines;
    {
        // The file's bytes go once they are lines: a file of many dives would otherwise be held twice.
        std::string bytes;
        if (!vcl::ReadFileBytes(path, bytes)) {
            std::fprintf(stderr, "dl7-dump: %s: cannot be read\n", argv[1]);
            return 1;
        }
        // A byte-order mark some editors put in front is no part of the first segment.
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            bytes.erase(0, 3);
        lines.SetText(bytes);
    }

    CollectedFindings found;
    const auto dl7 = std::make_unique<dl7::KelDL7>(path, lines);
    for (int n = 0; n < dl7->DiveCount; ++n) {
        const dl7::Dl7Dive& d = dl7->Dives[n];
        Print("dive " + std::to_string(n + 1) + " samples " + std::to_string(d.LastSampleIndex + 1) + " duration " +
              vcl::FloatToStr(d.DiveDurationSeconds) + " maxdepth " + (d.MaximumDepth.empty() ? "-" : d.MaximumDepth) +
              " valid " + (dl7->Valid ? "1" : "0"));
    }
    for (const Finding& f : found.Findings())
        PrintLines("finding", f.Text.En);
    PrintLines("profile", dl7->ProfileProblemsText);
    PrintLines("interval", dl7->IntervalProblemsText);
    PrintLines("tank", dl7->TankPressureRiseReport);
    for (int n = 0; n < dl7->DiveCount; ++n)
        PrintLines("isodepth", dl7->Dives[n].IsoDepthReport);
    const struct {
        const char* name;
        bool set;
    } flags[] = {
        {"GasSwitchLinesRepaired", dl7->GasSwitchLinesRepaired},
        {"FirstTankDropCorrected", dl7->FirstTankDropCorrected},
        {"TankPressureRiseFound", dl7->TankPressureRiseFound},
        {"ManyEqualDepths", dl7->ManyEqualDepths},
        {"ProfileProblem", dl7->ProfileProblem},
        {"DiveOrderWrong", dl7->DiveOrderWrong},
        {"DiveOverlap", dl7->DiveOverlap},
        {"RecordingIntervalInvalid", dl7->RecordingIntervalInvalid},
        {"IntervalMismatch", dl7->IntervalMismatch},
        {"TooManyDives", dl7->TooManyDives},
        {"GasSwitchesCut", dl7->GasSwitchesCut},
    };
    for (const auto& flag : flags)
        if (flag.set)
            Print(std::string("flag: ") + flag.name);
    return 0;
}
