/*
 * Builds an image list, tab pages, a tree, a track bar, an up-down, a progress bar, a status bar
 * and a tool bar on Qt widgets. The controls keep their own state and write it to the widget.
 * Where Qt reports a user's action, a handler compares it with that state, updates it and then
 * fires the event. While code changes a widget, a flag or a signal blocker keeps the change from
 * being taken for the user's. Sheets, tree nodes, status panels and tool buttons report changes to
 * their owner, which lays out, selects or repaints.
 */
#include "vcl/ComCtrls.h"

#include <QApplication>
#include <QBitmap>
#include <QBoxLayout>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <charconv>

#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/ControlSync.h"
#include "vcl/Dispatch.h"
#include "vcl/Exceptions.h"
#include "vcl/FileIO.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestTrace.h"

namespace vcl {

namespace {

// A tool button that draws nothing (separator) or an etched line (divider) when it stands for a gap.
class ToolButtonWidget : public QToolButton {
public:
    // UpdateLook copies the button's style here, and paintEvent reads it to choose between a
    // normal button, a line and nothing.
    TToolButtonStyle style = tbsButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (style == tbsSeparator)
            return;
        if (style == tbsDivider) {
            QPainter p(this);
            // The shadow and highlight lines stand side by side at the middle: in a divider 8
            // pixels wide they are drawn at x = 3 and x = 4.
            int x = width() / 2 - 1;
            p.setPen(ToQColor(kBtnShadow));
            p.drawLine(x, 0, x, height() - 1);
            p.setPen(ToQColor(kBtnHighlight));
            p.drawLine(x + 1, 0, x + 1, height() - 1);
            return;
        }
        QToolButton::paintEvent(event);
    }
};

std::string IntText(int value) {
    // Sixteen characters hold every 32-bit int, the longest being -2147483648 with 11, so the
    // conversion cannot run out of room and its error code is not looked at.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Dark edges at the top and left with light ones at the bottom and right make the rectangle look
// pressed in. The light lines go last and so take the top-right and bottom-left corners.
void DrawSunken(QPainter& p, const QRect& r) {
    p.setPen(ToQColor(kBtnShadow));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(ToQColor(kBtnHighlight));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

Qt::Alignment ToQtAlignment(TAlignment a) {
    switch (a) {
        case taRightJustify:
            return Qt::AlignRight | Qt::AlignVCenter;
        case taCenter:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// TImageList

TImageList::TImageList(int width, int height) : width_(width), height_(height) {}

TImageList::~TImageList() = default;

int TImageList::Count() const {
    return static_cast<int>(images_.size());
}

void TImageList::Clear() {
    images_.clear();
}

// Gives the index of the first picture added, or -1 for a null one. A picture no wider than the
// list's width is kept as it is, without scaling.
int TImageList::Add(const QPixmap& picture) {
    int first = Count();
    if (picture.isNull())
        return -1;
    if (width_ > 0 && picture.width() > width_) {
        // A wide picture is a strip of images side by side, and only whole ones are taken: 50
        // pixels at a width of 16 give 3 pictures, and the last 2 columns are dropped.
        int n = picture.width() / width_;
        for (int i = 0; i < n; ++i)
            images_.push_back(picture.copy(i * width_, 0, width_, std::min(height_, picture.height())));
    } else {
        images_.push_back(picture);
    }
    return first;
}

int TImageList::AddMasked(const QPixmap& picture, TColor maskColor) {
    if (picture.isNull())
        return -1;
    // The mask goes on a copy, so the caller's picture keeps all its pixels. Those that match the
    // mask colour exactly become transparent, and clNone adds the picture unmasked.
    QPixmap masked = picture;
    if (maskColor != clNone) {
        QImage image = picture.toImage();
        masked.setMask(QBitmap::fromImage(image.createMaskFromColor(ToQColor(maskColor).rgb(), Qt::MaskInColor)));
    }
    return Add(masked);
}

int TImageList::AddFromFile(const std::string& path, TColor maskColor) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return -1;
    // Qt finds the image format from the bytes themselves, so the file's extension does not
    // matter. An unreadable file and bytes that are no image both give -1.
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (image.isNull())
        return -1;
    return AddMasked(QPixmap::fromImage(image), maskColor);
}

int TImageList::AddStandard(TStandardPicture which) {
    // A value that none of the cases below names keeps this file icon.
    QStyle::StandardPixmap style = QStyle::SP_FileIcon;
    switch (which) {
        case spFile:
            style = QStyle::SP_FileIcon;
            break;
        case spOpen:
            style = QStyle::SP_DialogOpenButton;
            break;
        case spClose:
            style = QStyle::SP_DialogCloseButton;
            break;
        case spStop:
            style = QStyle::SP_BrowserStop;
            break;
        case spQuestion:
            style = QStyle::SP_MessageBoxQuestion;
            break;
        case spInformation:
            style = QStyle::SP_MessageBoxInformation;
            break;
        case spArrowUp:
            style = QStyle::SP_ArrowUp;
            break;
    }
    // The style's icon reads every size it has (up to 128 pixels) when it is made; where the style's own small
    // picture is at most 16 pixels it is the one the icon gives at 16, and it is taken alone.
    if (width_ == 16 && height_ == 16 && qApp->devicePixelRatio() <= 1.0) {
        const QPixmap small = QApplication::style()->standardPixmap(style);
        if (!small.isNull() && small.width() <= 16 && small.height() <= 16)
            return Add(small);
    }
    return Add(QApplication::style()->standardIcon(style).pixmap(width_, height_));
}

int TImageList::AddDrawn(const std::function<void(TCanvas&)>& draw) {
    QImage image(width_, height_, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared first: whatever the drawing leaves
    // untouched stays see-through. With an empty function a wholly transparent picture is added
    // and still takes an index.
    image.fill(Qt::transparent);
    TCanvas canvas;
    canvas.SetImage(&image);
    if (draw)
        draw(canvas);
    return Add(QPixmap::fromImage(image));
}

QPixmap TImageList::Pixmap(int index) const {
    return index >= 0 && index < Count() ? images_[index] : QPixmap();
}

// The pictures after the deleted one move down by one index, and the image indexes that tool
// buttons hold are not adjusted. An index out of range is ignored.
void TImageList::Delete(int index) {
    if (index >= 0 && index < Count())
        images_.erase(images_.begin() + index);
}

// ---------------------------------------------------------------------------------------------------------
// TTabSheet

TTabSheet::TTabSheet(TPageControl* pageControl) : TControl(pageControl, new QWidget), pageControl_(pageControl) {
    // A sheet has two widgets: its own, which holds its controls, and this outer page, which goes
    // into the page control's stack and is the one that is moved and shown.
    page_ = new QWidget;
    auto* layout = new QVBoxLayout(page_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget_);
    // The classic sheet fires OnShow and OnHide as it starts and stops showing (not for the window system's
    // own show events, such as a restore from the task bar).
    WatchEvents(EventContext(), widget_, [this](QEvent* e) {
        if (!e->spontaneous()) {
            if (e->type() == QEvent::Show) {
                FireNotify(OnShow);
                // The sheet's OnShow may write longer texts than the layout has room for.
                GrowClippedControls(*this);
            } else if (e->type() == QEvent::Hide)
                FireNotify(OnHide);
        }
        return false;
    });
    // A sheet is entered when the focus moves onto one of its controls from outside it, within the window.
    QObject::connect(qApp, &QApplication::focusChanged, EventContext(), [this](QWidget* old, QWidget* now) {
        QWidget* w = widget_;
        // Either pointer is null when no widget of the program had or gets the focus. Together
        // with the window test this keeps a switch to another window or program from firing
        // OnEnter or OnExit.
        if (!w || !old || !now || old->window() != now->window())
            return;
        // A move between two controls of this sheet makes both flags true, and a move elsewhere in
        // the window makes both false; neither fires an event.
        bool wasIn = w->isAncestorOf(old);
        bool isIn = w->isAncestorOf(now);
        if (isIn && !wasIn)
            FireNotify(OnEnter);
        else if (wasIn && !isIn)
            FireNotify(OnExit);
    });
    // This comes last because InsertPage puts page_ into the stack, and the first sheet of a
    // control is made active and shown at once.
    if (pageControl_)
        pageControl_->InsertPage(this);
}

// The handlers are dropped first: taking the sheet out of its control and deleting its widgets can
// hide it or move the focus, and no event should reach user code from a sheet half destroyed.
TTabSheet::~TTabSheet() {
    OnShow = nullptr;
    OnHide = nullptr;
    OnEnter = nullptr;
    OnExit = nullptr;
    if (pageControl_)
        pageControl_->RemovePage(this);
    // The page has left the stack by now. Deleting it also deletes the sheet's own widget, which
    // is its child.
    delete page_.data();
}

void TTabSheet::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    int index = PageIndex();
    if (index >= 0 && pageControl_->tabs_) {
        pageControl_->tabs_->setTabText(index, ToQString(caption));
        // The new text changes the tab's width, so the choice between the style's look and the
        // narrower tabs is made again.
        pageControl_->FitTabs();
    }
}

// The index is looked up in the control's list at each call, so it stays right after pages are
// moved or removed. It is -1 for a sheet without a page control.
int TTabSheet::PageIndex() const {
    if (!pageControl_)
        return -1;
    auto& pages = pageControl_->pages_;
    auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (pageControl_)
        pageControl_->MovePage(this, index);
}

void TTabSheet::SetTabVisible(bool visible) {
    if (visible == tabVisible_)
        return;
    // Set before the call below, because TabVisibilityChanged reads the new value to decide which
    // page shows.
    tabVisible_ = visible;
    if (pageControl_)
        pageControl_->TabVisibilityChanged(this);
}

// The outer page is what the stack places, so it stands for the sheet's position and size. The
// sheet's own widget serves when there is no page.
QWidget* TTabSheet::GeometryWidget() const {
    return page_ ? page_.data() : widget_.data();
}

// ---------------------------------------------------------------------------------------------------------
// TPageControl

namespace {

// The room beside a tab's text: the classic control's tabs leave about 6 pixels on each side, Qt's styles twice
// that, so that a page control drawn for the classic tabs scrolled them with a few pixels missing.
constexpr int kClassicTabRoom = 12;

// Only the room beside a tab's text differs; every other measure goes on to the base style.
class ClassicTabsStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace)
            return kClassicTabRoom;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// One for the run, over the application's style, never freed: a tab bar does not own its style, and the last
// ones go only as the program ends.
QStyle* ClassicTabs() {
    // There must be exactly one of these, because FitTabs compares a bar's style with this pointer
    // to tell which of the two looks the bar has.
    static QStyle* const style = new ClassicTabsStyle;
    return style;
}

}  // namespace

QTabBar* TPageControl::TabBar() const {
    return tabs_;
}

TPageControl::TPageControl(TControl* parent) : TControl(parent, new QWidget) {
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabs_ = new QTabBar;
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    stack_ = new QStackedWidget;
    stack_->setFrameShape(QFrame::StyledPanel);
    // This must be the first widget added: ShowPage turns to stack index 0 when it gets no page.
    // The sheets come after it and are found by widget, as their place in the stack is not their
    // page index.
    stack_->addWidget(new QWidget);  // shown when no page is active
    layout->addWidget(tabs_);
    layout->addWidget(stack_, 1);
    QObject::connect(tabs_, &QTabBar::currentChanged, EventContext(), [this](int index) {
        // Qt emits currentChanged for changes made by code as well. The methods that change the
        // bar from code raise programChange_ around the call, so only a user's choice gets
        // through.
        if (!programChange_)
            UserPickedTab(index);
    });
    // Ctrl+Tab and Ctrl+Shift+Tab typed in a page turn to the next and the previous tab, round, as the user's
    // choice of that tab. Watched ahead of the page's own controls: a list box takes any key with a text.
    // The hook goes with the widget, which may outlive this control: it keeps to the widget and its tab bar.
    QWidget* container = widget_;
    QTabBar* tabs = tabs_;
    auto* hook = new EventHook(
        [container, tabs](QObject* watched, QEvent* e) {
            if (e->type() != QEvent::KeyPress)
                return false;
            auto* key = static_cast<QKeyEvent*>(e);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            auto* target = qobject_cast<QWidget*>(watched);
            // The hook sits on the whole application and sees the keys of every window, so it acts
            // only on a target inside this control, and only if there is another tab to turn to.
            if (!tab || !(key->modifiers() & Qt::ControlModifier) || tabs->count() < 2 || !target ||
                !container->isAncestorOf(target))
                return false;
            // Shift+Tab may arrive as Key_Backtab or as Key_Tab with the Shift modifier; both mean
            // backwards.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            const int n = tabs->count();
            // Adding n - 1 steps back without a negative number: with 3 tabs, back from 0 gives 2
            // and forward from 2 gives 0. programChange_ is not raised here, so currentChanged
            // leads to UserPickedTab with its OnChanging and OnChange.
            tabs->setCurrentIndex((tabs->currentIndex() + (back ? n - 1 : 1)) % n);
            // True ends the key here. Qt runs the filter installed last first, so a page control
            // made later inside a page of this one takes the key before it.
            return true;
        },
        container);
    QCoreApplication::instance()->installEventFilter(hook);
}

TPageControl::~TPageControl() {
    // A sheet's destructor calls RemovePage through this pointer, so it is cleared in the sheets
    // that are still there when the control goes.
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
}

QWidget* TPageControl::ClientWidget() const {
    return stack_;
}

TTabSheet* TPageControl::Pages(int index) const {
    return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

// A sheet of another page control is ignored, and null shows the blank page. Unlike a tab the user
// picks, this fires neither OnChanging nor OnChange, only the sheets' OnShow and OnHide.
void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ != this)
        return;
    if (page != active_)
        ShowPage(page);
}

int TPageControl::ActivePageIndex() const {
    return active_ ? active_->PageIndex() : -1;
}

// An index out of range gives a null page and so leaves the control with no active page, instead
// of keeping the old one.
void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(Pages(index));
}

void TPageControl::ShowPage(TTabSheet* page) {
    // As in the classic control, the new page shows before the old one hides, and ActivePage changes after
    // both: the sheets' OnShow and OnHide still see the page being left as the active one.
    if (stack_) {
        if (page && page->page_) {
            FitPage(page);
            // Until the stack turns, the old and the new page are both visible, so the new one has
            // to lie on top.
            page->page_->raise();
            page->page_->show();  // Qt's stack would hide the old page first
            stack_->setCurrentWidget(page->page_);
        } else
            stack_->setCurrentIndex(0);
    }
    // This must precede SyncTabBar, which reads the active page to choose the tab.
    active_ = page;
    SyncTabBar();
}

// Every sheet fills the control's client area at all times, shown or not, as the classic control's sheets do:
// a sheet's OnShow and the code run before a page is ever shown read its size, and the stack would lay out only
// its current page, and only on a later pass of the event loop (a sheet never shown keeps a default size).
void TPageControl::FitPage(TTabSheet* page) {
    if (!stack_ || !page->page_)
        return;
    // The area inside the stack's frame, in the stack's own coordinates, which are those the page
    // needs as its child.
    const QRect area = stack_->contentsRect();
    page->page_->setGeometry(area);
    // The page's layout gives the sheet's own widget the page's whole area when the page shows.
    if (QWidget* sheet = page->Widget())
        sheet->setGeometry(0, 0, area.width(), area.height());
}

void TPageControl::Resized() {
    TControl::Resized();
    for (TTabSheet* page : pages_)
        FitPage(page);
    FitTabs();
}

void TPageControl::FontChanged() {
    TControl::FontChanged();
    FitTabs();
}

// Tabs too wide for the control in Qt's style take the classic control's room beside their text, so that the bar
// shows them all where the classic control did; the others keep the style's look.
void TPageControl::FitTabs() {
    QTabBar* tabs = tabs_;
    if (!tabs || !widget_)
        return;
    const bool classic = tabs->style() == ClassicTabs();
    const int styleRoom = QApplication::style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    // The tabs' width in the application's style, whichever the bar has now.
    int width = 0;
    // Measuring always in the style's width keeps the bar from flipping between the two looks. If
    // the style's room is 24, three classic tabs of 50 count as 3 * 62 = 186, so a control 180
    // wide stays classic; the bare 150 would seem to fit and switch it back.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            width += tabs->tabRect(i).width() + (classic ? styleRoom - kClassicTabRoom : 0);
    const bool cramped = width > widget_->width();
    // The style is set only when the choice changes. A null style gives the bar the application's
    // style again.
    if (cramped != classic)
        tabs->setStyle(cramped ? ClassicTabs() : nullptr);
}

void TPageControl::SyncTabBar() {
    if (!tabs_)
        return;
    // Without the flag, setCurrentIndex would come back through UserPickedTab as if the user had
    // picked the tab.
    programChange_ = true;
    int index = ActivePageIndex();
    // An active page whose tab is hidden has no tab to mark, so the bar is left as it is.
    if (index >= 0 && pages_[index]->tabVisible_)
        tabs_->setCurrentIndex(index);
    programChange_ = false;
}

void TPageControl::UserPickedTab(int index) {
    TTabSheet* next = Pages(index);
    // Nothing is asked or reported when the bar comes to the page that is already active.
    if (!next || next == active_)
        return;
    bool allow = true;
    if (OnChanging)
        Dispatch([&] { OnChanging(this, allow); });
    if (!allow) {
        // Qt's bar has already moved to the new tab when OnChanging refuses, so it is turned back
        // to the page still active.
        SyncTabBar();
        return;
    }
    ShowPage(next);
    FireNotify(OnChange);
    // A page the user opens is checked as a window that shows is.
    if (const TForm* form = ParentFormOf(this))
        TraceClippedControls(*form);
}

void TPageControl::InsertPage(TTabSheet* page) {
    // The page list and the tab bar keep the same order, since a tab's index is used as an index
    // into pages_. Qt may make a first tab current by itself, hence the flag around addTab.
    pages_.push_back(page);
    programChange_ = true;
    if (tabs_)
        tabs_->addTab(ToQString(page->Caption()));
    if (stack_ && page->page_) {
        stack_->addWidget(page->page_);
        FitPage(page);
    }
    programChange_ = false;
    FitTabs();
    if (!active_)
        ShowPage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    int index = page->PageIndex();
    if (index < 0)
        return;
    // The page leaves the list before its tab leaves the bar, and the flag hides the current tab
    // that Qt then picks itself; the choice of the next page is made below.
    pages_.erase(pages_.begin() + index);
    programChange_ = true;
    if (tabs_)
        tabs_->removeTab(index);
    if (stack_ && page->page_)
        stack_->removeWidget(page->page_);
    programChange_ = false;
    FitTabs();
    if (active_ == page) {
        // Cleared before ShowPage, whose OnShow and OnHide handlers may read the active page and
        // must not meet the one going away.
        active_ = nullptr;
        // The page that takes the tab's place becomes active, or the one before it at the end.
        TTabSheet* next = nullptr;
        for (int i = index; i < PageCount() && !next; ++i)
            next = pages_[i]->tabVisible_ ? pages_[i] : nullptr;
        // With A, B, C and B removed, index 1 is now C and the loop above finds it. With C removed
        // nothing is left from index 2 on, and this one starts at min(2, 2) - 1 = 1, which is B.
        // If no visible page is found, the blank one shows.
        for (int i = std::min(index, PageCount()) - 1; i >= 0 && !next; --i)
            next = pages_[i]->tabVisible_ ? pages_[i] : nullptr;
        ShowPage(next);
    }
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    int from = page->PageIndex();
    if (from < 0)
        return;
    // The page was found, so there is at least one and the upper bound is not below 0. An index
    // past the end means the last place: 9 among 3 pages becomes 2.
    index = std::clamp(index, 0, PageCount() - 1);
    if (index == from)
        return;
    // The index is the place the page has afterwards, as in Qt's moveTab: moving A in A, B, C to 2
    // gives B, C, A. The stack keeps its order, because pages are found there by widget.
    pages_.erase(pages_.begin() + from);
    pages_.insert(pages_.begin() + index, page);
    programChange_ = true;
    if (tabs_)
        tabs_->moveTab(from, index);
    programChange_ = false;
    SyncTabBar();
}

void TPageControl::TabVisibilityChanged(TTabSheet* page) {
    int index = page->PageIndex();
    programChange_ = true;
    if (tabs_)
        tabs_->setTabVisible(index, page->tabVisible_);
    programChange_ = false;
    FitTabs();
    // Hiding the active page's tab hands over to another page, and showing a tab while no page is
    // active opens its page. Otherwise the active page stays, and the bar is set to it again in
    // case Qt moved its current tab.
    if (!page->tabVisible_ && active_ == page) {
        // The next visible tab takes over, or the last visible one before it.
        TTabSheet* next = nullptr;
        for (int i = index + 1; i < PageCount() && !next; ++i)
            next = pages_[i]->tabVisible_ ? pages_[i] : nullptr;
        for (int i = index - 1; i >= 0 && !next; --i)
            next = pages_[i]->tabVisible_ ? pages_[i] : nullptr;
        ShowPage(next);
    } else if (page->tabVisible_ && !active_) {
        ShowPage(page);
    } else {
        SyncTabBar();
    }
}

// ---------------------------------------------------------------------------------------------------------
// TTreeNode, TTreeNodes, TTreeView

TTreeNode::TTreeNode(TTreeView* owner, TTreeNode* parent, const std::string& text, void* data)
    : owner_(owner), parent_(parent), text_(text), data_(data) {}

TTreeNode::~TTreeNode() = default;

void TTreeNode::SetText(const std::string& text) {
    text_ = text;
    if (item_ && owner_->Tree())
        item_->setText(0, ToQString(text));
}

TTreeNode* TTreeNode::Item(int index) const {
    return index >= 0 && index < Count() ? children_[index].get() : nullptr;
}

// The position is searched for among the siblings at each call. GetNextSibling and GetNext rely on
// it, so walking a long level costs time that grows with the square of its length.
int TTreeNode::Index() const {
    const auto& siblings = owner_->items_.SiblingsOf(parent_);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

TTreeNode* TTreeNode::GetNextSibling() const {
    const auto& siblings = owner_->items_.SiblingsOf(parent_);
    size_t next = static_cast<size_t>(Index() + 1);
    return next < siblings.size() ? siblings[next].get() : nullptr;
}

// Walks the tree from top to bottom whether or not nodes are expanded: first child, else the next
// sibling, else the next sibling of the nearest ancestor that has one. A with children a1 and a2,
// then B, gives A, a1, a2, B and null.
TTreeNode* TTreeNode::GetNext() const {
    if (!children_.empty())
        return children_.front().get();
    for (const TTreeNode* n = this; n; n = n->parent_) {
        if (TTreeNode* sibling = n->GetNextSibling())
            return sibling;
    }
    return nullptr;
}

int TTreeNode::Level() const {
    int level = 0;
    for (TTreeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

// Counts in GetNext's order from 0, so it is the reverse of TTreeNodes::Item: for A with a1 and
// a2, then B, the index of B is 3.
int TTreeNode::AbsoluteIndex() const {
    int index = 0;
    for (TTreeNode* n = owner_->items_.GetFirstNode(); n; n = n->GetNext(), ++index) {
        if (n == this)
            return index;
    }
    return -1;
}

void TTreeNode::SetExpanded(bool expanded) {
    expanded_ = expanded;
    if (item_ && owner_->Tree())
        item_->setExpanded(expanded);
}

void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (recurse) {
        for (auto& child : children_)
            child->Expand(true);
    }
}

void TTreeNode::Collapse(bool recurse) {
    SetExpanded(false);
    if (recurse) {
        for (auto& child : children_)
            child->Collapse(true);
    }
}

bool TTreeNode::Selected() const {
    return owner_->selected_ == this;
}

// Deselecting a node that is not the selected one does nothing, so it cannot clear another node's
// selection.
void TTreeNode::SetSelected(bool selected) {
    if (selected)
        owner_->SetSelected(this);
    else if (Selected())
        owner_->SetSelected(nullptr);
}

// The node is destroyed, with everything below it, before this returns, so the caller must not use
// it afterwards.
void TTreeNode::Delete() {
    owner_->items_.Delete(this);
}

TTreeNodes::~TTreeNodes() = default;

// A null parent stands for the top level, which lets the other methods treat root nodes like any
// others.
std::vector<std::unique_ptr<TTreeNode>>& TTreeNodes::SiblingsOf(TTreeNode* parent) {
    return parent ? parent->children_ : roots_;
}

int TTreeNodes::Count() const {
    int count = 0;
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext())
        ++count;
    return count;
}

TTreeNode* TTreeNodes::Item(int absoluteIndex) const {
    if (absoluteIndex < 0)
        return nullptr;
    TTreeNode* n = GetFirstNode();
    for (int i = 0; n && i < absoluteIndex; ++i)
        n = n->GetNext();
    return n;
}

// The new node goes to the end of the sibling's level, not right after the sibling; a null sibling
// adds a root node.
TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, void* data) {
    return AddChildObject(sibling ? sibling->parent_ : nullptr, text, data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data) {
    std::unique_ptr<TTreeNode> node(new TTreeNode(owner_, parent, text, data));
    // The list owns the node through a unique_ptr, so this address stays the same when the list
    // grows. The Qt item stores it, and the tree's signal handlers get back to the node with it.
    TTreeNode* n = node.get();
    SiblingsOf(parent).push_back(std::move(node));
    if (QTreeWidget* tree = owner_->Tree()) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, ToQString(text));
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(n)));
        // Blocked so that a current item Qt sets while adding does not arrive in UserSelected as
        // the user's choice.
        QSignalBlocker block(tree);
        if (parent && parent->item_)
            parent->item_->addChild(item);
        else
            tree->addTopLevelItem(item);
        n->item_ = item;
    }
    return n;
}

