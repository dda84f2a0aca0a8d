#include "vcl/Graphics.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "vcl/Charset.h"
#include "vcl/Dispatch.h"
#include "vcl/FileIO.h"
#include "vcl/SaturatingCast.h"

namespace vcl {

// --- Pen and brush ----------------------------------------------------------------------------------------

void TPen::Changed() {
    if (OnChange)
        OnChange();
}
void TPen::SetColor(TColor c) {
    color_ = c;
    Changed();
}
void TPen::SetWidth(int w) {
    width_ = std::max(0, w);
    Changed();
}
void TPen::SetStyle(TPenStyle s) {
    style_ = s;
    Changed();
}
void TPen::Assign(const TPen& other) {
    color_ = other.color_;
    width_ = other.width_;
    style_ = other.style_;
    Changed();
}

void TBrush::Changed() {
    if (OnChange)
        OnChange();
}
void TBrush::SetColor(TColor c) {
    color_ = c;
    if (style_ == bsClear)
        style_ = bsSolid;
    Changed();
}
void TBrush::SetStyle(TBrushStyle s) {
    style_ = s;
    Changed();
}
void TBrush::Assign(const TBrush& other) {
    color_ = other.color_;
    style_ = other.style_;
    Changed();
}

// --- Canvas -----------------------------------------------------------------------------------------------

namespace {

Qt::BrushStyle QtBrushStyle(TBrushStyle s) {
    switch (s) {
        case bsSolid:
            return Qt::SolidPattern;
        case bsClear:
            return Qt::NoBrush;
        case bsHorizontal:
            return Qt::HorPattern;
        case bsVertical:
            return Qt::VerPattern;
        case bsFDiagonal:
            return Qt::FDiagPattern;
        case bsBDiagonal:
            return Qt::BDiagPattern;
        case bsCross:
            return Qt::CrossPattern;
        case bsDiagCross:
            return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

QPen QtPen(const TPen& pen) {
    if (pen.Style() == psClear)
        return QPen(Qt::NoPen);
    QPen p(ToQColor(pen.Color()));
    int width = std::max(1, pen.Width());
    p.setWidth(width);
    if (width == 1) {
        // A thin line leaves out its last pixel, as the classic line drawing does.
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
    } else {
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    // The classic dash patterns of a thin pen, in pixels.
    switch (pen.Style()) {
        case psDash:
            p.setDashPattern({18.0 / width, 6.0 / width});
            break;
        case psDot:
            p.setDashPattern({3.0 / width, 3.0 / width});
            break;
        case psDashDot:
            p.setDashPattern({9.0 / width, 6.0 / width, 3.0 / width, 6.0 / width});
            break;
        case psDashDotDot:
            p.setDashPattern({9.0 / width, 3.0 / width, 3.0 / width, 3.0 / width, 3.0 / width, 3.0 / width});
            break;
        default:
            break;
    }
    return p;
}

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

TRect Normalized(int x1, int y1, int x2, int y2) {
    return TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::SetImage(QImage* image) {
    image_ = image;
    painter_ = nullptr;
    pixelsPerInch_ = 96;
}

void TCanvas::SetPainter(QPainter* painter, int pixelsPerInch) {
    painter_ = painter;
    image_ = nullptr;
    pixelsPerInch_ = pixelsPerInch > 0 ? pixelsPerInch : 96;
}

bool TCanvas::HasTarget() const {
    return (painter_ && painter_->isActive()) || (image_ && !image_->isNull());
}

void TCanvas::Changing() {
    if (OnChanging)
        Dispatch([this] { OnChanging(this); });
}

void TCanvas::Changed() {
    if (OnChange)
        Dispatch([this] { OnChange(this); });
}

QImage TCanvas::SourceImage() const {
    return image_ ? *image_ : QImage();
}

QRegion TCanvas::Clip() const {
    return QRegion();
}

// The font text is drawn in, kept while the canvas font and target stay the same (a font made afresh looks its
// faces up again), with the widths of the texts written in it (charts write the same texts tick after tick).
struct TCanvas::TextFont {
    std::string name;
    int size = 0;
    TFontStyles style = 0;
    int pixelsPerInch = 0;
    bool onImage = false;
    QFont font;
    QFontMetrics metrics{QFont()};
    std::unordered_map<std::string, int> widths;
    // Texts written more than once on a picture, drawn once in their colour on a clear picture with room around
    // them: glyphs are drawn without smoothing, so each pixel is the colour or untouched, and laying the picture
    // over the target gives the pixels the text itself gives.
    struct Drawn {
        int times = 0;
        QImage picture;
        // Where every pixel of the picture is fully the one colour or fully clear, the runs of coloured pixels
        // along each row (relative to the picture) and that colour: then it is stored without a painter.
        bool plain = false;
        QRgb colour = 0;
        std::vector<TRect> runs;
    };
    std::unordered_map<std::string, Drawn> drawn;
    TColor drawnColor = clNone;

    int Width(const std::string& text) {
        auto it = widths.find(text);
        if (it != widths.end())
            return it->second;
        if (widths.size() >= 1024)
            widths.clear();
        return widths.emplace(text, metrics.horizontalAdvance(ToQString(text))).first->second;
    }
};

TCanvas::TextFont& TCanvas::CurrentTextFont() const {
    TextFont* t = textFont_.get();
    if (t && t->name == font_.Name() && t->size == font_.Size() && t->style == font_.Style() &&
        t->pixelsPerInch == pixelsPerInch_ && t->onImage == (image_ != nullptr))
        return *t;
    textFont_ = std::make_unique<TextFont>();
    t = textFont_.get();
    t->name = font_.Name();
    t->size = font_.Size();
    t->style = font_.Style();
    t->pixelsPerInch = pixelsPerInch_;
    t->onImage = image_ != nullptr;
    t->font = font_.ToQFont();
    // Points are sized for the target's resolution (a printer page has many more pixels to the inch).
    t->font.setPixelSize(std::max(1, vcl::SaturatedRound(font_.Size() * pixelsPerInch_ / 72.0)));
    if (image_)
        t->font.setStyleStrategy(QFont::NoAntialias);
    t->metrics = QFontMetrics(t->font);
    return *t;
}

QFont TCanvas::QtFont() const {
    return CurrentTextFont().font;
}

void TCanvas::Setup(QPainter& p, bool forOutline) const {
    p.setRenderHint(QPainter::Antialiasing, antialiased_);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setPen(forOutline ? QtPen(pen_) : QPen(Qt::NoPen));
    p.setBrush(QBrush(ToQColor(brush_.Color()), QtBrushStyle(brush_.Style())));
    QRegion clip = Clip();
    if (!clip.isEmpty())
        p.setClipRegion(clip);
}

template <class F>
void TCanvas::Paint(F&& draw) {
    if (!HasTarget())
        return;
    Changing();
    if (painter_) {
        painter_->save();
        draw(*painter_);
        painter_->restore();
    } else {
        QPainter p(image_);
        draw(p);
    }
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    Changing();
    penPos_ = TPoint{x, y};
    Changed();
}

bool TCanvas::ThinLines() const {
    return image_ && pen_.Width() <= 1;
}

namespace {

// The classic line drawing's walk from `a` toward `b`, one pixel a step. In 64 bits: the ends may lie anywhere in
// the int range, and their distance and its double do not fit an int.
struct ThinLineSteps {
    ThinLineSteps(TPoint a, TPoint b)
        : dx(std::abs(static_cast<long long>(b.X) - a.X)),
          dy(-std::abs(static_cast<long long>(b.Y) - a.Y)),
          sx(a.X < b.X ? 1 : -1),
          sy(a.Y < b.Y ? 1 : -1),
          err(dx + dy),
          x(a.X),
          y(a.Y) {}
    void Next() {
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    const long long dx, dy;
    const int sx, sy;
    long long err;
    int x, y;
};

// Every pixel of a thin solid line from `a` up to, not including, `b`, inside [left, right] x [top, bottom], as the
// classic line drawing walks it, handed to `at(x, y)`.
template <class F>
void WalkSolidThinLine(TPoint a, TPoint b, int left, int top, int right, int bottom, F&& at) {
    // A level or upright line is one run of pixels, clipped at once.
    if (a.Y == b.Y || a.X == b.X) {
        const bool level = a.Y == b.Y;
        const int from = level ? a.X : a.Y, to = level ? b.X : b.Y;
        // Every pixel from `from` up to, not including, `to`, in whichever direction.
        long long first = from < to ? from : static_cast<long long>(to) + 1, last = from < to ? to - 1LL : from;
        if (level ? (a.Y < top || a.Y > bottom) : (a.X < left || a.X > right))
            return;
        first = std::max<long long>(first, level ? left : top);
        last = std::min<long long>(last, level ? right : bottom);
        for (long long i = first; i <= last; ++i) {
            if (level)
                at(static_cast<int>(i), a.Y);
            else
                at(a.X, static_cast<int>(i));
        }
        return;
    }
    ThinLineSteps walk(a, b);
    const int &x = walk.x, &y = walk.y;
    // Both ends inside: every step is, and none needs comparing with the bounds.
    if (a.X >= left && a.X <= right && a.Y >= top && a.Y <= bottom && b.X >= left && b.X <= right && b.Y >= top &&
        b.Y <= bottom) {
        while (x != b.X || y != b.Y) {
            at(x, y);
            walk.Next();
        }
        return;
    }
    while (x != b.X || y != b.Y) {
        // Each coordinate only moves toward its end: once the rest of its way misses the bounds, so does the line.
        if (std::max(x, b.X) < left || std::min(x, b.X) > right || std::max(y, b.Y) < top || std::min(y, b.Y) > bottom)
            break;
        if (x >= left && x <= right && y >= top && y <= bottom)
            at(x, y);
        walk.Next();
    }
}

}  // namespace

// A thin line on a picture, pixel by pixel as the classic line drawing: every pixel from `a` up to, not
// including, `b`. `step` carries the dash pattern from one segment to the next.
void TCanvas::ThinLine(TPoint a, TPoint b, int& step) {
    if (pen_.Style() == psClear)
        return;
    static const std::vector<int> kDash = {18, 6}, kDot = {3, 3}, kDashDot = {9, 6, 3, 6},
                                  kDashDotDot = {9, 3, 3, 3, 3, 3};
    const std::vector<int>* pattern = nullptr;
    switch (pen_.Style()) {
        case psDash:
            pattern = &kDash;
            break;
        case psDot:
            pattern = &kDot;
            break;
        case psDashDot:
            pattern = &kDashDot;
            break;
        case psDashDotDot:
            pattern = &kDashDotDot;
            break;
        default:
            break;
    }
    int period = 0;
    if (pattern) {
        for (int n : *pattern)
            period += n;
    }
    QRect bounds = image_->rect();
    QRegion clip = Clip();
    if (!clip.isEmpty())
        bounds &= clip.boundingRect();
    const int left = bounds.left(), right = bounds.right(), top = bounds.top(), bottom = bounds.bottom();
    QRgb colour = ToQColor(pen_.Color()).rgb();
    // An opaque colour is stored as it stands in a picture of 32-bit pixels (what setPixel would store there).
    const QImage::Format format = image_->format();
    uchar* pixels = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                            format == QImage::Format_ARGB32_Premultiplied
                        ? image_->bits()
                        : nullptr;
    const qsizetype stride = image_->bytesPerLine();
    if (!pattern) {
        // A solid line has no pattern to carry on: its steps past the picture need not be walked.
        if (pixels)
            WalkSolidThinLine(a, b, left, top, right, bottom,
                              [&](int x, int y) { reinterpret_cast<QRgb*>(pixels + y * stride)[x] = colour; });
        else
            WalkSolidThinLine(a, b, left, top, right, bottom, [&](int x, int y) { image_->setPixel(x, y, colour); });
        return;
    }
    ThinLineSteps walk(a, b);
    const int &x = walk.x, &y = walk.y;
    while (x != b.X || y != b.Y) {
        // Even entries of the pattern draw, odd ones skip.
        int phase = step % period;
        size_t i = 0;
        while (phase >= (*pattern)[i]) {
            phase -= (*pattern)[i];
            ++i;
        }
        // Compared inline: QRect::contains is a call into Qt for every pixel.
        if (i % 2 == 0 && x >= left && x <= right && y >= top && y <= bottom) {
            if (pixels)
                reinterpret_cast<QRgb*>(pixels + y * stride)[x] = colour;
            else
                image_->setPixel(x, y, colour);
        }
        ++step;
        walk.Next();
    }
}

// --- Pixel paths ------------------------------------------------------------------------------------------

void TPixelPath::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    penPos_ = TPoint{};
    pixels_.clear();
    covered_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), false);
}

void TPixelPath::LineTo(int x, int y) {
    const TPoint from = penPos_;
    penPos_ = TPoint{x, y};
    if (width_ == 0 || height_ == 0)
        return;
    WalkSolidThinLine(from, penPos_, 0, 0, width_ - 1, height_ - 1, [&](int px, int py) {
        const int at = py * width_ + px;
        if (!covered_[static_cast<size_t>(at)]) {
            covered_[static_cast<size_t>(at)] = true;
            pixels_.push_back(at);
        }
    });
}

void TCanvas::LineTo(int x, int y) {
    TPoint from = penPos_;
    penPos_ = TPoint{x, y};
    if (ThinLines()) {
        if (HasTarget()) {
            Changing();
            int step = 0;
            ThinLine(from, penPos_, step);
            Changed();
        }
        return;
    }
    if (LayWideLine(from, penPos_))
        return;
    Paint([&](QPainter& p) {
        Setup(p, true);
        p.drawLine(from.X, from.Y, x, y);
    });
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty())
        return;
    if (ThinLines()) {
        if (HasTarget()) {
            Changing();
            int step = 0;
            for (size_t i = 1; i < points.size(); ++i)
                ThinLine(points[i - 1], points[i], step);
            Changed();
        }
        return;
    }
    Paint([&](QPainter& p) {
        Setup(p, true);
        QPolygon poly;
        for (const TPoint& pt : points)
            poly << QPoint(pt.X, pt.Y);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(poly);
    });
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.empty())
        return;
    Paint([&](QPainter& p) {
        Setup(p, true);
        QPolygon poly;
        for (const TPoint& pt : points)
            poly << QPoint(pt.X, pt.Y);
        p.drawPolygon(poly, Qt::OddEvenFill);
    });
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    TRect r = Normalized(x1, y1, x2, y2);
    if (r.IsEmpty() || StoreRect(r, true))
        return;
    Paint([&](QPainter& p) {
        Setup(p, false);
        if (brush_.Style() != bsClear)
            p.drawRect(ToQRect(r));
        if (pen_.Style() != psClear) {
            Setup(p, true);
            p.setBrush(Qt::NoBrush);
            // A stroked rectangle covers its size plus the pen: one less keeps the frame inside (x2, y2).
            p.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        }
    });
}

void TCanvas::FillRect(const TRect& r) {
    if (r.IsEmpty() || brush_.Style() == bsClear || StoreRect(r, false))
        return;
    Paint([&](QPainter& p) {
        Setup(p, false);
        p.drawRect(ToQRect(r));
    });
}

void TCanvas::FrameRect(const TRect& r) {
    if (r.IsEmpty())
        return;
    Paint([&](QPainter& p) {
        Setup(p, false);
        QColor c = ToQColor(brush_.Color());
        p.fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
        p.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
        p.fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
        p.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
    });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    TRect r = Normalized(x1, y1, x2, y2);
    if (r.IsEmpty())
        return;
    Paint([&](QPainter& p) {
        Setup(p, true);
        p.drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    });
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
    TRect r = Normalized(x1, y1, x2, y2);
    if (r.IsEmpty())
        return;
    Paint([&](QPainter& p) {
        Setup(p, true);
        p.drawRoundedRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1), cornerWidth / 2.0, cornerHeight / 2.0);
    });
}

