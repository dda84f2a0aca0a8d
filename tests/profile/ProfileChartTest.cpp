// The profile window's chart: its geometry and segment classes as plain functions, the full and incremental
// passes drawn on a picture, the bitmap of a loaded profile, and pictures of the fixture dives.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <limits>
#include <memory>

#include "GfsFixtures.h"
#include "HandFilledDocument.h"
#include "ProfileTablesTest.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/ProfileChart.h"
#include "support/fixture.h"
#include "support/method_tables.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/Printers.h"

using namespace common;
using namespace profile;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 420;
const std::array<std::string, 8> kTables{"Tabella 0", "Tabella 1", "US Navy",   "Tabella 3",
                                         "Tabella 4", "Tabella 5", "Tabella 6", "Tabella 7"};

// Whether the pen colour lies on or next to (x, y): lines two pixels wide straddle their row.
bool NearColour(vcl::TCanvas& canvas, int x, int y, vcl::TColor colour) {
    for (int dy = -1; dy <= 1; ++dy)
        if (canvas.Pixels(x, y + dy) == colour)
            return true;
    return false;
}

bool AllWhite(vcl::TBitmap& picture) {
    for (int y = 0; y < picture.Height(); y += 3)
        for (int x = 0; x < picture.Width(); x += 3)
            if (picture.Canvas().Pixels(x, y) != vcl::clWhite)
                return false;
    return true;
}

class ProfileChartTest : public ProfileTablesTest {
protected:
    void SetUp() override {
        ProfileTablesTest::SetUp();
        shared::State().ProgramPaths.UserProgramFolder = documentsDir + "/Quorvatek/Pelagor";
        vcl::ForceDirectories(shared::State().ProgramPaths.UserProgramFolder);
    }

    std::unique_ptr<Immersione> Open(const std::string& name, const GfsRecord& r) {
        const std::string path = Scratch(name);
        WriteText(path, std::string(GfsBytes(r)));
        return std::make_unique<Immersione>(path);
    }

    ChartPassTarget Target(vcl::TBitmap& picture, int tag = 1, bool isNew = false) {
        picture.SetSize(kWidth, kHeight);
        ChartPassTarget t;
        t.Canvas = &picture.Canvas();
        t.Width = kWidth;
        t.Height = kHeight;
        t.Tag = tag;
        t.IsNewProfile = isNew;
        t.TableNames = kTables;
        return t;
    }

    // Paints the chart on an offscreen window captioned with the profile's path and saves its picture.
    void Screenshot(Immersione& doc, const std::string& caption, int tag, const std::string& png,
                    vcl::TBitmap* shotOut = nullptr) {
        vcl::TForm form;
        form.SetCaption(caption);
        form.SetClientWidth(kWidth);
        form.SetClientHeight(kHeight);
        form.OnPaint = [&](vcl::TObject*) { PaintProfileWindow(form, doc, tag, false, 2, kTables); };
        form.Show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        form.Repaint();
        vcl::TBitmap shot;
        vcl::CaptureClient(form, shot);
        ASSERT_TRUE(shot.Image().save(vcl::ToQString(ArtifactDir() + "/" + png)));
        EXPECT_EQ(form.Hint(), "|" + doc.ReportLines[0]);
        if (shotOut)
            shotOut->Assign(shot);
    }
};

class SegmentClasses : public HandFilledDocument {};

}  // namespace

TEST(ChartGeometry, TimeGridPointerAndScales) {
    // 60 minutes at 10 s: a line every 5 minutes, 13 lines from 0' to 60'.
    EXPECT_EQ(TimeGridStep(361, 10), 5);
    const std::vector<int> minutes = TimeGridMinutes(361, 10);
    ASSERT_EQ(minutes.size(), 13u);
    EXPECT_EQ(minutes.front(), 0);
    EXPECT_EQ(minutes.back(), 60);
    // Under 12 minutes: one a minute, the last past the dive's end (9:50): 0' to 10'.
    EXPECT_EQ(TimeGridStep(60, 10), 1);
    EXPECT_EQ(TimeGridMinutes(60, 10).size(), 11u);
    EXPECT_EQ(TimeGridStep(151, 20), 4);  // 50 min 20 s: trunc(4.19)

    struct Case {
        int x, width, n, sample;
    };
    for (const Case& c :
         {Case{0, 720, 361, 0}, Case{0, 360, 181, 0},  // first tenth of the first interval
          Case{1, 1000, 11, 0}, Case{11, 1000, 11, 1}, Case{100, 1000, 11, 1}, Case{720, 720, 361, 360},  // right edge
          Case{900, 720, 361, 360}, Case{-50, 720, 361, 0},  // outside: the nearer edge
          Case{10, 720, 1, 0}, Case{10, 0, 361, 0}})         // nothing to point at
        EXPECT_EQ(PointedSample(c.x, c.width, c.n), c.sample) << c.x << " " << c.width << " " << c.n;

    const ChartGeometry g = ComputeChartGeometry(720, 400, 361);
    EXPECT_FLOAT_EQ(g.XStep, 2.0f);
    EXPECT_FLOAT_EQ(g.PlotHeight, 340.0f);
    EXPECT_NEAR(g.BandHeight, 59.4f, 1e-4);
    EXPECT_FLOAT_EQ(ComputeChartGeometry(720, 400, 1).XStep, 0.0f);
}

