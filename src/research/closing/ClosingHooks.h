#pragma once
// What the session workflow, closing and sending reach above the research model: the session window, the
// profile windows, the surveys, the location chooser, the clipboard and the frame's path-file check. `app`
// installs them when it creates the windows; an unset hook reports that no window is installed and does nothing.
#include <functional>
#include <string>

namespace research {

struct SessionClosingHooks {
    // The frame's check of a path file naming an outside program (first line, an existing executable).
    std::function<bool(const std::string& pathFile, std::string& program)> ReadProgramPathFile;
    // The clipboard, through the text viewer's editor.
    std::function<void(const std::string& text)> SetClipboardText;
    // The main window's caption (progress texts of the cabinet).
    std::function<void(const std::string& caption)> SetMainCaption;
    std::function<std::string()> MainCaption;
    // Closes every open profile window, the last one first.
    std::function<void()> CloseProfileWindows;

    // The session window: its hint, the diver list reload, the modal showing, its commands.
    std::function<void(const std::string& hint)> SetSessionWindowHint;
    std::function<void()> RefreshDiverList;
    std::function<void()> ShowSessionWindow;
    std::function<void()> CloseSessionWindow;
    std::function<void()> PlanNewDive;
    std::function<void()> ChangeResearchEvent;
    std::function<void()> CheckCompleteness;
    // The dive planning's offer of a planned dive's profile.
    std::function<void()> PlanDiveProfile;
    // The logbook converter's search.
    std::function<bool()> FindLogbookConverter;

    // The general chooser's results of an earlier use, emptied when the workflow starts.
    std::function<void()> EmptyChooserResults;
    // The location chooser's nation list, from the saved-site list.
    std::function<void()> FillNationsFromSiteList;
    // The survey window's pending request, and the survey-session XML of the closing.
    std::function<bool()> SurveyEntryOpen;
    std::function<void()> CancelSurveyEntry;
    std::function<void()> OpenSurveySessionXml;
    std::function<void()> CloseSurveySessionXml;

    // The maintenance mode: the open dialog's choice of a diver summary under `initialFolder` (empty: none), and
    // the diver dialog's Cancel button.
    std::function<std::string(const std::string& initialFolder)> ChooseSessionSummary;
    std::function<void(bool enabled)> EnableDiverDialogCancel;
};
SessionClosingHooks& ClosingHooks();

// The hook when set; otherwise the call is logged under `name` and `fallback` is returned.
bool CallHook(const std::function<bool()>& hook, const char* name, bool fallback = false);
void CallHook(const std::function<void()>& hook, const char* name);

}  // namespace research