namespace {

// Stores one colour in the pixels [x1, x2) x [y1, y2) of a picture of 32-bit pixels: the first row pixel by
// pixel, the others copied from it (the library's copy moves many pixels a step).
void StorePixels(uchar* bits, qsizetype stride, long long x1, long long y1, long long x2, long long y2, QRgb pixel) {
    if (x1 >= x2 || y1 >= y2)
        return;
    QRgb* first = reinterpret_cast<QRgb*>(bits + y1 * stride) + x1;
    std::fill(first, first + (x2 - x1), pixel);
    for (long long row = y1 + 1; row < y2; ++row)
        std::memcpy(reinterpret_cast<QRgb*>(bits + row * stride) + x1, first,
                    static_cast<size_t>(x2 - x1) * sizeof(QRgb));
}

// The runs of coloured pixels of a premultiplied picture, row by row; false when a pixel is neither clear nor
// fully the one colour of the others (a smoothed edge).
bool PlainRuns(const QImage& picture, std::vector<TRect>& runs, QRgb& colour) {
    runs.clear();
    colour = 0;
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width;) {
            if (line[x] == 0) {
                ++x;
                continue;
            }
            if (qAlpha(line[x]) != 255 || (colour != 0 && line[x] != colour))
                return false;
            colour = line[x];
            const int start = x;
            while (x < width && line[x] == colour)
                ++x;
            runs.push_back(TRect{start, y, x, y + 1});
        }
    }
    return true;
}

