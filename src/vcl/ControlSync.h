#pragma once
// Helpers the control units share: an event hook that runs a function, the lazy mirror that copies a control's
// C++ state into its widget only while the widget is shown, and the mouse events of a scroll area's viewport.
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "vcl/Colors.h"
#include "vcl/Controls.h"

namespace vcl {

// Qt's cursors, keys, buttons and modifiers in the classic toolkit's terms.
Qt::CursorShape ToQtCursor(TCursor cursor);
unsigned short VirtualKeyFromQt(int qtKey);
TMouseButton ToMouseButton(Qt::MouseButton button);
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// Runs `filter` for every event of the objects it is installed on; true swallows the event.
class EventHook : public QObject {
public:
    explicit EventHook(std::function<bool(QObject*, QEvent*)> filter, QObject* parent = nullptr)
        : QObject(parent), filter_(std::move(filter)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return filter_ && filter_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> filter_;
};

// Watches one object's events for a control: `context` is the control's event context, so the hook goes with
// it. The handler returns true to eat the event.
EventHook* WatchEvents(QObject* context, QObject* target, std::function<bool(QEvent*)> handler);

// A widget drawn by its control. The control clears the painter when it goes, since a widget with a parent
// outlives its wrapper until the window is deleted.
class PaintWidget : public QWidget {
public:
    std::function<void(QPainter&)> painter;

protected:
    void paintEvent(QPaintEvent*) override;
};
PaintWidget* MakePaintWidget(int width, int height);
void ClearPainter(QWidget* widget);

// Shadow and highlight of the classic light theme, for sunken panels, bevels and etched lines.
inline constexpr TColor kBtnShadow = 0xA0A0A0;
inline constexpr TColor kBtnHighlight = 0xFFFFFF;

// The state of a memo or list lives in C++; its widget is a view. Changed() marks the view stale: while the
// widget is visible one queued call brings it up to date (a batch of changes costs one update), while it is
// hidden nothing happens until it is shown. Flush() brings it up to date at once (before reading the widget).
class LazyMirror {
public:
    LazyMirror(QWidget* widget, std::function<void()> update);
    ~LazyMirror();
    LazyMirror(const LazyMirror&) = delete;
    LazyMirror& operator=(const LazyMirror&) = delete;

    void Changed();
    void Flush();
    bool Stale() const { return stale_; }
    // How many times the widget was brought up to date (for tests).
    int Updates() const { return updates_; }

private:
    QPointer<QWidget> widget_;
    std::function<void()> update_;
    std::unique_ptr<EventHook> hook_;
    bool stale_ = false;
    bool queued_ = false;
    bool updating_ = false;
    int updates_ = 0;
};

// Turns the mouse events of a scroll area's viewport (where Qt delivers them) into the control's OnMouseDown,
// OnMouseUp, OnMouseMove and OnDblClick, and OnClick when `clicks` (a list box makes its own), as the control's
// own widget would. Owned by the caller.
std::unique_ptr<EventHook> ForwardViewportMouse(TControl* control, QWidget* viewport, bool clicks);

}  // namespace vcl
