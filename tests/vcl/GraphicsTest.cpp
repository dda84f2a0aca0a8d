#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Graphics.h"

using namespace vcl;

namespace {

// A white bitmap to draw on.
void Blank(TBitmap& bitmap, int w, int h) {
    bitmap.SetSize(w, h);
    bitmap.Canvas().Brush().SetColor(clWhite);
    bitmap.Canvas().FillRect(Rect(0, 0, w, h));
}

// The pixels of a colour inside a rectangle.
int CountColour(TCanvas& canvas, const TRect& r, TColor colour) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) {
            if (canvas.Pixels(x, y) == colour)
                ++n;
        }
    }
    return n;
}

struct PixelCase {
    int x, y;
    TColor expected;
};

void ExpectPixels(TCanvas& canvas, const std::vector<PixelCase>& cases) {
    for (const PixelCase& c : cases)
        EXPECT_EQ(canvas.Pixels(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
}

}  // namespace

class Graphics : public PelagorTest {};

TEST_F(Graphics, RectanglesLeaveOutTheirRightAndBottomEdge) {
    TBitmap bmp;
    Blank(bmp, 30, 30);
    TCanvas& c = bmp.Canvas();
    c.Pen().SetColor(clBlack);
    c.Brush().SetColor(clRed);
    c.Rectangle(2, 2, 8, 6);
    c.Brush().SetColor(clBlue);
    c.FillRect(Rect(10, 10, 13, 12));
    c.Brush().SetColor(clGreen);
    c.FrameRect(Rect(20, 20, 25, 24));
    c.Brush().SetStyle(bsClear);
    c.Rectangle(2, 20, 6, 24);  // outline only
    c.Brush().SetColor(clLime);
    c.FillRect(Rect(15, 5, 15, 9));  // empty: nothing
    ExpectPixels(c, {
                        {2, 2, clBlack},   {7, 2, clBlack},   {2, 5, clBlack},   {7, 5, clBlack},  {8, 2, clWhite},
                        {2, 6, clWhite},   {8, 6, clWhite},   {3, 3, clRed},     {6, 4, clRed},    {10, 10, clBlue},
                        {12, 11, clBlue},  {13, 11, clWhite}, {12, 12, clWhite}, {9, 10, clWhite}, {20, 20, clGreen},
                        {24, 23, clGreen}, {22, 22, clWhite}, {25, 23, clWhite}, {2, 20, clBlack}, {5, 23, clBlack},
                        {3, 21, clWhite},  {4, 22, clWhite},  {6, 23, clWhite},
                    });
    EXPECT_EQ(CountColour(c, Rect(0, 0, 30, 30), clLime), 0);
    EXPECT_EQ(CountColour(c, Rect(0, 0, 30, 30), clRed), 4 * 2);
}

TEST_F(Graphics, LinesLeaveOutTheirLastPixelAndMoveThePen) {
    TBitmap bmp;
    Blank(bmp, 20, 20);
    TCanvas& c = bmp.Canvas();
    c.MoveTo(2, 3);
    c.LineTo(10, 3);
    EXPECT_EQ(c.PenPos(), Point(10, 3));
    EXPECT_EQ(CountColour(c, Rect(0, 3, 20, 4), clBlack), 8);    // x 2..9
    c.LineTo(10, 9);                                             // starts on the pixel the first one left out
    EXPECT_EQ(CountColour(c, Rect(10, 0, 11, 20), clBlack), 6);  // y 3..8
    EXPECT_EQ(c.Pixels(10, 9), clWhite);
    // Whatever the direction, the end is left out and the start drawn.
    c.MoveTo(15, 9);
    c.LineTo(15, 3);
    EXPECT_EQ(CountColour(c, Rect(15, 0, 16, 20), clBlack), 6);  // y 9..4
    EXPECT_EQ(c.Pixels(15, 3), clWhite);
    c.MoveTo(12, 12);
    c.LineTo(4, 16);
    EXPECT_EQ(c.Pixels(12, 12), clBlack);
    EXPECT_EQ(c.Pixels(4, 16), clWhite);
    EXPECT_EQ(CountColour(c, Rect(0, 12, 20, 17), clBlack), 8);
    Blank(bmp, 20, 20);

    // Width 0 draws one pixel wide; a clear pen draws nothing but still moves.
    c.Pen().SetWidth(0);
    c.Pen().SetColor(clRed);
    c.MoveTo(0, 15);
    c.LineTo(5, 15);
    EXPECT_EQ(CountColour(c, Rect(0, 14, 20, 17), clRed), 5);
    c.Pen().SetStyle(psClear);
    c.LineTo(15, 15);
    EXPECT_EQ(CountColour(c, Rect(0, 14, 20, 17), clRed), 5);
    EXPECT_EQ(c.PenPos(), Point(15, 15));

    // A polyline joins its points and leaves out only the final one.
    c.Pen().SetStyle(psSolid);
    c.Pen().SetColor(clBlue);
    c.Polyline({Point(1, 18), Point(6, 18), Point(6, 12)});
    EXPECT_EQ(c.Pixels(6, 18), clBlue);
    EXPECT_EQ(c.Pixels(6, 13), clBlue);
    EXPECT_EQ(c.Pixels(6, 12), clWhite);
}

TEST_F(Graphics, WidePensDashesAndShapes) {
    TBitmap bmp;
    Blank(bmp, 60, 40);
    TCanvas& c = bmp.Canvas();
    c.Pen().SetWidth(4);
    c.MoveTo(5, 5);
    c.LineTo(50, 5);
    EXPECT_EQ(c.Pixels(20, 4), clBlack);
    EXPECT_EQ(c.Pixels(20, 6), clBlack);
    EXPECT_EQ(c.Pixels(20, 9), clWhite);

    c.Pen().SetWidth(1);
    c.Pen().SetStyle(psDot);
    c.MoveTo(0, 12);
    c.LineTo(60, 12);
    int dotted = CountColour(c, Rect(0, 12, 60, 13), clBlack);
    EXPECT_GT(dotted, 20);
    EXPECT_LT(dotted, 40);

    c.Pen().SetStyle(psSolid);
    c.Brush().SetColor(clYellow);
    c.Ellipse(10, 15, 30, 35);
    EXPECT_EQ(c.Pixels(20, 25), clYellow);
    EXPECT_EQ(c.Pixels(10, 15), clWhite);  // the corner of the box is outside the ellipse
    EXPECT_EQ(c.Pixels(30, 25), clWhite);
    c.Polygon({Point(40, 15), Point(55, 15), Point(55, 30)});
    EXPECT_EQ(c.Pixels(52, 20), clYellow);
    EXPECT_EQ(c.Pixels(42, 28), clWhite);
}

TEST_F(Graphics, PixelsReadAndWriteClassicColours) {
    TBitmap bmp;
    Blank(bmp, 4, 4);
    TCanvas& c = bmp.Canvas();
    c.SetPixels(1, 2, RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(c.Pixels(1, 2), 0x563412);
    EXPECT_EQ(c.Pixels(0, 0), clWhite);
    EXPECT_EQ(c.Pixels(4, 0), -1);
    EXPECT_EQ(c.Pixels(-1, 0), -1);
    TCanvas unattached;
    EXPECT_EQ(unattached.Pixels(0, 0), -1);
    unattached.LineTo(5, 5);  // draws nowhere
    EXPECT_EQ(unattached.PenPos(), Point(5, 5));
}

TEST_F(Graphics, TextIsPlacedByItsTopLeftCornerOverTheBrush) {
    TBitmap bmp;
    Blank(bmp, 120, 60);
    TCanvas& c = bmp.Canvas();
    c.Font().SetName("Courier New");
    c.Font().SetSize(8);
    c.Font().SetColor(clBlack);
    int w = c.TextWidth("WMW");
    int h = c.TextHeight("WMW");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 5);
    // The mapped font is the metric twin of the classic fixed font: every character is as wide.
    EXPECT_EQ(c.TextWidth("iii"), w);

    c.Brush().SetStyle(bsClear);
    c.TextOut(10, 20, "WMW");
    EXPECT_EQ(c.PenPos(), Point(10 + w, 20));
    EXPECT_GT(CountColour(c, Rect(10, 20, 10 + w, 20 + h), clBlack), 5);
    EXPECT_EQ(CountColour(c, Rect(0, 0, 120, 20), clBlack), 0);
    EXPECT_EQ(CountColour(c, Rect(0, 20 + h, 120, 60), clBlack), 0);
    EXPECT_EQ(
        CountColour(c, Rect(10, 20, 10 + w, 20 + h), clWhite) + CountColour(c, Rect(10, 20, 10 + w, 20 + h), clBlack),
        w * h)
        << "no antialiasing: only the text and the background colour";

    // A colour given to a clear brush makes it solid: the text box is painted behind the text.
    c.Brush().SetColor(clYellow);
    EXPECT_EQ(c.Brush().Style(), bsSolid);
    c.TextOut(60, 20, "WMW");
    EXPECT_EQ(c.Pixels(60, 20 + h - 1), clYellow);
    EXPECT_EQ(c.Pixels(60 + w - 1, 20), clYellow);
    EXPECT_EQ(c.Pixels(60 + w, 20), clWhite);
    EXPECT_EQ(c.Pixels(60, 20 + h), clWhite);
}

// A text written again is laid from the picture of its first writing: it must leave the pixels a first writing
// leaves, whatever the font, style, colour, brush and place (at the edges too, and partly outside).
TEST_F(Graphics, TextWrittenAgainLeavesThePixelsOfAFirstWriting) {
    struct Look {
        std::string font;
        int size;
        TFontStyles style;
        TColor color;
    };
    const std::vector<Look> looks = {{"Arial", 8, 0, clBlack},
                                     {"Arial", 10, fsBold, clRed},
                                     {"MS Sans Serif", 8, fsUnderline, clNavy},
                                     {"Times New Roman", 14, fsBold | fsItalic, clPurple},
                                     {"Courier New", 9, fsStrikeOut, clTeal}};
    const std::vector<std::string> texts = {"PN2 0.79", "M0 bar",    "fff jjj Wy", "àèìòù €‰ ÀÉ",
                                            "",         "1.2345678", " spazi  ",   "Tj/Yo 'fi'"};
    const std::vector<TPoint> places = {{10, 10}, {-1, 20}, {-6, -4}, {150, 70}, {0, 0}};
    for (const Look& look : looks)
        for (bool brush : {false, true}) {
            TBitmap again, first;
            for (TBitmap* b : {&again, &first}) {
                Blank(*b, 160, 80);
                TCanvas& c = b->Canvas();
                c.Font().SetName(look.font);
                c.Font().SetSize(look.size);
                c.Font().SetStyle(look.style);
                c.Font().SetColor(look.color);
                if (brush)
                    c.Brush().SetColor(clYellow);
                else
                    c.Brush().SetStyle(bsClear);
            }
            for (const std::string& text : texts) {
                again.Canvas().TextOut(30, 30, text);
                again.Canvas().TextOut(30, 30, text);
            }
            TCanvas& c = again.Canvas();
            const TBrushStyle style = c.Brush().Style();
            const TColor colour = c.Brush().Color();
            c.Brush().SetStyle(bsSolid);
            c.Brush().SetColor(clWhite);
            c.FillRect(Rect(0, 0, 160, 80));
            c.Brush().SetColor(colour);
            c.Brush().SetStyle(style);
            for (const std::string& text : texts)
                for (const TPoint& at : places) {
                    again.Canvas().TextOut(at.X, at.Y, text);
                    first.Canvas().TextOut(at.X, at.Y, text);
                    ASSERT_EQ(again.Image(), first.Image())
                        << look.font << " " << look.size << " [" << text << "] at " << at.X << "," << at.Y;
                    first.Canvas().Font().SetSize(look.size + 1);  // the next writing is a first one again
                    first.Canvas().Font().SetSize(look.size);
                }
        }
}

TEST_F(Graphics, ChangeEventsSurroundEveryDrawingCall) {
    TBitmap bmp;
    Blank(bmp, 40, 40);
    TCanvas& c = bmp.Canvas();
    TBitmap small;
    Blank(small, 2, 2);
    std::vector<std::string> log;
    c.OnChanging = [&](TObject* sender) {
        EXPECT_EQ(sender, &c);
        log.push_back("changing");
    };
    c.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &c);
        log.push_back("change");
    };
    const std::vector<std::function<void()>> calls = {
        [&] { c.MoveTo(1, 1); },
        [&] { c.LineTo(5, 5); },
        [&] {
            c.Polyline({Point(0, 0), Point(3, 3)});
        },
        [&] {
            c.Polygon({Point(0, 0), Point(3, 3), Point(0, 3)});
        },
        [&] { c.Rectangle(0, 0, 4, 4); },
        [&] { c.FillRect(Rect(0, 0, 4, 4)); },
        [&] { c.FrameRect(Rect(0, 0, 4, 4)); },
        [&] { c.Ellipse(0, 0, 4, 4); },
        [&] { c.RoundRect(0, 0, 8, 8, 2, 2); },
        [&] { c.TextOut(0, 0, "x"); },
        [&] { c.SetPixels(0, 0, clRed); },
        [&] { c.Draw(0, 0, small); },
        [&] { c.StretchDraw(Rect(0, 0, 4, 4), small); },
        [&] { c.CopyRect(Rect(0, 0, 2, 2), small.Canvas(), Rect(0, 0, 2, 2)); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        log.clear();
        calls[i]();
        EXPECT_EQ(log, (std::vector<std::string>{"changing", "change"})) << "call " << i;
    }
    // The change handler sees the drawing done.
    c.OnChange = [&](TObject*) { EXPECT_EQ(c.Pixels(30, 30), clBlue); };
    c.OnChanging = nullptr;
    c.SetPixels(30, 30, clBlue);
    // Reading draws nothing.
    log.clear();
    c.Pixels(0, 0);
    c.TextWidth("abc");
    EXPECT_TRUE(log.empty());
}

