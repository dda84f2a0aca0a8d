// The gradient-factor chart window: its texts, its show and close, the chart the panel draws on it, and its
// save, print and export commands.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QMainWindow>
#include <memory>

#include "GfsFixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/GradientChart.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/Printers.h"

using namespace common;
using namespace profile;

namespace {

// Gives each test its own chart window and a recorder that collects shell launches. The window is
// reached through the global GraficFormPerc, and paths and options through the shared state, so a
// test sets its options before the call that reads them.
class GraficFormPercTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The expected captions and most expected messages are English, so the language is chosen
        // before the window is created.
        shared::State().Language.LanguageIndex = 1;
        shared::ProgramPaths& p = shared::State().ProgramPaths;
        p.ProgramFolder = programDir + "/";
        // The tests only ever write a Gradimetro.xlsx, so this .xls path names a missing file
        // until an export switches to the one it finds.
        p.GradientsWorkbook = p.ProgramFolder + "Gradimetro.xls";
        p.PrintChartFile = Scratch("Grafico in stampa.bmp");
        // Folder paths end in a slash because file names are appended to them directly; the save
        // test also expects this exact text as the dialog's starting folder.
        p.LastSaveFolder = documentsDir + "/";
        vcl::Application().CreateForm(GraficFormPerc);
        launched = &vcl::InstallLaunchRecorder();
    }
    void TearDown() override {
        // The window goes before the base class tears down, and the pointer is cleared so that
        // nothing can reach the deleted form.
        delete GraficFormPerc;
        GraficFormPerc = nullptr;
        PelagorTest::TearDown();
    }

    // The deep air dive computed whole, method 9 selected.
    std::unique_ptr<Immersione> DeepDive() {
        // Converts each method, not just method 9, since showing the chart writes a gradient file
        // for every enabled method.
        for (int m = 0; m < MethodCapacity; ++m)
            ConvertMValuesToAB(m);
        auto doc = std::make_unique<Immersione>(profile::State().Main);
        const GfsRecord r = gfsfixtures::DeepDive();
        // The order matters: the record is filled before the working values are prepared from the
        // document, and the method is selected before the profile is computed with it.
        doc->Record = r;
        doc->TracingMode = 0;
        PrepareWorkingValues(*doc, profile::State().DecoTableChoices);
        SelectDecoMethod(*doc, r.Number_of_used_decompression_algorithm);
        ComputeProfile(*doc);
        return doc;
    }

    // A file dialog confirmed on `path`: the program's current folder becomes its folder.
    static void ConfirmFileDialog(const std::string& path) {
        vcl::TOpenDialog dialog;
        // The script has to be in place before Execute, which runs it. It captures the local
        // dialog by reference, which is sound because Execute returns before this function does.
        vcl::modal::Script([&](vcl::ModalRequest&) {
            dialog.FileName = path;
            return vcl::mrOk;
        });
        // ASSERT returns from this helper only, so the calling test carries on after a failure
        // here.
        ASSERT_TRUE(dialog.Execute());
    }

    std::vector<vcl::LaunchCall>& Launched() { return launched->calls; }
    vcl::LaunchRecorder* launched = nullptr;
};

}  // namespace

