#pragma once
// The state the profile windows share: one copy for the program, describing the profile window last created,
// repainted or right-clicked. The chart, the panel, the tables and the tracing work from it.
#include <array>
#include <cstdint>
#include <string>

extern std::int32_t CurrentMethod, DrawnMethod;
extern std::string CurrentMethodName;
extern std::array<std::uint8_t, 17> MethodShown, MethodItemEnabled;
extern std::array<std::string, 17> MethodCaptions;
extern std::int32_t ShownMethodNumber, ShownMethodIndex;
extern std::array<std::int16_t, 16> MethodDrawn;
extern std::string ShownMethodLabel;
extern std::int32_t CurrentComparisonTable, DrawnComparisonTable;
extern std::string ComparisonTableName;
extern std::array<std::string, 8> ComparisonCaptions;
// FullRedraw: the chart's next pass starts again from the first sample. BitmapPending: the next paint of a loaded
// profile also stores the chart bitmap.
extern std::uint8_t FullRedraw, TracePainting, BitmapPending, AutoAscentEnabled, AutoAscentActive;
extern std::array<std::uint8_t, 16> MethodLimitReached;
extern std::int16_t TracingStarted;
extern std::uint8_t GasReserveWarned, GasPressureWarned, PopupPause;
extern std::int32_t PopupPauseTicks;
extern std::uint8_t SpeedStepperShown;
extern std::int32_t StartBlinkCount;
extern std::uint8_t AscentRateResetPending;
// A loaded profile's window exports its profile when it closes, unless the end of a tracing cleared this.
extern std::uint8_t ExportXmlOnClose;

// Which auxiliary windows the profile windows show: computer panel, chart, tables, pressures, surveys.
extern bool ShowComputerView, ShowChartView, ShowTablesView, ShowPressureView, ShowSurveyView;
