// The start of the program up to its shown frame with every window created, and a tick of the main timer with
// nothing to do (it runs every 300 ms for the whole run, so it must cost next to nothing).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AllWindows.h"
#include "app/Main.h"
#include "vcl/Dispatch.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"

namespace {

namespace fs = std::filesystem;

// Fresh folders for settings, documents and data, and a copy of the program folder, pointed at through the
// known-folder overrides: the benchmarks never touch the user's own. Boxes of the start are answered at once.
class Sandbox {
public:
    Sandbox() {
        const fs::path data = fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "data";
        root_ = fs::temp_directory_path() / ("pelagor-bench-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (auto [name, variable] : {std::pair{"documents", "PELAGOR_DOCUMENTS_DIR"},
                                      {"desktop", "PELAGOR_DESKTOP_DIR"},
                                      {"appdata", "PELAGOR_APPDATA_DIR"},
                                      {"user", "PELAGOR_USER_DIR"},
                                      {"config", "PELAGOR_CONFIG_DIR"}}) {
            fs::create_directories(root_ / name);
            ::setenv(variable, (root_ / name).c_str(), 1);
        }
        std::error_code ec;
        fs::copy(data, root_ / "program", fs::copy_options::recursive, ec);
        ok_ = !ec;
        ::setenv("PELAGOR_PROGRAM_DIR", (root_ / "program").c_str(), 1);
        vcl::modal::SetScripted(true);
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        // The first start of a user copies settings and samples; the measured starts are later ones.
        CreateAllWindows({"pelagor"});
        FreeAllWindows();
        vcl::FlushReleases();
    }
    ~Sandbox() {
        vcl::ResetGlobalState();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    bool Ok() const { return ok_; }

private:
    fs::path root_;
    bool ok_ = false;
};

void StartUpToShownFrame(benchmark::State& state) {
    Sandbox sandbox;
    if (!sandbox.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    for (auto _ : state) {
        CreateAllWindows({"pelagor"});
        MainForm->Show();
        // The frame is laid out and painted.
        QApplication::processEvents();
        state.PauseTiming();
        FreeAllWindows();
        vcl::FlushReleases();
        QApplication::processEvents();
        state.ResumeTiming();
    }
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
