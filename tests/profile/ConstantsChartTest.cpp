// The method-constants chart: its scales, texts and colours on plain data, and its window's save and print; the
// screenshot is of a method 1 run simulated here along the revised safety curve.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <cmath>
#include <filesystem>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/windows/CalCosForm.h"
#include "profile/windows/charts/ConstantsChart.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/Printers.h"

using namespace common;
using namespace profile;

namespace {

using Results = MethodConstantsResultsData;

// Turns a depth in metres into absolute pressure: 1.033 at the surface plus about 0.10256 per
// metre, so 30 m gives about 4.11. The simulation below keeps its pressures and tensions on this
// scale.
double Ambient(double depth) {
    return 0.1 * depth * 1.02564265408 + 1.033;
}

// A run of method m along its safety curve with the iterative Haldanian rule, air and the 10-s step, with the
// surface M-values given: enough of the check's results for a chart.
void SimulateHaldanianRun(int m, const std::vector<float>& m0) {
    MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    DecoMethodTableData& t = DecoMethodTable;
    for (std::size_t c = 0; c < m0.size(); ++c) {
        t.M0[m][c] = m0[c];
        // DM is the ratio of the surface M-value to the surface pressure, so it has to change
        // together with M0: 3.274 / 1.033 is about 3.17.
        t.DM[m][c] = m0[c] / 1.033f;
    }
    const double f = 0.78;
    const double dt = t.CalculationInterval;
    const int depths = t.NoDecoDepthCount[m];
    const int compartments = t.CompartmentCount[m];
    r.ConstantsMethod = m;
    // The last depth of the row sets the pressure the curves are divided by, so the row must hold
    // at least one depth and end with the deepest.
    r.MaxTablePressure = static_cast<float>(Ambient(t.NoDecoDepth[m][depths - 1]));
    // The index of variant 1's first element serves as the element count, so the vector ends just
    // before that variant and starts out all zero.
    r.ConstantsCurves.assign(Results::CurveIndex(1, 0, 0, 0, 0), 0.0f);  // variant 0 only
    for (int j = 0; j < depths; ++j) {
        const double bottom = Ambient(t.NoDecoDepth[m][j]);
        // Kept as a fraction: 25 m at 20 m/min takes 75 s, or 7.5 steps of 10 s, so steps 0 to 7
        // belong to the descent.
        const double descentSteps = t.NoDecoDepth[m][j] * 60 / t.DescentRate[m] / dt;
        // Pressure gained per second: metres per minute over 60, times about 0.10256 per metre,
        // hence the division by 600.
        const double rate = t.DescentRate[m] * 1.02564265408 / 600;
        // Minutes become whole steps and any remainder is cut: 163 min in steps of 10 s gives 978.
        r.BottomSteps[j] = static_cast<int>(t.SafetyNoDecoTime[m][j] * 60 / dt);
        r.ReferenceSteps[j] = static_cast<int>(t.ReferenceNoDecoRow[j] * 60 / dt);
        std::vector<double> ambient(Results::StepCapacity);
        for (int n = 0; n < Results::StepCapacity; ++n) {
            // The ramp reaches the bottom pressure exactly at descentSteps, so the min just keeps
            // rounding from lifting it above.
            ambient[n] = n < descentSteps ? std::min(1.033 + n * dt * rate, bottom) : bottom;
            // The inert gas share is what gets scaled, and upside down: a higher pressure gives a
            // smaller value. At the bottom of the deepest dive it settles at 1 - 0.78 = 0.22.
            r.NormalisedAmbient[j][n] = static_cast<float>((r.MaxTablePressure - f * ambient[n]) / r.MaxTablePressure);
        }
        // Lowered compartment by compartment to the smallest last permitted step, so the
        // compartment that meets its limit first decides the no-deco time.
        int computed = Results::StepCapacity;
        for (int c = 0; c < compartments; ++c) {
            // Half-times are in minutes and dt in seconds, hence the 60: a half-time of 5 minutes
            // gives k of about 0.00231 per second.
            const double k = std::log(2.0) / (60 * t.HalfTime[m][c]);
            // Each compartment starts saturated at the surface, at 0.78 x 1.033, about 0.806.
            double tension = f * ambient[0];
            int last = 0;
            for (int n = 0; n < Results::StepCapacity; ++n) {
                // Trapezoidal step of dT/dt = k (P - T), using the mean inert pressure of the two
                // samples and solved for the new tension. Step 0 is left at the starting tension
                // because it has no earlier sample to read.
                if (n > 0)
                    tension = (2 * tension + k * dt * (f * (ambient[n] + ambient[n - 1]) - tension)) / (k * dt + 2);
                const float normalised = static_cast<float>((r.MaxTablePressure - tension) / r.MaxTablePressure);
                // The integration runs on past the bottom time to find the limit, but the stored
                // curve stops there; later entries stay zero.
                if (n < r.BottomSteps[j])
                    r.ConstantsCurves[Results::CurveIndex(0, j, m, c, n)] = normalised;
                // The curve's end is the index of its last step, not the step count: 978 steps end
                // at x = 977.
                if (n == r.BottomSteps[j] - 1)
                    for (int variant : {0, 2}) {
                        r.CurveEndX[variant][j][m][c] = static_cast<float>(n);
                        r.CurveEndY[variant][j][m][c] = normalised;
                    }
                // MValuePercent scales the limit, so 95 allows 0.95 of M0. Ambient pressure does
                // not fall during the run and the tension keeps rising, so the last step that
                // passes is the one before the crossing. A compartment that stays within its limit
                // ends at StepCapacity - 1.
                if (tension <= 0.01 * t.M0[m][c] * t.MValuePercent[m][c])
                    last = n;
            }
            computed = std::min(computed, last);
        }
        r.ComputedNoDecoSteps[j] = computed;
    }
    // The chart's horizontal scale comes from the first depth, so this has to agree with
    // BottomSteps[0].
    r.FirstDepthSteps = static_cast<float>(r.BottomSteps[0]);
    r.MeanNoDecoDeviation[m] = -19;
}

// One depth of 101 steps; compartment c of method m a flat line at 0.1 + 0.1 c in both curve variants, the
// ambient line flat at 0.95.
void FlatLines(int m) {
    MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    // A single depth keeps the drawing to the one set of curves filled in below.
    DecoMethodTable.NoDecoDepthCount[m] = 1;
    r.ConstantsMethod = m;
    r.FirstDepthSteps = 101;
    r.BottomSteps[0] = 101;
    // Sized to the first element of variant 1's second depth: room for the whole of variant 0 and
    // for depth 0 of variant 1, the two places written below.
    r.ConstantsCurves.assign(Results::CurveIndex(1, 1, 0, 0, 0), 0.0f);
    // The levels lie 0.1 apart, 0.1 to 0.8 for eight compartments, and stay clear of the ambient
    // line, so a pixel read at one level belongs to one line.
    for (int n = 0; n < 101; ++n) {
        r.NormalisedAmbient[0][n] = 0.95f;
        for (int c = 0; c < DecoMethodTable.CompartmentCount[m]; ++c)
            for (int v : {0, 1})
                r.ConstantsCurves[Results::CurveIndex(v, 0, m, c, n)] = 0.1f + 0.1f * c;
    }
}

class ConstantsChart : public PelagorTest {
protected:
    // Frees the window here so that a test left early by a failed ASSERT does not pass it on to
    // the next. The pointer is cleared and the window gone before the base fixture takes down its
    // own state.
    void TearDown() override {
        if (CalCosForm) {
            vcl::Free(CalCosForm);
            CalCosForm = nullptr;
        }
        PelagorTest::TearDown();
    }
};

}  // namespace

