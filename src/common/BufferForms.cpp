/*
 * Sets up forms whose memos and list hold text for other code, along with a plain OK/Cancel
 * dialog. InstallBufferForms then publishes the lines of two of these memos through the shared
 * hooks, so code in the common layer can reach them without naming the forms.
 */
#include "common/BufferForms.h"

#include "common/Language.h"
#include "common/SharedState.h"

namespace common {

vcl::LazyForm<TXmlForm> XmlForm;

TXmlForm::TXmlForm() {
    SetName("XmlForm");
    SetCaption("XmlForm");
    SetClientWidth(688);
    SetClientHeight(446);
    Memo.SetName("Memo");
    Memo.SetAlign(vcl::alClient);
    Memo.SetScrollBars(vcl::ssVertical);
}

vcl::LazyForm<TFineSessioneForm> FineSessioneForm;

TFineSessioneForm::TFineSessioneForm() {
    SetName("FineSessioneForm");
    SetCaption("FineSessioneForm");
    SetBounds(0, 0, 704, 475);
    Memo.SetName("Memo");
    Memo.SetHeight(401);
    Memo.SetAlign(vcl::alTop);
    ListBox.SetName("ListBox");
    ListBox.SetAlign(vcl::alClient);
    // The list keeps itself in order, so an added line need not land at the end.
    ListBox.SetSorted(true);
}

vcl::LazyForm<TOKBottomDlg> OKBottomDlg;

TOKBottomDlg::TOKBottomDlg() {
    SetName("OKBottomDlg");
    SetCaption("Dialog");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(313);
    SetClientHeight(214);
    Bevel1.SetName("Bevel1");
    Bevel1.SetBounds(8, 8, 297, 161);
    OKBtn.SetName("OKBtn");
    OKBtn.SetCaption("OK");
    OKBtn.SetDefault(true);
    // A modal result on a button closes a modally shown dialog and becomes its answer, so no click
    // handler is needed.
    OKBtn.SetModalResult(vcl::mrOk);
    OKBtn.SetBounds(79, 180, 75, 25);
    CancelBtn.SetName("CancelBtn");
    CancelBtn.SetCaption("Cancel");
    CancelBtn.SetCancel(true);
    CancelBtn.SetModalResult(vcl::mrCancel);
    CancelBtn.SetBounds(159, 180, 75, 25);
}

vcl::LazyForm<TMultiMemoForm> MultiMemoForm;

TMultiMemoForm::TMultiMemoForm() {
    SetName("MultiMemoForm");
    int index = 1;
    // All three memos fill the same area and start hidden; whoever wants one seen must make it
    // visible.
    for (vcl::TMemo* memo : {&Memo1, &Memo2, &Memo3}) {
        // Builds Memo1 to Memo3 from a single digit, which holds for at most nine memos.
        memo->SetName("Memo" + std::string(1, static_cast<char>('0' + index++)));
        memo->SetAlign(vcl::alClient);
        memo->SetVisible(false);
    }
}

vcl::LazyForm<TTempForm> TempForm;

TTempForm::TTempForm() {
    SetName("TempForm");
    SetCaption("TempForm");
    SetClientWidth(682);
    SetClientHeight(551);
    int index = 1;
    for (vcl::TMemo* memo : {&Memo1, &Memo2, &Memo3, &Memo4}) {
        memo->SetName("Memo" + std::string(1, static_cast<char>('0' + index++)));
        memo->SetAlign(vcl::alClient);
        memo->Font().SetName("Tahoma");
    }
}

void InstallBufferForms() {
    SharedBufferHooks& hooks = BufferHooks();
    // The form is tested at each call, not at installation, so the hooks may be set before the
    // forms exist; callers must be ready for null.
    hooks.TempMemo4Lines = []() -> vcl::TStrings* { return TempForm ? &TempForm->Memo4.Lines() : nullptr; };
    hooks.XmlMemoLines = []() -> vcl::TStrings* { return XmlForm ? &XmlForm->Memo.Lines() : nullptr; };
}

}  // namespace common
