// The hooks app installs for the paper forms: the page drawer, the print dialog and the declarations' preview.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPixmap>
#include <QPrinter>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/MainWindowFixture.h"
#include "app/Privacy.h"
#include "common/SharedState.h"
#include "printing/Declarations.h"
#include "printing/PaperForms.h"
#include "research/DiverValues.h"
#include "research/session/Sessione.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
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

// Two prints in one run through the program's own hooks and printer: the research form printed to a file chosen
// in the print dialog, then the dive centre's forms, which print without a dialog of their own. The second must
// not write over the first file unasked: its file is asked for (with the overwrite prompt).
TEST_F(PaperFormHooks, APrintAfterOneToAFileNeverReplacesThatFileUnasked) {
    vcl::SetLauncher(nullptr);  // the program's own printing, not a recorder
    ConfirmSessionDialog();
    const research::Sessione session;
    ASSERT_TRUE(session.Loaded);
    shared::State().CurrentDiverSlots.DiverKey = "ROSSI MARIO 1970-05-31";
    StoreCurrentDiver(FillRossiDiver);
    const research::Subacqueo diver;
    ASSERT_TRUE(diver.Complete);

    const std::string first = Scratch("Modulo KEL.pdf");
    vcl::modal::Script([&first](vcl::ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::PrintDialog);
        vcl::PrinterDevice().setOutputFormat(QPrinter::PdfFormat);
        vcl::PrinterDevice().setOutputFileName(vcl::ToQString(first));
        return vcl::mrOk;
    });
    printing::PrintResearchForm(diver);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    const std::string firstPdf = ReadText(first);
    ASSERT_EQ(firstPdf.substr(0, 5), "%PDF-");

    const std::string second = Scratch("Moduli per i centri.pdf");
    std::vector<std::string> asked;
    auto step = [&asked](std::function<int(vcl::ModalRequest&)> answer) {
        vcl::modal::Script([&asked, answer](vcl::ModalRequest& r) {
            asked.push_back(r.text.empty() ? r.title : r.text);
            return answer(r);
        });
    };
    step([](vcl::ModalRequest&) { return vcl::mrOk; });  // the signing moment
    step([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, ModulForm);
        ModulForm->BitBtn1.Click();
        return vcl::mrOk;
    });
    step([](vcl::ModalRequest&) { return vcl::mrOk; });  // print a copy now
    step([&second](vcl::ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::SaveDialog);
        auto* save = dynamic_cast<vcl::TSaveDialog*>(r.subject);
        EXPECT_TRUE(save && save->OverwritePrompt);
        if (save)
            save->FileName = second;
        return vcl::mrOk;
    });
    step([](vcl::ModalRequest&) { return vcl::mrCancel; });  // no second copy
    printing::PrintDiveCentreForms(diver);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[2], "Vuoi stampare ora una copia del modulo?");
    EXPECT_EQ(asked[4], "Vuoi stamparne ora una seconda copia?");
    EXPECT_EQ(ReadText(first), firstPdf);
    EXPECT_EQ(ReadText(second).substr(0, 5), "%PDF-");
}
