#pragma once
// The standard controls: labels, edits, memos and rich edits, buttons, check boxes, radio buttons and groups,
// group boxes and panels, each backed by a Qt widget and firing its events when the classic toolkit does:
// - an edit's OnChange fires on the user's edits and when the program sets a different text; a handler that
//   rewrites the text gets one nested OnChange and no more;
// - a check box fires OnClick whenever Checked changes, by the user or the program; a radio button when it
//   becomes checked; a radio group when its ItemIndex moves to another item, by the user or the program;
// - a memo keeps its lines in C++ and copies them into its widget only while the widget is shown.
// (Combo boxes, list boxes and check-list boxes are in ListControls.h.)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/StringList.h"

class QLabel;
class QSize;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QCheckBox;
class QRadioButton;
class QGroupBox;

namespace vcl {

class EventHook;
class LazyMirror;
class TCanvas;
class TForm;
class TImageList;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// The form a control sits on (the nearest TForm among its parents), or null.
TForm* ParentFormOf(const TControl* control);
// A caption as shown where "&" marks an accelerator: "&&" shows one "&", a single "&" disappears.
std::string StripAccelChars(const std::string& caption);
// Gives the auto-sized labels inside `within` that are not yet on screen the size of their text now (before a
// capture or a fit check).
void SettlePendingLabels(const QWidget* within);

class TLabel : public TControl {
public:
    explicit TLabel(TControl* parent);
    ~TLabel() override;

    void SetCaption(const std::string& caption) override;
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Reading or setting the bounds first gives the label the size its text is waiting for.
    QWidget* GeometryWidget() const override;
    QWidget* ClientWidget() const override;

protected:
    void FontChanged() override;
    void ColorChanged() override;

private:
    struct LineWidths;
    friend void SettlePendingLabels(const QWidget* within);
    QLabel* Label() const;
    void AdjustBounds();
    void Settle() const;
    void Measure();
    QSize TextSize();

    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool measurePending_ = false;
    std::unique_ptr<EventHook> hook_;
    std::unique_ptr<LineWidths> lineWidths_;
};

class TEdit : public TControl {
public:
    explicit TEdit(TControl* parent);

    // Caption and Text are the edit's text.
    std::string Caption() const override;
    void SetCaption(const std::string& text) override;
    int MaxLength() const { return maxLength_; }  // 0: no limit
    void SetMaxLength(int length);
    bool ReadOnly() const;
    void SetReadOnly(bool on);
    char PasswordChar() const { return passwordChar_; }  // 0: the text shows
    void SetPasswordChar(char c);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);

    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    std::string SelText() const;
    void SetSelText(const std::string& text);
    void SelectAll();
    void Clear() { SetCaption(std::string()); }

    QLineEdit* Editor() const;

    TNotifyEvent OnChange;

private:
    void UserEdited();
    void Change();
    std::string Fitted(std::string text) const;  // case and length rules applied

    int maxLength_ = 0;
    char passwordChar_ = 0;
    TEditCharCase charCase_ = ecNormal;
    int changeDepth_ = 0;
};

// A memo keeps its lines in C++ (Lines() is a plain line list, O(1) by index) and mirrors them into its
// QPlainTextEdit lazily: once per batch of changes while the widget is shown, never while it is hidden. What
// the user types flows back into Lines. Selection positions count a line break as two characters (CR LF).
class TMemo : public TControl {
public:
    explicit TMemo(TControl* parent);
    ~TMemo() override;

    // The control owns the list's OnChange; put your handler in the memo's OnChange.
    TStrings& Lines();
    const TStrings& Lines() const;
    // The lines joined, each followed by CR LF.
    std::string Caption() const override;
    void SetCaption(const std::string& text) override;
    void Clear() { Lines().Clear(); }

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    // The distance between two tab stops, in pixels.
    int TabWidth() const;
    void SetTabWidth(int pixels);
    int MaxLength() const { return maxLength_; }  // what the user may type; 0: no limit
    void SetMaxLength(int length) { maxLength_ = length; }

    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    std::string SelText() const;
    void SetSelText(const std::string& text);
    void SelectAll();
    void CopyToClipboard();

    QPlainTextEdit* Editor() const;
    // How many times the lines were copied into the widget (a hidden memo: never).
    int WidgetUpdates() const;

    TNotifyEvent OnChange;

private:
    void LinesChanged();
    void UpdateWidget();
    void UserEdited();
    void PullFromWidget() const;
    void ClampTyped();
    int ToWidgetPos(int pos) const;
    int FromWidgetPos(int pos) const;

    mutable TStringList lines_;
    mutable bool widgetNewer_ = false;  // the user edited: the widget holds the newer text
    mutable bool pulling_ = false;
    std::unique_ptr<LazyMirror> mirror_;
    std::unique_ptr<EventHook> mouse_;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    int maxLength_ = 0;
    int lastEditPos_ = 0;
    int lastEditAdded_ = 0;
};

// A rich edit keeps paragraphs as its lines. Files are read and written through the hooks below, so the RTF
// codec plugs in without this unit depending on it; they default to plain text.
class TRichEdit : public TMemo {
public:
    explicit TRichEdit(TControl* parent);
    bool LoadFromFile(const std::string& path);
    bool SaveToFile(const std::string& path) const;
    // Prints the lines under `title` through RichEditPrintHook; false when nothing can print.
    bool Print(const std::string& title) const;
};

