#pragma once
// The real-time tracing of a new simulated profile: one sample per tick of the main timer, steered by the
// dive-computer panel's controls. A loaded profile only keeps the panel's controls current.
#include <cstdint>
#include <string>

namespace profile {

class TMDIChild;

// One tick of the tracing of the window's profile.
void TraceStep(TMDIChild* Child);
// The speed-stepper position whose speed (m/min) reaches `speed`; 0 for 0 or less (-1 below -0.4).
std::int32_t SpeedToStepIndex(TMDIChild& window, float speed);
// The vertical speed (m/min, positive descending) of a raw ambient-pressure change per sample.
float RawChangeSpeed(TMDIChild& window, float raw);

// The tracing's own state: the limits of the next raw value, the stop being kept and the texts of its notices.
struct TracingState {
    std::uint8_t PlannedDescentSet = 0;
    float MaxDepthPressure = 0;
    float MaxDepthRaw = 0;
    float StopPressure = 0;
    float StopDepth = 0;
    std::int32_t StopRaw = 0;
    std::string StopDepthText, StopDepthFeetText;
};
TracingState& Tracing();

}  // namespace profile
