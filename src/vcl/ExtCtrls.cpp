/*
 * Draws pictures, bevels and simple shapes on paint widgets, and scrolls a group of controls. Each
 * painted control gives its widget a callback that leads to its own Paint, and its destructor
 * calls ClearPainter because that callback holds a bare this. Setters store the new value and call
 * Invalidate; Paint works out the geometry afresh from the fields. TScrollBox does not paint: it
 * wraps a QScrollArea whose inner widget is sized by FitContent.
 */
#include "vcl/ExtCtrls.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "vcl/ControlSync.h"
#include "vcl/FileIO.h"
#include "vcl/Graphics.h"

namespace vcl {

// ---------------------------------------------------------------------------------------------------------
// TImage

TImage::TImage(TControl* parent) : TControl(parent, MakePaintWidget(105, 105)), picture_(std::make_unique<QImage>()) {
    static_cast<PaintWidget*>(widget_.data())->painter = [this](QPainter& p) { Paint(p); };
}

TImage::~TImage() {
    ClearPainter(widget_);
}

bool TImage::HasPicture() const {
    return !picture_->isNull();
}

int TImage::PictureWidth() const {
    return picture_->width();
}

int TImage::PictureHeight() const {
    return picture_->height();
}

// The old picture stays when the file cannot be read or decoded, since the fields change only
// after both have worked.
bool TImage::LoadPicture(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Found from the bytes themselves, as the buffer has no file name; among loaded files only bmp
    // lets SetTransparent take effect.
    QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull())
        return false;
    *picture_ = image;
    bitmap_ = format == "bmp";
    PictureChanged();
    return true;
}

void TImage::SetPicture(const QImage& picture) {
    *picture_ = picture;
    // A picture handed over as an image counts as a bitmap, so transparency applies to it whatever
    // file it came from.
    bitmap_ = true;
    PictureChanged();
}

void TImage::SetPicture(const TBitmap& picture) {
    SetPicture(picture.Image());
}

void TImage::ClearPicture() {
    *picture_ = QImage();
    bitmap_ = false;
    PictureChanged();
}

// The common last step of each picture change. An empty picture does not resize the control, so
// after ClearPicture it keeps its last size.
void TImage::PictureChanged() {
    if (autoSize_ && !picture_->isNull())
        SetBounds(Left(), Top(), picture_->width(), picture_->height());
    Invalidate();
}

void TImage::SetStretch(bool on) {
    stretch_ = on;
    Invalidate();
}

void TImage::SetProportional(bool on) {
    proportional_ = on;
    Invalidate();
}

void TImage::SetCenter(bool on) {
    center_ = on;
    Invalidate();
}

void TImage::SetTransparent(bool on) {
    transparent_ = on;
    Invalidate();
}

void TImage::SetAutoSize(bool on) {
    autoSize_ = on;
    PictureChanged();
}

QRect TImage::DestRect() const {
    int w = picture_->width();
    int h = picture_->height();
    int cw = ClientWidth();
    int ch = ClientHeight();
    // The classic rule: Stretch fills the control; Proportional keeps the aspect, and only shrinks a picture
    // too big for the control unless Stretch lets it grow too.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            double aspect = static_cast<double>(w) / h;
            // The longer side is fitted first and, if the other then sticks out, the fit is redone
            // from that one. 200x100 in 105x105 gives 105x52; 120x100 in 105x50 first gives
            // 105x87, then 60x50. Fractions are cut off.
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect r(0, 0, w, h);
    // A picture larger than the control gets a negative offset, so its middle shows: 200 wide in
    // 105 starts at -47.
    if (center_)
        r.translate((cw - w) / 2, (ch - h) / 2);
    return r;
}

void TImage::Paint(QPainter& p) {
    if (picture_->isNull())
        return;
    QImage shown = *picture_;
    if (transparent_ && bitmap_) {
        // Works on a copy in 32-bit pixels, so the stored picture keeps its colours and each scan
        // line can be read as QRgb.
        shown = picture_->convertToFormat(QImage::Format_ARGB32);
        // The bottom left pixel names the colour to hide. The mask drops alpha on both sides, so
        // equal colours match whatever their opacity, and 0 makes a pixel fully transparent.
        QRgb key = shown.pixel(0, shown.height() - 1) & 0xFFFFFF;
        for (int y = 0; y < shown.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
            }
        }
    }
    p.drawImage(DestRect(), shown);
}

// ---------------------------------------------------------------------------------------------------------
// TBevel

TScrollBox::TScrollBox(TControl* parent) : TControl(parent, new QScrollArea) {
    auto* area = static_cast<QScrollArea*>(widget_.data());
    // The content keeps the size that FitContent gives it; a resizable one would be stretched to
    // the area.
    area->setWidgetResizable(false);
    area->setFrameShape(QFrame::NoFrame);
    content_ = new QWidget;
    area->setWidget(content_);
    widget_->resize(185, 41);
}

QWidget* TScrollBox::ClientWidget() const {
    return content_;
}

