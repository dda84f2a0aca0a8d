/*
 * Routes a modal request either to a queued script step or to a callback that shows the real
 * dialog, and hands back the modal result. MessageBox packs its arguments into a request and
 * passes ExecuteModal a callback that builds the Qt box, so under a script no widget is created.
 * The mode, step queue, records, nesting depth and application title live in one shared state,
 * which the functions of the modal namespace fill and read. Steps have to be queued before the
 * request that consumes them, because ExecuteModal takes the front one as it runs.
 */
#include "vcl/Modal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "vcl/Charset.h"
#include "vcl/Dispatch.h"
#include "vcl/Forms.h"
#include "vcl/GlobalState.h"
#include "vcl/TestTrace.h"

namespace vcl {

namespace {

struct ModalState {
    bool scripted = false;
    std::deque<ModalStep> steps;
    std::vector<ModalRecord> records;
    std::function<void(const ModalRequest&)> unexpected;
    int depth = 0;
    std::string applicationTitle = "Pelagor";
};

// The first call also registers a reset that empties the steps and records and restores depth and
// title. Scripted mode and the unexpected handler survive that reset, as do the observers, which
// are kept apart from this state.
ModalState& State() {
    static ModalState state;
    static bool registered = [] {
        RegisterReset([] {
            ModalState& s = State();
            s.steps.clear();
            s.records.clear();
            s.depth = 0;
            s.applicationTitle = "Pelagor";
        });
        return true;
    }();
    (void)registered;
    return state;
}

std::vector<std::function<void(const ModalRequest&, bool)>>& Observers() {
    static std::vector<std::function<void(const ModalRequest&, bool)>> observers;
    return observers;
}

// Depth changes before the observers are told, so ModalDepth() already counts this request when
// they hear of its opening and no longer counts it at its closing. Being a destructor, the closing
// half also runs when a step or dialog throws.
struct DepthGuard {
    const ModalRequest& request;
    explicit DepthGuard(const ModalRequest& r) : request(r) {
        ++State().depth;
        for (auto& o : Observers())
            o(request, true);
    }
    ~DepthGuard() {
        --State().depth;
        for (auto& o : Observers())
            o(request, false);
    }
};

// Used when the box closed without a clicked button that maps to a choice. The default covers the
// three sets that have a Cancel button.
int CancelResultOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OK:
            return mrOk;
        case MessageButtons::YesNo:
            return mrNo;
        case MessageButtons::AbortRetryIgnore:
            return mrAbort;
        default:
            return mrCancel;
    }
}

