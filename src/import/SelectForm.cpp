#include "import/SelectForm.h"

#include "common/Placeholders.h"

TSelectForm* SelectForm = nullptr;

TSelectForm::TSelectForm() {
    SetName("SelectForm");
}

void TSelectForm::Importa1Click(vcl::TObject*) {
    PlaceholderCall("TSelectForm.Importa1Click");
}
