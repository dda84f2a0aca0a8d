// The reading stage of the dive-log import without its windows: any bytes as a SmartTrak file's name and as the
// lines of a CSV logbook (the name, a NUL, then the lines). The first byte picks the language, whether a chained
// dive's saturation state file lies where the profile names it, and the atmospheric pressure the window would
// answer. A start taken from the name lies within its fields' ranges and is a calendar date; a question is asked
// only when neither the name nor the state gives the start, and its answer is the site's pressure; the water
// follows the pressure. A logbook the reader does not write leaves the staging area as it was; one it refuses
// marks it invalid and changes nothing else; an accepted one stages exactly its dives, within the area, each
// from its own values and nothing of the file before; staging it again gives the same.
#include <unistd.h>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "common/Reporter.h"
#include "dl7/ImportStaging.h"
#include "import/divelog/DiveLogStaging.h"
#include "import/divelog/LogBookCsvReader.h"
#include "import/roads/ImportState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/DateUtils.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

#include "HarnessText.h"
#include "LanguageStandIn.h"
#include "LogBookConversions.h"
#include "ScratchFolder.h"

using namespace common;
using namespace profile;
using namespace imports;

// The program's tables the import state's units refer to (the gas table's storage is xmldialects_tables.cpp's).
DecoMethodTableData profile::DecoMethodTable;

