// The pressures chart window and the charts the panel draws for a sample of a computed profile: its texts, its
// square chart, its show and close, its save command, and the tensions and pressures charts of the deep dive.
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <memory>

#include "GfsFixtures.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/SampleCharts.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;

namespace {

// A pixel counts when it equals the colour exactly, so blended edge pixels are left out. The image
// goes through a vcl::TBitmap so that its pixels compare directly with vcl colours.
int CountColour(const QImage& image, vcl::TColor colour) {
    vcl::TBitmap bitmap;
    bitmap.SetImage(image);
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            n += bitmap.Canvas().Pixels(x, y) == colour;
    return n;
}

// Both chart windows are globals that the tests reach by pointer, so they are made afresh before a
// test and removed after it.
class GraficFormPressTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // Set before the windows are created, because the texts checked below are the English
        // ones.
        shared::State().Language.LanguageIndex = 1;
        shared::State().PressureUnit.UnitIndex = 2;  // bar
        ApplyPressureUnit();
        shared::ProgramPaths& p = shared::State().ProgramPaths;
        // Chart files go under the test's own folders. The save folder keeps its trailing slash
        // because the save test compares the dialog's folder with this exact text.
        p.PrintChartFile = Scratch("Grafico in stampa.bmp");
        p.LastSaveFolder = documentsDir + "/";
        // The gradient window is needed as well: closing the pressures chart must close it, and
        // DrawSampleCharts decides whether to show it.
        vcl::Application().CreateForm(GraficFormPress);
        vcl::Application().CreateForm(GraficFormPerc);
        vcl::InstallLaunchRecorder();
    }
    // The pointers are cleared after the deletes so that nothing later reaches a deleted window,
    // and both windows go before the base fixture is taken down.
    void TearDown() override {
        delete GraficFormPress;
        GraficFormPress = nullptr;
        delete GraficFormPerc;
        GraficFormPerc = nullptr;
        PelagorTest::TearDown();
    }

    // The deep air dive computed whole, method 9 selected.
    static std::unique_ptr<Immersione> DeepDive() {
        // The conversion covers the whole table, not just the method selected below, since the
        // charts are also drawn for method 1.
        for (int m = 0; m < MethodCapacity; ++m)
            ConvertMValuesToAB(m);
        auto doc = std::make_unique<Immersione>(profile::State().Main);
        const GfsRecord r = gfsfixtures::DeepDive();
        doc->Record = r;
        // Mode 0 is that of a finished profile, computed whole in one call; mode 1 would be a
        // tracing, which advances sample by sample.
        doc->TracingMode = 0;
        // The order matters: the record must be in place before the working values are derived
        // from it, and ComputeProfile needs those values and the selected method.
        PrepareWorkingValues(*doc, profile::State().DecoTableChoices);
        SelectDecoMethod(*doc, r.Number_of_used_decompression_algorithm);
        ComputeProfile(*doc);
        return doc;
    }

    // Source and target are the same rectangle, so the client area is copied pixel for pixel
    // without scaling and colour counts on the result hold for the window.
    static QImage Client(vcl::TForm& form) {
        vcl::TBitmap bitmap;
        const vcl::TRect client = vcl::Rect(0, 0, form.ClientWidth(), form.ClientHeight());
        bitmap.SetSize(client.Width(), client.Height());
        bitmap.Canvas().CopyRect(client, form.Canvas(), client);
        return bitmap.Image();
    }
};

}  // namespace

TEST_F(GraficFormPressTest, TextsSquareShapeShowAndClose) {
    TGraficFormPress& form = *GraficFormPress;
    EXPECT_EQ(form.Caption(), "Graph of the pressures and of the lines of M Values");
    // The bar separates the short hint shown beside the pointer from the long one meant for a
    // status line.
    EXPECT_EQ(form.Hint(), "Show the graph of the pressures|Show the graph of the pressures in the selected method");
    EXPECT_EQ(form.Registraquestografico1.Caption(), "Save this graph");
    EXPECT_EQ(form.StampaquestoGrafico1.Caption(), "Print");
    EXPECT_FALSE(form.Formatodistampa1.Visible());
    EXPECT_EQ(form.ClientWidth(), 220);
    EXPECT_EQ(form.ClientHeight(), 220);

    form.Show();
    // At its place, as far as the screen allows a window as wide as its title.
    EXPECT_EQ(form.Left(), kChartRowLeft);  // the first of the row when the tensions chart is not shown
    EXPECT_EQ(form.Top(), kChartRowTop);
    EXPECT_EQ(profile::WindowState().PressChartShown, 1);
    // The user drags the frame to 500 x 300: the chart is the largest square it holds, in its middle.
    form.Window()->resize(500, 300);
    // Lets pending resize events reach the form before its sizes are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.ClientWidth(), 500);
    EXPECT_EQ(form.ClientHeight(), 300);
    // The side is the smaller of 500 and 300, and the spare 200 pixels of width are split in two:
    // left 100, right 400, top 0, bottom 300.
    EXPECT_EQ(ChartSquare(form), vcl::Rect(100, 0, 400, 300));

    GraficFormPerc->Show();
    // An assertion, because the check for 0 after the close would prove nothing had the gradient
    // chart not been shown.
    ASSERT_EQ(profile::WindowState().GradientChartShown, 1);
    form.Close();
    EXPECT_EQ(profile::WindowState().PressChartShown, 0);
    EXPECT_EQ(profile::WindowState().GradientChartShown, 0) << "closing the pressures chart closes the gradient chart";
    EXPECT_FALSE(GraficFormPerc->Visible());
}

