#include "vcl/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/ControlSync.h"
#include "vcl/Dispatch.h"
#include "vcl/GlobalState.h"
#include "vcl/PaintBox.h"
#include "vcl/PaintSurface.h"
#include "vcl/TestTrace.h"

namespace vcl {

namespace {

struct FormRegistry {
    std::vector<TForm*> forms;
    TForm* active = nullptr;
    std::vector<TForm*> history;   // activation order, most recent last
    TForm* modalReturn = nullptr;  // the form being made active again as a modal form over it closes
};

FormRegistry& Registry() {
    static FormRegistry registry;
    return registry;
}

void Forget(TForm* f) {
    FormRegistry& r = Registry();
    r.forms.erase(std::remove(r.forms.begin(), r.forms.end(), f), r.forms.end());
    r.history.erase(std::remove(r.history.begin(), r.history.end(), f), r.history.end());
    if (r.active == f)
        r.active = nullptr;
}

// Makes `f` the active form of the program, firing the classic events when it changes.
void SetActiveForm(TForm* f) {
    FormRegistry& r = Registry();
    if (!f || f == r.active)
        return;
    TForm* old = r.active;
    r.active = f;
    r.history.erase(std::remove(r.history.begin(), r.history.end(), f), r.history.end());
    r.history.push_back(f);
    if (old)
        old->FireDeactivate();
    f->FireActivate();
}

// The form that was active before `f` and is still shown.
TForm* PreviousVisible(TForm* f) {
    FormRegistry& r = Registry();
    for (auto it = r.history.rbegin(); it != r.history.rend(); ++it) {
        if (*it != f && (*it)->Visible() && (*it)->FormStyle() != fsMDIChild)
            return *it;
    }
    return nullptr;
}

// Makes a top-level form transient for its owner before it shows. The X11 window managers keep only the
// dialog and tool types above their owner, so a plain window is typed as a dialog that keeps its frame buttons.
void AttachToOwner(TForm* f) {
    QWidget* w = f->Window();
    if (!w || f->FormStyle() == fsMDIChild || f == Application().MainForm())
        return;
    QWidget* owner = OwnerWindow(f);
    if (!owner || owner == w)
        return;
    if (w->windowType() == Qt::Window) {
        w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    }
    w->winId();
    owner->winId();
    if (w->windowHandle() && owner->windowHandle())
        w->windowHandle()->setTransientParent(owner->windowHandle());
}

// Where the sub-window's close box is, in its top-level window, for the smoke test that clicks it.
void TraceCloseBox(QMdiSubWindow* sub) {
    if (!sub || !TestTraceOn())
        return;
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    option.subControls = QStyle::SC_TitleBarCloseButton;
    option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    const QRect box = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, sub);
    const QPoint at = sub->mapTo(sub->window(), box.center());
    TestTrace("close box: " + std::to_string(at.x()) + " " + std::to_string(at.y()));
}

// The child in front of the frame's others, traced whenever the children's order changes, for the X tests that
// check that a newly opened child comes to the front. The caption is the form's, as the activation's trace has it.
class FrontChildTrace : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ZOrderChange || type == QEvent::Show || type == QEvent::Hide) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && sub->mdiArea()) {
                QMdiSubWindow* front = nullptr;
                for (QMdiSubWindow* w : sub->mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
                    if (w->isVisible())
                        front = w;
                }
                static QPointer<QMdiSubWindow> traced;
                if (front && front != traced) {
                    traced = front;
                    TestTrace("front child: " + FromQString(front->windowTitle()));
                }
            }
        }
        return false;
    }
};

// A child activated while its frame is not the active window (the dialog that opened it has just closed and the
// window manager has not given the frame back yet) is made the active one again when the frame is: the area would
// otherwise bring back the child that had the keyboard before the dialog, in front of the new one.
class PendingChildActivation : public QObject {
public:
    explicit PendingChildActivation(QWidget* frame) : QObject(frame) { frame->installEventFilter(this); }
    static void Request(QWidget* frame, QMdiSubWindow* child) {
        // One frame at a time has a child to activate.
        static QPointer<PendingChildActivation> pending;
        if (!pending || pending->parent() != frame) {
            delete pending;
            pending = new PendingChildActivation(frame);
        }
        pending->child_ = child;
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate || !child_)
            return false;
        QPointer<QMdiSubWindow> child = child_;
        child_ = nullptr;
        // After the platform's own restoring of the keyboard focus, which this follows.
        QTimer::singleShot(0, child, [child] {
            if (!child || !child->isVisible() || !child->mdiArea())
                return;
            child->mdiArea()->setActiveSubWindow(child);
            child->raise();
            if (QWidget* content = child->widget())
                content->setFocus(Qt::ActiveWindowFocusReason);
        });
        return false;
    }

