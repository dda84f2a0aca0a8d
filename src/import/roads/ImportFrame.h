#pragma once
// What the imports reach of the main window: its open and save dialogs (the open dialog's file name hands a file
// to File-Open, the listers and the decoders), its progress bar, the text window that echoes what a profile
// builder stored, the progress window, and File-Open itself. The imports hold each as plain data; the main
// window installs hooks that show it. Without them (service tests, tools) the imports keep their own: the file
// dialogs then show as the platform's own, the bar and the text window's lines are kept without a window.
#include <functional>
#include <string>

#include "vcl/FileDialogSettings.h"
#include "vcl/StringList.h"

namespace imports {

// The main progress bar's range, position, step and whether it shows.
struct ImportProgressState {
    int Min = 0;
    int Max = 100;
    int Position = 0;
    int Step = 10;
    bool Visible = true;
};

// The main progress bar as the imports drive it: the window's bar when one is installed, else their own state.
class ImportProgressBar {
public:
    int Min() const { return Current().Min; }
    int Max() const { return Current().Max; }
    void SetMax(int value);  // not below Min; the position is held within the new range
    int Position() const { return Current().Position; }
    void SetPosition(int value);  // held within Min..Max
    int Step() const { return Current().Step; }
    void SetStep(int value);
    // Advances by Step; past Max it starts over from Min (as the classic bar does).
    void StepIt();
    bool Visible() const { return Current().Visible; }
    void SetVisible(bool on);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // True while the bar is on screen and may take the focus (never without a window).
    bool CanFocus() const;

private:
    ImportProgressState Current() const;
    void Store(const ImportProgressState& state);
    ImportProgressState own_;
};

// The text window's lines: the window's own when it is installed, else a list of the imports' own.
class ImportTextWindow {
public:
    vcl::TStrings& Lines();

private:
    vcl::TStringList own_;
};

struct ImportFrameHooks {
    // The settings of the main window's open and save dialogs (the main window's own, so both see one file name),
    // and the dialogs shown on them; without them the imports keep their own and show the platform's dialogs.
    vcl::FileDialogSettings* OpenDialog = nullptr;
    vcl::FileDialogSettings* SaveDialog = nullptr;
    std::function<bool()> ExecuteOpenDialog;
    std::function<bool()> ExecuteSaveDialog;
    // The window's progress bar: read, set (the state read, with the imports' change), and whether it may take
    // the focus.
    std::function<ImportProgressState()> ReadProgress;
    std::function<void(const ImportProgressState& state)> WriteProgress;
    std::function<bool()> ProgressCanFocus;
    // The text window's lines (nullptr while it does not exist) and its caption.
    std::function<vcl::TStrings*()> TextFormLines;
    std::function<void(const std::string& caption)> SetTextFormCaption;
    // Shows the progress window without waiting (its caption follows the import flags of the state).
    std::function<void()> ShowProgressWindow;
    // Runs File-Open (with the open dialog's file name set, it opens that file without the dialog).
    std::function<void()> RunFileOpen;
};
ImportFrameHooks& FrameHooks();

// What the frame installed, or the imports' own.
vcl::FileDialogSettings& MainOpenDialog();
vcl::FileDialogSettings& MainSaveDialog();
// Shows the open (save) dialog on MainOpenDialog() (MainSaveDialog()); true when the user chose a file.
bool ExecuteMainOpenDialog();
bool ExecuteMainSaveDialog();
ImportProgressBar& MainProgressBar();
ImportTextWindow& TextFormText();
// The text window's caption (the imports keep it: TextFormCaption()).
void SetTextFormCaption(const std::string& caption);
const std::string& TextFormCaption();
// Without a frame, both report that no window is installed.
void ShowProgressWindow();
// File-Open on the open dialog's file name.
void RunFileOpen();

}  // namespace imports