TEST_F(GraficFormPercTest, TextsAndTheMarkOfGradientsOverTheAmbientPressure) {
    TGraficFormPerc& form = *GraficFormPerc;
    EXPECT_EQ(form.Caption(), "Graph of the gradient factor");
    EXPECT_EQ(form.ClientWidth(), 220);
    EXPECT_EQ(form.ClientHeight(), 220);
    EXPECT_EQ(form.Esportainformatoxls1.Caption(), "Export in Microsoft Excel Format");
    EXPECT_EQ(form.Registraquestografico1.Caption(), "Save");
    EXPECT_EQ(form.StampaquestoGrafico1.Caption(), "Print");
    EXPECT_EQ(form.Formatodistampa1.Caption(), "Print setup");
    EXPECT_FALSE(form.Formatodistampa1.Visible());
    EXPECT_EQ(form.PopupMenuPerc.Items().Count(), 4);
    EXPECT_EQ(form.Hint(),
              "Show the graph of critical gradient|Show the graph of the critacal gradient of the "
              "selected algorithm");

    shared::State().OptionFlags.GradientsOnPartialPressure = false;
    // Shows the window twice before the check, so a mark added on every show would appear as
    // several question marks instead of one.
    for (int i = 0; i < 2; ++i) {
        form.Show();
        form.Hide();
    }
    form.Show();
    EXPECT_EQ(form.Caption(), "?Graph of the gradient factor");
    // At its place beside the surveys chart, not on it, as far as the screen allows.
    EXPECT_EQ(form.Left(), kChartRowLeft);  // alone in its row
    EXPECT_EQ(form.Top(), kChartRowTop);
    EXPECT_EQ(profile::WindowState().GradientChartShown, 1);
    form.Close();
    EXPECT_EQ(profile::WindowState().GradientChartShown, 0);

    // With the option on, showing the window takes the leading mark away; the question mark inside
    // the name has to survive.
    shared::State().OptionFlags.GradientsOnPartialPressure = true;
    form.SetCaption("?Tuffo ?1.gfs");
    form.Show();
    EXPECT_EQ(form.Caption(), "Tuffo ?1.gfs");
}

TEST_F(GraficFormPercTest, ThePanelDrawsTheChartAndWritesTheGradientFilesOnce) {
    auto doc = DeepDive();
    ASSERT_EQ(doc->SelectedMethod, gfsfixtures::kDeepMethod);
    ASSERT_TRUE(DecoMethodTable.MethodEnabled[gfsfixtures::kDeepMethod]);
    const std::string folder = Scratch("dives") + "/";
    vcl::ForceDirectories(folder);
    // The gradient files go to the folder of the last confirmed dialog, so without this step the
    // chart would be drawn but no file written.
    ConfirmFileDialog(folder + "Profondo.gfs");

    ShowGradientChart(*doc, gfsfixtures::kFirstStop, folder + "Profondo.gfs");
    EXPECT_TRUE(GraficFormPerc->Visible());
    EXPECT_EQ(profile::WindowState().ChartSourceCaption, folder + "Profondo.gfs");
    GraficFormPerc->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/gradient-factor-chart.png"));

    // At the first stop the leading compartments are near their M-values: a red or orange bar each.
    float highest = 0;
    for (int c = 0; c < DecoMethodTable.CompartmentCount[gfsfixtures::kDeepMethod]; ++c)
        highest = std::max(highest, GradientFactorPercent(*doc, gfsfixtures::kDeepMethod, c, gfsfixtures::kFirstStop));
    // Copies the chart to a bitmap of its own, whose 220 by 220 pixels are then counted by colour.
    vcl::TBitmap chart;
    chart.SetSize(220, 220);
    chart.Canvas().CopyRect(vcl::Rect(0, 0, 220, 220), GraficFormPerc->Canvas(), vcl::Rect(0, 0, 220, 220));
    int red = 0, green = 0;
    for (int y = 0; y < 220; ++y) {
        for (int x = 0; x < 220; ++x) {
            red += chart.Canvas().Pixels(x, y) == vcl::clRed;
            green += chart.Canvas().Pixels(x, y) == vcl::clGreen;
        }
    }
    EXPECT_GT(green, 100);
    // Red is only required when some compartment reaches 100 percent at this sample; below that
    // the test asks for green alone.
    if (highest >= 100) {
        EXPECT_GT(red, 300);
    }

    // Checks both directions: an enabled method has its file, and a disabled one has none.
    for (int m = 0; m < MethodCapacity; ++m)
        EXPECT_EQ(vcl::FileExists(folder + MethodGradientFileName(m)), DecoMethodTable.MethodEnabled[m] != 0) << m;
    const std::vector<std::string> lines =
        MethodGradientFileLines(*doc, gfsfixtures::kDeepMethod, gfsfixtures::kBottomEnd);
    // The method's name comes first, then one line for each of samples 0 to 75, which makes 77
    // lines. Sample 75 at 20 s is 1500 s, hence the 25.00 that opens the last line.
    ASSERT_EQ(lines.size(), static_cast<size_t>(gfsfixtures::kBottomEnd + 2));
    EXPECT_EQ(lines[0], DecoMethodTable.MethodName[gfsfixtures::kDeepMethod]);
    EXPECT_EQ(lines[gfsfixtures::kBottomEnd + 1].substr(0, 6), "25.00\t");

    // Already shown: the chart is drawn again, the files are not written again.
    DeleteMethodGradientFiles(folder);
    ShowGradientChart(*doc, gfsfixtures::kBottomEnd + 1, folder + "Profondo.gfs");
    EXPECT_FALSE(AnyMethodGradientFile(folder));
}