TEST(ChartGeometry, DepthLabelsInEachLanguage) {
    const std::vector<std::string> feet{"0ft ", "10ft ", "20ft ", "30ft ", "39ft ", "49ft ", "59ft ", "69ft "};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(DepthLabel(3.0f * i, 1), feet[i]);
        EXPECT_EQ(DepthLabel(3.0f * i, 0), std::to_string(3 * i) + "mt ");
        EXPECT_EQ(DepthLabel(3.0f * i, 2), std::to_string(3 * i) + "mt ");
    }
}

TEST_F(SegmentClasses, LaterTestsOverrideEarlierOnesAndTheAscentRedrawUsesTheTolerance) {
    Immersione& d = *doc;
    const float patm = d.SiteAtmosphericPressure;
    d.SampleDepth[2] = 10;
    d.SampleAmbientPressure[2] = patm + 1.0f;
    EXPECT_EQ(ClassifySegment(d, 0, 2), SegmentClass::Normal);

    d.SampleVerticalSpeed[2] = -30;  // method 0 allows 18 m/min
    EXPECT_EQ(ClassifySegment(d, 0, 2), SegmentClass::AscentTooFast);
    ChartState().SpeedTolerance = 15;
    EXPECT_EQ(ClassifySegment(d, 0, 2), SegmentClass::Normal);

    // The deepest stop 0.04 kg/cm² below the diver: missed; 0.02: within the slack.
    d.FirstStopPressure[0][2] = 1.04f;
    EXPECT_EQ(ClassifySegment(d, 0, 2), SegmentClass::StopNotRespected);
    d.FirstStopPressure[0][2] = 1.02f;
    EXPECT_EQ(ClassifySegment(d, 0, 2), SegmentClass::Normal);
    ChartState().StopTolerance = 0.01f;
    EXPECT_EQ(ClassifySegment(d, 0, 2, true), SegmentClass::StopNotRespected);

    // Level after the ascent start, the stop became shallower and the diver is deeper than it: lingering, which
    // the ascent redraw does not test.
    d.SampleVerticalSpeed[2] = 0;
    d.CurrentAscentSample = 1;
    d.FirstStopPressure[0][1] = 0.6f;
    d.FirstStopPressure[0][2] = 0.3f;
    EXPECT_EQ(ClassifySegment(d, 0, 2), SegmentClass::Lingering);
    EXPECT_EQ(ClassifySegment(d, 0, 2, true), SegmentClass::Normal);
    d.CurrentAscentSample = 2;
    EXPECT_EQ(ClassifySegment(d, 0, 2), SegmentClass::Normal);
}

TEST_F(ProfileChartTest, ALoadedProfileGetsAFullPassWithEverySegment) {
    auto doc = Open("Profondo.gfs", gfsfixtures::DeepDive());
    const int n = doc->Record.Number_of_samplings;
    ASSERT_EQ(doc->TracedSample, n);
    vcl::TBitmap picture;
    const std::string hint = DrawProfileChart(*doc, Target(picture));
    EXPECT_EQ(hint, "|" + doc->ReportLines[0]);
    EXPECT_EQ(ChartState().ChartFirstSample, 1);
    EXPECT_EQ(profile::WindowState().CurrentMethod, 9);
    EXPECT_EQ(profile::WindowState().ComparisonTableName, "US Navy");
    EXPECT_EQ(ChartState().TitleLine.substr(0, 11), "metodo Bh16");
    EXPECT_NE(ChartState().TitleLine.find("-tabelle US Navy"), std::string::npos);

    const ChartGeometry g = ProfileChartGeometry(*doc, kWidth, kHeight);
    vcl::TCanvas& c = picture.Canvas();
    // The surface line is aqua; the bottom at 40 m a teal segment; the last segment reaches the right edge.
    const int surfaceY = static_cast<int>(g.PlotHeight * doc->SamplePressureFraction[0]);
    EXPECT_TRUE(NearColour(c, 7, surfaceY, vcl::clAqua));
    const int bottom = 40;
    const int x = static_cast<int>((bottom - 0.5) * g.XStep);
    EXPECT_TRUE(NearColour(c, x, static_cast<int>(g.PlotHeight * doc->SamplePressureFraction[bottom]), vcl::clTeal));
    // The tank-pressure curve in the band, blue.
    EXPECT_TRUE(NearColour(c, x, static_cast<int>(g.BandHeight * doc->SampleSensorDeviation[0][bottom] + g.PlotHeight),
                           vcl::RGB(0, 0, 255)));
}

