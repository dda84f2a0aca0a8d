#include "observations/SurveyState.h"

#include "observations/ObservationState.h"

namespace observations {

SurveyWindowState& SurveyWindow() {
    return State().Survey;
}

}  // namespace observations
