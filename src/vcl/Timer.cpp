#include "vcl/Timer.h"

#include <QTimer>
#include <algorithm>

#include "vcl/Dispatch.h"

namespace vcl {

namespace {
// A timer of the classic platform never ticks more often than every 10 ms (its timer service's least interval), and
// the windows rely on no more: the session window's 1 ms timer only serves the requests of other windows. Taken
// literally it woke the program a thousand times a second.
int Armed(int interval) {
    return std::max(interval, kLeastTimerInterval);
}
}  // namespace

TTimer::TTimer() : timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Fired(); });
    Update();
}

TTimer::~TTimer() {
    *alive_ = false;
    OnTimer = nullptr;
    if (timer_) {
        timer_->stop();
        // Deleted later: the destructor may run inside this timer's own tick.
        timer_->disconnect();
        timer_->deleteLater();
    }
}

void TTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Update();
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void TTimer::Update() {
    if (!timer_)
        return;
    // Armed even without a handler yet: the handler is usually assigned after construction.
    if (enabled_ && interval_ > 0) {
        timer_->start(Armed(interval_));
    } else {
        timer_->stop();
    }
}

void TTimer::Fired() {
    // Re-arm under a fresh registration so that the next tick can run inside a loop this handler opens.
    if (enabled_ && interval_ > 0)
        timer_->start(Armed(interval_));
    if (!OnTimer)
        return;
    std::shared_ptr<bool> alive = alive_;  // the handler may free this timer
    ++depth_;
    Dispatch([this] { OnTimer(this); });
    if (*alive)
        --depth_;
}

}  // namespace vcl