TEST_F(ConstantsChart, FirstDepthFillsTheWidthAndTheDeepestPressureTheTop) {
    // The divisor is the last step index, 978 - 1, not the count, so step 977 lands exactly on the
    // full width.
    EXPECT_EQ(ConstantsChartX(977, 452, 978), 452);
    EXPECT_EQ(ConstantsChartX(488, 452, 978), 225);  // truncated: 225.77
    EXPECT_EQ(ConstantsChartX(977, 700, 978), 700);
    EXPECT_EQ(ConstantsChartY(1, 326), 277);  // 0.85 x 326 = 277.1
    // Cut like the x value: 0.5 x 0.85 x 326 = 138.55 gives 138.
    EXPECT_EQ(ConstantsChartY(0.5f, 326), 138);
    EXPECT_EQ(ConstantsChartY(0, 326), 0);
    // Before any run there is no first depth to scale by, and no curve.
    EXPECT_EQ(ConstantsChartX(5, 452, 0), 0);
    // One step leaves a span of zero to divide by; the result is 0, as for no steps.
    EXPECT_EQ(ConstantsChartX(5, 452, 1), 0);
    EXPECT_EQ(ConstantsCurveValue(0, 0, 1, 0, 0), 0);
    EXPECT_EQ(ConstantsCurveValue(1, 16, 15, 15, 2400), 0);
    EXPECT_EQ(ConstantsCurveValue(0, 0, 1, 0, 2401), 0);
}