TEST_F(ProfileChartTest, TracingDrawsOnlyTheNewestSegmentUnlessAFullPassIsDue) {
    auto doc = Open("Profondo.gfs", gfsfixtures::DeepDive());
    const ChartGeometry g = ProfileChartGeometry(*doc, kWidth, kHeight);
    const int surfaceY = static_cast<int>(g.PlotHeight * doc->SamplePressureFraction[0]);
    const int bottom = 40;
    const int x = static_cast<int>((bottom - 0.5) * g.XStep);
    const int y = static_cast<int>(g.PlotHeight * doc->SamplePressureFraction[bottom]);

    // Before tracing starts: grids and curves, no segment.
    doc->TracedSample = 0;
    profile::WindowState().FullRedraw = 0;
    vcl::TBitmap before;
    DrawProfileChart(*doc, Target(before, 1, true));
    EXPECT_TRUE(NearColour(before.Canvas(), 7, surfaceY, vcl::clAqua));
    EXPECT_FALSE(NearColour(before.Canvas(), x, y, vcl::clTeal));
    EXPECT_TRUE(doc->ReportLines[0].empty()) << "a new profile's hint has no report line";

    // One tick later: only the segment ending at TracedSample − 1, nothing else.
    doc->TracedSample = bottom + 1;
    profile::WindowState().FullRedraw = 0;
    vcl::TBitmap tick;
    DrawProfileChart(*doc, Target(tick, 1, true));
    EXPECT_EQ(ChartState().ChartFirstSample, bottom);
    EXPECT_TRUE(NearColour(tick.Canvas(), x, y, vcl::clTeal));
    EXPECT_FALSE(NearColour(tick.Canvas(), 7, surfaceY, vcl::clAqua));
    const int earlier = static_cast<int>((bottom - 5.5) * g.XStep);
    EXPECT_FALSE(NearColour(tick.Canvas(), earlier, y, vcl::clTeal));

    // A change of method makes the next pass a full one, from the first segment.
    doc->SelectedMethod = 0;
    vcl::TBitmap changed;
    DrawProfileChart(*doc, Target(changed, 1, true));
    EXPECT_EQ(ChartState().ChartFirstSample, 1);
    EXPECT_FALSE(profile::WindowState().FullRedraw) << "the pass that chose its first sample consumed it";
    EXPECT_TRUE(NearColour(changed.Canvas(), 7, surfaceY, vcl::clAqua));
    EXPECT_TRUE(NearColour(changed.Canvas(), earlier, y, vcl::clTeal));
}

// A dive of 40:40 (40 m, stops at 6 and 3 m): the time axis runs to 42', the first grid line past its end (it
// stopped at 39'), and the last ascent is drawn left of the depth labels, in each language's labels.
TEST_F(ProfileChartTest, TheTimeAxisCoversTheWholeDiveAndTheLastAscentStandsClearOfTheDepthLabels) {
    std::vector<float> depths;
    for (int s = 0; s <= 122; ++s) {  // 20 s apart: 40:40
        const float minute = s / 3.0f;
        depths.push_back(minute < 2       ? 20 * minute
                         : minute < 25    ? 40
                         : minute < 28.4f ? 40 - (minute - 25) * 10
                         : minute < 34.4f ? 6
                         : minute < 40.5f ? 3
                                          : 0);
    }
    auto doc = Open("Quaranta.gfs", gfsfixtures::FromDepths(depths, 20));
    const int n = doc->Record.Number_of_samplings;
    ASSERT_EQ(n, 123);
    EXPECT_EQ(TimeGridStep(n, 20), 3);
    EXPECT_EQ(TimeAxisEndMinute(n, 20), 42);
    EXPECT_EQ(TimeGridMinutes(n, 20).back(), 42);
    EXPECT_EQ(TimeAxisEndMinute(181, 20), 60) << "a dive that ends on a grid line ends the axis there";

    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        shared::State().Language.LanguageIndex = language;
        const ChartGeometry g = ProfileChartGeometry(*doc, kWidth, kHeight);
        EXPECT_DOUBLE_EQ(g.AxisSamples, 126.0);  // 42' at 20 s
        vcl::TBitmap picture;
        const ChartPassTarget t = Target(picture);
        picture.Canvas().Brush().SetColor(t.WindowColor);
        picture.Canvas().FillRect(vcl::Rect(0, 0, kWidth, kHeight));
        DrawProfileChart(*doc, t);
        vcl::TCanvas& c = picture.Canvas();
        // The depth labels' left edge: the deepest one's, the widest, right-aligned at the client's edge.
        c.Font().SetName("Courier New");
        c.Font().SetSize(8);
        const float deepest = 3.0f * std::floor((1.0f - doc->SamplePressureFraction[0]) /
                                                (3.0f * static_cast<float>(doc->PressurePerMetreRatio)));
        const int labelsLeft = kWidth - c.TextWidth(DepthLabel(deepest, language));
        const int end = static_cast<int>((n - 1) * g.XStep);
        EXPECT_LT(end, labelsLeft) << "the dive's end drawn under the depth labels";
        // The last ascent, from 3 m to the surface, is drawn there.
        const int x = static_cast<int>((n - 1.5) * g.XStep);
        bool drawn = false;
        for (int y = static_cast<int>(g.PlotHeight * doc->SamplePressureFraction[0]) - 2;
             y <= static_cast<int>(g.PlotHeight * doc->SamplePressureFraction[n - 2]) + 2; ++y)
            for (int k : {3, 4, 5, 6})
                drawn = drawn || c.Pixels(x, y) == ProfileChartPen(k).Color;
        EXPECT_TRUE(drawn) << "no segment of the last ascent at x " << x;
        if (language == 0) {
            ASSERT_TRUE(picture.Image().save(vcl::ToQString(ArtifactDir() + "/profile-chart-40-40.png")));
        }
    }
    shared::State().Language.LanguageIndex = 0;
}

