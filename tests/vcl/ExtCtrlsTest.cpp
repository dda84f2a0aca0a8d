/*
 * Tests the image, bevel and shape controls by loading pictures, comparing placement rectangles
 * and reading single painted pixels. A bitmap with a red square at known coordinates is written to
 * the scratch folder, loaded into a control, and the form's client area is then grabbed as an
 * image. Probes are given relative to a control and moved by its position, so the controls on the
 * shared form must not overlap and must be direct children of it. A grab is a snapshot: after a
 * property changes, a new one is needed before pixels are read again.
 */
#include "vcl/ExtCtrls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>

#include "support/fixture.h"
#include "vcl/Forms.h"

using namespace vcl;

namespace {

QString Native(const std::string& path) {
    return QString::fromStdString(path);
}

// A small form with a picture, the bevels and the shapes, on a plain background.
class ExtraForm : public TForm {
public:
    // The controls are already built and attached to the form when this body runs, because their
    // member initializers come first. Box keeps its default shape and style and Rect its default
    // shape, so the pixel checks cover those defaults too.
    ExtraForm() {
        SetCaption("Controlli extra");
        SetBounds(0, 0, 320, 200);
        SetColor(clBtnFace);
        Picture.SetBounds(10, 10, 100, 50);
        Box.SetBounds(120, 10, 60, 40);
        Raised.SetBounds(190, 10, 60, 40);
        Raised.SetStyle(bsRaised);
        Line.SetBounds(120, 60, 130, 10);
        Line.SetShape(bsTopLine);
        Frame.SetBounds(260, 10, 50, 60);
        Frame.SetShape(bsFrame);
        Circle.SetBounds(10, 80, 60, 40);
        Circle.SetShape(stCircle);
        Circle.SetBrushColor(clRed);
        Rect.SetBounds(80, 80, 60, 40);
        Rect.SetBrushColor(clYellow);
        Rect.SetPenColor(clNavy);
        Rect.SetPenWidth(3);
        Round.SetBounds(150, 80, 60, 40);
        Round.SetShape(stRoundRect);
        Round.SetBrushClear(true);
        Oval.SetBounds(220, 80, 80, 40);
        Oval.SetShape(stEllipse);
        Oval.SetBrushColor(clAqua);
    }
    // Each control takes the form as its owner. As members they are built after the TForm base and
    // destroyed before it, so the form they refer to is there for their whole life.
    TImage Picture{this};
    TBevel Box{this};
    TBevel Raised{this};
    TBevel Line{this};
    TBevel Frame{this};
    TShape Circle{this};
    TShape Rect{this};
    TShape Round{this};
    TShape Oval{this};
};

}  // namespace

class ExtCtrls : public PelagorTest {
protected:
    // Pixels of the form's client area as shown.
    static QImage Shot(TForm& form) {
        // Pending show, layout and paint events are delivered first, so that the grab sees the
        // form in its current state.
        QApplication::processEvents();
        return form.ClientWidget()->grab().toImage();
    }
    static TColor At(const QImage& shot, const TControl& c, int x, int y) {
        // The shot starts at the client area's origin, so the control's Left and Top plus the
        // offset give the pixel: for Circle at (10, 80), offset (30, 20) reads (40, 100).
        return FromQColor(QColor(shot.pixel(c.Left() + x, c.Top() + y)));
    }
    // A 40 x 20 picture: magenta background, a red square at 10..19, 5..14.
    std::string MakeBmp() {
        // The bottom-left pixel (0, 19) stays magenta, and the transparency check depends on that.
        // The two colours are far apart, so a probe cannot mistake one for the other.
        QImage bmp(40, 20, QImage::Format_RGB32);
        bmp.fill(QColor(255, 0, 255));
        for (int y = 5; y < 15; ++y)
            for (int x = 10; x < 20; ++x)
                bmp.setPixel(x, y, qRgb(255, 0, 0));
        std::string path = Scratch("figura.bmp");
        // ASSERT_TRUE cannot be used here, since it returns without a value and this function
        // returns the path. Callers assert on LoadPicture instead, which stops the test if the
        // file was not written.
        EXPECT_TRUE(bmp.save(Native(path), "BMP"));
        return path;
    }
};

