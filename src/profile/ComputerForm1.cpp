/*
 * Keeps the raw stepper values as program-wide integers, which a registered reset returns to zero,
 * and passes reading texts unchanged to three panel captions.
 */
#include "profile/ComputerForm1.h"

#include "vcl/GlobalState.h"

std::int32_t SpeedRaw = 0;
std::int32_t TemperatureRaw = 0;
std::int32_t VentilationRaw = 0;

namespace {
// The constant exists only so that its initializer registers the reset during static
// initialization.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { SpeedRaw = TemperatureRaw = VentilationRaw = 0; });
    return true;
}();
}  // namespace

TComputerForm1* ComputerForm1 = nullptr;

TComputerForm1::TComputerForm1() {
    SetName("ComputerForm1");
    Panel6.SetName("Panel6");
    Panel9.SetName("Panel9");
    Panel3.SetName("Panel3");
}

void TComputerForm1::ShowReadings(const std::string& speed, const std::string& breathing,
                                  const std::string& temperature) {
    Panel6.SetCaption(speed);
    Panel9.SetCaption(breathing);
    Panel3.SetCaption(temperature);
}