TEST_F(ConstantsChart, TextsSayHowTheMValuesWereObtainedInTheCurrentLanguage) {
    DecoMethodTable.MethodName[1] = "Metodo Haldane 5";
    std::vector<std::string> texts = ConstantsChartTexts(1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Calcolo effettuato in 5 compartimenti ");
    EXPECT_EQ(texts[1], "adottando il \"Metodo Haldane 5\"");
    EXPECT_EQ(texts[2], "gas considerato azoto");

    // The flag swaps just the first line, from the calculation's compartment count to the note
    // that the values come from a table.
    DecoMethodTable.PublishedMValues[1] = 1;
    EXPECT_EQ(ConstantsChartTexts(1)[0], "Valori prelevati da tabella");
    shared::State().Language.LanguageIndex = 2;
    // The gas in the third line follows the mixture table, so helium shows up together with the
    // change to French.
    GasMixtureTable.InertComponent = GasHelium;
    texts = ConstantsChartTexts(1);
    EXPECT_EQ(texts[0], "Valeurs tirées par tableau");
    EXPECT_EQ(texts[2], "gaz considéré hélium");
    shared::State().Language.LanguageIndex = 1;
    DecoMethodTable.PublishedMValues[1] = 0;
    EXPECT_EQ(ConstantsChartTexts(1)[0], "Calculation carried out in 5 compartments ");

    // The legend: codes, units, then one row per compartment.
    const std::vector<std::string> legend = ConstantsChartLegend(1);
    ASSERT_EQ(legend.size(), 2u + 5u);
    // Two heading rows come first, so row 6 is the fifth and last compartment; its number is
    // right-aligned in five characters.
    EXPECT_EQ(legend[6].substr(0, 5), " 75.0");
}

TEST_F(ConstantsChart, CentralCompartmentOfANonHaldanianMethodIsBlueTheOthersTeal) {
    vcl::TBitmap bitmap;
    bitmap.SetSize(452, 326);
    vcl::TPen start;
    // Reads the pixel at the height the chart itself computes for the compartment's level, at a
    // column well inside the line.
    auto colourAt = [&](int c) { return bitmap.Canvas().Pixels(200, ConstantsChartY(0.1f + 0.1f * c, 326)); };
    // The same method is drawn with the flag on and then off, so a change of colour can come from
    // the flag alone.
    for (int nonHaldanian : {1, 0}) {
        SCOPED_TRACE(nonHaldanian);
        const int m = 12;
        DecoMethodTable.NonHaldanian[m] = static_cast<std::int16_t>(nonHaldanian);
        FlatLines(m);
        // Wipes the first pass's lines, which would otherwise still be there to read in the
        // second.
        bitmap.Canvas().Brush().SetColor(vcl::clBtnFace);
        bitmap.Canvas().FillRect(vcl::Rect(0, 0, 452, 326));
        DrawConstantsChart(bitmap.Canvas(), 452, 326, start);
        EXPECT_EQ(colourAt(0), nonHaldanian ? vcl::clBlue : vcl::clTeal);
        for (int c = 1; c < 8; ++c)
            EXPECT_EQ(colourAt(c), vcl::clTeal) << c;
        // The ambient line reaches the right edge: the first depth's bottom time fills the width.
        EXPECT_EQ(bitmap.Canvas().Pixels(451, ConstantsChartY(0.95f, 326)), vcl::clBlue);
    }
}

TEST_F(ConstantsChart, WindowDrawsASimulatedRunAndRescalesWhenResized) {
    shared::State().PressureUnit.UnitIndex = 2;  // bar
    ApplyPressureUnit();
    // Comes before the simulation, which reads depths, times and half-times from DecoMethodTable
    // and then puts its own M-values there.
    CopyRevision6Tables();
    SimulateHaldanianRun(1, {3.274f, 2.757f, 2.217f, 1.760f, 1.552f});
    EXPECT_EQ(profile::State().MethodConstantsResults.FirstDepthSteps, 978.0f);
    CalCosForm = new TCalCosForm;
    CalCosForm->SetCaption("Riepilogo dei valori M usati nel Metodo Haldane 5");
    CalCosForm->Show();
    // The second size is applied to the window already shown, so it checks that the chart is drawn
    // again to the new scale.
    for (auto [width, height] : {std::pair{452, 326}, std::pair{700, 450}}) {
        SCOPED_TRACE(width);
        CalCosForm->SetClientWidth(width);
        CalCosForm->SetClientHeight(height);
        const QImage client = CalCosForm->ClientWidget()->grab().toImage();
        EXPECT_TRUE(CalCosForm->Window()->grab().save(
            vcl::ToQString(ArtifactDir() + "/constants-chart-" + std::to_string(width) + ".png")));
        // The first depth's ambient line ends at the right edge, the legend 130 pixels from it.
        const int ambientEnd =
            ConstantsChartY(profile::State().MethodConstantsResults.NormalisedAmbient[0][977], height);
        EXPECT_EQ(vcl::FromQColor(client.pixelColor(width - 1, ambientEnd)), vcl::clBlue);
        // The text's exact shape is not checked: one dark pixel in an 8 by 10 patch at the
        // legend's left edge is enough.
        bool legendInk = false;
        for (int x = width - 130; x < width - 122; ++x)
            for (int y = 5; y < 15; ++y)
                legendInk |= client.pixelColor(x, y).lightness() < 100;
        EXPECT_TRUE(legendInk);
    }
}

TEST_F(ConstantsChart, SavesTheChartAsABitmapAndRemembersTheFolder) {
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    paths.ChartFileName = "Metodo Haldane 5";
    paths.LastSaveFolder = documentsDir + "/";
    FlatLines(12);
    CalCosForm = new TCalCosForm;
    CalCosForm->SetCaption("Riepilogo");
    CalCosForm->Show();
    CalCosForm->ClientWidget()->grab();  // painted, as the user sees it before using the menu
    const std::string chosen = userDir + "/Grafico.bmp";
    // Click does not return until the dialog closes, so the script that plays the user has to be
    // installed beforehand.
    vcl::modal::Script([&](vcl::ModalRequest& request) {
        auto* dialog = static_cast<vcl::TSaveDialog*>(request.subject);
        EXPECT_EQ(request.kind, vcl::ModalKind::SaveDialog);
        EXPECT_EQ(request.title, "Registra un file bmp contenente questo grafico");
        EXPECT_EQ(dialog->FileName, "Metodo Haldane 5");
        EXPECT_EQ(dialog->InitialDir, documentsDir + "/");
        EXPECT_EQ(dialog->FilterIndex, 3);
        EXPECT_EQ(dialog->DefaultExt, "bmp");
        // A folder other than the proposed one, so that the change of LastSaveFolder can be seen
        // below.
        dialog->FileName = chosen;
        return vcl::mrOk;
    });
    CalCosForm->RegistraGraf.Click();
    vcl::TBitmap saved;
    saved.LoadFromFile(chosen);
    // No size was set here, so these are the window's own initial client dimensions.
    EXPECT_EQ(saved.Width(), 452);
    EXPECT_EQ(saved.Height(), 326);
    EXPECT_EQ(saved.Canvas().Pixels(200, ConstantsChartY(0.1f, 326)), vcl::clBlue);
    EXPECT_EQ(CalCosForm->Caption(), chosen);
    EXPECT_EQ(paths.LastSaveFolder, userDir + "/");

    // Cancelled: nothing changes.
    vcl::modal::Answer(vcl::mrCancel);
    // The successful save left the path in the caption; a fresh text shows whether the cancelled
    // one touches it.
    CalCosForm->SetCaption("Riepilogo");
    CalCosForm->RegistraGraf.Click();
    EXPECT_EQ(CalCosForm->Caption(), "Riepilogo");

    // A file that cannot be written shows the standard error box.
    WriteText(Scratch("blocker"), "x");
    // "blocker" is a plain file, so no file can be created beneath it and the save fails.
    vcl::modal::Script([&](vcl::ModalRequest& request) {
        static_cast<vcl::TSaveDialog*>(request.subject)->FileName = Scratch("blocker/Grafico.bmp");
        return vcl::mrOk;
    });
    vcl::modal::Answer(vcl::mrOk);
    CalCosForm->RegistraGraf.Click();
    EXPECT_EQ(vcl::modal::Records().back().icon, vcl::MessageIcon::Error);
    EXPECT_NE(vcl::modal::Records().back().text.find(Scratch("blocker/Grafico.bmp")), std::string::npos);
}

TEST_F(ConstantsChart, PrintsThroughTheShellOrOnThePrinter) {
    shared::SharedState& state = shared::State();
    state.ProgramPaths.PrintChartFile = userDir + "/Grafico in stampa.bmp";
    // Launches are recorded here, so the test can count them and read their verb and target.
    vcl::LaunchRecorder& launcher = vcl::InstallLaunchRecorder();
    FlatLines(12);
    CalCosForm = new TCalCosForm;
    CalCosForm->Show();
    EXPECT_FALSE(CalCosForm->FormatoGraf.Visible());

    // The work file is written before the dialog; cancelled, nothing is printed.
    vcl::modal::Answer(vcl::mrCancel);
    CalCosForm->StampaGraf.Click();
    EXPECT_TRUE(std::filesystem::exists(state.ProgramPaths.PrintChartFile));
    EXPECT_TRUE(launcher.calls.empty());

    const std::string pdf = Scratch("grafico.pdf");
    // Printer output goes to this file, so its presence or absence tells whether the printer's
    // canvas was used.
    vcl::SetPrintToFile(pdf);
    vcl::modal::Answer(vcl::mrOk);
    CalCosForm->StampaGraf.Click();
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].verb, vcl::LaunchVerb::PrintFile);
    EXPECT_EQ(launcher.calls[0].target, state.ProgramPaths.PrintChartFile);
    EXPECT_FALSE(std::filesystem::exists(pdf));                               // nothing drawn on the printer
    EXPECT_TRUE(std::filesystem::exists(state.ProgramPaths.PrintChartFile));  // left for the main window

    // Without the shell the bitmap is drawn on the printer's canvas, and the set-up is offered.
    state.OptionFlags.PrintThroughShell = false;
    // The menu entry is already visible before Show, so the option must be changed before the new
    // window is constructed.
    vcl::Free(CalCosForm);
    CalCosForm = new TCalCosForm;
    EXPECT_TRUE(CalCosForm->FormatoGraf.Visible());
    CalCosForm->Show();
    vcl::modal::Answer(vcl::mrOk);
    CalCosForm->StampaGraf.Click();
    // Still the one launch from the earlier print: this one went to the printer.
    EXPECT_EQ(launcher.calls.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    vcl::modal::Answer(vcl::mrOk);
    CalCosForm->FormatoGraf.Click();
    ASSERT_FALSE(vcl::modal::Records().empty());
    EXPECT_EQ(vcl::modal::Records().back().kind, vcl::ModalKind::PrinterSetupDialog);
}
