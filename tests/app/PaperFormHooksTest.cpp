// The hooks app installs for the paper forms: the page drawer, the print dialog and the declarations' preview.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPixmap>

#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/MainWindowFixture.h"
#include "app/Privacy.h"
#include "common/SharedState.h"
#include "printing/Declarations.h"
#include "printing/PaperForms.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/Rtf.h"
#include "vcl/StringList.h"

using namespace common;
using namespace app;

namespace {

class PaperFormHooks : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
    }
};

}  // namespace

TEST_F(PaperFormHooks, AnEditedPreviewReachesThePrintTextFile) {
    ASSERT_TRUE(printing::FormHooks().DrawPage);
    ASSERT_TRUE(printing::FormHooks().ConfirmPrint);
    ASSERT_TRUE(printing::DeclarationWindows().Preview);
    const std::string rtf = shared::State().ProgramPaths.PrintTextFile;
    ASSERT_FALSE(rtf.empty());
    const int width = ModulForm->Width();
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, ModulForm);
        EXPECT_EQ(ModulForm->Caption(), "Anteprima del testo pronto per essere stampato");
        EXPECT_EQ(ModulForm->BitBtn1.Caption(),
                  "Stampa questo testo solo dopo averlo attentamente verificato e corretto");
        EXPECT_EQ(ModulForm->Width(), 770);
        EXPECT_EQ(ModulForm->RichEditText.Font().Name(), "Times New Roman");
        EXPECT_EQ(ModulForm->RichEditText.Font().Size(), 10);
        ModulForm->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/declarations-preview.png"));
        ModulForm->RichEditText.Lines().Put(1, "Io sottoscritto/a ROSSI MARIO, corretto");
        ModulForm->BitBtn1.Click();
        return vcl::mrOk;
    });
    ASSERT_TRUE(
        printing::DeclarationWindows().Preview({std::string(13, ' ') + "Diving by", "Io sottoscritto/a ROSSI MARIO,"},
                                               printing::PreviewFont::ReleaseTimes10, true, rtf));
    vcl::TStringList saved;
    ASSERT_TRUE(vcl::LoadRtfFile(rtf, saved));
    ASSERT_EQ(saved.Count(), 2);
    EXPECT_EQ(saved[1], "Io sottoscritto/a ROSSI MARIO, corretto");
    EXPECT_NE(ReadText(rtf).find("\\fs16"), std::string::npos);  // size 8 on paper
    EXPECT_EQ(ModulForm->Width(), width);
    EXPECT_FALSE(ModulForm->RichEditText.WordWrap());
}
