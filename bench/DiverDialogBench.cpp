// Opening a stored diver into the diver dialog (his record built and shown on the personal pages) and one
// activation of the dialog, which runs again after every window the dialog opens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchSandbox.h"
#include "ResearchBenchSession.h"
#include "common/SharedState.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace {

// A session with one stored diver, and the diver dialog with its hooks installed.
class DialogSession {
public:
    DialogSession() {
        namespace fs = std::filesystem;
        const fs::path root = sandbox_.Root();
        PointResearchFilesAt(root / "data");
        AnswerSessionDialog();
        { const research::Sessione session; }
        PagesDlgMod = new TPagesDlgMod();
        InstallDiverDialogHooks();
        research::DiverPages().ShowModal = [] { return false; };
        shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
        research::Subacqueo diver;
        diver.values[6] = "ALFA";
        diver.values[7] = "BETA";
        diver.values[14] = "31-05-1970";
        diver.values[11] = "ITALIA";
        diver.Save();
        vcl::TStringList list;
        list.Add(diver.DiverKey);
        list.SaveToFile(shared::State().ProgramPaths.DiverListFile);
    }
    ~DialogSession() {
        delete PagesDlgMod;
        PagesDlgMod = nullptr;
    }

private:
    Sandbox sandbox_;
};

void OpenStoredDiver(benchmark::State& state) {
    DialogSession session;
    for (auto _ : state) {
        shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
        research::State().Diver.DiverDialogShowing = false;
        research::Subacqueo diver;
        benchmark::DoNotOptimize(diver.Complete);
    }
}
BENCHMARK(OpenStoredDiver)->Unit(benchmark::kMicrosecond);

void ActivateDiverDialog(benchmark::State& state) {
    DialogSession session;
    for (auto _ : state)
        PagesDlgMod->FormActivate(PagesDlgMod);
}
BENCHMARK(ActivateDiverDialog)->Unit(benchmark::kMicrosecond);

}  // namespace
