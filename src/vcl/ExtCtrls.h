#pragma once
// The extra controls drawn by the layer itself: a picture (TImage), a bevel and a shape. Like the classic
// graphic controls they paint no background of their own, so what lies under them shows through.
#include <memory>
#include <string>

#include "vcl/Controls.h"

class QImage;
class QPainter;
class QRect;

namespace vcl {

class TBitmap;

// ---------------------------------------------------------------------------------------------------------
// Scroll box: a container without a border whose children may reach past its bounds; scroll bars show as they
// are needed.

class TScrollBox : public TControl {
public:
    explicit TScrollBox(TControl* parent);
    // The children are placed on a content widget that scrolls inside the box.
    QWidget* ClientWidget() const override;
    // Makes the content as large as the children reach, so that every part of them can be scrolled to.
    void FitContent();
    // How far the content can be scrolled sideways and down (0 when it fits).
    int HorzScrollRange() const;
    int VertScrollRange() const;

private:
    Guarded<QWidget> content_;
};

// ---------------------------------------------------------------------------------------------------------
// Image: shows a picture loaded from a BMP or JPEG file (or drawn by the program into PictureImage()).

class TImage : public TControl {
public:
    explicit TImage(TControl* parent);
    ~TImage() override;

    // Loads a picture file (BMP, JPEG, or any format Qt reads); false, and the picture unchanged, when the
    // file cannot be read or is not a picture.
    bool LoadPicture(const std::string& path);
    void SetPicture(const QImage& picture);
    void SetPicture(const TBitmap& picture);
    void ClearPicture();
    // The picture itself: draw on it, then call Invalidate to show the change.
    QImage& PictureImage() { return *picture_; }
    const QImage& PictureImage() const { return *picture_; }
    bool HasPicture() const;
    int PictureWidth() const;
    int PictureHeight() const;

    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool on);
    bool Center() const { return center_; }
    void SetCenter(bool on);
    // A transparent bitmap leaves out the pixels of the colour of its bottom-left pixel.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // With AutoSize the control takes the picture's size whenever a picture is set.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // Where the picture is drawn within the control, after Stretch, Proportional and Center.
    QRect DestRect() const;

private:
    void Paint(QPainter& painter);
    void PictureChanged();

    std::unique_ptr<QImage> picture_;
    bool bitmap_ = false;  // the picture came from a BMP file or the program (transparency applies)
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
};

// ---------------------------------------------------------------------------------------------------------
// Bevel: an etched box, frame or line.

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
public:
    explicit TBevel(TControl* parent);
    ~TBevel() override;

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

private:
    void Paint(QPainter& painter);
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

// ---------------------------------------------------------------------------------------------------------
// Shape: a rectangle, square, rounded rectangle or square, ellipse or circle, filled with the brush colour
// and outlined with the pen.

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TControl {
public:
    explicit TShape(TControl* parent);
    ~TShape() override;

    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color);
    // A clear brush leaves the inside unpainted.
    bool BrushClear() const { return brushClear_; }
    void SetBrushClear(bool on);
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width);

private:
    void Paint(QPainter& painter);
    TShapeType shape_ = stRectangle;
    TColor brushColor_ = clWhite;
    bool brushClear_ = false;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
};

}  // namespace vcl
