/*
 * Turns shortcut keys and mouse choices into menu clicks, and mirrors the menu items into Qt
 * actions, menus and the form's menu bar. An application-wide key filter finds the form that holds
 * the focus, builds a shortcut value and offers it to each form in turn, first to its main menu,
 * then to the handlers registered for it, such as those of popup menus. A changed item tree either
 * rebuilds its own QMenu or makes the form refill its bar, where an active MDI child's menu is
 * merged into the frame's. Items refer to their sub-items without owning them, so destroying
 * either side unlinks the other.
 */
#include "vcl/Menus.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "vcl/ActnList.h"
#include "vcl/Charset.h"
#include "vcl/ComCtrls.h"
#include "vcl/ControlSync.h"
#include "vcl/Dispatch.h"
#include "vcl/Exceptions.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/TestTrace.h"

namespace vcl {

namespace {

// --- Shortcut values and texts -----------------------------------------------------------------------------

struct KeyName {
    unsigned short key;
    const char* name;
};

// The classic names of the keys that are neither letters, digits nor function keys.
constexpr KeyName kKeyNames[] = {{8, "BkSp"},  {9, "Tab"},    {13, "Enter"}, {27, "Esc"},  {32, "Space"},
                                 {33, "PgUp"}, {34, "PgDn"},  {35, "End"},   {36, "Home"}, {37, "Left"},
                                 {38, "Up"},   {39, "Right"}, {40, "Down"},  {45, "Ins"},  {46, "Del"}};

// The function keys run without a gap, so a number is an offset from F1: F5 is 112 + 4 = 116.
constexpr unsigned short kF1 = 112;
constexpr unsigned short kF24 = 135;

// Gives an empty string for a key without a name, which ShortCutToText takes as "no text at all".
std::string KeyText(unsigned short key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= kF1 && key <= kF24)
        return "F" + std::to_string(key - kF1 + 1);
    for (const auto& k : kKeyNames) {
        if (k.key == key)
            return k.name;
    }
    return std::string();
}

// The reverse of KeyText, ignoring letter case; 0 means that the text names no key. A single
// character can only be a letter or digit, so "F" is the letter and "F5" the function key.
unsigned short KeyFromText(const std::string& text) {
    if (text.size() == 1) {
        unsigned char c = UpperChar(static_cast<unsigned char>(text[0]));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return c;
        return 0;
    }
    for (const auto& k : kKeyNames) {
        if (AnsiSameText(text, k.name))
            return k.key;
    }
    // At most two digits may follow the F: "F12" gives 112 + 12 - 1 = 123, while "F25" is read but
    // falls outside 1 to 24 and gives 0.
    if (text.size() <= 3 && (text[0] == 'F' || text[0] == 'f')) {
        int n = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            if (!IsDigit(static_cast<unsigned char>(text[i])))
                return 0;
            n = n * 10 + (text[i] - '0');
        }
        if (n >= 1 && n <= 24)
            return static_cast<unsigned short>(kF1 + n - 1);
    }
    return 0;
}

// Letters, digits and function keys are consecutive in both numberings, so an offset is enough for
// them; the rest are mapped one by one. 0 means no counterpart, and ToKeySequence then returns an
// empty sequence.
int QtKeyFromVirtualKey(unsigned short key) {
    if (key >= 'A' && key <= 'Z')
        return Qt::Key_A + (key - 'A');
    if (key >= '0' && key <= '9')
        return Qt::Key_0 + (key - '0');
    if (key >= kF1 && key <= kF24)
        return Qt::Key_F1 + (key - kF1);
    switch (key) {
        case 8:
            return Qt::Key_Backspace;
        case 9:
            return Qt::Key_Tab;
        case 13:
            return Qt::Key_Return;
        case 27:
            return Qt::Key_Escape;
        case 32:
            return Qt::Key_Space;
        case 33:
            return Qt::Key_PageUp;
        case 34:
            return Qt::Key_PageDown;
        case 35:
            return Qt::Key_End;
        case 36:
            return Qt::Key_Home;
        case 37:
            return Qt::Key_Left;
        case 38:
            return Qt::Key_Up;
        case 39:
            return Qt::Key_Right;
        case 40:
            return Qt::Key_Down;
        case 45:
            return Qt::Key_Insert;
        case 46:
            return Qt::Key_Delete;
        default:
            return 0;
    }
}