private:
    QPointer<QMdiSubWindow> child_;
};

}  // namespace

QWidget* OwnerWindow(const TForm* showing) {
    QWidget* self = showing ? showing->Window() : nullptr;
    // A platform dialog or box that runs modal (a box over a file dialog) owns what opens over it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != self && modal->isVisible())
        return modal->window();
    FormRegistry& r = Registry();
    for (auto it = r.history.rbegin(); it != r.history.rend(); ++it) {
        TForm* f = *it;
        if (f != showing && f->Modal() && f->Visible() && f->FormStyle() != fsMDIChild && f->Window())
            return f->Window();
    }
    TForm* frame = Application().MainForm();
    if (frame && frame != showing && frame->Window() && frame->Window()->isVisible())
        return frame->Window();
    return nullptr;
}

// The client area: paints the form (backing picture and OnPaint).
class FormClient : public QWidget {
public:
    explicit FormClient(TForm* form) : form_(form) {}
    TForm* form_;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (form_)
            form_->Surface().Paint(event, [this] { form_->FirePaint(); });
    }
};

// The top-level window of a form.
class FormWidget : public QMainWindow {
public:
    explicit FormWidget(TForm* form) : form_(form) {}
    TForm* form_;

protected:
    void closeEvent(QCloseEvent* event) override {
        // The form decides: Close hides or frees it as its close action says. A freed form goes from the event
        // loop: the sub-window's close box still runs its own code on the window after this returns.
        event->ignore();
        PlatformEventScope scope;
        if (form_)
            form_->CloseByUser();
    }
    void changeEvent(QEvent* event) override {
        QMainWindow::changeEvent(event);
        // Coming back from a message box or another application changes nothing: the registry only fires
        // when another form of the program was the active one.
        if (event->type() == QEvent::ActivationChange && form_ && isActiveWindow() && ModalDepth() == 0 &&
            form_->FormStyle() != fsMDIChild) {
            SetActiveForm(form_);
        }
        // A maximised window needs no room for its title; restored, it takes it again.
        if (event->type() == QEvent::WindowStateChange && form_)
            form_->FitTitleBar();
    }
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        // The widening the window manager has now answered: its margin completed.
        const QMargins m = contentsMargins();
        if (form_ && form_->FormStyle() != fsMDIChild &&
            (m.left() + m.right() < form_->TitleRoom() || (form_->TitleRoom() > 0 && form_->WidenedByUser())))
            form_->FitTitleBar();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (form_ && form_->Modal() && event->key() == Qt::Key_Escape) {
            form_->SetModalResult(mrCancel);
            return;
        }
        QMainWindow::keyPressEvent(event);
    }
};

