#pragma once
// The state of the observations: the requests the main timer serves for the survey window, the Doppler player
// and the diver chooser.
#include <string>

namespace observations {

struct ObservationRequests {
    bool SurveyExportCloseRequested = false;
    std::string PendingSurveyDepth;
    bool PlayDopplerRequested = false;
    int DopplerPlayCount = 0;
    int DopplerPlayTicks = 1;
    bool ChooserConfirmRequested = false;
};

struct ObservationState {
    ObservationRequests Requests;
};

ObservationState& State();

}  // namespace observations
