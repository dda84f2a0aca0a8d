/*
 * Runs one timer tick of the real-time trace of a new profile. TraceStep first handles blinking,
 * pause, single step and the start of the trace, and each of these may end the tick early. It then
 * limits the speed steered on the panel, turns it into the next raw depth, warns about stops, and
 * hands the raw sample to ComputeProfile. The sample that comes back is marked, painted and shown
 * on the panel. Requests arrive through profile::WindowState(), and the computed stop stays in one
 * TracingState. In this code positive raw speed means descent and positive stepper positions mean
 * ascent.
 */
#include "profile/windows/tracing/TraceStep.h"

#include <cmath>

#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/simulation/SelfLimits.h"
#include "profile/simulation/SimulationConstants.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/ComputerPanel.h"
#include "profile/windows/tracing/TracingEnd.h"
#include "vcl/GlobalState.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

// The one copy of the tracing state. The helpers here write it and Tracing() hands it out by
// reference, so a change made through either is seen by both.
TracingState tracing;

// Exists for the effect of its initialiser, which registers the reset during static
// initialisation, before any tick can run.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { tracing = TracingState{}; });
    return true;
}();

// Drops the fraction toward zero, so 9.7 gives 9 and -9.7 gives -9; a value too large for 32 bits
// is left to the saturating cast.
std::int32_t Trunc(double v) {
    return vcl::SaturatedTrunc<std::int32_t>(v);
}

std::string Number(double v) {
    return FormatNumberValue(static_cast<float>(v), 4, 1, 0, true);
}

// The stepper moved by the program: the speed follows its position, no click handler runs.
void SetSpeedPosition(int position) {
    if (ComputerForm1) {
        ComputerForm1->PiuMenoVel.SetPosition(position);
        // Read back because the stepper may hold a different position than the one asked for, for
        // instance at the end of its range. SpeedRaw must match what the panel shows.
        position = ComputerForm1->PiuMenoVel.Position();
    }
    // The sign turns over here: position 9 (ascent) gives -9 steps of raw depth per sample, and
    // position -9 gives a descent.
    profile::WindowState().SpeedRaw = Trunc(-position * static_cast<double>(profile::State().Simulation.SpeedStepRaw));
}

// Moves the stepper alone and leaves SpeedRaw to the caller, unlike SetSpeedPosition.
void SetSpeedRawPosition(int position) {
    if (ComputerForm1)
        ComputerForm1->PiuMenoVel.SetPosition(position);
}

// Shows the box but does not touch the pause flag; a caller that wants the tracing held afterwards
// sets MessageBoxShowing itself.
void Notice(const Text3& text) {
    ShowInformation(Slots(text));
}

// The controls of the panel for a paused (true) or running tracing.
void ShowPauseControls(bool paused) {
    if (!ComputerForm1)
        return;
    TComputerForm1& f = *ComputerForm1;
    f.SpeedButtonPausa.SetDown(paused);
    f.SpeedButtonPausa.SetCaption(paused ? profile::WindowState().RestartCaption : profile::WindowState().PauseCaption);
    f.SpeedButtonStep.SetVisible(paused);
    // Double clicks on these three panels change the tank, which is allowed in a pause, so their
    // hints appear just then.
    for (vcl::TPanel* panel : {&f.Panel10, &f.Panel14, &f.Panel18})
        panel->SetShowHint(paused);
}

// Works out the first stop of method m at sample s in three forms: absolute pressure, depth and
// raw sensor value. FirstStopPressure is counted from the surface: 0.618 bar in water of 1.03 kg/l
// gives 0.618 * 10 / 1.03 = 6 m.
void ComputeStop(const Immersione& doc, int m, int s) {
    const GfsRecord& r = doc.Record;
    TracingState& t = tracing;
    const float atm = doc.SiteAtmosphericPressure;
    t.StopPressure = atm + doc.FirstStopPressure[m][s];
    t.StopDepth = (t.StopPressure - atm) * 10 / r.Specific_weight_of_water_kilogram_on_liter;
    // The sensor's straight line from pressure to output, so that the stop compares directly with
    // CurrentDepthRaw. With a range of 0 to 8 bar on outputs 0 to 4096, a stop at 2 bar gives
    // 1024.
    t.StopRaw = Trunc((static_cast<double>(t.StopPressure) - r.SensorMinValue[1]) *
                          (r.SensorMaxOutput[1] - r.SensorMinOutput[1]) / (r.SensorMaxValue[1] - r.SensorMinValue[1]) +
                      r.SensorMinOutput[1]);
}