// For showing the shortcut beside the caption; the layer dispatches the key itself.
QKeySequence ToKeySequence(TShortCut shortcut) {
    int key = QtKeyFromVirtualKey(shortcut & 0xFF);
    if (!key)
        return QKeySequence();
    Qt::KeyboardModifiers m;
    if (shortcut & scShift)
        m |= Qt::ShiftModifier;
    if (shortcut & scCtrl)
        m |= Qt::ControlModifier;
    if (shortcut & scAlt)
        m |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(m, static_cast<Qt::Key>(key)));
}

// --- Shortcut dispatch ---------------------------------------------------------------------------------------

struct HandlerEntry {
    // Handed out by AddShortCutHandler from 1 upwards, so 0 never matches an entry.
    int id;
    // Compared with the form being asked, never followed as a pointer here.
    TForm* form;
    TShortCutHandler handler;
};

struct ShortCutRegistry {
    std::vector<HandlerEntry> handlers;
    int nextId = 1;
};

// Built at the first call, so it exists even for a caller that runs during static initialisation.
ShortCutRegistry& Registry() {
    static ShortCutRegistry registry;
    return registry;
}

// The innermost form whose window holds `widget`; none for a box or dialog window of its own.
TForm* FormOf(QWidget* widget) {
    // Walks outwards from the widget, so an MDI child is found before the frame around it. The
    // forms are compared before the isWindow test, because a top-level form's own window has to
    // match before the walk stops there.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        for (int i = 0; i < Screen().FormCount(); ++i) {
            TForm* f = Screen().Forms(i);
            if (f->Window() == w)
                return f;
        }
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Installed on the application object, so it sees key presses before the widgets do. Returning
// true consumes the key; each early return of false lets it go on to its widget.
class ShortCutFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // An open menu handles its own keys.
        if (QApplication::activePopupWidget())
            return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        unsigned short key = VirtualKeyFromQt(ke->key());
        if (key == 0)
            return false;
        TForm* form = FormOf(static_cast<QWidget*>(watched));
        if (!form)
            return false;
        // A shortcut that closes the window holding the focus frees it after the key's delivery.
        PlatformEventScope scope;
        const TShortCut shortcut = ShortCut(key, ShiftFromQt(ke->modifiers()));
        // The menus are asked first; the built-in Ctrl+F4 gets its turn only when no form in the
        // chain has used the key.
        return IsShortCut(form, shortcut) || CloseActiveChild(form, shortcut);
    }

private:
    // Ctrl+F4 closes the frame's active child, as the system's own MDI keys do, unless a menu item has it.
    static bool CloseActiveChild(TForm* form, TShortCut shortcut) {
        constexpr unsigned short kF4 = 0x73;
        // The whole value is compared, so Ctrl+Shift+F4 does not match.
        if (shortcut != ShortCut(kF4, ssCtrl))
            return false;
        // The key may arrive in the child or in the frame itself. Both lead to the frame, and from
        // there to its active child; a form outside MDI ends with a null child and leaves the key
        // alone.
        TForm* frame = form->FormStyle() == fsMDIChild ? form->MdiFrame() : form;
        TForm* child = frame && frame->FormStyle() == fsMDIForm ? frame->ActiveMDIChild() : nullptr;
        if (!child)
            return false;
        // The key counts as used once Close has been called, whether or not the child really
        // closes.
        child->Close();
        return true;
    }
};

// Called whenever a menu item is made or a handler is added. If there is no application object
// yet, `installed` stays false and a later call tries again; after that the filter is installed
// once.
void EnsureShortCutFilter() {
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    // Owned by the application object, so that it goes with it rather than outliving it.
    auto* filter = new ShortCutFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// Offers the shortcut to one form: its main menu wins over the registered handlers, and the first
// taker ends the search. A matching menu item uses up the key even if it has nothing to run.
bool HandleShortCutIn(TForm* form, TShortCut shortcut) {
    if (TMainMenu* menu = form->Menu()) {
        if (TMenuItem* item = menu->Items().FindShortCut(shortcut)) {
            item->Click();
            return true;
        }
    }
    // The form's handlers are copied out before any is called, since a handler may add or remove
    // entries and so invalidate a loop over the registry's own vector.
    std::vector<TShortCutHandler> handlers;
    for (const auto& e : Registry().handlers) {
        if (e.form == form)
            handlers.push_back(e.handler);
    }
    for (const auto& h : handlers) {
        if (h(shortcut))
            return true;
    }
    return false;
}

}  // namespace

