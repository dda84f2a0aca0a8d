/*
 * Gives each of five otherwise empty forms its name on construction and defines their global
 * pointers, which start null and are not set by the constructors.
 */
#include "app/BufferForms.h"

TXmlForm* XmlForm = nullptr;

TXmlForm::TXmlForm() {
    SetName("XmlForm");
}

TFineSessioneForm* FineSessioneForm = nullptr;

TFineSessioneForm::TFineSessioneForm() {
    SetName("FineSessioneForm");
}

TOKBottomDlg* OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg() {
    SetName("OKBottomDlg");
}

TMultiMemoForm* MultiMemoForm = nullptr;

TMultiMemoForm::TMultiMemoForm() {
    SetName("MultiMemoForm");
}

TTempForm* TempForm = nullptr;

TTempForm::TTempForm() {
    SetName("TempForm");
}