TEST_F(Graphics, DrawStretchDrawAndCopyRectCopyPixels) {
    TBitmap pattern;
    Blank(pattern, 2, 2);
    pattern.Canvas().SetPixels(0, 0, clRed);
    pattern.Canvas().SetPixels(1, 1, clBlue);
    TBitmap bmp;
    Blank(bmp, 20, 20);
    TCanvas& c = bmp.Canvas();
    c.Draw(3, 4, pattern);
    ExpectPixels(c, {{3, 4, clRed}, {4, 5, clBlue}, {4, 4, clWhite}});
    c.StretchDraw(Rect(10, 10, 14, 14), pattern);
    ExpectPixels(c, {{10, 10, clRed}, {11, 11, clRed}, {12, 12, clBlue}, {13, 13, clBlue}, {12, 10, clWhite}});
    // CopyRect from the canvas onto itself works from what it held before.
    c.CopyRect(Rect(0, 0, 4, 4), c, Rect(10, 10, 14, 14));
    ExpectPixels(c, {{0, 0, clRed}, {3, 3, clBlue}, {3, 0, clWhite}});
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 20, 20));
}

TEST_F(Graphics, BitmapSavesA24BitFileAndLoadsItBack) {
    TBitmap bmp;
    Blank(bmp, 7, 5);  // an odd width: rows are padded in the file
    bmp.Canvas().SetPixels(6, 4, RGB(1, 2, 3));
    bmp.Canvas().SetPixels(0, 0, clNavy);
    std::string path = Scratch("picture.bmp");
    bmp.SaveToFile(path);
    std::string bytes = ReadText(path);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);  // bits per pixel

    TBitmap back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.Width(), 7);
    EXPECT_EQ(back.Height(), 5);
    EXPECT_EQ(back.Canvas().Pixels(6, 4), RGB(1, 2, 3));
    EXPECT_EQ(back.Canvas().Pixels(0, 0), clNavy);
    EXPECT_EQ(back.Canvas().Pixels(3, 3), clWhite);

    // Growing keeps the picture at the top left and adds white; Assign copies, not shares.
    TBitmap copy;
    copy.Assign(back);
    copy.SetSize(9, 6);
    copy.Canvas().SetPixels(0, 0, clRed);
    EXPECT_EQ(copy.Canvas().Pixels(6, 4), RGB(1, 2, 3));
    EXPECT_EQ(copy.Canvas().Pixels(8, 5), clWhite);
    EXPECT_EQ(back.Canvas().Pixels(0, 0), clNavy);
}