TEST_F(ExtCtrls, ImageLoadsBmpAndJpegAndKeepsItsPictureOnABadFile) {
    TForm form;
    TImage image(&form);
    int clicks = 0;
    image.OnClick = [&](TObject*) { ++clicks; };

    ASSERT_TRUE(image.LoadPicture(MakeBmp()));
    EXPECT_EQ(image.PictureWidth(), 40);
    // Pixel (12, 7) lies inside the red square, so this checks the decoded content and not just
    // the size.
    EXPECT_EQ(image.PictureImage().pixelColor(12, 7), QColor(255, 0, 0));

    QImage jpeg(64, 48, QImage::Format_RGB32);
    jpeg.fill(QColor(0, 128, 0));
    std::string jpegPath = Scratch("mare.jpg");
    ASSERT_TRUE(jpeg.save(Native(jpegPath), "JPEG"));
    ASSERT_TRUE(image.LoadPicture(jpegPath));
    EXPECT_EQ(image.PictureWidth(), 64);
    EXPECT_EQ(image.PictureHeight(), 48);
    // JPEG is lossy, so the green level is compared with a tolerance of 3.
    EXPECT_NEAR(image.PictureImage().pixelColor(30, 20).green(), 128, 3);

    EXPECT_FALSE(image.LoadPicture(Scratch("manca.jpg")));
    // The text begins with a bitmap's two signature letters but no valid header follows, so
    // loading has to fail while decoding and not because the file is absent.
    EXPECT_FALSE(image.LoadPicture(WriteText(Scratch("rotto.bmp"), "BM non un'immagine")));
    EXPECT_EQ(image.PictureWidth(), 64);  // the last good picture stays

    // The size is first set to 10 x 10, different from the picture, so that 64 x 48 can only come
    // from the auto-size.
    image.SetBounds(5, 5, 10, 10);
    image.SetAutoSize(true);  // the control takes the picture's size
    EXPECT_EQ(image.Width(), 64);
    EXPECT_EQ(image.Height(), 48);
    EXPECT_EQ(image.Left(), 5);

    // The program draws on the picture itself.
    image.PictureImage().fill(Qt::white);
    // The fill is seen by a second call, so PictureImage gives access to the control's own image
    // and not to a copy.
    EXPECT_EQ(image.PictureImage().pixelColor(0, 0), QColor(Qt::white));
    image.ClearPicture();
    EXPECT_FALSE(image.HasPicture());

    // By now the picture has been cleared, so this also shows that an empty image control still
    // takes clicks. The release carries no pressed buttons because that argument is the state
    // after the event.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(image.Widget(), &press);
    QApplication::sendEvent(image.Widget(), &release);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ExtCtrls, ImageStretchProportionalAndCenterPlaceThePicture) {
    TForm form;
    TImage image(&form);
    image.SetBounds(0, 0, 100, 50);
    struct Case {
        int pictureW, pictureH;
        bool stretch, proportional, center;
        QRect expected;
    };
    // Centring halves the free space: (100 - 40) / 2 = 30 and (50 - 20) / 2 = 15. Fractions are
    // dropped: a picture 25 high in 50 starts at 12, not 12.5, and 30 x 90 scaled to a height of
    // 50 is 16.67 wide and becomes 16.
    const Case cases[] = {
        {40, 20, false, false, false, QRect(0, 0, 40, 20)},
        {40, 20, false, false, true, QRect(30, 15, 40, 20)},
        {40, 20, true, false, false, QRect(0, 0, 100, 50)},
        {40, 20, false, true, false, QRect(0, 0, 40, 20)},    // proportional alone never enlarges
        {200, 50, false, true, false, QRect(0, 0, 100, 25)},  // but shrinks a picture too big, keeping its shape
        {200, 50, false, true, true, QRect(0, 12, 100, 25)},
        {40, 40, true, true, true, QRect(25, 0, 50, 50)},  // stretch and proportional: as big as fits
        {30, 90, true, true, false, QRect(0, 0, 16, 50)},
    };
    // One control serves all rows, so each row sets all three flags and nothing carries over from
    // the row before. The images are left unfilled because only their size matters.
    for (const Case& c : cases) {
        image.SetPicture(QImage(c.pictureW, c.pictureH, QImage::Format_RGB32));
        image.SetStretch(c.stretch);
        image.SetProportional(c.proportional);
        image.SetCenter(c.center);
        EXPECT_EQ(image.DestRect(), c.expected) << c.pictureW << "x" << c.pictureH << " stretch " << c.stretch
                                                << " proportional " << c.proportional << " center " << c.center;
    }
}

