// The start of the program up to its shown frame with every window created, and a tick of the main timer with
// nothing to do (it runs every 300 ms for the whole run, so it must cost next to nothing).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSandbox.h"
#include "app/AllWindows.h"
#include "app/Main.h"
#include "vcl/Dispatch.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"

using namespace app;

namespace {

void StartUpToShownFrame(benchmark::State& state) {
    Sandbox sandbox;
    if (!sandbox.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    MeasureStartsToShownFrame(state);
}
BENCHMARK(StartUpToShownFrame)->Unit(benchmark::kMillisecond);

void MainTimerTickWithNothingToDo(benchmark::State& state) {
    Sandbox sandbox;
    if (!sandbox.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    CreateAllWindows({"pelagor"});
    MainForm->TimerMain.SetEnabled(false);
    MainForm->Show();
    QApplication::processEvents();
    for (auto _ : state)
        MainForm->TimerMainTimer(nullptr);
    FreeAllWindows();
    vcl::FlushReleases();
}
BENCHMARK(MainTimerTickWithNothingToDo)->Unit(benchmark::kMicrosecond);

}  // namespace
