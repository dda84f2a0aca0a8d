#pragma once
// Combo boxes, list boxes and check-list boxes. Their items are line lists kept in C++ (indexed access is O(1))
// together with each item's state, and are mirrored into the Qt widget lazily: once per batch of changes while
// it is shown, never while it is hidden. As in the classic toolkit, a combo box's OnChange and a list box's
// OnClick fire on the user's actions only, never when the program sets ItemIndex, Text or the items.
#include <memory>
#include <string>
#include <vector>

#include "vcl/StdCtrls.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace vcl {

// The items of a list control: each item's state (selected, checked, enabled) and the current index follow
// the items through every insert, delete, clear and sort, as the control's own items would.
class TItemStrings : public TStringList {
public:
    enum : unsigned char { kSelected = 1, kChecked = 2, kDisabled = 4 };

    int Add(std::string text) override;
    void Insert(int index, std::string text) override;
    void Delete(int index) override;
    void Clear() override;
    void Sort() override;

    // Throws the list's index error when `index` is not an item.
    unsigned char Flags(int index) const;
    void SetFlag(int index, unsigned char flag, bool on);
    void ClearFlag(unsigned char flag);
    int Current() const { return current_; }
    void SetCurrent(int index) { current_ = index; }
    // Items added from now on take this case (a combo box with upper-case text shows its list so too).
    TEditCharCase charCase = ecNormal;
    // True once after Clear (a combo box then empties its text too).
    bool TakeCleared();

protected:
    // Line by line, so that each item gets its state.
    void AddLines(std::vector<std::string> lines) override { TStrings::AddLines(std::move(lines)); }

private:
    void Inserted(int index);
    std::vector<unsigned char> flags_;
    int current_ = -1;
    bool cleared_ = false;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

// A combo box. csDropDown (and csSimple) has an editable text: its ItemIndex is the item equal to the text, or
// -1. csDropDownList shows the selected item only; setting its Text selects the item with that text (letter
// case ignored) or none. The user's pick fires OnClick, then OnSelect when set, else OnChange; the user's
// typing fires OnChange.
class TComboBox : public TControl {
public:
    explicit TComboBox(TControl* parent);
    ~TComboBox() override;

    // The control owns the list's OnChange.
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return items_.Current(); }
    void SetItemIndex(int index);
    std::string Caption() const override;
    void SetCaption(const std::string& text) override;
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool on) { items_.SetSorted(on); }
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count);
    TEditCharCase CharCase() const { return items_.charCase; }
    void SetCharCase(TEditCharCase c) { items_.charCase = c; }
    void Clear() { items_.Clear(); }

    // The widget, its editor made if the style has one.
    QComboBox* Combo() const;
    int WidgetUpdates() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;

protected:
    bool HandleMouseClickByFilter() const override { return false; }

private:
    void ItemsChanged();
    void UpdateWidget();
    void UserPicked(int index);
    void UserTyped(const std::string& text);
    void ConnectEditor();
    bool Realise();
    void ApplyStyle();
    QComboBox* Box() const;
    int ExactIndex(const std::string& text) const;

    TItemStrings items_;
    std::string text_;  // the edit text of csDropDown and csSimple
    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
    bool itemsStale_ = true;
    bool realised_ = false;  // the widget holds the style (editable or not)
    std::unique_ptr<LazyMirror> mirror_;
};

// A list box. The user's click or keyboard move fires OnClick (a click on the selected item too); the
// program's ItemIndex, Selected and item changes fire nothing. With MultiSelect, ItemIndex is the item with
// the focus and Selected[i] says which items are selected; SelCount is -1 without MultiSelect, as the classic
// list says.
class TListBox : public TControl {
public:
    explicit TListBox(TControl* parent);
    ~TListBox() override;

    // The control owns the list's OnChange.
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return items_.Current(); }
    // An index that is no item selects none.
    void SetItemIndex(int index);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool on) { items_.SetSorted(on); }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on);
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const;
    // Items laid out in this many columns side by side (top to bottom, then the next column; scrolled sideways),
    // each a share of the client width; 0 is the one plain column.
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    // The first item shown.
    int TopIndex() const;
    void SetTopIndex(int index);
    // The item at a point of the list (client coordinates); none: -1 when `existing`, else Count.
    int ItemAtPos(int x, int y, bool existing) const;
    void Clear() { items_.Clear(); }

    QListWidget* List() const;
    int WidgetUpdates() const;

protected:
    bool HandleMouseClickByFilter() const override { return false; }
    void Resized() override;
    // The check-list box shows each item's check mark and enabled state.
    virtual void DecorateItem(QListWidgetItem*, int) {}
    virtual bool Decorates() const { return false; }
    void StateChanged() const;
    bool WidgetStale() const;

    mutable TItemStrings items_;

private:
    void ItemsChanged();
    void UpdateWidget();
    void UserSelected(int row);
    void UserSelectionChanged();

    void LayColumns();

    int columns_ = 0;
    bool multiSelect_ = false;
    bool itemsStale_ = true;
    bool clickedSincePress_ = true;
    mutable int topIndex_ = 0;
    bool topPending_ = false;
    std::unique_ptr<LazyMirror> mirror_;
    std::unique_ptr<EventHook> mouse_;
    std::unique_ptr<EventHook> press_;
};

// A list box with a check mark on each item. The user's toggling of a mark makes its item the ItemIndex, as a
// click on a check box selects its item in the classic list, and fires OnClickCheck (a click's OnClick comes
// after it); Checked and ItemEnabled set by the program fire nothing. A disabled item cannot be ticked by the
// user.
class TCheckListBox : public TListBox {
public:
    explicit TCheckListBox(TControl* parent);

    bool Checked(int index) const;
    void SetChecked(int index, bool on);
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool on);

    TNotifyEvent OnClickCheck;

protected:
    void DecorateItem(QListWidgetItem* item, int index) override;
    bool Decorates() const override { return true; }

private:
    void UserToggled(QListWidgetItem* item);
};

}  // namespace vcl
