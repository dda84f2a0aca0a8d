#pragma once
// Planning a dive from the session window, group by group: each group with members either gets a new planned dive
// (site, depth and bottom time from the dive-site dialog, the start from the date-time picker) or joins the dive
// planned just before for an earlier group. The profiles are made afterwards by the session workflow.
#include <functional>
#include <string>

namespace research {

// The dialogs the planning opens lie above the research model (the dive-site dialog belongs to the paper forms);
// the application installs them. Unset, each call is logged and nothing is shown.
struct PlanningDialogHooks {
    // The site chooser's refusal flag cleared and the dive-site dialog's texts back to their defaults.
    std::function<void()> ResetDiveSite;
    // The dive-site dialog, modally; on closing it leaves its texts and whole-number depth and time.
    std::function<void()> ShowDiveSite;
};
PlanningDialogHooks& PlanningDialogs();

struct SessionPlanningState {
    // Set when a group's planning lacked its depth or bottom time: the session workflow does not go on to close
    // the session once the window has closed. Cleared when the workflow starts.
    bool SkipClosingAfterPlanning = false;
};
SessionPlanningState& SessionPlanning();

// What one run of the command did.
struct PlanningRun {
    // The command handed the planning back to the workflow (a planned dive's profile was being made).
    bool Restarted = false;
    // The session window is to close: set by the restart and by every group with members.
    bool CloseWindow = false;
    // Planned dives registered in this run.
    int Registered = 0;
};

// Runs the planning over every group of the open session, asking for each group with members whether it shares
// the dive planned just before or gets a new one.
PlanningRun PlanDiveForEachGroup();

// The three questions and the refusal, in the current language (NNN the group number, names its divers).
std::string SameDiveQuestion(const std::string& group, const std::string& names);
std::string NewDiveQuestion(const std::string& group, const std::string& names);
std::string InsufficientPlanningDataText();

}  // namespace research
