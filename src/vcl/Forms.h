#pragma once
// Forms: top-level windows, modal forms, the MDI frame and its children, and the application object.
// "Activation" is the classic toolkit's: a form becomes the active one of this program after another of its
// forms. A message box, a file dialog or a switch from another application never fires OnActivate, and the
// first OnActivate after the first show is made by the layer, whatever the platform plugin does.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "vcl/Guarded.h"

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/LazyForm.h"
#include "vcl/Modal.h"

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace vcl {

class FormWidget;
class PaintSurface;
class TCanvas;
class TMainMenu;
class TMenuItem;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

enum TFormStyle { fsNormal, fsMDIForm, fsMDIChild, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// poDefault: an MDI child first shown takes the frame's default place and size (cascaded, three quarters of the
// frame's client area), as the classic frame gives a child whose form leaves them to it.
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter, poDefault };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TTileMode { tbHorizontal, tbVertical };

class TForm : public TControl {
public:
    // An MDI child is placed in the frame given as `mdiFrame` (the application's main form when null).
    explicit TForm(TFormStyle style = fsNormal, TForm* mdiFrame = nullptr);
    ~TForm() override;

    QWidget* ClientWidget() const override;
    QMainWindow* Window() const;

    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

    TFormStyle FormStyle() const { return style_; }
    TFormBorderStyle BorderStyle() const { return border_; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    // The state the window takes when it is next shown, without showing it now (while it is being built).
    void SetInitialWindowState(TWindowState state);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    // The help topic of the window; 0 for none.
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }

    // An MDI child is shown and hidden through its sub-window frame.
    bool Visible() const override;
    void SetVisible(bool visible) override;
    // Show, Hide, Close and ShowModal are virtual, as in the classic toolkit: a window that stands in for
    // one of them is reached through a TForm* too.
    virtual void Show();
    virtual void Hide() { SetVisible(false); }
    // Runs OnCloseQuery and OnClose, then hides, frees or minimises as the close action says.
    virtual void Close();
    virtual int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    bool Modal() const { return inModal_; }
    // Frees the form once no handler runs any more (the classic Release).
    void Release();

    QWidget* GeometryWidget() const override;
    int Width() const override;
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int w) override;
    void SetClientHeight(int h) override;

    bool Active() const;
    // True while this form becomes the active one again because a modal form shown over it has closed: its
    // OnActivate then runs on a window the user has not left.
    bool ReturningFromModal() const;
    void BringToFront();

    // The client area's canvas: a picture of the client area at scale 1 that the window shows (PaintBox.h).
    TCanvas& Canvas();
    PaintSurface& Surface() { return *surface_; }
    const PaintSurface& Surface() const { return *surface_; }
    // Erases the client area (and repaints its paint boxes) at the next paint, firing OnPaint.
    void Invalidate() override;
    void Repaint() override;

    // The form's main menu, shown as the window's menu bar; an MDI child's merges into its frame's bar while
    // the child is the active one.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    // The menu item of an MDI frame under which the open children are listed.
    TMenuItem* WindowMenu() const { return windowMenu_; }
    void SetWindowMenu(TMenuItem* item);

    // MDI frame.
    QMdiArea* MdiArea() const;
    TForm* ActiveMDIChild() const;
    int MDIChildCount() const;
    TForm* MDIChildren(int index) const;
    void Cascade();
    // Lays the shown children out one above the other (tbHorizontal) or side by side (tbVertical).
    void Tile();
    TTileMode TileMode() const { return tileMode_; }
    void SetTileMode(TTileMode mode) { tileMode_ = mode; }
    void ArrangeIcons();
    void Next();
    void Previous();
    TForm* MdiFrame() const { return frame_; }

    TNotifyEvent OnCreate;  // fired by CreateForm (the constructor of a derived form runs before it is set)
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;

    // The layer's own entry points (public for the window system glue and the menu unit).
    void FireActivate();
    void FireDeactivate();
    bool CloseByUser();  // the close box: true when the window may close
    void FireShow();
    void FireHide();
    void FirePaint();
    void ChildActivated(TForm* child);
    void BeforeDestruction() override;
    // Ends a real modal loop once ModalResult is set.
    void CheckModalEnd();
    // Shows the form's menu, with the active child's merged into a frame's (the menu unit calls it on changes).
    void UpdateMenuBar();
    // A window keeps the width its content needs, and the window manager shortens a longer title. A small window
    // whose title is its only label (the dive-computer panel, the clock) asks for its whole title instead: it
    // widens, its client area centred in the wider window, the form's layout, Width and ClientWidth kept. Leading:
    // the client area stays at the window's left, the margin on its right (a panel whose right part other windows
    // may come to cover, as the dive-computer panel below the charts placed from the screen's right edge).
    enum class TitleFitContent { Centred, Leading };
    bool TitleFit() const { return titleFit_; }
    TitleFitContent TitleContent() const { return titleFitContent_; }
    void SetTitleFit(bool on, TitleFitContent content = TitleFitContent::Centred);
    // Widens a window that fits its title (TitleFit) whose title the window manager would cut, by a margin on
    // each side of its client area. Where the screen has no room for the whole title, the title is shortened
    // with an ellipsis instead. Done as the window shows, takes a title or a size, and when the window manager
    // has lost the widening.
    void FitTitleBar();
    // The margin beside the client area that the title takes, both sides together (0 for a title that fits).
    int TitleRoom() const { return titleRoom_; }
    // Whether the window on screen is wider than the width last asked for its title (the user widened it).
    bool WidenedByUser() const;
    // The width the window takes on screen: its own width, or, fitting its title, its title bar's when wider.
    // A window placed against the screen's right edge is placed by this width, so that its title fits there.
    int TitledWidth() const;

protected:
    void AlignClientArea(const QRect& remaining) override;

private:
    void Activate();
    void RunClose(TCloseAction& action);
    void FinishClose(TCloseAction action);
    int RunModalLoop();
    int TitleRoomFor(int left, int width) const;
    // Whether the window fits its title now: asked for, a top-level framed window with a title, not maximised.
    bool WidensForTitle() const;
    // The title's margin beside the client area, on its two sides or on its right (TitleFitContent).
    void SetTitleMargin(int margin);
    void FitTitleBarAt(int left);
    void SetTitleRoom(int room);
    void ShowTitle();

    TFormStyle style_;
    TFormBorderStyle border_ = bsSizeable;
    TPosition position_ = poDesigned;
    bool keyPreview_ = false;
    int helpContext_ = 0;
    int modalResult_ = mrNone;
    bool inModal_ = false;
    bool closing_ = false;
    bool destroying_ = false;
    TMainMenu* menu_ = nullptr;
    TMenuItem* windowMenu_ = nullptr;
    TTileMode tileMode_ = tbHorizontal;
    Guarded<QWidget> client_;
    Guarded<QMdiArea> mdiArea_;
    Guarded<QMdiSubWindow> subWindow_;
    TForm* frame_ = nullptr;
    Guarded<QWidget> lastActiveChildWidget_;
    TForm* lastActiveChild_ = nullptr;
    std::vector<TForm*> children_;
    std::string caption_;
    bool shownOnce_ = false;
    bool titleFit_ = false;
    TitleFitContent titleFitContent_ = TitleFitContent::Centred;
    int titleRoom_ = 0;
    int askedWidth_ = 0;  // the window's width with its title room, as last asked of the window manager
    void* modalLoop_ = nullptr;
    std::unique_ptr<PaintSurface> surface_;
};

