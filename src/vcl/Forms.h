#pragma once
// Forms: top-level windows, modal forms, the MDI frame and its children, and the application object.
// "Activation" is the classic toolkit's: a form becomes the active one of this program after another of its
// forms. A message box, a file dialog or a switch from another application never fires OnActivate, and the
// first OnActivate after the first show is made by the layer, whatever the platform plugin does.
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Modal.h"

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace vcl {

class FormWidget;
class TMainMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

enum TFormStyle { fsNormal, fsMDIForm, fsMDIChild, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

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
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }

    void SetVisible(bool visible) override;
    void Show();
    void Hide() { SetVisible(false); }
    // Runs OnCloseQuery and OnClose, then hides, frees or minimises as the close action says.
    void Close();
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    bool Modal() const { return inModal_; }
    // Frees the form once no handler runs any more (the classic Release).
    void Release();

    QWidget* GeometryWidget() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int w) override;
    void SetClientHeight(int h) override;

    bool Active() const;
    void BringToFront();

    // The form's main menu (an MDI child's merges into its frame's while the child is active).
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    // MDI frame.
    QMdiArea* MdiArea() const;  // out of line: the header needs no Qt MDI header
    TForm* ActiveMDIChild() const;
    int MDIChildCount() const;
    TForm* MDIChildren(int index) const;
    void Cascade();
    void Tile();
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

private:
    void Activate();
    void RunClose(TCloseAction& action);
    void FinishClose(TCloseAction action);
    int RunModalLoop();

    TFormStyle style_;
    TFormBorderStyle border_ = bsSizeable;
    TPosition position_ = poDesigned;
    bool keyPreview_ = false;
    int modalResult_ = mrNone;
    bool inModal_ = false;
    bool closing_ = false;
    bool destroying_ = false;
    TMainMenu* menu_ = nullptr;
    QPointer<QWidget> client_;
    QPointer<QMdiArea> mdiArea_;
    QPointer<QMdiSubWindow> subWindow_;
    TForm* frame_ = nullptr;
    QPointer<QWidget> lastActiveChildWidget_;
    TForm* lastActiveChild_ = nullptr;
    std::vector<TForm*> children_;
    std::string caption_;
    bool shownOnce_ = false;
    void* modalLoop_ = nullptr;
};

// The active form of the program and the forms that exist.
class TScreen {
public:
    TForm* ActiveForm() const;
    int FormCount() const;
    TForm* Forms(int index) const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

private:
    TCursor cursor_ = crDefault;
};
TScreen& Screen();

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
    void Created(TForm* form);
    void ProcessMessages();
    // Shows the main form and runs the event loop until the main form closes or Terminate is called.
    int Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The long hint under the mouse (the status bar's automatic hints show it).
    THintEvent OnHint;

private:
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};
TApplication& Application();

}  // namespace vcl