TEST_F(GraficFormPercTest, WithoutAConfirmedFolderNoGradientFileIsWritten) {
    auto doc = DeepDive();
    shared::State().OptionFlags.GradientFactorDisplay = true;
    // No dialog was confirmed in this test, so there is no folder to write to; the window must
    // still open.
    ShowGradientChart(*doc, gfsfixtures::kBottomEnd, "Profondo.gfs");
    EXPECT_TRUE(GraficFormPerc->Visible());
    EXPECT_EQ(vcl::LastDialogFolder(), "");
    EXPECT_FALSE(AnyMethodGradientFile(documentsDir + "/"));

    // With the chart option and diagnostic mode off the panel leaves the window alone.
    GraficFormPerc->Close();
    // Both switches are turned off together. The source caption checked below must keep the
    // earlier name, which shows that the call left the window state alone as well as the window.
    shared::State().OptionFlags.GradientFactorDisplay = false;
    shared::State().DiagnosticMode = false;
    ShowGradientChart(*doc, gfsfixtures::kBottomEnd, "Altro.gfs");
    EXPECT_FALSE(GraficFormPerc->Visible());
    EXPECT_EQ(profile::WindowState().ChartSourceCaption, "Profondo.gfs");
}

TEST_F(GraficFormPercTest, SaveWritesTheChartAsItIsAndNamesTheWindowAfterTheFile) {
    auto doc = DeepDive();
    ShowGradientChart(*doc, gfsfixtures::kBottomEnd, "Profondo.gfs");
    const std::string path = Scratch("Grafico.bmp");
    // The script stands in for the user: it checks what the dialog offers, picks a path and
    // confirms. It uses EXPECT because ASSERT cannot return from a lambda that yields a value.
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        auto* dialog = static_cast<vcl::TSaveDialog*>(r.subject);
        EXPECT_EQ(dialog->FileName, "Grafico delle percentuali.bmp");
        EXPECT_EQ(r.title, "Save file bmp");
        EXPECT_EQ(dialog->FilterIndex, 3);
        EXPECT_EQ(dialog->DefaultExt, "bmp");
        EXPECT_EQ(dialog->InitialDir, documentsDir + "/");
        dialog->FileName = path;
        return vcl::mrOk;
    });
    GraficFormPerc->Registraquestografico1.Click();
    EXPECT_EQ(GraficFormPerc->Caption(), path);
    EXPECT_EQ(shared::State().ProgramPaths.LastSaveFolder, vcl::ExtractFilePath(path));
    vcl::TBitmap saved;
    saved.LoadFromFile(path);
    ASSERT_EQ(saved.Width(), 220);
    ASSERT_EQ(saved.Height(), 220);
    // The chart's square, without the sides of a window widened for its title.
    const int left = ChartSquare(*GraficFormPerc).Left;
    // Every seventh pixel each way gives 32 * 32 = 1024 comparisons, enough to notice a shifted or
    // wrongly coloured image without reading all 48,400.
    for (int y = 0; y < 220; y += 7)
        for (int x = 0; x < 220; x += 7)
            ASSERT_EQ(saved.Canvas().Pixels(x, y), GraficFormPerc->Canvas().Pixels(left + x, y)) << x << "," << y;

    // Cancelled: nothing changes.
    vcl::modal::Answer(vcl::mrCancel);
    GraficFormPerc->Registraquestografico1.Click();
    EXPECT_EQ(GraficFormPerc->Caption(), path);
}