TForm::TForm(TFormStyle style, TForm* mdiFrame) : TControl(nullptr, new FormWidget(this)), style_(style) {
    QMainWindow* w = Window();
    client_ = new FormClient(this);
    client_->installEventFilter(EventContext());
    w->setCentralWidget(client_);
    w->resize(400, 300);
    surface_ = std::make_unique<PaintSurface>(client_, [this] { return Color(); });
    surface_->Canvas(false).Font().Assign(Font());
    if (style_ == fsMDIForm) {
        mdiArea_ = new QMdiArea(client_);
        mdiArea_->setGeometry(client_->rect());
        QObject::connect(mdiArea_, &QMdiArea::subWindowActivated, EventContext(), [this](QMdiSubWindow* sub) {
            // A null activation (a box opened, the frame lost focus) keeps the last active child.
            if (!sub)
                return;
            for (TForm* child : children_) {
                if (child->subWindow_ == sub)
                    ChildActivated(child);
            }
        });
    } else if (style_ == fsStayOnTop) {
        w->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    if (style_ == fsMDIChild) {
        frame_ = mdiFrame ? mdiFrame : Application().MainForm();
        if (frame_ && frame_->mdiArea_) {
            subWindow_ = frame_->mdiArea_->addSubWindow(w);
            subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
            if (TestTraceOn())
                subWindow_->installEventFilter(new FrontChildTrace(subWindow_));
            frame_->children_.push_back(this);
            subWindow_->hide();
        }
    }
    Registry().forms.push_back(this);
}

TForm::~TForm() {
    destroying_ = true;
    SetMenu(nullptr);
    SetWindowMenu(nullptr);
    if (frame_) {
        auto& c = frame_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        if (frame_->lastActiveChild_ == this) {
            frame_->lastActiveChild_ = nullptr;
            frame_->UpdateMenuBar();
        }
    }
    for (TForm* child : children_)
        child->frame_ = nullptr;
    Forget(this);
    Application().Freed(this);
    if (Application().MainForm() == this)
        Application().SetMainForm(nullptr);
    if (auto* fw = static_cast<FormWidget*>(Window()))
        fw->form_ = nullptr;
    if (client_)
        static_cast<FormClient*>(client_.data())->form_ = nullptr;
    if (subWindow_) {
        QMdiSubWindow* sub = subWindow_;
        sub->setWidget(nullptr);
        delete sub;
    }
    // The base destructor deletes the top-level widget (it has no parent).
}

void TForm::BeforeDestruction() {
    if (OnDestroy)
        FireNotify(OnDestroy);
}

QMainWindow* TForm::Window() const {
    return static_cast<QMainWindow*>(Widget());
}
QWidget* TForm::ClientWidget() const {
    return client_;
}
QMdiArea* TForm::MdiArea() const {
    return mdiArea_;
}

void TForm::AlignClientArea(const QRect& remaining) {
    if (mdiArea_)
        mdiArea_->setGeometry(remaining);
}
QWidget* TForm::GeometryWidget() const {
    if (subWindow_)
        return subWindow_;
    return Widget();
}

std::string TForm::Caption() const {
    return caption_;
}

void TForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (subWindow_) {
        Window()->setWindowTitle(ToQString(caption));
        subWindow_->setWindowTitle(ToQString(caption));
    } else if (Window()) {
        // A title given while the window is on screen (a method's name, a file's) needs its room as one given before.
        FitTitleBar();
    }
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    border_ = style;
    QMainWindow* w = Window();
    if (!w || subWindow_)
        return;
    Qt::WindowFlags flags = Qt::Window;
    switch (style) {
        case bsNone:
            flags |= Qt::FramelessWindowHint;
            break;
        case bsDialog:
            flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            break;
        case bsToolWindow:
        case bsSizeToolWin:
            flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            break;
        default:
            break;
    }
    if (style_ == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    bool shown = w->isVisible();
    w->setWindowFlags(flags);
    if (shown)
        w->show();
}

TWindowState TForm::WindowState() const {
    QWidget* g = GeometryWidget();
    if (!g)
        return wsNormal;
    if (g->isMinimized())
        return wsMinimized;
    if (g->isMaximized())
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    QWidget* g = GeometryWidget();
    if (!g)
        return;
    // As in the classic toolkit, a hidden window is not shown by its state: it takes it when it shows, placed and
    // with its OnShow (shown here, the method constants' chart opened at the screen's corner, over the frame).
    if (!subWindow_ && g->isHidden()) {
        SetInitialWindowState(state);
        return;
    }
    switch (state) {
        case wsMinimized:
            g->showMinimized();
            break;
        case wsMaximized:
            g->showMaximized();
            break;
        default:
            g->showNormal();
            break;
    }
}

void TForm::SetInitialWindowState(TWindowState state) {
    QWidget* w = Window();
    if (!w)
        return;
    Qt::WindowStates states = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == wsMinimized)
        states |= Qt::WindowMinimized;
    else if (state == wsMaximized)
        states |= Qt::WindowMaximized;
    w->setWindowState(states);
}

bool TForm::Visible() const {
    QWidget* g = GeometryWidget();
    return g && !g->isHidden();
}

void TForm::SetVisible(bool visible) {
    QWidget* g = GeometryWidget();
    if (!g)
        return;
    bool was = !g->isHidden();
    if (visible == was) {
        if (visible)
            Activate();
        return;
    }
    if (visible) {
        // Its room for the title taken before it maps, and centred with it: the window manager may answer the
        // mapping with the size the window had then.
        FitTitleBar();
        if (!shownOnce_) {
            shownOnce_ = true;
            QWidget* w = g;
            if (position_ == poScreenCenter && !subWindow_) {
                if (QScreen* screen = QGuiApplication::primaryScreen()) {
                    QRect s = screen->availableGeometry();
                    FitTitleBarAt(s.x());
                    w->move(s.center() - QPoint(w->width() / 2, w->height() / 2));
                }
            } else if (position_ == poDefault && subWindow_ && frame_ && frame_->mdiArea_) {
                const QSize area = frame_->mdiArea_->viewport()->size();
                int shown = 0;
                for (const TForm* child : frame_->children_)
                    if (child != this && child->subWindow_ && child->subWindow_->isVisible())
                        ++shown;
                const int step = 24 * (shown % 8);
                subWindow_->setGeometry(step, step, std::max(area.width() * 3 / 4, 200),
                                        std::max(area.height() * 3 / 4, 150));
            } else if ((position_ == poMainFormCenter || position_ == poOwnerFormCenter) && !subWindow_ &&
                       Application().MainForm() && Application().MainForm() != this) {
                QWidget* m = Application().MainForm()->Window();
                w->move(m->geometry().center() - QPoint(w->width() / 2, w->height() / 2));
            }
            FitTitleBar();
        }
        if (subWindow_)
            Window()->show();
        else
            AttachToOwner(this);
        g->show();
        if (subWindow_ && frame_)
            frame_->UpdateMenuBar();
        FireShow();
        // Looked at again once the window manager has placed it (and may have answered an earlier size).
        if (!subWindow_)
            QTimer::singleShot(250, Widget(), [this] { FitTitleBar(); });
        Activate();
        TraceClippedControls(*this);
    } else {
        bool wasActive = Registry().active == this;
        g->hide();
        if (subWindow_ && frame_)
            frame_->UpdateMenuBar();
        FireHide();
        if (wasActive && !inModal_) {
            Registry().active = nullptr;
            if (TForm* previous = PreviousVisible(this))
                SetActiveForm(previous);
        }
    }
}

