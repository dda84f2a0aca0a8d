#pragma once
// Window canvases. A form's client area and a paint box keep a picture of what they show (at scale 1, one
// pixel per design pixel): drawing on their canvas at any time goes onto that picture and the widget shows it.
// As in the classic toolkit, an invalidation (Invalidate, Repaint, first show, a change of size or colour)
// erases the area with its background colour and fires OnPaint, which draws on the same canvas; a repaint the
// window system asks for on its own just shows the picture again.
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

// A control that the program draws on: its canvas and its OnPaint.
class TPaintBox : public TControl {
public:
    explicit TPaintBox(TControl* parent);
    ~TPaintBox() override;

    TCanvas& Canvas();
    void Invalidate() override;
    void Repaint() override;

    TNotifyEvent OnPaint;

    // The layer's entry point from the widget's paint event.
    void PaintWidget(QPaintEvent* event);

protected:
    void ColorChanged() override;

private:
    std::unique_ptr<PaintSurface> surface_;
};

// What the client area of `control` shows (its picture with the child controls on it), at scale 1.
void CaptureClient(TControl& control, TBitmap& bitmap);

}  // namespace vcl