// The client width a top-level window needs for the window manager to show `caption` whole in its title bar: the
// text in the title font, with room for the icon and the three buttons the window managers draw beside it.
int TitleBarWidth(const std::string& caption);

// Where the program's windows open: the screen rectangle of the main form's client area (a frame's MDI area,
// below its menu and tool bars) while the main form is shown, else the screen's work area, as it is for the
// main form itself (`placed`).
TRect MainFormClientArea(const TForm* placed = nullptr);
// Moves top-level `window`, without sizing it, so that it lies inside `area` with the title bar and borders
// the window manager draws around it (taken as 24 and 4 pixels until it has drawn them); a window larger than
// the area keeps its top left corner inside it.
void MoveInto(TForm& window, const TRect& area);

// The active form of the program and the forms that exist.
class TScreen {
public:
    TForm* ActiveForm() const;
    int FormCount() const;
    TForm* Forms(int index) const;
    // The part of the primary screen windows may use (without panels and task bars), in pixels.
    int WorkAreaWidth() const;
    int WorkAreaHeight() const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

private:
    TCursor cursor_ = crDefault;
};
TScreen& Screen();

// The hourglass over the whole program while a long computation runs: the cursor shown before comes back when
// the object goes, however the block is left, or earlier through Restore (before a summary is shown, say).
class ScreenHourglass {
public:
    ScreenHourglass() : saved_(Screen().Cursor()) { Screen().SetCursor(crHourGlass); }
    ~ScreenHourglass() { Restore(); }
    ScreenHourglass(const ScreenHourglass&) = delete;
    ScreenHourglass& operator=(const ScreenHourglass&) = delete;
    void Restore() {
        if (!restored_)
            Screen().SetCursor(saved_);
        restored_ = true;
    }

private:
    TCursor saved_;
    bool restored_ = false;
};

