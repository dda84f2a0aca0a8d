#pragma once
// How the survey window reaches the species checklist without a window header: the survey's flora and fauna
// buttons read the recorded organisms, load the catalogue and open the checklist through the hook its window
// installs.
#include <functional>
#include <string>

#include "observations/Checklist.h"

namespace observations {

// Shows the checklist of the kind, filtered, modally; returns when it has closed. Before the checklist window
// installs it, it reports that no window is installed.
std::function<void(ChecklistKind kind, const std::string& filter)>& OpenChecklistHook();
// The survey window's notes, opened when the catalogue cannot be filled.
std::function<void()>& OpenSurveyNotesHook();

// The organism folder and archive from the survey folder: made when missing, the program's archive copied in
// when there is none. Does nothing while the survey feature is off or once done.
void PrepareOrganismFolder();
// What the survey's flora or fauna button does: the recorded organisms from the survey's text, the catalogue
// loaded once, then the checklist opened with the pending filter.
void OpenSurveyChecklist(ChecklistKind kind);

}  // namespace observations
