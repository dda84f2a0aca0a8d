// A new simulated profile traced through the main timer: the speed stepper steers it, Pause, Step and the
// popup's pause hold it, and the end of the tracing saves it with its report and XML.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QCryptographicHash>
#include <QDateTimeEdit>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include "MainWindowFixture.h"
#include "app/DebugForm.h"
#include "app/FileNew.h"
#include "app/TextForm.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/DiveFileRoad.h"
#include "import/roads/ImportRoads.h"
#include "profile/computation/DecoStops.h"
#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DecoLabels.h"
#include "profile/report/ProfileLabels.h"
#include "profile/simulation/ComputerPanelRules.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/simulation/SimulationConstants.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/TracingEnd.h"
#include "profile/windows/tracing/WatchForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/PaintBox.h"
#include "vcl/Rtf.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace app;

namespace {

class Tracing : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
        ShowFrame();
        MainForm->TimerMain.SetEnabled(false);
        vcl::SetDecimalSeparator('.');
        NewProfile(10);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(ComputerForm1, nullptr);
    }
    // File-New as the user answers it: the parameters as proposed, or `mixture` chosen on the mixture page and OK
    // pressed (its summary and question answered), then the start at `hour`:30 of 2016-02-01. `window` is the new
    // profile's.
    void NewProfile(int hour) {
        vcl::modal::Answer(vcl::mrOk);
        if (!vcl::FileExists(TPreferencesForm::SummaryFile()))
            vcl::modal::Answer(vcl::mrOk);
        vcl::modal::Script([this](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, PreferencesForm) << r.title;
            if (mixture >= 0 && r.subject == PreferencesForm) {
                PreferencesForm->ComboBoxMisc.SetItemIndex(mixture);
                PreferencesForm->ComboBoxMiscChange(&PreferencesForm->ComboBoxMisc);
                PreferencesForm->Button1Click(&PreferencesForm->Button1);
            }
            return int(vcl::mrOk);
        });
        if (mixture >= 0) {
            vcl::modal::Script([](vcl::ModalRequest& r) {
                EXPECT_EQ(r.subject, TextForm) << r.title;  // the summary of the parameters
                return int(vcl::mrOk);
            });
            vcl::modal::Answer(vcl::mrOk);  // they are right
        }
        vcl::modal::Script([hour](vcl::ModalRequest&) {
            DataTimePickerForm->DatePicker.Edit()->setDate(QDate(2016, 2, 1));
            DataTimePickerForm->TimePicker.Edit()->setTime(QTime(hour, 30, 0));
            return int(vcl::mrOk);
        });
        MainForm->FileNew1.Execute();
        window = nullptr;
        for (int i = 0; i < MainForm->MDIChildCount(); ++i)
            if (auto* child = dynamic_cast<TMDIChild*>(MainForm->MDIChildren(i));
                child && child->Profile && child->Profile->TracingMode == 1)
                window = child;
    }
    void TearDown() override {
        DropPendingAnswers();
        MainWindowTest::TearDown();
    }
    // The answer made ready for a box that never came.
    void DropPendingAnswers() {
        const bool was = answering;
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        answering = was;
    }
    // Every box answered OK, however many a tick opens; the save dialog takes `saveAs`.
    void AnswerEverything() {
        if (answering && vcl::modal::PendingSteps() == 0)
            vcl::modal::Script([this](vcl::ModalRequest& r) {
                AnswerEverything();
                if (r.subject == &TracingSaveDialog())
                    TracingSaveDialog().FileName = saveAs;
                return int(vcl::mrOk);
            });
    }
    void Tick() {
        AnswerEverything();
        MainForm->TimerMainTimer(nullptr);
    }
    void SetSpeed(int position) {
        ComputerForm1->PiuMenoVel.SetPosition(position);
        ComputerForm1->PiuMenoVelClick(nullptr, vcl::btNext);
    }
    int Traced() const { return window->Profile->TracedSample; }
    static std::string Trimmed(const std::string& text) {
        const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }

    TMDIChild* window = nullptr;
    std::string saveAs;
    bool answering = true;
    int mixture = -1;  // the mixture chosen in the parameters, or the one they propose
};

}  // namespace

TEST_F(Tracing, WaitsForADescentSpeedThenPauseAndStepHoldTheTracing) {
    Tick();
    Tick();
    EXPECT_EQ(Traced(), 0);  // no speed chosen: the stepper blinks
    EXPECT_GE(profile::WindowState().StartBlinkCount, 1);
    SetSpeed(-10);
    Tick();
    EXPECT_EQ(Traced(), 1);
    EXPECT_EQ(profile::WindowState().TracingStarted, 1);
    const int rawStep = static_cast<int>(10 * profile::State().Simulation.SpeedStepRaw);
    EXPECT_EQ(window->Profile->Record.Samples[1][1], window->Profile->Record.Samples[1][0] + rawStep);
    EXPECT_TRUE(shared::State().Language.MessageBoxShowing);  // the panel pauses on the first sample of the dive

    for (int k = 0; k < 5; ++k)
        Tick();
    EXPECT_EQ(Traced(), 1);
    EXPECT_TRUE(ComputerForm1->SpeedButtonStep.Visible());
    ComputerForm1->SpeedButtonPausaClick(nullptr);  // restart
    Tick();
    EXPECT_EQ(Traced(), 2);
    ComputerForm1->SpeedButtonPausaClick(nullptr);  // pause
    Tick();
    Tick();
    EXPECT_EQ(Traced(), 2);
    ComputerForm1->SpeedButtonStepClick(nullptr);
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(Traced(), 3);  // one sample, then paused again
    EXPECT_TRUE(shared::State().Language.MessageBoxShowing);

    // A pause of the popup menu ends on its 31st paused tick.
    profile::WindowState().PopupPause = 1;
    profile::WindowState().PopupPauseTicks = 0;
    for (int k = 0; k < 30; ++k)
        Tick();
    EXPECT_TRUE(shared::State().Language.MessageBoxShowing);
    Tick();
    EXPECT_FALSE(shared::State().Language.MessageBoxShowing);
    EXPECT_EQ(Traced(), 3);
    Tick();
    EXPECT_EQ(Traced(), 4);
}