TEST_F(ProfileChartTest, TheDiagnosticMarkerHidesTheNoDecompressionCurvesForTheRestOfTheRun) {
    auto doc = Open("Profondo.gfs", gfsfixtures::DeepDive());
    // The white US Navy curve is the only white on a grey picture.
    auto whitePixels = [&] {
        vcl::TBitmap picture;
        const ChartPassTarget t = Target(picture);
        picture.Canvas().Brush().SetColor(vcl::clBtnFace);
        picture.Canvas().FillRect(vcl::Rect(0, 0, kWidth, kHeight));
        DrawProfileChart(*doc, t);
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                count += picture.Canvas().Pixels(x, y) == vcl::clWhite;
        return count;
    };
    EXPECT_GT(whitePixels(), 100);
    shared::State().ProgramPaths.DocumentsFolder = documentsDir;
    shared::State().DiagnosticMode = true;
    EXPECT_GT(whitePixels(), 100) << "diagnostic mode alone keeps them";
    WriteText(documentsDir + "/DiveFormApneaIT.pdf", "pdf");
    EXPECT_EQ(whitePixels(), 0);
    EXPECT_FALSE(ChartState().NoDecoCurvesOn);
    std::filesystem::remove(documentsDir + "/DiveFormApneaIT.pdf");
    shared::State().DiagnosticMode = false;
    EXPECT_EQ(whitePixels(), 0);
}

TEST_F(ProfileChartTest, TooFewSamplesOrNoIntervalGiveAnEmptyChart) {
    auto doc = Open("Quadro.gfs", gfsfixtures::AirSquareDive());
    for (auto spoil : {+[](Immersione& d) { d.Record.Number_of_samplings = 1; },
                       +[](Immersione& d) { d.Record.Number_of_samplings = 0; },
                       +[](Immersione& d) { d.Record.Interval_between_samplings_seconds = 0; }}) {
        auto copy = Open("Quadro.gfs", gfsfixtures::AirSquareDive());
        spoil(*copy);
        EXPECT_FALSE(ChartDrawable(*copy));
        for (int tag : {1, 0}) {
            vcl::TBitmap picture;
            DrawProfileChart(*copy, Target(picture, tag));
            EXPECT_TRUE(AllWhite(picture));
        }
    }
    EXPECT_TRUE(TimeGridMinutes(361, 0).empty());
    EXPECT_TRUE(ChartDrawable(*doc));
}

TEST_F(ProfileChartTest, TheTensionChartDrawsItsGridsAndTheShownMethodsCompartments) {
    auto doc = Open("Profondo.gfs", gfsfixtures::DeepDive());
    shared::State().PressureUnit.UnitIndex = 2;
    ApplyPressureUnit();
    profile::WindowState().MethodDrawn[9] = 1;
    profile::WindowState().ShownMethodLabel = "Bh16";
    vcl::TBitmap picture;
    DrawProfileChart(*doc, Target(picture, 0));
    const ChartGeometry g = ProfileChartGeometry(*doc, kWidth, kHeight);
    // Pressure 0 on the bottom of the plot, between two time lines.
    const int x = static_cast<int>(5.5 * g.XStep);
    EXPECT_TRUE(NearColour(picture.Canvas(), x, static_cast<int>(g.PlotHeight), vcl::clTeal));
    // The slowest compartment of method 9 at the bottom.
    const int s = 40;
    EXPECT_TRUE(NearColour(picture.Canvas(), static_cast<int>((s - 0.5) * g.XStep),
                           static_cast<int>(g.PlotHeight * doc->TensionScaleFraction[9][15][s]), vcl::clTeal));
    Screenshot(*doc, Scratch("Profondo.gfs"), 0, "profile-chart-tensions-deep-dive.png");
}

