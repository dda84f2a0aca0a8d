// Makes "Allegato E.bmp", the program's own stand-in for the picture of the blank survey card "ICRAM/NORVEM/CMAS
// 2004": a white 24-bit A4 page (794 x 1123 pixels, one pixel 1/96 inch) naming the form, with a thin box at each
// place where the survey card prints a text.
//   make-card-picture <output .bmp>
#include <QApplication>
#include <cstdio>
#include <exception>

#include "observations/SurveyCard.h"
#include "vcl/Graphics.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-card-picture <output .bmp>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    try {
        vcl::TBitmap page;
        page.SetSize(observations::kCardWidth, observations::kCardHeight);
        vcl::TCanvas& canvas = page.Canvas();
        canvas.Brush().SetColor(vcl::clWhite);
        canvas.FillRect({0, 0, observations::kCardWidth, observations::kCardHeight});
        canvas.Font().SetName("Arial");
        canvas.Font().SetSize(14);
        canvas.Font().SetStyle(vcl::fsBold);
        canvas.TextOut(50, 60, "Scheda di avvistamento ICRAM/NORVEM/CMAS 2004");
        canvas.Font().SetSize(10);
        canvas.Font().SetStyle(0);
        canvas.TextOut(50, 95, "Allegato E - specie marine protette (modello sostitutivo del programma)");
        canvas.Brush().SetColor(vcl::clGray);
        for (const observations::CardText& box : observations::SurveyCardBoxes()) {
            // The photo mark is a long line: the "X" of one of two columns and the file name after it.
            const int width = box.X == 150 && box.Y == 550 ? 620 : observations::kCardBoxWidth;
            canvas.FrameRect({box.X - 3, box.Y - 2, box.X + width, box.Y + observations::kCardBoxHeight});
        }
        page.SaveToFile(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-card-picture: %s\n", e.what());
        return 1;
    }
    return 0;
}