void TTreeNodes::Delete(TTreeNode* node) {
    if (!node)
        return;
    // This must run while the node is still linked, because it climbs from the selected node
    // through the parents.
    owner_->NodeRemoved(node);
    auto& siblings = SiblingsOf(node->parent_);
    auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& p) { return p.get() == node; });
    if (it == siblings.end())
        return;
    // Taken out of its list but kept alive to the end of the function, since the Qt item below is
    // reached through it.
    std::unique_ptr<TTreeNode> doomed = std::move(*it);
    siblings.erase(it);
    // The Qt item goes with its child items; the nodes below never touch their items again.
    if (QTreeWidget* tree = owner_->Tree()) {
        // Qt may move its current item when the old one goes. Blocked, that move does not come
        // back as a selection by the user.
        QSignalBlocker block(tree);
        QSignalBlocker blockSelection(tree->selectionModel());
        delete doomed->item_;
    }
}

void TTreeNodes::Clear() {
    owner_->selected_ = nullptr;
    if (QTreeWidget* tree = owner_->Tree()) {
        QSignalBlocker block(tree);
        QSignalBlocker blockSelection(tree->selectionModel());
        tree->clear();
    }
    // The nodes go after the Qt items, whose data still points at them.
    roots_.clear();
}

std::string TTreeNodes::SaveText() const {
    std::string text;
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext()) {
        // One tab for each level: a root A with a child a1 is written as the line A and then a
        // line with a tab and a1.
        text.append(static_cast<size_t>(n->Level()), '\t');
        text += n->Text();
        text += "\r\n";
    }
    return text;
}

