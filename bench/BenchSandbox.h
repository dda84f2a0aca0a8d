#pragma once
// Fresh folders for settings, documents and data, and a copy of the program folder, pointed at through the
// known-folder overrides: the benchmarks never touch the user's own. Boxes of the start are answered at once.
#include <unistd.h>
#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AllWindows.h"
#include "app/Main.h"
#include "vcl/Dispatch.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"

class Sandbox {
public:
    Sandbox() {
        namespace fs = std::filesystem;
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
        app::CreateAllWindows({"pelagor"});
        app::FreeAllWindows();
        vcl::FlushReleases();
    }
    ~Sandbox() {
        vcl::ResetGlobalState();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    bool Ok() const { return ok_; }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    bool ok_ = false;
};

// Starts to a shown, laid-out and painted frame, each measured from nothing to the frame on screen.
template <class State>
void MeasureStartsToShownFrame(State& state) {
    for (auto _ : state) {
        app::CreateAllWindows({"pelagor"});
        app::MainForm->Show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        app::FreeAllWindows();
        vcl::FlushReleases();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
