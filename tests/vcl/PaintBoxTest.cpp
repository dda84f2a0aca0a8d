#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>  // Forms.h returns its MDI area through a QPointer
#include <QMouseEvent>
#include <utility>
#include <vector>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Forms.h"
#include "vcl/PaintBox.h"

using namespace vcl;

namespace {

// A tool window with a client-aligned paint box, as the chart windows have.
class ChartForm : public TForm {
public:
    ChartForm() {
        SetClientWidth(220);
        SetClientHeight(220);
        Grafico.SetAlign(alClient);
        Grafico.SetColor(clSilver);
    }
    TPaintBox Grafico{this};
};

void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

}  // namespace

class PaintBoxes : public PelagorTest {};

TEST_F(PaintBoxes, DrawingOutsideAPaintIsKeptShownAndCaptured) {
    ChartForm form;
    form.Show();
    Settle();
    ASSERT_EQ(form.Grafico.Width(), 220);
    int paints = 0;
    form.Grafico.OnPaint = [&](TObject*) { ++paints; };

    TCanvas& c = form.Grafico.Canvas();
    c.Pen().SetColor(clBlue);
    c.MoveTo(10, 50);
    c.LineTo(110, 50);
    c.Brush().SetColor(clRed);
    c.FillRect(Rect(150, 150, 160, 170));
    Settle();
    // Repaints the window system asks for show the picture again: no OnPaint, nothing erased.
    form.Grafico.Widget()->repaint();
    Settle();
    EXPECT_EQ(paints, 0);

    TBitmap shot;
    CaptureClient(form, shot);
    EXPECT_EQ(shot.Width(), 220);
    EXPECT_EQ(shot.Height(), 220);
    std::string path = Scratch("Grafico delle tensioni.bmp");
    shot.SaveToFile(path);
    TBitmap back;
    back.LoadFromFile(path);
    TCanvas& b = back.Canvas();
    EXPECT_EQ(b.Pixels(10, 50), clBlue);
    EXPECT_EQ(b.Pixels(109, 50), clBlue);
    EXPECT_EQ(b.Pixels(110, 50), form.Color());  // the last pixel is left out; the box shows its parent's colour
    EXPECT_EQ(b.Pixels(150, 150), clRed);
    EXPECT_EQ(b.Pixels(159, 169), clRed);
    EXPECT_EQ(b.Pixels(160, 169), form.Color());
    EXPECT_EQ(paints, 0) << "a capture is no repaint";
    ASSERT_TRUE(back.Image().save(ToQString(ArtifactDir() + "/paintbox-capture.png")));
}

TEST_F(PaintBoxes, FormCanvasIsCapturedWithTheControlsOnIt) {
    TForm form;
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    form.SetColor(clWhite);
    auto* label = new QLabel(ToQString("Pressione"), form.ClientWidget());
    label->setGeometry(150, 70, 50, 30);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::green);
    label->setPalette(p);
    form.Show();
    Settle();
    TCanvas& c = form.Canvas();
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 200, 100));
    c.Pen().SetColor(clRed);
    c.Pen().SetWidth(2);
    c.MoveTo(0, 10);
    c.LineTo(199, 10);
    c.Font().SetName("Arial");
    c.Font().SetSize(10);
    c.Font().SetColor(clNavy);
    c.Brush().SetStyle(bsClear);
    c.TextOut(5, 30, "Profondità");
    Settle();

    TBitmap shot;
    CaptureClient(form, shot);
    EXPECT_EQ(shot.Canvas().Pixels(50, 10), clRed);
    EXPECT_EQ(shot.Canvas().Pixels(50, 50), clWhite);
    EXPECT_EQ(shot.Canvas().Pixels(190, 95), clLime) << "the label is in the capture";
    int navy = 0;
    for (int y = 30; y < 30 + c.TextHeight("P"); ++y) {
        for (int x = 5; x < 5 + c.TextWidth("Profondità"); ++x)
            navy += shot.Canvas().Pixels(x, y) == clNavy;
    }
    EXPECT_GT(navy, 20);
    // A copy from the form's canvas reads what the window shows, as a capture does.
    TBitmap copy;
    copy.SetSize(200, 100);
    copy.Canvas().CopyRect(Rect(0, 0, 200, 100), form.Canvas(), Rect(0, 0, 200, 100));
    EXPECT_EQ(copy.Canvas().Pixels(190, 95), clLime);
    EXPECT_EQ(copy.Canvas().Pixels(50, 10), clRed);
    ASSERT_TRUE(shot.Image().save(ToQString(ArtifactDir() + "/form-canvas.png")));
}

