/*
 * Keeps the items, flags, current index and text of combo boxes and list boxes in program objects
 * and treats the Qt widget as a copy of them. A change by the program alters that state and marks
 * the LazyMirror, whose callback UpdateWidget copies the state across with the widget's signals
 * blocked. User input arrives through Qt signals, is written into the state and then fires the
 * handlers. A pick or selection made while the mirror is stale is dropped and the widget
 * refreshed, because its rows may no longer match the items.
 */
#include "vcl/ListControls.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>
#include <numeric>

#include "vcl/Charset.h"
#include "vcl/ControlSync.h"
#include "vcl/Exceptions.h"

namespace vcl {

// --- TItemStrings -------------------------------------------------------------------------------------------

namespace {

// One change notification for an edit and the state that follows it, even when the edit throws.
class Batch {
public:
    explicit Batch(TStrings& s) : s_(s) { s_.BeginUpdate(); }
    ~Batch() { s_.EndUpdate(); }
    // A copy would call EndUpdate a second time for one BeginUpdate.
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    TStrings& s_;
};

std::string Cased(std::string text, TEditCharCase c) {
    if (c == ecUpperCase)
        return AnsiUpperCase(text);
    if (c == ecLowerCase)
        return AnsiLowerCase(text);
    return text;
}

}  // namespace

// Called once the line is in the list. The new item starts with no flags, and the current index
// follows its item: with 2 current, inserting at 2 makes it 3, inserting at 3 leaves it.
void TItemStrings::Inserted(int index) {
    flags_.insert(flags_.begin() + index, 0);
    if (current_ >= index)
        ++current_;
}

int TItemStrings::Add(std::string text) {
    // Without the batch a change handler could run between the base's insert and Inserted, when
    // flags_ is one entry short of the lines.
    Batch batch(*this);
    int before = Count();
    int index = TStringList::Add(Cased(std::move(text), charCase));
    // If the count has not grown, no line was added, and flags_ must not grow either.
    if (Count() > before)
        Inserted(index);
    return index;
}

void TItemStrings::Insert(int index, std::string text) {
    Batch batch(*this);
    // The base goes first: if it throws, flags_ and current_ are still as they were.
    TStringList::Insert(index, Cased(std::move(text), charCase));
    Inserted(index);
}

// Deleting the current item leaves none current, as the classic list does.
void TItemStrings::Delete(int index) {
    Batch batch(*this);
    TStringList::Delete(index);
    flags_.erase(flags_.begin() + index);
    // The index follows its item: with 3 current, deleting item 1 makes it 2.
    if (current_ == index)
        current_ = -1;
    else if (current_ > index)
        --current_;
}

// The state is set before the base's Clear, so that a change handler run from there finds no
// flags, no current item and the mark that TakeCleared reads.
void TItemStrings::Clear() {
    flags_.clear();
    current_ = -1;
    cleared_ = true;
    TStringList::Clear();
}

// Sorts a list of indexes and then moves lines and flags in that order, so each item keeps its
// flags and the current item stays current. For "b", "a", "c" with 0 current the order is 1, 0, 2
// and the current index becomes 1. Equal lines keep their order.
void TItemStrings::Sort() {
    std::vector<int> order(static_cast<size_t>(Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const std::string& x = lines_[static_cast<size_t>(a)];
        const std::string& y = lines_[static_cast<size_t>(b)];
        return (CaseSensitive() ? CompareStr(x, y) : AnsiCompareText(x, y)) < 0;
    });
    std::vector<std::string> lines;
    std::vector<unsigned char> flags;
    lines.reserve(order.size());
    flags.reserve(order.size());
    int current = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        int from = order[i];
        // Moving is possible only now that the comparisons, which read lines_, are over; each
        // index occurs once, so no moved line is read again.
        lines.push_back(std::move(lines_[static_cast<size_t>(from)]));
        flags.push_back(flags_[static_cast<size_t>(from)]);
        if (from == current_)
            current = static_cast<int>(i);
    }
    lines_ = std::move(lines);
    flags_ = std::move(flags);
    current_ = current;
    // Announced after lines, flags and current index have all been replaced, so a handler sees
    // them in step.
    Changed();
}

unsigned char TItemStrings::Flags(int index) const {
    CheckIndex(index);
    return flags_[static_cast<size_t>(index)];
}