// The key takes the low byte, from which the other functions read it back with `& 0xFF`; the
// modifier flags are added to it. Shift state other than Shift, Ctrl and Alt is dropped.
TShortCut ShortCut(unsigned short key, TShiftState shift) {
    TShortCut s = key & 0xFF;
    if (shift & ssShift)
        s |= scShift;
    if (shift & ssCtrl)
        s |= scCtrl;
    if (shift & ssAlt)
        s |= scAlt;
    return s;
}

// Takes prefixes off the front until none fits, so modifiers may come in any order and letter
// case. "ctrl+shift+f5" loses "ctrl+", then "shift+", and leaves "f5", key 116. Text without a
// known key gives scNone, even if it had modifiers.
TShortCut TextToShortCut(const std::string& text) {
    TShortCut modifiers = 0;
    std::string rest = text;
    for (;;) {
        auto take = [&](const char* prefix, TShortCut flag) {
            size_t n = std::char_traits<char>::length(prefix);
            // Something must remain after the prefix, so a bare "Ctrl+" is not taken off; it then
            // fails as a key name and the result is scNone.
            if (rest.size() > n && AnsiSameText(rest.substr(0, n), prefix)) {
                modifiers |= flag;
                rest = rest.substr(n);
                return true;
            }
            return false;
        };
        if (!take("Shift+", scShift) && !take("Ctrl+", scCtrl) && !take("Alt+", scAlt))
            break;
    }
    unsigned short key = rest.empty() ? 0 : KeyFromText(rest);
    return key ? static_cast<TShortCut>(key | modifiers) : scNone;
}

// Writes the modifiers in the fixed order Shift, Ctrl, Alt, so text read as "Ctrl+Shift+S" comes
// back as "Shift+Ctrl+S". A key without a name gives an empty string, modifiers included.
std::string ShortCutToText(TShortCut shortcut) {
    std::string key = KeyText(shortcut & 0xFF);
    if (key.empty())
        return std::string();
    std::string text;
    if (shortcut & scShift)
        text += "Shift+";
    if (shortcut & scCtrl)
        text += "Ctrl+";
    if (shortcut & scAlt)
        text += "Alt+";
    return text + key;
}

// Returns the id to pass to RemoveShortCutHandler, or 0 without registering when there is no form.
// The handler stays registered until removed, so whatever it captures must live that long. It
// returns true when it has used the key.
int AddShortCutHandler(TForm* form, TShortCutHandler handler) {
    if (!form)
        return 0;
    EnsureShortCutFilter();
    ShortCutRegistry& r = Registry();
    r.handlers.push_back({r.nextId, form, std::move(handler)});
    return r.nextId++;
}

// An id that is not registered, 0 among them, changes nothing.
void RemoveShortCutHandler(int id) {
    auto& h = Registry().handlers;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const HandlerEntry& e) { return e.id == id; }), h.end());
}

bool IsShortCut(TForm* form, TShortCut shortcut) {
    if (!form || shortcut == scNone)
        return false;
    // The classic order: an MDI child before its frame (a frame's merged menu belongs to its active child),
    // and last the main form, unless a modal window keeps it disabled.
    std::vector<TForm*> chain;
    // For a frame the active child goes in first. For a child the frame follows it, so both cases
    // ask in the same order wherever the focus is.
    if (form->FormStyle() == fsMDIForm) {
        if (TForm* child = form->ActiveMDIChild())
            chain.push_back(child);
        chain.push_back(form);
    } else {
        chain.push_back(form);
        if (form->FormStyle() == fsMDIChild && form->MdiFrame())
            chain.push_back(form->MdiFrame());
    }
    TForm* main = Application().MainForm();
    // The search in the chain keeps the main form from being asked twice when it is itself the
    // frame or the focused form.
    if (main && ModalDepth() == 0 && std::find(chain.begin(), chain.end(), main) == chain.end())
        chain.push_back(main);
    for (TForm* f : chain) {
        if (HandleShortCutIn(f, shortcut))
            return true;
    }
    return false;
}

// --- Menu items ----------------------------------------------------------------------------------------------

