#pragma once
// A test-only record of what a run under a real window system did, for the smoke test that drives the program
// from outside: the form that became the active child, the controls whose text did not fit. Written only when
// the environment variable PELAGOR_TEST_TRACE names a file; otherwise every call does nothing.
#include <string>

class QWidget;

namespace vcl {

class TForm;

bool TestTraceOn();
// Appends one line to the trace file (program text, written as it is).
void TestTrace(const std::string& line);
// Records the controls of `form` whose text is wider than the control, and the captions it shows ("caption:"
// lines, once each); from the first call on, does the same a few times a second for every window on screen. A
// control is named as cut only once looks more than half a second apart have seen it cut.
void TraceClippedControls(const TForm& form);
// Records a message box whose text does not lie whole inside it, as a "clipped:" line of its title.
void TraceMessageText(const QWidget& box, const std::string& title);

// The sign a test driving the program from outside waits for after each click or key: it sends a ping (an X
// client message to any window of the program, after its input), and the program answers with an "idle: N" line
// (N the ping's number) once every event that came before the ping has been handled, no window shown is still to
// be drawn, nothing has happened for a moment and what the program drew has reached the X server. Installed by
// the program's start; does nothing unless the trace is on.
void AnswerTestPings();
// The magic word that opens a ping's data, the ping's number after it.
inline constexpr unsigned kTestPingMagic = 0x50474C52u;

}  // namespace vcl
