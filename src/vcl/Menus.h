#pragma once
// Menus of the classic toolkit: menu items with accelerators, shortcuts, check marks and radio groups, the
// main menu of a form (shown as its window's menu bar, an MDI child's merged into its frame's) and popup menus.
// Menu items are members of their window: a menu links them, it never owns them.
//
// Shortcuts are dispatched by the layer, not by Qt's shortcut map: a key pressed in a form is offered to the
// menus and action lists of the form, of its MDI frame (an MDI frame offers it to its active child first) and
// last of the main form while no modal window is open, as the classic toolkit does. Qt would find the same
// shortcut in two profile windows (or in a child and its frame) ambiguous and run neither.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "vcl/Guarded.h"

#include "vcl/Controls.h"

class QAction;
class QMenu;
class QMenuBar;

namespace vcl {

class TAction;
class TActionLink;
class TForm;
class TMainMenu;
class TPopupMenu;

// The classic shortcut: a virtual-key code in the low byte and the modifier flags above it.
using TShortCut = unsigned short;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(unsigned short key, TShiftState shift);
// "Ctrl+O", "Shift+F1", "F1", "Del"... (letter case ignored); 0 for a text that names no shortcut.
TShortCut TextToShortCut(const std::string& text);
std::string ShortCutToText(TShortCut shortcut);

class TMenuItem : public TObject {
public:
    TMenuItem();
    ~TMenuItem() override;
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // "&" marks the accelerator; "-" makes the item a separator line.
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool IsLine() const { return caption_ == "-"; }
    TShortCut ShortCut() const { return shortcut_; }
    void SetShortCut(TShortCut shortcut);
    void SetShortCut(const std::string& text) { SetShortCut(TextToShortCut(text)); }
    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the radio items of its group among its siblings.
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool on);
    // The radio group among siblings; for the top items of a main menu, the place in an MDI menu merge.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    // "short|long": the long part goes to the status bar while the item is highlighted.
    std::string Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    // The item's name in its form's design, by which code that applies texts finds it.
    std::string Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }

    // A linked item shows the action's caption, hint, shortcut and states and runs the action when clicked.
    // A property set on the item itself stays until the action's own value of that property changes.
    TAction* Action() const;
    void SetAction(TAction* action);

    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Delete(int index);  // unlinks the item, as Remove
    void Remove(TMenuItem* item);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Item(int index) const;
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return parent_; }

    // As a choice of the user: OnClick, or the linked action when the item has no OnClick of its own.
    // A disabled item does nothing.
    void Click();
    // Fires when the user chooses the item; for an item with sub-items, when its sub-menu opens.
    TNotifyEvent OnClick;

    // The Qt side, for the form layer and tests. The menu exists once the item has sub-items.
    QAction* QtAction() const;
    QMenu* QtMenu() const;
    // The layer's glue for TForm::SetWindowMenu: the frame's MDI children are listed at the end of the sub-menu.
    void ListWindowsOf(TForm* frame);
    // The enabled item with `shortcut` in this item's tree (the item itself included), or null.
    TMenuItem* FindShortCut(TShortCut shortcut);

private:
    friend class TMainMenu;
    friend class TPopupMenu;
    void EnsureMenu();
    void RebuildMenu();
    void StructureChanged();
    void SyncChecked();
    // The caption, with the shortcut after a tab (the menu shows it at the right).
    void ShowCaption();
    void MenuOpening();
    void ApplyActionChecked(bool checked);

    Guarded<QAction> action_;
    Guarded<QMenu> menu_;
    TMenuItem* parent_ = nullptr;
    TMainMenu* mainMenu_ = nullptr;  // set on the root item of a main menu
    std::vector<TMenuItem*> items_;
    std::string caption_;
    std::string hint_;
    std::string name_;
    TShortCut shortcut_ = 0;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    int tag_ = 0;
    int imageIndex_ = -1;
    std::unique_ptr<TActionLink> link_;
    TForm* windowListFrame_ = nullptr;
    std::vector<Guarded<QAction>> windowActions_;
};

// A form's menu bar. Attached with TForm::SetMenu; an MDI child's menu merges into its frame's bar while the
// child is the active one: its top items replace the frame's items of the same GroupIndex and go between the
// others in GroupIndex order.
class TMainMenu : public TObject {
public:
    TMainMenu();
    ~TMainMenu() override;
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;

    TMenuItem& Items() { return root_; }
    const TMenuItem& Items() const { return root_; }
    TForm* Form() const { return form_; }

    // The top items a frame shows with `merged` (an active child's menu, or null) merged in.
    static std::vector<TMenuItem*> MergedItems(const TMainMenu* own, const TMainMenu* merged);
    // Puts those items into `bar`.
    static void FillMenuBar(QMenuBar* bar, const TMainMenu* own, const TMainMenu* merged);

private:
    friend class TForm;
    friend class TMenuItem;
    void Changed();
    TMenuItem root_;
    TForm* form_ = nullptr;
};

// A popup (right-click) menu. Popup goes through the modal seam: a test script's step receives the popup menu
// as the request's subject and may click one of its items; the request's text lists the shown top captions.
class TPopupMenu : public TObject {
public:
    // Item shortcuts work while `owner` is active.
    explicit TPopupMenu(TForm* owner = nullptr);
    ~TPopupMenu() override;
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    TMenuItem& Items() { return root_; }
    // Whether a right click on a control that has this menu opens it.
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool on) { autoPopup_ = on; }
    // Fires OnPopup, then shows the menu at screen position (x, y) until an item is chosen or it is dismissed.
    void Popup(int x, int y);
    TNotifyEvent OnPopup;

    // Lets a control that shows this menu notice when it is gone.
    std::weak_ptr<void> Token() const { return alive_; }

private:
    TMenuItem root_;
    TForm* owner_ = nullptr;
    bool autoPopup_ = true;
    int handlerId_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Components with shortcuts besides the main menu (popup menus, action lists) register with their form. A
// handler runs the command and answers true when it has an enabled command for the shortcut.
using TShortCutHandler = std::function<bool(TShortCut shortcut)>;
int AddShortCutHandler(TForm* form, TShortCutHandler handler);
void RemoveShortCutHandler(int id);
// Offers a shortcut pressed in `form` to the menus and action lists in the classic order; true when a
// command ran (the key is then consumed).
bool IsShortCut(TForm* form, TShortCut shortcut);

}  // namespace vcl