// Sends no change notification. A caller whose change must reach the widget marks the mirror
// itself.
void TItemStrings::SetFlag(int index, unsigned char flag, bool on) {
    CheckIndex(index);
    auto& f = flags_[static_cast<size_t>(index)];
    f = on ? (f | flag) : (f & ~flag);
}

void TItemStrings::ClearFlag(unsigned char flag) {
    for (auto& f : flags_)
        f &= ~flag;
}

// Reading the mark also resets it, so one Clear is reported once.
bool TItemStrings::TakeCleared() {
    bool c = cleared_;
    cleared_ = false;
    return c;
}

// --- TComboBox ----------------------------------------------------------------------------------------------

namespace {

// The list must be current before it drops down. The drop-down list is a popup window of its own, which Qt
// makes the first time it is needed and which takes no font from its combo box by itself: a font change
// (every control's first) before then leaves the font for the list to take when it drops down.
class ComboWidget : public QComboBox {
public:
    // Set by TComboBox to flush its mirror, and taken back in its destructor.
    std::function<void()> beforePopup;
    void showPopup() override {
        if (beforePopup)
            beforePopup();
        ListTakesFont();
        QComboBox::showPopup();
    }
    // As QComboBox gives its list a new font.
    void ListTakesFont() {
        if (!listFontDue_)
            return;
        listFontDue_ = false;
        // view() makes the list if there is none yet. Its parent is the popup window, which has to
        // take the font for the list to follow.
        QAbstractItemView* list = view();
        list->parentWidget()->setFont(font());
        list->doItemsLayout();
    }
    QSize sizeHint() const override {
        // From here on Qt holds a size measured with the current font, so a later font change must
        // go through QComboBox in full.
        hinted_ = true;
        return QComboBox::sizeHint();
    }
    QSize minimumSizeHint() const override {
        hinted_ = true;
        return QComboBox::minimumSizeHint();
    }

protected:
    void changeEvent(QEvent* e) override {
        // Without a list, an editor or a measured size, a new font changes nothing else of the box.
        if (e->type() == QEvent::FontChange && !hinted_ && !lineEdit() && !ListMade()) {
            listFontDue_ = true;
            // QComboBox's own handler is passed over because it would make the list just to give
            // it the font.
            QWidget::changeEvent(e);
            return;
        }
        QComboBox::changeEvent(e);
    }

private:
    // Looks for the popup's frame among the direct children; asking view() would create what is
    // being tested for.
    bool ListMade() const { return findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly) != nullptr; }
    bool listFontDue_ = false;
    mutable bool hinted_ = false;
};

}  // namespace

TComboBox::TComboBox(TControl* parent) : TControl(parent, new ComboWidget) {
    widget_->resize(145, 21);
    QComboBox* c = Box();
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(dropDownCount_);
    // Must exist before items_ can report a change and before SetStyle below, as both use it.
    mirror_ = std::make_unique<LazyMirror>(c, [this] { UpdateWidget(); });
    static_cast<ComboWidget*>(c)->beforePopup = [this] { mirror_->Flush(); };
    items_.OnChange = [this] { ItemsChanged(); };
    // activated is the user's pick (mouse, keyboard or wheel); the program's changes are made with the
    // widget's signals blocked.
    QObject::connect(c, &QComboBox::activated, EventContext(), [this](int index) { UserPicked(index); });
    SetStyle(csDropDown);
}

TComboBox::~TComboBox() {
    // Both callbacks hold `this`, so they are removed before the members go. The widget may
    // already be gone, hence the test.
    items_.OnChange = nullptr;
    if (widget_)
        static_cast<ComboWidget*>(Box())->beforePopup = nullptr;
}

QComboBox* TComboBox::Box() const {
    return static_cast<QComboBox*>(widget_.data());
}

// For callers who want the widget itself. The first call makes the editor, which starts without
// the text, so the mirror is marked to bring it in. Box() gives the widget without any of this.
QComboBox* TComboBox::Combo() const {
    auto* self = const_cast<TComboBox*>(this);
    if (self->Realise() && style_ != csDropDownList)
        self->mirror_->Changed();  // the editor's text
    return Box();
}