// Stores the runs of one row each (see PlainRuns), moved by (dx, dy), in one colour, inside [left, right) x
// [top, bottom).
void StoreRuns(uchar* bits, qsizetype stride, int dx, int dy, const std::vector<TRect>& runs, int left, int top,
               int right, int bottom, QRgb pixel) {
    for (const TRect& run : runs) {
        const int y = dy + run.Top;
        if (y < top || y >= bottom)
            continue;
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = std::max(dx + run.Left, left), end = std::min(dx + run.Right, right); x < end; ++x)
            row[x] = pixel;
    }
}

}  // namespace

// Whether drawing may store pixels straight into the picture as the painter would store them: a picture of
// 32-bit pixels, no smoothing, and a clip of at most one rectangle (`bounds`: what drawing may reach).
bool TCanvas::PlainTarget(QRect& bounds) const {
    if (!image_ || painter_ || antialiased_ || image_->isNull())
        return false;
    const QImage::Format format = image_->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    bounds = image_->rect();
    const QRegion clip = Clip();
    if (!clip.isEmpty()) {
        if (clip.rectCount() != 1)
            return false;
        bounds &= clip.boundingRect();
    }
    return true;
}

// A solid brush's rectangle, with a thin solid frame just inside (x2, y2) or none, stored straight into the
// picture: what the painter's fill and one-pixel outline store there. False (nothing done) where a painter is
// needed: hatching, a wide or patterned pen, a frame with no inside, see PlainTarget.
bool TCanvas::StoreRect(const TRect& r, bool framed) {
    if (brush_.Style() != bsSolid)
        return false;
    framed = framed && pen_.Style() != psClear;
    if (framed && (pen_.Style() != psSolid || pen_.Width() > 1 || r.Width() < 2 || r.Height() < 2))
        return false;
    QRect bounds;
    if (!PlainTarget(bounds))
        return false;
    // The painter's outline of a rectangle reaching past the picture or clip leaves out a corner: left to it.
    if (framed && (r.Left < bounds.left() || r.Top < bounds.top() || r.Right - 1 > bounds.right() ||
                   r.Bottom - 1 > bounds.bottom()))
        return false;
    Changing();
    uchar* bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    const long long left = bounds.left(), right = bounds.right() + 1LL, top = bounds.top(),
                    bottom = bounds.bottom() + 1LL;
    const auto store = [&](long long x1, long long y1, long long x2, long long y2, QRgb pixel) {
        x1 = std::max(x1, left);
        x2 = std::min(x2, right);
        y1 = std::max(y1, top);
        y2 = std::min(y2, bottom);
        StorePixels(bits, stride, x1, y1, x2, y2, pixel);
    };
    store(r.Left, r.Top, r.Right, r.Bottom, ToQColor(brush_.Color()).rgb());
    if (framed) {
        const QRgb pen = ToQColor(pen_.Color()).rgb();
        store(r.Left, r.Top, r.Right, r.Top + 1LL, pen);
        store(r.Left, r.Bottom - 1LL, r.Right, r.Bottom, pen);
        store(r.Left, r.Top, r.Left + 1LL, r.Bottom, pen);
        store(r.Right - 1LL, r.Top, r.Right, r.Bottom, pen);
    }
    Changed();
    return true;
}

