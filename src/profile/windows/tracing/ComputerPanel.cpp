#include "profile/windows/tracing/ComputerPanel.h"

#include <string>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/MethodLimits.h"
#include "profile/computation/ProfileState.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MaxValuesFiles.h"
#include "profile/report/DecoLabels.h"
#include "profile/report/HeliumNotice.h"
#include "profile/report/ProfileLabels.h"
#include "profile/simulation/ComputerPanelRules.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/simulation/SimulationConstants.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/SampleCharts.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/WatchForm.h"
#include "vcl/Clipping.h"
#include "vcl/GlobalState.h"
#include "vcl/TestTrace.h"

using namespace common;

namespace profile {

namespace {

// What a box shows for a value that does not apply, as the program's tables show it.
constexpr const char* kNotApplicableSign = "------";

using Formatter = std::string (*)(const Immersione&, int, unsigned, unsigned, LabelMode);

// A panel's text (mode 1, or the value alone), the caption under it and its hint, from one formatter.
void ShowValue(TComputerForm1& f, int n, const Immersione& doc, int s, Formatter format, unsigned width,
               unsigned decimals, LabelMode textMode = ModeValueUnit) {
    f.PanelNo(n).SetCaption(format(doc, s, width, decimals, textMode));
    f.LabelNo(n).SetCaption(format(doc, s, width, decimals, ModeCaption));
    f.PanelNo(n).SetHint(format(doc, s, width, decimals, ModeFull));
}

void SetColour(vcl::TPanel& panel, vcl::TColor colour) {
    panel.Font().SetColor(vcl::clBlack);
    panel.Font().SetColor(colour);
}

void ShowValuePanels(TComputerForm1& f, const Immersione& doc, int m, int s, float r) {
    ProfileMainMembers& main = profile::State().Main;
    if (doc.SampleElapsedTime[s] > 0) {
        ShowValue(f, 1, doc, s, FormatBottomTimeValue, 5, 2, ModeValue);
        main.PanelInDive = 1;
    } else {
        ShowValue(f, 1, doc, s, FormatSurfaceIntervalValue, 5, 2, ModeValue);
        main.PanelInDive = 0;
    }
    ShowValue(f, 4, doc, s, FormatDepthValue, 5, 2);
    ShowValue(f, 5, doc, s, FormatMaxDepthValue, 5, 2);
    ShowValue(f, 10, doc, s, FormatTankVolumeValue, 2, 0);
    // A tank of no recorded volume (an imported dive that names none) is no tank of 0 litres.
    if (!(doc.Record.Running_inner_volume_of_bottles_liters[s] > 0))
        f.Panel10.SetCaption("");

    ShowValue(f, 7, doc, s, FormatTankPressureValue, 3, 0);
    SetColour(f.Panel7, TankPressureColour(LeadingNumber(FormatTankPressureValue(doc, s, 3, 0, ModeValue))));

    ShowValue(f, 6, doc, s, FormatVerticalSpeedValue, 5, 2);
    const float speed = doc.SampleVerticalSpeed[s];
    SetColour(f.Panel6, SpeedColour(speed, profile::State().Simulation.SpeedTolerance, r));
    // Without a recommended speed (a site pressure of 0) there is no share to show.
    if (speed < 0 && r > 0)
        f.Label6.SetCaption(AscentPercentLabel(speed, r));

    ShowValue(f, 9, doc, s, FormatVentilationValue, 4, 1);
    ShowValue(f, 8, doc, s, FormatObservedVentilationValue, 5, 2);
    ShowValue(f, 11, doc, s, FormatMixWeightValue, 5, 3);
    ShowValue(f, 12, doc, s, FormatAvailableReserveValue, 4, 0);
    f.Panel13.SetCaption(FormatNeededReserveValue(doc, m, s, 4, 0, ModeValueUnit));
    f.Label13.SetCaption(FormatNeededReserveValue(doc, m, s, 4, 0, ModeCaption));
    f.Panel13.SetHint(FormatNeededReserveValue(doc, m, s, 4, 0, ModeFull));

    ShowValue(f, 14, doc, s, FormatUsedMixValue, 4, 0);
    f.Panel14.SetHint(FormatUsedMixPanelValue(doc, s, 4, 0, ModeFull));
    const std::string used = FormatUsedMixValue(doc, s, 4, 0, ModeValueUnit);
    if (used.find("Trimix") != std::string::npos) {
        f.Panel14.SetCaption(TrimixCode(doc.GasFraction(0, s), doc.GasFraction(3, s)));
        f.Panel14.SetHint(TrimixHint(doc.GasFraction(0, s), doc.GasFraction(1, s), doc.GasFraction(3, s)));
    } else if (used.find("Heliox") != std::string::npos) {
        f.Panel14.SetHint(HelioxHint(doc.GasFraction(0, s), doc.GasFraction(3, s)));
    }
    f.Panel14.Font().SetColor(vcl::clMaroon);

    const float ppO2Limit = GasMixtureTable.OxygenPartialPressureLimit;
    const float ppN2Limit = GasMixtureTable.NitrogenPartialPressureLimit;
    for (const auto& [n, gas, limit] : {std::tuple{15, 0, ppO2Limit}, std::tuple{19, 1, ppN2Limit}}) {
        f.PanelNo(n).SetCaption(FormatGasPartialPressureValue(doc, gas, s, 4, 2, ModeValueUnit));
        f.LabelNo(n).SetCaption(FormatGasPartialPressureValue(doc, gas, s, 4, 2, ModeCaption));
        f.PanelNo(n).SetHint(FormatGasPartialPressureValue(doc, gas, s, 4, 2, ModeFull));
        SetColour(f.PanelNo(n), PartialPressureColour(doc.SampleGasPartialPressure[gas][s], limit));
    }

    ShowValue(f, 16, doc, s, FormatPulmonaryOxygenToxicityValue, 5, 1);
    ShowValue(f, 17, doc, s, FormatCnsOxygenValue, 5, 1);
    SetColour(f.Panel17, CnsColour(LeadingNumber(FormatCnsOxygenValue(doc, s, 5, 1, ModeValueUnit))));
    if (doc.CnsBeyondTable == 1) {
        f.Panel17.SetHint(Pick(CnsOverLimitsHint()));
        f.Panel17.Font().SetColor(vcl::clRed);
    }
    ShowValue(f, 18, doc, s, FormatBestMixValue, 4, 0);
    f.Panel18.SetHint(FormatOptimalMixPanelValue(doc, s, 4, 0, ModeFull));
    ShowValue(f, 20, doc, s, FormatEadValue, 5, 2);
    ShowValue(f, 21, doc, s, FormatMndValue, 5, 2);
    // A mixture without nitrogen has no narcotic depth, and one with a trace of it (oxygen) one far past any dive,
    // whose figure the box would cut: the box says that it does not apply, the hint keeps the figure.
    if (doc.SampleMndNotApplicable[s] || !vcl::ClippedControls(f.Panel21).empty())
        f.Panel21.SetCaption(kNotApplicableSign);
    ShowValue(f, 3, doc, s, FormatTemperatureValue, 4, 1);
    // A profile whose tank was never read (a dive-log text, a planned dive) shows no pressure, nor the reserve
    // and weight taken from it, rather than an empty tank.
    if (doc.TankUnread) {
        for (vcl::TPanel* panel : {&f.Panel7, &f.Panel11, &f.Panel12})
            panel->SetCaption("");
        SetColour(f.Panel7, vcl::clBlack);
    }
}

void ShowDecompressionState(TComputerForm1* f, const Immersione& doc, int m, int s) {
    ProfileMainMembers& main = profile::State().Main;
    const DecoStateTexts t = DecompressionState(doc.MethodDeepestStop[m][s] > 0, doc.MethodNoDecoTime[m][s],
                                                doc.SampleElapsedTime[s], doc.FirstStopText[m][s]);
    main.PanelNoDecoTimeShown = t.NoDecoTimeShown;
    main.PanelNoFlyShown = t.NoFlyShown;
    if (!f)
        return;
    if (t.NoDecoTimeShown) {
        f->Panel2.SetCaption(FormatNoDecoTimeValue(doc, m, s, 5, 2, ModeValue));
        f->Label2.SetCaption(FormatNoDecoTimeValue(doc, m, s, 5, 2, ModeCaption));
        f->Panel2.SetHint(FormatNoDecoTimeValue(doc, m, s, 5, 2, ModeFull));
    } else {
        f->Panel2.SetCaption(t.Panel);
        f->Label2.SetCaption(t.Label);
        f->Panel2.SetHint(t.Hint);
    }
    // The stop or no-stop time above it counts no helium: the caption under it says so, the hint in full. The
    // no-fly state before the dive keeps its caption: it is no method's result.
    const bool helium = !t.NoFlyShown && HeliumBreathed(doc, s);
    f->Label2.Font().SetColor(helium ? vcl::clRed : vcl::clBlack);
    if (helium) {
        f->Label2.SetCaption(Pick(HeliumNotCountedShortText()));
        f->Panel2.SetHint(f->Panel2.Hint() + " - " + Pick(HeliumNotCountedText()));
    }
    // A schedule the method could not work out whole: its first stop and the reserve worked from it are shown in
    // red, the caption under the stop says the method's limits were reached, and both hints say what is missing.
    const bool incomplete = !t.NoFlyShown && ScheduleIncomplete(doc, m, s);
    f->Panel2.Font().SetColor(incomplete ? vcl::clRed : vcl::clBlack);
    f->Panel13.Font().SetColor(incomplete ? vcl::clRed : vcl::clBlack);
    if (incomplete) {
        const std::string notice = Pick(ScheduleIncompleteText(doc, m, s));
        // The stop's box holds its depth and minutes; the words of the mark stand in the caption under it.
        f->Panel2.SetCaption(FirstStopFigures(doc.FirstStopText[m][s]));
        f->Label2.Font().SetColor(vcl::clRed);
        f->Label2.SetCaption(Pick(BeyondMethodLimitsShortText()));
        f->Panel2.SetHint(f->Panel2.Hint() + " - " + notice);
        f->Panel13.SetHint(f->Panel13.Hint() + " - " + notice);
    }
}

// The tensions chart on the tensions window's paint box, then the pressures chart and the gradient window: the
// diagnostic paths beside a shown pressures chart, otherwise the gradient-factor chart when its setting (or the
// diagnostic mode) asks for it. The gradient window closes with the pressures chart at every release of the
// button, so its files are written once for the profile window, not at every showing; the maxima and speed
// files belong to the diagnostic paths only, and their box waits until the button is released.
void DrawCharts(TMDIChild& window, const Immersione& doc, int m, int s) {
    if (GraficForm1)
        DrawTensionChart(doc, m, s, GraficForm1->Grafico.Canvas(), GraficForm1->Grafico.Width(),
                         GraficForm1->Grafico.Height(), GraficForm1->Grafico.Width());
    const bool gradientShownBefore = profile::WindowState().GradientChartShown;
    const bool diagnosticPaths = shared::State().DiagnosticMode && profile::WindowState().PressChartShown == 1;
    const bool writeFiles = !window.GradientFilesWritten;
    profile::State().Main.MaxValuesFileBase = window.Caption();
    DrawSampleCharts(doc, s, window.Caption(), writeFiles);
    if (!diagnosticPaths)
        ShowGradientChart(doc, s, window.Caption(), writeFiles);
    if (gradientShownBefore || !profile::WindowState().GradientChartShown || !writeFiles)
        return;
    window.GradientFilesWritten = true;
    if (!diagnosticPaths)
        return;
    if (window.PointerHeld)
        window.MaxValuesExportPending = true;
    else
        ExportMaxValuesAndSpeeds(window);
}

// Shows a warning box, then leaves the tracing paused.
void WarnAndPause(const Text3& text) {
    ShowInformation(Pick(text));
    shared::State().Language.MessageBoxShowing = true;
    profile::WindowState().FullRedraw = 1;
}

// Half the panel's last depth digit: a shallower depth reads as 0 m.
constexpr float kShownDepthStep = 0.05f;

void GiveWarnings(const Immersione& doc, int m, int s, float r) {
    if (s == doc.CurrentDiveStartSample)
        profile::WindowState().GasReserveWarned = 0;
    if (s == doc.CurrentDiveStartSample + 1 && !profile::State().PlannedDiveMode) {
        shared::State().Language.MessageBoxShowing = true;
        profile::WindowState().FullRedraw = 1;
    }
    if (AscentTooFast(doc.SampleVerticalSpeed[s], profile::State().Simulation.SpeedTolerance, r)) {
        profile::WindowState().AscentRateText = FormatNumberValue(r, 4, 1, 0, true);
        profile::WindowState().AscentRateFeetText =
            FormatNumberValue(static_cast<float>(r * units::FeetPerMetre), 4, 1, 0, true);
        WarnAndPause(AscentTooFastText(r));
    }
    // "Ascend at once" is a warning for a diver under water: at the surface (the depth the panel shows as 0 m)
    // there is no ascent to make. The elapsed time is no guide: it starts again after surfacing.
    if (doc.SampleDepth[s] >= kShownDepthStep &&
        doc.MethodNeededReserve[m][s] + profile::DiveState().DiveParameters.Reserve >= doc.SampleAvailableReserve[s] &&
        !profile::WindowState().GasReserveWarned) {
        profile::WindowState().GasReserveWarned = 1;
        ShowInformation(Pick(GasJustSufficientText()));
        profile::WindowState().FullRedraw = 1;
    }
    if (doc.SampleObservedVentilation[s] > 0 && doc.SampleVentilation[s] > 1.05f * doc.SampleObservedVentilation[s] &&
        profile::WindowState().GasReserveWarned == 1)
        WarnAndPause(BreathingTooFastText());
    if (doc.SampleTankPressure[s] < doc.SampleAmbientPressure[s] + 4 && !profile::WindowState().GasPressureWarned) {
        profile::WindowState().GasPressureWarned = 1;
        WarnAndPause(TanksEmptyText());
        // The tracing is paused: the tank change may be offered.
        if (ComputerForm1)
            ComputerForm1->Panel10DblClick(ComputerForm1);
    }
}

}  // namespace

namespace {

// The method of the window and the panel's caption, then the clock at sample s.
void ShowMethodAndClock(TMDIChild& window, const Immersione& doc, int s, bool showClock) {
    profile::WindowState().CurrentMethod = doc.SelectedMethod;
    ShowMethodTensions(window, profile::WindowState().CurrentMethod + 1);
    profile::WindowState().CurrentMethodName =
        profile::WindowState().CurrentMethod >= 0 && profile::WindowState().CurrentMethod < MethodCapacity
            ? DecoMethodTable.MethodCode[profile::WindowState().CurrentMethod]
            : std::string();
    ShowComputerPanelCaption();
    if (WatchForm) {
        WatchForm->Panel1.SetCaption(FormatSampleClockValue(doc, s, 5, 2, ModeValue));
        if (showClock && !WatchForm->Visible())
            WatchForm->Show();
    }
    profile::State().Main.TracedSampleTime = static_cast<std::uint32_t>(SampleTimeSeconds(doc, s));
}

// The values of sample s: the panels, the tables view and the decompression state.
void ShowSampleValues(const Immersione& doc, int m, int s, float r) {
    if (ComputerForm1)
        ShowValuePanels(*ComputerForm1, doc, m, s, r);
    BuildTablesViewText(doc, s);
    if (ComputerForm1)
        ComputerForm1->Label_deco_comp.SetCaption(doc.SampleSummaryText[s]);
    ShowDecompressionState(ComputerForm1, doc, m, s);
    // The X walk reads what the panel shows (depth, mixture, oxygen partial pressure, the first stop and the words
    // under it) of a dive being traced and of a sample pressed on a stored one; nothing is written unless a test
    // run asks for its trace.
    if (ComputerForm1 && vcl::TestTraceOn())
        vcl::TestTrace(std::string(doc.TracingMode == 1 ? "panel: " : "pressed panel: ") +
                       ComputerForm1->Panel4.Caption() + " | " + ComputerForm1->Panel14.Caption() + " | " +
                       ComputerForm1->Panel15.Caption() + " | " + ComputerForm1->Panel2.Caption() + " | " +
                       ComputerForm1->Label2.Caption());
}

}  // namespace

void UpdateComputerPanel(TMDIChild& window, int s) {
    if (!window.Profile || s < 0 || s >= ProfileSamples)
        return;
    Immersione& doc = *window.Profile;
    ProfileMainMembers& main = profile::State().Main;

    ShowMethodAndClock(window, doc, s, true);
    const int m = profile::WindowState().CurrentMethod;

    // The end moment of a traced surface interval: the state the next dive starts from is saved there.
    if (!main.ChainEndMoment.empty() && static_cast<std::uint32_t>(main.ChainEndSeconds) <= main.TracedSampleTime) {
        main.SaturationMomentReached = 1;
        SaveSaturationState(doc, shared::State().ProgramPaths.LastSaveFolder + main.ChainEndMoment + ".gfs", s,
                            window.Caption());
        main.ChainEndMoment.clear();
        main.ChainEndSeconds = 0;
    }

    const float r = AscentRateAtDepth(doc, m, doc.SampleDepth[s]);
    ShowSampleValues(doc, m, s, r);

    DrawCharts(window, doc, m, s);

    if (doc.TracingMode == 1)
        GiveWarnings(doc, m, s, r);
}

void StartTracingPanel(TMDIChild& window) {
    if (!window.Profile || window.Profile->TracingMode != 1)
        return;
    const Immersione& doc = *window.Profile;
    if (ComputerForm1) {
        TComputerForm1& f = *ComputerForm1;
        const SimulationConstants& c = profile::State().Simulation;
        for (const auto& [stepper, range] : {std::pair{&f.PiuMenoVel, c.Speed}, std::pair{&f.PiuMenoTem, c.Temperature},
                                             std::pair{&f.PiuMenoRes, c.Ventilation}}) {
            stepper->SetMin(range.Min);
            stepper->SetMax(range.Max);
            stepper->SetPosition(range.Position);
        }
        // The tracing's own controls wait for the trace to start (the tracing step enables them).
        for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{
                 &f.PiuMenoTem, &f.PiuMenoRes, &f.SpeedButtonPausa, &f.SpeedButtonRisalita})
            control->SetEnabled(false);
    }
    // Sample 0 only: nothing is traced yet, so no warning, no chained save and no file of the charts.
    ShowMethodAndClock(window, doc, 0, false);
    const int m = profile::WindowState().CurrentMethod;
    ShowSampleValues(doc, m, 0, AscentRateAtDepth(doc, m, doc.SampleDepth[0]));
    if (GraficForm1)
        DrawTensionChart(doc, m, 0, GraficForm1->Grafico.Canvas(), GraficForm1->Grafico.Width(),
                         GraficForm1->Grafico.Height(), GraficForm1->Grafico.Width());
    DrawPressureChart(doc, 0);
}

}  // namespace profile