TEST_F(GraficFormPercTest, PrintingGoesThroughTheShellOrOntoThePrintersCanvas) {
    auto doc = DeepDive();
    ShowGradientChart(*doc, gfsfixtures::kBottomEnd, "Profondo.gfs");
    const std::string work = shared::State().ProgramPaths.PrintChartFile;

    // After Cancel the work bitmap is there although nothing was printed, so its presence alone
    // does not mean that a print took place.
    vcl::modal::Answer(vcl::mrCancel);
    GraficFormPerc->StampaquestoGrafico1.Click();
    EXPECT_TRUE(vcl::FileExists(work));
    EXPECT_TRUE(Launched().empty());

    shared::State().OptionFlags.PrintThroughShell = true;
    vcl::modal::Answer(vcl::mrOk);
    GraficFormPerc->StampaquestoGrafico1.Click();
    // ASSERT guards the index below, which would read past the end of an empty list.
    ASSERT_EQ(Launched().size(), 1u);
    EXPECT_EQ(Launched()[0].verb, vcl::LaunchVerb::PrintFile);
    EXPECT_EQ(Launched()[0].target, work);

    shared::State().OptionFlags.PrintThroughShell = false;
    const std::string pdf = Scratch("chart.pdf");
    // Sends the printer's output to a file, so the direct path can be checked without a device.
    vcl::SetPrintToFile(pdf);
    vcl::modal::Answer(vcl::mrOk);
    GraficFormPerc->StampaquestoGrafico1.Click();
    EXPECT_TRUE(vcl::FileExists(pdf));
    // The recorder keeps its calls through the test, so a count still at 1 shows that this print
    // did not go through the shell.
    EXPECT_EQ(Launched().size(), 1u);
}

TEST_F(GraficFormPercTest, ExportWithoutWorkbookOrWithoutGradientFilesSaysSo) {
    vcl::modal::Answer(vcl::mrOk);
    GraficFormPerc->Esportainformatoxls1.Click();
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "The file \"Gradimetro.xls\" don't exist.\n\nYou can't export this "
              "graph in the Microsoft Excel format.");

    // The workbook found: the export uses it from then on, and nothing is there to export yet.
    WriteText(programDir + "/Gradimetro.xlsx", "workbook");
    // The first pass starts from the missing .xls path and the second from the .xlsx path already
    // stored; both must end with the same message.
    for (int i = 0; i < 2; ++i) {
        // Clears the earlier messages so that the count of one below covers this pass alone.
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        GraficFormPerc->Esportainformatoxls1.Click();
        EXPECT_EQ(shared::State().ProgramPaths.GradientsWorkbook, programDir + "/Gradimetro.xlsx");
        ASSERT_EQ(vcl::modal::Records().size(), 1u);
        EXPECT_EQ(vcl::modal::Records()[0].text.substr(0, 22), "No graph is available.");
    }
    EXPECT_TRUE(Launched().empty());
}