TEST_F(ProfileChartTest, TheFirstPaintOfALoadedProfileStoresOneBitmap) {
    auto doc = Open("Reef.gfs", gfsfixtures::AirSquareDive());
    const std::string bmp = ProfileBitmapPath(Scratch("Reef.gfs"));
    profile::WindowState().BitmapPending = 1;
    vcl::TBitmap shown;
    Screenshot(*doc, Scratch("Reef.gfs"), 1, "profile-chart-air-square-dive.png", &shown);
    ASSERT_TRUE(vcl::FileExists(bmp));
    EXPECT_FALSE(profile::WindowState().BitmapPending);
    vcl::TBitmap saved;
    saved.LoadFromFile(bmp);
    ASSERT_EQ(saved.Width(), kWidth);
    ASSERT_EQ(saved.Height(), kHeight);
    for (int y = 0; y < kHeight; y += 5)
        for (int x = 0; x < kWidth; x += 5)
            ASSERT_EQ(saved.Canvas().Pixels(x, y), shown.Canvas().Pixels(x, y)) << x << "," << y;
    std::filesystem::remove(bmp);
    Screenshot(*doc, Scratch("Reef.gfs"), 1, "profile-chart-air-square-dive.png");
    EXPECT_FALSE(vcl::FileExists(bmp)) << "later paints write none";

    auto deep = Open("Profondo.gfs", gfsfixtures::DeepDive());
    Screenshot(*deep, Scratch("Profondo.gfs"), 1, "profile-chart-deep-dive.png");
}

namespace {

class GraficForm1Test : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        shared::ProgramPaths& p = shared::State().ProgramPaths;
        p.UserProgramFolder = documentsDir + "/Quorvatek/Pelagor";
        p.PrintFolder = p.UserProgramFolder + "/Cartella files in stampa";
        p.PrintListFile = p.PrintFolder + "/Elenco files in stampa.txt";
        p.PrintChartFile = p.UserProgramFolder + "/Grafico in stampa.bmp";
        p.LastSaveFolder = documentsDir + "/";
        vcl::ForceDirectories(p.PrintFolder);
        vcl::Application().CreateForm(GraficForm1);
        launched = &vcl::InstallLaunchRecorder();
    }
    void TearDown() override {
        delete GraficForm1;
        GraficForm1 = nullptr;
        PelagorTest::TearDown();
    }
    // Something drawn on the chart, as the panel would.
    static void Draw() {
        vcl::TCanvas& c = GraficForm1->Grafico.Canvas();
        c.Brush().SetColor(vcl::clRed);
        c.FillRect(vcl::Rect(10, 10, 60, 40));
    }
    vcl::LaunchRecorder* launched = nullptr;
};

}  // namespace

TEST_F(GraficForm1Test, TextsSizeAndPlacement) {
    TGraficForm1& form = *GraficForm1;
    EXPECT_EQ(form.Caption(), "Graph of tensions and M values");
    EXPECT_EQ(form.Hint(),
              "Show the graph of tensions and M values|Show the graph of tension and M value of the selected "
              "algorithm");
    EXPECT_EQ(form.Registraquestografico1.Caption(), "Save");
    EXPECT_EQ(form.StampaquestoGrafico1.Caption(), "Print");
    EXPECT_EQ(form.Formatodistampa1.Caption(), "Print setup");
    EXPECT_FALSE(form.Formatodistampa1.Visible());
    EXPECT_EQ(form.ClientWidth(), 220);
    EXPECT_EQ(form.ClientHeight(), 220);
    EXPECT_EQ(form.Grafico.Color(), vcl::clSilver);
    form.Show();
    EXPECT_EQ(form.Left(), kChartRowLeft);
    EXPECT_EQ(form.Top(), kChartRowTop);
}

