#include "import/divelog/LogBookCsvReader.h"

#include "common/GasTexts.h"
#include "common/SamplingInterval.h"
#include "vcl/Charset.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace common;

namespace imports {

namespace {

// The row labels, in the order every line is tested against them; "Profile " is the last.
enum Row {
    RowProduct,
    RowDiveNo,
    RowDate,
    RowAltitudeRank,
    RowPgt,
    RowOli,
    RowMaxDepth,
    RowAveDepth,
    RowTemperature,
    RowDiveTime,
    RowEntry,
    RowExit,
    RowSurfaceInterval,
    RowSafetyFactor,
    RowSampling,
    RowFo2,
    RowFo2Mix1,
    RowFo2Mix2,
    RowDecoDive,
    RowDecoStopViolation,
    RowPo2Warning,
    RowOliWarning,
    RowOverRangeWarning,
    RowAscentRateWarning,
    RowProfile,
    RowCount
};

const std::array<const char*, RowCount> RowLabels = {
    "Product",
    "Dive No.",
    "Date",
    "Altitude Rank",
    "PGT",
    "OLI",
    "Max. Depth(m)",
    "Ave. Depth(m)",
    "Temparature(C)",
    "Dive Time(min)",
    "Entry",
    "Exit",
    "Surface Interval",
    "Safety Factor",
    "Sampling",
    "FO2(%)",
    "FO2Mix1(%)",
    "FO2Mix2(%)",
    "DECO Dive",
    "DECO Stop Violation",
    "PO2 Warning",
    "OLI Warning",
    "Over Range Warning",
    "Ascent Rate Warning",
    "Profile ",
};

// Characters `from` to `to` (1-based, both included) as far as the text reaches.
std::string Chars(const std::string& text, std::size_t from, std::size_t to) {
    if (from > text.size())
        return {};
    return text.substr(from - 1, std::min(to, text.size()) - from + 1);
}

bool StartsWith(const std::string& line, const char* label) {
    return line.rfind(label, 0) == 0;
}

std::string AltitudeText(const std::string& rank) {
    if (rank == "3")
        return "2.400";
    if (rank == "2")
        return "1.600";
    if (rank == "1")
        return "0.800";
    return "0";
}

// A gas code entry that names no gas: the profile reading takes it as air and tells the user.
const std::string UnreadGasCode = "X";

// The air and nitrox forms of a gas code from an oxygen percentage, read as the logbook writes it (" 32", "32.5",
// a share "0.32"; a decimal percentage takes its nearest row, the one a code can carry). A dive with no readable
// percentage in either field gets a code no reader reads, so that its import says so.
std::string GasCode(const std::string& fo2, const std::string& mix1) {
    float percent = ReadOxygenPercentText(fo2);
    if (percent < 0 && vcl::Trim(fo2).empty())
        percent = ReadOxygenPercentText(mix1);
    if (percent < 0)
        return UnreadGasCode;
    const long oxygen = std::lround(percent);
    if (oxygen == 21)
        return "1.21";
    // Pure oxygen has a code of its own: "2.100" would be cut to "2.1" by the 6-decimal entry.
    if (oxygen == 100)
        return "1.99";
    const std::string digits = std::to_string(oxygen);
    return "2." + (digits.size() < 2 ? "0" + digits : digits);
}

}  // namespace

int SplitCsvLine(const std::string& line, std::array<std::string, LogBookFieldCount>& fields) {
    for (std::string& f : fields)
        f.clear();
    int commas = 0;
    for (char c : line) {
        if (c == ',')
            ++commas;
        else if (commas < LogBookFieldCount)  // values after the fiftieth are dropped
            fields[commas] += c;
    }
    for (std::string& f : fields) {
        if (f == "-")
            f.clear();
        if (f == " ")
            f.clear();
        if (f == "- ")
            f.clear();
        const std::size_t apostrophe = f.find('\'');
        if (apostrophe != std::string::npos)
            f.erase(apostrophe);
    }
    return commas;
}

LogBookCsvResult ReadLogBookCsv(const std::vector<std::string>& lines, const std::string& fileName,
                                const LogBookCsvConversions& convert) {
    LogBookCsvResult result;
    if (lines.empty())
        return result;
    result.Written = true;

    std::array<std::string, LogBookFieldCount> fields;
    // The values of each labelled row, per dive; the profile rows are turned into columns as they come.
    std::array<std::array<std::string, LogBookFieldCount>, RowCount> values;
    std::array<LogBookCsvDive, LogBookFieldCount> dives;
    std::array<bool, LogBookFieldCount> zeroSample{};
    // Whether a dive's sampling interval, start and surface interval are worked out from the rows read so far.
    std::array<bool, LogBookFieldCount> timed{};
    bool consistent = true;
    int fileValueCount = 0;  // the first line's, against which every row is checked
    int diveCount = 0;       // at most 50
    int profileRows = 0;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i == 0) {
            const int commas = SplitCsvLine(line, fields);
            if (commas > 0) {
                fileValueCount = commas;
                diveCount = std::min(commas, LogBookMaxDives);
            }
        }
        result.ManyDives = diveCount >= LogBookMaxDives;
        for (int row = 0; row < RowCount; ++row) {
            if (!StartsWith(line, RowLabels[row]))
                continue;
            if (row == RowProfile)
                ++profileRows;
            if (SplitCsvLine(line, fields) != fileValueCount) {
                consistent = false;
                continue;
            }
            for (int k = 0; k < diveCount; ++k) {
                std::string value = fields[k + 1];
                // Month/day/year becomes day/month/year.
                if (row == RowDate)
                    value = Chars(value, 4, 6) + Chars(value, 1, 3) + Chars(value, 7, 10);
                values[row][k] = value;
            }
            // A row the dives' timing comes from, read anew (a file may repeat one below the profile), counts from
            // each dive's next sample on.
            if (row == RowSampling || row == RowDate || row == RowEntry || row == RowSurfaceInterval)
                timed.fill(false);
            if (row != RowProfile)
                continue;
            const int p = profileRows;
            for (int k = 0; k < diveCount; ++k) {
                const std::string& depth = values[RowProfile][k];
                if (depth.empty())
                    continue;
                LogBookCsvDive& d = dives[k];
                if (depth == "0.0")
                    zeroSample[k] = true;
                d.SampleCount = p;
                if (!timed[k]) {
                    timed[k] = true;
                    const double sampling = convert.StrictNumber(values[RowSampling][k]);
                    d.SampleInterval = static_cast<float>(sampling);
                    const std::string& date = values[RowDate][k];
                    const std::string& entry = values[RowEntry][k];
                    d.LeaveSurface = Chars(date, 7, 10) + Chars(date, 4, 5) + Chars(date, 1, 2) + Chars(entry, 1, 2) +
                                     Chars(entry, 4, 5) + "00";
                    d.StartSeconds = convert.TimestampToSeconds(d.LeaveSurface);
                    const std::string& surface = values[RowSurfaceInterval][k];
                    d.SurfaceIntervalSeconds = convert.StrictNumber(Chars(surface, 1, 2)) * 3600 +
                                               convert.StrictNumber(Chars(surface, 4, 5)) * 60;
                }
                d.DurationSeconds = static_cast<double>(d.SampleInterval) * p;
                d.EndSeconds = d.StartSeconds + d.DurationSeconds;
                d.TimeColumn += convert.FormatNumber(convert.GeneralFloatText(d.DurationSeconds / 60), 9, 2, ",");
                d.DepthColumn += convert.FormatNumber(depth, 7, 2, ",");
                const std::string code = GasCode(values[RowFo2][k], values[RowFo2Mix1][k]);
                const std::string gas = convert.FormatNumber(code, 9, 6, ".");
                d.GasColumn += gas;
                (p == 1 ? d.FirstGasCode : d.LastGasCode) = gas;
            }
        }
    }

    for (int k = 0; k < diveCount; ++k)
        if (dives[k].DepthColumn.empty() || zeroSample[k]) {
            consistent = false;
            result.InconsistentDives.push_back(values[RowDiveNo][k]);
        } else if (!SamplingIntervalAllowed(dives[k].SampleInterval)) {
            // Every sample time is a multiple of it: a record with it could not be opened.
            consistent = false;
            result.IntervalDives.emplace_back(values[RowDiveNo][k], dives[k].SampleInterval);
        }
    if (!consistent || diveCount == 0)
        return result;

    result.Valid = true;
    result.DiveCount = diveCount;
    result.FileName = fileName;
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        result.FileExtension = fileName.substr(dot);
    for (int k = 0; k < diveCount; ++k) {
        LogBookCsvDive& d = dives[k];
        d.DiveHeaderExportSequence = std::to_string(diveCount);
        d.DiveHeaderInternalDiveSequence = values[RowDiveNo][k];
        d.RecordingInterval = "Q" + values[RowSampling][k] + "S";
        d.O2Mode = "FO2";
        d.AltitudeOfTheDiveSite = AltitudeText(values[RowAltitudeRank][k]);
        d.DiveTrailerExportSequence = std::to_string(k);
        d.MaximumDepth = convert.FormatNumber(values[RowMaxDepth][k], 7, 2, ".");
        d.MinWaterTemperature = convert.FormatNumber(values[RowTemperature][k], 7, 2, ".");
        result.Dives.push_back(d);
    }
    return result;
}

}  // namespace imports