TTreeView::TTreeView(TControl* parent) : TControl(parent, new QTreeWidget) {
    QTreeWidget* tree = Tree();
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setIndentation(19);
    tree->setRootIsDecorated(true);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, EventContext(),
                     [this](QTreeWidgetItem* current, QTreeWidgetItem*) { UserSelected(current); });
    auto expanded = [](QTreeWidgetItem* item, bool on) {
        // Whether the user or SetExpanded opened or closed the item, only the node's flag is
        // updated here, so expanded_ follows what the tree shows.
        if (auto* n = reinterpret_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>()))
            n->expanded_ = on;
    };
    QObject::connect(tree, &QTreeWidget::itemExpanded, EventContext(),
                     [expanded](QTreeWidgetItem* item) { expanded(item, true); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, EventContext(),
                     [expanded](QTreeWidgetItem* item) { expanded(item, false); });
    // Clicks land on the viewport, not on the tree widget the base class watches.
    WatchEvents(EventContext(), tree->viewport(), [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            FireNotify(OnClick);
        return false;
    });
}

TTreeView::~TTreeView() {
    OnChange = nullptr;
}

QTreeWidget* TTreeView::Tree() const {
    return static_cast<QTreeWidget*>(widget_.data());
}

// OnChange fires for a selection made by code too, once: the blocker keeps Qt's own signal from
// reporting it as well. Selecting the same node again fires nothing.
void TTreeView::SetSelected(TTreeNode* node) {
    if (node == selected_)
        return;
    selected_ = node;
    if (QTreeWidget* tree = Tree()) {
        QSignalBlocker block(tree);
        tree->setCurrentItem(node ? node->item_ : nullptr);
    }
    if (OnChange)
        Dispatch([&] { OnChange(this, node); });
}

