#include "observations/SurveySetup.h"

#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyCard.h"
#include "observations/SurveyFolders.h"
#include "observations/SurveyProject.h"
#include "observations/SurveyXml.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace observations {
namespace {

// Characters `from` (counted from 0) and on of a text; empty where the text is shorter.
std::string Part(const std::string& text, std::size_t from, std::size_t length) {
    return from < text.size() ? text.substr(from, length) : std::string();
}

// Whether a box shows a value of its own: not empty and not the text it was designed with.
bool Shows(const std::string& text, const char* designText) {
    return !text.empty() && text != designText;
}

}  // namespace

void TakeResearcherTexts(const ResearcherTexts& researcher, SurveyContextTexts& context) {
    const auto& v = researcher.Values;
    context[0] = v[7];
    context[1] = v[6];
    context[2] = researcher.BirthDate;
    context[3] = v[12];
    context[4] = v[123];
    context[5] = v[122];
    context[6] = researcher.ConsentGiven ? "INTERNET" : "INTRANET";
    context[7] = v[8];
    context[8] = v[9];
    context[9] = v[10];
    context[10] = v[13];
    context[11] = v[121];
    context[12] = v[18];
    context[13] = v[126];
}

void TakeDiveFormTexts(const research::RecordValues& form, int language, SurveyContextTexts& context) {
    // The form holds its date as yyyy-mm-dd; the survey takes it as dd-mm-yyyy, a blank of a short date as "0".
    const std::string& date = form[1];
    std::string day = Part(date, 8, 2) + "-" + Part(date, 5, 2) + "-" + Part(date, 0, 4);
    for (char& c : day)
        if (c == ' ')
            c = '0';
    context[14] = day;
    context[15] = form[5];
    for (int i = 0; i < 5; ++i)
        context[static_cast<std::size_t>(16 + i)] = form[static_cast<std::size_t>(86 + i)];
    context[21] = form[21];
    context[22] = form[22];
    context[23] = form[26];
    context[24] = Text3{"Immersione", "Dive", "Plongée"}.In(language);
    context[25] = form[23] + Text3{" miglia", " miles", " milles"}.In(language);
    context[26] = form[11];
    context[27] = form[67];
    context[28] = form[68];
    context[29] = form[12];
    context[30] = form[34];
    context[31] = form[35];
}

void TakeShownWeather(const std::string& wind, const std::string& sea, SurveyContextTexts& context) {
    if (Shows(wind, "CBEditVento"))
        context[27] = wind;
    if (Shows(sea, "CBEditMare"))
        context[28] = sea;
}

std::function<ShownWeather()>& ShownWeatherHook() {
    static std::function<ShownWeather()> hook;
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

void SetupSurveyFiles() {
    const shared::SharedState& shared = shared::State();
    const std::string& formFile = shared.CurrentFileSlots.DiveFormFile;
    const std::string& key = shared.CurrentDiverSlots.DiverKey;
    SurveyWindowState& w = SurveyWindow();
    // Each run describes the diver and dive prepared last: nothing of an earlier one stays.
    SurveyContextTexts context{};
    if (research::CurrentDiverIsStored()) {
        const research::Subacqueo diver;
        TakeResearcherTexts(ResearcherTexts{diver.values, diver.BirthDate, diver.ConsentGiven}, context);
    }
    // The stored form is read as it is: building the current form would create a missing one.
    if (!formFile.empty() && vcl::FileExists(formFile)) {
        research::ModuloImmersione form;
        form.SetFormFile(formFile);
        form.Load();
        TakeDiveFormTexts(form.values, CurrentLanguage(), context);
    }
    if (ShownWeatherHook()) {
        const ShownWeather shown = ShownWeatherHook()();
        TakeShownWeather(shown.Wind, shown.Sea, context);
    }
    w.SurveyContext = context;
    if (!formFile.empty() && !key.empty())
        NameSurveyFiles(formFile, key);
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
    OfferSurveyProjectSending(survey);
    bool& request = State().Species.Survey.ProtectedSpeciesCardRequest;
    if (request) {
        PrintCard(survey);
        request = false;
    }
}

}  // namespace observations
