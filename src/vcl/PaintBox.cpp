#include "vcl/PaintBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>

#include "vcl/StdCtrls.h"
#include "vcl/PaintSurface.h"

namespace vcl {

namespace {

// While a capture renders a window, paint events only show the pictures: a capture is no repaint.
int captureDepth = 0;

QImage RenderClient(QWidget* widget, TColor background) {
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return QImage();
    SettlePendingLabels(widget);  // a window captured off screen shows its labels at their text's size
    QImage image(widget->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    image.fill(ToQColor(background));
    ++captureDepth;
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    --captureDepth;
    return image;
}

}  // namespace

// The canvas of a surface: drawn outside a paint event, the widget shows the change at its next repaint.
class SurfaceCanvas : public TCanvas {
public:
    explicit SurfaceCanvas(PaintSurface* surface) : surface_(surface) { SetImage(&surface->image_); }

protected:
    void Changed() override {
        TCanvas::Changed();
        if (!surface_->painting_ && surface_->widget_)
            surface_->widget_->update();
    }
    QImage SourceImage() const override { return RenderClient(surface_->widget_, surface_->background_()); }
    QRegion Clip() const override {
        // Only the part the widget shows: the picture may be larger after the widget shrank.
        return surface_->widget_ ? QRegion(surface_->widget_->rect()) : QRegion();
    }

private:
    PaintSurface* surface_;
};

class SurfaceEvents : public QObject {
public:
    explicit SurfaceEvents(PaintSurface* surface) : surface_(surface) {}
    PaintSurface* surface_;

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Resize: {
                auto* re = static_cast<QResizeEvent*>(event);
                if (re->size() != re->oldSize()) {
                    surface_->invalid_ = true;
                    if (!surface_->image_.isNull())
                        surface_->Grow();
                }
                break;
            }
            case QEvent::Show:
                surface_->invalid_ = true;
                break;
            case QEvent::PaletteChange:
                surface_->Invalidate();
                break;
            default:
                break;
        }
        return false;
    }
};

PaintSurface::PaintSurface(QWidget* widget, std::function<TColor()> background)
    : widget_(widget), background_(std::move(background)) {
    canvas_ = std::make_unique<SurfaceCanvas>(this);
    if (widget_) {
        events_ = new SurfaceEvents(this);
        events_->setParent(widget_);
        widget_->installEventFilter(events_);
    }
}

PaintSurface::~PaintSurface() {
    if (events_)
        delete events_.data();
}

void PaintSurface::Grow() {
    if (!widget_)
        return;
    int w = std::max(image_.width(), widget_->width());
    int h = std::max(image_.height(), widget_->height());
    if (w == image_.width() && h == image_.height())
        return;
    if (w <= 0 || h <= 0)
        return;
    QImage bigger(w, h, QImage::Format_RGB32);
    bigger.setDevicePixelRatio(1.0);
    bigger.fill(ToQColor(background_()));
    if (!image_.isNull()) {
        QPainter p(&bigger);
        p.drawImage(QPoint(0, 0), image_);
    }
    image_ = bigger;
}

void PaintSurface::Erase() {
    if (!image_.isNull())
        image_.fill(ToQColor(background_()));
}

TCanvas& PaintSurface::Canvas(bool makePicture) {
    if (makePicture)
        Grow();
    return *canvas_;
}

void PaintSurface::Invalidate() {
    invalid_ = true;
    if (widget_)
        widget_->update();
}

void PaintSurface::Repaint() {
    invalid_ = true;
    if (widget_ && widget_->isVisible())
        widget_->repaint();
}

void PaintSurface::Paint(QPaintEvent* event, const std::function<void()>& firePaint) {
    QWidget* widget = widget_;
    if (!widget)
        return;
    if (invalid_ && captureDepth == 0) {
        invalid_ = false;
        if (!image_.isNull()) {
            Grow();
            Erase();
        }
        painting_ = true;
        firePaint();
        painting_ = false;
        if (!widget_)
            return;
    }
    QPainter p(widget);
    QRect area = event->rect();
    QRegion uncovered = QRegion(area).subtracted(QRegion(image_.rect()));
    for (const QRect& r : uncovered)
        p.fillRect(r, ToQColor(background_()));
    if (!image_.isNull())
        p.drawImage(area.topLeft(), image_, area);
}

QImage PaintSurface::Picture() {
    Grow();
    if (image_.isNull() || !widget_)
        return QImage();
    return image_.copy(QRect(QPoint(0, 0), widget_->size()));
}

// --- Paint box --------------------------------------------------------------------------------------------

namespace {

class PaintBoxWidget : public QWidget {
public:
    // Not marked opaque: the window under the box paints too, so its OnPaint fires with the box's, as the
    // classic graphic controls are painted within their window's paint.
    explicit PaintBoxWidget(TPaintBox* owner) : owner_(owner) {}
    TPaintBox* owner_;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (owner_)
            owner_->PaintWidget(event);
    }
};

}  // namespace

TPaintBox::TPaintBox(TControl* parent) : TControl(parent, new PaintBoxWidget(this)) {
    SetBounds(0, 0, 105, 105);
    // A paint box has no background of its own: an invalidation shows its parent's colour.
    surface_ = std::make_unique<PaintSurface>(Widget(), [this] { return Parent() ? Parent()->Color() : Color(); });
    // As the classic paint box, it hears the pointer move with no button held (drawing follows the pointer).
    Widget()->setMouseTracking(true);
}

TPaintBox::~TPaintBox() {
    if (auto* w = static_cast<PaintBoxWidget*>(Widget()))
        w->owner_ = nullptr;
}

TCanvas& TPaintBox::Canvas() {
    return surface_->Canvas();
}

void TPaintBox::Invalidate() {
    surface_->Invalidate();
}

void TPaintBox::Repaint() {
    surface_->Repaint();
}

void TPaintBox::ColorChanged() {
    // The colour is the canvas brush of the next paint, not a background.
    Invalidate();
}

void TPaintBox::PaintWidget(QPaintEvent* event) {
    if (!surface_)
        return;
    surface_->Paint(event, [this] {
        // As the classic paint box: the canvas takes the box's font and colour before OnPaint.
        TCanvas& canvas = surface_->Canvas(false);
        canvas.Font().Assign(Font());
        canvas.Brush().SetColor(Color());
        FireNotify(OnPaint);
    });
}

void CaptureClient(TControl& control, TBitmap& bitmap) {
    bitmap.SetImage(RenderClient(control.ClientWidget(), control.Color()));
}

}  // namespace vcl