void TTreeView::UserSelected(QTreeWidgetItem* item) {
    auto* node = item ? reinterpret_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
    if (node == selected_)
        return;
    selected_ = node;
    if (OnChange)
        Dispatch([&] { OnChange(this, node); });
}

// The selection is lost if the node going away is the selected one or one of its ancestors. It is
// cleared without OnChange.
void TTreeView::NodeRemoved(TTreeNode* node) {
    for (TTreeNode* n = selected_; n; n = n->parent_) {
        if (n == node) {
            selected_ = nullptr;
            return;
        }
    }
}

void TTreeView::FullExpand() {
    for (TTreeNode* n = items_.GetFirstNode(); n; n = n->GetNextSibling())
        n->Expand(true);
}

void TTreeView::FullCollapse() {
    for (TTreeNode* n = items_.GetFirstNode(); n; n = n->GetNextSibling())
        n->Collapse(true);
}

int TTreeView::Indent() const {
    return Tree() ? Tree()->indentation() : 0;
}

void TTreeView::SetIndent(int pixels) {
    if (Tree())
        Tree()->setIndentation(pixels);
}

bool TTreeView::SaveToFile(const std::string& path) const {
    return WriteFileAtomic(path, items_.SaveText());
}

// ---------------------------------------------------------------------------------------------------------
// TTrackBar

