// The roads a long session repeats, each a hundred times in one process with the windows and hooks of a start:
// a profile opened through File-Open and closed, the session window opened by the Forms command and left, the
// diver dialog opened on a stored diver from the session window and cancelled; and the start itself. Whatever an
// opening registers and its closing keeps (a form, an observer, a record) makes the later openings dearer or the
// heap larger: each cycle is timed on its own, and what the program holds is read after the first and the last.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <QApplication>
#include <QPixmapCache>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "GfsFixtures.h"
#include "app/AllWindows.h"
#include "app/Main.h"
#include "common/SharedState.h"
#include "profile/files/GfsRecord.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "research/windows/SessionForm1.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Dispatch.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

namespace {

constexpr int kCycles = 100;
const std::string kDiverKey = "ALFA BETA 1970-05-31";

double HeapInUseKilobytes() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

double ProcessorSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// What a closed window leaves for the event loop (its release, the platform's deferred deletes) is done before
// the next cycle, as the running program's loop does between two commands.
void SettleEvents() {
    vcl::FlushReleases();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The program started on the sandbox and its frame shown; with `session`, a session of the data folder with one
// complete stored diver in group 001, as the station keeps it between two Forms commands.
class StartedProgram {
public:
    explicit StartedProgram(bool session) {
        app::StartApplication({"pelagor"});
        vcl::modal::Answer(vcl::mrOk);  // the splash
        app::MainForm->Show();
        SettleEvents();
        if (session)
            MakeSession();
        vcl::modal::ClearRecords();
    }
    ~StartedProgram() {
        SettleEvents();
        while (app::MainForm && app::MainForm->MDIChildCount() > 0)
            vcl::Free(app::MainForm->MDIChildren(app::MainForm->MDIChildCount() - 1));
        app::FreeAllWindows();
        SettleEvents();
    }
    const std::filesystem::path& Root() const { return sandbox_.Root(); }
    bool Ok() const { return sandbox_.Ok(); }

private:
    void MakeSession() {
        vcl::modal::Script([](vcl::ModalRequest& r) {
            auto* form = dynamic_cast<research::TSessionForm1*>(r.subject);
            if (!form)
                return static_cast<int>(vcl::mrCancel);
            form->ComboBoxEdit2.SetText("F001");
            form->Edit3.SetText("XYZ");
            form->OKBtnClick(&form->OKBtn);
            return static_cast<int>(vcl::mrOk);
        });
        const research::Sessione session;
        common::shared::ProgramPaths& p = common::shared::State().ProgramPaths;
        common::shared::State().CurrentDiverSlots.DiverKey = kDiverKey;
        // Stored as an enrolment stores him: without the dialog that registers a new diver.
        const research::DiverPagesHooks pages = research::DiverPages();
        research::DiverPages() = research::DiverPagesHooks();
        {
            research::Subacqueo diver;
            const std::pair<int, const char*> filled[] = {
                {3, "D4"},     {5, "SI"},      {6, "ALFA"},        {7, "BETA"},   {8, "VIA ROMA 1"}, {9, "ROMA_RM"},
                {10, "00100"}, {11, "ITALIA"}, {14, "31-05-1970"}, {15, "M"},     {16, "180"},       {17, "80"},
                {19, "1998"},  {20, "AOWD"},   {122, "MEDICO"},    {123, "PADI"}, {126, "SCUOLA"}};
            for (const auto& [n, v] : filled)
                diver.values[static_cast<std::size_t>(n)] = v;
            diver.DataBlock[0] = "001";
            diver.DataBlock[1] = "1";
            diver.DataBlock[2] = "1";
            diver.Changed = true;
            diver.Save();
        }
        research::DiverPages() = pages;
        research::Sessione(research::Sessione::OpenOnly{}).AddDiver();
        WriteText(p.DiverListFile, kDiverKey + "\r\n");
        WriteText(session.GroupsListFile, "001 " + kDiverKey + "\r\n");
        // The standard profiles and the names list are installed already (a later start of the station).
        WriteText(p.ProfileListFile.substr(0, p.ProfileListFile.size() - 4) + " a 42 mt.txt", "");
        WriteText(p.NameListFile, "");
    }

    Sandbox sandbox_;
};

// What a cycle may leave behind: the heap in use (Qt's pixmap cache left out: it keeps the scaled pictures of
// every icon drawn, up to its own limit of some megabytes, and gives them back only when full), the widgets, and
// the forms the application and the screen hold.
struct Kept {
    double heapKilobytes = 0;
    double widgets = 0;
    double forms = 0;
    static Kept Now() {
        QPixmapCache::clear();
        return {HeapInUseKilobytes(), static_cast<double>(QApplication::allWidgets().size()),
                static_cast<double>(vcl::Application().ComponentCount() + vcl::Screen().FormCount())};
    }
};

double Mean(const std::vector<double>& v, std::size_t from, std::size_t to) {
    return std::accumulate(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to), 0.0) /
           static_cast<double>(to - from);
}

// Runs `cycle` once to build its windows, then once an iteration, each cycle timed alone; reports the first and
// the hundredth, the means of the first and last ten, and what the last cycle holds that the first did not.
void MeasureRepeatedRoad(benchmark::State& state, const std::function<void()>& cycle) {
    cycle();
    SettleEvents();
    // A dialog the cycles did not answer would make them another road: it is counted and named.
    int unexpected = 0;
    std::string lastUnexpected;
    vcl::modal::SetUnexpectedHandler([&](const vcl::ModalRequest& r) {
        ++unexpected;
        lastUnexpected = r.title + " | " + r.text;
    });
    std::vector<double> wall, processor;
    Kept first, last;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double startProcessor = ProcessorSeconds();
        cycle();
        SettleEvents();
        if (vcl::modal::PendingSteps() > 0)
            state.SkipWithError("a dialog the cycle answers did not open");
        processor.push_back((ProcessorSeconds() - startProcessor) * 1e3);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        // The script's record of every dialog is the test seam's, not the program's.
        vcl::modal::ClearRecords();
        last = Kept::Now();
        if (wall.size() == 1)
            first = last;
        state.ResumeTiming();
    }
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
    if (wall.size() < 20) {
        state.SkipWithError("fewer than 20 cycles");
        return;
    }
    const std::size_t n = wall.size();
    state.counters["first_ms"] = wall.front();
    state.counters["hundredth_ms"] = wall.back();
    state.counters["first_cpu_ms"] = processor.front();
    state.counters["hundredth_cpu_ms"] = processor.back();
    state.counters["first10_ms"] = Mean(wall, 0, 10);
    state.counters["last10_ms"] = Mean(wall, n - 10, n);
    state.counters["first10_cpu_ms"] = Mean(processor, 0, 10);
    state.counters["last10_cpu_ms"] = Mean(processor, n - 10, n);
    state.counters["kept_KB"] = last.heapKilobytes - first.heapKilobytes;
    state.counters["widgets_kept"] = last.widgets - first.widgets;
    state.counters["forms_kept"] = last.forms - first.forms;
    state.counters["unexpected"] = unexpected;
    if (unexpected > 0)
        state.SetLabel("unexpected dialog: " + lastUnexpected);
}

