#pragma once
// The writers that turn the segmented profile of ProfileStrokeTable into a profile file. They belong to dive
// planning, not built yet: each logs its call in PlaceholderCalls and writes nothing.
#include <string>

// The profile text of the strokes, saved on request and opened. Logs "CreaUnFileTxtSmartTrak" (with " " and the
// file name when one is given).
void CreaUnFileTxtSmartTrak(const std::string& fileName);
// The strokes as XML records. Logs "WriteProfileXml " and the file name.
void WriteProfileXml(const std::string& fileName);
