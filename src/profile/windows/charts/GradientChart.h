#pragma once
// The gradient-factor chart of a computed profile: the fraction of the critical M-value gradient that each
// compartment of a method has reached at one sample, as bars (the gradient files are profile/methods/GradientFiles.h).
#include "profile/methods/GradientFiles.h"
#include "vcl/Graphics.h"

namespace profile {

class Immersione;

// Draws the chart of method m at sample s on the canvas, filling width x height from its top-left corner.
void DrawGradientChart(const Immersione& doc, int m, int s, vcl::TCanvas& canvas, int width, int height);

}  // namespace profile