TEST_F(Graphics, BitmapFileErrorsRaise) {
    TBitmap bmp;
    Blank(bmp, 2, 2);
    EXPECT_THROW(bmp.LoadFromFile(Scratch("missing.bmp")), EGraphicError);
    WriteText(Scratch("garbage.bmp"), "not a picture");
    EXPECT_THROW(bmp.LoadFromFile(Scratch("garbage.bmp")), EGraphicError);
    EXPECT_EQ(bmp.Width(), 2) << "a failed load keeps the picture";
    // A regular file where the folder should be.
    WriteText(Scratch("folder"), "x");
    try {
        bmp.SaveToFile(Scratch("folder/picture.bmp"));
        ADD_FAILURE() << "no error";
    } catch (const EGraphicError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + Scratch("folder/picture.bmp") + "\"");
    }
}

TEST_F(Graphics, JpegPicturesLoad) {
    QImage photo(16, 8, QImage::Format_RGB32);
    photo.fill(QColor(0, 0, 255));
    ASSERT_TRUE(photo.save(ToQString(Scratch("photo.jpg")), "JPEG"));
    TBitmap bmp;
    bmp.LoadFromFile(Scratch("photo.jpg"));
    EXPECT_EQ(bmp.Width(), 16);
    EXPECT_EQ(bmp.Height(), 8);
    TColor c = bmp.Canvas().Pixels(8, 4);
    EXPECT_GT((c >> 16) & 0xFF, 200);  // blue, within the loss of the format
    EXPECT_LT(c & 0xFF, 40);
}