TEST_F(GraficForm1Test, SaveProposesTheTensionsFileAndPrintingUsesThePrinterOnly) {
    GraficForm1->Show();
    Draw();
    const std::string path = Scratch("Tensioni.bmp");
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        auto* dialog = static_cast<vcl::TSaveDialog*>(r.subject);
        EXPECT_EQ(dialog->FileName, "Grafico delle tensioni.bmp");
        EXPECT_EQ(r.title, "Save a bmp file containing this graph");
        EXPECT_EQ(dialog->FilterIndex, 3);
        EXPECT_EQ(dialog->InitialDir, documentsDir + "/");
        dialog->FileName = path;
        return vcl::mrOk;
    });
    GraficForm1->Registraquestografico1.Click();
    EXPECT_EQ(GraficForm1->Caption(), path);
    vcl::TBitmap saved;
    saved.LoadFromFile(path);
    EXPECT_EQ(saved.Width(), 220);
    EXPECT_EQ(saved.Canvas().Pixels(20, 20), vcl::clRed);
    EXPECT_NE(saved.Canvas().Pixels(100, 100), vcl::clRed);

    // Printing writes the picture file each time; a confirmed print goes to the printer (here a PDF), never to
    // a print command, whatever the printing-mode option says.
    const std::string work = shared::State().ProgramPaths.PrintChartFile;
    vcl::modal::Answer(vcl::mrCancel);
    GraficForm1->StampaquestoGrafico1.Click();
    ASSERT_TRUE(vcl::FileExists(work));
    std::filesystem::remove(work);
    shared::State().OptionFlags.PrintThroughShell = true;
    const std::string pdf = Scratch("tensioni.pdf");
    vcl::SetPrintToFile(pdf);
    vcl::modal::Answer(vcl::mrOk);
    GraficForm1->StampaquestoGrafico1.Click();
    EXPECT_TRUE(vcl::FileExists(work));
    EXPECT_TRUE(vcl::FileExists(pdf));
    EXPECT_TRUE(launched->calls.empty());
}

TEST_F(GraficForm1Test, ProfileBitmapsAreNamedAfterTheProfileInTheUserFolder) {
    const std::string folder = shared::State().ProgramPaths.UserProgramFolder;
    vcl::TForm& window = *GraficForm1;
    window.Show();
    SaveProfileBitmap(window, "Nuova immersione 3");
    SaveProfileBitmap(window, "");
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/Cartella files in stampa"));
    EXPECT_FALSE(vcl::FileExists(folder + "/Nuova immersione 3.bmp"));

    // Two folders, one name: two bitmaps, each named after its profile and a tag of its folder; planned mode
    // without the list writes the normal bitmap only.
    profile::State().PlannedDiveMode = true;
    const std::string reefA = ProfileBitmapPath(Scratch("a") + "/Reef.gfs");
    const std::string reefB = ProfileBitmapPath(Scratch("b") + "/Reef.gfs");
    EXPECT_NE(reefA, reefB);
    for (const std::string& bmp : {reefA, reefB}) {
        EXPECT_EQ(vcl::ExtractFilePath(bmp), folder + "/");
        EXPECT_EQ(vcl::ExtractFileName(bmp).substr(0, 5), "Reef-");
    }
    SaveProfileBitmap(window, Scratch("a") + "/Reef.gfs");
    EXPECT_TRUE(vcl::FileExists(reefA));
    EXPECT_FALSE(vcl::FileExists(reefB));
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/Cartella files in stampa"));

    // With the print list: a copy in the print folder and its path appended to the list.
    const std::string list = shared::State().ProgramPaths.PrintListFile;
    WriteText(list, "primo.rtf\r\n");
    SaveProfileBitmap(window, "C:\\Immersioni\\Secca.gfs");
    const std::string bitmap = ProfileBitmapPath("C:\\Immersioni\\Secca.gfs");
    EXPECT_EQ(vcl::ExtractFileName(bitmap).substr(0, 6), "Secca-");
    const std::string copy = folder + "/Cartella files in stampa/" + vcl::ExtractFileName(bitmap);
    EXPECT_TRUE(vcl::FileExists(bitmap));
    EXPECT_TRUE(vcl::FileExists(copy));
    EXPECT_EQ(ReadText(list), "primo.rtf\r\n" + copy + "\r\n");
}

TEST_F(SegmentClasses, AnAutomaticAscentRedrawsTheEarlierSegmentsWithTheStopTolerance) {
    Immersione& d = *doc;
    const int n = d.Record.Number_of_samplings;
    d.TracedSample = n;
    for (int s = 0; s < n; ++s)
        d.SamplePressureFraction[s] = 0.05f + 0.08f * s;
    d.FirstStopPressure[0][2] = 0.02f;  // within the slack, beyond the tolerance of one speed step
    ChartState().StopTolerance = 0.01f;
    const ChartGeometry g = ProfileChartGeometry(*doc, kWidth, kHeight);
    const int x = static_cast<int>(1.5 * g.XStep);
    const int y = static_cast<int>(g.PlotHeight * (d.SamplePressureFraction[1] + d.SamplePressureFraction[2]) / 2);
    for (const bool ascent : {false, true}) {
        d.Record.Flags[5] = ascent ? 'R' : '0';
        vcl::TBitmap picture;
        picture.SetSize(kWidth, kHeight);
        ChartPassTarget t;
        t.Canvas = &picture.Canvas();
        t.Width = kWidth;
        t.Height = kHeight;
        t.TableNames = kTables;
        DrawProfileChart(d, t);
        EXPECT_TRUE(NearColour(picture.Canvas(), x, y, ascent ? vcl::RGB(255, 0, 0) : vcl::clTeal)) << ascent;
    }
}

