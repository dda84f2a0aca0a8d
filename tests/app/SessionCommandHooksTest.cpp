// What app installs for the session window's commands: the printers, the data controller's edit in the text
// window, the support site the recoverable deletion names; and the session window with its menu as it shows.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QWidget>

#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/FrameSettings.h"
#include "app/MainWindowFixture.h"
#include "app/Privacy.h"
#include "common/SharedState.h"
#include "research/session/SessionDeletion.h"
#include "research/session/SessionPrintCommands.h"
#include "research/windows/SubForm.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/Rtf.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;
using namespace app;

namespace {

// Each test runs against a started program, so the hooks and windows it looks at are those the
// program itself installs and creates. The argument 0 selects Italian, which the captions expected
// below rely on.
class SessionCommandHooks : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
    }
};

TEST_F(SessionCommandHooks, ThePrintersAndTheSupportSiteAreInstalled) {
    const research::SessionPrintHooks& h = research::PrintHooks();
    // Each hook counts as true only when something is installed in it, so a single empty one fails
    // the whole expectation, without telling which.
    EXPECT_TRUE(h.PrintResearchForm && h.PrintDiveCentreForms && h.PrintFederationDiveForms2005 &&
                h.PrintOldFederationDiveForms && h.SetPreprintedForms && h.EditControllerText && h.SetControllerBlock);
    EXPECT_EQ(research::DeletionSettings().SupportSite, app::WebPageAddress(app::WebPage::SupportSite));
    // The session window shows and hides the toolbar's send button.
    ASSERT_TRUE(SendButtonHook());
    // Both states are driven, so the check holds whichever way the button stood at the start.
    SendButtonHook()(true);
    EXPECT_TRUE(MainForm->ToolButton23.Visible());
    SendButtonHook()(false);
    EXPECT_FALSE(MainForm->ToolButton23.Visible());
}

TEST_F(SessionCommandHooks, TheDataControllerIsEditedInTheTextWindowWhichGetsItsShapeBack) {
    const std::string file = shared::State().ProgramPaths.DataControllerFile;
    ASSERT_FALSE(file.empty());
    // The controller's file has to be on disk before the command runs; the window opens on its
    // four paragraphs.
    BuildPrivacyControllerBlock();
    ASSERT_TRUE(vcl::FileExists(file));
    ASSERT_NE(SubForm, nullptr);
    // Taken before the click, because the command changes all three while the window is open; they
    // are compared again at the end.
    const int width = ModulForm->Width();
    const std::string font = ModulForm->RichEditText.Font().Name();
    const int size = ModulForm->RichEditText.Font().Size();
    // The answers are queued before the click, since the command runs through its boxes and window
    // before Click returns. They are used in order: question, instructions, text window,
    // confirmation.
    vcl::modal::Answer(vcl::mrOk);  // the question
    vcl::modal::Answer(vcl::mrOk);  // the instructions
    vcl::modal::Script([this](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, ModulForm);
        EXPECT_EQ(ModulForm->Caption(),
                  "Anteprima dei dati identificativi del titolare del trattamento dei dati personali");
        EXPECT_EQ(ModulForm->BitBtn1.Caption(),
                  "Conferma questi dati solo dopo averli attentamente verificati e corretti");
        EXPECT_EQ(ModulForm->Width(), 770);
        EXPECT_EQ(ModulForm->RichEditText.Font().Name(), "Times New Roman");
        EXPECT_EQ(ModulForm->RichEditText.Font().Size(), 10);
        // The replacements below write to indexes 0 to 3, so exactly these four lines must exist.
        EXPECT_EQ(ModulForm->RichEditText.Lines().Count(), 4);
        // The window as the operator gets it, with the file's placeholder paragraphs.
        EXPECT_TRUE(ModulForm->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/data-controller.png")));
        vcl::TStrings& lines = ModulForm->RichEditText.Lines();
        lines.Put(0, "Centro Immersioni Nautilus");
        lines.Put(1, "Via del Porto 1, 16100 Genova");
        lines.Put(2, "010 123456");
        lines.Put(3, "info@nautilus.example www.nautilus.example");
        // A fifth line goes beyond the four entries of the block kept in memory, yet it must still
        // reach the file.
        lines.Add("Responsabile: Mario Rossi");
        ModulForm->BitBtn1.Click();
        return vcl::mrOk;
    });
    vcl::modal::Answer(vcl::mrOk);  // the confirmation
    SubForm->Modificadeltitolaredeidati1.Click();
    // Nothing left in the queue shows that all four steps were asked for; a skipped confirmation
    // would leave one.
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    const std::array<std::string, 4>& block = app::State().Frame.DataControllerBlock;
    EXPECT_EQ(block[0], "Centro Immersioni Nautilus");
    EXPECT_EQ(block[3], "info@nautilus.example www.nautilus.example");
    vcl::TStringList stored;
    // Read back from disk rather than from the window, to show that the edit was saved: four
    // replaced lines and one added make 5.
    ASSERT_TRUE(vcl::LoadRtfFile(file, stored));
    EXPECT_EQ(stored.Count(), 5);
    EXPECT_EQ(ModulForm->Width(), width);
    EXPECT_EQ(ModulForm->RichEditText.Font().Name(), font);
    EXPECT_EQ(ModulForm->RichEditText.Font().Size(), size);
    EXPECT_FALSE(ModulForm->RichEditText.WordWrap());
}

TEST_F(SessionCommandHooks, TheSessionWindowWithItsMenu) {
    ASSERT_NE(SubForm, nullptr);
    SubForm->SetCaption("Sub 3 - sessione 2026-12-17 08-00-00 F001 XYZ");
    for (const char* item : {"001 ALFA BETA 1970-05-31", "001 GAMMA DELTA 1980-01-02", "002 EPSILON ZETA 1990-12-24"})
        SubForm->CheckListBoxSub.Items().Add(item);
    // The index counts from 0, so 1 highlights GAMMA DELTA in the picture.
    SubForm->CheckListBoxSub.SetItemIndex(1);
    SubForm->Show();
    EXPECT_TRUE(SubForm->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/session-window.png")));
    // The menu's states as it opens with no diver selected (a selection would build his record).
    SubForm->CheckListBoxSub.SetItemIndex(-1);
    // The popup handler is called directly, so the items get their states without the menu being
    // opened on screen; it has to run before the pictures are taken.
    SubForm->PopupMenuSubPopup(SubForm);
    for (vcl::TMenuItem* menu : {&SubForm->PopupMenuSub.Items(), &SubForm->Stampaimoduli1, &SubForm->Manutenzione1}) {
        QMenu* list = menu->QtMenu();
        ASSERT_NE(list, nullptr);
        // The menus are not opened here, so each is styled and sized to its items before it is
        // drawn.
        list->ensurePolished();
        list->adjustSize();
        // The name follows from which menu is at hand, so each gets its own picture:
        // Stampaimoduli1 gives session-window-print.png, the top level session-window-menu.png.
        const std::string name = menu == &SubForm->Manutenzione1    ? "maintenance"
                                 : menu == &SubForm->Stampaimoduli1 ? "print"
                                                                    : "menu";
        EXPECT_TRUE(list->grab().save(vcl::ToQString(ArtifactDir() + "/session-window-" + name + ".png")));
    }
    SubForm->Hide();
}

}  // namespace