int TComboBox::WidgetUpdates() const {
    return mirror_->Updates();
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    // Caption depends on the style, so it is read before the switch. A list showing "Roma" that
    // becomes editable thus keeps "Roma" as its text.
    std::string shown = Caption();
    style_ = style;
    text_ = shown;
    if (realised_)
        ApplyStyle();
    mirror_->Changed();
}

// Most combo boxes are made editable (the default style) and then set to a list before anyone sees them: the
// editor, a line edit with its completer, is made when the box is first shown or its widget asked for.
bool TComboBox::Realise() {
    if (realised_ || !widget_)
        return false;
    realised_ = true;
    ApplyStyle();
    return true;
}

void TComboBox::ApplyStyle() {
    QComboBox* c = Box();
    bool editable = style_ != csDropDownList;
    if (c->isEditable() != editable) {
        QSignalBlocker block(c);
        c->setEditable(editable);
        // An editor made while the box is on screen is not shown with it.
        if (editable && c->isVisible() && c->lineEdit() && c->lineEdit()->isHidden())
            c->lineEdit()->show();
    }
    if (editable) {
        c->setCompleter(nullptr);  // the text is what the user typed, nothing added
        ConnectEditor();
    }
}

void TComboBox::ConnectEditor() {
    QLineEdit* edit = Box()->lineEdit();
    if (!edit || edit->property("pelagorConnected").toBool())
        return;
    // The mark sits on the editor itself: switching to a list and back makes a new editor, which
    // has no mark and is connected again. textEdited reports typing but not setText, so the
    // program's own updates do not come back as user input.
    edit->setProperty("pelagorConnected", true);
    QObject::connect(edit, &QLineEdit::textEdited, EventContext(),
                     [this](const QString& text) { UserTyped(FromQString(text)); });
}

void TComboBox::SetDropDownCount(int count) {
    dropDownCount_ = std::max(1, count);
    Box()->setMaxVisibleItems(dropDownCount_);
}

// Compares exactly, letter case included; among duplicates the first wins, and -1 means that no
// item has this text.
int TComboBox::ExactIndex(const std::string& text) const {
    for (int i = 0; i < items_.Count(); ++i) {
        if (items_[i] == text)
            return i;
    }
    return -1;
}

std::string TComboBox::Caption() const {
    if (style_ == csDropDownList)
        return ItemIndex() >= 0 ? items_[ItemIndex()] : std::string();
    return text_;
}

void TComboBox::SetCaption(const std::string& text) {
    if (style_ == csDropDownList) {
        // In this style a caption can only select an item; a text that is not in the list leaves
        // none selected.
        SetItemIndex(items_.IndexOf(text));
        return;
    }
    // Items went through the same casing when added, so with ecUpperCase "roma" becomes "ROMA" and
    // finds the item "ROMA".
    text_ = Cased(text, items_.charCase);
    items_.SetCurrent(ExactIndex(text_));
    mirror_->Changed();
}

void TComboBox::SetItemIndex(int index) {
    // An index out of range means no item, which empties the text of an editable box too.
    if (index < 0 || index >= items_.Count())
        index = -1;
    items_.SetCurrent(index);
    text_ = index >= 0 ? items_[index] : std::string();
    mirror_->Changed();
}

// TakeCleared comes first in the test, so the mark is used up even when the list has been
// refilled. Clear and Add within one update block arrive as a single change with a count above 0,
// and the text is kept.
void TComboBox::ItemsChanged() {
    // Emptying the list empties the text too, as the control's own Clear does; the classic list's Clear kept an
    // editable combo's text, so a window that wants its text kept sets it after emptying the list.
    if (items_.TakeCleared() && items_.Count() == 0)
        text_.clear();
    itemsStale_ = true;
    mirror_->Changed();
}

void TComboBox::UpdateWidget() {
    Realise();  // shown: the editor is wanted now
    QComboBox* c = Box();
    QSignalBlocker block(c);
    // The lines are copied again only after a change to them; a new index or text costs just the
    // steps below.
    if (itemsStale_) {
        itemsStale_ = false;
        QStringList list;
        list.reserve(items_.Count());
        for (const auto& item : items_.Lines())
            list.append(ToQString(item));
        c->clear();
        c->addItems(list);
    }
    // Before the text: setting the index makes Qt write that item's text into the editor, which
    // would replace a typed text that matches no item.
    c->setCurrentIndex(ItemIndex());
    if (c->isEditable() && c->lineEdit())
        c->lineEdit()->setText(ToQString(text_));
}

