#include "profile/ProfileWindowState.h"

#include "vcl/GlobalState.h"

bool ShowComputerView = true;
bool ShowChartView = false;
bool ShowTablesView = false;
bool ShowPressureView = false;
bool ShowSurveyView = false;

std::int32_t CurrentMethod = 0, DrawnMethod = 0;
std::string CurrentMethodName;
std::array<std::uint8_t, 17> MethodShown{}, MethodItemEnabled{};
std::array<std::string, 17> MethodCaptions;
std::int32_t ShownMethodNumber = 0, ShownMethodIndex = 0;
std::array<std::int16_t, 16> MethodDrawn{};
std::string ShownMethodLabel;
std::int32_t CurrentComparisonTable = 0, DrawnComparisonTable = 0;
std::string ComparisonTableName;
std::array<std::string, 8> ComparisonCaptions;
std::uint8_t FullRedraw = 0, TracePainting = 0, BitmapPending = 0, AutoAscentEnabled = 0, AutoAscentActive = 0;
std::array<std::uint8_t, 16> MethodLimitReached{};
std::int16_t TracingStarted = 0;
std::uint8_t GasReserveWarned = 0, GasPressureWarned = 0, PopupPause = 0;
std::int32_t PopupPauseTicks = 0;
std::uint8_t SpeedStepperShown = 0;
std::int32_t StartBlinkCount = 0;
std::uint8_t AscentRateResetPending = 0;
std::uint8_t ExportXmlOnClose = 1;

namespace {

const bool kResetRegistered = [] {
    vcl::RegisterReset([] {
        ShowComputerView = true;
        ShowChartView = ShowTablesView = ShowPressureView = ShowSurveyView = false;
        CurrentMethod = DrawnMethod = 0;
        CurrentMethodName.clear();
        MethodShown.fill(0);
        MethodItemEnabled.fill(0);
        MethodCaptions.fill({});
        ShownMethodNumber = ShownMethodIndex = 0;
        MethodDrawn.fill(0);
        ShownMethodLabel.clear();
        CurrentComparisonTable = DrawnComparisonTable = 0;
        ComparisonTableName.clear();
        ComparisonCaptions.fill({});
        FullRedraw = TracePainting = BitmapPending = AutoAscentEnabled = AutoAscentActive = 0;
        MethodLimitReached.fill(0);
        TracingStarted = 0;
        GasReserveWarned = GasPressureWarned = PopupPause = 0;
        PopupPauseTicks = 0;
        SpeedStepperShown = 0;
        StartBlinkCount = 0;
        AscentRateResetPending = 0;
        ExportXmlOnClose = 1;
    });
    return true;
}();

}  // namespace