// A text laid from the runs of its picture (see PlainRuns) straight into a picture of 32-bit pixels: the brush's
// box stored in its colour, then the runs in theirs, which is what a painter's fill and its laying of the picture
// over would store there. False (nothing done) where a painter is needed: another pixel format, smoothing, a
// clip of more than one rectangle.
bool TCanvas::LayText(int x, int y, int width, int height, const std::vector<TRect>& runs, unsigned colour) {
    QRect bounds;
    if (!PlainTarget(bounds))
        return false;
    Changing();
    uchar* bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    // Clipped inline (QRect's intersection is a call into Qt, and a text has dozens of runs).
    const int left = bounds.left(), right = bounds.right() + 1, top = bounds.top(), bottom = bounds.bottom() + 1;
    const auto store = [&](int x1, int y1, int x2, int y2, QRgb pixel) {
        x1 = std::max(x1, left);
        x2 = std::min(x2, right);
        y1 = std::max(y1, top);
        y2 = std::min(y2, bottom);
        StorePixels(bits, stride, x1, y1, x2, y2, pixel);
    };
    if (brush_.Style() != bsClear)
        store(x, y, x + width, y + height, ToQColor(brush_.Color()).rgb());
    StoreRuns(bits, stride, x, y, runs, left, top, right, bottom, colour);
    Changed();
    return true;
}

