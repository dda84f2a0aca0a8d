#pragma once
// The main window's controls and windows that the imports use: its open and save dialogs (the open dialog's file
// name hands a file to File-Open, the listers and the decoders), its progress bar, the text window that echoes
// what a profile builder stored, the progress window's caption, and File-Open itself. The main window installs
// them; without it (service tests) the imports use stand-ins of their own, kept for the run.
#include <functional>
#include <string>

#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

namespace imports {

struct ImportFrameHooks {
    vcl::TOpenDialog* OpenDialog = nullptr;
    vcl::TSaveDialog* SaveDialog = nullptr;
    vcl::TProgressBar* ProgressBar = nullptr;
    // The text window's RichEditText and its caption.
    vcl::TRichEdit* TextFormText = nullptr;
    std::function<void(const std::string& caption)> SetTextFormCaption;
    // Shows the progress window without waiting (its caption follows the import flags of the state).
    std::function<void()> ShowProgressWindow;
    // Runs File-Open (with the open dialog's file name set, it opens that file without the dialog).
    std::function<void()> RunFileOpen;
};
ImportFrameHooks& FrameHooks();

// What the frame installed, or the stand-ins.
vcl::TOpenDialog& MainOpenDialog();
vcl::TSaveDialog& MainSaveDialog();
vcl::TProgressBar& MainProgressBar();
vcl::TRichEdit& TextFormText();
// The text window's caption (the stand-in keeps it: TextFormCaption()).
void SetTextFormCaption(const std::string& caption);
const std::string& TextFormCaption();
// Without a frame, both report that no window is installed.
void ShowProgressWindow();
// File-Open on the open dialog's file name.
void RunFileOpen();

}  // namespace imports
