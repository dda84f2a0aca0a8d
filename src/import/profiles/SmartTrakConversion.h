#pragma once
// The profiles of the dives imported from a diver's attached logbook file: each added dive is run through
// File-Open in batch mode and stored as a ".gfs" named after the dive; a SmartTrak logbook (".slg") also gets
// an empty text file per dive that the user fills with SmartTrak's export, and those exports are converted
// too. Also the opening of the profiles already made and the chooser of a SmartTrak text file.
#include <functional>
#include <string>

namespace imports {

// What the conversion needs of the windows above its layer: the diver dialog and the session window, and the
// progress window's bar and caption. The frame installs them; unset, each does nothing (a step of the bar then
// counts as one the window could not take).
struct SmartTrakConversionFrame {
    // The diver dialog's Panel1 and PageControl1 shown or hidden, and its caption.
    std::function<void(bool shown)> ShowDiverPanel;
    std::function<void(bool shown)> ShowDiverPages;
    std::function<std::string()> DiverDialogCaption;
    std::function<void(const std::string& caption)> SetDiverDialogCaption;
    // Hides and closes the diver dialog and the session window, so that the session window's closing closes
    // no session.
    std::function<void()> CloseDiverDialogAndSessionWindow;
    // The progress window's bar (position and maximum) and one step of it: false when the window cannot take
    // the focus.
    std::function<void(int position, int maximum)> SetProgressBar;
    std::function<bool()> StepProgressBar;
    std::function<void(const std::string& caption)> SetProgressCaption;
};
SmartTrakConversionFrame& ConversionFrame();

// Stores a profile for every dive named in the attached file's list (AttachedFileList), in the attached
// file's folder; for a SmartTrak logbook it then offers the export of single dives and converts the exports.
void ConvertSmartTrakDives();
// One dive: n from 0 to 255, the folder (with its trailing delimiter) and the dive name.
void ConvertSmartTrakDive(int n, const std::string& folder, const std::string& name);
// Opens every profile already made for entries 0 to `last` of the attached file's list.
void ShowImportedProfiles(int last);
// The open dialog for a SmartTrak text file: the chosen name, or "" when cancelled or not a SmartTrak file.
std::string SelectSmartTrakTextFile();

}  // namespace imports