// The panel, the clock and the tables window live for the whole run: a dive traced 20 samples down and closed
// leaves its values there, and the next File-New must put its own dive's start in their place at once, with the
// steppers where the new dive starts, before anything is traced.
TEST_F(Tracing, ANewDiveAfterAClosedOneShowsItsOwnStartUntilItsTraceStarts) {
    SetSpeed(-10);
    for (int k = 0; k < 200 && Traced() < 20; ++k) {
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);
        Tick();
    }
    ASSERT_EQ(Traced(), 20);
    TComputerForm1& f = *ComputerForm1;
    f.PiuMenoRes.SetPosition(35);
    f.PiuMenoResClick(nullptr, vcl::btNext);
    const std::string deep = f.Panel4.Caption(), clock = WatchForm->Panel1.Caption();
    const std::string lookup = TabelForm1->Label_deco.Caption(), summary = f.Label_deco_comp.Caption();
    DropPendingAnswers();
    vcl::modal::Answer(vcl::mrCancel);  // closed as it stands, the dive is not saved
    window->Close();
    vcl::FlushReleases();

    NewProfile(12);
    ASSERT_NE(window, nullptr);
    const Immersione& doc = *window->Profile;
    ASSERT_EQ(doc.TracedSample, 0);
    const struct {
        const char* what;
        std::string shown, before, start;
    } values[] = {
        {"time", f.Panel1.Caption(), "", FormatSurfaceIntervalValue(doc, 0, 5, 2, ModeValue)},
        {"depth", f.Panel4.Caption(), deep, FormatDepthValue(doc, 0, 5, 2, ModeValueUnit)},
        {"greatest depth", f.Panel5.Caption(), "", FormatMaxDepthValue(doc, 0, 5, 2, ModeValueUnit)},
        {"decompression", f.Panel2.Caption(), "", "no volo"},
        {"summary", f.Label_deco_comp.Caption(), summary, doc.SampleSummaryText[0]},
        {"tables", TabelForm1->Label_deco.Caption(), lookup, LookupTextIn(doc.SampleTableText[0], 0)},
        {"clock", WatchForm->Panel1.Caption(), clock, FormatSampleClockValue(doc, 0, 5, 2, ModeValue)},
    };
    for (const auto& v : values) {
        EXPECT_EQ(v.shown, v.start) << v.what;
        EXPECT_NE(v.shown, v.before) << v.what;
    }
    EXPECT_NE(deep, FormatDepthValue(doc, 0, 5, 2, ModeValueUnit));
    const DiveParametersData& p = profile::DiveState().DiveParameters;
    EXPECT_EQ(f.PiuMenoVel.Position(), 0);
    EXPECT_EQ(f.PiuMenoVel.Min(), -p.SpeedSteps);
    EXPECT_EQ(f.PiuMenoVel.Max(), p.SpeedSteps);
    EXPECT_EQ(f.PiuMenoRes.Position(), static_cast<int>(p.Ventilation));
    EXPECT_EQ(f.PiuMenoTem.Position(), static_cast<int>(p.WaterTemp + 4));
    for (vcl::TControl* control :
         std::initializer_list<vcl::TControl*>{&f.PiuMenoTem, &f.PiuMenoRes, &f.SpeedButtonPausa})
        EXPECT_FALSE(control->Enabled()) << control->Name();

    // It waits for the user, then traces from its own start.
    Tick();
    Tick();
    EXPECT_EQ(Traced(), 0);
    SetSpeed(-10);
    Tick();
    EXPECT_EQ(Traced(), 1);
    EXPECT_TRUE(f.PiuMenoRes.Enabled());
    EXPECT_EQ(f.Panel4.Caption(), FormatDepthValue(doc, 1, 5, 2, ModeValueUnit));
    EXPECT_LT(doc.SampleDepth[1], 5.0f);
    EXPECT_EQ(doc.Record.Samples[3][1], profile::State().Simulation.VentilationRaw);
}

// A dive traced on NN32 down to 33 m, as deep as the mixture's oxygen limit lets it go: the mixture named, each
// partial pressure and depth of the panel, the tables window's lookup and the report are NN32's own figures. A dive
// on air came first, so that the parameters saved hold air when NN32 is chosen: the dialog comes back active after
// the summary OK shows, and must keep the choice.
class NitroxTracing : public Tracing {
protected:
    NitroxTracing() { mixture = MixtureAir; }
    void SetUp() override {
        Tracing::SetUp();
        window->Close();
        vcl::FlushReleases();
        DropPendingAnswers();
        mixture = 32;
        NewProfile(11);
        ASSERT_NE(window, nullptr);
    }
};

TEST_F(NitroxTracing, ThePanelTablesAndReportFollowTheMixtureTheDiveIsTracedOn) {
    saveAs = documentsDir + "/Nitrox.gfs";
    const Immersione& doc = *window->Profile;
    EXPECT_EQ(Trimmed(ComputerForm1->Panel14.Caption()), "NN32");  // at the start already
    SetSpeed(-10);
    auto halted = [&] { return Traced() > 2 && doc.SampleDepth[Traced()] == doc.SampleDepth[Traced() - 1]; };
    for (int k = 0; k < 400 && !halted(); ++k) {
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);
        Tick();
    }
    ASSERT_TRUE(halted());
    const int s = Traced();
    const double depth = doc.SampleDepth[s];
    ASSERT_GT(depth, 33.0);
    ASSERT_LT(depth, 34.0);
    const double p = doc.SampleAmbientPressure[s], patm = doc.SiteAtmosphericPressure;
    const double rho = doc.Record.Specific_weight_of_water_kilogram_on_liter;
    auto ead = [&](double d) { return ((d * rho + 10 * patm) * 0.68 / 0.78 - 10 * patm) / rho; };
    const double unit = shared::State().PressureUnit.CurrentFactor;  // the pressures in the unit in force
    const TComputerForm1& f = *ComputerForm1;
    // The figures as the panel shows them, cut to two decimals.
    EXPECT_EQ(Trimmed(f.Panel14.Caption()), "NN32");
    EXPECT_NEAR(LeadingNumber(f.Panel15.Caption()), p * 0.32 * unit, 0.011) << f.Panel15.Caption();  // air: 0.21
    EXPECT_NEAR(LeadingNumber(f.Panel19.Caption()), p * 0.68 * unit, 0.011) << f.Panel19.Caption();
    EXPECT_NEAR(LeadingNumber(f.Panel20.Caption()), ead(depth), 0.011) << f.Panel20.Caption();  // about 27.5 m
    EXPECT_NEAR(LeadingNumber(f.Panel21.Caption()),
                (GasMixtureTable.NitrogenPartialPressureLimit / 0.68 - patm) * 10 / rho, 0.011);
    EXPECT_EQ(f.Panel15.Font().Color(), vcl::clPurple);  // near NN32's oxygen limit: air's 0.90 bar is not
    // The tables window looks the dive up at the equivalent air depth of the deepest point, not at 33 m.
    const std::string lookup = TabelForm1->Label_deco.Caption();
    ASSERT_EQ(lookup.rfind("immersione a ", 0), 0u) << lookup;
    EXPECT_NEAR(LeadingNumber(lookup.substr(13)), ead(doc.SampleMaxDepth[s - 1]), 0.011) << lookup;
    EXPECT_LT(LeadingNumber(TabelForm1->Panel5.Caption()), 31.0f) << TabelForm1->Panel5.Caption();

    // Back up and to the end: the report names NN32 as the mixture of the tanks.
    SetSpeed(10);
    const int n = doc.Record.Number_of_samplings;
    for (int k = 0; k < 5 * n && doc.TracingMode == 1; ++k) {
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);
        Tick();
    }
    ASSERT_EQ(doc.TracingMode, 0);
    EXPECT_EQ(window->Profile->Main.CurrentDiveValues.DiveMixtureText, "NN32");
    vcl::TStringList lines;
    ASSERT_TRUE(vcl::LoadRtfFile(ReportFilePath(saveAs), lines));
    bool tanks = false;
    for (const std::string& line : lines.Lines())
        tanks |= line.rfind("Inizio immersione effettuato con bombole da ", 0) == 0 &&
                 line.find(" contenenti NN32 ") != std::string::npos;
    EXPECT_TRUE(tanks);
}

