#include "vcl/TestTrace.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <cstdio>
#include <cstdlib>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {
const char* TracePath() {
    const char* path = std::getenv("PELAGOR_TEST_TRACE");
    return path && *path ? path : nullptr;
}
}  // namespace

bool TestTraceOn() {
    return TracePath() != nullptr;
}

void TestTrace(const std::string& line) {
    const char* path = TracePath();
    if (!path)
        return;
    // Appended and closed at once, so that a run that ends abruptly keeps what it traced.
    if (FILE* f = std::fopen(path, "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

namespace {

// Each finding once: the watch below sees the same windows again and again.
void TraceOnce(const std::string& line) {
    static std::set<std::string> traced;
    if (traced.insert(line).second)
        TestTrace(line);
}

// Where a one-line label's text is drawn, in its parent's coordinates.
QRect CaptionRect(const QLabel* label) {
    const QSize text = QFontMetrics(label->font()).size(Qt::TextShowMnemonic, label->text());
    const QRect inside = label->contentsRect().translated(label->pos());
    return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), text, inside).intersected(inside);
}

bool Field(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           w->property(kFieldProperty).toBool();
}

// A caption (a one-line label's text) drawn over a field or over another caption of the same parent.
void TraceOverlaps(const TForm& form, const QWidget* parent) {
    const QObjectList children = parent->children();
    for (const QObject* o : children) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden())
            continue;
        TraceOverlaps(form, w);
        auto* label = qobject_cast<const QLabel*>(w);
        if (!label || label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const QRect caption = CaptionRect(label);
        for (const QObject* other : children) {
            auto* s = qobject_cast<const QWidget*>(other);
            if (!s || s == w || s->isWindow() || s->isHidden())
                continue;
            QRect r;
            if (auto* l = qobject_cast<const QLabel*>(s)) {
                // Each pair of captions once.
                if (l < label || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText)
                    continue;
                r = CaptionRect(l);
            } else if (Field(s)) {
                r = s->geometry();
            } else {
                continue;
            }
            if (caption.intersected(r).width() > 1 && caption.intersected(r).height() > 1)
                TraceOnce("overlap: " + form.Caption() + " | \"" + FromQString(label->text()) + "\" over " +
                          (qobject_cast<const QLabel*>(s)
                               ? "\"" + FromQString(static_cast<const QLabel*>(s)->text()) + "\""
                               : std::string(s->metaObject()->className())));
        }
    }
}

using Clock = std::chrono::steady_clock;

// For each window on screen, the findings (cut controls, empty strips, scrolling tab bars) seen at the last look
// and since when.
std::map<const TForm*, std::map<std::string, Clock::time_point>>& FindingsSeen() {
    static std::map<const TForm*, std::map<std::string, Clock::time_point>> seen;
    return seen;
}

// What a window shows wrongly by its layout: a control cut off, more than a margin of empty room beside its
// content, a tab bar scrolling its tabs with room for them all.
std::vector<std::string> LayoutFindings(const TForm& form) {
    std::vector<std::string> lines;
    for (const ClippedControl& control : ClippedControls(form))
        lines.push_back("clipped: " + form.Caption() + " | " + control.name + " \"" + control.text + "\"");
    const EmptyRoom room = EmptyRoomBeside(form);
    if (room.Right > kWidestMargin)
        lines.push_back("empty strip: " + form.Caption() + " | " + std::to_string(room.Right) + " px on the right");
    if (room.Below > kWidestMargin)
        lines.push_back("empty strip: " + form.Caption() + " | " + std::to_string(room.Below) + " px below");
    for (const TPageControl* pages : ScrollingTabBars(form))
        lines.push_back("tab bar scrolls: " + form.Caption() + " | " + pages->Name() + " " +
                        std::to_string(TabsWidth(*pages)) + " px of tabs in " + std::to_string(pages->Width()));
    return lines;
}

// A finding is told only when it stays for more than half a second of looks, since a window still being shown,
// placed or sized may be measured for a moment with a passing size or font.
void TraceLayout(const TForm& form) {
    auto& seen = FindingsSeen();
    const Clock::time_point now = Clock::now();
    std::map<std::string, Clock::time_point> still;
    const auto& before = seen[&form];
    for (const std::string& line : LayoutFindings(form)) {
        const auto was = before.find(line);
        const Clock::time_point since = was == before.end() ? now : was->second;
        still.emplace(line, since);
        if (now - since >= std::chrono::milliseconds(600))
            TraceOnce(line);
    }
    if (still.empty())
        seen.erase(&form);
    else
        seen[&form] = std::move(still);
}

void TraceForm(const TForm& form) {
    TraceLayout(form);
    for (const std::string& text : ShownCaptions(form))
        TraceOnce("caption: " + form.Caption() + " | " + text);
    if (const QWidget* w = form.Widget())
        TraceOverlaps(form, w);
}

// A title the window manager cuts on a window that fits its title: the window is narrower than its title bar
// needs. Told only when two looks a watch apart agree, since a window shown and then widened in its OnShow has its
// first size for a moment. A title the program shortened itself, where the screen has no room to widen the
// window, is told as such, not as cut; the window manager shortening the title of a window that keeps its width
// is told as "title shortened".
void TraceTitle(const TForm& form) {
    static std::set<const TForm*> narrow;
    const QMainWindow* w = form.Window();
    bool cut = false;
    if (form.FormStyle() != fsMDIChild && w && w->isWindow() && form.BorderStyle() != bsNone &&
        !form.Caption().empty()) {
        const std::string shown = FromQString(w->windowTitle());
        if (shown != form.Caption())
            TraceOnce("title elided: " + form.Caption() + " | shown as \"" + shown + "\"");
        cut = TitleBarWidth(shown) > w->width();
    }
    if (cut && !form.TitleFit()) {
        TraceOnce("title shortened: " + form.Caption() + " | needs " + std::to_string(TitleBarWidth(form.Caption())) +
                  " has " + std::to_string(w->width()));
        cut = false;
    }
    if (!cut) {
        narrow.erase(&form);
        return;
    }
    if (!narrow.insert(&form).second)
        TraceOnce("title cut: " + form.Caption() + " | needs " + std::to_string(TitleBarWidth(form.Caption())) +
                  " has " + std::to_string(w->width()));
}

// Texts change after a window shows (a press on the profile fills the panels): the windows on screen are looked
// at again a few times a second while the program runs.
void StartWatch() {
    static bool started = false;
    if (started || !QCoreApplication::instance())
        return;
    started = true;
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        std::set<const TForm*> shown;
        for (int i = 0; i < Screen().FormCount(); ++i)
            if (const TForm* form = Screen().Forms(i); form && form->Visible()) {
                shown.insert(form);
                TraceForm(*form);
                TraceTitle(*form);
            }
        // A window hidden or freed starts afresh when it (or another at its address) shows.
        std::erase_if(FindingsSeen(), [&](const auto& entry) { return !shown.contains(entry.first); });
    });
    timer->start(300);
}

}  // namespace