// The painter's pixels of a solid wide line depend only on its run from start to end, its width and its caps, not
// on where it lies (its ends are whole pixels): each shape a canvas draws is drawn once on a clear picture and
// afterwards laid from the runs of its pixels, as texts written again are (a chart draws the same bars tick after
// tick).
struct TCanvas::LineShapes {
    struct Shape {
        bool plain = false;
        std::vector<TRect> runs;  // from the line's start
    };
    std::unordered_map<long long, Shape> shapes;
};

namespace {
// Runs longer than this, wider pens and ends farther out are left to the painter.
constexpr int kLaidLineRun = 2048;
constexpr int kLaidLineWidth = 64;
constexpr int kLaidLineReach = 16384;
}  // namespace

bool TCanvas::LayWideLine(TPoint from, TPoint to) {
    const int width = pen_.Width();
    if (pen_.Style() != psSolid || width < 2 || width > kLaidLineWidth)
        return false;
    const int dx = to.X - from.X, dy = to.Y - from.Y;
    if (std::abs(dx) > kLaidLineRun || std::abs(dy) > kLaidLineRun || std::abs(from.X) > kLaidLineReach ||
        std::abs(from.Y) > kLaidLineReach || std::abs(to.X) > kLaidLineReach || std::abs(to.Y) > kLaidLineReach)
        return false;
    QRect bounds;
    if (!PlainTarget(bounds))
        return false;
    if (!lineShapes_)
        lineShapes_ = std::make_unique<LineShapes>();
    auto& shapes = lineShapes_->shapes;
    const long long key = ((static_cast<long long>(width) * 8192 + dx + 4096) * 8192) + dy + 4096;
    auto it = shapes.find(key);
    if (it == shapes.end()) {
        if (shapes.size() >= 512)
            shapes.clear();
        LineShapes::Shape shape;
        // Room for the caps on every side; the start where the run fits to its right and below.
        const int room = width + 2;
        const int ox = room + std::max(0, -dx), oy = room + std::max(0, -dy);
        QImage picture(std::abs(dx) + 2 * room, std::abs(dy) + 2 * room, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing, false);
            QPen pen = QtPen(pen_);
            pen.setColor(Qt::black);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawLine(ox, oy, ox + dx, oy + dy);
        }
        QRgb colour = 0;
        shape.plain = PlainRuns(picture, shape.runs, colour);
        for (TRect& run : shape.runs)
            run = TRect{run.Left - ox, run.Top - oy, run.Right - ox, run.Bottom - oy};
        it = shapes.emplace(key, std::move(shape)).first;
    }
    if (!it->second.plain)
        return false;
    Changing();
    uchar* bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    const int left = bounds.left(), right = bounds.right() + 1, top = bounds.top(), bottom = bounds.bottom() + 1;
    const QRgb pixel = ToQColor(pen_.Color()).rgb();
    StoreRuns(bits, stride, from.X, from.Y, it->second.runs, left, top, right, bottom, pixel);
    Changed();
    return true;
}

