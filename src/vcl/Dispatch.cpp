/*
 * Runs handlers behind an exception barrier and delays the freeing of objects until the depth
 * counter is back at zero. ReleaseLater gathers objects in one shared list; the end of an
 * outermost DispatchScope frees them directly, whereas an outermost PlatformEventScope, or a
 * release outside any scope, leaves it to a zero timer.
 */
#include "vcl/Dispatch.h"

#include <QTimer>
#include <vector>

#include "vcl/GlobalState.h"
#include "vcl/Modal.h"
#include "vcl/Object.h"

namespace vcl {

namespace {

struct DispatchState {
    int depth = 0;
    std::vector<TObject*> releases;
    bool flushQueued = false;
};

DispatchState& State() {
    static DispatchState state;
    return state;
}

void QueueFlush() {
    DispatchState& s = State();
    if (s.flushQueued)
        return;
    s.flushQueued = true;
    QTimer::singleShot(0, [] {
        State().flushQueued = false;
        if (State().depth == 0)
            FlushReleases();
    });
}

}  // namespace

std::string ExceptionText(const std::string& message) {
    if (!message.empty() && message.back() != '.')
        return message + ".";
    return message;
}

void ShowException(const std::exception& e) {
    MessageBox(ExceptionText(e.what()), ApplicationTitle(), MessageIcon::Error, MessageButtons::OK);
}

DispatchScope::DispatchScope() {
    ++State().depth;
}

DispatchScope::~DispatchScope() {
    if (--State().depth == 0)
        FlushReleases();
}

PlatformEventScope::PlatformEventScope() {
    ++State().depth;
}

PlatformEventScope::~PlatformEventScope() {
    DispatchState& s = State();
    if (--s.depth == 0 && !s.releases.empty())
        QueueFlush();
}

void Dispatch(const std::function<void()>& handler) {
    // Stands outside the try, so the depth still counts while the error box is open and no queued
    // object is freed under it.
    DispatchScope scope;
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

int DispatchDepth() {
    return State().depth;
}

void ReleaseLater(TObject* object) {
    if (!object)
        return;
    DispatchState& s = State();
    // A second request for the same object is ignored, as it would be freed twice.
    for (TObject* o : s.releases) {
        if (o == object)
            return;
    }
    s.releases.push_back(object);
    if (s.depth == 0)
        QueueFlush();
}

void FlushReleases() {
    DispatchState& s = State();
    while (!s.releases.empty() && s.depth == 0) {
        // Freeing an object may release others; they land in the emptied list, not in the batch
        // being walked, and the loop takes them next.
        std::vector<TObject*> batch;
        batch.swap(s.releases);
        for (TObject* o : batch)
            Free(o);
    }
}

}  // namespace vcl
