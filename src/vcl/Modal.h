#pragma once
// Everything modal goes through one seam: message and question boxes, file, print and printer set-up dialogs
// and forms shown modally. The program shows real Qt dialogs; a test installs a script whose steps receive the
// box or form that opened, may act on it, and answer with a modal result. Under a script every request is
// recorded (the running program keeps none), so a test asserts the exact title and text a user would have seen.
// A dialog the script did not expect fails the test at once instead of blocking the run.
#include <functional>
#include <string>
#include <vector>

#include "vcl/Object.h"

namespace vcl {

// The classic modal results.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11
};

enum class ModalKind { MessageBox, OpenDialog, SaveDialog, PrintDialog, PrinterSetupDialog, Form, PopupMenu };
enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct ModalRequest {
    ModalKind kind = ModalKind::MessageBox;
    std::string title;  // Windows-1252, as shown
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::OK;
    TObject* subject = nullptr;  // the dialog object, form or popup menu the step may act on
};

struct ModalRecord {
    ModalKind kind;
    MessageIcon icon;
    std::string title;
    std::string text;
    int result;
};

using ModalStep = std::function<int(ModalRequest&)>;

// Runs a modal request: through the script when one is installed, else through `showReal`.
// While it runs, ModalDepth() is one higher.
int ExecuteModal(ModalRequest& request, const std::function<int()>& showReal);
int ModalDepth();
// Called before and after every modal request (the form layer keeps activation rules with them).
void AddModalObserver(std::function<void(const ModalRequest&, bool opening)> observer);

// The message box of the platform: shows `text` under `title` with an icon and buttons; gives the modal result
// (mrOk, mrCancel, mrYes, mrNo, ...). Esc and the close box give the cancel result of the buttons (or mrOk for OK).
int MessageBox(const std::string& text, const std::string& title, MessageIcon icon, MessageButtons buttons);
// The plain message box, titled with the application title.
void ShowMessage(const std::string& text);
std::string ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// Test scripts.
namespace modal {
// Scripted mode: no real dialog is ever shown. Each request takes the next step; with no step left the
// unexpected-dialog handler is called and the request answers mrCancel.
void SetScripted(bool on);
bool Scripted();
void Script(ModalStep step);
void Answer(int result);  // a step that answers with `result`
size_t PendingSteps();
const std::vector<ModalRecord>& Records();
void ClearRecords();
void SetUnexpectedHandler(std::function<void(const ModalRequest&)> handler);
}  // namespace modal

}  // namespace vcl