void TComboBox::UserPicked(int index) {
    if (mirror_->Stale()) {
        // The pick was made on a list the program has changed since: show the current one instead.
        mirror_->Flush();
        return;
    }
    if (index < 0 || index >= items_.Count())
        return;
    // Picking what is already shown is no change and fires nothing.
    if (index == ItemIndex() && Caption() == items_[index])
        return;
    items_.SetCurrent(index);
    text_ = items_[index];
    FireNotify(OnClick);
    // OnChange stands in when OnSelect is not set; the two do not both fire. The state is already
    // updated, so handlers read the new item.
    FireNotify(OnSelect ? OnSelect : OnChange);
}

void TComboBox::UserTyped(const std::string& typed) {
    std::string text = Cased(typed, items_.charCase);
    if (text != typed) {
        QLineEdit* edit = Box()->lineEdit();
        // setText moves the cursor to the end, so the position is put back. With ecUpperCase,
        // typing "x" between "A" and "B" gives "AxB", rewritten as "AXB" with the cursor still at
        // 2.
        int pos = edit->cursorPosition();
        QSignalBlocker block(edit);
        edit->setText(ToQString(text));
        edit->setCursorPosition(pos);
    }
    text_ = text;
    // A typed text that equals an item makes it current; any other text leaves none current.
    items_.SetCurrent(ExactIndex(text_));
    FireNotify(OnChange);
}

// --- TListBox -----------------------------------------------------------------------------------------------

void TListBox::SetColumns(int columns) {
    columns_ = std::max(0, columns);
    QListWidget* w = List();
    w->setFlow(QListView::TopToBottom);
    w->setWrapping(columns_ > 0);
    w->setResizeMode(columns_ > 0 ? QListView::Adjust : QListView::Fixed);
    LayColumns();
}

// Columns share the visible width: 300 pixels and 3 columns give cells of 100. An empty size turns
// the grid off, so both measures are kept at 1 or more. The first row stands for all heights, and
// the font serves while the list is empty.
void TListBox::LayColumns() {
    QListWidget* w = List();
    if (columns_ <= 0) {
        w->setGridSize(QSize());
        return;
    }
    const int rowHeight = w->count() > 0 ? w->sizeHintForRow(0) : w->fontMetrics().height() + 2;
    w->setGridSize(QSize(std::max(1, w->contentsRect().width() / columns_), std::max(1, rowHeight)));
}

void TListBox::Resized() {
    TControl::Resized();
    if (columns_ > 0)
        LayColumns();
}

TListBox::TListBox(TControl* parent) : TControl(parent, new QListWidget) {
    widget_->resize(121, 97);
    QListWidget* w = List();
    w->setUniformItemSizes(true);  // long lists lay out in constant time
    mirror_ = std::make_unique<LazyMirror>(w, [this] { UpdateWidget(); });
    items_.OnChange = [this] { ItemsChanged(); };
    mouse_ = ForwardViewportMouse(this, w->viewport(), false);
    // Together with itemClicked below this gives one OnClick per mouse click. A press resets the
    // mark, a selection change sets it and fires, and the release fires only if the mark is still
    // unset. Answering false lets the event go on to the list.
    press_ = std::make_unique<EventHook>([this](QObject*, QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress)
            clickedSincePress_ = false;
        return false;
    });
    w->viewport()->installEventFilter(press_.get());
    // In multi-select the row only moves the current index, and itemSelectionChanged does the
    // reporting; otherwise one click would fire OnClick from both signals.
    QObject::connect(w, &QListWidget::currentRowChanged, EventContext(), [this](int row) {
        if (!multiSelect_)
            UserSelected(row);
        else
            items_.SetCurrent(row);
    });
    QObject::connect(w, &QListWidget::itemSelectionChanged, EventContext(), [this] {
        if (multiSelect_)
            UserSelectionChanged();
    });
    // A click on the item already selected changes nothing but is still a click.
    QObject::connect(w, &QListWidget::itemClicked, EventContext(), [this] {
        if (!clickedSincePress_) {
            clickedSincePress_ = true;
            FireNotify(OnClick);
        }
    });
}