void TScrollBox::FitContent() {
    if (!content_)
        return;
    // Starts from 0, so a box without controls gets an empty content; a child at 10 with width 50
    // asks for 60.
    int right = 0, bottom = 0;
    for (TControl* child : Controls()) {
        right = std::max(right, child->Left() + child->Width());
        bottom = std::max(bottom, child->Top() + child->Height());
    }
    content_->resize(right, bottom);
}

int TScrollBox::HorzScrollRange() const {
    return static_cast<QScrollArea*>(widget_.data())->horizontalScrollBar()->maximum();
}

int TScrollBox::VertScrollRange() const {
    return static_cast<QScrollArea*>(widget_.data())->verticalScrollBar()->maximum();
}

TBevel::TBevel(TControl* parent) : TControl(parent, MakePaintWidget(50, 50)) {
    // A bevel is decoration: clicks go to whatever lies under it.
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<PaintWidget*>(widget_.data())->painter = [this](QPainter& p) { Paint(p); };
}

TBevel::~TBevel() {
    ClearPainter(widget_);
}

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
    style_ = style;
    Invalidate();
}

void TBevel::Paint(QPainter& p) {
    int w = Width();
    int h = Height();
    QColor c1 = ToQColor(style_ == bsLowered ? kBtnShadow : kBtnHighlight);
    QColor c2 = ToQColor(style_ == bsLowered ? kBtnHighlight : kBtnShadow);
    // Top and left edges in the first colour, bottom and right in the second.
    auto bevelRect = [&](QRect r, const QColor& first, const QColor& second) {
        p.setPen(first);
        p.drawLine(r.left(), r.bottom(), r.left(), r.top());
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        // Drawn after the first colour, so the top right and bottom left corners take the second.
        p.setPen(second);
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
    };
    auto line = [&](const QColor& c, int x1, int y1, int x2, int y2) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    switch (shape_) {
        case bsBox:
            bevelRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)), c1, c2);
            break;
        case bsFrame:
            // Two boxes one pixel apart, the inner one in reversed colours: an etched groove or ridge.
            bevelRect(QRect(QPoint(1, 1), QPoint(w - 1, h - 1)), c2, c2);
            // Drawn last, so c1 wins at the two pixels where the outlines cross, (w - 2, 1) and
            // (1, h - 2).
            bevelRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)), c1, c1);
            break;
        case bsTopLine:
            line(c1, 0, 0, w - 1, 0);
            line(c2, 0, 1, w - 1, 1);
            break;
        case bsBottomLine:
            line(c1, 0, h - 2, w - 1, h - 2);
            line(c2, 0, h - 1, w - 1, h - 1);
            break;
        case bsLeftLine:
            line(c1, 0, 0, 0, h - 1);
            line(c2, 1, 0, 1, h - 1);
            break;
        case bsRightLine:
            line(c1, w - 2, 0, w - 2, h - 1);
            line(c2, w - 1, 0, w - 1, h - 1);
            break;
        case bsSpacer:
            break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// TShape

TShape::TShape(TControl* parent) : TControl(parent, MakePaintWidget(65, 65)) {
    static_cast<PaintWidget*>(widget_.data())->painter = [this](QPainter& p) { Paint(p); };
}

TShape::~TShape() {
    ClearPainter(widget_);
}

void TShape::SetShape(TShapeType shape) {
    shape_ = shape;
    Invalidate();
}

void TShape::SetBrushColor(TColor color) {
    brushColor_ = color;
    Invalidate();
}

void TShape::SetBrushClear(bool on) {
    brushClear_ = on;
    Invalidate();
}

void TShape::SetPenColor(TColor color) {
    penColor_ = color;
    Invalidate();
}

void TShape::SetPenWidth(int width) {
    penWidth_ = std::max(0, width);
    Invalidate();
}

void TShape::Paint(QPainter& p) {
    // The classic geometry: the outline's centre runs half a pen inside the control; the square kinds take
    // the shorter side and stand centred.
    int x = penWidth_ / 2;
    int y = x;
    // With pen 3 in a 65-pixel control, x is 1 and w is 63, so r is 62 wide: the centre line goes
    // from 1 to 63 and the pen covers 0 to 64.
    int w = Width() - penWidth_ + 1;
    int h = Height() - penWidth_ + 1;
    if (penWidth_ == 0) {
        --w;
        --h;
    }
    // Taken for each shape, since the round kinds also use it: their corner radius is an eighth of
    // the shorter side.
    int s = std::min(w, h);
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = s;
        h = s;
    }
    // A Qt pen of width 0 would still draw a one-pixel line, so having no outline needs NoPen.
    p.setPen(penWidth_ > 0 ? QPen(ToQColor(penColor_), penWidth_) : QPen(Qt::NoPen));
    p.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brushColor_)));
    // Qt's outline reaches one pixel past the rectangle's width, hence the - 1; the floor of 0
    // covers a control thinner than its pen.
    QRect r(x, y, std::max(0, w - 1), std::max(0, h - 1));
    switch (shape_) {
        case stRectangle:
        case stSquare:
            p.drawRect(r);
            break;
        case stRoundRect:
        case stRoundSquare:
            p.drawRoundedRect(r, s / 8.0, s / 8.0);
            break;
        case stEllipse:
        case stCircle:
            p.drawEllipse(r);
            break;
    }
}

}  // namespace vcl
