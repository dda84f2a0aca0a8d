#pragma once
// The dive-computer panel's view of one sample of a profile window: its value panels and colours, the clock, the
// decompression state, the tables view and the three charts of the sample, the chained state save, and, while a
// new profile is traced, the warnings that pause the tracing.
#include <string>

namespace profile {

class TMDIChild;

// Shows sample s (0 .. sample count - 1) of the window's profile on the panel and the auxiliary windows.
void UpdateComputerPanel(TMDIChild& window, int s);

// The panel of a new profile whose trace has not started: the steppers at the start File-New computed, the
// tracing's controls off, and sample 0 of the new dive on the panel, the clock, the tables view and the charts.
// The panel and the windows beside it live for the whole run: without this they would show the profile before.
void StartTracingPanel(TMDIChild& window);

}  // namespace profile
