#pragma once
// The reading stage of the dive-log import without its windows: a SmartTrak dive's start and site, and a CSV
// logbook's dives staged as a DL7 file's would stand. The lines come from the caller (the DL7 window's memo) and
// the questions go through the hooks it hands over.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dl7/ImportStaging.h"
#include "import/divelog/LogBookCsvReader.h"

namespace imports {

// Year, month, day, hour, minute, second.
using DiveMoment = std::array<int, 6>;

// The start in a name "SmartTrak yyyy-mm-dd hh-nn-ss.txt": the part from character 11 up to the extension,
// checked field by field and then as a calendar date (a date that is none is reported).
bool StartFromSmartTrakName(const std::string& fileName, DiveMoment& start);
// The start in the name of a chained dive's saturation state file, "yyyy-mm-dd hh-nn-ss...".
DiveMoment StartFromSaturationFileName(const std::string& path);

// The sampling interval of a SmartTrak text sampled every `step` lines: 20 s a line for the Italian export,
// 4 s for the others.
float SmartTrakInterval(const std::vector<std::string>& lines, int step);

// Where a SmartTrak dive's start and site come from when its name does not give them: the date picker, and the
// site's atmospheric pressure asked with a proposed value.
struct SmartTrakStartQuestions {
    std::function<DiveMoment()> PickStart;
    std::function<float(float proposed)> AskAtmosphericPressure;
};
// The start from the name, else from the saturation state file, else picked; then the site (sea level, or the
// pressure asked when neither name nor state gave the start), into the current dive's values.
void SettleSmartTrakStart(const std::string& fileName, const SmartTrakStartQuestions& questions);

// The CSV logbook's values in the staging area, as a DL7 file's would stand there.
void StageLogBook(const LogBookCsvResult& read, dl7::ImportStaging& staging);

}  // namespace imports