void TForm::Activate() {
    if (style_ == fsMDIChild) {
        if (frame_ && frame_->mdiArea_ && subWindow_) {
            frame_->mdiArea_->setActiveSubWindow(subWindow_);
            // The keyboard goes to the new child when the frame has it back, not to the one that had it before.
            if (QWidget* content = subWindow_->widget())
                content->setFocus(Qt::OtherFocusReason);
            if (QWidget* frame = frame_->Window(); frame && frame->isVisible() && !frame->isActiveWindow())
                PendingChildActivation::Request(frame, subWindow_);
        }
        if (frame_)
            frame_->ChildActivated(this);
    } else {
        // A modal window takes the keyboard before its OnActivate runs, so that focus given there exits the old
        // control and enters the new one at once, as the classic toolkit does (the platform's own activation
        // comes later, or never offscreen).
        if (QWidget* w = Window(); inModal_ && w && w->isVisible() && QApplication::activeWindow() != w)
            QApplication::setActiveWindow(w);
        SetActiveForm(this);
    }
}

void TForm::Show() {
    SetVisible(true);
    if (GeometryWidget())
        GeometryWidget()->raise();
}

void TForm::FireShow() {
    FireNotify(OnShow);
    // OnShow puts in the texts of the language; a caption the pixel layout has no room for takes what is free.
    GrowClippedControls(*this);
}
void TForm::FireHide() {
    FireNotify(OnHide);
}
void TForm::FireActivate() {
    FireNotify(OnActivate);
}
void TForm::FireDeactivate() {
    FireNotify(OnDeactivate);
}
void TForm::FirePaint() {
    FireNotify(OnPaint);
}

TCanvas& TForm::Canvas() {
    return surface_->Canvas();
}

void TForm::Invalidate() {
    surface_->Invalidate();
    // Paint boxes are drawn with their window, as the classic graphic controls.
    for (TControl* child : Controls()) {
        if (auto* box = dynamic_cast<TPaintBox*>(child))
            box->Invalidate();
    }
}

void TForm::Repaint() {
    for (TControl* child : Controls()) {
        if (auto* box = dynamic_cast<TPaintBox*>(child))
            box->Invalidate();
    }
    surface_->Repaint();
}

bool TForm::Active() const {
    return Registry().active == this;
}

bool TForm::ReturningFromModal() const {
    return Registry().modalReturn == this;
}

void TForm::BringToFront() {
    Show();
}

void TForm::ChildActivated(TForm* child) {
    if (!child || lastActiveChild_ == child)
        return;
    TForm* old = lastActiveChild_;
    lastActiveChild_ = child;
    TestTrace("active child: " + child->Caption());
    TraceCloseBox(child->subWindow_);
    UpdateMenuBar();
    if (old)
        old->FireDeactivate();
    child->FireActivate();
}

TForm* TForm::ActiveMDIChild() const {
    if (lastActiveChild_ && lastActiveChild_->Visible())
        return lastActiveChild_;
    return nullptr;
}

int TForm::MDIChildCount() const {
    return static_cast<int>(children_.size());
}