TListBox::~TListBox() {
    items_.OnChange = nullptr;
}

QListWidget* TListBox::List() const {
    return static_cast<QListWidget*>(widget_.data());
}

int TListBox::WidgetUpdates() const {
    return mirror_->Updates();
}

bool TListBox::WidgetStale() const {
    return mirror_->Stale();
}

void TListBox::StateChanged() const {
    mirror_->Changed();
}

void TListBox::ItemsChanged() {
    // Asks for the lines to be rebuilt, where StateChanged has just the selection and the
    // decorations copied again.
    itemsStale_ = true;
    mirror_->Changed();
}

void TListBox::SetItemIndex(int index) {
    if (index < 0 || index >= items_.Count())
        index = -1;
    items_.SetCurrent(index);
    mirror_->Changed();
}

void TListBox::SetMultiSelect(bool on) {
    if (on == multiSelect_)
        return;
    multiSelect_ = on;
    // These flags count only in multi-select, so clearing them at each switch keeps an old
    // selection from coming back. The current index stays.
    items_.ClearFlag(TItemStrings::kSelected);
    List()->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    mirror_->Changed();
}

bool TListBox::Selected(int index) const {
    // Read in both modes so that a bad index is caught in single selection too.
    unsigned char flags = items_.Flags(index);
    return multiSelect_ ? (flags & TItemStrings::kSelected) != 0 : index == ItemIndex();
}

void TListBox::SetSelected(int index, bool on) {
    items_.Flags(index);  // the index check
    if (multiSelect_)
        items_.SetFlag(index, TItemStrings::kSelected, on);
    else if (on)
        items_.SetCurrent(index);
    else if (index == ItemIndex())
        items_.SetCurrent(-1);
    mirror_->Changed();
}

int TListBox::SelCount() const {
    // Tells a single-selection list from a multi-select one with nothing selected, which gives 0.
    if (!multiSelect_)
        return -1;
    int n = 0;
    for (int i = 0; i < items_.Count(); ++i)
        n += (items_.Flags(i) & TItemStrings::kSelected) ? 1 : 0;
    return n;
}

int TListBox::TopIndex() const {
    // The widget's scroll position counts only while it shows the current state and no request is
    // waiting; otherwise the last known or requested row is the answer.
    if (!mirror_->Stale() && !topPending_ && List()->isVisible()) {
        int row = List()->indexAt(QPoint(0, 0)).row();
        if (row >= 0)
            topIndex_ = row;
    }
    return topIndex_;
}

void TListBox::SetTopIndex(int index) {
    // Only the lower limit is applied here; UpdateWidget applies the upper one, as lines may still
    // be added before then.
    topIndex_ = std::max(0, index);
    topPending_ = true;
    mirror_->Changed();
}

int TListBox::ItemAtPos(int x, int y, bool existing) const {
    // The point must be looked up among the current lines, so waiting changes are shown first.
    // Below the last of 5 items the answer is -1 or, without `existing`, 5, the place for an
    // insertion.
    mirror_->Flush();
    int row = List()->indexAt(QPoint(x, y)).row();
    if (row >= 0)
        return row;
    return existing ? -1 : items_.Count();
}

void TListBox::UpdateWidget() {
    QListWidget* w = List();
    QSignalBlocker block(w);
    // Clearing the widget sends the scroll bar back to the top, so its position is saved here and
    // restored once the lines are in.
    int scroll = w->verticalScrollBar()->value();
    if (itemsStale_) {
        itemsStale_ = false;
        QStringList list;
        list.reserve(items_.Count());
        for (const auto& item : items_.Lines())
            list.append(ToQString(item));
        w->clear();
        w->addItems(list);
    }
    // Repeated at each update because flags can change while the lines stay.
    if (Decorates()) {
        for (int i = 0; i < items_.Count(); ++i)
            DecorateItem(w->item(i), i);
    }
    w->verticalScrollBar()->setValue(scroll);
    w->clearSelection();
    if (multiSelect_) {
        for (int i = 0; i < items_.Count(); ++i) {
            if (items_.Flags(i) & TItemStrings::kSelected)
                w->item(i)->setSelected(true);
        }
        // NoUpdate moves the current row alone; a plain setCurrentRow would replace the selection
        // just made.
        w->setCurrentRow(ItemIndex(), QItemSelectionModel::NoUpdate);
    } else {
        w->setCurrentRow(ItemIndex());
    }
    // Last, so that a requested top row wins over the restored scroll position. For an empty list
    // the index is -1, item() gives null and nothing scrolls.
    if (topPending_) {
        topPending_ = false;
        if (QListWidgetItem* top = w->item(std::min(topIndex_, items_.Count() - 1)))
            w->scrollToItem(top, QAbstractItemView::PositionAtTop);
    }
}