TEST_F(GraficFormPressTest, SaveProposesItsNameAndTakesTheChosenPathAsCaption) {
    TGraficFormPress& form = *GraficFormPress;
    form.Show();
    const std::string path = documentsDir + "/pressioni.bmp";
    // The answer is scripted before the click, since the save command opens a modal dialog that
    // would otherwise have nobody to close it. The captured path must outlive that click.
    vcl::modal::Script([&](vcl::ModalRequest& request) {
        auto* dialog = static_cast<vcl::TSaveDialog*>(request.subject);
        EXPECT_EQ(dialog->FileName, "Grafico delle pressioni.bmp");
        EXPECT_EQ(dialog->Title, "Save a bmp file contain ing this graph");
        EXPECT_EQ(dialog->InitialDir, documentsDir + "/");
        dialog->FileName = path;
        return vcl::mrOk;
    });
    form.Registraquestografico1Click(nullptr);
    EXPECT_TRUE(vcl::FileExists(path));
    EXPECT_EQ(form.Caption(), path);
}

TEST_F(GraficFormPressTest, DeepDiveChartsAtAStopAndAtTheStart) {
    auto doc = DeepDive();
    // The compartment count, the ceiling and the charts below are taken for this method, so a dive
    // selecting another would make them meaningless.
    ASSERT_EQ(doc->SelectedMethod, gfsfixtures::kDeepMethod);
    const int n = DecoMethodTable.CompartmentCount[gfsfixtures::kDeepMethod];
    ASSERT_GE(SampleCeilingLevel(*doc, gfsfixtures::kDeepMethod, gfsfixtures::kFirstStop), 1);
    // Whether red must appear is worked out from the document: one compartment whose leading
    // tension exceeds the tolerated one is enough. The charts are then held to that answer both
    // ways, red present or red absent.
    bool red = false;
    for (int c = 0; c < n; ++c)
        red = red || LeadingAboveTolerated(*doc, gfsfixtures::kDeepMethod, c, gfsfixtures::kFirstStop);

    // The pressures chart is shown and the sample has a path, so diagnostic mode being off is the
    // one condition left that keeps the gradient chart hidden.
    GraficFormPress->Show();
    DrawSampleCharts(*doc, gfsfixtures::kFirstStop, "Profondo.gfs");
    EXPECT_FALSE(GraficFormPerc->Visible()) << "no gradient chart outside diagnostic mode";
    const QImage pressures = Client(*GraficFormPress);
    pressures.save(vcl::ToQString(ArtifactDir() + "/sample-pressures-chart.png"));
    // The window as it shows: the chart fills its client area, the title's room a margin beside it.
    EXPECT_EQ(GraficFormPress->ClientWidth(), 220);
    GraficFormPress->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/sample-pressures-chart-window.png"));
    EXPECT_GT(CountColour(pressures, vcl::clTeal), 100) << "the tension paths since sample 0";
    EXPECT_GT(CountColour(pressures, vcl::clPurple), 100) << "the M-value lines";
    EXPECT_GT(CountColour(pressures, vcl::clAqua), 100);
    EXPECT_EQ(CountColour(pressures, vcl::clRed) > 0, red);

    vcl::TBitmap tensions;
    tensions.SetSize(220, 220);
    // Drawn straight onto a bitmap's canvas, so this chart needs no window.
    DrawTensionChart(*doc, gfsfixtures::kDeepMethod, gfsfixtures::kFirstStop, tensions.Canvas(), 220, 220, 220);
    tensions.Image().save(vcl::ToQString(ArtifactDir() + "/sample-tensions-chart.png"));
    EXPECT_GT(CountColour(tensions.Image(), vcl::clTeal), 100);
    EXPECT_GT(CountColour(tensions.Image(), vcl::clFuchsia), 0) << "tensions above the inspired nitrogen at the stop";
    EXPECT_EQ(CountColour(tensions.Image(), vcl::clRed) > 0, red);

    // Five compartments leave columns wide enough for the constants and tensions as texts.
    ASSERT_TRUE(DecoMethodTable.MethodEnabled[1]);
    vcl::TBitmap five;
    five.SetSize(220, 220);
    // The method is an argument of the drawing, so method 1 can be drawn from this document while
    // the deep method stays selected.
    DrawTensionChart(*doc, 1, gfsfixtures::kFirstStop, five.Canvas(), 220, 220, 220);
    five.Image().save(vcl::ToQString(ArtifactDir() + "/sample-tensions-chart-5-compartments.png"));
    // The top 36 pixels are the three text rows of 12 pixels that start at 0, 12 and 24.
    EXPECT_GT(CountColour(five.Image().copy(0, 0, 220, 36), vcl::clBlack), 100);
    // The widest label ("DM slope") keeps a blank gap before the first column's values, in each text row.
    const int labelEnd = five.Canvas().TextWidth("DM slope");
    for (int row : {0, 12, 24}) {
        SCOPED_TRACE(row);
        // The 3 pixels after the label must hold no black, while the 30 after those must hold more
        // than 10 black pixels.
        EXPECT_EQ(CountColour(five.Image().copy(labelEnd, row, 3, 12), vcl::clBlack), 0);
        EXPECT_GT(CountColour(five.Image().copy(labelEnd + 3, row, 30, 12), vcl::clBlack), 10) << "a value follows";
    }

    // Sample 0: axes and lines, no paths.
    DrawPressureChart(*doc, 0);
    EXPECT_EQ(CountColour(Client(*GraficFormPress), vcl::clTeal), 0);
    EXPECT_GT(CountColour(Client(*GraficFormPress), vcl::clPurple), 100);
}

