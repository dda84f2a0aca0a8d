#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "support/fixture.h"
#include "vcl/TestTrace.h"

using namespace vcl;

namespace {

// A ping as the X tests send it, in the X server's 32 bytes of a client message.
struct Ping {
    std::uint8_t responseType = 33;
    std::uint8_t format = 32;
    std::uint16_t sequence = 0;
    std::uint32_t window = 0;
    std::uint32_t type = 0;
    std::uint32_t data[5] = {};
};

// Hands the event to the native filters as the X platform does when it reads it; whether one took it.
bool Deliver(Ping ping) {
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &ping, &result);
}

Ping Numbered(std::uint32_t number) {
    Ping ping;
    ping.data[0] = kTestPingMagic;
    ping.data[1] = number;
    return ping;
}

// What a click's handler does on a slow disk: holds the loop, then asks for a drawing (an event of the windows'
// low priority, as an update request is), which traces when it is done.
class SlowHandler : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            TestTrace("handled");
            QCoreApplication::postEvent(this, new QEvent(QEvent::Type(QEvent::User + 1)), Qt::LowEventPriority);
            return true;
        }
        if (e->type() == QEvent::User + 1) {
            TestTrace("drawn");
            return true;
        }
        return QObject::event(e);
    }
};

}  // namespace

class TestPings : public PelagorTest {
protected:
    // Runs the loop until the trace holds `line` or two seconds have passed.
    static std::string RunUntil(const std::string& trace, const std::string& line) {
        QElapsedTimer clock;
        clock.start();
        std::string text;
        while (clock.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            text = ReadText(trace);
            if (text.find(line) != std::string::npos)
                break;
        }
        return text;
    }
};

// The answer comes once the event that came before the ping has been handled and what it asked to draw has been
// drawn, however long the handler held the loop; a second ping is answered in turn. Client messages that are no
// ping are left to the platform.
TEST_F(TestPings, APingIsAnsweredOnceWhatCameBeforeIsHandledAndDrawn) {
    const std::string trace = Scratch("trace.txt");
    ASSERT_EQ(setenv("PELAGOR_TEST_TRACE", trace.c_str(), 1), 0);
    AnswerTestPings();
    SlowHandler handler;
    for (std::uint32_t number : {7u, 8u}) {
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        EXPECT_TRUE(Deliver(Numbered(number)));
        const std::string answer = "idle: " + std::to_string(number) + "\n";
        const std::string text = RunUntil(trace, answer);
        const auto answered = text.find(answer);
        ASSERT_NE(answered, std::string::npos) << text;
        EXPECT_EQ(text.substr(answered - 14, 14), "handled\ndrawn\n") << text;
    }
    Ping other = Numbered(9);
    other.data[0] = 0;
    EXPECT_FALSE(Deliver(other));
    Ping notMessage = Numbered(9);
    notMessage.responseType = 28;  // a property's change
    EXPECT_FALSE(Deliver(notMessage));
    unsetenv("PELAGOR_TEST_TRACE");
    EXPECT_EQ(ReadText(trace).find("idle: 9"), std::string::npos);
}