TEST_F(Tracing, ADefaultProfileTracedToTheEndIsSavedAndReopensTheSame) {
    shared::State().OptionFlags.XmlOfAllDives = true;
    saveAs = documentsDir + "/Tuffo";  // no extension: told, and saved under the profile's own name
    const std::string saved = documentsDir + "/2016-02-01 10-30-00.gfs";
    SetSpeed(-10);
    const int n = window->Profile->Record.Number_of_samplings;
    bool shot = false;
    for (int k = 0; k < 5 * n && window->Profile->TracingMode == 1; ++k) {
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);  // restart after every warning
        Tick();
        if (Traced() == 20 && !shot) {
            shot = ComputerForm1->Window()->grab().save(QString::fromStdString(ArtifactDir() + "/tracing-panel.png"));
        }
    }
    EXPECT_TRUE(shot);
    // Each sample descends by the stepper's raw step until the deepest allowed depth, reached exactly once by a
    // shorter step; the diver then halts there.
    const auto& raw = window->Profile->Record.Samples[1];
    const int rawStep = static_cast<int>(10 * profile::State().Simulation.SpeedStepRaw);
    int s = 1;
    while (s < n && raw[s] - raw[s - 1] == rawStep)
        ++s;
    EXPECT_GT(s, 5);
    ASSERT_LT(s, n);
    EXPECT_LT(raw[s] - raw[s - 1], rawStep);
    for (++s; s < n; ++s)
        ASSERT_EQ(raw[s], raw[s - 1]) << s;
    ASSERT_EQ(window->Profile->TracingMode, 0);
    EXPECT_EQ(Traced(), n - 1);
    EXPECT_EQ(window->Caption(), saved);
    EXPECT_TRUE(vcl::FileExists(saved));
    EXPECT_TRUE(vcl::FileExists(ReportFilePath(saved)));
    EXPECT_TRUE(vcl::FileExists(vcl::ChangeFileExt(saved, ".xml")));
    bool told = false, asked = false;
    for (const auto& r : vcl::modal::Records()) {
        told |= r.text.find("Il nome del file utilizzato non è corretto") != std::string::npos;
        asked |= r.text == "Vuoi registrare in archivio il profilo di questa nuova immersione simulata?";
    }
    EXPECT_TRUE(told);
    EXPECT_TRUE(asked);

    auto reopened = std::make_unique<Immersione>(saved);
    EXPECT_EQ(reopened->TracingMode, 0);
    EXPECT_EQ(reopened->Record.Number_of_samplings, n);
    for (int s = 0; s < n; ++s)
        ASSERT_EQ(reopened->Record.Samples[1][s], window->Profile->Record.Samples[1][s]) << s;
}

// A profile closed while its trace runs asks what the end of its trace asks, by every road that closes it: on OK
// the dive as far as it was traced is saved through the dialog and opens again; on Cancel nothing is written.
TEST_F(Tracing, ClosingADiveWhoseTraceRunsAsksToSaveItFirst) {
    const std::string question = "Vuoi registrare in archivio il profilo di questa nuova immersione simulata?";
    struct Road {
        const char* name;
        std::function<void(TMDIChild&)> close;
        bool save;
    };
    const Road roads[] = {
        {"File > Close", [](TMDIChild&) { MainForm->FileClose1Execute(nullptr); }, true},
        {"close box", [](TMDIChild& w) { w.CloseByUser(); }, false},
        {"File > Close again", [](TMDIChild&) { MainForm->FileClose1Execute(nullptr); }, true},
    };
    int hour = 10;
    for (const Road& road : roads) {
        if (!window) {
            NewProfile(++hour);
            ASSERT_NE(window, nullptr) << road.name;
        }
        SetSpeed(-10);
        for (int k = 0; k < 200 && Traced() < 12; ++k) {
            if (shared::State().Language.MessageBoxShowing)
                ComputerForm1->SpeedButtonPausaClick(nullptr);
            Tick();
        }
        ASSERT_EQ(Traced(), 12) << road.name;
        DropPendingAnswers();
        vcl::modal::ClearRecords();
        const std::string saved = documentsDir + "/" + road.name + ".gfs";
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            EXPECT_EQ(r.text, question) << road.name;
            return int(road.save ? vcl::mrOk : vcl::mrCancel);
        });
        if (road.save)
            vcl::modal::Script([&](vcl::ModalRequest& r) {
                EXPECT_EQ(r.subject, &TracingSaveDialog()) << road.name;
                TracingSaveDialog().FileName = saved;
                return int(vcl::mrOk);
            });
        road.close(*window);
        vcl::FlushReleases();
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u) << road.name;
        EXPECT_EQ(MainForm->MDIChildCount(), 0) << road.name;
        window = nullptr;
        EXPECT_EQ(vcl::FileExists(saved), road.save) << road.name;
        if (!road.save)
            continue;
        // The saved dive ends where its trace was left, and opens as a profile.
        vcl::modal::Answer(vcl::mrOk);  // the start of a dive that ends under water is told, if it is
        MainForm->OpenDialog.FileName = saved;
        MainForm->FileOpen1Execute(nullptr);
        DropPendingAnswers();
        ASSERT_EQ(MainForm->MDIChildCount(), 1) << road.name;
        auto* reopened = dynamic_cast<TMDIChild*>(MainForm->MDIChildren(0));
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->Caption(), saved);
        EXPECT_EQ(reopened->Profile->TracingMode, 0);
        EXPECT_EQ(reopened->Profile->Record.Number_of_samplings, 13) << road.name;
        // A loaded profile closes without a question.
        vcl::modal::ClearRecords();
        MainForm->FileClose1Execute(nullptr);
        vcl::FlushReleases();
        EXPECT_TRUE(vcl::modal::Records().empty()) << road.name;
        EXPECT_EQ(MainForm->MDIChildCount(), 0);
    }
}

