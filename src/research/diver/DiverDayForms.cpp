// The diver record's side of the day forms: one for each day he dived.
#include <algorithm>

#include "common/Language.h"
#include "common/StationFileLimit.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/records/ListedNames.h"
#include "research/records/ResearchState.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// Only the first 255 dives carried out are looked at, as the dive list window shows no more.
constexpr int kDayFormDiveLimit = 255;

}  // namespace

void Subacqueo::CreateDayForm(DataBlockFacts* facts, const std::string& validatedDiveForm) {
    if (DoneDivesListFile.empty() || !vcl::FileExists(DoneDivesListFile))
        return;
    vcl::TStringList dives;
    if (!common::LoadStationLines(DoneDivesListFile, dives))
        return;
    const int count = std::min(dives.Count(), kDayFormDiveLimit);
    DayFormState& state = DayForms();
    bool created = false;
    // Whether the validated dive's answers made its day's form just now.
    bool madeFromValidated = false;
    const std::string validatedName = vcl::ExtractFileName(validatedDiveForm);
    for (int i = 0; i < count; ++i) {
        const std::string line = dives[i];
        state.DayFormFromFirstDive = i == 0;
        // A line too short to begin with a day names no day form.
        if (line.size() < 10)
            continue;
        const std::string day = line.substr(0, 10);
        const std::string dayForm = ListedFileInFolder(DiverFolder, day, ".txt", DoneDivesListFile);
        if (dayForm.empty())
            continue;
        const std::string diveForm = ListedFileInFolder(DiverFolder, line, ".txt", DoneDivesListFile);
        if (diveForm.empty() || vcl::FileExists(dayForm))
            continue;
        state.CurrentDayFormFile = dayForm;
        // Written once, filled: not first blank and then again.
        ModuloGiorno form{ModuloGiorno::FilledAtOnce{}};
        form.ImportFilledFormXml(diveForm);
        created = true;
        madeFromValidated = madeFromValidated || vcl::ExtractFileName(diveForm) == validatedName;
        // The question whether to fill it at once, and the answer for later, are prepared but shown by the day
        // page only.
        Slots("La scheda giornaliera del sub " + DisplayName + " per il giorno " + day +
                  " è stata creata, vuoi compilarla immediatamente?",
              "The daily log of the diver " + DisplayName + " for the day " + day +
                  " it has been created, you want to fill in it immediately?",
              "La fiche journalière du plongeur " + DisplayName + " pour la journée du  " + day +
                  " a été créée, voulez-vous la remplir maintenant?");
        Slots(
            "La scheda giornaliera può essere completata in un secondo tempo cercandola nell'apposita pagina "
            "\"Schede giornaliere\".",
            "The every day log can be completed in according to time trying it in the appropriate page \"Daily "
            "logs\".",
            "La fiche journalière peut etre remplie dans un deuxième temps, la cherchant dans la page appropriée "
            "\"Fiches journalières\".");
    }
    state.DayFormFromFirstDive = false;
    // A later dive of a day that has its form already (the day's other dive came first) brings its answers too.
    if (!validatedDiveForm.empty() && !madeFromValidated)
        TakeDayAnswersOfDive(validatedDiveForm);
    // The record notes a created form as waiting to be completed: one save for all of them, of the record as it is
    // on disk now (filling a form may have stored the diver's pages).
    if (!created)
        return;
    if (facts)
        facts->DayFormPending = true;
    else
        StoreFacts(DataBlockFacts{0, true});
}

void Subacqueo::TakeDayAnswersOfDive(const std::string& diveForm) {
    const std::string name = vcl::ExtractFileName(diveForm);
    if (name.size() < 10 || DiverFolder.empty() || !vcl::FileExists(diveForm))
        return;
    const std::string dayForm = ListedFileInFolder(DiverFolder, name.substr(0, 10), ".txt", DoneDivesListFile);
    if (dayForm.empty() || !vcl::FileExists(dayForm))
        return;
    DayFormState& state = DayForms();
    // Reading the form leaves its missing data as the diver's report and names it the current day form: neither
    // is this step's to change.
    const std::string current = state.CurrentDayFormFile;
    const std::string report = State().Diver.DiverCompletenessReport;
    state.CurrentDayFormFile = dayForm;
    {
        ModuloGiorno form{ModuloGiorno::FilledAtOnce{}};
        form.TakeAnswersOfDive(diveForm);
    }
    state.CurrentDayFormFile = current;
    State().Diver.DiverCompletenessReport = report;
}

}  // namespace research
