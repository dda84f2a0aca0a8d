#pragma once
// Pens, brushes, canvases and bitmaps with the classic drawing rules: rectangles and lines leave out their right
// and bottom edge (a line its last pixel), text is placed by its top-left corner and painted over the brush
// colour unless the brush is clear, colours are 0x00BBGGRR values, no antialiasing. A canvas draws on a picture
// kept at scale 1 (one pixel per design pixel) or on a printer page through the printer's painter.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Colors.h"
#include "vcl/Exceptions.h"
#include "vcl/Font.h"
#include "vcl/Object.h"

class QFont;
class QImage;
class QPainter;
class QRect;
class QRegion;

namespace vcl {

using TNotifyEvent = std::function<void(TObject* Sender)>;

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Right and bottom lie just outside the rectangle, as in the classic toolkit.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TRect&) const = default;
};

inline TPoint Point(int x, int y) {
    return TPoint{x, y};
}
inline TRect Rect(int left, int top, int right, int bottom) {
    return TRect{left, top, right, bottom};
}

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    // Width 0 draws as 1, as the classic cosmetic pen.
    int Width() const { return width_; }
    void SetWidth(int w);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle s);
    void Assign(const TPen& other);

    std::function<void()> OnChange;

private:
    void Changed();
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

class TBrush {
public:
    TColor Color() const { return color_; }
    // As in the classic toolkit, giving a clear brush a colour makes it solid.
    void SetColor(TColor c);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle s);
    void Assign(const TBrush& other);

    std::function<void()> OnChange;

private:
    void Changed();
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

class TBitmap;

// The pixels a path of thin solid lines covers on a picture of a given size, kept apart from any picture so that
// a path that grows from one drawing to the next (a chart's compartment paths) is laid again, in whatever colour,
// without walking its old segments. Each segment covers what a thin solid pen's LineTo covers: every pixel from
// its start up to, not including, its end, inside the picture.
class TPixelPath {
public:
    // Empties the path, for a picture of width x height.
    void Reset(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    void MoveTo(int x, int y) { penPos_ = TPoint{x, y}; }
    void LineTo(int x, int y);
    TPoint PenPos() const { return penPos_; }
    // The pixels covered, each once, as y * width + x.
    const std::vector<int>& Pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    TPoint penPos_;
    std::vector<int> pixels_;
    std::vector<bool> covered_;
};

// Raised when a picture file cannot be read or written.
class EGraphicError : public Exception {
public:
    using Exception::Exception;
};

class TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Where the canvas draws: a picture (a painter is opened for each drawing call) or a painter held open by
    // its owner (a printer page). With neither, drawing calls do nothing. `pixelsPerInch` sizes the fonts.
    void SetImage(QImage* image);
    void SetPainter(QPainter* painter, int pixelsPerInch);
    bool HasTarget() const;

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }
    // Off by default, as the classic drawing: shapes and lines wider than one pixel drawn with smoothed edges.
    bool Antialiased() const { return antialiased_; }
    void SetAntialiased(bool on) { antialiased_ = on; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { MoveTo(p.X, p.Y); }
    void Polyline(const std::vector<TPoint>& points);
    void Polygon(const std::vector<TPoint>& points);
    // Filled with the brush and outlined with the pen; (x2, y2) lies just outside.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);
    // A one-pixel frame in the brush colour.
    void FrameRect(const TRect& r);
    void Ellipse(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);

    // Stores the pixels of `path` in the pen's colour: what drawing its segments here with the pen would leave.
    // False, with nothing drawn, unless the pen is thin and solid and the canvas draws on a picture of the path's
    // size with no clip narrower than it (the caller then draws the segments themselves).
    bool LayPixelPath(const TPixelPath& path);

    // Text with its top-left corner at (x, y); the pen position moves to its right end.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    // -1 outside the picture (and on a printer page).
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor color);

    void Draw(int x, int y, const TBitmap& bitmap);
    void StretchDraw(const TRect& dest, const TBitmap& bitmap);
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);

    // The area drawing reaches: the picture or the printable page.
    TRect ClipRect() const;

    // Before and after every drawing call (the pen position included).
    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    virtual void Changing();
    virtual void Changed();
    // What CopyRect reads from this canvas: its picture (a window's canvas gives what its client shows).
    virtual QImage SourceImage() const;
    // Where drawing is allowed; empty means the whole target.
    virtual QRegion Clip() const;

private:
    template <class F>
    void Paint(F&& draw);
    void Setup(QPainter& p, bool forOutline) const;
    bool ThinLines() const;
    void ThinLine(TPoint a, TPoint b, int& step);
    bool PlainTarget(QRect& bounds) const;
    bool StoreRect(const TRect& r, bool framed);
    bool LayText(int x, int y, int width, int height, const std::vector<TRect>& runs, unsigned colour);
    bool LayWideLine(TPoint from, TPoint to);
    struct LineShapes;
    struct TextFont;
    TextFont& CurrentTextFont() const;
    QFont QtFont() const;

    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
    int pixelsPerInch_ = 96;
    bool antialiased_ = false;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint penPos_;
    mutable std::unique_ptr<TextFont> textFont_;
    std::unique_ptr<LineShapes> lineShapes_;
};

class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const;
    int Height() const;
    // Resizing keeps the picture at the top left; new area is white.
    void SetWidth(int w) { SetSize(w, Height()); }
    void SetHeight(int h) { SetSize(Width(), h); }
    void SetSize(int w, int h);
    bool Empty() const;
    TCanvas& Canvas() { return canvas_; }
    void Assign(const TBitmap& other);

    // A Windows bitmap, or a JPEG picture; raises EGraphicError when the file cannot be read or decoded.
    void LoadFromFile(const std::string& path);
    // Writes a 24-bit Windows bitmap (whole, through the atomic write); raises EGraphicError on failure.
    void SaveToFile(const std::string& path) const;

    // The layer's access to the picture.
    const QImage& Image() const { return *image_; }
    void SetImage(const QImage& image);

private:
    // Held apart so that the units drawing on a bitmap need not parse Qt's picture class.
    std::unique_ptr<QImage> image_;
    TCanvas canvas_;
};

}  // namespace vcl
