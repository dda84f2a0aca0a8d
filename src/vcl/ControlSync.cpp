/*
 * Keeps widgets and the controls behind them in step through Qt event filters. A lazy mirror marks
 * its view stale on each change and runs one update for a whole batch, either from a queued call
 * or when the widget is shown. The mouse forwarder turns a viewport's events into the control's
 * handlers and lets the viewport go on processing them, except for a context menu that it opens
 * itself. The other helpers tie a filter's life to a context object and let a control draw a plain
 * widget through a function.
 */
#include "vcl/ControlSync.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>

#include "vcl/Controls.h"
#include "vcl/Dispatch.h"
#include "vcl/Menus.h"

namespace vcl {

LazyMirror::LazyMirror(QWidget* widget, std::function<void()> update) : widget_(widget), update_(std::move(update)) {
    hook_ = std::make_unique<EventHook>([this](QObject*, QEvent* e) {
        // Shown: the view must be current before it paints.
        if (e->type() == QEvent::Show)
            Flush();
        return false;
    });
    if (widget_)
        widget_->installEventFilter(hook_.get());
}

LazyMirror::~LazyMirror() = default;

void LazyMirror::Changed() {
    stale_ = true;
    // A hidden widget queues nothing, as the Show event flushes it later. While a call is queued,
    // further changes only keep the stale mark set.
    if (queued_ || !widget_ || !widget_->isVisible())
        return;
    queued_ = true;
    // The hook dies with the mirror, and a queued call to a deleted object is dropped.
    QMetaObject::invokeMethod(
        hook_.get(),
        [this] {
            // Cleared before the flush so that a change made during the update can queue another
            // call. The widget may have been hidden or deleted since the call was queued, so both
            // are checked again.
            queued_ = false;
            if (widget_ && widget_->isVisible())
                Flush();
        },
        Qt::QueuedConnection);
}

void LazyMirror::Flush() {
    if (!stale_ || updating_ || !widget_)
        return;
    updating_ = true;
    // Cleared before update_ runs, not after: a Changed() from inside the update then leaves the
    // mirror stale for the next flush. updating_ stops a nested Flush from entering update_ a
    // second time.
    stale_ = false;
    ++updates_;
    update_();
    updating_ = false;
}

std::unique_ptr<EventHook> ForwardViewportMouse(TControl* c, QWidget* viewport, bool clicks) {
    // Held by pointer because the filter is stored as a copyable function whose captures are
    // const.
    auto pressed = std::make_shared<bool>(false);
    auto hook = std::make_unique<EventHook>([c, viewport, clicks, pressed](QObject*, QEvent* e) {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease: {
                auto* me = static_cast<QMouseEvent*>(e);
                bool press = e->type() == QEvent::MouseButtonPress;
                const auto& handler = press ? c->OnMouseDown : c->OnMouseUp;
                QPoint p = me->position().toPoint();
                if (handler) {
                    Dispatch([&] {
                        handler(c, ToMouseButton(me->button()), ShiftFromQt(me->modifiers(), me->buttons()), p.x(),
                                p.y());
                    });
                }
                bool left = me->button() == Qt::LeftButton;
                // Pressing another button while the left is down cancels the pending click, since
                // the flag takes the value of the latest press.
                if (press) {
                    *pressed = left;
                } else if (left && *pressed) {
                    *pressed = false;
                    if (clicks && c->OnClick && viewport->rect().contains(p))
                        Dispatch([&] { c->OnClick(c); });
                }
                return false;
            }
            case QEvent::MouseMove: {
                auto* me = static_cast<QMouseEvent*>(e);
                if (c->OnMouseMove) {
                    QPoint p = me->position().toPoint();
                    Dispatch([&] { c->OnMouseMove(c, ShiftFromQt(me->modifiers(), me->buttons()), p.x(), p.y()); });
                }
                return false;
            }
            case QEvent::MouseButtonDblClick:
                if (c->OnDblClick)
                    Dispatch([&] { c->OnDblClick(c); });
                return false;
            case QEvent::ContextMenu: {
                // The control's own menu in place of the editor's (which would take the right click itself).
                TPopupMenu* menu = c->PopupMenu();
                if (!menu || !menu->AutoPopup())
                    return false;
                const QPoint p = static_cast<QContextMenuEvent*>(e)->globalPos();
                menu->Popup(p.x(), p.y());
                return true;
            }
            default:
                return false;
        }
    });
    viewport->setMouseTracking(true);
    viewport->installEventFilter(hook.get());
    return hook;
}

// The hook is a child of `context` and is deleted with it, which also takes the filter off
// `target`. An empty handler lets the events through.
EventHook* WatchEvents(QObject* context, QObject* target, std::function<bool(QEvent*)> handler) {
    auto* hook = new EventHook(
        [target, handler = std::move(handler)](QObject* watched, QEvent* event) {
            return watched == target && handler ? handler(event) : false;
        },
        context);
    target->installEventFilter(hook);
    return hook;
}

void PaintWidget::paintEvent(QPaintEvent*) {
    if (painter) {
        QPainter p(this);
        painter(p);
    }
}

PaintWidget* MakePaintWidget(int width, int height) {
    auto* w = new PaintWidget;
    w->resize(width, height);
    return w;
}

// The cast is unchecked, so a non-null widget must come from MakePaintWidget.
void ClearPainter(QWidget* widget) {
    if (widget)
        static_cast<PaintWidget*>(widget)->painter = nullptr;
}

}  // namespace vcl
