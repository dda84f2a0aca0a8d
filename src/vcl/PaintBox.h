#pragma once
// Window canvases. A form's client area and a paint box keep a picture of what they show (at scale 1, one
// pixel per design pixel): drawing on their canvas at any time goes onto that picture and the widget shows it.
// As in the classic toolkit, an invalidation (Invalidate, Repaint, first show, a change of size or colour)
// erases the area with its background colour and fires OnPaint, which draws on the same canvas; a repaint the
// window system asks for on its own just shows the picture again.
#include <functional>
#include <memory>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

class QPaintEvent;

namespace vcl {

class PaintSurface;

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
