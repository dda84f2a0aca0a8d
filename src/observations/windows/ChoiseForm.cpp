#include "observations/ChoiseForm.h"

#include "common/Placeholders.h"

TChoiseForm* ChoiseForm = nullptr;

TChoiseForm::TChoiseForm() {
    SetName("ChoiseForm");
    ComboBox.SetSorted(true);
}

void TChoiseForm::ButtonSiClick(vcl::TObject*) {
    PlaceholderCall("TChoiseForm.ButtonSiClick");
}
