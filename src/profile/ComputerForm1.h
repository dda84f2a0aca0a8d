#pragma once
// The simulated dive-computer panel; the main timer writes its live readings. An empty window with the three
// panels, created at start with the others, until it is built.
#include <cstdint>
#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TComputerForm1 : public vcl::TForm {
public:
    TComputerForm1();
    // The live readings of vertical speed, breathing and temperature, as the panel shows them.
    void ShowReadings(const std::string& speed, const std::string& breathing, const std::string& temperature);

    vcl::TPanel Panel6{this};  // vertical speed
    vcl::TPanel Panel9{this};  // breathing
    vcl::TPanel Panel3{this};  // temperature
};
extern TComputerForm1* ComputerForm1;

// What the panel's steppers set, in raw steps of the simulated sensors: the ambient-pressure change per sample
// (positive when descending), the temperature and the ventilation outputs.
extern std::int32_t SpeedRaw;
extern std::int32_t TemperatureRaw;
extern std::int32_t VentilationRaw;
