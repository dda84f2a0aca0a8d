#include "observations/SurveySetup.h"

#include <vector>

#include "common/Placeholders.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyCard.h"
#include "observations/SurveyFolders.h"
#include "observations/SurveyXml.h"
#include "vcl/FileUtils.h"

namespace observations {

void SetupSurveyFiles() {
    const shared::SharedState& shared = shared::State();
    const std::string& form = shared.CurrentFileSlots.DiveFormFile;
    const std::string& key = shared.CurrentDiverSlots.DiverKey;
    if (!form.empty() && !key.empty())
        NameSurveyFiles(form, key);
    PlaceholderCall("SetupSurveyFiles");
}

void ExportAndPrintCard(const Rilevamento& survey) {
    if (!vcl::FileExists(survey.SurveyFile)) {
        Report(MakeFinding(FindingKind::FailedOperation, survey.SurveyFile + " not exists!"));
        return;
    }
    // The element goes into a document of its own: a session's document in the buffer is not touched.
    std::vector<std::string> document{"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", "<dataroot>"};
    for (std::string& line : SurveyXmlElement(survey))
        document.push_back(std::move(line));
    document.push_back("</dataroot>");
    bool& request = State().Species.Survey.ProtectedSpeciesCardRequest;
    if (request) {
        PrintCard(survey);
        request = false;
    }
}

}  // namespace observations
