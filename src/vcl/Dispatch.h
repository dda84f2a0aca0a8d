#pragma once
// Where the layer calls the program's event handlers. An exception that escapes a handler is caught here and
// shown in the standard error box; the program goes on and no exception crosses Qt's event loop. Objects
// released while handlers run are freed only when the outermost handler has returned, so a nested timer tick
// may close a window that an outer handler still holds.
#include <exception>
#include <functional>
#include <string>

namespace vcl {

class TObject;

void Dispatch(const std::function<void()>& handler);
int DispatchDepth();

// Counts as a running handler for its lifetime (modal loops hold one, so nothing they hold is freed under them).
class DispatchScope {
public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

// Counts as a running handler while the platform delivers an event to a window (its close box, a key): what
// is released meanwhile is freed from the event loop, once the platform has finished with the event, since the
// platform's own code still uses the window after the program's handler returns.
class PlatformEventScope {
public:
    PlatformEventScope();
    ~PlatformEventScope();
    PlatformEventScope(const PlatformEventScope&) = delete;
    PlatformEventScope& operator=(const PlatformEventScope&) = delete;
};

// Frees `object` once no handler runs (at once when none does).
void ReleaseLater(TObject* object);
// Releases queued outside any handler are flushed from the event loop.
void FlushReleases();

// The standard error box: the message (with a final period added when it has none) under the application
// title, with the error icon.
void ShowException(const std::exception& e);
std::string ExceptionText(const std::string& message);

}  // namespace vcl
