#include "import/ImportFrame.h"

#include <memory>

#include "common/Reporter.h"
#include "vcl/Forms.h"
#include "vcl/GlobalState.h"

namespace imports {

namespace {

// The imports' own controls while no main window has installed its own.
struct StandIns {
    // Declared first because the controls below take its address as they are built; it is also
    // destroyed after them.
    vcl::TForm Holder;
    vcl::TProgressBar ProgressBar{&Holder};
    vcl::TRichEdit TextFormText{&Holder};
    vcl::TOpenDialog OpenDialog;
    vcl::TSaveDialog SaveDialog;
    std::string TextFormCaption;
};

std::unique_ptr<StandIns>& StandInSlot() {
    static std::unique_ptr<StandIns> slot;
    // The static initializer runs once, so repeated calls don't register the callback again.
    static const bool reset = [] {
        vcl::RegisterReset([] { slot.reset(); });
        return true;
    }();
    (void)reset;
    return slot;
}

StandIns& Own() {
    std::unique_ptr<StandIns>& slot = StandInSlot();
    if (!slot)
        slot = std::make_unique<StandIns>();
    return *slot;
}

}  // namespace

ImportFrameHooks& FrameHooks() {
    static ImportFrameHooks hooks;
    static const bool reset = [] {
        vcl::RegisterReset([] { hooks = ImportFrameHooks(); });
        return true;
    }();
    (void)reset;
    return hooks;
}

vcl::TOpenDialog& MainOpenDialog() {
    return FrameHooks().OpenDialog ? *FrameHooks().OpenDialog : Own().OpenDialog;
}

vcl::TSaveDialog& MainSaveDialog() {
    return FrameHooks().SaveDialog ? *FrameHooks().SaveDialog : Own().SaveDialog;
}

vcl::TProgressBar& MainProgressBar() {
    return FrameHooks().ProgressBar ? *FrameHooks().ProgressBar : Own().ProgressBar;
}

vcl::TRichEdit& TextFormText() {
    return FrameHooks().TextFormText ? *FrameHooks().TextFormText : Own().TextFormText;
}

void SetTextFormCaption(const std::string& caption) {
    // Kept even when a hook is installed, so TextFormCaption returns the last caption set in both
    // cases.
    Own().TextFormCaption = caption;
    if (FrameHooks().SetTextFormCaption)
        FrameHooks().SetTextFormCaption(caption);
}

const std::string& TextFormCaption() {
    return Own().TextFormCaption;
}

void ShowProgressWindow() {
    if (FrameHooks().ShowProgressWindow) {
        FrameHooks().ShowProgressWindow();
        return;
    }
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{"Nessuna finestra di avanzamento è installata.", "No progress window is installed.",
                             "Aucune fenêtre de progression n'est installée."}));
}

void RunFileOpen() {
    if (FrameHooks().RunFileOpen) {
        FrameHooks().RunFileOpen();
        return;
    }
    // The open dialog has its own hook, so the name may come from an installed dialog although
    // File-Open itself has none.
    const std::string& file = MainOpenDialog().FileName;
    Report(MakeFinding(
        FindingKind::FailedOperation,
        Text3{"Nessuna finestra principale è installata: il file " + file + " non può essere aperto.",
              "No main window is installed: the file " + file + " cannot be opened.",
              "Aucune fenêtre principale n'est installée: le fichier " + file + " ne peut pas être ouvert."}));
}

}  // namespace imports
