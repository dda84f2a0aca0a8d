#pragma once
// The writers that turn the segmented profile of ProfileStrokeTable into files: the SmartTrak text (one sample
// every 4 seconds, as a dive computer's log), which the frame saves on request and opens as a new profile
// (profile/windows/tracing/SmartTrakSave.h), and, under diagnostic mode, the strokes as XML beside it.
#include <functional>
#include <string>
#include <vector>

#include "profile/simulation/ProfileStrokeTable.h"

namespace profile {

// A stroke whose duration is not a whole number of samples: the part of the last interval left out.
struct DiscardedInterval {
    int Stroke = 0;
    float Fraction = 0;
};
struct SmartTrakText {
    std::vector<std::string> Lines;  // the header, then one line per sample
    std::vector<DiscardedInterval> Discarded;
};
// The SmartTrak text of the strokes at the water temperature `temperatureText`. Every empty extra column of a
// stroke that writes a line becomes "  0,00" in the table.
SmartTrakText BuildSmartTrakText(ProfileStrokeTableData& table, const std::string& temperatureText);

// The strokes XML (Windows-1252, CRLF line ends; values escaped).
std::string StrokesXmlText(const ProfileStrokeTableData& table);
// "dd:hh:mm:ss" of a duration in minutes (a duration of a day or more keeps its "d:hh:mm:ss" form).
std::string StrokeDurationText(float minutes);

// Writes the strokes XML to `fileName` as UTF-8 (replacing a file there); an empty name writes nothing.
// False when the file could not be written.
bool WriteProfileXml(const std::string& fileName);

}  // namespace profile