TEST_F(Graphics, CanvasPictureForReview) {
    TBitmap bmp;
    Blank(bmp, 220, 120);
    TCanvas& c = bmp.Canvas();
    c.Brush().SetColor(clBtnFace);
    c.FillRect(Rect(0, 0, 220, 120));
    c.Pen().SetColor(clAqua);
    for (int y = 10; y < 110; y += 20) {
        c.MoveTo(0, y);
        c.LineTo(200, y);
    }
    c.Pen().SetColor(clTeal);
    c.Pen().SetWidth(2);
    c.Polyline({Point(0, 10), Point(30, 90), Point(150, 90), Point(200, 10)});
    c.Pen().SetWidth(5);
    c.Pen().SetColor(clWhite);
    c.MoveTo(40, 30);
    c.LineTo(180, 70);
    c.Pen().SetWidth(1);
    c.Pen().SetColor(clBlack);
    c.Brush().SetStyle(bsClear);
    c.Font().SetName("Courier New");
    c.Font().SetSize(8);
    c.TextOut(0, 0, "metodo Hld1-90%M-18mt/'-tabelle");
    c.Brush().SetColor(clBtnFace);
    c.TextOut(0, c.TextHeight("x"), "Ventilazione 12.50 l/'");
    c.Brush().SetColor(clYellow);
    c.Rectangle(150, 95, 210, 115);
    bmp.SaveToFile(Scratch("canvas.bmp"));
    ASSERT_TRUE(bmp.Image().save(ToQString(ArtifactDir() + "/canvas.png")));
}