using ParagraphLoader = std::function<bool(const std::string& path, TStrings& paragraphs)>;
using ParagraphSaver = std::function<bool(const std::string& path, const TStrings& paragraphs)>;
using RichEditPrinter = std::function<bool(const std::string& title, const TStrings& lines)>;
extern ParagraphLoader RtfLoadParagraphs;
extern ParagraphSaver RtfSaveParagraphs;
extern RichEditPrinter RichEditPrintHook;
// The defaults the hooks go back to at every reset of the global state.
bool DefaultLoadParagraphs(const std::string& path, TStrings& paragraphs);
bool DefaultSaveParagraphs(const std::string& path, const TStrings& paragraphs);

// A push button. A click sets the owning form's ModalResult to the button's when it is not mrNone (before
// OnClick, as the classic button does). Enter anywhere on the form clicks its Default button, Esc its Cancel
// button, unless the focused control uses the key itself.
class TButton : public TControl {
public:
    explicit TButton(TControl* parent);
    ~TButton() override;

    void SetCaption(const std::string& caption) override;
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on);
    void Click() override;

    QPushButton* Button() const;

protected:
    bool HandleMouseClickByFilter() const override { return false; }
    void WatchFormKeys();

private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
    std::unique_ptr<EventHook> showHook_;
};

// A button with a kind (its standard caption, modal result and default/cancel role) and an optional glyph.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TControl* parent);

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    std::string Glyph() const { return glyph_; }
    // A picture file; its bottom-left pixel's colour is transparent, as the classic glyph's. False when it
    // cannot be read (the button then has no glyph).
    bool SetGlyph(const std::string& path);
    // A picture drawn by the program on a transparent ground of width x height.
    void SetDrawnGlyph(int width, int height, const std::function<void(TCanvas&)>& draw);
    // bkClose closes the form instead of firing OnClick, as the classic close button does.
    void Click() override;

private:
    void UpdateIcon();
    TBitBtnKind kind_ = bkCustom;
    std::string glyph_;
};

// A tool-bar style button that takes no focus. With a GroupIndex above 0 it stays down when clicked; the
// buttons of one group in the same parent are exclusive, and with AllowAllUp a down button comes up again.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TControl* parent);

    void SetCaption(const std::string& caption) override;
    bool Flat() const { return flat_; }
    void SetFlat(bool on);
    bool Down() const { return down_; }
    void SetDown(bool down);  // fires no event
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool on);  // for the whole group, as the classic button does
    std::string Glyph() const { return glyph_; }
    // A picture file; an empty path clears the button's picture, whether a file's or a drawn one.
    bool SetGlyph(const std::string& path);
    bool HasPicture() const { return picture_; }
    // The one way to give the button a picture drawn by the program: on a transparent ground of width x height.
    void SetDrawnGlyph(int width, int height, const std::function<void(TCanvas&)>& draw);

    QToolButton* Button() const;

protected:
    bool HandleMouseClickByFilter() const override { return false; }

private:
    std::vector<TSpeedButton*> Group() const;
    void ShowDown();
    void UserClicked();
    bool flat_ = false;
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    std::string glyph_;
    bool picture_ = false;
};

// OnClick fires whenever Checked (State) changes, whether the user clicked or the program set it.
class TCheckBox : public TControl {
public:
    explicit TCheckBox(TControl* parent);

    void SetCaption(const std::string& caption) override;
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool on) { SetState(on ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool on) { allowGrayed_ = on; }

    QCheckBox* Box() const;

protected:
    bool HandleMouseClickByFilter() const override { return false; }

private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
};

// Checking a radio button unchecks the radio buttons of the same parent; OnClick fires when it becomes
// checked, by the user or the program.
class TRadioButton : public TControl {
public:
    explicit TRadioButton(TControl* parent);

    void SetCaption(const std::string& caption) override;
    bool Checked() const { return checked_; }
    void SetChecked(bool on);

    QRadioButton* Button() const;

protected:
    bool HandleMouseClickByFilter() const override { return false; }

private:
    void ShowChecked();
    bool checked_ = false;
};

// A framed container with a caption; child controls go inside, placed from its top-left corner.
class TGroupBox : public TControl {
public:
    explicit TGroupBox(TControl* parent);
    void SetCaption(const std::string& caption) override;
    QGroupBox* Box() const;
};

// A container with bevels and a caption drawn in its middle (or at the side its Alignment says).
class TPanel : public TControl {
public:
    explicit TPanel(TControl* parent);

    void SetCaption(const std::string& caption) override;
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    ~TPanel() override;

private:
    friend class PanelWidget;
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    TAlignment alignment_ = taCenter;
};

// A group box of radio buttons, one per item, in Columns columns (filled column by column). ItemIndex -1
// selects none. OnClick fires when ItemIndex moves to another item, by the user's click or the program's
// SetItemIndex (never for -1, nor when the items change), as the classic radio group does.
class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TControl* parent);
    ~TRadioGroup() override;

    void SetCaption(const std::string& caption) override;
    // The control owns the list's OnChange.
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    int ItemIndex() const { return itemIndex_; }
    // Out of range values go to the nearest end (-1 or the last item), as the classic group does.
    void SetItemIndex(int index);

    QGroupBox* Box() const;
    // The buttons as shown (brought up to date first).
    std::vector<QRadioButton*> Buttons();

protected:
    // A click on the group's empty area selects nothing and fires nothing.
    bool HandleMouseClickByFilter() const override { return false; }

private:
    void ItemsChanged();
    void UpdateWidget();
    void ShowChecks();
    void ButtonClicked(int index);

    TStringList items_;
    int columns_ = 1;
    int itemIndex_ = -1;
    bool itemsStale_ = true;
    std::vector<QRadioButton*> buttons_;
    std::unique_ptr<LazyMirror> mirror_;
};

}  // namespace vcl
