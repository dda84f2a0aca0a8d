/*
 * Holds the shared chart pens through creation, styling and release. Freed pens leave null
 * pointers, so CreateChartPens or SetUpChartPens must run before they are used again.
 */
#include "app/ChartPens.h"

namespace app {

std::array<std::unique_ptr<vcl::TPen>, 12> ChartPens = [] {
    std::array<std::unique_ptr<vcl::TPen>, 12> pens;
    for (auto& pen : pens)
        pen = std::make_unique<vcl::TPen>();
    return pens;
}();

void CreateChartPens() {
    for (auto& pen : ChartPens) {
        if (!pen)
            pen = std::make_unique<vcl::TPen>();
    }
}

void SetUpChartPens() {
    struct Look {
        int width;
        vcl::TColor color;
    };
    // Matched to ChartPens by index, so the order matters: entry 7, for pen 8, is white and 5
    // wide.
    static const Look looks[12] = {
        {1, vcl::clBlack}, {1, vcl::clAqua}, {1, vcl::clTeal},   {2, vcl::clYellow},
        {2, vcl::clTeal},  {2, vcl::clRed},  {2, vcl::clYellow}, {5, vcl::clWhite},
        {1, vcl::clBlue},  {1, vcl::clBlue}, {1, vcl::clRed},    {1, vcl::clGreen},
    };
    // Fills any null slot first, since the loop below dereferences every pen.
    CreateChartPens();
    for (size_t i = 0; i < ChartPens.size(); ++i) {
        ChartPens[i]->SetWidth(looks[i].width);
        ChartPens[i]->SetColor(looks[i].color);
    }
}

void FreeChartPens() {
    for (auto& pen : ChartPens)
        pen.reset();
}

}  // namespace app
