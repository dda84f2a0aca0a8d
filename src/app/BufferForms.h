/*
 * Declares five forms that add only a constructor to vcl::TForm, each with a global pointer that
 * is null until it is assigned, so test it before use.
 */
#pragma once
#include "vcl/Forms.h"

class TXmlForm : public vcl::TForm {
public:
    TXmlForm();
};
extern TXmlForm* XmlForm;

class TFineSessioneForm : public vcl::TForm {
public:
    TFineSessioneForm();
};
extern TFineSessioneForm* FineSessioneForm;

class TOKBottomDlg : public vcl::TForm {
public:
    TOKBottomDlg();
};
extern TOKBottomDlg* OKBottomDlg;

class TMultiMemoForm : public vcl::TForm {
public:
    TMultiMemoForm();
};
extern TMultiMemoForm* MultiMemoForm;

class TTempForm : public vcl::TForm {
public:
    TTempForm();
};
extern TTempForm* TempForm;