TEST_F(PaintBoxes, InvalidateErasesThenOnPaintDrawsOnTheSameCanvas) {
    TForm form;
    form.SetClientWidth(120);
    form.SetClientHeight(80);
    std::vector<std::string> log;
    int changes = 0;
    form.Canvas().OnChange = [&](TObject*) { ++changes; };
    form.OnPaint = [&](TObject*) {
        log.push_back("paint");
        // Erased to the window's colour before the handler runs.
        EXPECT_EQ(form.Canvas().Pixels(5, 5), form.Color());
        form.Canvas().Brush().SetColor(clBlue);
        form.Canvas().FillRect(Rect(0, 0, 10, 10));
    };
    form.Show();
    Settle();
    EXPECT_EQ(log.size(), 1u) << "the first show paints";
    EXPECT_EQ(changes, 1) << "drawing inside OnPaint notifies too";

    // Drawing outside a paint stays until the next invalidation.
    form.Canvas().SetPixels(50, 50, clRed);
    Settle();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(form.Canvas().Pixels(50, 50), clRed);
    form.Invalidate();
    Settle();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(form.Canvas().Pixels(50, 50), form.Color());
    EXPECT_EQ(form.Canvas().Pixels(5, 5), clBlue);

    // Repaint erases and paints before it returns.
    form.Canvas().SetPixels(50, 50, clRed);
    form.Repaint();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(form.Canvas().Pixels(50, 50), form.Color());

    // A larger client area: the picture grows, and the window is painted whole again.
    form.SetClientWidth(300);
    Settle();
    EXPECT_EQ(form.Canvas().ClipRect(), Rect(0, 0, 300, 80));
    EXPECT_EQ(log.size(), 4u);
    form.Canvas().SetPixels(299, 79, clRed);
    EXPECT_EQ(form.Canvas().Pixels(299, 79), clRed);

    // A hidden window paints nothing; it is painted when shown again.
    form.Hide();
    form.Repaint();
    EXPECT_EQ(log.size(), 4u);
    form.Show();
    Settle();
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(PaintBoxes, PaintBoxPaintsWithItsWindowAndTakesItsFontAndColour) {
    ChartForm form;
    form.Grafico.Font().SetName("Courier New");
    form.Show();
    Settle();
    std::vector<std::string> log;
    form.Grafico.OnPaint = [&](TObject* sender) {
        EXPECT_EQ(sender, &form.Grafico);
        TCanvas& c = form.Grafico.Canvas();
        EXPECT_EQ(c.Font().Name(), "Courier New");
        EXPECT_EQ(c.Brush().Color(), clSilver);
        EXPECT_EQ(c.Brush().Style(), bsSolid);
        log.push_back("box");
    };
    form.OnPaint = [&](TObject*) { log.push_back("form"); };
    form.Grafico.Canvas().Brush().SetStyle(bsClear);
    form.Invalidate();
    Settle();
    EXPECT_EQ(std::count(log.begin(), log.end(), "box"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "form"), 1);
    log.clear();
    form.Grafico.Repaint();
    EXPECT_EQ(log, std::vector<std::string>{"box"});
}

TEST_F(PaintBoxes, AnExceptionInOnPaintShowsTheErrorBoxAndPaintingGoesOn) {
    TForm form;
    form.OnPaint = [](TObject*) { throw Exception("Disegno non riuscito"); };
    modal::Answer(mrOk);
    form.Show();
    Settle();
    ASSERT_EQ(modal::Records().size(), 1u);
    EXPECT_EQ(modal::Records()[0].text, "Disegno non riuscito.");
    form.OnPaint = nullptr;
    form.Canvas().SetPixels(1, 1, clRed);
    Settle();
    EXPECT_EQ(form.Canvas().Pixels(1, 1), clRed);
}

TEST_F(PaintBoxes, PointerMovesWithNoButtonHeldReachOnMouseMove) {
    ChartForm form;
    form.Show();
    Settle();
    std::vector<std::pair<int, int>> moves;
    form.Grafico.OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moves.emplace_back(x, y); };
    // The window system sends plain moves only to widgets that track the pointer.
    QWidget* box = form.Grafico.Widget();
    EXPECT_TRUE(box->hasMouseTracking());
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), box->mapToGlobal(QPointF(30, 40)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{30, 40}}));
}

// A text written again is laid without a painter: on a paint box that shrank (its picture larger than the box),
// it must leave the pixels a first writing leaves up to the box's edge.
TEST_F(PaintBoxes, TextWrittenAgainOnAShrunkPaintBoxLeavesThePixelsOfAFirstWriting) {
    for (bool brush : {false, true}) {
        ChartForm again, first;
        for (ChartForm* form : {&again, &first}) {
            form->Show();
            Settle();
            form->SetClientWidth(100);
            form->SetClientHeight(60);
            Settle();
            TCanvas& c = form->Grafico.Canvas();
            c.Font().SetName("Arial");
            c.Font().SetSize(10);
            c.Font().SetColor(clNavy);
            if (brush)
                c.Brush().SetColor(clYellow);
            else
                c.Brush().SetStyle(bsClear);
        }
        const std::string text = "PN2 0.79 bar";
        again.Grafico.Canvas().TextOut(5, 5, text);
        again.Grafico.Canvas().TextOut(70, 50, text);  // laid from the picture of the first writing
        first.Grafico.Canvas().TextOut(70, 50, text);
        int differing = 0, written = 0;
        for (int y = 30; y < 90; ++y)
            for (int x = 50; x < 150; ++x) {
                const TColor pixel = first.Grafico.Canvas().Pixels(x, y);
                differing += again.Grafico.Canvas().Pixels(x, y) != pixel;
                written += pixel == clNavy;
            }
        EXPECT_EQ(differing, 0) << (brush ? "solid brush" : "clear brush");
        EXPECT_GT(written, 10);
    }
}
