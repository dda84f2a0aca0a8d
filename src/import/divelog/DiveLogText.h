#pragma once
// The text work of the dive-log import that needs no window: reading a dive-log file into lines, telling its
// kind, cutting a SmartTrak text into profile columns, the ".zxu" twin of a SmartTrak text, and the two passes
// over a DL7 file that find breath-hold and helicopter marks, unexpected surfacings and trimix codes written
// with nitrogen in place of helium. Kept apart so that the fuzz harness runs it whole.
#include <functional>
#include <string>
#include <vector>

#include "common/DiveFileLimit.h"

namespace imports {

// The file's lines: a byte-order mark dropped, CR, LF and CRLF ends, each line through the DL7 line
// unscrambler when one is installed (a plain line comes back as it is). False when the file cannot be read.
bool ReadDiveLogLines(const std::string& fileName, std::vector<std::string>& lines);
// The same, telling a file larger than any dive file apart (reported, and not read).
common::DiveFileRead ReadDiveLogFile(const std::string& fileName, std::vector<std::string>& lines);
// The lines as the repairs and the twin write them: CRLF after each.
std::string JoinDiveLogLines(const std::vector<std::string>& lines);

struct DiveLogKind {
    std::string KindKey;  // "SmartTrakTxt", "LogBookcsv", "KelDL7Txt", "LogBookcsvAsulab" or ""
    std::string SubKind;  // empty when nothing was recognised
};
bool IsSmartTrakHeader(const std::string& line);
// The kind from the first lines and the file name's extension (any letter case).
DiveLogKind DetectDiveLogKind(const std::vector<std::string>& lines, const std::string& fileName);
// Every how many lines a SmartTrak sample is taken, so that at most 361 are.
int SmartTrakSampleStep(int lineCount);
// The step the text is read with: `step` (SmartTrakSampleStep), or the smallest step up to twice it that keeps
// the line from which the dive's final ascent starts, so that the stored dive keeps the bottom time the text
// gives (a profile's samples are evenly spaced: no other step can). A longer step keeps fewer lines, never more.
int SmartTrakKeptStep(const std::vector<std::string>& lines, int step);

// The columns of a SmartTrak text: depth 7, temperature 6 and the gas code of GasDescriptionToCode per sample.
struct SmartTrakColumnTexts {
    std::string Depth, Temperature, Gas;
};
// Cuts lines 1, 1 + step, ... into columns: the deepest line takes the place of the kept one nearest to it, and
// the line the final ascent starts from, when it falls between two, the place of the kept one after it.
// `gasDescription` is the description held before the first line that has one, and afterwards the last one met.
// `toCode` is GasDescriptionToCode.
void CutSmartTrakColumns(const std::vector<std::string>& lines, int step, std::string& gasDescription,
                         const std::function<std::string(const std::string&)>& toCode, SmartTrakColumnTexts& columns,
                         const std::function<void()>& onSample = {});

// The row (line 1 is row 0) the text's dive surfaces on: the first of the surface rows that end it; -1 when it
// does not end at the surface or a depth does not read.
int SurfacingRow(const std::vector<std::string>& lines);
// A text of more lines than a record keeps (`step` above 1), read at an even interval of whole seconds instead of
// every step-th line: of the intervals from the one that fits the record up to twice the step's on which the
// start of the final ascent falls and that keep the deepest depth, the shortest of those that reach the surface
// soonest at or after the text's surfacing (on it where one can). 0 when there is none.
int SmartTrakEvenSeconds(const std::vector<std::string>& lines, int lineSeconds, int step);
// Cuts the text's columns every `seconds` from its start until its surfacing (the record's closing sample, at the
// surface, follows the last), its lines `lineSeconds` apart: the depth on the straight line between the two lines
// around each moment, the temperature and gas of the line at or before it.
void CutSmartTrakColumnsEvery(const std::vector<std::string>& lines, int seconds, int lineSeconds,
                              std::string& gasDescription, const std::function<std::string(const std::string&)>& toCode,
                              SmartTrakColumnTexts& columns, const std::function<void()>& onSample = {});

// The ".zxu" lines of a SmartTrak text. `startDigits` is the 14-digit start, `creation` the 14-digit creation
// time and `zone` its "+hhmm" offset. `gasDescription` is left holding the last description read.
std::vector<std::string> SmartTrakDl7TwinLines(const std::vector<std::string>& lines, const std::string& startDigits,
                                               const std::string& creation, const std::string& zone,
                                               std::string& gasDescription);
// The 14 digits of the start in the name ("SmartTrak yyyy-mm-dd hh-nn-ss"); empty when the name holds no real
// date and time.
std::string SmartTrakNameStartDigits(const std::string& fileName);

// The passes over a DL7 file's lines.
struct Dl7PassOptions {
    std::string FilePath;  // decides whether the helium rule applies
    bool DiagnosticMode = false;
    bool ApplySurfacing = true;
    bool ApplyHelium = true;
    // Questions; unset, none is asked (a repair of a fresh copy asks nothing again).
    std::function<bool()> AskBreathHold;
    std::function<bool()> AskHelicopter;
    bool HelicopterAlreadySet = false;
    bool BreathHoldConfirmed = false;
};
struct Dl7TimeClash {
    int DiveNumber = 0;
    long long DurationSeconds = 0;
    std::string TrailerLine, HeaderLine;
};
struct Dl7PassResult {
    bool TooManyProfiles = false;
    bool BreathHoldConfirmed = false;
    bool HelicopterConfirmed = false;
    bool SurfacingRewritten = false;
    bool HeliumRewritten = false;
    // A sample the pass could not read: it stopped there.
    bool Failed = false;
    std::vector<Dl7TimeClash> TimeClashes;
    // Trimix codes whose oxygen and nitrogen exceed 1000 per mil: left as they are.
    std::vector<std::string> RefusedTrimixCodes;
};
// Runs both passes over `lines`, rewriting them in place.
Dl7PassResult RunDl7Passes(std::vector<std::string>& lines, const Dl7PassOptions& options);
// Whether the helium rule applies to a file at this path.
bool InHeliumLogbookFolder(const std::string& path);

}  // namespace imports
