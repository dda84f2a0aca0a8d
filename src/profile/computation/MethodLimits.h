#pragma once
// What a method's schedule could not work out, and how the program says so. A ceiling deeper than the method's
// stop table leaves the walk of the stops cut short (it works the deepest level, and the levels above it only from
// the table's last one up), and a stop whose search reached its round limit has no time at all: such a schedule is
// no complete ascent. The method's texts, the panel, the tables window, the profile chart and the report say it in
// the user's language.
#include <string>

#include "common/Language.h"

namespace profile {

class Immersione;

// The ceiling of method m at sample s lay deeper than the method's stop table, so that levels were skipped. (The
// method's StopTableOverflow is set one level earlier, at the table's last level, whose schedule is still whole.)
bool ScheduleBeyondTable(const Immersione& doc, int m, int s);
// The stop search of method m at sample s gave up on stop level `level`: a stop the method cannot clear.
bool StopUncleared(const Immersione& doc, int m, int s, int level);
// Either: the schedule of method m at sample s is no complete ascent.
bool ScheduleIncomplete(const Immersione& doc, int m, int s);
// Whether the schedule of method m was incomplete at any sample from 0 to `last`.
bool MethodLimitsReached(const Immersione& doc, int m, int last);

// The notice of an incomplete schedule, in full and in its short form for a caption; the full notice fits the
// schedule at sample s (beyond the stop table, or a stop the method cannot clear).
const common::Text3& ScheduleIncompleteText(const Immersione& doc, int m, int s);
const common::Text3& BeyondMethodLimitsShortText();
// The report's notice: the schedules of its method were incomplete during the dive.
const common::Text3& MethodLimitsReachedReportText();

// A first-stop text without the words of its mark, in the current language: the depth and the minutes (" ?'" for a
// stop the method cannot clear), for a box too narrow for more.
std::string FirstStopFigures(const std::string& firstStopText);

// The pieces of a method's line and of its first-stop text.
const common::Text3& UnclearedStopPiece();         // after a stop's depth, in place of its minutes
const common::Text3& UnclearedFirstStopPiece();    // after the first stop's depth, in place of its minutes
const common::Text3& BeyondTableTotalsPiece();     // in place of the ascent's totals
const common::Text3& UnclearedStopTotalsPiece();   // in place of the ascent's totals
const common::Text3& BeyondTableFirstStopPiece();  // after the first stop's minutes

}  // namespace profile
