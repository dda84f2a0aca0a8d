#pragma once
// One line of a dive-computer CSV export's dive list decoded into the summary and the current dive's values;
// returns the dive's key (column 1).
#include <array>
#include <cstdint>
#include <string>

namespace imports {

// The numbers of the decoded line that File-Open builds the dive's record from: start time of day, dive time,
// surface interval and end time of day in hundredths of a second, the sampling interval (s), the tank (l)
// and its pressures at the start and the end (bar), and the gas name (emptied by every line).
struct CsvLogbookNumbers {
    std::array<float, 4> DiveTimesHundredths{};
    std::int16_t DiveSamplingInterval = 0;
    float DiveTankVolume = 0;
    std::array<float, 2> DiveTankPressures{};
    std::string DiveGasText;
};
// The program's one instance: the values of the line decoded last.
CsvLogbookNumbers& CsvLogbookValues();

// Writes the shown columns as lines of the dive list's decoded text (when the list window exists), the current
// dive's texts, the dive's start and CsvLogbookValues(). A line with no comma changes nothing and gives 0.
int DecodeCsvLogbookDive(const std::string& record);

}  // namespace imports
