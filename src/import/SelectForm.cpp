/*
 * Names the selection window and passes its import click to ImportSelectedDives.
 */
#include "import/SelectForm.h"

#include "import/SelectImport.h"

TSelectForm* SelectForm = nullptr;

TSelectForm::TSelectForm() {
    SetName("SelectForm");
}

void TSelectForm::Importa1Click(vcl::TObject*) {
    imports::ImportSelectedDives(*this);
}
