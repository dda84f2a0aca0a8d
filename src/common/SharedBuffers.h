#pragma once
// The program's shared line buffers, held by hidden windows (the fourth memo of the temporary window, the
// surveys chart's memo, the XML window's memo). The model reaches them through hooks that the windows install:
// an empty hook, or one that gives nothing, means the window does not exist.
#include <functional>
#include <string>

#include "vcl/StringList.h"

namespace common {

struct SharedBufferHooks {
    std::function<vcl::TStrings*()> TempMemo4Lines;
    std::function<vcl::TStrings*()> SurveysChartLines;
    std::function<vcl::TStrings*()> XmlMemoLines;
};
SharedBufferHooks& BufferHooks();

// The lines of a buffer, or nullptr while its window does not exist.
vcl::TStrings* SharedLines(const std::function<vcl::TStrings*()>& hook);

// True when the buffer (a memo's lines, a list box's items, the text viewer's lines) is empty, so its user may
// take it. When it is busy the user gives up: with DiagnosticMode on it first shows `busyText`, its short
// English text such as "TempForm Memo4 already employed (Main 3).".
bool BufferFree(const vcl::TStrings& buffer, const std::string& busyText);

}  // namespace common
