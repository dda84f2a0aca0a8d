#pragma once
// The picture behind a window's client area or a paint box, and its canvas (see PaintBox.h for the rules).
// Kept apart from PaintBox.h so that the windows drawing on a paint box need not parse Qt's picture class.
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

class QPaintEvent;

namespace vcl {

class SurfaceCanvas;
class SurfaceEvents;

class PaintSurface {
public:
    PaintSurface(QWidget* widget, std::function<TColor()> background);
    ~PaintSurface();
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    // The canvas; its picture is made (or grown, keeping what it holds) to the widget's size unless
    // `makePicture` is false (setting the pen, brush or font needs no picture).
    TCanvas& Canvas(bool makePicture = true);
    // The next paint erases and fires OnPaint; Repaint paints at once when the widget is shown.
    void Invalidate();
    void Repaint();
    // The widget's paint event: erase and `firePaint` after an invalidation, then show the picture.
    void Paint(QPaintEvent* event, const std::function<void()>& firePaint);
    bool Painting() const { return painting_; }
    // True once something asked for the picture: the widget shows what was drawn on it.
    bool HasPicture() const { return !image_.isNull(); }
    // The picture at the widget's size, without the child controls.
    QImage Picture();

private:
    friend class SurfaceCanvas;
    friend class SurfaceEvents;
    void Grow();
    void Erase();

    QPointer<QWidget> widget_;
    std::function<TColor()> background_;
    QImage image_;
    std::unique_ptr<SurfaceCanvas> canvas_;
    QPointer<SurfaceEvents> events_;
    bool invalid_ = true;
    bool painting_ = false;
};

}  // namespace vcl
