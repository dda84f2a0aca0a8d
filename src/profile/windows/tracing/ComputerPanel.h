#pragma once
// The dive-computer panel's view of one sample of a profile window: its value panels and colours, the clock, the
// decompression state, the tables view and the three charts of the sample, the chained state save, and, while a
// new profile is traced, the warnings that pause the tracing.
#include <string>

namespace profile {

class TMDIChild;

// Shows sample s (0 .. sample count - 1) of the window's profile on the panel and the auxiliary windows.
void UpdateComputerPanel(TMDIChild& window, int s);

}  // namespace profile
