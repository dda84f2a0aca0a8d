#include "vcl/Timer.h"

#include <QTimer>

#include "vcl/Dispatch.h"

namespace vcl {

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
        timer_->start(interval_);
    } else {
        timer_->stop();
    }
}

void TTimer::Fired() {
    // Re-arm under a fresh registration so that the next tick can run inside a loop this handler opens.
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
    if (!OnTimer)
        return;
    std::shared_ptr<bool> alive = alive_;  // the handler may free this timer
    ++depth_;
    Dispatch([this] { OnTimer(this); });
    if (*alive)
        --depth_;
}

}  // namespace vcl
