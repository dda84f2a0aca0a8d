#pragma once
// What the deletion of a diver's files takes from the closing or deletion of a session: whether the whole
// session is being deleted (then nothing is archived), the destination folder of the session being closed and
// its cabinet, and the services of the closing and of the surveys it calls.
#include <functional>
#include <string>

namespace research {

struct DiverDisposalState {
    // On while the session window deletes the whole current session.
    bool SessionBeingDeleted = false;
    // The destination folder of the session being closed, ending in a separator; the cabinet's folder.
    std::string SessionArchiveFolder;
    std::string CabinetBaseFolder;
    // The profiles made from attached files go with them.
    bool AttachedProfilesOption = true;
};
DiverDisposalState& Disposal();

struct DiverDisposalHooks {
    // Adds a file to the cabinet of the session being closed under the folder name `destination`.
    std::function<void(const std::string& cabinetBase, const std::string& file, const std::string& destination,
                       int flag)>
        AddFileToCabinet;
    // Disposes of the surveys of the dive form `diveForm` of the diver `diverKey`.
    std::function<void(const std::string& diveForm, const std::string& diverKey)> DeleteSurveys;
};
// Installed by the session closing and the surveys; unset, each reports that no window is installed.
DiverDisposalHooks& DisposalHooks();

}  // namespace research