// The conditions are met one after another, and the chart must stay hidden until the last call,
// where diagnostic mode, a visible pressures chart and a sample after 0 come together.
TEST_F(GraficFormPressTest, GradientChartOnlyInDiagnosticModeWithThePressuresShownAndAPathToDraw) {
    auto doc = DeepDive();
    DrawSampleCharts(*doc, gfsfixtures::kFirstStop, "Profondo.gfs");
    EXPECT_FALSE(GraficFormPerc->Visible()) << "diagnostic mode off";
    shared::State().DiagnosticMode = true;
    DrawSampleCharts(*doc, gfsfixtures::kFirstStop, "Profondo.gfs");
    EXPECT_FALSE(GraficFormPerc->Visible()) << "pressures chart hidden";
    GraficFormPress->Show();
    DrawSampleCharts(*doc, 0, "Profondo.gfs");
    EXPECT_FALSE(GraficFormPerc->Visible()) << "no path at sample 0";
    DrawSampleCharts(*doc, gfsfixtures::kFirstStop, "Profondo.gfs");
    EXPECT_TRUE(GraficFormPerc->Visible());
    EXPECT_EQ(profile::WindowState().ChartSourceCaption, "Profondo.gfs");
    const QImage gradients = Client(*GraficFormPerc);
    gradients.save(vcl::ToQString(ArtifactDir() + "/sample-gradients-chart.png"));
    EXPECT_GT(CountColour(gradients, vcl::clTeal), 100);
    EXPECT_GT(CountColour(gradients, vcl::clRed), 100) << "the full-gradient line";
}

// The expected left is the smaller of x and clientWidth - textWidth, but not below 0: 220 - 42 =
// 178 replaces 186, while 220 - 300 = -80 becomes 0.
TEST(PressureChartLabels, ALabelNearTheRightEdgeMovesLeftJustEnoughToShowWhole) {
    struct Case {
        int x, textWidth, clientWidth, left;
    } cases[] = {
        {186, 30, 220, 186},  // fits where the chart puts it
        {186, 42, 220, 178},  // "T=Pamb" at 220 pixels: ends at the edge
        {194, 26, 220, 194},  // "Pamb" fits
        {10, 300, 220, 0},    // wider than the window: starts at its left edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelLeftWithin(c.x, c.textWidth, c.clientWidth), c.left) << c.textWidth;
}
