#pragma once
// The state of the observations: the requests the main timer serves for the survey window, the Doppler player
// and the diver chooser.
#include <string>
#include <vector>

#include "observations/Checklist.h"
#include "observations/SpeciesCatalogue.h"
#include "observations/SpeciesPhotos.h"
#include "observations/SurveyState.h"

namespace observations {

struct ObservationRequests {
    bool SurveyExportCloseRequested = false;
    // A depth ("n mt") and an instant (hh:mm:ss) handed over by the DL7 profile chart for the survey window.
    std::string PendingSurveyDepth;
    // The recording last copied for playback, and its request, served by the main timer a tick later.
    std::string ChosenDopplerRecording;
    std::string PendingSurveyTime;
    bool PlayDopplerRequested = false;
    int DopplerPlayCount = 0;
    int DopplerPlayTicks = 1;
    bool ChooserConfirmRequested = false;
};

// What the survey window keeps for the species catalogue and its checklist for the whole run.
struct SurveySpecies {
    SpeciesTable Species;
    SurveySpeciesTexts Survey;
    // The organism folder "Cartella organismi" and the archive "Organism.xml" in it; empty with surveys off.
    std::string OrganismFolder;
    std::string OrganismArchiveFile;
    // The filter for the next opening of the checklist; the opening empties it.
    std::string SpeciesGroupFilter;
    // The entries of the survey's flora or fauna text, as the button split them before the opening.
    std::vector<std::string> Recorded;
    // The list of the open (or last) checklist.
    ChecklistList Checklist;
    SpeciesPhotoSlots Photos;
    // The check of the protected species on a tick: on from the start, no command turns it off.
    bool ProtectedSpeciesCheck = true;
};

struct ObservationState {
    ObservationRequests Requests;
    SurveySpecies Species;
    SurveyWindowState Survey;
};

ObservationState& State();

}  // namespace observations