TEST_F(SegmentClasses, AtAltitudeADiverAboveTheStopsComputedDepthIsMarked) {
    // The 1500 m dive in fresh water opened from its file: its first stop was worked out at the site's pressure
    // plus 3 x 0.3078 kg/cm2, 9.23 m of that water. Held at 9.3 m the diver keeps it; at 7.6 m, where a depth scaled
    // again by the site's pressure would have put it, the chart marks the stop as not respected.
    SetUpRevision6Methods();
    const std::string path = Scratch("Quota 1500.gfs");
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::AltitudeDive(), path));
    const auto opened = std::make_unique<Immersione>(path);
    const Immersione& d = *opened;
    const int held = gfsfixtures::kAltitudeFirstStop + 1, shallow = gfsfixtures::kAltitudeTooShallow;
    for (const int s : {held, shallow}) {
        ASSERT_EQ(d.MethodDeepestStop[9][s], 3) << s;
        EXPECT_FLOAT_EQ(d.FirstStopPressure[9][s], 3 * 0.3078f) << s;
    }
    EXPECT_NEAR(d.SampleDepth[held], 9.3, 1e-3);
    EXPECT_NEAR(d.SampleDepth[shallow], 7.6, 1e-3);
    EXPECT_EQ(ClassifySegment(d, 9, held), SegmentClass::Normal);
    EXPECT_EQ(ClassifySegment(d, 9, shallow), SegmentClass::StopNotRespected);
}

TEST_F(SegmentClasses, TheTitleNamesTheMethodItsOwnPercentagesItsRateAndTheTable) {
    EXPECT_EQ(ChartTitleLine(*doc, 9, "US Navy"), "metodo Bh16-20->7mt/'-tabelle US Navy");
    doc->Record.Percentage_of_value_M = 90;
    doc->Record.Percentage_of_the_gradient_of_value_M = 80;
    shared::State().Language.LanguageIndex = 1;
    LocaliseMethodNames(9);
    EXPECT_EQ(ChartTitleLine(*doc, 9, "US Navy"), "method Bh16-90%M-80%GM-20->7mt/'-tables US Navy");
}

TEST_F(ProfileChartTest, AWindowTooLowForTheThreeMetreStepDrawsTheGridWithoutLabels) {
    auto doc = Open("Quadro.gfs", gfsfixtures::AirSquareDive());
    const int n = doc->Record.Number_of_samplings;
    auto blackIn = [](vcl::TBitmap& picture, int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = std::max(top, 0); y < bottom; ++y)
            for (int x = std::max(left, 0); x < right; ++x)
                count += picture.Canvas().Pixels(x, y) == vcl::clBlack;
        return count;
    };
    for (const int height : {420, 160}) {
        vcl::TBitmap picture;
        ChartPassTarget t = Target(picture);
        picture.SetSize(kWidth, height);
        t.Height = height;
        DrawProfileChart(*doc, t);
        const ChartGeometry g = ComputeChartGeometry(kWidth, height, n);
        const int surfaceY = static_cast<int>(g.PlotHeight * doc->SamplePressureFraction[0]);
        const int bandY = static_cast<int>(g.BandHeight * doc->SampleSensorDeviation[0][0] + g.PlotHeight);
        const bool labels = 3.0 * doc->PressurePerMetreRatio * g.PlotHeight > 0.6 * 13;
        EXPECT_EQ(labels, height == 420);
        // "0mt " above the surface line at the right edge, "Pressione" above the tank-pressure curve.
        EXPECT_EQ(blackIn(picture, kWidth - 40, surfaceY - 10, kWidth, surfaceY) > 0, labels) << height;
        EXPECT_EQ(blackIn(picture, 0, bandY - 10, 60, bandY) > 0, labels) << height;
        EXPECT_TRUE(NearColour(picture.Canvas(), 40, surfaceY, vcl::clAqua)) << "the grid stays";
    }
}

TEST_F(ProfileChartTest, ScalesBeyondTheIntRangeStopAtItsLimit) {
    // Ten billion seconds between samples: a grid step the int range cannot hold, and depths of as many metres.
    EXPECT_EQ(TimeGridStep(361, 1e10f), std::numeric_limits<int>::max());
    EXPECT_EQ(TimeGridMinutes(361, 1e10f), (std::vector<int>{0, std::numeric_limits<int>::max()}));
    EXPECT_EQ(DepthLabel(1e10f, 0), "2147483647mt ");
    EXPECT_EQ(DepthLabel(-1e10f, 1), "-2147483648ft ");
    EXPECT_EQ(DepthLabel(std::numeric_limits<float>::quiet_NaN(), 0), "0mt ");
}