TForm* TForm::MDIChildren(int index) const {
    if (index < 0 || index >= MDIChildCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

void TForm::Cascade() {
    if (mdiArea_)
        mdiArea_->cascadeSubWindows();
}
void TForm::Tile() {
    if (!mdiArea_)
        return;
    std::vector<QMdiSubWindow*> shown;
    for (TForm* c : children_) {
        if (c->subWindow_ && !c->subWindow_->isHidden() && !c->subWindow_->isMinimized())
            shown.push_back(c->subWindow_);
    }
    if (shown.empty())
        return;
    QRect area = mdiArea_->viewport()->rect();
    int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = shown[static_cast<size_t>(i)];
        if (sub->isMaximized())
            sub->showNormal();
        if (tileMode_ == tbHorizontal) {
            int h = area.height() / n;
            sub->setGeometry(0, i * h, area.width(), h);
        } else {
            int w = area.width() / n;
            sub->setGeometry(i * w, 0, w, area.height());
        }
    }
}
void TForm::ArrangeIcons() {
    if (!mdiArea_)
        return;
    // Minimised children line up along the bottom of the frame.
    int x = 0;
    for (TForm* c : children_) {
        if (c->subWindow_ && c->subWindow_->isMinimized()) {
            c->subWindow_->move(x, mdiArea_->height() - c->subWindow_->height());
            x += c->subWindow_->width();
        }
    }
}
void TForm::Next() {
    if (mdiArea_)
        mdiArea_->activateNextSubWindow();
}
void TForm::Previous() {
    if (mdiArea_)
        mdiArea_->activatePreviousSubWindow();
}

namespace {

// The window managers draw the title in their own font, about the size of the program's (Openbox's is a smaller
// bold one); the icon, the three buttons and their margins take some four title-bar heights beside it.
constexpr int kDecorationRoom = 90;

QFontMetrics TitleMetrics() {
    return QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
}

bool WholeScreen(const QWidget* w) {
    return w->isMaximized() || w->isFullScreen();
}

// The title's room split on the two sides of the client area, so that the form's content stands centred.
QMargins TitleMargins(int room, bool leading) {
    return leading ? QMargins(0, 0, room, 0) : QMargins(room / 2, 0, room - room / 2, 0);
}

}  // namespace

TRect MainFormClientArea(const TForm* placed) {
    TForm* main = Application().MainForm();
    const QMainWindow* w = main && main != placed ? main->Window() : nullptr;
    if (w && w->isVisible() && !w->isMinimized()) {
        const QWidget* client = main->MdiArea() ? main->MdiArea()->viewport() : main->ClientWidget();
        if (client && client->isVisible() && client->width() > 0 && client->height() > 0) {
            const QPoint at = client->mapToGlobal(QPoint(0, 0));
            return TRect{at.x(), at.y(), at.x() + client->width(), at.y() + client->height()};
        }
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect();
    return TRect{work.left(), work.top(), work.left() + work.width(), work.top() + work.height()};
}

void MoveInto(TForm& window, const TRect& area) {
    QMainWindow* w = window.Window();
    if (!w || window.FormStyle() == fsMDIChild || area.IsEmpty())
        return;
    constexpr int kTitleBar = 24;
    constexpr int kBorder = 4;
    const QRect inner = w->geometry();
    const QRect outer = w->frameGeometry();
    const int left = std::max(inner.left() - outer.left(), kBorder);
    const int top = std::max(inner.top() - outer.top(), kTitleBar);
    const int right = std::max(outer.right() - inner.right(), kBorder);
    const int bottom = std::max(outer.bottom() - inner.bottom(), kBorder);
    int x = std::min(inner.left(), area.Right - right - inner.width());
    x = std::max(x, area.Left + left);
    int y = std::min(inner.top(), area.Bottom - bottom - inner.height());
    y = std::max(y, area.Top + top);
    if (x != inner.left() || y != inner.top())
        w->move(w->pos() + QPoint(x - inner.left(), y - inner.top()));
}

int TitleBarWidth(const std::string& caption) {
    return TitleMetrics().horizontalAdvance(ToQString(caption)) + kDecorationRoom;
}

bool TForm::WidensForTitle() const {
    const QMainWindow* w = Window();
    return titleFit_ && w && !subWindow_ && w->isWindow() && border_ != bsNone && !caption_.empty() && !WholeScreen(w);
}

void TForm::SetTitleMargin(int margin) {
    QMainWindow* w = Window();
    const QMargins margins = TitleMargins(margin, titleFitContent_ == TitleFitContent::Leading);
    if (w && w->contentsMargins() != margins)
        w->setContentsMargins(margins);
}

int TForm::TitleRoomFor(int left, int width) const {
    if (!WidensForTitle())
        return 0;
    int room = TitleBarWidth(caption_) - width;
    if (room <= 0)
        return 0;
    // As far as the screen goes on the right, the window's left edge staying where the form placed it; the rest
    // of the title is shortened (ShowTitle).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        room = std::min(room, std::max(0, s.x() + s.width() - left - width));
    }
    return room;
}

bool TForm::WidenedByUser() const {
    const QMainWindow* w = Window();
    return w && w->isVisible() && askedWidth_ > 0 && w->width() > askedWidth_;
}

int TForm::TitledWidth() const {
    if (!WidensForTitle())
        return Width();
    return std::max(Width(), TitleBarWidth(caption_));
}

void TForm::SetTitleRoom(int room) {
    titleRoom_ = room;
    if (QMainWindow* w = Window(); w && !subWindow_) {
        const int margin = WholeScreen(w) ? 0 : room;
        if (room == 0 && w->minimumWidth() != 0)
            w->setMinimumWidth(0);
        SetTitleMargin(margin);
    }
}

void TForm::SetTitleFit(bool on, TitleFitContent content) {
    if (titleFit_ == on && titleFitContent_ == content)
        return;
    titleFit_ = on;
    titleFitContent_ = content;
    FitTitleBar();
}

void TForm::ShowTitle() {
    QMainWindow* w = Window();
    if (!w || subWindow_)
        return;
    QString title = ToQString(caption_);
    // The window manager shortens the title of a window that keeps its width; one fitting its title shortens it
    // here only where the screen ends first.
    if (titleFit_ && !caption_.empty() && border_ != bsNone && !WholeScreen(w) && TitleBarWidth(caption_) > w->width())
        title = TitleMetrics().elidedText(title, Qt::ElideRight, std::max(0, w->width() - kDecorationRoom));
    if (w->windowTitle() != title)
        w->setWindowTitle(title);
}

void TForm::FitTitleBar() {
    FitTitleBarAt(Left());
}

void TForm::FitTitleBarAt(int left) {
    QMainWindow* w = Window();
    if (!w || subWindow_)
        return;
    if (WholeScreen(w)) {
        SetTitleRoom(titleRoom_);
        ShowTitle();
        return;
    }
    // A window manager that answers the mapping with the size the window had before it was widened loses the
    // widening: the form's own width is then the whole window's.
    int width = w->width() - titleRoom_;
    if (titleRoom_ > 0 && w->isVisible() && askedWidth_ == w->width() + titleRoom_)
        width = w->width();
    // A sizeable window the user made wider than asked: its content takes the room, the title's margin first.
    else if (WidenedByUser())
        width = std::max(width, w->width() - std::max(0, TitleBarWidth(caption_) - w->width()));
    const int room = TitleRoomFor(left, width);
    titleRoom_ = room;
    // A window on screen grows only when the window manager answers: until then the margin is what the window
    // has beyond the client area, so that the client area never shrinks for a moment (the resize completes it).
    SetTitleMargin(w->isVisible() ? std::clamp(w->width() - width, 0, room) : room);
    // Told to the window manager as the window's least width, so that it does not answer the widening with the
    // size the window had before (its client area would shrink by the room for a moment).
    askedWidth_ = width + room;
    if (w->minimumWidth() != (room > 0 ? askedWidth_ : 0))
        w->setMinimumWidth(room > 0 ? askedWidth_ : 0);
    if (w->width() != askedWidth_)
        w->resize(askedWidth_, w->height());
    ShowTitle();
}

int TForm::Width() const {
    const QMainWindow* w = Window();
    if (!w || subWindow_ || WholeScreen(w))
        return TControl::Width();
    return TControl::Width() - titleRoom_;
}

void TForm::SetBounds(int left, int top, int width, int height) {
    QMainWindow* w = Window();
    if (!w || subWindow_ || WholeScreen(w)) {
        TControl::SetBounds(left, top, width, height);
        return;
    }
    // Placed and sized as the form asks, then given the room its title needs.
    SetTitleRoom(0);
    TControl::SetBounds(left, top, width, height);
    FitTitleBarAt(left);
}

int TForm::ClientWidth() const {
    return client_ ? client_->width() : 0;
}
int TForm::ClientHeight() const {
    return client_ ? client_->height() : 0;
}

// The room the window takes around its client area: only the menu bar (frames are the window manager's).
// Computed, not measured, since a window that was never shown has not laid its client out yet.
static QSize NonClientSize(QMainWindow* w) {
    int menu = w->menuWidget() && !w->menuWidget()->isHidden() ? w->menuWidget()->sizeHint().height() : 0;
    return QSize(0, menu);
}

void TForm::SetClientWidth(int w) {
    if (!Window() || !client_)
        return;
    const int width = w + NonClientSize(Window()).width();
    if (subWindow_ || WholeScreen(Window())) {
        Window()->resize(width, Window()->height());
        client_->resize(w, client_->height());
        return;
    }
    const int left = Left();
    SetTitleRoom(0);
    Window()->resize(width, Window()->height());
    client_->resize(w, client_->height());
    FitTitleBarAt(left);
}

void TForm::SetClientHeight(int h) {
    if (!Window() || !client_)
        return;
    Window()->resize(Window()->width(), h + NonClientSize(Window()).height());
    client_->resize(client_->width(), h);
}

void TForm::RunClose(TCloseAction& action) {
    bool canClose = true;
    if (OnCloseQuery)
        Dispatch([&] { OnCloseQuery(this, canClose); });
    if (!canClose) {
        action = caNone;
        return;
    }
    if (OnClose)
        Dispatch([&] { OnClose(this, action); });
}

void TForm::FinishClose(TCloseAction action) {
    switch (action) {
        case caNone:
            return;
        case caMinimize:
            if (style_ == fsMDIChild) {
                SetWindowState(wsMinimized);
                return;
            }
            Hide();
            break;
        case caHide:
            Hide();
            break;
        case caFree:
            Hide();
            Release();
            break;
    }
    if (Application().MainForm() == this)
        Application().Terminate();
}

void TForm::Close() {
    if (closing_ || destroying_)
        return;
    if (inModal_) {
        // A modal form closes through its modal result; its loop runs the close events once.
        if (modalResult_ == mrNone)
            SetModalResult(mrCancel);
        return;
    }
    // Counts as one handler, so that a window its OnClose releases is freed only after its close has finished
    // with it, also when Close is called from outside any handler.
    DispatchScope scope;
    closing_ = true;
    TCloseAction action = style_ == fsMDIChild ? caMinimize : caHide;
    RunClose(action);
    FinishClose(action);
    closing_ = false;
}

bool TForm::CloseByUser() {
    Close();
    return false;
}

void TForm::Release() {
    ReleaseLater(this);
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    CheckModalEnd();
}

void TForm::CheckModalEnd() {
    if (modalLoop_ && modalResult_ != mrNone)
        static_cast<QEventLoop*>(modalLoop_)->quit();
}

int TForm::RunModalLoop() {
    QEventLoop loop;
    for (;;) {
        if (modalResult_ == mrNone) {
            modalLoop_ = &loop;
            loop.exec(QEventLoop::DialogExec);
            modalLoop_ = nullptr;
        }
        if (destroying_)
            return mrCancel;
        TCloseAction action = caHide;
        closing_ = true;
        RunClose(action);
        closing_ = false;
        if (action == caNone) {
            modalResult_ = mrNone;
            continue;
        }
        return modalResult_;
    }
}

int TForm::ShowModal() {
    QPointer<QWidget> guard = Widget();
    TForm* previous = Registry().active;
    modalResult_ = mrNone;
    inModal_ = true;
    ModalRequest request;
    request.kind = ModalKind::Form;
    request.title = caption_;
    request.subject = this;
    // Under a script the form is shown as it would be, so the step finds it shown and active.
    if (modal::Scripted())
        SetVisible(true);
    int result = ExecuteModal(request, [&]() -> int {
        // Real modal loop: OnShow and OnActivate as the window appears, OnClose as it ends. Made modal before it
        // shows: the platform blocks the other windows only for a window that is modal when it appears, so a
        // window already on screen is put back on it as a modal one.
        if (QMainWindow* w = Window()) {
            const bool shown = w->isVisible();
            if (shown)
                w->hide();
            w->setWindowModality(Qt::ApplicationModal);
            if (shown)
                w->show();
        }
        SetVisible(true);
        // A window hidden and shown again at once (the methods' progress window that becomes their summary) can
        // be left off the screen by an X window manager that handles the hiding after the showing: the user would
        // wait on a modal window nobody sees. Mapped again while it stays off the screen in its first seconds.
        QTimer mapped;
        int looks = 0;
        QPointer<QWidget> shownWindow = Window();
        QObject::connect(&mapped, &QTimer::timeout, [&] {
            QWidget* w = shownWindow;
            if (!w || !w->isVisible() || !w->windowHandle() || w->windowHandle()->isExposed() || ++looks > 6) {
                mapped.stop();
                return;
            }
            w->hide();
            w->show();
        });
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            mapped.start(400);
        return RunModalLoop();
    });
    if (!guard)
        return result;
    if (modal::Scripted()) {
        // The script's step has acted on the form: a button may have set the modal result.
        if (modalResult_ == mrNone)
            modalResult_ = result;
        TCloseAction action = caHide;
        closing_ = true;
        RunClose(action);
        closing_ = false;
        result = modalResult_;
    }
    inModal_ = false;
    bool wasActive = Registry().active == this;
    // Hidden while still modal: the platform frees the windows it blocked only when a modal window hides.
    bool hidden = false;
    if (GeometryWidget() && !GeometryWidget()->isHidden()) {
        GeometryWidget()->hide();
        hidden = true;
    }
    if (Window())
        Window()->setWindowModality(Qt::NonModal);
    if (hidden)
        FireHide();
    if (wasActive) {
        Registry().active = nullptr;
        TForm* back = previous && previous != this && previous->Visible() ? previous : PreviousVisible(this);
        if (back) {
            struct ReturnScope {
                explicit ReturnScope(TForm* f) { Registry().modalReturn = f; }
                ~ReturnScope() { Registry().modalReturn = nullptr; }
            } scope(back);
            SetActiveForm(back);
        }
    }
    modalResult_ = result;
    return result;
}

// --- Screen and application -------------------------------------------------------------------------------

TForm* TScreen::ActiveForm() const {
    return Registry().active;
}
int TScreen::WorkAreaWidth() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 0;
}
int TScreen::WorkAreaHeight() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}
int TScreen::FormCount() const {
    return static_cast<int>(Registry().forms.size());
}
TForm* TScreen::Forms(int index) const {
    const auto& f = Registry().forms;
    if (index < 0 || index >= static_cast<int>(f.size()))
        return nullptr;
    return f[static_cast<size_t>(index)];
}