void TraceMessageText(const QWidget& box, const std::string& title) {
    const auto* label = box.findChild<const QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !TestTraceOn())
        return;
    // The text as the label lays it out, wrapped at its width: wider or taller than the label, or the label
    // reaching past the box, and part of it cannot be read.
    const QRect room = label->contentsRect();
    const QRect text =
        QFontMetrics(label->font()).boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, label->text());
    const QRect inBox(label->mapTo(&box, room.topLeft()), room.size());
    if (text.width() > room.width() || text.height() > room.height() || !box.rect().contains(inBox)) {
        std::string shown = FromQString(label->text());
        for (char& c : shown)
            if (c == '\r' || c == '\n')
                c = ' ';
        TraceOnce("clipped: " + title + " | box \"" + shown + "\"");
    }
}

void TraceClippedControls(const TForm& form) {
    if (!TestTraceOn())
        return;
    StartWatch();
    TraceForm(form);
}

namespace {

// An X client message as it comes from the X server (xcb's layout of the wire's 32 bytes).
struct ClientMessage {
    std::uint8_t responseType;
    std::uint8_t format;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint32_t type;
    std::uint32_t data[5];
};
constexpr std::uint8_t kClientMessageCode = 33;

// How long nothing may happen before the program counts as idle: longer than the few milliseconds between a
// window's showing and its first drawing, shorter than any blinking caret's period.
constexpr std::chrono::milliseconds kQuietTime(20);
// Where something happens all the time (a chart that animates), or a window shown is never drawn (one the window
// manager keeps minimised), the answer is given after this many tries, some three seconds of an answering
// program. Counted in tries, not time: a program held up by a slow disk tries no less often.
constexpr int kMostTries = 150;

// Answers the pings. Every event delivered in the program, but the timers' ticks (the session window's timer
// ticks a hundred times a second and does nothing most of them; what a tick does shows as the events it causes),
// is counted: idle is a spell of the quiet time with no count, after which an event posted below every other
// priority (below the windows' update requests) comes back with still no count, no window shown waits for its
// first drawing, and a round trip to the X server has taken the drawing with it.
class PingAnswer final : public QObject, public QAbstractNativeEventFilter {
public:
    PingAnswer() {
        quiet_.setSingleShot(true);
        quiet_.setInterval(kQuietTime);
        QObject::connect(&quiet_, &QTimer::timeout, this, [this] { Quiet(); });
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const ClientMessage*>(message);
        if ((event->responseType & 0x7f) != kClientMessageCode || event->format != 32 ||
            event->data[0] != kTestPingMagic)
            return false;
        pending_ = std::max(pending_, static_cast<unsigned long>(event->data[1]));
        // A ping that comes while the last is being answered starts the wait again: what came before it may not
        // have been delivered yet.
        if (!waiting_)
            firstTry_ = tries_;
        waiting_ = true;
        Again();
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == this || event->type() == QEvent::Timer)
            return false;
        ++count_;
        if (auto* window = qobject_cast<QWindow*>(watched); window && window->isTopLevel()) {
            if (event->type() == QEvent::Show) {
                undrawn_.push_back({window, tries_});
            } else if ((event->type() == QEvent::Expose && window->isExposed()) || event->type() == QEvent::Hide) {
                std::erase_if(undrawn_, [&](const Undrawn& u) { return u.window == window; });
            }
        }
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != MarkerType())
            return QObject::event(event);
        // A marker posted before the wait started again is left.
        if (static_cast<const Marker*>(event)->round == round_)
            Marked();
        return true;
    }