// What a tick redraws (the panel with its auto-sized captions, the tables view, the three charts and the profile
// window) must look the same pixel for pixel however it is drawn: digests of the windows at three moments of a
// dive (the descent, the bottom, the ascent back with its warnings), as the drawing gave them when every label
// was measured afresh and every text measured and drawn in a font made anew. A differing window is saved under
// the test artifacts. The tensions chart's were taken again when its M-values came to be cut as the decimals they
// stand for (3.27 and 1.55, no longer 3.26 and 1.54), and the profile window's when its time axis came to run to
// the grid line past the dive's end, the depth labels in a column of their own. The panel's and the tables' were
// taken again when a new dive came to start from its own first sample: the tables' interval box has its caption,
// and the ascent button stays off through a dive whose automatic ascent is not available; the panel's at 12 and 45
// again when the no-decompression time came to be the last half minute still within the limits (23:30 and 03:30
// now read 23:00 and 03:00, nothing else changed). The tensions chart's were taken again when its constants a cut
// to zero (a hair below it) came to read "0.00", no longer "-0.00".
TEST_F(Tracing, ThePanelTablesAndChartsOfATracedDiveLookTheSameSampleAfterSample) {
    std::vector<std::string> digests;
    auto shoot = [&](int sample) {
        auto client = [](vcl::TControl& control) {
            vcl::TBitmap bitmap;
            vcl::CaptureClient(control, bitmap);
            return bitmap.Image();
        };
        const std::vector<std::pair<std::string, QImage>> images = {{"panel", client(*ComputerForm1)},
                                                                    {"tables", client(*TabelForm1)},
                                                                    {"tensions", client(*GraficForm1)},
                                                                    {"pressures", GraficFormPress->Chart.Image()},
                                                                    {"gradients", GraficFormPerc->Chart.Image()},
                                                                    {"profile", client(*window)}};
        for (const auto& [name, picture] : images) {
            const QImage image = picture.convertToFormat(QImage::Format_RGB32);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            for (int y = 0; y < image.height(); ++y)
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
            digests.push_back(std::to_string(sample) + " " + name + " " + std::to_string(image.width()) + "x" +
                              std::to_string(image.height()) + " " + hash.result().toHex().left(16).toStdString());
            image.save(
                QString::fromStdString(ArtifactDir() + "/tracing-" + std::to_string(sample) + "-" + name + ".png"));
        }
    };
    SetSpeed(-10);
    std::vector<int> moments = {12, 45, 90};
    for (int k = 0; k < 400 && !moments.empty() && window->Profile->TracingMode == 1; ++k) {
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);  // restart after every warning
        if (Traced() == 60)
            SetSpeed(10);
        Tick();
        if (Traced() == moments.front()) {
            shoot(moments.front());
            moments.erase(moments.begin());
        }
    }
    ASSERT_TRUE(moments.empty());
    const std::vector<std::string> expected = {
        "12 panel 220x120 eae6e07544f7531b",     "12 tables 651x181 b77c5c709de21650",
        "12 tensions 220x220 52fc8c2f2aa49a2c",  "12 pressures 220x220 beaf3c718b9521d4",
        "12 gradients 220x220 4b7a522bf89a3a8e", "12 profile 742x447 287be047d3d830c1",
        "45 panel 220x120 688285be023147dd",     "45 tables 651x181 4a01549712a1c04e",
        "45 tensions 220x220 c8ebf7d892229b3f",  "45 pressures 220x220 c844a01bb9477b1d",
        "45 gradients 220x220 33c4aafe28bf1deb", "45 profile 742x447 5448b9ffdb784504",
        "90 panel 220x120 bf8d63cb06f770e9",     "90 tables 651x181 615bf2113446af8a",
        "90 tensions 220x220 c525ad45ad82c3b0",  "90 pressures 220x220 0014b4444364adb1",
        "90 gradients 220x220 8092d560288378e7", "90 profile 742x447 f52168cdb1369f98",
    };
    EXPECT_EQ(digests, expected);
}

// The start time is stamped on the first traced sample, after the computation has begun: the first dive's entry
// time must follow it, or the saved report shows an empty "Ora di entrata".
TEST_F(Tracing, ASavedDivesReportAndSummaryCarryTheStampedEntryTime) {
    saveAs = documentsDir + "/Tuffo.gfs";
    SetSpeed(-10);
    const int n = window->Profile->Record.Number_of_samplings;
    for (int k = 0; k < 5 * n && window->Profile->TracingMode == 1; ++k) {
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);  // restart after every warning
        if (Traced() == 30)
            SetSpeed(10);  // back to the surface, so that the dive ends and is summed up
        Tick();
    }
    ASSERT_EQ(window->Profile->TracingMode, 0);
    EXPECT_EQ(window->Profile->DiveStartTime[0], 10 * 3600 + 30 * 60);
    EXPECT_EQ(window->Profile->Main.CurrentDiveValues.DiveEntryTimeText, "10:30");
    vcl::TStringList lines;
    ASSERT_TRUE(vcl::LoadRtfFile(ReportFilePath(documentsDir + "/Tuffo.gfs"), lines));
    bool entry = false;
    for (const std::string& line : lines.Lines())
        entry |= line.rfind("Ora di entrata 10:30:00\", ora di uscita ", 0) == 0;
    EXPECT_TRUE(entry);
}

TEST_F(Tracing, SavingUnderAnExistingNameReplacesItOnlyWhenConfirmed) {
    const std::string name = documentsDir + "/Esistente.gfs";
    WriteText(name, "old");
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_FALSE(SaveTracedProfile(*window, name));
    EXPECT_EQ(ReadText(name), "old");
    EXPECT_FALSE(vcl::FileExists(ReportFilePath(name)));
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(SaveTracedProfile(*window, name));
    EXPECT_NE(ReadText(name), "old");

    // A folder that is a file: told, and no companion written.
    const std::string blocked = documentsDir + "/blocco";
    WriteText(blocked, "x");
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(SaveTracedProfile(*window, blocked + "/Tuffo.gfs"));
    EXPECT_FALSE(vcl::FileExists(ReportFilePath(blocked + "/Tuffo.gfs")));
    EXPECT_EQ(window->Caption(), name);
    EXPECT_NE(vcl::modal::Records().back().text.find("non può essere scritto"), std::string::npos);
}