void TScreen::SetCursor(TCursor cursor) {
    if (cursor == cursor_)
        return;
    if (cursor_ != crDefault)
        QApplication::restoreOverrideCursor();
    cursor_ = cursor;
    if (cursor != crDefault)
        QApplication::setOverrideCursor(QCursor(ToQtCursor(cursor)));
}

TScreen& Screen() {
    static TScreen screen;
    static bool registered = [] {
        RegisterReset([] { Screen().SetCursor(crDefault); });
        return true;
    }();
    (void)registered;
    return screen;
}

TApplication& Application() {
    static TApplication application;
    static bool registered = [] {
        RegisterReset([] {
            Application().SetMainForm(nullptr);
            Application().OnHelp = nullptr;
            Application().HelpViewer = nullptr;
            Registry().active = nullptr;
            Registry().history.clear();
        });
        return true;
    }();
    (void)registered;
    return application;
}

std::string TApplication::Title() const {
    return ApplicationTitle();
}
void TApplication::SetTitle(const std::string& title) {
    SetApplicationTitle(title);
}

std::string TApplication::ExeName() const {
    return FromQString(QCoreApplication::applicationFilePath());
}

void TApplication::Created(TForm* form) {
    owned_.push_back(form);
    if (!mainForm_)
        mainForm_ = form;
    if (form->OnCreate)
        Dispatch([&] { form->OnCreate(form); });
}