TEST_F(ProfileChartTest, TheDepthLabelsStayReadableWhereTheProfileCrossesThem) {
    // An ascent from 15 m in the last samples runs through the labels at the right edge.
    std::vector<float> depths(60, 15.0f);
    depths.front() = 0;
    for (float d : {10.0f, 5.0f, 0.0f})
        depths.push_back(d);
    auto doc = Open("Risalita.gfs", gfsfixtures::FromDepths(depths, 10));
    vcl::TBitmap picture;
    DrawProfileChart(*doc, Target(picture));

    // The same labels alone, where the chart puts them.
    vcl::TBitmap labels;
    labels.SetSize(kWidth, kHeight);
    vcl::TCanvas& c = labels.Canvas();
    c.Brush().SetColor(vcl::clWhite);
    c.FillRect(vcl::Rect(0, 0, kWidth, kHeight));
    c.Font().SetName("Courier New");  // the chart's own font
    c.Font().SetSize(8);
    c.Brush().SetStyle(vcl::bsClear);
    const ChartGeometry g = ProfileChartGeometry(*doc, kWidth, kHeight);
    const int L = c.TextHeight(std::to_string(kWidth));
    int rows = 0;
    for (double y = doc->SamplePressureFraction[0]; y < 1.0 && rows < 6;
         y += 3.0 * doc->PressurePerMetreRatio, ++rows) {
        const std::string text = DepthLabel(3.0f * rows, shared::State().Language.LanguageIndex);
        // Right-aligned at the client's edge, in their own column.
        c.TextOut(kWidth - c.TextWidth(text), static_cast<int>(g.PlotHeight * y - L), text);
    }
    int glyphPixels = 0, covered = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = kWidth - 60; x < kWidth; ++x)
            if (c.Pixels(x, y) == vcl::clBlack) {
                ++glyphPixels;
                covered += picture.Canvas().Pixels(x, y) != vcl::clBlack;
            }
    EXPECT_GT(glyphPixels, 100);
    EXPECT_EQ(covered, 0) << "pixels of the depth labels drawn over";
    picture.Image().save(vcl::ToQString(ArtifactDir() + "/profile-chart-depth-labels.png"));
}

TEST_F(ProfileChartTest, TheTimeLabelsLeaveTheCornerToTheDeepestDepthLabel) {
    // Dives of several depths: whichever puts its deepest depth label into the time labels' row keeps it clear.
    int cornersSeen = 0;
    for (int language : {0, 1}) {
        shared::State().Language.LanguageIndex = language;
        for (float bottom = 20.0f; bottom <= 60.0f; bottom += 1.0f) {
            std::vector<float> depths(40, bottom);
            depths.front() = 0;
            depths.push_back(0);
            auto doc = Open("Angolo.gfs", gfsfixtures::FromDepths(depths, 60));
            vcl::TBitmap picture;
            DrawProfileChart(*doc, Target(picture));
            vcl::TCanvas& c = picture.Canvas();
            c.Font().SetName("Courier New");  // the chart's own font
            c.Font().SetSize(8);
            const int L = c.TextHeight(std::to_string(kWidth));
            const ChartGeometry g = ProfileChartGeometry(*doc, kWidth, kHeight);
            // The deepest label drawn, and whether its line reaches into the time row.
            double y = doc->SamplePressureFraction[0];
            float d = 0;
            while (y + 3.0 * doc->PressurePerMetreRatio < 1.0) {
                y += 3.0 * doc->PressurePerMetreRatio;
                d += 3.0f;
            }
            if (static_cast<int>(g.PlotHeight * y) <= static_cast<int>(g.PlotHeight - L))
                continue;
            ++cornersSeen;
            const std::string text = DepthLabel(d, language);
            const int left = kWidth - c.TextWidth(text);
            vcl::TBitmap alone;
            alone.SetSize(kWidth, kHeight);
            vcl::TCanvas& a = alone.Canvas();
            a.Brush().SetColor(vcl::clWhite);
            a.FillRect(vcl::Rect(0, 0, kWidth, kHeight));
            a.Font().SetName("Courier New");
            a.Font().SetSize(8);
            a.Brush().SetStyle(vcl::bsClear);
            a.TextOut(left, static_cast<int>(g.PlotHeight * y - L), text);
            // Black in the label's box that is not the label's own: another text written over it.
            int foreign = 0;
            for (int py = static_cast<int>(g.PlotHeight * y - L); py < static_cast<int>(g.PlotHeight * y); ++py)
                for (int px = left; px < kWidth; ++px)
                    foreign += c.Pixels(px, py) == vcl::clBlack && a.Pixels(px, py) != vcl::clBlack;
            EXPECT_EQ(foreign, 0) << text << " at " << bottom << " m";
            if (foreign != 0 || cornersSeen == 1)
                picture.Image().save(vcl::ToQString(ArtifactDir() + "/profile-chart-corner.png"));
        }
    }
    EXPECT_GT(cornersSeen, 0) << "no dive put a depth label into the time row";
}