TEST_F(GraficFormPercTest, ExportCopiesTheWorkbookAndTheGradientFilesBesideTheChosenFile) {
    WriteText(programDir + "/Gradimetro.xlsx", "workbook");
    auto doc = DeepDive();
    // Source and target folders differ, so the files found in the second one can only have been
    // put there by the export.
    const std::string dives = Scratch("dives") + "/";
    const std::string out = Scratch("out") + "/";
    vcl::ForceDirectories(dives);
    vcl::ForceDirectories(out);
    ConfirmFileDialog(dives + "Profondo.gfs");
    ShowGradientChart(*doc, gfsfixtures::kBottomEnd, dives + "Profondo.gfs");
    // Without a gradient file the export would stop at its message and never open the save dialog,
    // so the test ends here if it is missing.
    ASSERT_TRUE(vcl::FileExists(dives + MethodGradientFileName(gfsfixtures::kDeepMethod)));

    // Records are counted from here on: the save dialog of the first export and the question of
    // the second make the two expected below.
    vcl::modal::ClearRecords();
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        auto* dialog = static_cast<vcl::TSaveDialog*>(r.subject);
        EXPECT_EQ(dialog->FileName, "Profondo.xlsx");
        EXPECT_EQ(r.title, "Salva un file xlsx contenente i grafici nei vari possibili metodi di calcolo");
        EXPECT_EQ(dialog->Filter, "Microsoft Office Excel folder(*.xlsx)|*.xlsx");
        EXPECT_EQ(dialog->DefaultExt, "xlsx");
        EXPECT_EQ(dialog->InitialDir, dives);
        dialog->FileName = out + "Profondo.xlsx";
        return vcl::mrOk;
    });
    GraficFormPerc->Esportainformatoxls1.Click();
    EXPECT_EQ(ReadText(out + "Profondo.xlsx"), "workbook");
    EXPECT_TRUE(vcl::FileExists(out + MethodGradientFileName(gfsfixtures::kDeepMethod)));
    EXPECT_FALSE(vcl::FileExists(out + "Gradimetro.dll"));
    EXPECT_EQ(shared::State().ProgramPaths.LastSaveFolder, out);
    ASSERT_EQ(Launched().size(), 1u);
    // Compares the whole call, so a wrong verb, extra arguments or a different flag fails as well
    // as a wrong path.
    EXPECT_EQ(Launched()[0], (vcl::LaunchCall{vcl::LaunchVerb::OpenDocument, out + "Profondo.xlsx", {}, false}));
    EXPECT_EQ(vcl::LastDialogFolder(), out);

    // Again from the same chart: the workbook this export wrote is there; Cancel keeps it and opens it.
    profile::WindowState().ChartSourceCaption = dives + "Profondo.gfs";
    vcl::modal::Answer(vcl::mrCancel);
    GraficFormPerc->Esportainformatoxls1.Click();
    ASSERT_EQ(vcl::modal::Records().size(), 2u);
    EXPECT_EQ(vcl::modal::Records()[1].text.substr(0, 45), "The file \"Profondo.xlsx\" it has been created.");
    // The first export copied gradient files here; after Cancel they are gone, while the workbook
    // stays and is opened.
    EXPECT_FALSE(AnyMethodGradientFile(out));
    ASSERT_EQ(Launched().size(), 2u);
    EXPECT_EQ(Launched()[1].target, out + "Profondo.xlsx");
}

TEST_F(GraficFormPercTest, ExportCancelledDeletesTheGradientFilesAndAForeignWorkbookIsNeverOpened) {
    WriteText(programDir + "/Gradimetro.xlsx", "workbook");
    auto doc = DeepDive();
    const std::string dives = Scratch("dives") + "/";
    vcl::ForceDirectories(dives);
    // A workbook of that name that no export of this run wrote.
    WriteText(dives + "Profondo.xlsx", "someone else's");
    ConfirmFileDialog(dives + "Profondo.gfs");
    ShowGradientChart(*doc, gfsfixtures::kBottomEnd, dives + "Profondo.gfs");

    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrCancel);  // the save dialog, not a question
    GraficFormPerc->Esportainformatoxls1.Click();
    // A single record of the save dialog's kind proves that no question about the existing
    // workbook was asked before it.
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].kind, vcl::ModalKind::SaveDialog);
    // Cancelling removes the gradient files that showing the chart had written beside the dive,
    // but the workbook's contents must stay as they were.
    EXPECT_FALSE(AnyMethodGradientFile(dives));
    EXPECT_TRUE(Launched().empty());
    EXPECT_EQ(ReadText(dives + "Profondo.xlsx"), "someone else's");
}