// Formats the stop last worked out, so ComputeStop must have run for the current sample first.
void FillStopTexts() {
    tracing.StopDepthText = Number(tracing.StopDepth);
    tracing.StopDepthFeetText = Number(tracing.StopDepth * units::FeetPerMetre);
}

}  // namespace

TracingState& Tracing() {
    return tracing;
}

// Turns a raw change per sample into metres per minute, positive going down. The factor 600 is 10
// m of water per bar times 60 seconds: 0.1 bar in 20 s at density 1 gives 0.1 * 600 / 20 = 3
// m/min.
float RawChangeSpeed(TMDIChild& window, float raw) {
    const float phys = ChannelValue(window.Profile->Record, 1, raw);
    return phys * 600 /
           (profile::DiveState().DiveParameters.Interval * profile::DiveState().DiveParameters.WaterDensity);
}

// Finds the stepper position for an ascent speed by counting steps up to the first one that
// reaches it, then going back one if that overshoots by more than 0.4 m/min. With steps of 1
// m/min, 9.7 gives 10 and 9.5 gives 9. The loop relies on each further step giving a higher speed.
std::int32_t SpeedToStepIndex(TMDIChild& window, float speed) {
    if (speed <= 0)
        return speed < -0.4f ? -1 : 0;
    std::int32_t k = 0;
    float s = 0;
    while (s < speed) {
        ++k;
        s = RawChangeSpeed(window, k * profile::State().Simulation.SpeedStepRaw);
    }
    return speed + 0.4f >= s ? k : k - 1;
}