// The long date text of the current dive (its unit holds the month and day names as Windows-1252 texts).
namespace {

std::string StateFile() {
    static const std::string file = [] {
        const std::string path = ScratchFolder("divelog") + "/2021-07-14 09-30-00 SmartTrak.txt";
        std::ofstream(path) << "x";
        return path;
    }();
    return file;
}

// What an earlier file left in the area.
void FillStale(dl7::ImportStaging& s) {
    s.DiveCount = 7;
    s.StagedFileName = "earlier.dl7";
    s.DiverNameFamilyName = "Earlier";
    s.TimeZone = "+0100";
    s.StagingValid = true;
    s.MoreDivesThanStaged = true;
    s.GasSwitchesCut = true;
    for (std::size_t n = 0; n < s.Dives.size(); ++n) {
        dl7::StagedDive& d = s.Dives[n];
        d.TankVolume = "15";
        d.LeaveSurface = "19990101000000";
        d.LastProfileRowIndex = 9;
    }
}

void CheckStart(const std::string& name) {
    DiveMoment start{};
    CollectedFindings findings;
    if (!StartFromSmartTrakName(name, start))
        return;
    const int low[6] = {1, 1, 1, 0, 0, 0}, high[6] = {99999, 12, 31, 23, 59, 59};
    for (int k = 0; k < 6; ++k)
        FUZZ_CHECK(start[k] >= low[k] && start[k] <= high[k]);
    vcl::TDateTime date;
    FUZZ_CHECK(vcl::TryEncodeDate(start[0], start[1], start[2], date));
    FUZZ_CHECK(findings.Findings().empty());
}

void CheckSettle(const std::string& name, std::uint8_t pick) {
    CollectedFindings findings;
    const bool chained = pick & 4;
    profile::State().Main.ImportedProfileFile = chained ? StateFile() : std::string();
    const float answer = 0.6f + 0.5f * static_cast<float>(pick >> 3) / 31.0f;
    int picked = 0, asked = 0;
    SmartTrakStartQuestions questions;
    questions.PickStart = [&picked] {
        ++picked;
        return DiveMoment{2020, 2, 29, 10, 0, 0};
    };
    questions.AskAtmosphericPressure = [&asked, answer](float proposed) {
        ++asked;
        FUZZ_CHECK(proposed == 1.033f);
        return answer;
    };
    DiveMoment fromName{};
    const bool named = StartFromSmartTrakName(name, fromName);
    SettleSmartTrakStart(name, questions);
    const ImportMainMembers& main = imports::State().Main;
    const ProfileSampleArrays& site = SampleArrays();
    FUZZ_CHECK(picked == (named || chained ? 0 : 1));
    FUZZ_CHECK(asked == (named || chained ? 0 : 1));
    if (named)
        FUZZ_CHECK(main.DiveStartDateTime == fromName);
    if (!named && !chained)
        FUZZ_CHECK((main.DiveStartDateTime == DiveMoment{2020, 2, 29, 10, 0, 0}));
    FUZZ_CHECK(site.SurfacePressure == (asked ? answer : 1.033f));
    FUZZ_CHECK(site.WaterSpecificWeight == (site.SurfacePressure < 0.9458f ? 1.0f : 1.0256426f));
    FUZZ_CHECK(main.DiveStartStamp.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
}

void CheckLogBook(const std::vector<std::string>& lines) {
    static const LogBookCsvConversions conversions = HarnessLogBookConversions();
    static const auto staging = std::make_unique<dl7::ImportStaging>();
    LogBookCsvResult read;
    try {
        read = ReadLogBookCsv(lines, "fuzz.csv", conversions);
    } catch (const vcl::ConvertError&) {
        return;
    }
    dl7::ImportStaging& s = *staging;
    FillStale(s);
    StageLogBook(read, s);
    if (!read.Written) {
        FUZZ_CHECK(s.StagingValid && s.DiveCount == 7 && s.StagedFileName == "earlier.dl7");
        return;
    }
    if (!read.Valid || read.DiveCount < 1) {
        FUZZ_CHECK(!s.StagingValid && s.DiveCount == 7 && s.StagedFileName == "earlier.dl7");
        return;
    }
    FUZZ_CHECK(s.StagingValid && s.DiveCount == read.DiveCount);
    FUZZ_CHECK(s.DiveCount >= 1 && s.DiveCount <= static_cast<int>(s.Dives.size()));
    FUZZ_CHECK(s.DiveCount <= static_cast<int>(read.Dives.size()));
    FUZZ_CHECK(s.MoreDivesThanStaged == read.ManyDives && !s.GasSwitchesCut);
    FUZZ_CHECK(s.DiverNameFamilyName.empty() && s.TimeZone.empty() && s.StagedFileName == read.FileName);
    for (int k = 0; k < s.DiveCount; ++k) {
        const dl7::StagedDive& d = s.Dives[static_cast<std::size_t>(k)];
        const LogBookCsvDive& from = read.Dives[static_cast<std::size_t>(k)];
        FUZZ_CHECK(d.TankVolume.empty());
        FUZZ_CHECK(d.LeaveSurface == from.LeaveSurface && d.MaximumDepth == from.MaximumDepth);
        FUZZ_CHECK(d.LastProfileRowIndex == from.SampleCount - 1);
        FUZZ_CHECK(d.DiveTrailerExportSequence == std::to_string(k));
        FUZZ_CHECK(dl7::ColumnText(d.ProfileColumns.ProfileDepthColumn) == from.DepthColumn);
    }
    // Staged again over its own staging: the same.
    const int count = s.DiveCount;
    const std::string depth = dl7::ColumnText(s.Dives[0].ProfileColumns.ProfileDepthColumn);
    StageLogBook(read, s);
    FUZZ_CHECK(s.StagingValid && s.DiveCount == count &&
               dl7::ColumnText(s.Dives[0].ProfileColumns.ProfileDepthColumn) == depth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    shared::State().Language.LanguageIndex = pick % 3;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string name(rest.substr(0, nul));
    CheckStart(name);
    CheckSettle(name, pick);
    if (nul != std::string_view::npos) {
        const std::vector<std::string> lines = SplitLines(rest.substr(nul + 1));
        CheckLogBook(lines);
        // The interval: 20 s a line for the Italian SmartTrak export, 4 s for the others, times the step.
        const int step = 1 + pick % 5;
        const float interval = SmartTrakInterval(lines, step);
        FUZZ_CHECK(interval == static_cast<float>(step * 4) || interval == static_cast<float>(step * 20));
    }
    return 0;
}