bool TCanvas::LayPixelPath(const TPixelPath& path) {
    if (!ThinLines() || pen_.Style() != psSolid)
        return false;
    QRect bounds;
    if (!PlainTarget(bounds) || bounds != image_->rect() || image_->width() != path.Width() ||
        image_->height() != path.Height())
        return false;
    Changing();
    uchar* bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    const int width = path.Width();
    const QRgb pixel = ToQColor(pen_.Color()).rgb();
    for (const int at : path.Pixels())
        reinterpret_cast<QRgb*>(bits + (at / width) * stride)[at % width] = pixel;
    Changed();
    return true;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    TextFont& t = CurrentTextFont();
    const QFont& f = t.font;
    const QFontMetrics& fm = t.metrics;
    // Converted only for the painter: a text laid from its runs needs no Qt string.
    QString s;
    int width = t.Width(text);
    const QImage* picture = nullptr;
    const int room = fm.height();
    if (image_ && !painter_) {
        // Texts written once (values that change) make room first; the pictures go only when they alone fill it.
        if (t.drawn.size() >= 256)
            std::erase_if(t.drawn, [](const auto& entry) { return entry.second.picture.isNull(); });
        if (t.drawnColor != font_.Color() || t.drawn.size() >= 192) {
            t.drawn.clear();
            t.drawnColor = font_.Color();
        }
        TextFont::Drawn& d = t.drawn[text];
        if (++d.times >= 2 && d.picture.isNull()) {
            d.picture = QImage(width + 2 * room, 3 * room, QImage::Format_ARGB32_Premultiplied);
            d.picture.fill(Qt::transparent);
            QPainter p(&d.picture);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(f);
            p.setPen(ToQColor(font_.Color()));
            s = ToQString(text);
            p.drawText(QPoint(room, room + fm.ascent()), s);
            p.end();
            d.plain = PlainRuns(d.picture, d.runs, d.colour);
            // Runs are kept from the text's own corner.
            for (TRect& run : d.runs)
                run = TRect{run.Left - room, run.Top - room, run.Right - room, run.Bottom - room};
        }
        if (!d.picture.isNull())
            picture = &d.picture;
        if (picture && d.plain && LayText(x, y, width, fm.height(), d.runs, d.colour)) {
            penPos_ = TPoint{x + width, y};
            return;
        }
    }
    Paint([&](QPainter& p) {
        Setup(p, false);
        if (brush_.Style() != bsClear)
            p.fillRect(QRect(x, y, width, fm.height()), ToQColor(brush_.Color()));
        if (picture) {
            p.drawImage(QPoint(x - room, y - room), *picture);
            return;
        }
        p.setFont(f);
        p.setPen(ToQColor(font_.Color()));
        if (s.isNull())
            s = ToQString(text);
        p.drawText(QPoint(x, y + fm.ascent()), s);
    });
    penPos_ = TPoint{x + width, y};
}