TEST_F(Graphics, AThinLineToTheEndOfTheIntRangeDrawsItsPixelsInThePicture) {
    // The distance to the far end and its double pass the int range; the steps past the picture are not walked.
    TBitmap bmp;
    Blank(bmp, 20, 20);
    TCanvas& c = bmp.Canvas();
    c.MoveTo(5, 5);
    c.LineTo(5, std::numeric_limits<int>::max());
    EXPECT_EQ(CountColour(c, Rect(0, 0, 20, 20), clBlack), 15);  // y 5..19
    EXPECT_EQ(c.PenPos(), Point(5, std::numeric_limits<int>::max()));
    Blank(bmp, 20, 20);
    c.Polyline({Point(10, 10), Point(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                Point(std::numeric_limits<int>::min(), std::numeric_limits<int>::min())});
    EXPECT_EQ(CountColour(c, Rect(0, 0, 20, 20), clBlack), 10);  // the diagonal from (10, 10) to (1, 19)
    EXPECT_EQ(c.Pixels(1, 19), clBlack);
}

// A solid level or upright thin line is stored as one run: it must cover the pixels of the step-by-step walk,
// from its start up to, not including, its end, in either direction, clipped to the picture at every edge.
TEST_F(Graphics, ALevelOrUprightThinLineCoversTheWalkFromItsStartToBeforeItsEnd) {
    struct Case {
        TPoint a, b;
    };
    const std::vector<Case> cases = {{{2, 3}, {12, 3}},   {{12, 3}, {2, 3}},  {{5, 1}, {5, 14}},   {{5, 14}, {5, 1}},
                                     {{-4, 7}, {30, 7}},  {{30, 7}, {-4, 7}}, {{8, -9}, {8, 40}},  {{8, 40}, {8, -9}},
                                     {{3, -1}, {15, -1}}, {{25, 4}, {25, 9}}, {{0, 19}, {25, 19}}, {{19, 0}, {19, 30}},
                                     {{6, 6}, {6, 6}},    {{-8, 2}, {-1, 2}}, {{7, 20}, {7, 25}}};
    for (const Case& k : cases) {
        TBitmap bmp;
        Blank(bmp, 20, 20);
        TCanvas& c = bmp.Canvas();
        c.Pen().SetColor(clRed);
        c.MoveTo(k.a.X, k.a.Y);
        c.LineTo(k.b.X, k.b.Y);
        const int sx = (k.b.X > k.a.X) - (k.b.X < k.a.X), sy = (k.b.Y > k.a.Y) - (k.b.Y < k.a.Y);
        std::vector<TPoint> walk;
        for (TPoint p = k.a; !(p == k.b); p = Point(p.X + sx, p.Y + sy))
            walk.push_back(p);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool on = std::find(walk.begin(), walk.end(), Point(x, y)) != walk.end();
                ASSERT_EQ(c.Pixels(x, y), on ? clRed : clWhite)
                    << "(" << k.a.X << "," << k.a.Y << ")-(" << k.b.X << "," << k.b.Y << ") at " << x << "," << y;
            }
    }
}

