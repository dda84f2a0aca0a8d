#pragma once
// The control base of the form layer. A control wrapper is a member of its window and holds its Qt widget
// through a guarded pointer (Guarded.h); Qt owns the widget through its parent. Properties are accessor pairs, events
// are std::function members named as in the classic toolkit, fired through the layer's dispatch.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "vcl/Guarded.h"

#include "vcl/Colors.h"
#include "vcl/Font.h"
#include "vcl/Object.h"

class QObject;
class QRect;
class QWidget;

namespace vcl {

class ControlEvents;
class TPopupMenu;

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
using TShiftState = unsigned;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// Key codes are the classic virtual-key codes (VK_RETURN 13, VK_ESCAPE 27, VK_F1 112, 'A'..'Z', '0'..'9').
using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// Where a caption or text sits (labels, panels, status panels).
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TCursor : int {
    crDefault = 0,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crHourGlass = -11,
    crNo = -18,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22
};

// Splits a "short|long" hint.
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

class TControl : public TObject {
public:
    // Takes the widget; it goes into the parent's client area (a control without parent owns its widget).
    TControl(TControl* parent, QWidget* widget);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    QWidget* Widget() const;
    // The widget that carries the control's position and size (an MDI child's frame, say).
    virtual QWidget* GeometryWidget() const;
    // The widget that holds the child controls.
    virtual QWidget* ClientWidget() const;

    TControl* Parent() const { return parent_; }
    void SetParent(TControl* parent);
    const std::vector<TControl*>& Controls() const { return children_; }

    std::string Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    virtual std::string Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);
    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }

    std::string Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on);

    virtual bool Visible() const;
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const;
    virtual void SetEnabled(bool enabled);

    int Left() const;
    int Top() const;
    // A window's width is that of its own layout, without the room a long title takes beside it (Forms.h).
    virtual int Width() const;
    int Height() const;
    void SetLeft(int x) { SetBounds(x, Top(), Width(), Height()); }
    void SetTop(int y) { SetBounds(Left(), y, Width(), Height()); }
    void SetWidth(int w) { SetBounds(Left(), Top(), w, Height()); }
    void SetHeight(int h) { SetBounds(Left(), Top(), Width(), h); }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const;
    virtual int ClientHeight() const;
    virtual void SetClientWidth(int w);
    virtual void SetClientHeight(int h);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // The menu a right click opens (when its AutoPopup is on); null when none or once it is freed.
    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* menu);

    // The control's place in its parent's tab list, which Tab walks (from 0; the order of creation until set:
    // setting a place moves the control there and the others after it one on), and whether Tab stops at it.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on);

    bool Focused() const;
    virtual void SetFocus();
    bool CanFocus() const;
    void BringToFront();
    void SendToBack();
    virtual void Invalidate();
    virtual void Repaint();
    void Update() { Repaint(); }

    // Fires OnClick as a click of the user would.
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnResize;

    // Lays out the aligned children of the client area (called when it changes size).
    void Realign();

protected:
    friend class ControlEvents;
    // Hooks for the event filter; a subclass returns true when it consumed the event.
    virtual bool HandleMouseClickByFilter() const { return true; }
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void Resized();
    // What is left of the client area after the aligned children (an MDI frame puts its client there).
    virtual void AlignClientArea(const QRect& remaining) { (void)remaining; }
    QObject* EventContext() const;  // the context object of this wrapper's signal connections
    void FireNotify(const TNotifyEvent& event);

    Guarded<QWidget> widget_;

private:
    void GiveFont();
    void AddChild(TControl* child);
    void RemoveChild(TControl* child);

    // Gives the widgets of the tab list that order in Qt's focus chain.
    void ChainTabOrder();

    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;
    std::vector<TControl*> tabList_;  // the children in tab order
    bool tabStop_ = true;
    int tabFocusPolicy_ = -1;  // the widget's own focus policy, kept when a tab stop is taken away
    Guarded<ControlEvents> events_;
    std::string name_;
    std::string caption_;
    std::string hint_;
    bool showHint_ = true;
    int tag_ = 0;
    TAlign align_ = alNone;
    TColor color_ = clBtnFace;
    TFont font_;
    // What the widget was last given of the font: a setting that changes neither face nor colour (a window
    // setting "Arial" at 11 pixels over the default) asks Qt for nothing.
    std::string givenFace_;
    int givenHeight_ = 0;
    TFontStyles givenStyle_ = 0;
    TColor givenTextColor_ = clNone;
    bool textColorGiven_ = false;
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
    std::weak_ptr<void> popupAlive_;
    bool inRealign_ = false;
};

// Shows `cursor` (the hourglass by default) over a control for the life of the object, then gives the control
// its previous cursor back, however the block is left.
class TWaitCursor {
public:
    explicit TWaitCursor(TControl& control, TCursor cursor = crHourGlass)
        : control_(control), saved_(control.Cursor()) {
        control_.SetCursor(cursor);
    }
    ~TWaitCursor() { control_.SetCursor(saved_); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    TControl& control_;
    TCursor saved_;
};

// The control whose long hint the mouse is over; the status bar's automatic hints and the application's
// hint event follow it.
using THintEvent = std::function<void(const std::string& longHint)>;
void AddHintObserver(THintEvent observer);
std::string CurrentLongHint();
// Shows a long hint from elsewhere than a control (a highlighted menu item); empty clears it.
void ShowLongHint(const std::string& longHint);

}  // namespace vcl
