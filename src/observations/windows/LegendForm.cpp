/*
 * Shows the local names of a species in a borderless window and turns a double click on its memo
 * into the insertion of a photo. The memo's text is filled from outside, and that text alone
 * decides whether the double click does anything.
 */
#include "observations/windows/LegendForm.h"

#include "common/Language.h"
#include "observations/windows/OrgForm.h"

using namespace common;

namespace observations {

vcl::LazyForm<TLegendForm> LegendForm;

TLegendForm::TLegendForm() {
    SetName("LegendForm");
    SetBorderStyle(vcl::bsNone);
    // The photo viewer subtracts this height from the room it may take on screen.
    SetHeight(60);
    Memo.SetName("Memo");
    Memo.SetAlign(vcl::alClient);
    Memo.SetReadOnly(true);
    Memo.Font().SetStyle(vcl::fsBold);
    OnClick = [this](vcl::TObject* s) { FormClick(s); };
    Memo.OnDblClick = [this](vcl::TObject* s) { MemoDblClick(s); };
    FormCreate(this);
}

void TLegendForm::FormCreate(vcl::TObject*) {
    SetCaption(Pick({"Denominazioni locali ed informazioni", "Local denominations and information",
                     "Appellations locales et informations"}));
}

void TLegendForm::FormClick(vcl::TObject*) {
    Close();
}

// Searches the memo for the hint's opening words in all three languages, whichever is current. The
// window closes before the insertion starts, and the return keeps it to a single insertion;
// without a hint the double click has no effect.
void TLegendForm::MemoDblClick(vcl::TObject*) {
    const std::string text = Memo.Lines().Text();
    for (const char* hint : {"Fai doppio click qui", "Double click here", "Double-cliquez ici"})
        if (text.find(hint) != std::string::npos) {
            Close();
            if (OrgForm)
                OrgForm->InsertSpeciesPhoto();
            return;
        }
}

}  // namespace observations
