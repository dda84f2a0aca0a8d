/*
 * Implements the base of the controls: a C++ object that holds the classic properties and wraps a
 * Qt widget. A filter object on the widget turns Qt events into the control's handlers, run
 * through Dispatch, and passes resizes on to the layout. Parents keep their children in two lists,
 * one for alignment and one for tab order, and Realign deals out the client area whenever a size,
 * visibility or alignment changes. Most members tolerate a missing widget. Hints under the mouse
 * go to a list of observers shared by the whole program.
 */
#include "vcl/Controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "vcl/Charset.h"
#include "vcl/ControlSync.h"
#include "vcl/Dispatch.h"
#include "vcl/Menus.h"

namespace vcl {

namespace {

// A static inside a function is built on first use, so an observer can be added even while other
// static objects are being set up. Nothing removes an observer, so whatever it captures must stay
// valid as long as hints can change.
std::vector<THintEvent>& HintObservers() {
    static std::vector<THintEvent> observers;
    return observers;
}

std::string& LongHintNow() {
    static std::string hint;
    return hint;
}

void SetCurrentLongHint(const std::string& hint) {
    if (hint == LongHintNow())
        return;
    // Stored before the observers run, so one that calls CurrentLongHint sees the new text. An
    // observer must not add another from inside this loop, as growing the vector would invalidate
    // the iteration.
    LongHintNow() = hint;
    for (auto& o : HintObservers())
        o(hint);
}

}  // namespace

// Any button other than right and middle, such as a side button, is reported as left.
TMouseButton ToMouseButton(Qt::MouseButton b) {
    if (b == Qt::RightButton)
        return TMouseButton::mbRight;
    if (b == Qt::MiddleButton)
        return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

void AddHintObserver(THintEvent observer) {
    HintObservers().push_back(std::move(observer));
}
std::string CurrentLongHint() {
    return LongHintNow();
}
void ShowLongHint(const std::string& longHint) {
    SetCurrentLongHint(longHint);
}

// With "Open|Opens a file" this gives "Open" and GetLongHint gives "Opens a file". Without a bar
// both return the whole text. Only the first bar splits, so later ones stay in the long part.
std::string GetShortHint(const std::string& hint) {
    size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint) {
    size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

Qt::CursorShape ToQtCursor(TCursor cursor) {
    switch (cursor) {
        case crCross:
            return Qt::CrossCursor;
        case crIBeam:
            return Qt::IBeamCursor;
        case crSizeNESW:
            return Qt::SizeBDiagCursor;
        case crSizeNS:
            return Qt::SizeVerCursor;
        case crSizeNWSE:
            return Qt::SizeFDiagCursor;
        case crSizeWE:
            return Qt::SizeHorCursor;
        case crHourGlass:
            return Qt::WaitCursor;
        case crNo:
            return Qt::ForbiddenCursor;
        case crHelp:
            return Qt::WhatsThisCursor;
        case crHandPoint:
            return Qt::PointingHandCursor;
        case crSizeAll:
            return Qt::SizeAllCursor;
        default:
            return Qt::ArrowCursor;
    }
}

// Gives the classic virtual key code, or 0 for a key without one here, and the key handlers are
// not called for 0. Letters, digits and function keys are computed by offset: F5 is 112 + 4 = 116.
unsigned short VirtualKeyFromQt(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<unsigned short>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<unsigned short>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<unsigned short>(112 + (key - Qt::Key_F1));
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

// Qt leaves the button being released out of buttons(), so a release handler does not see that
// button in the shift state, while a press handler does.
TShiftState ShiftFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    if (b & Qt::LeftButton)
        s |= ssLeft;
    if (b & Qt::RightButton)
        s |= ssRight;
    if (b & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

// Turns the widget's Qt events into the control's classic events.
class ControlEvents : public QObject {
public:
    explicit ControlEvents(TControl* owner) : owner_(owner) {}
    // Set to null by the control's destructor just before it deletes this object.
    TControl* owner_;
    // True between a left press on the widget and the release that may complete a click.
    bool pressed_ = false;
    // True while a replaced character is being sent, so that its pass through this filter is not
    // handled again.
    bool resending_ = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        TControl* c = owner_;
        if (!c)
            return false;
        // Tested before the check on `watched`, so it also works for a separate client area.
        // Without a menu that pops up by itself, the event goes on to the widget.
        if (event->type() == QEvent::ContextMenu) {
            // A right click on the control or on a window's client area.
            TPopupMenu* menu = c->PopupMenu();
            if (!menu || !menu->AutoPopup())
                return false;
            QPoint p = static_cast<QContextMenuEvent*>(event)->globalPos();
            menu->Popup(p.x(), p.y());
            return true;
        }
        if (watched != c->Widget()) {
            // The client area of a window: only its size matters, for the aligned children.
            if (event->type() == QEvent::Resize)
                c->Realign();
            return false;
        }
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* me = static_cast<QMouseEvent*>(event);
                pressed_ = me->button() == Qt::LeftButton;
                if (c->OnMouseDown) {
                    QPoint p = me->position().toPoint();
                    Dispatch([&] {
                        c->OnMouseDown(c, ToMouseButton(me->button()), ShiftFromQt(me->modifiers(), me->buttons()),
                                       p.x(), p.y());
                    });
                }
                return false;
            }
            case QEvent::MouseButtonRelease: {
                auto* me = static_cast<QMouseEvent*>(event);
                QPoint p = me->position().toPoint();
                if (c->OnMouseUp) {
                    Dispatch([&] {
                        c->OnMouseUp(c, ToMouseButton(me->button()), ShiftFromQt(me->modifiers(), me->buttons()), p.x(),
                                     p.y());
                    });
                }
                // A click needs the left button both pressed on the widget and released inside it,
                // so dragging off before the release cancels it. Controls whose
                // HandleMouseClickByFilter returns false, such as tool buttons, get no OnClick
                // from here.
                if (pressed_ && me->button() == Qt::LeftButton && c->HandleMouseClickByFilter() && c->Widget() &&
                    c->Widget()->rect().contains(p)) {
                    pressed_ = false;
                    c->FireNotify(c->OnClick);
                }
                pressed_ = false;
                return false;
            }
            case QEvent::MouseButtonDblClick:
                c->FireNotify(c->OnDblClick);
                return false;
            case QEvent::MouseMove: {
                auto* me = static_cast<QMouseEvent*>(event);
                if (c->OnMouseMove) {
                    QPoint p = me->position().toPoint();
                    Dispatch([&] { c->OnMouseMove(c, ShiftFromQt(me->modifiers(), me->buttons()), p.x(), p.y()); });
                }
                return false;
            }
            case QEvent::KeyPress: {
                // The replacement of a character a handler changed goes to the widget as it is.
                if (resending_)
                    return false;
                auto* ke = static_cast<QKeyEvent*>(event);
                unsigned short key = VirtualKeyFromQt(ke->key());
                TShiftState shift = ShiftFromQt(ke->modifiers());
                // A handler that sets the key to 0 eats the event, and OnKeyPress is then not
                // called. A key without a virtual code skips OnKeyDown but can still reach
                // OnKeyPress through its text.
                if (c->OnKeyDown && key != 0) {
                    Dispatch([&] { c->OnKeyDown(c, key, shift); });
                    if (key == 0)
                        return true;
                }
                std::string text = FromQString(ke->text());
                // Only text that converts to exactly one byte is offered, since the handler takes
                // a single char. Longer or empty text goes straight to the widget.
                if (c->OnKeyPress && text.size() == 1) {
                    char ch = text[0];
                    Dispatch([&] { c->OnKeyPress(c, ch); });
                    if (ch == 0)
                        return true;
                    if (ch != text[0]) {
                        // The handler replaced the character: deliver the new one instead.
                        QKeyEvent replaced(QEvent::KeyPress, ke->key(), ke->modifiers(), ToQString(std::string(1, ch)));
                        // sendEvent is synchronous and runs this filter again, so without the flag
                        // OnKeyPress would be called for its own replacement. If a handler turns
                        // ',' into '.', the widget gets a key press with the same key code but the
                        // text ".", and the original is swallowed.
                        resending_ = true;
                        QApplication::sendEvent(watched, &replaced);
                        resending_ = false;
                        return true;
                    }
                }
                return false;
            }
            case QEvent::KeyRelease: {
                auto* ke = static_cast<QKeyEvent*>(event);
                unsigned short key = VirtualKeyFromQt(ke->key());
                if (c->OnKeyUp && key != 0) {
                    Dispatch([&] { c->OnKeyUp(c, key, ShiftFromQt(ke->modifiers())); });
                    if (key == 0)
                        return true;
                }
                return false;
            }
            case QEvent::FocusIn:
            case QEvent::FocusOut: {
                // Focus coming back from a message box, a dialog or another application is no entry or exit.
                auto reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                    return false;
                // The event is not eaten, so the widget still updates its own focus state.
                c->FireNotify(event->type() == QEvent::FocusIn ? c->OnEnter : c->OnExit);
                return false;
            }
            case QEvent::Resize:
                c->Resized();
                return false;
            case QEvent::Enter:
                SetCurrentLongHint(GetLongHint(c->Hint()));
                return false;
            case QEvent::Leave:
                SetCurrentLongHint(std::string());
                return false;
            default:
                return false;
        }
    }
};

TControl::TControl(TControl* parent, QWidget* widget) : widget_(widget) {
    // Made even when there is no widget, because EventContext hands it out as the object that
    // hooks and queued calls are tied to.
    events_ = new ControlEvents(this);
    if (widget_) {
        widget_->installEventFilter(events_);
        GiveFont();
    }
    // Connected after the first GiveFont, so the constructor sets the font but leaves the
    // palette's text colours alone until the font is changed.
    font_.OnChange = [this] { FontChanged(); };
    if (parent)
        SetParent(parent);
}

TControl::~TControl() {
    // Children are detached, not deleted, so that their own destructors do not call back into this
    // object. Setting parent_ directly, not through SetParent, keeps children_ unchanged while the
    // loop runs over it.
    for (TControl* child : children_)
        child->parent_ = nullptr;
    if (parent_)
        parent_->RemoveChild(this);
    if (events_) {
        // Cleared first so that an event arriving during the deletion finds no owner. Deleting the
        // object also drops queued calls that use it as their context.
        events_->owner_ = nullptr;
        delete events_.data();
    }
    // A control without a parent widget owns its widget.
    if (widget_ && !widget_->parent())
        delete widget_.data();
}

QWidget* TControl::Widget() const {
    return widget_;
}

QWidget* TControl::GeometryWidget() const {
    return widget_;
}

// Where child widgets are placed and what Realign divides up. A control with a separate inner
// area, such as the page control, overrides it.
QWidget* TControl::ClientWidget() const {
    return widget_;
}

QObject* TControl::EventContext() const {
    return events_;
}

void TControl::FireNotify(const TNotifyEvent& event) {
    if (event)
        Dispatch([&] { event(this); });
}

void TControl::AddChild(TControl* child) {
    // Both lists start in the order the children were added. children_ keeps that order and
    // decides who is aligned first, while SetTabOrder rearranges only tabList_.
    children_.push_back(child);
    tabList_.push_back(child);
}

void TControl::RemoveChild(TControl* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), child), tabList_.end());
}