// The classic help commands.
constexpr int HELP_CONTEXT = 1;
constexpr int HELP_CONTENTS = 3;
constexpr int HELP_HELPONHELP = 4;
constexpr int HELP_FINDER = 11;

class TApplication : public TObject {
public:
    std::string Title() const;
    void SetTitle(const std::string& title);
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form) { mainForm_ = form; }
    std::string HelpFile;
    std::string ExeName() const;

    // Creates a form, the first one becoming the main form; fires its OnCreate.
    template <class T, class... Args>
    T* CreateForm(T*& reference, Args&&... args) {
        reference = new T(std::forward<Args>(args)...);
        Created(reference);
        return reference;
    }
    // The same for a window reached by a name that builds it on first use.
    template <class T, class... Args>
    T* CreateForm(LazyForm<T>& reference, Args&&... args) {
        T* form = nullptr;
        CreateForm(form, std::forward<Args>(args)...);
        reference = form;
        return form;
    }
    void Created(TForm* form);
    // The forms the application owns (CreateForm's, not yet freed), as the classic Components list.
    int ComponentCount() const { return static_cast<int>(owned_.size()); }
    TForm* Components(int index) const;
    // A form being freed leaves the list: a long run opens and frees windows many times.
    void Freed(TForm* form);
    void ProcessMessages();
    // Shows the main form and runs the event loop until the main form closes or Terminate is called; then frees
    // the forms CreateForm made and the MDI children (a form another object holds is that object's to free).
    int Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The long hint under the mouse (the status bar's automatic hints show it).
    THintEvent OnHint;

    // Help requests (the help actions, the fast-help jumps). OnHelp sees each first and may keep it from the
    // help system by clearing CallHelp; the help system shows it through HelpViewer with HelpFile.
    using THelpEvent = std::function<bool(int Command, int Data, bool& CallHelp)>;
    THelpEvent OnHelp;
    std::function<void(const std::string& helpFile, int command, int data)> HelpViewer;
    // True when OnHelp or the help system took the request.
    bool HelpCommand(int command, int data);

private:
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    // The forms CreateForm made, which the application owns and frees when its loop ends.
    std::vector<TForm*> owned_;
};
TApplication& Application();

// The window a window about to show belongs to: the innermost modal window, else the shown frame (none before
// the frame shows). Forms and the platform's dialogs are made transient for it, so that the window manager
// keeps them in front of it rather than of the platform's hidden leader window.
QWidget* OwnerWindow(const TForm* showing = nullptr);

}  // namespace vcl
