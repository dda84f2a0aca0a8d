// One tick of the main timer while a new simulated profile is traced, as a user does it: File, New with the
// proposed parameters, the descent speed chosen on the dive-computer panel, then the timer traces one sample a
// tick, redrawing the profile window, the panel (values, captions, hints, colours) and the charts it shows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QTime>

#include "BenchSandbox.h"
#include "app/Main.h"
#include "app/Settings.h"
#include "app/StartBox.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "vcl/FileUtils.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace app;

namespace {

void SetUserValue(const std::string& name, const std::string& value) {
    vcl::TRegistry reg;
    reg.SetRootKey(vcl::HKEY_CURRENT_USER);
    if (reg.OpenKey(app::kSettingsKey, true))
        reg.WriteString(name, value);
}

// A new profile made through File, New (its boxes answered OK, the date and time chosen) and its descent
// started at the stepper's fastest speed.
TMDIChild* NewTracedProfile() {
    vcl::modal::Answer(vcl::mrOk);
    if (!vcl::FileExists(TPreferencesForm::SummaryFile()))
        vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);  // the parameters as proposed
    vcl::modal::Script([](vcl::ModalRequest&) {
        DataTimePickerForm->DatePicker.Edit()->setDate(QDate(2016, 2, 1));
        DataTimePickerForm->TimePicker.Edit()->setTime(QTime(10, 30, 0));
        return int(vcl::mrOk);
    });
    MainForm->FileNew1.Execute();
    auto* window = MainForm->MDIChildCount() > 0 ? dynamic_cast<TMDIChild*>(MainForm->MDIChildren(0)) : nullptr;
    if (!window || !ComputerForm1)
        return nullptr;
    ComputerForm1->PiuMenoVel.SetPosition(-10);
    ComputerForm1->PiuMenoVelClick(nullptr, vcl::btNext);
    return window;
}

// Every box a tick opens (warnings) is answered OK, however many there are, while `answering` holds. The save
// dialog a traced dive's close offers is cancelled: the benchmark stores no dive (and writes nowhere).
bool answering = false;
void AnswerEverything() {
    if (answering && vcl::modal::PendingSteps() == 0)
        vcl::modal::Script([](vcl::ModalRequest& request) {
            AnswerEverything();
            return int(request.kind == vcl::ModalKind::SaveDialog ? vcl::mrCancel : vcl::mrOk);
        });
}

// The answer made ready for a box that never came is used up.
void DropAnswers() {
    answering = false;
    while (vcl::modal::PendingSteps() > 0)
        vcl::ShowMessage("");
}

// The user closes the profile windows (any question answered OK, the offered save cancelled).
void CloseProfiles() {
    answering = true;
    AnswerEverything();
    // As a click on the close box: inside the layer's dispatch, which frees the window after its handlers.
    while (MainForm->MDIChildCount() > 0)
        vcl::Dispatch([] { MainForm->MDIChildren(MainForm->MDIChildCount() - 1)->Close(); });
    vcl::FlushReleases();
    DropAnswers();
}

// Each measured tick traces exactly one new sample (the counter `samples_per_tick` shows it). Outside the
// measure: a warning that paused the tracing is answered and the tracing restarted, as a user would, and a new
// profile replaces the traced one a few samples before its end, so that no tick measured is the end's saving.
// Input: the default new profile (a descent at the fastest speed to the deepest allowed depth, then the bottom),
// Italian, the decimal point ".".
void TracedSampleWithPanelAndChart(benchmark::State& state) {
    Sandbox sandbox;
    if (!sandbox.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    SetUserValue("Language", "0");
    SetUserValue(app::kFirstStartDoneValue, "1");
    StartApplication({"pelagor"});
    vcl::modal::Answer(vcl::mrOk);  // the splash
    MainForm->Show();
    QApplication::processEvents();
    MainForm->TimerMain.SetEnabled(false);
    vcl::SetDecimalSeparator('.');
    DropAnswers();

    TMDIChild* window = NewTracedProfile();
    std::int64_t ticks = 0, samples = 0, profiles = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (!window || window->Profile->TracingMode != 1 ||
            window->Profile->TracedSample >= window->Profile->Record.Number_of_samplings - 3) {
            CloseProfiles();
            window = NewTracedProfile();
            ++profiles;
            if (!window) {
                state.SkipWithError("File, New made no traced profile");
                break;
            }
        }
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);
        answering = true;
        AnswerEverything();
        vcl::modal::ClearRecords();
        const int before = window->Profile->TracedSample;
        state.ResumeTiming();

        MainForm->TimerMainTimer(nullptr);

        state.PauseTiming();
        samples += window->Profile->TracedSample - before;
        ++ticks;
        state.ResumeTiming();
    }
    state.counters["samples_per_tick"] = ticks > 0 ? static_cast<double>(samples) / static_cast<double>(ticks) : 0;
    state.counters["profiles"] = static_cast<double>(profiles);
    CloseProfiles();
    vcl::modal::SetScripted(true);
    FreeAllWindows();
    vcl::FlushReleases();
}
BENCHMARK(TracedSampleWithPanelAndChart)->Unit(benchmark::kMicrosecond);

}  // namespace