// The start itself, as StartUpToShownFrame repeats it: every window the start builds is freed again.
void ProgramStartedAndFreedHundredTimes(benchmark::State& state) {
    Sandbox sandbox;
    if (!sandbox.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    MeasureRepeatedRoad(state, [] {
        app::CreateAllWindows({"pelagor"});
        vcl::modal::Answer(vcl::mrOk);  // the splash
        app::MainForm->Show();
        QCoreApplication::processEvents();
        app::FreeAllWindows();
    });
}
BENCHMARK(ProgramStartedAndFreedHundredTimes)->Iterations(kCycles)->Unit(benchmark::kMillisecond);

void ProfileOpenedAndClosedHundredTimes(benchmark::State& state) {
    StartedProgram program(false);
    if (!program.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    const std::string file = (program.Root() / "documents" / "Tuffo.gfs").string();
    WriteText(file, std::string(profile::GfsBytes(gfsfixtures::AirSquareDive())));
    MeasureRepeatedRoad(state, [&file] {
        app::MainForm->OpenDialog.FileName = file;
        app::MainForm->FileOpen1Execute(app::MainForm);
        if (vcl::TForm* child = app::MainForm->ActiveMDIChild())
            child->Close();
    });
    state.counters["children_left"] = app::MainForm->MDIChildCount();
}
BENCHMARK(ProfileOpenedAndClosedHundredTimes)->Iterations(kCycles)->Unit(benchmark::kMillisecond);

void SessionWindowOpenedAndLeftHundredTimes(benchmark::State& state) {
    StartedProgram program(true);
    if (!program.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    MeasureRepeatedRoad(state, [&state] {
        // The session window lists the diver; it is left by its close box, and the session stays open.
        vcl::modal::Script([&state](vcl::ModalRequest& r) {
            if (r.subject != research::SubForm)
                state.SkipWithError("another window than the session window opened");
            return static_cast<int>(vcl::mrCancel);
        });
        vcl::modal::Answer(vcl::mrNo);  // not closing the session now
        app::MainForm->FileFormsExecute(app::MainForm);
    });
}
BENCHMARK(SessionWindowOpenedAndLeftHundredTimes)->Iterations(kCycles)->Unit(benchmark::kMillisecond);

void DiverDialogOpenedAndCancelledHundredTimes(benchmark::State& state) {
    StartedProgram program(true);
    if (!program.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    research::SubForm->RefreshDiverList();
    MeasureRepeatedRoad(state, [&state] {
        vcl::modal::Script([&state](vcl::ModalRequest& r) {
            if (r.subject != research::PagesDlgMod) {
                state.SkipWithError("another window than the diver dialog opened");
                return static_cast<int>(vcl::mrCancel);
            }
            research::PagesDlgMod->CancelBtn.Click();
            return static_cast<int>(vcl::mrCancel);
        });
        research::SubForm->CheckListBoxSub.SetItemIndex(0);
        research::SubForm->CheckListBoxSubDblClick(research::SubForm);
    });
}
BENCHMARK(DiverDialogOpenedAndCancelledHundredTimes)->Iterations(kCycles)->Unit(benchmark::kMillisecond);

}  // namespace