private:
    struct Undrawn {
        QPointer<QWindow> window;
        long since;  // the try it was shown at
    };

    static QEvent::Type MarkerType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    struct Marker : QEvent {
        explicit Marker(unsigned long r) : QEvent(MarkerType()), round(r) {}
        unsigned long round;
    };

    // The quiet time starts again from now.
    void Again() {
        ++tries_;
        ++round_;
        counted_ = count_;
        quiet_.start();
    }

    bool Tried() const { return tries_ - firstTry_ > kMostTries; }

    void Quiet() {
        if (count_ != counted_ && !Tried())
            Again();
        else
            QCoreApplication::postEvent(this, new Marker(round_), Qt::LowEventPriority - 100);
    }

    void Marked() {
        std::erase_if(undrawn_, [&](const Undrawn& u) { return !u.window || tries_ - u.since > kMostTries; });
        if ((count_ != counted_ || !undrawn_.empty()) && !Tried()) {
            Again();
            return;
        }
        QGuiApplication::sync();
        if (count_ != counted_ && !Tried()) {
            Again();
            return;
        }
        waiting_ = false;
        TestTrace("idle: " + std::to_string(pending_));
    }

    QTimer quiet_;
    unsigned long pending_ = 0;  // the highest ping number seen
    bool waiting_ = false;
    long tries_ = 0;           // the starts of the quiet time
    long firstTry_ = 0;        // the first of the wait for the last ping
    unsigned long round_ = 0;  // each start of the quiet time
    unsigned long count_ = 0;
    unsigned long counted_ = 0;
    std::vector<Undrawn> undrawn_;
};

}  // namespace

void AnswerTestPings() {
    if (!TestTraceOn() || !QCoreApplication::instance())
        return;
    static PingAnswer* answer = nullptr;
    if (answer)
        return;
    answer = new PingAnswer;
    answer->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(answer);
    QCoreApplication::instance()->installNativeEventFilter(answer);
}

}  // namespace vcl