// A solid rectangle with a thin frame (or none) is stored without a painter: it must leave the pixels the painter
// leaves (its fill, then its one-pixel outline just inside the far corner), wherever it lies, partly outside too.
TEST_F(Graphics, ASolidRectangleLeavesThePixelsThePainterLeaves) {
    const std::vector<TRect> rects = {{2, 3, 12, 9},    {0, 0, 40, 30},   {-5, -5, 8, 6},   {35, 25, 50, 45},
                                      {10, 10, 12, 12}, {10, 10, 11, 20}, {10, 10, 20, 11}, {-9, 4, 60, 7},
                                      {4, -9, 7, 60},   {30, 2, 39, 29}};
    for (bool framed : {true, false})
        for (TPenStyle pen : {psSolid, psClear})
            for (const TRect& r : rects) {
                TBitmap bmp;
                Blank(bmp, 40, 30);
                TCanvas& c = bmp.Canvas();
                c.Pen().SetColor(clNavy);
                c.Pen().SetStyle(pen);
                c.Brush().SetColor(clSilver);
                if (framed)
                    c.Rectangle(r);
                else
                    c.FillRect(r);
                QImage expected(40, 30, QImage::Format_RGB32);
                expected.fill(Qt::white);
                {
                    QPainter p(&expected);
                    p.setRenderHint(QPainter::Antialiasing, false);
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(192, 192, 192));
                    p.drawRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
                    if (framed && pen == psSolid) {
                        QPen outline(QColor(0, 0, 128));
                        outline.setWidth(1);
                        outline.setCapStyle(Qt::FlatCap);
                        outline.setJoinStyle(Qt::MiterJoin);
                        p.setPen(outline);
                        p.setBrush(Qt::NoBrush);
                        p.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
                    }
                }
                ASSERT_EQ(bmp.Image(), expected) << (framed ? "Rectangle " : "FillRect ") << r.Left << "," << r.Top
                                                 << "," << r.Right << "," << r.Bottom << " pen " << pen;
            }
}

