#pragma once
// File-New: the profile of a new dive, simulated in real time from the parameters the user confirms or, for a
// planned dive of a session, taken from a stored profile of the same depth and bottom time; the planned-dive
// profile, which serves the planned dives of the session one after another; and the opening of a named profile.
#include <functional>
#include <string>

namespace app {

class TMainForm;

// A planned dive as File-New and the planning read it.
struct PlannedDiveData {
    std::string StartDateTime;  // yyyy-mm-dd hh-nn-ss
    std::string ProfileFile;    // empty while the dive has no profile
    bool Cancelled = false;
    std::string Description;  // "a 30 mt per 20 min"
    std::string DepthPart;    // " a 30 mt"
};

// The session records File-New and the planning use. Loading a planned dive also leaves its site, number and
// stored-profiles list in Planning(). By default the planned-dive records of the open session.
struct SessionRecordAccess {
    std::function<int()> PlannedDiveCount;
    std::function<PlannedDiveData(int number)> LoadPlannedDive;
    std::function<void(int number)> JoinDiverNames;
    std::function<void(int number)> AttachProfile;
    std::function<void(int number)> DistributeToDivers;
};
SessionRecordAccess& SessionRecords();

// Writes the 16 sensor-range values under the settings key "Pref" when it exists; nothing when it does not.
void WriteSensorRanges();

// Opens a ".gfs" profile (extension in any case) in a profile window; any name leaves the open dialog empty.
void OpenGfsByName(TMainForm& frame, const std::string& fileName);

// Serves the first planned dive of the session that is not cancelled, has no profile and is accepted by the user:
// offers the stored profiles of its depth and bottom time, then runs File-New for it.
void PlanDiveProfile(TMainForm& frame);

}  // namespace app
