#pragma once
// The common controls: page control and tab sheets, tree view, track bar, up-down stepper, progress bar,
// status bar, tool bar with its buttons, and the image list the tool bar draws from. Each keeps the classic
// toolkit's names and fires its events when that toolkit does (see docs/vcl-comctrls.md for the rules).
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "vcl/Guarded.h"

#include "vcl/Controls.h"

class QPainter;
class QPixmap;
class QRect;
class QTabBar;
class QProgressBar;
class QSlider;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vcl {

// ---------------------------------------------------------------------------------------------------------
// Image list: pictures of one size that tool buttons (and menus) show by index.

// The pictures the desktop style draws for common commands.
enum TStandardPicture { spFile, spOpen, spClose, spStop, spQuestion, spInformation, spArrowUp };

class TCanvas;

class TImageList : public TObject {
public:
    TImageList(int width = 16, int height = 16);
    ~TImageList() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const;

    // A picture wider than the list's width is a strip: it adds one image per full width. Returns the index
    // of the first image added.
    int Add(const QPixmap& picture);
    // As Add, with the pixels of `maskColor` made transparent.
    int AddMasked(const QPixmap& picture, TColor maskColor);
    // Loads a BMP (or any picture Qt reads) and adds it; -1 when the file cannot be read as a picture.
    int AddFromFile(const std::string& path, TColor maskColor = clNone);
    // The style's own picture at the list's size.
    int AddStandard(TStandardPicture which);
    // A picture of the list's size that `draw` draws on a transparent ground.
    int AddDrawn(const std::function<void(TCanvas&)>& draw);
    QPixmap Pixmap(int index) const;
    void Delete(int index);
    void Clear();

private:
    int width_;
    int height_;
    std::vector<QPixmap> images_;
};

// ---------------------------------------------------------------------------------------------------------
// Page control and tab sheets. OnChanging and OnChange fire only when the user picks a tab; a page chosen by
// the program (ActivePage, ActivePageIndex) fires neither. A sheet's OnShow and OnHide fire whenever it
// starts or stops showing, whoever changed the page.

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl;

class TTabSheet : public TControl {
public:
    explicit TTabSheet(TPageControl* pageControl);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return pageControl_; }
    void SetCaption(const std::string& caption) override;
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    QWidget* GeometryWidget() const override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

private:
    friend class TPageControl;
    TPageControl* pageControl_;
    Guarded<QWidget> page_;  // the stack's page; the sheet's own widget fills it and may be hidden alone
    bool tabVisible_ = true;
};

class TPageControl : public TControl {
public:
    explicit TPageControl(TControl* parent);
    ~TPageControl() override;

    QWidget* ClientWidget() const override;
    QTabBar* TabBar() const;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void TabVisibilityChanged(TTabSheet* page);
    void UserPickedTab(int index);
    void ShowPage(TTabSheet* page);
    void FitPage(TTabSheet* page);
    void SyncTabBar();
    void FitTabs();
    void Resized() override;
    void FontChanged() override;

    Guarded<QTabBar> tabs_;
    Guarded<QStackedWidget> stack_;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    bool programChange_ = false;
};

// ---------------------------------------------------------------------------------------------------------
// Tree view. The nodes live in C++; the Qt tree mirrors them.

class TTreeView;

class TTreeNode {
public:
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;
    ~TTreeNode();

    std::string Text() const { return text_; }
    void SetText(const std::string& text);
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }

    TTreeNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const;
    bool HasChildren() const { return !children_.empty(); }
    TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    TTreeNode* GetNextSibling() const;
    // The next node in display order (depth first), null after the last.
    TTreeNode* GetNext() const;
    int Index() const;  // among its siblings
    int Level() const;  // 0 for a top-level node
    int AbsoluteIndex() const;

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool selected);
    // Deletes the node and its children.
    void Delete();

    TTreeView* TreeView() const { return owner_; }

