#pragma once
// Dive planning: the main window's members File-New and the planned-dive profile read and write (the planned
// dive's site, the summary texts of the current dive, the flags of a planning pass and the chooser's answer),
// and the pieces of their work that are plain text rules: the first deep stop, the stored-profiles line and its
// values, the search key of a planned depth and bottom time, the end time and the long date of a stored dive.
#include <array>
#include <string>
#include <vector>

#include "profile/files/StoredProfileLine.h"

namespace profile {

struct CurrentDiveValues;

// The site of a planned dive as the dive-site dialog leaves it.
struct DiveSiteValues {
    std::string Place, Latitude, Longitude, Bearing, Distance, AltitudeText, BarometerText, Landmarks;
    std::string DepthText;  // "30 mt"
    std::string TimeText;   // "20 min"
    std::string Coordinates;
    float Altitude = 0;
    float Barometer = 0;
};

// The summary texts of the current dive that a new dive form takes over; `StoredValue` numbers the 31 of them a
// stored-profiles line holds.
struct DiveSummaryTexts {
    std::string DiveDateText, DiveDateLongText, ResidualNitrogenBeforeText, SurfaceIntervalText, DiveStartTimeText,
        DiveEndTimeText, DiveDurationText, ResidualNitrogenAfterText, MaxDepthText, BottomTimeText, AirTemperatureText,
        WaterTemperatureText, TankStartPressureText, TankEndPressureText, TankVolumeText, VentilationText,
        BottomMixText, PpO2Text, DecoMixText, SiteLocation, SiteLatitude, SiteLongitude, SiteBearing, SiteDistance,
        SiteAltitude, SiteBarometer, SiteLandmarks, DeepStopDepth, DeepStopMinutes, SafetyStopDepth, SafetyStopMinutes,
        ResidualCoefficientText, ExtraMinutesText;
    // The maximum depth in the station language's unit, as the stored-profiles list shows it; MaxDepthText is in
    // metres, as the forms store it.
    std::string MaxDepthShownText;
};
// The member at position `i` (0 to 30) of a stored-profiles line.
std::string& StoredValue(DiveSummaryTexts& summary, int i);

struct PlanningState {
    // (Whether a profile is being made for a planned dive is the profile state's PlannedDiveMode.)
    // The same planned dive was just registered for another group: its site is taken again without the user
    // and no start is asked.
    bool PlannedDiveJustRegistered = false;
    // The last File-New took a stored profile instead of simulating one.
    bool StoredProfileUsed = false;
    bool DiveSummaryComplete = false;
    bool OpenDiverDialogRequest = false;
    bool SessionWindowFromNew = false;
    bool SessionWindowShownByNew = false;
    bool ProfileCreationAccepted = false;
    bool KeepCurrentSiteValues = false;
    // Set by the chooser's No button: the end of the tracing asks whether the planned dive's profile stays stored.
    bool AskKeepPlannedProfile = false;
    // The stored-profiles line chosen for the planned dive; empty when a new profile is to be simulated.
    std::string SimilarProfileLine;
    std::string PlannedDiveNumber;
    std::string PlannedProfileList;
    std::string PlannedDiversText;
    // The ".gfs" of the current dive.
    std::string CurrentZeviVazFile;
    // What the chooser of stored profiles gave: the accepted text, the text of a deleted entry and its list.
    std::string ChooserResult, ChooserDeleteText, ChooserListFile;
    // A choice handed to the general chooser in advance: its activation takes it as the answer and confirms it by
    // itself (the session window inserts the divers of a closed session so).
    std::string ChooserPresetText;
    DiveSiteValues DiveSiteResult;
    DiveSummaryTexts CurrentDiveValues;
};
PlanningState& Planning();

// The results of the traced dive that the computation and its report left (`traced`) into the summary of the
// current dive, which the planned dive's stored-profiles line and its dive forms read; `startBase` is the
// profile's start "yyyy-mm-dd hh-nn-ss". The site and the stops stay as they are.
void TakeTracedDiveValues(DiveSummaryTexts& summary, const CurrentDiveValues& traced, const std::string& startBase);

// The first deep stop of a planned depth text ("30 mt"): half the depth, as a float text, when the depth part
// (the text without its last three characters) compares above "0"; otherwise the text as it is.
std::string DeepStopDepthText(const std::string& depthText);

// "hh:mm" of a start "hh:mm" plus a duration "hh:mm", past midnight from 00:00 again.
std::string PlannedEndTime(const std::string& start, const std::string& duration);

// The month's name in the current language ("Mese Sconosciuto" / ... outside 1 to 12).
std::string MonthName(int month);
// "dd Month yyyy hh:mm" of a start "yyyy-mm-dd hh-nn-ss" (a one-digit day after a blank).
std::string DiveDateLongText(const std::string& start);

// The beginning of a stored profile's display part for a planned depth ("30 mt") and bottom time ("20 min"):
// " 30.0mt 00:20'".
std::string PlannedSearchKey(const std::string& depthText, const std::string& timeText);

// The stored profiles a planned dive may use: the list's lines holding the key, in ascending order without
// regard to letter case.
std::vector<std::string> MatchingStoredProfiles(std::vector<std::string> lines, const std::string& key);
// The lines of a stored-profiles list, sorted as the chooser holds them, without the last one (in that order)
// that contains `deletedText`.
std::vector<std::string> WithoutDeletedEntry(std::vector<std::string> lines, const std::string& deletedText);

}  // namespace profile
