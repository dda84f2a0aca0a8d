#pragma once
// Hidden windows whose memos and list box serve the whole program as shared line buffers, and two windows that
// are created at start and never used. A buffer is free exactly while it is empty: its user tests that first
// (BufferFree), and leaves it empty (Clear) when done. A user that finds it busy gives up its own work.
#include <string>

#include "common/SharedBuffers.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace common {

class TXmlForm : public vcl::TForm {
public:
    TXmlForm();
    vcl::TMemo Memo{this};
};
extern vcl::LazyForm<TXmlForm> XmlForm;

class TFineSessioneForm : public vcl::TForm {
public:
    TFineSessioneForm();
    vcl::TMemo Memo{this};
    vcl::TListBox ListBox{this};
};
extern vcl::LazyForm<TFineSessioneForm> FineSessioneForm;

class TOKBottomDlg : public vcl::TForm {
public:
    TOKBottomDlg();
    vcl::TBevel Bevel1{this};
    vcl::TButton OKBtn{this};
    vcl::TButton CancelBtn{this};
};
extern vcl::LazyForm<TOKBottomDlg> OKBottomDlg;

class TMultiMemoForm : public vcl::TForm {
public:
    TMultiMemoForm();
    vcl::TMemo Memo1{this};
    vcl::TMemo Memo2{this};
    vcl::TMemo Memo3{this};
};
extern vcl::LazyForm<TMultiMemoForm> MultiMemoForm;

class TTempForm : public vcl::TForm {
public:
    TTempForm();
    vcl::TMemo Memo1{this};
    vcl::TMemo Memo2{this};
    vcl::TMemo Memo3{this};
    vcl::TMemo Memo4{this};
};
extern vcl::LazyForm<TTempForm> TempForm;

// Points the shared buffer hooks at these windows (each looked up when used, so a window made later counts).
void InstallBufferForms();

}  // namespace common