// A solid wide line is laid from the pixels of the first line of its run, width and caps: wherever it lies (at
// the edges and partly outside too) and whatever its direction, it must leave the pixels the painter leaves.
TEST_F(Graphics, AWideLineLeavesThePixelsThePainterLeaves) {
    struct Case {
        TPoint a, b;
    };
    const std::vector<Case> cases = {
        {{10, 30}, {10, 5}},  {{10, 5}, {10, 30}}, {{2, 12}, {37, 12}},  {{37, 12}, {2, 12}}, {{5, 5}, {30, 25}},
        {{30, 25}, {5, 5}},   {{8, 20}, {33, 14}}, {{20, 20}, {20, 20}}, {{0, 15}, {40, 15}}, {{1, -3}, {1, 40}},
        {{-6, 28}, {45, 28}}, {{38, 2}, {38, 29}}, {{12, 29}, {12, 0}},  {{-9, -9}, {-2, -2}}};
    for (int width : {2, 3, 4, 5, 8})
        for (const Case& k : cases) {
            TBitmap bmp;
            Blank(bmp, 40, 30);
            TCanvas& c = bmp.Canvas();
            c.Pen().SetWidth(width);
            QImage expected(40, 30, QImage::Format_RGB32);
            expected.fill(Qt::white);
            // Twice, in two colours: the second laying comes from the shape the first one kept.
            for (TColor colour : {clNavy, clFuchsia}) {
                c.Pen().SetColor(colour);
                c.MoveTo(k.a.X, k.a.Y);
                c.LineTo(k.b.X, k.b.Y);
                QPainter p(&expected);
                p.setRenderHint(QPainter::Antialiasing, false);
                QPen pen(colour == clNavy ? QColor(0, 0, 128) : QColor(255, 0, 255));
                pen.setWidth(width);
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                p.setPen(pen);
                p.drawLine(k.a.X, k.a.Y, k.b.X, k.b.Y);
                p.end();
                ASSERT_EQ(bmp.Image(), expected) << "width " << width << " (" << k.a.X << "," << k.a.Y << ")-(" << k.b.X
                                                 << "," << k.b.Y << ") colour " << colour;
            }
        }
}

