/*
 * Gives access to the survey window's part of the observation state and derives the session's
 * folder and document names from the survey base folder, touching only strings and no files.
 */
#include "observations/SurveyState.h"

#include "common/SharedState.h"
#include "observations/ObservationState.h"

namespace observations {

SurveyWindowState& SurveyWindow() {
    return State().Survey;
}

void NameSurveyFiles() {
    SurveyWindowState& w = SurveyWindow();
    w.SurveyFilesScrambled = true;
    const common::shared::SharedState& shared = common::shared::State();
    // With surveys off or no base folder, the three names keep whatever they held before.
    if (shared.OptionFlags.SurveyFeature && !shared.ProgramPaths.SurveyBaseFolder.empty()) {
        const std::string surveys = shared.ProgramPaths.SurveyBaseFolder + "/Cartella rilevamenti";
        w.SurveysFolder = surveys;
        w.SurveySessionTextFile = surveys + "/Survey.txt";
        w.SurveySessionXmlFile = surveys + "/Survey.xml";
    }
}

}  // namespace observations