void TListBox::UserSelected(int row) {
    if (mirror_->Stale()) {
        mirror_->Flush();
        return;
    }
    items_.SetCurrent(row);
    // Set before the handlers run, so the release of the same click does not fire OnClick again.
    // Arrow keys also arrive here and count as a click.
    clickedSincePress_ = true;
    FireNotify(OnClick);
}

void TListBox::UserSelectionChanged() {
    if (mirror_->Stale()) {
        mirror_->Flush();
        return;
    }
    QListWidget* w = List();
    // The signal does not say which items changed, so the flags are rebuilt from the widget's
    // whole selection.
    items_.ClearFlag(TItemStrings::kSelected);
    for (QListWidgetItem* item : w->selectedItems())
        items_.SetFlag(w->row(item), TItemStrings::kSelected, true);
    items_.SetCurrent(w->currentRow());
    clickedSincePress_ = true;
    FireNotify(OnClick);
}

// --- TCheckListBox ------------------------------------------------------------------------------------------

TCheckListBox::TCheckListBox(TControl* parent) : TListBox(parent) {
    // itemChanged also fires when the program sets check state, flags or colour; UpdateWidget
    // blocks the signals while DecorateItem does so.
    QObject::connect(List(), &QListWidget::itemChanged, EventContext(),
                     [this](QListWidgetItem* item) { UserToggled(item); });
}

bool TCheckListBox::Checked(int index) const {
    return (items_.Flags(index) & TItemStrings::kChecked) != 0;
}

void TCheckListBox::SetChecked(int index, bool on) {
    items_.SetFlag(index, TItemStrings::kChecked, on);
    StateChanged();
}

bool TCheckListBox::ItemEnabled(int index) const {
    return (items_.Flags(index) & TItemStrings::kDisabled) == 0;
}

void TCheckListBox::SetItemEnabled(int index, bool on) {
    // Stored the other way round, so that a new item, whose flags are 0, is enabled and unchecked.
    items_.SetFlag(index, TItemStrings::kDisabled, !on);
    StateChanged();
}

void TCheckListBox::DecorateItem(QListWidgetItem* item, int index) {
    unsigned char flags = items_.Flags(index);
    bool enabled = (flags & TItemStrings::kDisabled) == 0;
    // A disabled item keeps ItemIsEnabled and can still be selected; it loses only the right to be
    // ticked, and the grey text shows it.
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (enabled)
        f |= Qt::ItemIsUserCheckable;
    item->setFlags(f);
    item->setCheckState((flags & TItemStrings::kChecked) ? Qt::Checked : Qt::Unchecked);
    item->setForeground(enabled ? List()->palette().brush(QPalette::Text)
                                : List()->palette().brush(QPalette::Disabled, QPalette::Text));
}

void TCheckListBox::UserToggled(QListWidgetItem* item) {
    int row = List()->row(item);
    // On a stale list the row may stand for another item, so the tick is ignored; the next update
    // sets the box from the flags again.
    if (row < 0 || row >= items_.Count() || WidgetStale())
        return;
    bool checked = item->checkState() == Qt::Checked;
    // itemChanged covers more than ticks, so only a real difference from the stored flag goes on.
    if (checked == Checked(row))
        return;
    // The widget already shows the tick, so the flag is set directly and the mirror is not marked
    // for it.
    items_.SetFlag(row, TItemStrings::kChecked, checked);
    // A click on a check box selects its item too, as in the classic list (Qt's view leaves the current row where
    // it was): the handlers act on ItemIndex. The click's OnClick follows when the button is released.
    if (row != ItemIndex())
        SetItemIndex(row);
    FireNotify(OnClickCheck);
}

}  // namespace vcl