private:
    friend class TTreeNodes;
    friend class TTreeView;
    TTreeNode(TTreeView* owner, TTreeNode* parent, const std::string& text, void* data);

    TTreeView* owner_;
    TTreeNode* parent_;
    std::vector<std::unique_ptr<TTreeNode>> children_;
    std::string text_;
    void* data_;
    bool expanded_ = false;
    QTreeWidgetItem* item_ = nullptr;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView* owner) : owner_(owner) {}
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;
    ~TTreeNodes();

    int Count() const;  // every node, at any level
    TTreeNode* Item(int absoluteIndex) const;
    TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }

    // Add: a new last sibling of `sibling` (a top-level node when null). AddChild: a new last child.
    TTreeNode* Add(TTreeNode* sibling, const std::string& text) { return AddObject(sibling, text, nullptr); }
    TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, void* data);
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text) { return AddChildObject(parent, text, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
    void Delete(TTreeNode* node);
    void Clear();

    // The saved form: one node a line, indented by one tab a level, lines ended by CR LF.
    std::string SaveText() const;

private:
    friend class TTreeNode;
    friend class TTreeView;
    std::vector<std::unique_ptr<TTreeNode>>& SiblingsOf(TTreeNode* parent);
    TTreeView* owner_;
    std::vector<std::unique_ptr<TTreeNode>> roots_;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

class TTreeView : public TControl {
public:
    explicit TTreeView(TControl* parent);
    ~TTreeView() override;

    QTreeWidget* Tree() const;
    TTreeNodes& Items() { return items_; }
    const TTreeNodes& Items() const { return items_; }
    TTreeNode* Selected() const { return selected_; }
    // Selecting a node fires OnChange, by program as by the user.
    void SetSelected(TTreeNode* node);
    void FullExpand();
    void FullCollapse();
    int Indent() const;
    void SetIndent(int pixels);
    // Writes SaveText atomically; false when the file cannot be written.
    bool SaveToFile(const std::string& path) const;

    TTVChangedEvent OnChange;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    void NodeRemoved(TTreeNode* node);
    void UserSelected(QTreeWidgetItem* item);

    TTreeNodes items_{this};
    TTreeNode* selected_ = nullptr;
};

// ---------------------------------------------------------------------------------------------------------
// Track bar. OnChange fires whenever the position changes: moved by the user, set by the program, or pulled
// into a new range by Min/Max.

enum TTrackBarOrientation { trHorizontal, trVertical };

class TTrackBar : public TControl {
public:
    explicit TTrackBar(TControl* parent);

    QSlider* Slider() const;
    int Min() const { return min_; }
    void SetMin(int value);  // ignored above Max
    int Max() const { return max_; }
    void SetMax(int value);  // ignored below Min
    int Position() const { return position_; }
    void SetPosition(int value);
    int Frequency() const { return frequency_; }
    void SetFrequency(int ticks);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation orientation);

    TNotifyEvent OnChange;

private:
    void SetParams(int position, int min, int max);
    void UserMoved(int value);

    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int frequency_ = 1;
    TTrackBarOrientation orientation_ = trHorizontal;
};

// ---------------------------------------------------------------------------------------------------------
// Up-down stepper: two arrow buttons. A click moves the position by Increment within Min..Max; OnChanging
// may refuse the move; OnClick then fires with the direction the position moved (btNext up, btPrev down).
// At a limit the position stays and nothing fires. Positions set by the program fire nothing. The
// associated control's text shows the position.

enum TUDBtnType { btNext, btPrev };
enum TUDOrientation { udHorizontal, udVertical };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TUpDown : public TControl {
public:
    explicit TUpDown(TControl* parent);

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Position() const { return position_; }
    void SetPosition(int value);
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation orientation);
    TControl* Associate() const { return associate_; }
    void SetAssociate(TControl* control);

    // The user's click on an arrow.
    void ClickButton(TUDBtnType button);
    QToolButton* ArrowButton(TUDBtnType button) const;

    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;

private:
    void ShowPosition();
    int Clamp(int value) const;

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int increment_ = 1;
    TUDOrientation orientation_ = udVertical;
    TControl* associate_ = nullptr;
    Guarded<QToolButton> next_;
    Guarded<QToolButton> prev_;
};

// ---------------------------------------------------------------------------------------------------------
// Progress bar.