int TCanvas::TextWidth(const std::string& text) const {
    return CurrentTextFont().Width(text);
}

int TCanvas::TextHeight(const std::string&) const {
    return CurrentTextFont().metrics.height();
}

TColor TCanvas::Pixels(int x, int y) const {
    if (!image_ || !image_->rect().contains(x, y))
        return -1;
    QRegion clip = Clip();
    if (!clip.isEmpty() && !clip.contains(QPoint(x, y)))
        return -1;
    return FromQColor(QColor(image_->pixel(x, y)));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    Paint([&](QPainter& p) {
        Setup(p, false);
        p.fillRect(QRect(x, y, 1, 1), ToQColor(color));
    });
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (bitmap.Empty())
        return;
    Paint([&](QPainter& p) {
        Setup(p, false);
        p.drawImage(QPoint(x, y), bitmap.Image());
    });
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
    if (bitmap.Empty() || dest.IsEmpty())
        return;
    Paint([&](QPainter& p) {
        Setup(p, false);
        p.drawImage(ToQRect(dest), bitmap.Image());
    });
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    if (dest.IsEmpty() || sourceRect.IsEmpty())
        return;
    // Taken before the painter opens: the picture may be this canvas's own.
    QImage picture = source.SourceImage();
    if (picture.isNull())
        return;
    Paint([&](QPainter& p) {
        Setup(p, false);
        p.drawImage(ToQRect(dest), picture, ToQRect(sourceRect));
    });
}

