#pragma once
// What the frame's commands need of windows that are built apart from it (the About box, the text viewer, the
// one-line input dialog). Each window sets its hooks when it is wired to the frame; until then the frame falls
// back to what it can do alone, and logs the missing command in PlaceholderCalls.
#include <functional>
#include <string>

#include "vcl/Graphics.h"
#include "vcl/Object.h"

struct FrameHooks {
    // The About command after its fast-help test (the About box, its licence and acknowledgements texts).
    std::function<void(vcl::TObject* Sender)> AboutCommand;
    // The update command of the About box (TAboutBox::Label1Click).
    std::function<void(vcl::TObject* Sender)> UpdateCommand;
    // The text viewer's context menu pops up on a right click (on) or not (off).
    std::function<void(bool on)> SetTextViewerPopup;
    // Saves the text viewer's text as an RTF file; false when it could not be written.
    std::function<bool(const std::string& path)> SaveTextViewer;
    // The text viewer's rich-edit control prints itself on the page rectangle (printer units) with a title.
    std::function<void(const std::string& title, const vcl::TRect& page)> PrintTextViewer;
    // The one-line input dialog: caption, two explanation lines and the proposed text; gives the typed text.
    std::function<std::string(const std::string& caption, const std::string& label1, const std::string& label2,
                              const std::string& proposal)>
        AskOneLine;
};

// The hooks of the running program (cleared by the global reset).
FrameHooks& Hooks();