// A word wider than `width` (a name of hundreds of letters, a path without blanks) cut into lines that fit.
QString BreakLongWords(const QString& text, const QFontMetrics& metrics, int width) {
    QString out;
    QString word;
    const auto flush = [&] {
        // A single character wider than the limit is left as it is; without the size test the loop
        // would never end.
        while (word.size() > 1 && metrics.horizontalAdvance(word) > width) {
            // The longest start of the word that fits, at least one character.
            int fits = 1;
            // Binary search over prefix lengths; the full length is left out because the whole
            // word is known not to fit. With 25 letters of 10 pixels and a width of 100 it tries
            // 12, 6, 9, 10 and 11 and settles on 10, so the word becomes pieces of 10, 10 and 5.
            for (int low = 1, high = static_cast<int>(word.size()) - 1; low <= high;) {
                const int middle = (low + high) / 2;
                if (metrics.horizontalAdvance(word.left(middle)) <= width) {
                    fits = middle;
                    low = middle + 1;
                } else {
                    high = middle - 1;
                }
            }
            out += word.left(fits) + QChar(u'\n');
            word.remove(0, fits);
        }
        out += word;
        word.clear();
    };
    for (const QChar c : text) {
        // White space is copied unchanged, so the line breaks and runs of blanks of the message
        // survive.
        if (c.isSpace()) {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    // The last word has no white space after it to trigger the flush.
    flush();
    return out;
}

}  // namespace

int ExecuteModal(ModalRequest& request, const std::function<int()>& showReal) {
    ModalState& s = State();
    int result = mrCancel;
    // Recorded in the order the dialogs open, for the script's test; the result is filled in when the dialog
    // closes. The running program keeps no record: a long session would hold every box it ever showed.
    const bool recorded = s.scripted;
    // An index, not a reference: a step may open another modal request, whose push_back can move
    // the records.
    size_t index = s.records.size();
    if (recorded)
        s.records.push_back({request.kind, request.icon, request.title, request.text, mrNone});
    {
        // Declared before the guard and so destroyed after it: the closing observers still run
        // inside this scope.
        DispatchScope scope;
        DepthGuard guard(request);
        if (!s.scripted) {
            result = showReal();
        } else if (s.steps.empty()) {
            if (s.unexpected)
                s.unexpected(request);
            result = mrCancel;
        } else {
            // Taken off the queue before it runs, so that a request opened from within the step
            // gets the following step and not this one again.
            ModalStep step = std::move(s.steps.front());
            s.steps.pop_front();
            result = step(request);
        }
    }
    // The records may have been cleared while the request was open. The title is copied again
    // because a step can change it through the request.
    if (recorded && index < s.records.size()) {
        s.records[index].title = request.title;
        s.records[index].result = result;
    }
    return result;
}

int ModalDepth() {
    return State().depth;
}

// Don't register from inside an observer: the guard is then looping over this same vector, and
// growing it could invalidate the loop.
void AddModalObserver(std::function<void(const ModalRequest&, bool)> observer) {
    Observers().push_back(std::move(observer));
}

int MessageBox(const std::string& text, const std::string& title, MessageIcon icon, MessageButtons buttons) {
    ModalRequest request;
    request.kind = ModalKind::MessageBox;
    request.title = title;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    // Capturing by reference is fine here, as ExecuteModal calls this before it returns.
    return ExecuteModal(request, [&]() -> int {
        // The walk under a real X server reads what a box said from the trace, one line a box.
        if (TestTraceOn()) {
            std::string line = text;
            for (char& c : line)
                if (c == '\r' || c == '\n')
                    c = ' ';
            TestTrace("box: " + line);
        }
        QMessageBox box(OwnerWindow());
        box.setWindowTitle(ToQString(title));
        // The box wraps its text at blanks only: a word wider than half the screen is cut into lines that fit.
        const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        // At most 480 pixels, less on a narrow screen: 800 available pixels give 400, while 1920
        // give 480.
        const int widest = std::min(480, screen ? screen->availableGeometry().width() / 2 : 480);
        box.setText(BreakLongWords(ToQString(text), QFontMetrics(box.font()), widest));
        // The zero timer fires once exec() below runs its event loop; with the box as context, the
        // call is dropped if the box is destroyed first.
        if (TestTraceOn())
            QTimer::singleShot(0, &box, [&box, title] { TraceMessageText(box, title); });
        switch (icon) {
            case MessageIcon::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MessageIcon::Question:
                box.setIcon(QMessageBox::Question);
                break;
            case MessageIcon::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MessageIcon::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case MessageIcon::None:
                break;
        }
        struct Choice {
            QMessageBox::StandardButton button;
            int result;
        };
        // Pairs each Qt button with its modal result. The order matters: the first entry becomes
        // the default button.
        std::vector<Choice> choices;
        switch (buttons) {
            case MessageButtons::OK:
                choices = {{QMessageBox::Ok, mrOk}};
                break;
            case MessageButtons::OKCancel:
                choices = {{QMessageBox::Ok, mrOk}, {QMessageBox::Cancel, mrCancel}};
                break;
            case MessageButtons::YesNo:
                choices = {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}};
                break;
            case MessageButtons::YesNoCancel:
                choices = {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}, {QMessageBox::Cancel, mrCancel}};
                break;
            case MessageButtons::RetryCancel:
                choices = {{QMessageBox::Retry, mrRetry}, {QMessageBox::Cancel, mrCancel}};
                break;
            case MessageButtons::AbortRetryIgnore:
                choices = {
                    {QMessageBox::Abort, mrAbort}, {QMessageBox::Retry, mrRetry}, {QMessageBox::Ignore, mrIgnore}};
                break;
        }
        QMessageBox::StandardButtons set;
        for (const auto& c : choices)
            set |= c.button;
        box.setStandardButtons(set);
        box.setDefaultButton(choices.front().button);
        box.exec();
        // Null when the box was closed without a button, which leads to the cancel result below.
        QAbstractButton* clicked = box.clickedButton();
        for (const auto& c : choices) {
            if (clicked && clicked == box.button(c.button))
                return c.result;
        }
        return CancelResultOf(buttons);
    });
}

void ShowMessage(const std::string& text) {
    MessageBox(text, ApplicationTitle(), MessageIcon::None, MessageButtons::OK);
}

std::string ApplicationTitle() {
    return State().applicationTitle;
}
void SetApplicationTitle(const std::string& title) {
    State().applicationTitle = title;
}

namespace modal {

// Switching the mode leaves queued steps and records alone, so a script can be queued before it is
// turned on.
void SetScripted(bool on) {
    State().scripted = on;
}
bool Scripted() {
    return State().scripted;
}
void Script(ModalStep step) {
    State().steps.push_back(std::move(step));
}
// The result is returned as given, without a check that the box offers such a button.
void Answer(int result) {
    Script([result](ModalRequest&) { return result; });
}
size_t PendingSteps() {
    return State().steps.size();
}
// A reference to the live list: later requests append to it and a clear empties it, so copy what
// must outlast them.
const std::vector<ModalRecord>& Records() {
    return State().records;
}
void ClearRecords() {
    State().records.clear();
}
// Runs while the request still counts in ModalDepth(). An empty function is allowed; the request
// then just answers mrCancel.
void SetUnexpectedHandler(std::function<void(const ModalRequest&)> handler) {
    State().unexpected = std::move(handler);
}

}  // namespace modal

}  // namespace vcl
