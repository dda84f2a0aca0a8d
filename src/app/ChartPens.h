#pragma once
// The twelve pens the chart windows share. They exist from the program's start with the platform's default
// properties; the frame gives them their widths and colours when it is created and frees them when it is
// destroyed.
#include <array>
#include <memory>

#include "vcl/Graphics.h"

namespace app {

extern std::array<std::unique_ptr<vcl::TPen>, 12> ChartPens;

// Creates the pens that do not exist (a frame created again in the same process finds them freed).
void CreateChartPens();
// Gives pen 1 to 12 its width and colour.
void SetUpChartPens();
// Frees each pen that exists.
void FreeChartPens();

}  // namespace app