TMenuItem::TMenuItem() {
    EnsureShortCutFilter();
    action_ = new QAction();
    // The action is also the context object of the connection, but it outlives the item because it
    // is deleted later; the destructor therefore disconnects it, or this lambda would run with a
    // dangling `this`.
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        // Qt toggles a checkable action by itself; the classic item changes its check mark only when told to.
        SyncChecked();
        Click();
    });
    QObject::connect(action_, &QAction::hovered, action_, [this] { ShowLongHint(GetLongHint(hint_)); });
}

TMenuItem::~TMenuItem() {
    // The link goes first, since its callbacks write to this item. The frame and the parent are
    // then told while the item is still whole: SetWindowMenu calls back into ListWindowsOf, and
    // Remove rebuilds the parent's menu without this entry.
    link_.reset();
    if (windowListFrame_)
        windowListFrame_->SetWindowMenu(nullptr);
    if (parent_)
        parent_->Remove(this);
    // Sub-items are not deleted, only released, so that their own destructors do not call Remove
    // on a parent that is gone.
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
    items_.clear();
    // Deleted later: the item may go while its own action's signal or its menu's loop is still running.
    if (action_) {
        QObject::disconnect(action_, nullptr, nullptr, nullptr);
        // Until the deferred deletion runs, a menu or bar would still show the action, so it is
        // taken off each widget now.
        for (QObject* o : action_->associatedObjects()) {
            if (auto* w = qobject_cast<QWidget*>(o))
                w->removeAction(action_);
        }
        action_->deleteLater();
    }
    if (menu_) {
        // Disconnected before hiding, because closing an open menu emits aboutToHide.
        QObject::disconnect(menu_, nullptr, nullptr, nullptr);
        menu_->hide();
        menu_->deleteLater();
    }
}

void TMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    action_->setSeparator(IsLine());
    ShowCaption();
}

void TMenuItem::SetShortCut(TShortCut shortcut) {
    shortcut_ = shortcut;
    ShowCaption();
}

void TMenuItem::ShowCaption() {
    // A separator with a text is drawn as a section heading: the line has none.
    if (IsLine()) {
        action_->setText(QString());
        return;
    }
    // The shortcut is only shown beside the caption, never registered with Qt: the layer dispatches the key, and
    // Qt would find two items with it (a frame's and its child's, both under the bar that has the focus)
    // ambiguous and run neither.
    QString text = ToQString(caption_);
    // Qt menus show what follows the tab in the shortcut column: "&Open" with Ctrl+O becomes
    // "&Open", a tab, then the platform's own spelling of the shortcut.
    if (shortcut_ != 0)
        text += QChar(u'\t') + ToKeySequence(shortcut_).toString(QKeySequence::NativeText);
    action_->setText(text);
}

// Makes the action agree with `checked_`. An unchecked item is not left checkable, so Qt has
// nothing to toggle when it is clicked; a checked one is toggled off by Qt and set back here
// before Click runs.
void TMenuItem::SyncChecked() {
    if (checked_) {
        action_->setCheckable(true);
        action_->setChecked(true);
    } else {
        action_->setChecked(false);
        action_->setCheckable(false);
    }
}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    SyncChecked();
    // Checking a radio item unchecks the others of its group under the same parent. Their fields
    // are changed directly rather than through SetChecked, as unchecking has no further effect on
    // siblings. Unchecking a radio item selects no other.
    if (checked && radioItem_ && parent_) {
        for (TMenuItem* sibling : parent_->items_) {
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ && sibling->checked_) {
                sibling->checked_ = false;
                sibling->SyncChecked();
            }
        }
    }
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    action_->setEnabled(enabled);
}

void TMenuItem::SetVisible(bool visible) {
    visible_ = visible;
    action_->setVisible(visible);
}

void TMenuItem::SetRadioItem(bool on) {
    radioItem_ = on;
    // An item that was checked before it became a radio item now has to clear its group, which
    // SetChecked does.
    if (on && checked_)
        SetChecked(true);
}

void TMenuItem::SetGroupIndex(int index) {
    groupIndex_ = index;
    // Only the top-level items of a main menu are merged by group, so only they need the bar
    // filled again; deeper down the group matters just for radio items.
    if (parent_ && parent_->mainMenu_)
        parent_->mainMenu_->Changed();
}