TEST_F(ExtCtrls, ControlsPaintAsTheClassicOnes) {
    ExtraForm form;
    ASSERT_TRUE(form.Picture.LoadPicture(MakeBmp()));
    form.Picture.SetStretch(true);
    form.Show();
    QImage shot = Shot(form);
    // Stretched to 100 x 50: picture pixel (12, 7) lands at (30, 17).
    EXPECT_EQ(At(shot, form.Picture, 30, 17), clRed);
    EXPECT_EQ(At(shot, form.Picture, 2, 2), RGB(255, 0, 255));
    // Transparent: the bottom-left colour disappears and the form shows through.
    form.Picture.SetTransparent(true);
    shot = Shot(form);
    EXPECT_EQ(At(shot, form.Picture, 2, 2), clBtnFace);
    EXPECT_EQ(At(shot, form.Picture, 30, 17), clRed);

    // The three colour bytes are equal, so their order in a TColor makes no difference.
    const TColor shadow = 0xA0A0A0;
    struct Pixel {
        const TControl* control;
        int x, y;
        TColor expected;
    };
    // Offsets count from 0, so the last pixel of a 60 x 40 control is (59, 39). The circle is 40
    // wide in a control 60 wide and starts at (60 - 40) / 2 = 10: offset 5 is outside it and 10 is
    // on its outline. The 3-pixel pen covers offsets 0 to 2, so the brush starts at 3.
    const Pixel pixels[] = {
        {&form.Box, 0, 0, shadow},  // lowered box: shadow top and left, highlight bottom and right
        {&form.Box, 59, 39, clWhite},
        {&form.Box, 30, 20, clBtnFace},  // a bevel paints no background
        {&form.Raised, 0, 20, clWhite},
        {&form.Raised, 59, 20, shadow},
        {&form.Line, 50, 0, shadow},
        {&form.Line, 50, 1, clWhite},
        {&form.Line, 50, 5, clBtnFace},
        {&form.Frame, 0, 30, shadow},  // the etched frame: shadow outside, highlight one pixel in
        {&form.Frame, 1, 30, clWhite},
        {&form.Frame, 48, 30, shadow},
        {&form.Frame, 49, 30, clWhite},
        {&form.Circle, 30, 20, clRed},     // a circle takes the shorter side, centred
        {&form.Circle, 5, 20, clBtnFace},  // outside the 40-pixel circle
        {&form.Circle, 10, 20, clBlack},   // its outline
        {&form.Rect, 30, 20, clYellow},
        {&form.Rect, 0, 0, clNavy},  // a 3-pixel pen from the very edge
        {&form.Rect, 2, 20, clNavy},
        {&form.Rect, 3, 20, clYellow},
        {&form.Round, 30, 20, clBtnFace},  // clear brush
        {&form.Round, 30, 0, clBlack},
        {&form.Oval, 40, 20, clAqua},
        {&form.Oval, 1, 1, clBtnFace},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(At(shot, *p.control, p.x, p.y), p.expected)
            << p.control->Left() << "," << p.control->Top() << " + " << p.x << "," << p.y;
    }
    // The whole window is saved as an artifact, so that a person can look at what the probes only
    // sample.
    EXPECT_TRUE(form.Window()->grab().save(Native(ArtifactDir() + "/extctrls.png")));
}

TEST_F(ExtCtrls, TransparencyIsForBitmapsOnly) {
    ExtraForm form;
    QImage jpeg(100, 50, QImage::Format_RGB32);
    // The picture is one flat colour, so its bottom-left colour is the colour of all of it: if
    // transparency applied to a JPEG, the whole picture would vanish and the form would show at
    // the probed centre.
    jpeg.fill(QColor(0, 0, 255));
    std::string path = Scratch("blu.jpg");
    ASSERT_TRUE(jpeg.save(Native(path), "JPEG", 100));
    ASSERT_TRUE(form.Picture.LoadPicture(path));
    form.Picture.SetTransparent(true);
    form.Show();
    QImage shot = Shot(form);
    EXPECT_NEAR(QColor(shot.pixel(form.Picture.Left() + 50, form.Picture.Top() + 25)).blue(), 255, 4);
}
