#pragma once
// The CSV logbook of a dive computer's logbook program, laid out sideways: each line is one logbook field, a
// row label then one value per dive after a comma each (no quoting); the dives are the columns, and the first
// line's commas count them. One "Profile " row per sample, in time order, holds each dive's depth there.
// The reader turns the lines into the DL7 values of the import staging; it takes the conversions it needs as
// parameters, so that it runs (and is fuzzed) on its own.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace imports {

// The label and at most 50 values: this reader stages at most 50 dives.
inline constexpr int LogBookFieldCount = 51;
inline constexpr int LogBookMaxDives = LogBookFieldCount - 1;

// The values the reader writes for one dive, named by their DL7 segment and field.
struct LogBookCsvDive {
    std::string DiveHeaderExportSequence;        // ZDH: the dive count, the same for every dive
    std::string DiveHeaderInternalDiveSequence;  // the "Dive No." value, also of every other segment
    std::string RecordingInterval;               // "Q" + sampling + "S"
    std::string LeaveSurface;                    // yyyymmddhhnn00
    std::string O2Mode;                          // "FO2"
    std::string AltitudeOfTheDiveSite;           // "2.400", "1.600", "0.800" or "0"
    std::string DiveTrailerExportSequence;       // ZDT and the other segments: the dive's index from 0
    std::string MaximumDepth;                    // width 7, 2 decimals, "."
    std::string MinWaterTemperature;             // width 7, 2 decimals, "."
    int SampleCount = 0;
    float SampleInterval = 0;  // seconds
    double StartSeconds = 0, EndSeconds = 0, SurfaceIntervalSeconds = 0, DurationSeconds = 0;
    std::string FirstGasCode, LastGasCode;
    // One fixed-width field per sample, laid end to end: time in minutes (9), depth (7), gas code (9).
    std::string TimeColumn, DepthColumn, GasColumn;
};

struct LogBookCsvResult {
    // False only for an empty text: nothing is written, not even the status flags.
    bool Written = false;
    // The status flags; the rest is meaningful only when Valid.
    bool Valid = false;
    bool ManyDives = false;
    int DiveCount = 0;
    std::string FileName;
    std::string FileExtension;  // with its point
    std::vector<LogBookCsvDive> Dives;
    // The "Dive No." of each dive without a sample or with a profile value "0.0", in dive order.
    std::vector<std::string> InconsistentDives;
    // The "Dive No." and sampling interval (s) of each dive with samples whose interval no record may hold.
    std::vector<std::pair<std::string, float>> IntervalDives;
};

// The conversions the reader uses: the fixed-width number text, DL7 timestamps to seconds and the strict
// text-to-number conversion, both of which raise their conversion error on a text that is no number.
struct LogBookCsvConversions {
    std::function<std::string(const std::string& text, unsigned width, unsigned decimals, const std::string& mark)>
        FormatNumber;
    std::function<double(const std::string& timestamp)> TimestampToSeconds;
    std::function<double(const std::string& text)> StrictNumber;
    std::function<std::string(double value)> GeneralFloatText;
};

// The fields of one line: cut at every comma into the label and at most 50 values, each cleaned ("-", " "
// and "- " are empty; an apostrophe ends a value). Gives the number of commas, which counts the values.
int SplitCsvLine(const std::string& line, std::array<std::string, LogBookFieldCount>& fields);

// Reads the lines of a logbook; a conversion error of a bad sampling, surface-interval, date or entry text
// met at a profile row leaves the reader.
LogBookCsvResult ReadLogBookCsv(const std::vector<std::string>& lines, const std::string& fileName,
                                const LogBookCsvConversions& conversions);

}  // namespace imports