void TMenuItem::SetPicture(const TImageList* images, int index) {
    if (!action_)
        return;
    const QPixmap picture = images ? images->Pixmap(index) : QPixmap();
    action_->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    // Set explicitly, because Qt otherwise follows an application-wide or platform setting that
    // may hide menu icons.
    action_->setIconVisibleInMenu(!picture.isNull());
}

bool TMenuItem::HasPicture() const {
    return action_ && !action_->icon().isNull();
}

QAction* TMenuItem::QtAction() const {
    return action_;
}

QMenu* TMenuItem::QtMenu() const {
    return menu_;
}

TAction* TMenuItem::Action() const {
    return link_ ? link_->Action() : nullptr;
}

// Replaces the link to an action; null only drops the old one. The callbacks hold `this` and go
// through the normal setters, so a change in the action also updates the Qt side and the radio
// group.
void TMenuItem::SetAction(TAction* action) {
    link_.reset();
    if (!action)
        return;
    TActionLink::Client client;
    client.caption = [this](const std::string& s) { SetCaption(s); };
    client.hint = [this](const std::string& s) { SetHint(s); };
    client.shortcut = [this](TShortCut s) { SetShortCut(s); };
    client.checked = [this](bool on) { SetChecked(on); };
    client.enabled = [this](bool on) { SetEnabled(on); };
    client.visible = [this](bool on) { SetVisible(on); };
    client.imageIndex = [this](int i) { SetImageIndex(i); };
    link_ = std::make_unique<TActionLink>(action, std::move(client));
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

// Links an item that the caller keeps owning. `index` may equal Count, which appends. Both checks
// throw before anything is changed, and an item must leave its old parent before it can be
// inserted elsewhere.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item)
        return;
    if (item->parent_ || item == this)
        throw Exception("Menu inserted twice");
    if (index < 0 || index > Count())
        throw Exception("Menu index out of range");
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    StructureChanged();
}

void TMenuItem::Delete(int index) {
    if (index < 0 || index >= Count())
        throw Exception("Menu index out of range");
    Remove(items_[static_cast<size_t>(index)]);
}

// Does nothing for an item that is not a direct child. The item itself lives on and can be
// inserted again.
void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
    StructureChanged();
}

void TMenuItem::Clear() {
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
    items_.clear();
    StructureChanged();
}