void TraceStep(TMDIChild* Child) {
    if (!Child || !Child->Profile)
        return;
    TMDIChild& w = *Child;
    Immersione& P = *w.Profile;
    profile::ProfileState& state = profile::State();
    ProfileMainMembers& main = state.Main;
    TracingState& t = tracing;
    TComputerForm1* panel = ComputerForm1;
    int s = P.TracedSample;
    const int n = P.Record.Number_of_samplings;
    const bool tracingNew = P.TracingMode == 1;

    profile::WindowState().CurrentMethod = P.SelectedMethod;
    const int m = profile::WindowState().CurrentMethod;
    if (panel) {
        // Until the first sample exists, the stepper toggles on each tick to draw the eye to the
        // control that starts the dive. Afterwards its visibility and hints follow the window
        // state.
        if (s == 0) {
            const std::string hint = Slots(
                {"Fai doppio click sulla freccetta lampeggiante diretta verso il basso per avviare il tracciamento "
                 "del profilo",
                 "Double click on the button in order to start",
                 "Double-clique sur la flêche clignotante dirigée vers le bas afin d'activer le tracé du profil"});
            panel->PiuMenoVel.SetHint(hint);
            panel->SetHint(hint);
            if (panel->PiuMenoVel.Visible()) {
                panel->PiuMenoVel.Hide();
                ++profile::WindowState().StartBlinkCount;
            } else {
                panel->PiuMenoVel.Show();
            }
        } else {
            panel->PiuMenoVel.SetVisible(profile::WindowState().SpeedStepperShown != 0);
            panel->SetHint(profile::WindowState().PanelHint);
            panel->PiuMenoVel.SetHint(profile::WindowState().SpeedStepperHint);
        }
    }
    // While a new trace is between its first and last sample, the method in use cannot be swapped
    // for another; before, after and for stored profiles all are available.
    if (s > 0 && s < n - 1 && tracingNew)
        EnableOnlyCurrentMethod(w);
    else
        EnableAllMethods(w);

    // A paused tick ends here, before any depth or sample changes, so it can repeat freely.
    if (shared::State().Language.MessageBoxShowing) {
        ShowPauseControls(true);
        // A pause made by a popup lifts itself: the count passes 30 on the 31st paused tick. That
        // tick still returns below, so tracing goes on with the next one.
        if (profile::WindowState().PopupPause && tracingNew && ++profile::WindowState().PopupPauseTicks > 30) {
            profile::WindowState().PopupPauseTicks = 0;
            profile::WindowState().PopupPause = 0;
            shared::State().Language.MessageBoxShowing = false;
            if (panel)
                panel->SpeedButtonPausa.SetDown(false);
            ClearAuxiliaryPanels(profile::WindowState().ShowComputerView, profile::WindowState().ShowChartView,
                                 profile::WindowState().ShowTablesView, profile::WindowState().ShowPressureView,
                                 profile::WindowState().ShowSurveyView);
        }
        if (panel)
            panel->ImagePausa.SetVisible(!panel->ImagePausa.Visible());
        return;
    }

    if (panel)
        panel->ImagePausa.Hide();
    // Reached with the pause flag already down, so a step request has to lift the pause as well or
    // it would wait behind the return above.
    if (profile::WindowState().StepRequested == 1) {
        // This tick runs; the next one is paused again.
        shared::State().Language.MessageBoxShowing = true;
        profile::WindowState().StepRequested = 0;
    }
    ShowPauseControls(false);
    // The trace starts on a chained state file, a descent speed or a planned dive; an ascent speed
    // at the surface starts nothing. The file name is cleared so that it triggers one start.
    if (profile::WindowState().TracingStarted == 0 &&
        (!main.ChainedStateFile.empty() || profile::WindowState().SpeedRaw > 0 || state.PlannedDiveMode)) {
        main.ChainedStateFile.clear();
        profile::WindowState().TracingStarted = 1;
        t.PlannedDescentSet = 0;
        if (panel) {
            panel->PiuMenoTem.SetEnabled(true);
            panel->PiuMenoRes.SetEnabled(true);
            panel->SpeedButtonPausa.SetEnabled(true);
            if (profile::WindowState().AutoAscentEnabled)
                panel->SpeedButtonRisalita.SetEnabled(true);
        }
    }
    // Keeps the sample index inside the record: with 360 samples, the last one computed from here
    // has index 359.
    if (!(tracingNew && profile::WindowState().TracingStarted == 1 && s < n - 1))
        return;
    if (main.ShowSurfaceChart) {
        main.ShowSurfaceChart = 0;
        w.MostrailgraficoActionExecute(&w);
    }

    const GfsRecord& rec = P.Record;
    const float interval = rec.Interval_between_samplings_seconds;
    // V is negative on the way up, and D is the metres risen in one interval. At 10 m/min down and
    // 20 s, D is -3.33, so from 20 m the rate R is taken at 23.33 m, where the next sample will
    // lie.
    const float V = RawChangeSpeed(w, static_cast<float>(profile::WindowState().SpeedRaw));
    const float D = -V * interval / 60;
    float R = AscentRateAtDepth(P, m, P.SampleDepth[s] - D);
    float L = 1000;
    if (state.PlannedDiveMode && profile::DiveState().NewProfileMaxDepth > 0 &&
        profile::DiveState().NewProfileMaxDepth < 14)
        L = RawChangeSpeed(w,
                           Trunc(profile::DiveState().NewProfileMaxDepth) * profile::State().Simulation.SpeedStepRaw);
    // For a planned dive shallower than 14 m, the ascent goes no faster than its descent, which
    // takes one speed step per whole metre of the maximum depth.
    if (L < R)
        R = L;
    // Slows an automatic ascent that exceeds the rate: with R = 9 and V = -12, -9 > -12 holds and
    // the stepper goes to 9. The new SpeedRaw already counts for this sample.
    if (-R > V && profile::WindowState().AutoAscentActive)
        SetSpeedPosition(SpeedToStepIndex(w, R));

    // The planned duration is almost over: once, within the last sampling interval before it.
    const float T = profile::State().Dialog.DurationLimit * 60;
    // With a limit of 30 minutes and samples every 20 s, T is 1800 and the test holds from 1780 s
    // up to, but not including, 1800 s.
    if (T - interval <= P.SampleElapsedTime[s] && P.SampleElapsedTime[s] < T && s < 359 && P.DiveCount < 1) {
        if (profile::WindowState().AutoAscentEnabled) {
            if (panel)
                panel->RequestAutomaticAscent();
            if (!state.PlannedDiveMode)
                shared::State().Language.MessageBoxShowing = !AskQuestion(Slots(
                    {"Il computer è in \"Pausa\" per permettere di controllare le tabelle e risalire premendo la "
                     "freccia intervallo per intervallo.\nVuoi invece continuare il tracciamento automatico del "
                     "profilo senza alcuna pausa?",
                     "You can control the tables and ascent step by step.\nDo you want to continue the "
                     "automatically ascent? Press \"OK\".",
                     "L'ordinateur est sur Pause\" afin de  permettre le contrôle des tables et de remonter en "
                     "appuyant sur la flèche intervalle par intervalle.\nVoulez-vous continuer le tracé automatique "
                     "du profil sans aucune pause?"}));
        } else {
            Notice(
                {"Attenzione !\n\nLa limitazione di durata della fase operativa autonomamente impostata è quasi "
                 "stata raggiunta.\n\nRisali.",
                 "Warning, out limits.", "Attention!\n\nHors limites.\n\nRemontez."});
        }
    }

    // The next raw value, held at the deepest allowed depth, the sensor's full scale, the surface and the stop.
    const std::int32_t c = profile::State().Simulation.CurrentDepthRaw;
    // Set when a limit cuts the speed short; the cut change is applied once and the speed then
    // drops to zero.
    bool halted = false;
    t.MaxDepthPressure =
        rec.Specific_weight_of_water_kilogram_on_liter * profile::DiveState().NewProfileMaxDepth * 0.1f +
        P.SiteAtmosphericPressure;
    t.MaxDepthRaw = (rec.SensorMaxOutput[1] - rec.SensorMinOutput[1]) /
                    (rec.SensorMaxValue[1] - rec.SensorMinValue[1]) * t.MaxDepthPressure;
    if (c + profile::WindowState().SpeedRaw > t.MaxDepthRaw) {
        profile::WindowState().SpeedRaw = Trunc(t.MaxDepthRaw - c);
        halted = true;
    }
    // Tested after the depth limit, since the allowed depth may lie beyond what the sensor can
    // record.
    if (c + profile::WindowState().SpeedRaw > rec.SensorMaxOutput[1]) {
        profile::WindowState().SpeedRaw = Trunc(rec.SensorMaxOutput[1] - c);
        halted = true;
    }
    ComputeStop(P, m, s);
    // Stops at the surface when no stop as deep as the smallest one is due. A planned dive is not
    // held here.
    if (c + profile::WindowState().SpeedRaw <= profile::State().Simulation.SurfaceRaw && !state.PlannedDiveMode &&
        t.StopPressure - P.SiteAtmosphericPressure < profile::State().Simulation.MinStopPressure) {
        profile::WindowState().SpeedRaw = profile::State().Simulation.SurfaceRaw - c;
        halted = true;
    } else if (c + profile::WindowState().SpeedRaw <= t.StopRaw && t.StopRaw <= c &&
               profile::WindowState().AutoAscentActive) {
        // Lands exactly on the stop: from raw 1200 with a stop at 1024 and a speed of -300, the
        // change becomes -176. A manual ascent is not held and gets the warning further down.
        profile::WindowState().SpeedRaw = t.StopRaw - c;
        halted = true;
    }
    // Gives a planned dive its descent speed once per trace, from one step per whole metre of
    // maximum depth up to 14. It comes after the limits, so it replaces whatever speed they left.
    if (state.PlannedDiveMode && !t.PlannedDescentSet) {
        const int k = profile::DiveState().NewProfileMaxDepth > 0 && profile::DiveState().NewProfileMaxDepth < 14
                          ? Trunc(profile::DiveState().NewProfileMaxDepth)
                          : 14;
        SetSpeedRawPosition(-k);
        profile::WindowState().SpeedRaw = Trunc(k * static_cast<double>(profile::State().Simulation.SpeedStepRaw));
        t.PlannedDescentSet = 1;
    }
    // The depth must take the shortened change before the speed is zeroed below, or the diver
    // would stop short of the limit.
    profile::State().Simulation.CurrentDepthRaw = c + profile::WindowState().SpeedRaw;
    if (halted) {
        profile::WindowState().SpeedRaw = 0;
        SetSpeedRawPosition(0);
    }

    // The comparison with sample s - 1 below needs a sample before this one.
    if (s > 0) {
        // The computation flags a method whose ceiling reached its stop table; the diver is warned once and
        // brought up by the automatic ascent, during which the flag is cleared each tick it comes again.
        std::uint8_t none = 0;
        // The spare variable gives the reference something to bind to when m is no valid method,
        // so no table entry is read out of range.
        std::uint8_t& limitReached = m >= 0 && m < GfsMethodCount ? P.Main.StopTableOverflow[m] : none;
        if (limitReached) {
            profile::WindowState().AutoAscentEnabled = 1;
            if (!profile::WindowState().AutoAscentActive) {
                if (panel)
                    panel->RequestAutomaticAscent();
                Notice(
                    {"Attenzione !\n\nSono stati raggiunti i massimi limiti possibili per il metodo di calcolo "
                     "selezionato.L'immersione viene subito interrotta e la risalita viene effettuata "
                     "automaticamente.",
                     "Max limits elaboration.",
                     "Attention!\n\nLes limites maximales ont été atteintes. La plongée sera immediatement "
                     "interrompue et la remontée effectuée immédiatement."});
            } else {
                limitReached = 0;
            }
        }
        // The first stop has become shallower while the diver, level or descending, is still
        // deeper than it by more than the tolerance: the way up to the next stop is open.
        if (P.FirstStopPressure[m][s] < P.FirstStopPressure[m][s - 1] && P.SampleVerticalSpeed[s] >= 0 &&
            P.SampleAmbientPressure[s] - profile::State().Simulation.StopTolerance > t.StopPressure) {
            if (profile::WindowState().AutoAscentActive) {
                profile::WindowState().AscentRateResetPending = 1;
                shared::State().Language.MessageBoxShowing = true;
                if (panel)
                    panel->Show();
            } else {
                FillStopTexts();
                profile::WindowState().AscentRateText = Number(R);
                profile::WindowState().AscentRateFeetText = Number(R * units::FeetPerMetre);
                std::string first;
                // An exact comparison works, because with a FirstStopPressure of 0 the stop
                // pressure equals the site's and their difference is exactly 0.
                if (t.StopDepth == 0)
                    first = Slots({"Attenzione !\n\nPuoi risalire direttamente fino alla superficie.\n\n",
                                   "Notice!\n\nYou can ascent directly by the surface.\n\n",
                                   "Attention!\n\nVous pouvez remonter directement à la surface.\n\n"});
                else
                    first = Slots(
                        {"Attenzione !\n\nPuoi risalire fino alla sosta successiva, a " + t.StopDepthText + " mt.\n\n",
                         "Caution !\n\nYou can ascent to the following stop " + t.StopDepthFeetText + " ft.\n\n",
                         "Attention!\n\nVous pouvez remonter jusqu'au palier suivant, à" + t.StopDepthText +
                             " mt.\n\n"});
                const std::string second = Slots(
                    {"La velocità di risalita consigliata è pari a -" + profile::WindowState().AscentRateText +
                         " mt/'.",
                     "The ascent of speed recommended is -" + profile::WindowState().AscentRateFeetText + " ft/'.",
                     "La vitesse de remontée conseillée est égale à -" + profile::WindowState().AscentRateText +
                         " mt/'."});
                ShowInformation(first + second);
                shared::State().Language.MessageBoxShowing = true;
            }
        }
    }
    // The diver is above the required stop by more than the tolerance. The message comes again on
    // later running ticks while this lasts, and is silent once a surface interval has started.
    if (P.SampleAmbientPressure[s] + profile::State().Simulation.StopTolerance < t.StopPressure) {
        FillStopTexts();
        if (!state.Requests.SurfaceIntervalStarted) {
            Notice({"Attenzione !\n\nProfondità della sosta di decompressione non rispettata!\n\nScendi a " +
                        t.StopDepthText + " mt !",
                    "Warning  !\n\nDepth of the programmed stop is incorrect!\n\nDescend to " + t.StopDepthFeetText +
                        " ft !",
                    "Attention!\n\nProfondeur palier de décompression non respectée\n\n Descendez à " +
                        t.StopDepthText + " mt !"});
            shared::State().Language.MessageBoxShowing = true;
            profile::WindowState().FullRedraw = 1;
        }
    }
    // Holding at a stop had set the speed to zero; this sets the ascent going again. The depth of
    // this sample is already fixed, so the new speed counts from the next tick.
    if (profile::WindowState().AutoAscentActive && profile::WindowState().AscentRateResetPending) {
        SetSpeedPosition(SpeedToStepIndex(w, R));
        profile::WindowState().AscentRateResetPending = 0;
    }

    // The next sample, from the four simulated outputs; the tank output is the computation's own.
    main.LiveRawSample[1] = profile::State().Simulation.CurrentDepthRaw;
    main.LiveRawSample[2] = profile::WindowState().TemperatureRaw;
    main.LiveRawSample[3] = profile::WindowState().VentilationRaw;
    ComputeProfile(P);
    // Read again after the computation, because the marks, the painting and the panel below must
    // refer to the sample just made.
    s = P.TracedSample;

    // Back at the site's surface pressure, the automatic ascent is over and its button can be used
    // for another.
    if (profile::WindowState().AutoAscentEnabled && panel && !panel->SpeedButtonRisalita.Enabled() &&
        P.SampleAmbientPressure[s] == P.SiteAtmosphericPressure) {
        panel->SpeedButtonRisalita.SetEnabled(true);
        profile::WindowState().AutoAscentActive = 0;
    }
    // A request that does not meet the condition is dropped in the else branch, not kept for a
    // later sample.
    if (profile::WindowState().AscentRequested == 1 && P.CurrentAscentSample != P.CurrentDiveStartSample) {
        MarkAscentStart(P, s);
        profile::WindowState().AscentRequested = 0;
        profile::WindowState().TracePainting = 1;
        w.Invalidate();
        profile::WindowState().TracePainting = 0;
        if (profile::WindowState().AutoAscentActive)
            SetSpeedPosition(SpeedToStepIndex(w, R));
    } else {
        profile::WindowState().AscentRequested = 0;
    }
    if (profile::WindowState().TankChangeRequested == 1) {
        MarkTankChange(P, s);
        profile::WindowState().TankChangeRequested = 0;
    }
    profile::WindowState().TracePainting = 1;
    w.FormPaint(&w);
    profile::WindowState().TracePainting = 0;
    // Taken before the panel update and used again after it: the last sample is shown first, and
    // EndTracing closes the trace afterwards.
    const bool last = s >= n - 1 && P.TracingMode == 1;
    if (last) {
        state.Requests.LiveProfileActive = false;
        if (FrameCommands().SetTracingCommandsEnabled)
            FrameCommands().SetTracingCommandsEnabled(true);
        if (FrameCommands().SetFileOpenEnabled)
            FrameCommands().SetFileOpenEnabled(true);
    }
    UpdateComputerPanel(w, s);
    if (last)
        EndTracing(w);
}

}  // namespace profile