// The old file may be replaced only by a whole new one: when the new profile cannot be written (here a folder
// stands where it is written first), the old file stays byte for byte and nothing of the new one is left.
TEST_F(Tracing, AReplacementThatCannotBeWrittenLeavesTheOldFileWhole) {
    const std::string name = documentsDir + "/Esistente.gfs";
    const std::string old = std::string("GFS") + std::string(1, '\0') + std::string(200, '\x7f') + "fine";
    WriteText(name, old);
    const std::string staging = ReplacementStagingName(name);
    ASSERT_EQ(vcl::ExtractFilePath(staging), documentsDir + "/");
    ASSERT_TRUE(vcl::ForceDirectories(staging + "/blocco"));
    const std::string caption = window->Caption();
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);  // replace it
    vcl::modal::Answer(vcl::mrOk);  // told it cannot be written
    EXPECT_FALSE(SaveTracedProfile(*window, name));
    EXPECT_EQ(ReadText(name), old);
    EXPECT_FALSE(vcl::FileExists(ReportFilePath(name)));
    EXPECT_EQ(window->Caption(), caption);
    ASSERT_EQ(vcl::modal::Records().size(), 2u);
    EXPECT_NE(vcl::modal::Records()[1].text.find("non può essere scritto"), std::string::npos);

    // Once it can be written, the new profile takes the old one's place whole and nothing is left beside it.
    ASSERT_TRUE(vcl::RemoveDir(staging + "/blocco"));
    ASSERT_TRUE(vcl::RemoveDir(staging));
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(SaveTracedProfile(*window, name));
    std::string bytes;
    ASSERT_TRUE(vcl::ReadFileBytes(name, bytes));
    EXPECT_EQ(bytes.size(), 24704u);
    EXPECT_FALSE(vcl::FileExists(staging));
    EXPECT_FALSE(vcl::DirectoryExists(staging));
    EXPECT_TRUE(vcl::FileExists(ReportFilePath(name)));
    auto reopened = std::make_unique<Immersione>(name);
    EXPECT_EQ(reopened->Record.Number_of_samplings, window->Profile->Record.Number_of_samplings);
}

// A file the user will not have replaced does not drop the traced profile: the save dialog comes again, on the
// dialog's road and on a planned dive's, which saves without the dialog otherwise.
TEST_F(Tracing, DecliningToReplaceAFileOffersTheSaveAgain) {
    answering = false;
    shared::State().ProgramPaths.LastSaveFolder = documentsDir + "/";
    const std::string own = documentsDir + "/2016-02-01 10-30-00.gfs";
    struct Case {
        const char* name;
        bool planned;
        const char* taken;   // the name chosen first, which exists
        const char* chosen;  // the name chosen when the dialog comes again
    } const cases[] = {
        {"through the dialog", false, "Esistente.gfs", "Altro.gfs"},
        {"a planned dive", true, nullptr, "Programmata.gfs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string taken = c.taken ? documentsDir + "/" + c.taken : own;
        const std::string chosen = documentsDir + "/" + c.chosen;
        WriteText(taken, "earlier");
        window->Profile->TracingMode = 1;
        window->SetCaption("Nuova immersione 1");
        MainForm->Profile.PlannedDiveMode = c.planned;
        auto choose = [](const std::string& file) {
            vcl::modal::Script([file](vcl::ModalRequest& r) {
                EXPECT_EQ(r.subject, &TracingSaveDialog());
                TracingSaveDialog().FileName = file;
                return int(vcl::mrOk);
            });
        };
        vcl::modal::ClearRecords();
        if (!c.planned) {
            vcl::modal::Answer(vcl::mrOk);  // save it
            choose(taken);
        }
        vcl::modal::Answer(vcl::mrCancel);  // do not replace
        choose(chosen);
        if (c.planned)
            vcl::modal::Answer(vcl::mrOk);  // the planned dive is not complete
        EndTracing(*window);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        EXPECT_EQ(ReadText(taken), "earlier");
        EXPECT_EQ(window->Caption(), chosen);
        EXPECT_TRUE(vcl::FileExists(chosen));
        EXPECT_TRUE(vcl::FileExists(ReportFilePath(chosen)));
        const auto& records = vcl::modal::Records();
        const auto asked = std::count_if(records.begin(), records.end(), [&](const vcl::ModalRecord& r) {
            return r.text == "Il file " + taken + " esiste già. Vuoi sostituirlo?";
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(window->Profile->TracingMode, 0);
    }
}

TEST_F(Tracing, TheDebugWindowShowsTheSearchesThatRanToTheirLimitAndAppearsInDiagnosticModeOnly) {
    SetSpeed(-10);
    for (int k = 0; k < 3; ++k) {
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);
        Tick();
    }
    // Near the surface no compartment nears its limit: the no-decompression search runs to its count.
    const ProfileMainMembers& main = MainForm->Profile.Main;
    EXPECT_EQ(main.DebugMethodText, "nloop1");
    EXPECT_EQ(DebugForm->Label1.Caption(), main.DebugMethodText);
    EXPECT_EQ(DebugForm->Label2.Caption(), main.DebugValueText);
    EXPECT_FALSE(DebugForm->Visible());
    MainForm->Shared.DiagnosticMode = true;
    ShowStopSearchFigures("2", "0.125");
    EXPECT_TRUE(DebugForm->Visible());
    EXPECT_EQ(DebugForm->Label1.Caption(), "2");
    EXPECT_EQ(DebugForm->Label2.Caption(), "0.125");
}

// A dive traced past the stop table of the window's method (here one stop, as the one-compartment method's):
// the computation's flag reaches the tracing, which warns once and brings the diver up by the automatic ascent,
// even with the ascent button left off; a new window starts with no limit reached.
TEST_F(Tracing, ADiveTracedPastItsMethodsStopTableIsWarnedOnceAndAscends) {
    const std::string warning =
        "Attenzione !\n\nSono stati raggiunti i massimi limiti possibili per il metodo di calcolo selezionato.L'"
        "immersione viene subito interrotta e la risalita viene effettuata automaticamente.";
    auto warnings = [&] {
        return std::count_if(vcl::modal::Records().begin(), vcl::modal::Records().end(),
                             [&](const vcl::ModalRecord& r) { return r.text == warning; });
    };
    const int m = window->Profile->SelectedMethod;
    const std::int32_t tableHeld = DecoMethodTable.MaxStopCount[m];
    DecoMethodTable.MaxStopCount[m] = 1;
    profile::WindowState().AutoAscentEnabled = 0;
    const Immersione& doc = *window->Profile;
    vcl::modal::ClearRecords();
    SetSpeed(-10);
    int flagged = -1;  // the first sample whose ceiling reached the table
    for (int k = 0; k < 400 && Traced() < 150; ++k) {
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);
        // Held at 40 m until the automatic ascent takes over.
        if (flagged < 0 && !profile::WindowState().AutoAscentActive && doc.SampleDepth[Traced()] >= 40 &&
            ComputerForm1->PiuMenoVel.Position() != 0)
            SetSpeed(0);
        Tick();
        if (flagged < 0 && doc.MethodDeepestStop[m][Traced()] >= 1) {
            flagged = Traced();
            EXPECT_EQ(MainForm->Profile.Main.StopTableOverflow[m], 1);
        }
        if (flagged > 0 && Traced() > flagged + 30)
            break;
    }
    ASSERT_GT(flagged, 0);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(profile::WindowState().AutoAscentEnabled, 1);
    // The ascent starts at the sample after the one the warning came on, and the diver rises from there (to the
    // surface, where the automatic ascent ends, or to the stop).
    int ascent = 0;
    for (int s = flagged; s <= Traced() && ascent == 0; ++s)
        if (doc.Record.Flags[s] == 'R')
            ascent = s;
    ASSERT_GT(ascent, 0);
    EXPECT_LE(ascent, flagged + 2);
    EXPECT_LT(doc.SampleDepth[Traced()], doc.SampleDepth[flagged]);
    EXPECT_LT(doc.SampleVerticalSpeed[ascent + 1], 0);

    // The next dive of the run: nothing of this one's limit is left for it.
    DropPendingAnswers();
    vcl::modal::Answer(vcl::mrCancel);  // closed as it stands, the dive is not saved
    window->Close();
    vcl::FlushReleases();
    EXPECT_EQ(MainForm->Profile.Main.StopTableOverflow[m], 0);
    DecoMethodTable.MaxStopCount[m] = tableHeld;
    NewProfile(12);
    ASSERT_NE(window, nullptr);
    vcl::modal::ClearRecords();
    SetSpeed(-10);
    for (int k = 0; k < 20 && Traced() < 5; ++k) {
        if (shared::State().Language.MessageBoxShowing)
            ComputerForm1->SpeedButtonPausaClick(nullptr);
        Tick();
    }
    EXPECT_EQ(Traced(), 5);
    EXPECT_EQ(warnings(), 0);
    EXPECT_EQ(profile::WindowState().AutoAscentActive, 0);
}

TEST_F(Tracing, TheEndOfTracingSavesByTheWayTheProfileWasMade) {
    struct Case {
        const char* name;
        bool chained;
        int answer;  // to the question whether to save
        const char* caption;
    };
    const Case cases[] = {
        {"declined", false, vcl::mrCancel, "Nuova immersione 1"},
        {"chained after an earlier profile of the same moment", true, 0, "2016-02-01 10-30-00 2.gfs"},
    };
    answering = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shared::State().ProgramPaths.LastSaveFolder = documentsDir + "/";
        WriteText(documentsDir + "/2016-02-01 10-30-00.gfs", "earlier");
        MainForm->Profile.Dialog.ConcatenationActive = c.chained;
        MainForm->Profile.Dialog.ConcatenatedProfileCount = 0;
        window->Profile->TracingMode = 1;
        window->SetCaption("Nuova immersione 1");
        vcl::modal::ClearRecords();
        if (!c.chained)
            vcl::modal::Answer(c.answer);
        EndTracing(*window);
        EXPECT_EQ(window->Profile->TracingMode, 0);
        EXPECT_EQ(vcl::modal::Records().size(), c.chained ? 0u : 1u);
        EXPECT_EQ(vcl::ExtractFileName(window->Caption()), c.caption);
        EXPECT_EQ(ReadText(documentsDir + "/2016-02-01 10-30-00.gfs"), "earlier");
        EXPECT_EQ(MainForm->Profile.Dialog.ConcatenatedProfileCount, c.chained ? 1 : 0);
        EXPECT_EQ(vcl::FileExists(ReportFilePath(window->Caption())), c.chained);
    }
}

