/*
 * Decides whether ticking a form validates it, from its completeness, its earlier checked state
 * and the diver's consent, and shows the report or a question where the answer is no.
 */
#include "research/windows/diver/TickValidation.h"

#include "common/Language.h"
#include "research/records/ResearchState.h"

using namespace common;

namespace research {

bool ValidateTickedForm(bool complete, bool checked, const std::string& report) {
    if (complete && checked)
        return true;
    if (complete) {
        ShowInformation(report);
        return false;
    }
    // With consent an incomplete form is refused whatever `checked` says. Both answers to the
    // question return false, so the caller cannot tell them apart; declining just shows the report
    // as well.
    if (research::State().Diver.CurrentDiverConsent) {
        const std::string question =
            report + Slots(
                         " Se tali dati sono stati introdotti in schede già precedentemente convalidate, è "
                         "sufficiente spuntare nuovamente questa scheda per introdurveli automaticamente.\n\nVuoi "
                         "introdurre ora i dati mancanti?",
                         " If such data were entered in forms already previoulsly confirmed, it is sufficient to "
                         "check again this card to introduce automatically.\n\nDo you want to introduce now the "
                         "data that they are missing?",
                         " Si de telles données ont déjà été insérées dans une fiche et précédemment validées, il "
                         "suffit de sélectionner de nouveau cette fiche pour les insérer automatiquement.\n\nVoulez-"
                         "vous insérer maintenant les données mancantes?");
        if (!AskQuestion(question))
            ShowInformation(report);
        return false;
    }
    // Without consent, a form already read as checked stays validated although data is missing,
    // and no message appears.
    if (checked)
        return true;
    ShowInformation(report);
    return false;
}

}  // namespace research
