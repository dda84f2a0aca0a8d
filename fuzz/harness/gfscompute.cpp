// A profile file opened as File-Open opens it: any bytes as a .gfs file of any of the three layouts, read and
// checked by the opening, computed for every enabled method (or all sixteen), looked up in the air tables,
// reported and scaled for the chart. What the diver is shown of an accepted record must be numbers: finite
// tensions, stops, times and scales, no stop below the deepest depth reached, and a report.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Check.h"
#include "LanguageStandIn.h"
#include "common/Reporter.h"
#include "profile/computation/Immersione.h"
#include "profile/files/GfsRecord.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/InitialTensionsEditor.h"
#include "profile/report/ChartScale.h"
#include "profile/report/DiveReport.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;

namespace {

// One input in this many computes all sixteen methods rather than the ones the program enables.
constexpr unsigned kAllMethodsOneIn = 4;

// A ceiling may lie one stop level below the deepest pressure reached (the levels are whole steps), plus a
// rounding hair; anything deeper would send the diver down to decompress.
constexpr float kCeilingSlack = 0.001f;

// The scratch folder of this process, removed when it ends.
struct Scratch {
    std::filesystem::path Folder;
    Scratch() {
        std::error_code ec;
        const std::filesystem::path shm("/dev/shm");
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        Folder = base / ("pelagor-gfscompute-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder, ec);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
};

// The first byte picks a layout whose size the rest is cut or zero-padded to (so short inputs reach every
// layout), or takes the rest as it is, as the decoding harness does.
std::string Shaped(unsigned pick, std::string rest) {
    const std::size_t sizes[] = {GfsRecordSize, GfsVersionASize, GfsVersionBSize};
    if (pick % 4 == 3)
        return rest;
    rest.resize(sizes[pick % 4], '\0');
    return rest;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool Finite(float v) {
    return std::isfinite(v);
}

void CheckComputed(const Immersione& doc, const int n) {
    float deepest = 0;  // gauge pressure at the site, kg/cm2
    for (int s = 0; s < n; ++s) {
        FUZZ_CHECK(Finite(doc.SampleAmbientPressure[s]) && Finite(doc.SampleDepth[s]));
        FUZZ_CHECK(Finite(doc.SampleElapsedTime[s]));
        deepest = std::max(deepest, doc.SampleAmbientPressure[s] - doc.SiteAtmosphericPressure);
    }
    const bool ownMValues =
        doc.Record.Percentage_of_value_M >= 100 && doc.Record.Percentage_of_the_gradient_of_value_M >= 100;
    for (int m = 0; m < MethodCapacity; ++m) {
        if (!DecoMethodTable.MethodEnabled[m])
            continue;
        const int compartments = std::clamp<int>(DecoMethodTable.CompartmentCount[m], 0, ProfileCompartments);
        const float step = DecoMethodTable.StopPressureStep[m] * doc.SiteAtmosphericPressure / 1.033f;
        for (int s = 0; s < n; ++s) {
            for (int c = 0; c < compartments; ++c)
                FUZZ_CHECK(Finite(doc.CompartmentTension[m][c][s]));
            FUZZ_CHECK(Finite(doc.FirstStopPressure[m][s]) && doc.FirstStopPressure[m][s] >= 0);
            FUZZ_CHECK(Finite(doc.FirstStopTime[m][s]) && Finite(doc.MethodNoDecoTime[m][s]));
            FUZZ_CHECK(Finite(doc.TotalAscentTime[m][s]) && Finite(doc.TotalAscentGas[m][s]));
            FUZZ_CHECK(doc.MethodDeepestStop[m][s] >= 0 && doc.MethodDeepestStop[m][s] < StopLevels);
            for (int i = 0; i < StopLevels; ++i)
                FUZZ_CHECK(Finite(doc.StopTime[m][s][i]));
            // Tensions taken up in this dive alone are tolerated at or above its deepest point.
            if (ownMValues && !doc.InitialTensionsPresent[m])
                FUZZ_CHECK(doc.FirstStopPressure[m][s] <= deepest + step + kCeilingSlack);
        }
    }
    for (int t = 0; t < AirTableMethods; ++t)
        for (int s = 0; s < n; ++s)
            for (int e = 0; e < TableStopEntries; ++e)
                FUZZ_CHECK(Finite(doc.TableStopSeconds[t][s][e]) && doc.TableStopSeconds[t][s][e] >= 0);
}

void CheckChartScale(const Immersione& doc, const int n) {
    FUZZ_CHECK(Finite(doc.PressureScaleRatio) && doc.PressureScaleRatio > 0);
    FUZZ_CHECK(Finite(doc.PressurePerMetreRatio) && doc.PressurePerMetreRatio > 0);
    for (int s = 0; s < n; ++s)
        FUZZ_CHECK(Finite(doc.SamplePressureFraction[s]));
    if (!ChartDrawable(doc))
        return;
    const ChartGeometry g = ComputeChartGeometry(1024, 768, n);
    FUZZ_CHECK(Finite(g.XStep) && g.XStep > 0 && g.PlotHeight > 0 && g.BandHeight > 0);
    const float interval = doc.Record.Interval_between_samplings_seconds;
    FUZZ_CHECK(TimeGridStep(n, interval) >= 1);
    const std::vector<int> minutes = TimeGridMinutes(n, interval);
    FUZZ_CHECK(!minutes.empty() && minutes.size() <= static_cast<std::size_t>(n) + 1);
}

}  // namespace

// The windows the opening may reach: with findings collected, none may be shown.
namespace common {
std::string CurrentSlot() {
    return shared::State().Language.LanguageSlots[static_cast<std::size_t>(CurrentLanguage())];
}
// A name the mixture table does not know is shown as the record holds it.
std::string TranslateToCurrent(const std::string& text) {
    return text;
}
// The chained dive's questions are answered "no": the state beside a file is then left unused.
bool AskQuestion(const std::string&) {
    return false;
}
}  // namespace common
void profile::ShowInitialTensionsEditor(ProfileMainMembers&) {
    FUZZ_CHECK(!"the initial tensions editor was opened for a file");
}
namespace vcl {
void ShowMessage(const std::string&) {
    FUZZ_CHECK(!"a message box was asked for while findings are collected");
}
}  // namespace vcl

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    static Scratch scratch;
    const unsigned options = data[1];
    const std::string file = Shaped(data[0], std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
    const std::string path = (scratch.Folder / "dive.gfs").string();
    std::error_code ec;
    std::filesystem::remove_all(scratch.Folder, ec);
    std::filesystem::create_directories(scratch.Folder, ec);
    FUZZ_CHECK(WriteWhole(path, file));

    // The program's tables as they are once it has started, with every method switched on for some inputs.
    vcl::ResetGlobalState();
    shared::State().Language.LanguageIndex = static_cast<int>(options % 3);
    if ((options / 3) % kAllMethodsOneIn == 0)
        for (int m = 0; m < MethodCapacity; ++m)
            DecoMethodTable.MethodEnabled[m] = 1;
    CopyRevision6Tables();
    for (int m = 0; m < MethodCapacity; ++m)
        ConvertMValuesToAB(m);
    CollectedFindings found;

    std::unique_ptr<Immersione> doc;
    try {
        doc = std::make_unique<Immersione>(path);
        if (doc->OpenRefused) {
            FUZZ_CHECK(!found.Findings().empty());  // a refused file is said so
            return 0;
        }
        const int n = doc->Record.Number_of_samplings;
        FUZZ_CHECK(n >= 0 && n <= ProfileSamples);
        CheckComputed(*doc, n);
        const int last = BuildDiveReport(*doc, doc->SelectedMethod, n);
        FUZZ_CHECK(last >= 1 && last < ReportLineCapacity);
        bool shown = false;
        for (int i = 0; i < last; ++i)
            shown = shown || !doc->ReportLines[i].empty();
        FUZZ_CHECK(shown);
        CheckChartScale(*doc, n);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "exception: %s\n", e.what());
        FUZZ_CHECK(!"an exception escaped the opening, computation or report");
    }
    return 0;
}