TMenuItem* TMenuItem::Item(int index) const {
    if (index < 0 || index >= Count())
        throw Exception("Menu index out of range");
    return items_[static_cast<size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// The common end of a mouse choice and a shortcut. OnClick takes precedence over a linked action,
// which runs only when OnClick is not set.
void TMenuItem::Click() {
    if (!enabled_)
        return;
    if (OnClick) {
        // The handler is copied because it may reassign OnClick or free the item while it runs.
        TNotifyEvent handler = OnClick;
        Dispatch([&] { handler(this); });
    } else if (link_) {
        link_->Execute();
    }
}

// The root of a main menu has no drop-down of its own: its items sit in the form's bar, so the
// form must refill that. Any other item, a popup menu's root included, rebuilds its QMenu.
void TMenuItem::StructureChanged() {
    if (mainMenu_) {
        mainMenu_->Changed();
        return;
    }
    RebuildMenu();
}

// Creates the QMenu on first need, which turns the action into a sub-menu entry. QAction does not
// take ownership of it, so the destructor disposes of it.
void TMenuItem::EnsureMenu() {
    if (menu_)
        return;
    menu_ = new QMenu();
    action_->setMenu(menu_.data());
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { MenuOpening(); });
    QObject::connect(menu_, &QMenu::aboutToHide, menu_, [] { ShowLongHint(std::string()); });
}

// An item that never had sub-items stays a plain entry, but once it has a menu it keeps it, even
// when empty.
void TMenuItem::RebuildMenu() {
    if (items_.empty() && !menu_)
        return;
    EnsureMenu();
    // Clearing deletes the actions that the menu owns, such as the window list entries, but not
    // the items' actions, which have no parent.
    menu_->clear();
    for (TMenuItem* item : items_)
        menu_->addAction(item->action_);
}

void TMenuItem::MenuOpening() {
    if (windowListFrame_) {
        // The frame's MDI children, numbered, the active one checked; rebuilt each time the menu opens.
        for (auto& a : windowActions_) {
            // An entry may already be gone, deleted by the clear in RebuildMenu; its pointer is
            // then null.
            if (a) {
                menu_->removeAction(a);
                delete a.data();
            }
        }
        windowActions_.clear();
        TForm* frame = windowListFrame_;
        int number = 0;
        for (int i = 0; i < frame->MDIChildCount(); ++i) {
            TForm* child = frame->MDIChildren(i);
            // Hidden children use up no number: with the second of three hidden, the others are
            // listed as 1 and 2. The separator is added with the first visible child, so an empty
            // list leaves no stray line.
            if (!child->Visible())
                continue;
            if (number == 0)
                windowActions_.push_back(menu_->addSeparator());
            ++number;
            QAction* a = menu_->addAction(ToQString("&" + std::to_string(number) + " " + child->Caption()));
            a->setCheckable(child == frame->ActiveMDIChild());
            a->setChecked(child == frame->ActiveMDIChild());
            // The child may be destroyed between the opening of the menu and the click. Its window
            // is watched instead, and the form pointer is used only while that window exists.
            QPointer<QWidget> alive = child->Window();
            QObject::connect(a, &QAction::triggered, a, [child, alive] {
                if (alive)
                    child->Show();
            });
            windowActions_.push_back(a);
        }
    }
    // The classic item fires OnClick when its sub-menu opens (a chance to bring the sub-items up to date).
    if (OnClick) {
        TNotifyEvent handler = OnClick;
        Dispatch([&] { handler(this); });
    }
    // What the menu shows, for the walks that drive the program from outside: its items' texts in order.
    if (TestTraceOn()) {
        std::string line = "menu: " + caption_;
        for (QAction* a : menu_->actions())
            if (a->isVisible())
                line += " | " + (a->isSeparator() ? std::string("-") : FromQString(a->text()));
        TestTrace(line);
    }
}

// Sets the item's side of the link only; TForm::SetWindowMenu keeps both sides in step. The menu
// must exist even without sub-items, because the window list is filled in when it opens.
void TMenuItem::ListWindowsOf(TForm* frame) {
    windowListFrame_ = frame;
    if (frame)
        EnsureMenu();
}

// Depth first, the item itself before its sub-items, so the first match in menu order wins. A
// disabled match is passed over, and a later enabled item with the same shortcut can still take
// the key.
TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut) {
    if (shortcut == scNone)
        return nullptr;
    if (shortcut_ == shortcut && enabled_ && !IsLine())
        return this;
    for (TMenuItem* item : items_) {
        if (TMenuItem* found = item->FindShortCut(shortcut))
            return found;
    }
    return nullptr;
}

// --- Main menu -----------------------------------------------------------------------------------------------

TMainMenu::TMainMenu() {
    // This back pointer is what sends changes of the top-level items to the form's bar.
    root_.mainMenu_ = this;
}

TMainMenu::~TMainMenu() {
    // Detaching also clears `form_` and refills the bar while the items still exist.
    if (form_)
        form_->SetMenu(nullptr);
    root_.mainMenu_ = nullptr;
}

void TMainMenu::Changed() {
    if (form_)
        form_->UpdateMenuBar();
}

// Merges two top-level lists, either of which may be missing. With own groups 0, 2, 5 and merged
// groups 2, 3 the result is own 0, merged 2, merged 3, own 5: the frame's group 2 is replaced.
std::vector<TMenuItem*> TMainMenu::MergedItems(const TMainMenu* own, const TMainMenu* merged) {
    std::vector<TMenuItem*> a = own ? own->root_.items_ : std::vector<TMenuItem*>();
    std::vector<TMenuItem*> b = merged ? merged->root_.items_ : std::vector<TMenuItem*>();
    std::vector<TMenuItem*> result;
    size_t i = 0;
    size_t j = 0;
    // Both lists go up by GroupIndex. At each step the lower group is taken; where both have it, the merged
    // menu's items take the place of the frame's.
    while (i < a.size() || j < b.size()) {
        // When the own list is used up, the loop condition guarantees that `b[j]` exists. On equal
        // groups the merged menu is chosen.
        bool fromMerged = i >= a.size() || (j < b.size() && b[j]->GroupIndex() <= a[i]->GroupIndex());
        int group = fromMerged ? b[j]->GroupIndex() : a[i]->GroupIndex();
        if (fromMerged) {
            // With `<=` a lower group that follows out of order goes along with the current run,
            // and each round moves at least one index on.
            while (j < b.size() && b[j]->GroupIndex() <= group)
                result.push_back(b[j++]);
            while (i < a.size() && a[i]->GroupIndex() <= group)
                ++i;
        } else {
            while (i < a.size() && a[i]->GroupIndex() <= group)
                result.push_back(a[i++]);
        }
    }
    return result;
}