// A path of thin lines kept apart must lay, in one go, the pixels its lines leave when drawn one by one (the
// start of each up to, not including, its end, clipped to the picture); a pen or picture it was not kept for
// leaves the drawing to the lines.
TEST_F(Graphics, APixelPathLaysThePixelsItsLinesLeave) {
    const std::vector<std::vector<TPoint>> paths = {
        {{2, 3}, {12, 3}, {12, 20}, {30, 25}, {30, 25}, {5, 28}},
        {{-5, -5}, {45, 35}, {20, 40}, {20, -8}, {-3, 12}},
        {{39, 29}, {0, 0}, {0, 29}, {39, 0}},
        {{10, 10}, {11, 10}, {11, 11}, {12, 11}, {12, 12}, {11, 10}, {10, 10}},
        {{50, 50}, {60, 10}},
    };
    for (const auto& points : paths) {
        TPixelPath path;
        path.Reset(40, 30);
        path.MoveTo(points[0].X, points[0].Y);
        TBitmap drawn, laid;
        for (TBitmap* b : {&drawn, &laid}) {
            Blank(*b, 40, 30);
            b->Canvas().Pen().SetColor(clPurple);
        }
        drawn.Canvas().MoveTo(points[0].X, points[0].Y);
        for (size_t i = 1; i < points.size(); ++i) {
            drawn.Canvas().LineTo(points[i].X, points[i].Y);
            path.LineTo(points[i].X, points[i].Y);
        }
        EXPECT_EQ(path.PenPos(), points.back());
        ASSERT_TRUE(laid.Canvas().LayPixelPath(path));
        ASSERT_EQ(laid.Image(), drawn.Image()) << "path from " << points[0].X << "," << points[0].Y;
    }
    TPixelPath path;
    path.Reset(40, 30);
    path.LineTo(20, 20);
    TBitmap other;
    Blank(other, 41, 30);
    EXPECT_FALSE(other.Canvas().LayPixelPath(path));
    TBitmap wide;
    Blank(wide, 40, 30);
    wide.Canvas().Pen().SetWidth(2);
    EXPECT_FALSE(wide.Canvas().LayPixelPath(path));
    wide.Canvas().Pen().SetWidth(1);
    wide.Canvas().Pen().SetStyle(psDot);
    EXPECT_FALSE(wide.Canvas().LayPixelPath(path));
    EXPECT_EQ(CountColour(wide.Canvas(), Rect(0, 0, 40, 30), clWhite), 40 * 30);
}

// The last font made is handed out again for the same face, height and style: fonts asked for in turn, again
// and in between others, must be the fonts made from their settings alone.
TEST_F(Graphics, FontsAskedForAgainAreTheFontsTheirSettingsMake) {
    struct Setting {
        const char* name;
        int height;
        TFontStyles style;
    };
    const std::vector<Setting> settings = {{"MS Sans Serif", 11, 0},
                                           {"MS Sans Serif", 11, 0},
                                           {"Arial", 11, 0},
                                           {"MS Sans Serif", 11, fsBold},
                                           {"Courier New", 11, 0},
                                           {"Courier New", 13, 0},
                                           {"Courier New", 13, 0},
                                           {"Times New Roman", 13, fsItalic},
                                           {"MS Sans Serif", 11, 0},
                                           {"", 1, 0},
                                           {"Arial", 10, fsUnderline | fsStrikeOut}};
    for (size_t i = 0; i < settings.size(); ++i) {
        const Setting& s = settings[i];
        TFont font;
        font.SetName(s.name);
        font.SetHeight(s.height);
        font.SetStyle(s.style);
        QFont expected(ToQString(TFont::InstalledFamily(s.name)));
        expected.setPixelSize(s.height);
        expected.setBold(s.style & fsBold);
        expected.setItalic(s.style & fsItalic);
        expected.setUnderline(s.style & fsUnderline);
        expected.setStrikeOut(s.style & fsStrikeOut);
        const QFont made = font.ToQFont();
        EXPECT_EQ(made, expected) << i;
        EXPECT_EQ(made.resolveMask(), expected.resolveMask()) << i;
    }
}