// The position in the parent's tab list, or -1 without a parent. Children without a widget count
// too.
int TControl::TabOrder() const {
    if (!parent_)
        return -1;
    const auto& list = parent_->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TControl::SetTabOrder(int order) {
    if (!parent_)
        return;
    auto& list = parent_->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the control itself was taken out, so the size is the last valid place. With A,
    // B, C and A moved to 5, the list is B, C, the place becomes 2 and the result is B, C, A.
    const auto place = static_cast<std::size_t>(std::clamp(order, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), this);
    parent_->ChainTabOrder();
}

// Links each widget to the one before it. A child without a widget is skipped, and its neighbours
// are linked to each other.
void TControl::ChainTabOrder() {
    QWidget* previous = nullptr;
    for (TControl* child : tabList_) {
        QWidget* w = child->Widget();
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void TControl::SetTabStop(bool on) {
    tabStop_ = on;
    if (!widget_)
        return;
    // A negative value means the widget's own policy has not been read yet. It is read once,
    // before the first change, so turning the tab stop on again restores exactly that policy.
    if (tabFocusPolicy_ < 0)
        tabFocusPolicy_ = static_cast<int>(widget_->focusPolicy());
    const auto own = static_cast<Qt::FocusPolicy>(tabFocusPolicy_);
    // Only the TabFocus bit is cleared, so a widget that takes focus by a click still does.
    widget_->setFocusPolicy(on ? own : static_cast<Qt::FocusPolicy>(own & ~Qt::TabFocus));
}

void TControl::SetParent(TControl* parent) {
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) {
        parent_->AddChild(this);
        if (widget_ && parent_->ClientWidget()) {
            // Qt hides a widget when its parent changes, so it has to be shown again. A widget
            // that was never shown also reports itself hidden; the attribute tells it from one the
            // program hid on purpose, which must stay hidden.
            bool hidden = widget_->isHidden() && widget_->testAttribute(Qt::WA_WState_ExplicitShowHide);
            widget_->setParent(parent_->ClientWidget());
            if (!hidden)
                widget_->show();
            QWidget* client = parent_->ClientWidget();
            // The parent's constructor put its filter on its own widget only. A separate client
            // area needs it too, or its resizes would not realign the children. Installing the
            // same filter again for each child does not make it run twice.
            if (client != parent_->Widget())
                client->installEventFilter(parent_->events_);
        }
        if (align_ != alNone)
            parent_->Realign();
    } else if (widget_) {
        // The widget becomes a hidden top-level one, and from then on the destructor deletes it.
        widget_->setParent(nullptr);
    }
}

// Only keeps the text; a control that displays its caption overrides this.
void TControl::SetCaption(const std::string& caption) {
    caption_ = caption;
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    // The tool tip shows the short part only, and an empty one switches it off. SetShowHint calls
    // this again with the stored text so that the tip follows the flag.
    if (widget_)
        widget_->setToolTip(showHint_ ? ToQString(GetShortHint(hint)) : QString());
}

void TControl::SetShowHint(bool on) {
    showHint_ = on;
    SetHint(hint_);
}

// Asks for the control's own state, not whether it is on screen: a control in a window not yet
// shown still counts as visible. Realign depends on this to lay out children before the window
// appears.
bool TControl::Visible() const {
    return widget_ && !widget_->isHidden();
}

void TControl::SetVisible(bool visible) {
    if (!widget_)
        return;
    widget_->setVisible(visible);
    // Comes after the change of visibility, since Realign gives space only to visible children.
    if (parent_ && align_ != alNone)
        parent_->Realign();
}

bool TControl::Enabled() const {
    // Qt also reports a widget as disabled while one of its ancestors is, so this can be false
    // after SetEnabled(true).
    return widget_ && widget_->isEnabled();
}

void TControl::SetEnabled(bool enabled) {
    if (widget_)
        widget_->setEnabled(enabled);
}

// A window's place is that of its client area, as its size is: the frame the window manager adds around it is
// known only some time after each showing, so a place read or set through the frame drifts by it.
int TControl::Left() const {
    const QWidget* w = GeometryWidget();
    return w ? (w->isWindow() ? w->geometry().x() : w->x()) : 0;
}
int TControl::Top() const {
    const QWidget* w = GeometryWidget();
    return w ? (w->isWindow() ? w->geometry().y() : w->y()) : 0;
}
int TControl::Width() const {
    return GeometryWidget() ? GeometryWidget()->width() : 0;
}
int TControl::Height() const {
    return GeometryWidget() ? GeometryWidget()->height() : 0;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    QWidget* w = GeometryWidget();
    if (!w)
        return;
    // Negative sizes are held at 0. For an aligned control the Realign that follows overrides most
    // of these bounds: one aligned to the top keeps only its height, one aligned to the left only
    // its width.
    w->setGeometry(left, top, std::max(0, width), std::max(0, height));
    if (parent_ && align_ != alNone)
        parent_->Realign();
}

int TControl::ClientWidth() const {
    return ClientWidget() ? ClientWidget()->width() : 0;
}
int TControl::ClientHeight() const {
    return ClientWidget() ? ClientWidget()->height() : 0;
}
// Adds what the control takes up around its client area. At 200 wide with a client width of 190,
// asking for 300 sets the width to 310.
void TControl::SetClientWidth(int w) {
    SetWidth(w + (Width() - ClientWidth()));
}
void TControl::SetClientHeight(int h) {
    SetHeight(h + (Height() - ClientHeight()));
}

void TControl::SetAlign(TAlign align) {
    align_ = align;
    // Runs for alNone as well, so the siblings take over the space the control gives up.
    if (parent_)
        parent_->Realign();
}

void TControl::SetColor(TColor color) {
    color_ = color;
    ColorChanged();
}

void TControl::ColorChanged() {
    if (!widget_)
        return;
    // Widgets differ in the role they paint their ground with, so all three get the colour.
    // Auto-fill is needed because a plain child widget does not paint its Window colour by itself.
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, ToQColor(color_));
    p.setColor(QPalette::Base, ToQColor(color_));
    p.setColor(QPalette::Button, ToQColor(color_));
    widget_->setPalette(p);
    widget_->setAutoFillBackground(true);
}

// The widget's font is all it holds of the face, height and style: one equal to the font it was last given
// would change nothing in it (Qt compares it after resolving it against the parent's, at some cost).
void TControl::GiveFont() {
    // Two face names that resolve to the same installed family count as equal. The colour is not
    // compared here, since it goes through the palette in FontChanged. The caller must have
    // checked that there is a widget.
    if (givenHeight_ == font_.Height() && givenStyle_ == font_.Style() &&
        (givenFace_ == font_.Name() || TFont::InstalledFamily(givenFace_) == TFont::InstalledFamily(font_.Name())))
        return;
    widget_->setFont(font_.ToQFont());
    givenFace_ = font_.Name();
    givenHeight_ = font_.Height();
    givenStyle_ = font_.Style();
}

void TControl::FontChanged() {
    if (!widget_)
        return;
    GiveFont();
    // The text roles, once set, are the widget's own (no parent's palette reaches them): the same colour again
    // would change nothing.
    if (textColorGiven_ && givenTextColor_ == font_.Color())
        return;
    textColorGiven_ = true;
    givenTextColor_ = font_.Color();
    QPalette p = widget_->palette();
    p.setColor(QPalette::WindowText, ToQColor(font_.Color()));
    p.setColor(QPalette::Text, ToQColor(font_.Color()));
    p.setColor(QPalette::ButtonText, ToQColor(font_.Color()));
    widget_->setPalette(p);
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (!widget_)
        return;
    // The default cursor is unset, not set to an arrow, so that the widget takes its parent's
    // cursor again.
    if (cursor == crDefault) {
        widget_->unsetCursor();
    } else {
        widget_->setCursor(ToQtCursor(cursor));
    }
}

// The raw pointer is handed out only while the menu's token is alive; after that the control
// behaves as if it had no menu.
TPopupMenu* TControl::PopupMenu() const {
    return popupAlive_.expired() ? nullptr : popupMenu_;
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
    popupAlive_ = menu ? menu->Token() : std::weak_ptr<void>();
}

bool TControl::Focused() const {
    return widget_ && widget_->hasFocus();
}

void TControl::SetFocus() {
    // The filter ignores only the window and popup focus reasons, so focus set by the program
    // still fires OnEnter and OnExit.
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

// Unlike Visible, this is false while any ancestor is hidden.
bool TControl::CanFocus() const {
    return widget_ && widget_->isEnabled() && widget_->isVisible();
}

void TControl::BringToFront() {
    if (widget_)
        widget_->raise();
}

void TControl::SendToBack() {
    if (widget_)
        widget_->lower();
}

// Schedules a paint, and Qt merges several requests into one. Repaint draws before it returns.
void TControl::Invalidate() {
    if (widget_)
        widget_->update();
}

void TControl::Repaint() {
    if (widget_)
        widget_->repaint();
}

// Fires OnClick directly, without a mouse event and without checking that the control is enabled.
void TControl::Click() {
    FireNotify(OnClick);
}

void TControl::Resized() {
    FireNotify(OnResize);
    // When the client area is a separate widget, its own resize event realigns the children
    // through the filter, at the size it really has by then.
    if (ClientWidget() == widget_)
        Realign();
}

void TControl::Realign() {
    QWidget* client = ClientWidget();
    // Placing a child can resize widgets and lead back here, so a nested call returns at once.
    if (!client || inRealign_)
        return;
    inRealign_ = true;
    QRect r = client->rect();
    auto place = [](TControl* c, QRect g) {
        if (c->widget_)
            c->widget_->setGeometry(g);
    };
    // Each pass cuts its strips off what the earlier ones left, so top and bottom controls span
    // the full width and left and right ones fit between them. In a 200 by 100 area, a top strip
    // of 20, a bottom one of 10 and a left one of 50 leave the client control 150 by 70 at (50,
    // 20). Within a pass, children go in the order they were added.
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : children_) {
            if (c->align_ != pass || !c->Visible())
                continue;
            int h = c->Height();
            int w = c->Width();
            switch (pass) {
                case alTop:
                    place(c, QRect(r.left(), r.top(), r.width(), h));
                    r.setTop(r.top() + h);
                    break;
                case alBottom:
                    // QRect's bottom and right are the last pixel inside, hence the + 1. With a
                    // bottom of 99 and a height of 10 the strip starts at 90, and the rest ends at
                    // 89.
                    place(c, QRect(r.left(), r.bottom() - h + 1, r.width(), h));
                    r.setBottom(r.bottom() - h);
                    break;
                case alLeft:
                    place(c, QRect(r.left(), r.top(), w, r.height()));
                    r.setLeft(r.left() + w);
                    break;
                case alRight:
                    place(c, QRect(r.right() - w + 1, r.top(), w, r.height()));
                    r.setRight(r.right() - w);
                    break;
                default:
                    // The rectangle is not reduced, so several client-aligned children all get the
                    // same area and overlap.
                    place(c, r);
                    break;
            }
        }
    }
    // Gets whatever area is left over, while inRealign_ is still set, so a Realign it causes on
    // this control does nothing.
    AlignClientArea(r);
    inRealign_ = false;
}

}  // namespace vcl
