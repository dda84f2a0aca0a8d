#pragma once
// Hidden windows whose memos and list box serve the whole program as shared line buffers, and two windows that
// are created at start and never used. A buffer is free exactly while it is empty: its user tests that first
// (BufferFree), and leaves it empty (Clear) when done. A user that finds it busy gives up its own work.
#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

class TXmlForm : public vcl::TForm {
public:
    TXmlForm();
    vcl::TMemo Memo{this};
};
extern TXmlForm* XmlForm;

class TFineSessioneForm : public vcl::TForm {
public:
    TFineSessioneForm();
    vcl::TMemo Memo{this};
    vcl::TListBox ListBox{this};
};
extern TFineSessioneForm* FineSessioneForm;

class TOKBottomDlg : public vcl::TForm {
public:
    TOKBottomDlg();
    vcl::TBevel Bevel1{this};
    vcl::TButton OKBtn{this};
    vcl::TButton CancelBtn{this};
};
extern TOKBottomDlg* OKBottomDlg;

class TMultiMemoForm : public vcl::TForm {
public:
    TMultiMemoForm();
    vcl::TMemo Memo1{this};
    vcl::TMemo Memo2{this};
    vcl::TMemo Memo3{this};
};
extern TMultiMemoForm* MultiMemoForm;

class TTempForm : public vcl::TForm {
public:
    TTempForm();
    vcl::TMemo Memo1{this};
    vcl::TMemo Memo2{this};
    vcl::TMemo Memo3{this};
    vcl::TMemo Memo4{this};
};
extern TTempForm* TempForm;

// True when the buffer (a memo's lines, a list box's items, the text viewer's lines) is empty, so its user may
// take it. When it is busy the user gives up: with DiagnosticMode on it first shows `busyText`, its short
// English text such as "TempForm Memo4 already employed (Main 3).".
bool BufferFree(const vcl::TStrings& buffer, const std::string& busyText);