TEST_F(Tracing, TheSaveDialogPromisesAnXmlFileOnlyWhenOneIsWritten) {
    answering = false;
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "xml of every dive" : "gfs only");
        shared::State().OptionFlags.XmlOfAllDives = xml;
        window->Profile->TracingMode = 1;
        window->SetCaption("Nuova immersione 1");
        vcl::modal::Answer(vcl::mrOk);  // save it
        std::string title;
        vcl::modal::Script([&title](vcl::ModalRequest& r) {
            EXPECT_EQ(r.kind, vcl::ModalKind::SaveDialog);
            title = r.title;
            return vcl::mrCancel;
        });
        EndTracing(*window);
        EXPECT_EQ(title, xml ? "Registra un file gfs ed un file xml contenenti questo Profilo d'Immersione"
                             : "Registra un file gfs contenente questo Profilo d'Immersione");
    }
}

TEST_F(Tracing, APlannedDivesProfileThatNeverDoveIsSavedWithoutAQuestionAndNotAttached) {
    answering = false;
    shared::State().ProgramPaths.LastSaveFolder = documentsDir + "/";
    MainForm->Profile.PlannedDiveMode = true;
    UnsetHookCalls().clear();
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    EndTracing(*window);
    EXPECT_TRUE(vcl::FileExists(documentsDir + "/2016-02-01 10-30-00.gfs"));
    EXPECT_TRUE(UnsetHookCalls().empty());
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text.substr(0, 60),
              "Attenzione !\n\nProgrammazione dell'immersione non completata!");
    EXPECT_FALSE(MainForm->Profile.PlannedDiveMode);
    EXPECT_EQ(window->Profile->TracingMode, 0);
}

namespace {

// The end of the tracing after a few samples of descent (the dive report then finds the dive complete).
class TracingEnd : public Tracing {
protected:
    void SetUp() override {
        Tracing::SetUp();
        const auto& raw = window->Profile->Record.Samples[1];
        auto traceUntil = [&](int speed, auto done) {
            SetSpeed(speed);
            for (int k = 0; k < 100 && !done(); ++k) {
                if (shared::State().Language.MessageBoxShowing)
                    ComputerForm1->SpeedButtonPausaClick(nullptr);
                Tick();
            }
        };
        traceUntil(-10, [&] { return Traced() >= 3; });
        traceUntil(10, [&] { return raw[Traced()] == raw[0]; });
        ASSERT_EQ(raw[Traced()], raw[0]);
        ASSERT_GT(window->Profile->DiveMaxDepth[0], 0);
        DropPendingAnswers();
        shared::State().ProgramPaths.LastSaveFolder = documentsDir + "/";
        own = documentsDir + "/2016-02-01 10-30-00.gfs";
        shared::State().OptionFlags.XmlOfAllDives = true;
        UnsetHookCalls().clear();
        vcl::modal::ClearRecords();
        // File-Open's readers stand for the imports: they tell which file File-Open went on with, which dive it
        // took, and whether the profile windows had closed by then.
        auto reached = [this](const std::string& file) {
            if (fileOpened == "(not run)") {
                fileOpened = file;
                // A closed window is freed, at once or when the events next run.
                windowClosedAtOpen = true;
                for (int k = 0; k < MainForm->MDIChildCount(); ++k)
                    windowClosedAtOpen = windowClosedAtOpen && !MainForm->MDIChildren(k)->Visible();
            }
        };
        imports::OpenReaders().ImportDiveLogFile = [reached](const std::string& file, const std::string&, int) {
            reached(file);
            return 1;
        };
        imports::RoadHooks().DecodeSelectedDive = [this, reached](int n) {
            reached(MainForm->OpenDialog.FileName);
            decodedDive = n;
            return 0;
        };
    }
    // The main timer's next tick, which serves the requests the end of the tracing left.
    void NextTick() {
        answering = true;
        Tick();
        DropPendingAnswers();
    }
    // The answer made ready for a box that never came is not left for the next box.
    void DropPendingAnswers() {
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        vcl::modal::ClearRecords();
    }
    bool FileOpenRan() const { return fileOpened != "(not run)"; }
    void Restart() {
        window->Profile->TracingMode = 1;
        window->SetCaption("Nuova immersione 1");
    }

