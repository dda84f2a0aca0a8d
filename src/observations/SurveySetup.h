#pragma once
// The survey context of the current diver and dive form, and the export step of a stored survey that the survey
// window's OK runs.
#include <array>
#include <functional>
#include <string>

#include "observations/SurveyState.h"
#include "research/diver/DiverFields.h"
#include "research/records/RecordLine.h"

namespace observations {

class Rilevamento;

using SurveyContextTexts = std::array<std::string, kSurveyContextCount>;

// What a new survey takes of its researcher's record: the values of his field table, his birth date
// (yyyy-mm-dd) and whether he authorised the processing of his personal data.
struct ResearcherTexts {
    const std::array<std::string, research::kDiverFieldCount>& Values;
    std::string BirthDate;
    bool ConsentGiven = false;
};
// Context texts 0 to 13 from the researcher's record; the others are left as they are.
void TakeResearcherTexts(const ResearcherTexts& researcher, SurveyContextTexts& context);
// Context texts 14 to 31 from the values of the dive form, in `language`; the others are left as they are.
void TakeDiveFormTexts(const research::RecordValues& form, int language, SurveyContextTexts& context);
// The wind and sea texts the diver dialog's dive page shows win over the stored ones, unless a box is empty or
// still shows its design text ("CBEditVento", "CBEditMare").
void TakeShownWeather(const std::string& wind, const std::string& sea, SurveyContextTexts& context);

// The texts of the dive page's wind and sea boxes; the application installs it. Unset, no page shows them.
struct ShownWeather {
    std::string Wind, Sea;
};
std::function<ShownWeather()>& ShownWeatherHook();

// Fills the survey context from the current diver's record and the current dive form (each read, nothing
// written) and names the dive's survey files. A diver key without a stored record gives no researcher texts: his
// record would be a new diver's, whose building opens the dialog to register him.
void SetupSurveyFiles();
// Frames the stored survey's element as a whole XML document (which nothing keeps), offers to send it to the
// survey project and prints its card when one was requested; the request is cleared. A missing survey file is
// reported (" not exists!").
void ExportAndPrintCard(const Rilevamento& survey);

}  // namespace observations
