#pragma once
// The chaining of repetitive dives: the saturation state a dive leaves is saved beside it, carried through the
// surface interval by a traced surface profile and loaded into the next dive's initial tensions.
#include <functional>
#include <string>

#include "profile/computation/ProfileState.h"

#include "profile/files/SaturationStateFile.h"

namespace profile {

struct ProfileMainMembers;
class Immersione;

// A state file is read or written only inside a folder the program may write: the user's own folders (home,
// documents, desktop, application data, the per-user Pelagor folder) or the program folder. A relative name, or
// one that leaves those folders through "..", is outside.
bool IsChainingLocation(const std::string& path);

// Loads the saturation-state file of a profile (its extension replaced by ".txt") into the initial tension matrix
// and the state's site pressure and water density. False, changing nothing, when the name lies outside the
// chaining folders, the file is missing, or it cannot be read (told under diagnostic mode).
bool LoadSaturationState(const std::string& profileFile);
// Deletes the saturation-state file of a profile; true when one was deleted.
bool DeleteSaturationStateFile(const std::string& profileFile);

// Decides whether the user is to set the initial tensions of the profile by hand (SetInitialTensionsRequested).
void AskInitialTensionsKnown(ProfileMainMembers& main);

// What the surface step needs of the frame: the save dialog's file name (the profile saved last, beside which the
// set list lies) and the New command, which builds the surface profile from the chained state.
struct SurfaceStepFrame {
    std::string SaveDialogFileName;
    std::function<void()> NewCommand;
};
// The main timer's surface-interval step of a chain of dives, run while SurfaceIntervalStarted is set; it clears
// that guard as it ends.
void ComputeSurfaceIntervalSaturation(const SurfaceStepFrame& frame);

// The text of the state file for sample n - 1 of a computed profile: tensions above the nitrogen breathed at the
// start, in kg/cm² whatever pressure unit is shown.
std::string SaturationStateText(const Immersione& doc, int n);
// Saves the state of a computed profile at sample n - 1 beside `profileFile`, while a chain is pending: at the
// end moment of a traced surface interval under that moment's name, otherwise under the profile's end moment,
// which then asks for the surface step.
void SaveSaturationState(const Immersione& doc, const std::string& profileFile, int n,
                         const std::string& windowCaption = std::string());

// Ends an imported set of dives: deletes its list and forgets the next dive.
void ClearDiveSetList(profile::ProfileState& state);

}  // namespace profile
