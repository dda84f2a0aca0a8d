#include <gtest/gtest.h>

#include <vector>

#include "app/AppState.h"
#include "app/DebugForm.h"
#include "app/TextForm.h"
#include "common/BufferForms.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;
using namespace app;

class Buffers : public PelagorTest {};

TEST_F(Buffers, ABufferIsFreeExactlyWhileEmptyAndABusyOneMakesItsUserGiveUp) {
    TTempForm temp;
    TTextForm text;
    // A user that takes the buffer, finds it busy or fills it and, when it is not interrupted, clears it.
    auto shutdownCleanUp = [&](bool interrupted) {
        if (!BufferFree(temp.Memo4.Lines(), "TempForm Memo4 already employed (Main 3)."))
            return false;
        temp.Memo4.Lines().Add("Cabinet1.cab");
        if (!interrupted)
            temp.Memo4.Clear();
        return true;
    };
    EXPECT_TRUE(shutdownCleanUp(false));
    EXPECT_TRUE(shutdownCleanUp(true));
    // Left non-empty: every later user gives up, silently without DiagnosticMode...
    EXPECT_FALSE(shutdownCleanUp(false));
    EXPECT_TRUE(modal::Records().empty());
    // ...and with its own text under it.
    app::State().Shared.DiagnosticMode = true;
    modal::Answer(mrOk);
    EXPECT_FALSE(shutdownCleanUp(false));
    ASSERT_EQ(modal::Records().size(), 1u);
    EXPECT_EQ(modal::Records()[0].text, "TempForm Memo4 already employed (Main 3).");
    temp.Memo4.Clear();
    EXPECT_TRUE(shutdownCleanUp(false));
    // Each memo is a buffer of its own, and so is the viewer's text.
    temp.Memo1.Lines().Add("x");
    EXPECT_TRUE(BufferFree(temp.Memo2.Lines(), "TempForm Memo2 already employed."));
    text.RichEditText.Lines().Add("mario.rossi@example.org");
    modal::Answer(mrOk);
    EXPECT_FALSE(
        BufferFree(text.RichEditText.Lines(), "TextForm already employed and email address not copyed to clipboard."));
    EXPECT_EQ(modal::Records().size(), 2u);
}

TEST_F(Buffers, TheSmallWindowsAreCreatedHiddenWithEmptyBuffersAndFreedCleanly) {
    // As the main routine creates them at start (after the main window) and frees them at the end.
    Application().CreateForm(TempForm);
    Application().CreateForm(XmlForm);
    Application().CreateForm(FineSessioneForm);
    Application().CreateForm(MultiMemoForm);
    Application().CreateForm(OKBottomDlg);
    Application().CreateForm(TextForm);
    Application().CreateForm(DebugForm);
    for (TForm* form :
         std::vector<TForm*>{TempForm, XmlForm, FineSessioneForm, MultiMemoForm, OKBottomDlg, TextForm, DebugForm})
        EXPECT_FALSE(form->Visible()) << form->Name();
    for (const TStrings* buffer : {&TempForm->Memo1.Lines(), &TempForm->Memo2.Lines(), &TempForm->Memo3.Lines(),
                                   &TempForm->Memo4.Lines(), &XmlForm->Memo.Lines(), &FineSessioneForm->Memo.Lines(),
                                   &FineSessioneForm->ListBox.Items(), &TextForm->RichEditText.Lines()})
        EXPECT_TRUE(BufferFree(*buffer, "busy"));
    EXPECT_TRUE(FineSessioneForm->ListBox.Sorted());
    // The unused dialog still ends on its buttons' results.
    modal::Script([&](ModalRequest&) {
        OKBottomDlg->CancelBtn.Click();
        return mrNone;
    });
    EXPECT_EQ(OKBottomDlg->ShowModal(), mrCancel);
    auto release = [](auto& form) {
        Free(form);
        form = nullptr;
    };
    release(DebugForm);
    release(TextForm);
    release(OKBottomDlg);
    release(MultiMemoForm);
    release(FineSessioneForm);
    release(XmlForm);
    release(TempForm);
}