    std::string own;  // the profile's own name in the last save folder
    std::string fileOpened = "(not run)";
    bool windowClosedAtOpen = false;
    int decodedDive = 0;
};

}  // namespace

TEST_F(TracingEnd, ADiveSetRunSavesWithoutTheDialogAndAboveZeroGoesOnThroughFileOpen) {
    struct Case {
        int resumeIndex;
        bool asked;   // the question whether to save
        bool goesOn;  // every profile window closes and File-Open runs
    } const cases[] = {{2, false, true}, {-1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resumeIndex);
        Restart();
        if (vcl::FileExists(own))
            vcl::DeleteFile(own);
        MainForm->Profile.Main.DiveSetResumeIndex = c.resumeIndex;
        MainForm->Profile.Requests.ReopenProfilesRequested = false;
        shared::State().OptionFlags.PreviousDiveSet = true;
        WatchForm->Show();
        vcl::modal::ClearRecords();
        if (c.asked)
            vcl::modal::Answer(vcl::mrOk);
        EndTracing(*window);
        EXPECT_EQ(vcl::modal::Records().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(window->Caption(), own);
        EXPECT_TRUE(vcl::FileExists(own));
        EXPECT_TRUE(vcl::FileExists(vcl::ChangeFileExt(own, ".xml")));
        // The surface step of the run finds the set list beside the name the save dialog keeps.
        EXPECT_EQ(MainForm->SaveDialog.FileName, own);
        EXPECT_EQ(MainForm->Profile.Requests.ReopenProfilesRequested, c.goesOn);
        EXPECT_EQ(WatchForm->Visible(), !c.goesOn);
        EXPECT_EQ(MainForm->Profile.Main.DiveSetResumeIndex, c.resumeIndex);
        EXPECT_FALSE(shared::State().OptionFlags.PreviousDiveSet);  // the next new dive follows no earlier one
        EXPECT_TRUE(MainForm->OpenDialog.FileName.empty());
    }
    NextTick();
    EXPECT_FALSE(FileOpenRan());  // the second case left no request

    // A run of the set goes on with the set's file: File-Open takes its dive 3 and the set number is spent.
    const std::string setFile = WriteText(documentsDir + "/Serie.txt", "x");
    MainForm->Profile.SeriesFiles.SeriesStateText = documentsDir + "/Serie 2.txt";
    MainForm->Import.Main.ChainSourceFile = setFile;
    Restart();
    vcl::DeleteFile(own);
    MainForm->Profile.Main.DiveSetResumeIndex = 3;
    EndTracing(*window);
    NextTick();
    EXPECT_TRUE(FileOpenRan());
    EXPECT_TRUE(windowClosedAtOpen);
    EXPECT_EQ(fileOpened, setFile);
    EXPECT_EQ(decodedDive, 3);
    EXPECT_EQ(MainForm->Profile.Main.DiveSetResumeIndex, 0);
}

TEST_F(TracingEnd, ChainedProfilesAreListedUnderTheNamesTheyWereSavedAsAndTheNinthEntryIsReplaced) {
    profile::ParametersDialogMembers& d = MainForm->Profile.Dialog;
    d.ConcatenationActive = 1;
    d.ConcatenatedProfileCount = 0;
    for (int k = 1; k <= 11; ++k) {
        Restart();
        EndTracing(*window);
    }
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_EQ(d.ConcatenatedProfileCount, 9);
    const std::string stem = documentsDir + "/2016-02-01 10-30-00";
    EXPECT_EQ(d.ConcatenatedProfileNames[1], stem + ".gfs");
    for (int k = 2; k <= 8; ++k)
        EXPECT_EQ(d.ConcatenatedProfileNames[k], stem + " " + std::to_string(k) + ".gfs");
    EXPECT_EQ(d.ConcatenatedProfileNames[9], stem + " 11.gfs");
    EXPECT_EQ(d.ConcatenatedProfileNames[0], "");
    for (int k = 1; k <= 9; ++k)
        EXPECT_TRUE(vcl::FileExists(d.ConcatenatedProfileNames[k])) << k;
}

TEST_F(TracingEnd, TheNextDiveOfAChainOpensOnlyWhenItsTextAndStateAreAtHand) {
    ProfileMainMembers& main = MainForm->Profile.Main;
    const std::string text = documentsDir + "/SmartTrak 2016-02-01 12-00-00.txt";
    const std::string state = documentsDir + "/2016-02-01 12-00-00.txt";
    struct Case {
        const char* name;
        bool textThere, stateThere, series;
        bool opens;
    } const cases[] = {
        {"text and state", true, true, false, true},
        {"no state", true, false, false, false},
        {"no text", false, true, false, false},
        {"a series goes on by itself", true, true, true, false},
    };
    MainForm->Profile.Dialog.ConcatenationActive = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        for (const auto& [file, there] : {std::pair{text, c.textThere}, std::pair{state, c.stateThere}}) {
            if (there)
                WriteText(file, "x");
            else if (vcl::FileExists(file))
                vcl::DeleteFile(file);
        }
        main.NextSmartTrakFile = text;
        main.ImportedProfileFile = state;
        main.ChainEndMoment = c.series ? "2016-02-01 12-00-00" : "";
        MainForm->Profile.Requests.ReopenProfilesRequested = false;
        WatchForm->Show();
        EndTracing(*window);
        EXPECT_EQ(MainForm->Profile.Requests.ReopenProfilesRequested, c.opens);
        EXPECT_EQ(main.TracedFileToOpen, c.opens ? text : "");
        EXPECT_EQ(main.NextSmartTrakFile, c.opens ? "" : text);
        EXPECT_EQ(WatchForm->Visible(), !c.opens);
        main.TracedFileToOpen.clear();
    }

    // Through the main timer: the profile windows close, then File-Open gets the text as the file to open.
    main.ChainEndMoment.clear();
    Restart();
    WriteText(text, "x");
    WriteText(state, "x");
    main.NextSmartTrakFile = text;
    EndTracing(*window);
    NextTick();
    EXPECT_EQ(fileOpened, text);
    EXPECT_TRUE(windowClosedAtOpen);
    EXPECT_EQ(main.TracedFileToOpen, "");
}