TTrackBar::TTrackBar(TControl* parent) : TControl(parent, new QSlider(Qt::Horizontal)) {
    QSlider* s = Slider();
    // The range comes before the value, because a slider cuts a value to the range it has at that
    // moment. The signal is connected last, so this setup fires no event.
    s->setRange(min_, max_);
    s->setValue(position_);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(frequency_);
    s->setPageStep(2);
    QObject::connect(s, &QSlider::valueChanged, EventContext(), [this](int value) { UserMoved(value); });
}

QSlider* TTrackBar::Slider() const {
    return static_cast<QSlider*>(widget_.data());
}

// A minimum above the maximum is ignored, where the progress bar throws.
void TTrackBar::SetMin(int value) {
    if (value <= max_)
        SetParams(position_, value, max_);
}

void TTrackBar::SetMax(int value) {
    if (value >= min_)
        SetParams(position_, min_, value);
}

void TTrackBar::SetPosition(int value) {
    SetParams(value, min_, max_);
}

// Needs min <= max, which the setters above see to. The position is brought into the range, and
// OnChange fires if that moves it: with position 10, lowering the maximum to 5 makes it 5.
void TTrackBar::SetParams(int position, int min, int max) {
    position = std::clamp(position, min, max);
    min_ = min;
    max_ = max;
    if (QSlider* s = Slider()) {
        // Setting the range can already move the slider: from 2 in 0..10 to position 8 in 5..20,
        // unblocked signals would report 5 and then 8.
        QSignalBlocker block(s);
        s->setRange(min, max);
        s->setValue(position);
    }
    if (position != position_) {
        position_ = position;
        FireNotify(OnChange);
    }
}