TForm* TApplication::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        return nullptr;
    return owned_[static_cast<size_t>(index)];
}

void TApplication::Freed(TForm* form) {
    owned_.erase(std::remove(owned_.begin(), owned_.end(), form), owned_.end());
}

bool TApplication::HelpCommand(int command, int data) {
    bool callHelp = true;
    bool handled = false;
    if (OnHelp) {
        THelpEvent handler = OnHelp;
        Dispatch([&] { handled = handler(command, data, callHelp); });
    }
    if (callHelp && HelpViewer) {
        auto viewer = HelpViewer;
        Dispatch([&] { viewer(HelpFile, command, data); });
        handled = true;
    }
    return handled;
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int TApplication::Run() {
    terminated_ = false;
    if (mainForm_)
        mainForm_->Show();
    int code = 0;
    if (!terminated_)
        code = QApplication::exec();
    // Forms are freed last created first, as the classic application frees what it owns: the forms CreateForm
    // made and the MDI children, which a frame's commands create on their own. A form that is a member of another
    // object (the imports' stand-in holder) goes with that object.
    // Windows released while the loop ended go first, as the loop would have freed them.
    FlushReleases();
    std::vector<TForm*> forms;
    forms.swap(owned_);
    for (TForm* f : Registry().forms) {
        if (f->FormStyle() == fsMDIChild && std::find(forms.begin(), forms.end(), f) == forms.end())
            forms.push_back(f);
    }
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        auto& live = Registry().forms;
        if (std::find(live.begin(), live.end(), *it) != live.end())
            Free(*it);
    }
    return code;
}

void TApplication::Terminate() {
    terminated_ = true;
    // Ends the loop whatever windows are still shown. Qt's quit asks each shown window to close first and gives
    // up at the first that keeps itself open, which every form does (its close action decides, not Qt).
    QCoreApplication::exit(0);
}

}  // namespace vcl
