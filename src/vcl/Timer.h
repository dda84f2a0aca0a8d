#pragma once
// The classic timer. Its ticks also fire inside modal loops, including a loop that its own handler opened
// (the main timer's steps open message boxes and rely on further ticks running inside them). Qt does not
// deliver a timer's event again while that event is being handled, so each tick re-arms the timer under a new
// registration before the handler runs.
#include <memory>
#include "vcl/Guarded.h"

#include "vcl/Controls.h"

class QTimer;

namespace vcl {

// The least time between two ticks, whatever interval is asked (the interval itself reads as it was set).
inline constexpr int kLeastTimerInterval = 10;

class TTimer : public TObject {
public:
    TTimer();
    ~TTimer() override;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

    // How deep ticks of this timer are nested right now (1 inside a handler, 2 inside a nested tick...).
    int TickDepth() const { return depth_; }

private:
    void Update();
    void Fired();
    Guarded<QTimer> timer_;
    int interval_ = 1000;
    bool enabled_ = true;
    int depth_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vcl