void TTrackBar::UserMoved(int value) {
    if (value == position_)
        return;
    position_ = value;
    FireNotify(OnChange);
}

void TTrackBar::SetFrequency(int ticks) {
    frequency_ = ticks;
    if (QSlider* s = Slider())
        s->setTickInterval(ticks);
}

void TTrackBar::SetOrientation(TTrackBarOrientation orientation) {
    orientation_ = orientation;
    QSlider* s = Slider();
    if (!s)
        return;
    bool vertical = orientation == trVertical;
    // The classic vertical bar has its minimum at the top, and the up key moves towards it.
    s->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // Qt's vertical slider has its minimum at the bottom, so both the picture and the keys are
    // turned round, and turned back for a horizontal bar.
    s->setInvertedAppearance(vertical);
    s->setInvertedControls(vertical);
    s->setTickPosition(vertical ? QSlider::TicksRight : QSlider::TicksBelow);
}

// ---------------------------------------------------------------------------------------------------------
// TUpDown

TUpDown::TUpDown(TControl* parent) : TControl(parent, new QWidget) {
    // A caption running under the arrows is cut as under an edit: the clipping check counts the pair as a field.
    widget_->setProperty(kFieldProperty, true);
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    next_ = new QToolButton;
    prev_ = new QToolButton;
    for (QToolButton* b : {next_.data(), prev_.data()}) {
        // A held arrow repeats, and each repeat goes through ClickButton as one more step. Without
        // focus the arrows leave the caret in the edit beside them, and with their size hints
        // ignored they share whatever room the control has.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(b);
    }
    QObject::connect(next_, &QToolButton::clicked, EventContext(), [this] { ClickButton(btNext); });
    QObject::connect(prev_, &QToolButton::clicked, EventContext(), [this] { ClickButton(btPrev); });
    // Called once both arrows and the layout exist, since it does nothing without them; it also
    // sets the arrows' pictures.
    SetOrientation(udVertical);
}

QToolButton* TUpDown::ArrowButton(TUDBtnType button) const {
    return button == btNext ? next_ : prev_;
}

void TUpDown::SetOrientation(TUDOrientation orientation) {
    orientation_ = orientation;
    auto* layout = widget_ ? static_cast<QBoxLayout*>(widget_->layout()) : nullptr;
    if (!layout || !next_ || !prev_)
        return;
    // Vertical: the up arrow (next) above the down arrow. Horizontal: left arrow (prev), then right (next).
    bool vertical = orientation == udVertical;
    layout->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // A box layout shows its widgets in the order they were added, so both are taken out and put
    // back in the order this orientation needs.
    layout->removeWidget(next_);
    layout->removeWidget(prev_);
    layout->addWidget(vertical ? next_.data() : prev_.data());
    layout->addWidget(vertical ? prev_.data() : next_.data());
    next_->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
    prev_->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
}

// The two limits may stand either way round: a minimum of 10 and a maximum of 0 allow 0 to 10.
int TUpDown::Clamp(int value) const {
    return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

// Setting the position again brings it into the new range and rewrites the associated control's
// text, without firing an event.
void TUpDown::SetMin(int value) {
    min_ = value;
    SetPosition(position_);
}

void TUpDown::SetMax(int value) {
    max_ = value;
    SetPosition(position_);
}

void TUpDown::SetPosition(int value) {
    position_ = Clamp(value);
    ShowPosition();
}

// The control's text is replaced by the position at once; text typed there is not read back here.
void TUpDown::SetAssociate(TControl* control) {
    associate_ = control;
    ShowPosition();
}

void TUpDown::ShowPosition() {
    if (associate_)
        associate_->SetText(IntText(position_));
}

void TUpDown::ClickButton(TUDBtnType button) {
    // A step past a limit stops at it: from 9 with an increment of 3 and a maximum of 10 the
    // target is 10. A further click then changes nothing and asks nothing. OnChanging is asked
    // while the old position still stands.
    int target = Clamp(position_ + (button == btNext ? increment_ : -increment_));
    if (target == position_)
        return;
    bool allow = true;
    if (OnChanging)
        Dispatch([&] { OnChanging(this, allow); });
    if (!allow)
        return;
    // The event names the way the position moved (an up arrow with a negative increment moves it down).
    TUDBtnType moved = target > position_ ? btNext : btPrev;
    position_ = target;
    ShowPosition();
    if (OnClick)
        Dispatch([&] { OnClick(this, moved); });
}

// ---------------------------------------------------------------------------------------------------------
// TProgressBar

TProgressBar::TProgressBar(TControl* parent) : TControl(parent, new QProgressBar) {
    static_cast<QProgressBar*>(widget_.data())->setTextVisible(false);
    UpdateBar();
}

// An equal minimum and maximum is accepted, but a higher minimum throws. To move a range from
// 0..100 to 200..300, the maximum must therefore be set first.
void TProgressBar::SetMin(int value) {
    if (value > max_)
        throw Exception("TProgressBar property out of range");
    min_ = value;
    position_ = std::clamp(position_, min_, max_);
    UpdateBar();
}

void TProgressBar::SetMax(int value) {
    if (value < min_)
        throw Exception("TProgressBar property out of range");
    max_ = value;
    position_ = std::clamp(position_, min_, max_);
    UpdateBar();
}

void TProgressBar::SetPosition(int value) {
    position_ = std::clamp(value, min_, max_);
    UpdateBar();
}

void TProgressBar::StepIt() {
    int span = max_ - min_;
    int p = position_ + step_;
    // Past an end the bar wraps round: in 0..100, 95 plus a step of 10 gives 5, and 5 with a step
    // of -10 gives 95. Landing exactly on the maximum does not wrap. Adding the span keeps a
    // negative remainder in range.
    if (span > 0 && (p > max_ || p < min_))
        p = ((p - min_) % span + span) % span + min_;
    SetPosition(p);
}

// Unlike StepIt this does not wrap; SetPosition stops it at the ends.
void TProgressBar::StepBy(int delta) {
    SetPosition(position_ + delta);
}

void TProgressBar::UpdateBar() {
    auto* bar = static_cast<QProgressBar*>(widget_.data());
    if (!bar)
        return;
    // Qt draws an equal minimum and maximum as a "busy" bar; the classic bar is simply empty then.
    int span = max_ - min_;
    // The Qt bar always counts from 0: in 10..60 the position 35 is shown as 25 of 50.
    bar->setRange(0, span > 0 ? span : 1);
    bar->setValue(span > 0 ? position_ - min_ : 0);
}

// ---------------------------------------------------------------------------------------------------------
// TStatusBar

namespace {

// The constructor adds each status bar and the destructor removes it, so a hint can be passed to
// all those in existence.
std::vector<TStatusBar*>& LiveStatusBars() {
    static std::vector<TStatusBar*> bars;
    return bars;
}

}  // namespace

void TStatusPanel::SetText(const std::string& text) {
    text_ = text;
    owner_->Invalidate();
}

void TStatusPanel::SetWidth(int width) {
    width_ = width;
    owner_->Invalidate();
}

void TStatusPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    owner_->Invalidate();
}

