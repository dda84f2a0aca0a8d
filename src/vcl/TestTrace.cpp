#include "vcl/TestTrace.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QTimer>
#include <set>

#include "vcl/Clipping.h"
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

void TraceForm(const TForm& form) {
    for (const ClippedControl& control : ClippedControls(form))
        TraceOnce("clipped: " + form.Caption() + " | " + control.name + " \"" + control.text + "\"");
    for (const std::string& text : ShownCaptions(form))
        TraceOnce("caption: " + form.Caption() + " | " + text);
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
        for (int i = 0; i < Screen().FormCount(); ++i)
            if (const TForm* form = Screen().Forms(i); form && form->Visible())
                TraceForm(*form);
    });
    timer->start(300);
}

}  // namespace

void TraceClippedControls(const TForm& form) {
    if (!TestTraceOn())
        return;
    StartWatch();
    TraceForm(form);
}

}  // namespace vcl