TRect TCanvas::ClipRect() const {
    QRect r;
    if (image_)
        r = image_->rect();
    else if (painter_ && painter_->isActive() && painter_->device())
        r = QRect(0, 0, painter_->device()->width(), painter_->device()->height());
    QRegion clip = Clip();
    if (!clip.isEmpty())
        r &= clip.boundingRect();
    if (r.isEmpty())
        return TRect{};
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// --- Bitmap -----------------------------------------------------------------------------------------------

namespace {
constexpr QImage::Format kBitmapFormat = QImage::Format_RGB32;
}

TBitmap::TBitmap() : image_(std::make_unique<QImage>()) {
    canvas_.SetImage(image_.get());
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return image_->width();
}

int TBitmap::Height() const {
    return image_->height();
}

bool TBitmap::Empty() const {
    return image_->isNull();
}

void TBitmap::SetSize(int w, int h) {
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == Width() && h == Height())
        return;
    if (w == 0 || h == 0) {
        *image_ = QImage();
        return;
    }
    QImage bigger(w, h, kBitmapFormat);
    bigger.setDevicePixelRatio(1.0);
    bigger.fill(Qt::white);
    if (!image_->isNull()) {
        QPainter p(&bigger);
        p.drawImage(QPoint(0, 0), *image_);
    }
    *image_ = bigger;
}

void TBitmap::SetImage(const QImage& image) {
    *image_ = image.isNull() ? QImage() : image.convertToFormat(kBitmapFormat);
    image_->setDevicePixelRatio(1.0);
}

void TBitmap::Assign(const TBitmap& other) {
    if (&other != this)
        SetImage(*other.image_);
}

void TBitmap::LoadFromFile(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        throw EGraphicError("Cannot open file \"" + path + "\"");
    QImage loaded;
    if (!loaded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
        throw EGraphicError("The picture in \"" + path + "\" is not valid");
    SetImage(loaded);
}

void TBitmap::SaveToFile(const std::string& path) const {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Saved as 24-bit colour, the format every program reads; an empty bitmap makes an empty file.
    bool encoded = image_->isNull() || image_->convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    if (!encoded || !WriteFileAtomic(path, std::string_view(data.constData(), static_cast<size_t>(data.size()))))
        throw EGraphicError("Cannot create file \"" + path + "\"");
}

}  // namespace vcl
