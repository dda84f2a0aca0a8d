#pragma once
// The state the profile windows share: one copy for the program, describing the profile window last created,
// repainted or right-clicked. The chart, the panel, the tables and the tracing work from it. Held in the profile
// state (profile::State().Windows) and reset with it.
#include <array>
#include <cstdint>
#include <string>

namespace profile {

struct ProfileWindowState {
    std::int32_t CurrentMethod = 0, DrawnMethod = 0;
    std::string CurrentMethodName;
    std::array<std::uint8_t, 17> MethodShown{}, MethodItemEnabled{};
    std::array<std::string, 17> MethodCaptions{};
    std::int32_t ShownMethodNumber = 0, ShownMethodIndex = 0;
    std::array<std::int16_t, 16> MethodDrawn{};
    std::string ShownMethodLabel;
    std::int32_t CurrentComparisonTable = 0, DrawnComparisonTable = 0;
    std::string ComparisonTableName;
    std::array<std::string, 8> ComparisonCaptions{};
    // FullRedraw: the chart's next pass starts again from the first sample. BitmapPending: the next paint of a
    // loaded profile also stores the chart bitmap.
    std::uint8_t FullRedraw = 0, TracePainting = 0, BitmapPending = 0, AutoAscentEnabled = 0, AutoAscentActive = 0;
    std::int16_t TracingStarted = 0;
    std::uint8_t GasReserveWarned = 0, GasPressureWarned = 0, PopupPause = 0;
    std::int32_t PopupPauseTicks = 0;
    std::uint8_t SpeedStepperShown = 0;
    std::int32_t StartBlinkCount = 0;
    std::uint8_t AscentRateResetPending = 0;
    // A loaded profile's window exports its profile when it closes, unless the end of a tracing cleared this.
    std::uint8_t ExportXmlOnClose = 1;

    // Which auxiliary windows the profile windows show: computer panel, chart, tables, pressures, surveys.
    bool ShowComputerView = true, ShowChartView = false, ShowTablesView = false, ShowPressureView = false,
         ShowSurveyView = false;

    // What the computer panel's steppers set, in raw steps of the simulated sensors: the ambient-pressure change
    // per sample (positive when descending), the temperature and the ventilation outputs.
    std::int32_t SpeedRaw = 0;
    std::int32_t TemperatureRaw = 0;
    std::int32_t VentilationRaw = 0;
    // Requests the tracing step serves at its next tick; nothing serves the step back.
    std::uint8_t StepRequested = 0, AscentRequested = 0, TankChangeRequested = 0, StepBackRequested = 0;
    // The computer panel's size when it was created: the reduced size.
    std::int32_t PanelDesignHeight = 0, PanelDesignWidth = 0;
    // Texts made at the panel's creation in the current language, which the tracing step puts back on its controls.
    std::string PauseCaption, RestartCaption, PanelHint, SpeedStepperHint;
    // The recommended ascent speed of the last too-fast warning, in m/min and ft/min, as the warning wrote them.
    std::string AscentRateText, AscentRateFeetText;

    // 1 while the gradient chart window is shown.
    std::uint8_t GradientChartShown = 0;
    // The caption of the profile window whose panel drew the gradient chart last.
    std::string ChartSourceCaption;
    // 1 while the pressures chart is shown; the gradient chart is drawn only then.
    std::uint8_t PressChartShown = 0;
    // 1 while the surveys chart is shown (the survey window's flag; the profile chart's pointer reads it).
    std::uint8_t SurveyChartShown = 0;
};

// The profile state's window part.
ProfileWindowState& WindowState();

}  // namespace profile