void TMainMenu::FillMenuBar(QMenuBar* bar, const TMainMenu* own, const TMainMenu* merged) {
    bar->clear();
    // The bar holds the items' own actions, not copies, so a new caption or enabled state shows
    // without filling it again.
    for (TMenuItem* item : MergedItems(own, merged))
        bar->addAction(item->QtAction());
}

// --- Popup menu ----------------------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TForm* owner) : owner_(owner) {
    // The menu is made at once, so that an empty popup menu has one to execute too.
    root_.EnsureMenu();
    // The items' shortcuts work from the owner form without the menu being opened. Without an
    // owner nothing is registered, the id is 0 and the menu has no shortcuts.
    handlerId_ = AddShortCutHandler(owner, [this](TShortCut shortcut) {
        TMenuItem* item = root_.FindShortCut(shortcut);
        if (!item)
            return false;
        item->Click();
        return true;
    });
}

TPopupMenu::~TPopupMenu() {
    // The handler holds `this`, so it must be gone before the menu is.
    RemoveShortCutHandler(handlerId_);
}

// Shows the menu at a screen position and returns when it has closed. OnPopup runs first, so that
// changes it makes to the items are in both the menu and the request's text, which lists the
// visible captions one per line.
void TPopupMenu::Popup(int x, int y) {
    if (OnPopup) {
        TNotifyEvent handler = OnPopup;
        Dispatch([&] { handler(this); });
    }
    ModalRequest request;
    request.kind = ModalKind::PopupMenu;
    request.subject = this;
    for (int i = 0; i < root_.Count(); ++i) {
        TMenuItem* item = root_.Item(i);
        if (!item->Visible())
            continue;
        if (!request.text.empty())
            request.text += "\n";
        request.text += item->Caption();
    }
    // The menu may be gone by the time the callback runs; that then counts as cancelled.
    QPointer<QMenu> menu = root_.QtMenu();
    ExecuteModal(request, [&]() -> int {
        // The chosen item's OnClick runs from its action's signal, before exec returns.
        QAction* chosen = menu ? menu->exec(QPoint(x, y)) : nullptr;
        return chosen ? mrOk : mrCancel;
    });
}

// A form's menu bar is the menus' business: the form keeps which menus it shows, the menus fill its bar.
void TForm::SetMenu(TMainMenu* menu) {
    if (menu_ == menu)
        return;
    if (menu_)
        menu_->form_ = nullptr;
    if (menu && menu->form_)
        menu->form_->SetMenu(nullptr);
    menu_ = menu;
    if (menu_)
        menu_->form_ = this;
    UpdateMenuBar();
}

// Releases the old item before linking the new one, so setting the same item again ends up linked.
// An item being destroyed calls this with null.
void TForm::SetWindowMenu(TMenuItem* item) {
    if (windowMenu_)
        windowMenu_->ListWindowsOf(nullptr);
    windowMenu_ = item;
    if (item)
        item->ListWindowsOf(this);
}

// Brings the bar in line with the form's menu and that of its active MDI child. It does nothing
// while the form is being destroyed.
void TForm::UpdateMenuBar() {
    if (destroying_)
        return;
    if (style_ == fsMDIChild) {
        // A child shows no bar of its own: its menu goes into the frame's.
        if (frame_)
            frame_->UpdateMenuBar();
        return;
    }
    QMainWindow* w = Window();
    if (!w)
        return;
    TForm* child = ActiveMDIChild();
    TMainMenu* merged = child ? child->Menu() : nullptr;
    if (!menu_ && !merged) {
        // QMainWindow::menuBar would create a bar where none exists, so menuWidget is asked
        // instead and a form without menus gets no empty one.
        if (auto* bar = qobject_cast<QMenuBar*>(w->menuWidget())) {
            bar->clear();
            bar->hide();
        }
        return;
    }
    QMenuBar* bar = w->menuBar();
    TMainMenu::FillMenuBar(bar, menu_, merged);
    bar->show();
}

}  // namespace vcl