TEST_F(TracingEnd, APlannedDivesProfileGoesToItsDiversAndItsCopyStaysOnlyWhenKept) {
    PlanningState& p = Planning();
    const std::string xml = vcl::ChangeFileExt(own, ".xml");
    const std::string foreign = documentsDir + "/Altrui.xml";
    struct Case {
        const char* name;
        bool askKeep;
        int answer;           // to the question whether the copy stays
        bool emptied;         // the session records leave the saved file empty
        bool foreignXmlName;  // the XML name points at a file this save did not write
        bool kept;
    } const cases[] = {
        {"not asked: deleted with its XML", false, 0, false, false, false},
        {"kept", true, vcl::mrOk, false, false, true},
        {"not kept", true, vcl::mrCancel, false, false, false},
        {"an empty copy always goes", true, 0, true, false, false},
        {"an XML this save did not write stays", false, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        for (const std::string& f : {own, xml})
            if (vcl::FileExists(f))
                vcl::DeleteFile(f);
        WriteText(foreign, "altrui");
        MainForm->Profile.PlannedDiveMode = true;
        p = PlanningState{};
        p.PlannedDiveNumber = "4";
        p.AskKeepPlannedProfile = c.askKeep;
        p.DiveSiteResult.Place = "Secca";
        p.DiveSiteResult.Distance = "200";
        p.CurrentDiveValues.MaxDepthText = "30.0";
        p.CurrentDiveValues.MaxDepthShownText = "30.0";
        p.CurrentDiveValues.SiteDistance = "200";
        p.CurrentDiveValues.SiteLandmarks = "faro";
        profile::WindowState().ExportXmlOnClose = 1;
        std::vector<std::string> calls;
        SessionRecords().AttachProfile = [&](int number) {
            calls.push_back("attach " + std::to_string(number) + " " + p.CurrentZeviVazFile);
            if (c.emptied)
                WriteText(own, "");
            if (c.foreignXmlName)
                shared::State().CurrentFileSlots.ProfileXmlName = foreign;
        };
        SessionRecords().DistributeToDivers = [&](int number) {
            calls.push_back("distribute " + std::to_string(number) + (vcl::FileExists(own) ? " with file" : ""));
        };
        vcl::modal::ClearRecords();
        if (c.answer)
            vcl::modal::Answer(c.answer);
        EndTracing(*window);

        EXPECT_EQ(calls, (std::vector<std::string>{"attach 4 " + own, "distribute 4 with file"}));
        EXPECT_EQ(vcl::modal::Records().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(vcl::modal::Records()[0].text.substr(0, 47), "Vuoi che il profilo di questa immersione rimang");
        }
        EXPECT_EQ(p.AskKeepPlannedProfile, c.askKeep && c.emptied);
        EXPECT_EQ(vcl::FileExists(own), c.kept);
        EXPECT_EQ(vcl::FileExists(xml), c.kept || c.emptied || c.foreignXmlName);
        EXPECT_TRUE(vcl::FileExists(foreign));
        EXPECT_EQ(profile::WindowState().ExportXmlOnClose, c.kept || c.emptied || c.foreignXmlName ? 1 : 0);
        EXPECT_TRUE(p.SessionWindowFromNew);
        EXPECT_TRUE(p.OpenDiverDialogRequest);
        EXPECT_FALSE(MainForm->Profile.PlannedDiveMode);
        // The site's distance and landmarks stay for the next planned dive.
        EXPECT_EQ(p.DiveSiteResult.Place, "");
        EXPECT_EQ(p.DiveSiteResult.Distance, "200");
        EXPECT_EQ(p.CurrentDiveValues.MaxDepthText, "");
        EXPECT_EQ(p.CurrentDiveValues.MaxDepthShownText, "");
        EXPECT_EQ(p.CurrentDiveValues.SiteDistance, "");
        EXPECT_EQ(p.CurrentDiveValues.SiteLandmarks, "faro");
    }
}

// Without the session records installed, the planned dive's profile is saved and the user is told, in the
// current language, that it went to no planned dive.
TEST_F(TracingEnd, WithoutTheSessionRecordsThePlannedDiveIsToldThatNoWindowIsInstalled) {
    TracingEndHooks().AttachProfile = nullptr;
    TracingEndHooks().DistributeToDivers = nullptr;
    Restart();
    if (vcl::FileExists(own))
        vcl::DeleteFile(own);
    MainForm->Profile.PlannedDiveMode = true;
    Planning() = PlanningState{};
    Planning().PlannedDiveNumber = "4";
    CollectedFindings found;
    EndTracing(*window);
    EXPECT_EQ(window->Caption(), own);
    ASSERT_EQ(found.Findings().size(), 2u);
    EXPECT_EQ(found.Findings()[0].Text.En,
              "No session window is installed: the profile was not attached to the planned dive 4.");
    EXPECT_EQ(found.Findings()[1].Text.En,
              "No session window is installed: the profile was not given to the divers of the planned dive 4.");
    EXPECT_EQ(found.Findings()[1].Text.Fr,
              "Aucune fenêtre de session n'est installée: le profil n'a pas été donné "
              "aux plongeurs de la plongée programmée 4.");
    EXPECT_TRUE(UnsetHookCalls().empty());
    EXPECT_TRUE(vcl::modal::Records().empty());
}

// The stored-profiles line of a planned dive is made of what the tracing computed, through the session records the
// program installs: no value of the traced dive is left empty.
TEST_F(TracingEnd, APlannedDivesStoredProfileLineHoldsTheTracedDivesResults) {
    Restart();
    if (vcl::FileExists(own))
        vcl::DeleteFile(own);
    MainForm->Profile.PlannedDiveMode = true;
    PlanningState& p = Planning();
    p = PlanningState{};
    p.PlannedDiveNumber = "1";
    p.DiveSiteResult.DepthText = "30 mt";
    p.DiveSiteResult.TimeText = "20 min";
    shared::State().ProgramPaths.ProfileListFile = documentsDir + "/Elenco dei profili.txt";
    const std::string list = documentsDir + "/Elenco dei profili a 30 mt.txt";
    CollectedFindings found;
    EndTracing(*window);

    std::string text;
    ASSERT_TRUE(vcl::ReadFileBytes(list, text));
    ASSERT_FALSE(text.empty());
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    const profile::CurrentDiveValues& traced = profile::State().Main.CurrentDiveValues;
    const StoredLine stored = SplitStoredLine(line);
    EXPECT_EQ(stored.Rebuilt, stored.Line);
    const std::pair<int, std::string> expected[] = {{2, traced.DiveEntryTimeText},
                                                    {3, traced.DiveExitTimeText},
                                                    {4, traced.DiveTotalTimeText},
                                                    {6, traced.DiveMaxDepthText},
                                                    {7, traced.DiveBottomTimeText},
                                                    {10, traced.DiveInitialTankPressureText},
                                                    {11, traced.DiveFinalTankPressureText},
                                                    {12, traced.DiveTankVolumeText},
                                                    {13, traced.DiveAverageVentilationText},
                                                    {14, traced.DiveMixtureText},
                                                    {15, traced.OxygenLimitText}};
    for (const auto& [i, value] : expected) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(value.empty());
        EXPECT_EQ(stored.Values[static_cast<std::size_t>(i)], value);
    }
    // The display part the chooser shows: depth, bottom time, tanks, date and start.
    EXPECT_EQ(line.substr(0, StoredDisplayWidth), traced.DiveMaxDepthShownText + "mt " + traced.DiveBottomTimeText +
                                                      "' " + traced.DiveTankVolumeText + "lt 2016-02-01 10:30' ");
}
