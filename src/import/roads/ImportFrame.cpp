#include "import/roads/ImportFrame.h"

#include <algorithm>
#include <memory>

#include "common/Reporter.h"
#include "vcl/Exceptions.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace imports {

namespace {

// What the imports keep while no main window has installed its own.
struct StandIns {
    ImportProgressBar ProgressBar;
    ImportTextWindow TextWindow;
    vcl::FileDialogSettings OpenDialog;
    vcl::FileDialogSettings SaveDialog;
    std::string TextFormCaption;
};

std::unique_ptr<StandIns>& StandInSlot() {
    static std::unique_ptr<StandIns> slot;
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

ImportProgressState ImportProgressBar::Current() const {
    return FrameHooks().ReadProgress ? FrameHooks().ReadProgress() : own_;
}

// The own copy is updated even when a window takes the state, and Current() answers from it while
// no read hook is set.
void ImportProgressBar::Store(const ImportProgressState& state) {
    own_ = state;
    if (FrameHooks().WriteProgress)
        FrameHooks().WriteProgress(state);
}

void ImportProgressBar::SetMax(int value) {
    ImportProgressState s = Current();
    // Refused before anything is stored. The test also keeps Min at or below Max, which std::clamp
    // needs.
    if (value < s.Min)
        throw vcl::Exception("TProgressBar property out of range");
    s.Max = value;
    s.Position = std::clamp(s.Position, s.Min, s.Max);
    Store(s);
}

void ImportProgressBar::SetPosition(int value) {
    ImportProgressState s = Current();
    s.Position = std::clamp(value, s.Min, s.Max);
    Store(s);
}

void ImportProgressBar::SetStep(int value) {
    ImportProgressState s = Current();
    s.Step = value;
    Store(s);
}

// A step past either end wraps round instead of stopping. With 0 to 100 and step 10, position 95
// goes to 105 and wraps to 5; landing exactly on 100 stays there.
void ImportProgressBar::StepIt() {
    ImportProgressState s = Current();
    const int span = s.Max - s.Min;
    int p = s.Position + s.Step;
    // An empty range skips the wrap, which would divide by zero; the clamp then gives Min.
    if (span > 0 && (p > s.Max || p < s.Min))
        p = ((p - s.Min) % span + span) % span + s.Min;
    s.Position = std::clamp(p, s.Min, s.Max);
    Store(s);
}

void ImportProgressBar::SetVisible(bool on) {
    ImportProgressState s = Current();
    s.Visible = on;
    Store(s);
}

bool ImportProgressBar::CanFocus() const {
    return FrameHooks().ProgressCanFocus && FrameHooks().ProgressCanFocus();
}

vcl::TStrings& ImportTextWindow::Lines() {
    // The hook may also answer null, for instance with no window open; the lines then go to the
    // own list.
    vcl::TStrings* window = FrameHooks().TextFormLines ? FrameHooks().TextFormLines() : nullptr;
    return window ? *window : own_;
}

ImportFrameHooks& FrameHooks() {
    static ImportFrameHooks hooks;
    static const bool reset = [] {
        vcl::RegisterReset([] { hooks = ImportFrameHooks(); });
        return true;
    }();
    (void)reset;
    return hooks;
}

vcl::FileDialogSettings& MainOpenDialog() {
    // The hook holds a pointer to the installer's settings, which must outlive its use here.
    return FrameHooks().OpenDialog ? *FrameHooks().OpenDialog : Own().OpenDialog;
}

vcl::FileDialogSettings& MainSaveDialog() {
    return FrameHooks().SaveDialog ? *FrameHooks().SaveDialog : Own().SaveDialog;
}

bool ExecuteMainOpenDialog() {
    if (FrameHooks().ExecuteOpenDialog)
        return FrameHooks().ExecuteOpenDialog();
    return vcl::ExecuteFileDialog(MainOpenDialog(), false);
}

bool ExecuteMainSaveDialog() {
    if (FrameHooks().ExecuteSaveDialog)
        return FrameHooks().ExecuteSaveDialog();
    return vcl::ExecuteFileDialog(MainSaveDialog(), true);
}

// The same object is returned with or without a window, since its methods consult the hooks
// themselves.
ImportProgressBar& MainProgressBar() {
    return Own().ProgressBar;
}

ImportTextWindow& TextFormText() {
    return Own().TextWindow;
}

void SetTextFormCaption(const std::string& caption) {
    // Kept here as well as passed on, because TextFormCaption() reads only this copy.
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
    // The name comes from the open dialog's settings, so a caller sets it there before calling.
    const std::string& file = MainOpenDialog().FileName;
    Report(MakeFinding(
        FindingKind::FailedOperation,
        Text3{"Nessuna finestra principale è installata: il file " + file + " non può essere aperto.",
              "No main window is installed: the file " + file + " cannot be opened.",
              "Aucune fenêtre principale n'est installée: le fichier " + file + " ne peut pas être ouvert."}));
}

}  // namespace imports