class TProgressBar : public TControl {
public:
    explicit TProgressBar(TControl* parent);

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Position() const { return position_; }
    void SetPosition(int value);  // held within Min..Max
    int Step() const { return step_; }
    void SetStep(int value) { step_ = value; }
    // Advances by Step; past Max it starts over from Min (as the classic bar does).
    void StepIt();
    // Moves by `delta`, held within Min..Max.
    void StepBy(int delta);

private:
    void UpdateBar();
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 10;
};

// ---------------------------------------------------------------------------------------------------------
// Status bar: panels side by side (the last one reaching the right edge), or one simple panel across.
// With AutoHint on it shows the long hint of the control under the mouse, in the simple panel (or the
// first panel when it has panels and is not simple). Aligned to the bottom of its parent by default.

class TStatusBar;

class TStatusPanel {
public:
    std::string Text() const { return text_; }
    void SetText(const std::string& text);
    int Width() const { return width_; }
    void SetWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    int Index() const;

private:
    friend class TStatusPanels;
    explicit TStatusPanel(TStatusBar* owner) : owner_(owner) {}
    TStatusBar* owner_;
    std::string text_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
};

class TStatusPanels {
public:
    explicit TStatusPanels(TStatusBar* owner) : owner_(owner) {}
    TStatusPanel* Add();
    int Count() const { return static_cast<int>(panels_.size()); }
    TStatusPanel* Items(int index) const;  // raises vcl::Exception out of range
    void Delete(int index);
    void Clear();

private:
    friend class TStatusPanel;
    TStatusBar* owner_;
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

class TStatusBar : public TControl {
public:
    explicit TStatusBar(TControl* parent);
    ~TStatusBar() override;

    TStatusPanels& Panels() { return panels_; }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool on);
    std::string SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& text);
    bool AutoHint() const { return autoHint_; }
    void SetAutoHint(bool on);

    // Where panel `index` is drawn (the simple panel when index is -1).
    QRect PanelRect(int index) const;

private:
    friend class TStatusPanel;
    friend class TStatusPanels;
    void Paint(QPainter& painter);
    void HintChanged(const std::string& longHint);
    static void BroadcastHint(const std::string& longHint);

    TStatusPanels panels_{this};
    bool simplePanel_ = false;
    std::string simpleText_;
    bool autoHint_ = false;
};

// ---------------------------------------------------------------------------------------------------------
// Tool bar and tool buttons. The bar lays its visible buttons out left to right in creation order; a
// separator or divider takes its own width (8 by default). A check button toggles its Down state when the
// user clicks it, before OnClick; grouped check buttons next to each other keep at most one down. Caption,
// Hint, Enabled, Visible, Down and OnClick are plain accessors that an action can drive.

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolBar;

class TToolButton : public TControl {
public:
    explicit TToolButton(TToolBar* toolBar);
    ~TToolButton() override;

    QToolButton* Button() const;
    TToolBar* ToolBar() const { return toolBar_; }
    void SetCaption(const std::string& caption) override;
    void SetVisible(bool visible) override;
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    bool Down() const { return down_; }
    void SetDown(bool down);
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool grouped) { grouped_ = grouped; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool on) { allowAllUp_ = on; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    // A picture of the button's own, used when it has no image index.
    void SetPicture(const QPixmap& picture);
    int Index() const;
    // Width of a separator or divider.
    void SetSeparatorWidth(int width);

protected:
    bool HandleMouseClickByFilter() const override { return false; }

private:
    friend class TToolBar;
    void UserClicked();
    void UpdateLook();
    std::vector<TToolButton*> Group();

    TToolBar* toolBar_;
    TToolButtonStyle style_ = tbsButton;
    bool down_ = false;
    bool grouped_ = false;
    bool allowAllUp_ = false;
    int imageIndex_ = -1;
    int separatorWidth_ = 8;
    std::unique_ptr<QPixmap> picture_;
};

class TToolBar : public TControl {
public:
    explicit TToolBar(TControl* parent);
    ~TToolBar() override;

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TToolButton* Buttons(int index) const;
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool on);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int width);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int height);

    // Places the buttons again (after a button was added, shown, hidden or restyled).
    void Arrange();

private:
    friend class TToolButton;
    std::vector<TToolButton*> buttons_;
    TImageList* images_ = nullptr;
    bool flat_ = false;
    bool showCaptions_ = false;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
};

}  // namespace vcl