int TStatusPanel::Index() const {
    auto& panels = owner_->panels_.panels_;
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

TStatusPanel* TStatusPanels::Add() {
    panels_.push_back(std::unique_ptr<TStatusPanel>(new TStatusPanel(owner_)));
    owner_->Invalidate();
    // The panel belongs to the list and keeps its address when others are added; the pointer is
    // good until Delete or Clear removes it.
    return panels_.back().get();
}

TStatusPanel* TStatusPanels::Items(int index) const {
    if (index < 0 || index >= Count())
        throw Exception("List index out of bounds (" + IntText(index) + ")");
    return panels_[index].get();
}

void TStatusPanels::Delete(int index) {
    // Called only for its range check, which throws before anything is erased.
    Items(index);
    panels_.erase(panels_.begin() + index);
    owner_->Invalidate();
}

void TStatusPanels::Clear() {
    panels_.clear();
    owner_->Invalidate();
}

TStatusBar::TStatusBar(TControl* parent) : TControl(parent, new PaintWidget) {
    // The static makes the first status bar register the observer for all of them; later ones only
    // join the list that BroadcastHint goes through.
    static bool observing = (AddHintObserver(&TStatusBar::BroadcastHint), true);
    (void)observing;
    LiveStatusBars().push_back(this);
    static_cast<PaintWidget*>(widget_.data())->painter = [this](QPainter& p) { Paint(p); };
    SetHeight(19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() {
    auto& bars = LiveStatusBars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    // The widget may outlive the control, and its painter would then call Paint on a destroyed
    // object.
    if (widget_)
        static_cast<PaintWidget*>(widget_.data())->painter = nullptr;
}

void TStatusBar::BroadcastHint(const std::string& longHint) {
    std::vector<TStatusBar*> bars = LiveStatusBars();
    for (TStatusBar* bar : bars)
        bar->HintChanged(longHint);
}

void TStatusBar::HintChanged(const std::string& longHint) {
    if (!autoHint_)
        return;
    // The hint goes where it can be seen: the simple text when that is shown, else the first
    // panel, whose own text it replaces.
    if (simplePanel_ || panels_.Count() == 0)
        SetSimpleText(longHint);
    else
        panels_.Items(0)->SetText(longHint);
}

void TStatusBar::SetSimplePanel(bool on) {
    simplePanel_ = on;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& text) {
    simpleText_ = text;
    Invalidate();
}

void TStatusBar::SetAutoHint(bool on) {
    autoHint_ = on;
}

// An index of -1 stands for the whole bar, as the simple text uses it; the top 2 pixels stay free.
QRect TStatusBar::PanelRect(int index) const {
    int w = Width();
    int h = Height();
    if (index < 0)
        return QRect(0, 2, w, h - 2);
    int x = 0;
    for (int i = 0; i < index && i < panels_.Count(); ++i)
        x += panels_.Items(i)->Width();
    // The last panel takes all the room left, whatever its own width: in a bar 300 wide, panels of
    // 100, 50 and 80 start at 0, 100 and 150, and the last is 150 wide. It is 0 when the others
    // fill the bar.
    int width = index == panels_.Count() - 1 ? std::max(0, w - x) : panels_.Items(index)->Width();
    return QRect(x, 2, width, h - 2);
}

void TStatusBar::Paint(QPainter& p) {
    p.fillRect(QRect(0, 0, Width(), Height()), ToQColor(Color()));
    p.setFont(widget_->font());
    auto drawPanel = [&](int index, const std::string& text, TAlignment alignment) {
        // The 3 pixels taken off the right leave a gap between one sunken panel and the next.
        QRect r = PanelRect(index).adjusted(0, 0, -3, -1);
        DrawSunken(p, r);
        p.setPen(ToQColor(Font().Color()));
        p.drawText(r.adjusted(3, 1, -2, -1), ToQtAlignment(alignment) | Qt::TextSingleLine, ToQString(text));
    };
    if (simplePanel_ || panels_.Count() == 0) {
        drawPanel(-1, simpleText_, taLeftJustify);
        return;
    }
    for (int i = 0; i < panels_.Count(); ++i)
        drawPanel(i, panels_.Items(i)->Text(), panels_.Items(i)->Alignment());
}

// ---------------------------------------------------------------------------------------------------------
// TToolButton, TToolBar

TToolButton::TToolButton(TToolBar* toolBar)
    : TControl(toolBar, new ToolButtonWidget), toolBar_(toolBar), picture_(std::make_unique<QPixmap>()) {
    QToolButton* b = Button();
    b->setFocusPolicy(Qt::NoFocus);
    // Every button is checkable, because the down look is Qt's checked state. Qt therefore toggles
    // it at each click, and UpdateLook sets it back to down_.
    b->setCheckable(true);
    QObject::connect(b, &QToolButton::clicked, EventContext(), [this] { UserClicked(); });
    if (toolBar_)
        toolBar_->buttons_.push_back(this);
    UpdateLook();
    if (toolBar_)
        toolBar_->Arrange();
}

TToolButton::~TToolButton() {
    OnClick = nullptr;
    if (toolBar_) {
        auto& buttons = toolBar_->buttons_;
        buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
    }
    // The bar closes the gap: the button's widget goes with it.
    delete widget_.data();
    if (toolBar_)
        toolBar_->Arrange();
}

QToolButton* TToolButton::Button() const {
    return static_cast<QToolButton*>(widget_.data());
}

int TToolButton::Index() const {
    if (!toolBar_)
        return -1;
    auto& buttons = toolBar_->buttons_;
    auto it = std::find(buttons.begin(), buttons.end(), this);
    return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
}

void TToolButton::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    UpdateLook();
    if (toolBar_)
        toolBar_->Arrange();
}

void TToolButton::SetVisible(bool visible) {
    TControl::SetVisible(visible);
    if (toolBar_)
        toolBar_->Arrange();
}

void TToolButton::SetStyle(TToolButtonStyle style) {
    style_ = style;
    UpdateLook();
    if (toolBar_)
        toolBar_->Arrange();
}

void TToolButton::SetSeparatorWidth(int width) {
    separatorWidth_ = width;
    if (toolBar_)
        toolBar_->Arrange();
}

void TToolButton::SetImageIndex(int index) {
    imageIndex_ = index;
    UpdateLook();
}

void TToolButton::SetPicture(const QPixmap& picture) {
    *picture_ = picture;
    UpdateLook();
}

// A group is the unbroken run of grouped check buttons around this one, itself included; any other
// button ends it. With check 1, check 2, a separator and check 3, the group of check 2 is 1 and 2.
// It is empty for a button that is not grouped.
std::vector<TToolButton*> TToolButton::Group() {
    std::vector<TToolButton*> group;
    if (!toolBar_ || style_ != tbsCheck || !grouped_)
        return group;
    auto& buttons = toolBar_->buttons_;
    auto grouped = [](TToolButton* b) { return b->style_ == tbsCheck && b->grouped_; };
    int index = Index();
    int first = index;
    while (first > 0 && grouped(buttons[first - 1]))
        --first;
    for (int i = first; i < static_cast<int>(buttons.size()) && grouped(buttons[i]); ++i)
        group.push_back(buttons[i]);
    return group;
}

void TToolButton::SetDown(bool down) {
    if (down != down_) {
        down_ = down;
        if (down) {
            // Pressing one button releases the others of its group directly, without an OnClick
            // for them.
            for (TToolButton* other : Group()) {
                if (other != this && other->down_) {
                    other->down_ = false;
                    other->UpdateLook();
                }
            }
        }
    }
    // Runs even when down_ did not change: a click has already toggled Qt's check state, and a
    // button that stays down must get it back.
    UpdateLook();
}

void TToolButton::UserClicked() {
    if (style_ == tbsCheck) {
        // A grouped button that is down stays down unless the group may be all up.
        bool stays = grouped_ && down_ && !allowAllUp_;
        SetDown(stays ? true : !down_);
    } else {
        UpdateLook();  // Qt toggled its own check state: put the button's back
    }
    // Fired after the state has changed, so a handler reads the new value.
    FireNotify(OnClick);
}

void TToolButton::UpdateLook() {
    auto* b = static_cast<ToolButtonWidget*>(widget_.data());
    if (!b)
        return;
    b->style = style_;
    bool gap = style_ == tbsSeparator || style_ == tbsDivider;
    // Separators and dividers let the mouse through to the bar, so they cannot be clicked.
    b->setAttribute(Qt::WA_TransparentForMouseEvents, gap);
    {
        QSignalBlocker block(b);
        b->setChecked(down_);
    }
    QPixmap picture;
    bool showCaptions = false;
    if (toolBar_) {
        showCaptions = toolBar_->showCaptions_;
        b->setAutoRaise(toolBar_->flat_);
        if (toolBar_->images_ && imageIndex_ >= 0)
            picture = toolBar_->images_->Pixmap(imageIndex_);
        if (toolBar_->images_)
            b->setIconSize(QSize(toolBar_->images_->Width(), toolBar_->images_->Height()));
    }
    // The image list comes first; the button's own picture is used when there is no list, no index
    // or no such image.
    if (picture.isNull())
        picture = *picture_;
    b->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    b->setText(showCaptions ? ToQString(Caption()) : QString());
    if (!showCaptions)
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        b->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

TToolBar::TToolBar(TControl* parent) : TControl(parent, new PaintWidget) {
    static_cast<PaintWidget*>(widget_.data())->painter = [this](QPainter& p) {
        // The classic bar's etched top edge.
        p.setPen(ToQColor(kBtnShadow));
        p.drawLine(0, 0, Width() - 1, 0);
        p.setPen(ToQColor(kBtnHighlight));
        p.drawLine(0, 1, Width() - 1, 1);
    };
    SetHeight(29);
    SetAlign(alTop);
}

TToolBar::~TToolBar() {
    // A button that outlives the bar must not touch it again: its destructor and setters test this
    // pointer.
    for (TToolButton* b : buttons_)
        b->toolBar_ = nullptr;
    if (widget_)
        static_cast<PaintWidget*>(widget_.data())->painter = nullptr;
}

TToolButton* TToolBar::Buttons(int index) const {
    return index >= 0 && index < ButtonCount() ? buttons_[index] : nullptr;
}

// Only the pointer is kept, and later look updates read through it, so the list must outlive its
// use here or be replaced by null. Pictures added afterwards appear when a button's look is next
// updated.
void TToolBar::SetImages(TImageList* images) {
    images_ = images;
    for (TToolButton* b : buttons_)
        b->UpdateLook();
}

void TToolBar::SetFlat(bool flat) {
    flat_ = flat;
    for (TToolButton* b : buttons_)
        b->UpdateLook();
}

void TToolBar::SetShowCaptions(bool on) {
    showCaptions_ = on;
    for (TToolButton* b : buttons_)
        b->UpdateLook();
    // Captions can make buttons wider, so their places are worked out again.
    Arrange();
}

void TToolBar::SetButtonWidth(int width) {
    buttonWidth_ = width;
    Arrange();
}

void TToolBar::SetButtonHeight(int height) {
    buttonHeight_ = height;
    Arrange();
}

// Places the visible buttons from left to right in list order, below the 2 pixels of the etched
// edge. With a button width of 23 and a separator of 8, a button, a separator and a button start
// at 0, 23 and 31. A shown caption widens its button if the text and 8 pixels need more.
void TToolBar::Arrange() {
    int x = 0;
    for (TToolButton* b : buttons_) {
        QWidget* w = b->Widget();
        if (!w || !b->Visible())
            continue;
        int width = buttonWidth_;
        if (b->style_ == tbsSeparator || b->style_ == tbsDivider)
            width = b->separatorWidth_;
        else if (showCaptions_)
            width = std::max(buttonWidth_, w->fontMetrics().horizontalAdvance(ToQString(b->Caption())) + 8);
        w->setGeometry(x, 2, width, buttonHeight_);
        x += width;
    }
}

}  // namespace vcl
