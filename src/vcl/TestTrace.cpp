#include "vcl/TestTrace.h"

#include <cstdio>
#include <cstdlib>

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

void TraceClippedControls(const TForm& form) {
    if (!TestTraceOn())
        return;
    for (const ClippedControl& control : ClippedControls(form))
        TestTrace("clipped: " + form.Caption() + " | " + control.name + " \"" + control.text + "\"");
}

}  // namespace vcl
