// The dive-computer panel: its colour rules, Trimix code, decompression state, help topics and size as plain
// rules; the window's steppers, buttons and tank change; a sample of the deep dive shown on it (with a
// screenshot) and the warnings that pause a traced profile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/MethodLimits.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/GradientFiles.h"
#include "profile/report/DecoLabels.h"
#include "profile/report/DiveReport.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/report/ProfileLabels.h"
#include "profile/simulation/ComputerPanelRules.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/simulation/SimulationConstants.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/ComputerPanel.h"
#include "profile/windows/tracing/WatchForm.h"
#include "support/fixture.h"
#include "support/method_tables.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;

namespace {

using vcl::clBlack, vcl::clPurple, vcl::clRed;

TEST(ComputerPanelRules, PanelColoursAtTheirLimits) {
    struct {
        float bar;
        vcl::TColor colour;
    } tanks[] = {{100, clPurple}, {101, clBlack}, {50, clRed}, {51, clPurple}, {0, clRed}};
    for (const auto& c : tanks)
        EXPECT_EQ(TankPressureColour(c.bar), c.colour) << c.bar;

    struct {
        float percent;
        vcl::TColor colour;
    } cns[] = {{74.9f, clBlack}, {75, clPurple}, {99.9f, clPurple}, {100, clRed}};
    for (const auto& c : cns)
        EXPECT_EQ(CnsColour(c.percent), c.colour) << c.percent;

    struct {
        double pressure;
        vcl::TColor colour;
    } partial[] = {{1.49, clBlack}, {1.5, clPurple}, {1.99, clPurple}, {2.0, clRed}};
    for (const auto& c : partial)
        EXPECT_EQ(PartialPressureColour(c.pressure, 2.0), c.colour) << c.pressure;
}

TEST(ComputerPanelRules, AscentSpeedColourWarningAndLabel) {
    // r = 10 m/min, tolerance 0.5: the speed plus the tolerance is compared.
    struct {
        float speed;
        vcl::TColor colour;
    } cases[] = {{-8.0f, clBlack}, {-8.1f, clPurple}, {-10.5f, clPurple}, {-10.6f, clRed}, {20, clBlack}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpeedColour(c.speed, 0.5f, 10), c.colour) << c.speed;
        EXPECT_EQ(AscentTooFast(c.speed, 0.5f, 10), c.colour == clRed) << c.speed;
    }
    shared::State().Language.LanguageIndex = 0;
    EXPECT_EQ(AscentPercentLabel(-8, 10), "Velocità  80%");
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(AscentPercentLabel(-12.39f, 10), "Speed  123%");
    shared::State().Language.LanguageIndex = 0;
}

TEST(ComputerPanelRules, TrimixCodesAndHint) {
    struct {
        float oxygen, helium;
        const char* code;
    } cases[] = {{0.18f, 0.45f, "TX18/45"}, {1.0f, 0.05f, "TX00/05"}, {0.2096f, 0, "TX20/00"}, {0.1f, 0.7f, "TX10/70"}};
    for (const auto& c : cases)
        EXPECT_EQ(TrimixCode(c.oxygen, c.helium), c.code) << c.code;
    EXPECT_EQ(TrimixDigits(0.1234f), "1234");
    shared::State().Language.LanguageIndex = 0;
    EXPECT_EQ(TrimixHint(0.18f, 0.37f, 0.45f), "Miscela respiratoria utilizzata Trimix (18.00%O2 37.00%N2 45.00%He)");
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(TrimixHint(0.18f, 0.37f, 0.45f), "Breathing gas mix used  Trimix (18.00%O2 37.00%N2 45.00%He)");
    // A heliox's hint gives the dive's own shares, as a trimix's does.
    EXPECT_EQ(HelioxHint(0.2f, 0.8f), "Breathing gas mix used  Heliox (20.00%O2 80.00%He)");
    shared::State().Language.LanguageIndex = 2;
    EXPECT_EQ(HelioxHint(0.21f, 0.79f), "Mélange respirable utilisé Heliox (21.00%O2 79.00%He)");
    shared::State().Language.LanguageIndex = 0;
}

TEST(ComputerPanelRules, DecompressionStateByNoDecoTime) {
    struct {
        bool stops;
        float noDeco, elapsed;
        const char *panel, *label, *hint;
        bool noDecoShown, noFly;
    } cases[] = {
        {false, 12, 300, "", "", "", true, false},
        // No stop yet, but the next half minute would need one: a no-decompression time of nothing left.
        {false, 0, 300, "", "", "", true, false},
        {true, 0, 300, "6 mt 3'", "Decompres.", "prima sosta di decompressione a 6 mt 3'", false, false},
        {false, -60, 300, "no deco", "Decompres.", "non occorrono soste di decompressione", false, false},
        {false, -60, 0, "no volo", "NoFlyTime",
         "non è possibile effettuare voli aerei (calcolo del tempo di non volo non ancora operativo)", false, true},
    };
    shared::State().Language.LanguageIndex = 0;
    for (const auto& c : cases) {
        const DecoStateTexts t = DecompressionState(c.stops, c.noDeco, c.elapsed, "6 mt 3'");
        EXPECT_EQ(t.Panel, c.panel) << c.noDeco;
        EXPECT_EQ(t.Label, c.label) << c.noDeco;
        EXPECT_EQ(t.Hint, c.hint) << c.noDeco;
        EXPECT_EQ(t.NoDecoTimeShown, c.noDecoShown) << c.noDeco;
        EXPECT_EQ(t.NoFlyShown, c.noFly) << c.noDeco;
    }
}

TEST(ComputerPanelRules, HelpTopicsAndEnlargedSize) {
    struct {
        int panel;
        bool inDive, noDeco, noFly;
        std::vector<int> topics;
    } cases[] = {{1, true, false, false, {420}},      {1, false, false, false, {421}},
                 {2, false, false, true, {422, 424}}, {2, true, true, false, {422, 423}},
                 {3, false, false, false, {426}},     {17, false, false, false, {469}},
                 {21, false, false, false, {472}}};
    for (const auto& c : cases)
        EXPECT_EQ(PanelHelpTopics(c.panel, c.inDive, c.noDeco, c.noFly), c.topics) << c.panel;

    struct {
        int current, height;
        bool enlarged;
    } sizes[] = {{146, 257, true}, {257, 146, false}, {100, 257, true}, {147, 146, false}};
    for (const auto& c : sizes) {
        const PanelSize size = ToggledPanelSize(146, 220, c.current);
        EXPECT_EQ(size.Height, c.height) << c.current;
        EXPECT_EQ(size.Width, 220);
        EXPECT_EQ(size.Enlarged, c.enlarged) << c.current;
    }
}

// The parameters dialog as the tank change sees it: what was set when it opened, and the user's answer.
class TankDialog : public TPreferencesForm {
public:
    int ShowModal() override {
        openedCaption = Caption();
        volumeEnabled = EditVolRes.Enabled() || UpDownVolRes.Enabled() || LabelVolVent.Enabled();
        fromPanel = shared::State().OptionFlags.ParametersFromPanel;
        paused = shared::State().Language.MessageBoxShowing;
        DialogCancelled = cancel;
        return 0;
    }
    std::string openedCaption;
    bool volumeEnabled = true, fromPanel = false, paused = false;
    std::uint8_t cancel = 0;
};

class ComputerWindow : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        vcl::modal::SetScripted(true);
        vcl::Application().CreateForm(ComputerForm1);
        vcl::Application().CreateForm(WatchForm);
    }
    void TearDown() override {
        delete ComputerForm1;
        ComputerForm1 = nullptr;
        delete WatchForm;
        WatchForm = nullptr;
        PelagorTest::TearDown();
    }
    static void Answer(int result, std::vector<std::string>* texts = nullptr) {
        vcl::modal::Script([=](vcl::ModalRequest& r) {
            if (texts)
                texts->push_back(r.text);
            return result;
        });
    }
};

TEST_F(ComputerWindow, StandsClearOfTheTablesWindowInEitherOrderOfShowing) {
    vcl::Application().CreateForm(TabelForm1);
    TComputerForm1& panel = *ComputerForm1;
    for (int tablesFirst = 0; tablesFirst < 2; ++tablesFirst) {
        SCOPED_TRACE(tablesFirst);
        if (tablesFirst)
            TabelForm1->Show();
        panel.Show();
        if (!tablesFirst)
            TabelForm1->Show();
        QApplication::processEvents();
        // Right of the tables window, whose title-bar buttons stand at its right end; the panel's own row.
        EXPECT_GE(panel.Left(), TabelForm1->Left() + TabelForm1->Width());
        EXPECT_EQ(panel.Top(), 107);
        TabelForm1->Close();
        panel.Close();
    }
    // Alone, the panel stands at its own place.
    panel.Show();
    EXPECT_EQ(panel.Left(), 561);
    panel.Close();
    delete TabelForm1;
    TabelForm1 = nullptr;
}

TEST_F(ComputerWindow, SteppersAndButtonsSetTheTracingRequests) {
    TComputerForm1& f = *ComputerForm1;
    profile::State().Simulation.SpeedStepRaw = 4.5f;
    profile::State().Simulation.RawStepsPerUnit[2] = 10;
    profile::State().Simulation.RawStepsPerUnit[3] = 2.5f;

    // Steppers set by the program run no handler; the user's arrows do.
    f.PiuMenoVel.SetPosition(-3);
    f.PiuMenoTem.SetPosition(24);
    EXPECT_EQ(profile::WindowState().SpeedRaw, 0);
    EXPECT_EQ(profile::WindowState().TemperatureRaw, 0);
    f.PiuMenoVel.ClickButton(vcl::btPrev);  // down arrow: -4, a descent
    EXPECT_EQ(profile::WindowState().SpeedRaw, 18);
    for (int i = 0; i < 5; ++i)
        f.PiuMenoVel.ClickButton(vcl::btNext);  // +1: an ascent
    EXPECT_EQ(profile::WindowState().SpeedRaw, -4);
    f.PiuMenoTem.ClickButton(vcl::btNext);
    EXPECT_EQ(profile::WindowState().TemperatureRaw, 250);
    f.PiuMenoRes.SetPosition(20);
    f.PiuMenoRes.ClickButton(vcl::btPrev);
    EXPECT_EQ(profile::WindowState().VentilationRaw, 47);

    // Pause toggles; the step clears it for one tick; the step back is only recorded.
    shared::State().Language.MessageBoxShowing = false;
    f.SpeedButtonPausa.Click();
    EXPECT_TRUE(shared::State().Language.MessageBoxShowing);
    f.SpeedButtonPausa.Click();
    EXPECT_FALSE(shared::State().Language.MessageBoxShowing);
    shared::State().Language.MessageBoxShowing = true;
    f.SpeedButtonStep.Click();
    EXPECT_FALSE(shared::State().Language.MessageBoxShowing);
    EXPECT_EQ(profile::WindowState().StepRequested, 1);
    f.Annulla1.Click();
    EXPECT_EQ(profile::WindowState().StepBackRequested, 1);

    // The automatic ascent only when it may be requested.
    profile::WindowState().AutoAscentEnabled = 0;
    f.SpeedButtonRisalita.Click();
    EXPECT_EQ(profile::WindowState().AscentRequested, 0);
    EXPECT_TRUE(f.SpeedButtonRisalita.Enabled());
    profile::WindowState().AutoAscentEnabled = 1;
    f.SpeedButtonRisalita.Click();
    EXPECT_EQ(profile::WindowState().AscentRequested, 1);
    EXPECT_EQ(profile::WindowState().AutoAscentActive, 1);
    EXPECT_FALSE(f.SpeedButtonRisalita.Enabled());

    // Showing places the window, hides the step button and ends a pending step.
    f.SpeedButtonStep.Show();
    f.Show();
    EXPECT_EQ(f.Left(), 561);
    EXPECT_EQ(f.Top(), 107);
    EXPECT_FALSE(f.SpeedButtonStep.Visible());
    EXPECT_EQ(profile::WindowState().StepRequested, 0);
    // The clock shows with the panel once it has a moment to show, never as an empty window.
    EXPECT_FALSE(WatchForm->Visible());
    f.Hide();
    WatchForm->Panel1.SetCaption("10:00:00");
    f.Show();
    EXPECT_TRUE(WatchForm->Visible());
    EXPECT_EQ(f.SpeedButtonPausa.Caption(), "Pausa");
    EXPECT_EQ(profile::WindowState().RestartCaption, "Riavvio");
}

TEST_F(ComputerWindow, EnlargeTwiceAndRightClickHelp) {
    TComputerForm1& f = *ComputerForm1;
    // 146 and 257 in the design's terms, which count the 26-pixel caption bar.
    const int design = f.Height();
    EXPECT_EQ(design, 120);
    EXPECT_EQ(profile::WindowState().PanelDesignHeight, 146);
    f.SpeedButtonAllarga.Click();
    EXPECT_EQ(f.Height(), 257 - 26);
    EXPECT_EQ(f.SpeedButtonAllarga.Caption(), "Restringi");
    f.SpeedButtonAllarga.Click();
    EXPECT_EQ(f.Height(), design);
    EXPECT_EQ(f.SpeedButtonAllarga.Caption(), "Allarga");

    std::vector<int> topics;
    vcl::Application().OnHelp = [&](int command, int data, bool& callHelp) {
        EXPECT_EQ(command, vcl::HELP_CONTEXT);
        topics.push_back(data);
        callHelp = false;
        return true;
    };
    profile::State().Main.PanelNoFlyShown = 1;
    f.Panel2.OnMouseDown(&f.Panel2, vcl::TMouseButton::mbLeft, 0, 1, 1);
    EXPECT_TRUE(topics.empty());
    f.Panel2.OnMouseDown(&f.Panel2, vcl::TMouseButton::mbRight, 0, 1, 1);
    f.Panel17.OnMouseDown(&f.Panel17, vcl::TMouseButton::mbRight, 0, 1, 1);
    EXPECT_EQ(topics, (std::vector<int>{422, 424, 469}));
    vcl::Application().OnHelp = nullptr;
}

TEST_F(ComputerWindow, TankChangeOnlyWhilePausedAndACancelResumes) {
    TankDialog dialog;
    PreferencesForm = &dialog;
    dialog.SetCaption("Parametri");
    TComputerForm1& f = *ComputerForm1;

    shared::State().Language.MessageBoxShowing = false;
    f.Panel14.OnDblClick(&f.Panel14);  // running: nothing, no question
    EXPECT_TRUE(vcl::modal::Records().empty());

    shared::State().Language.MessageBoxShowing = true;
    Answer(vcl::mrCancel);
    f.Panel10.OnDblClick(&f.Panel10);
    EXPECT_FALSE(shared::State().Language.MessageBoxShowing);
    EXPECT_EQ(profile::WindowState().TankChangeRequested, 0);
    EXPECT_EQ(dialog.openedCaption, "");

    struct {
        std::uint8_t cancel;
        std::uint8_t requested;
    } answers[] = {{1, 0}, {0, 1}};
    for (const auto& a : answers) {
        shared::State().Language.MessageBoxShowing = true;
        dialog.cancel = a.cancel;
        std::vector<std::string> asked;
        Answer(vcl::mrOk, &asked);
        f.Panel18.OnDblClick(&f.Panel18);
        EXPECT_EQ(asked, std::vector<std::string>{"Vuoi effettuare la sostituzione delle bombole attualmente "
                                                  "utilizzate con delle nuove bombole? "});
        EXPECT_EQ(dialog.openedCaption, "Sostituzione delle bombole utilizzate con delle nuove bombole");
        EXPECT_FALSE(dialog.volumeEnabled);
        EXPECT_TRUE(dialog.fromPanel);
        EXPECT_TRUE(dialog.paused);
        EXPECT_EQ(dialog.Caption(), "Parametri");
        EXPECT_TRUE(dialog.EditVolRes.Enabled() && dialog.UpDownVolRes.Enabled() && dialog.LabelVolVent.Enabled());
        EXPECT_FALSE(shared::State().OptionFlags.ParametersFromPanel);
        EXPECT_FALSE(shared::State().Language.MessageBoxShowing);
        EXPECT_EQ(profile::WindowState().TankChangeRequested, a.requested);
    }
    PreferencesForm = nullptr;
}

// A first stop's depth and minutes, without the words that may follow them.
std::string Figures(const std::string& first) {
    const std::size_t cut = first.find("' ");
    return cut == std::string::npos ? first : first.substr(0, cut + 1);
}

class ComputerPanelOfAProfile : public ComputerWindow {
protected:
    void SetUp() override {
        ComputerWindow::SetUp();
        SetUpRevision6Methods();
        FillMixtureList();
        const std::string folder = documentsDir + "/Quorvatek/Pelagor";
        std::filesystem::create_directories(folder);
        shared::State().ProgramPaths.UserProgramFolder = folder;
        vcl::Application().CreateForm(ReportForm1);
        const std::string path =
            WriteText(documentsDir + "/Profonda.gfs", std::string(GfsBytes(gfsfixtures::DeepDive())));
        window = std::make_unique<TMDIChild>(path);
        vcl::modal::ClearRecords();
    }
    void TearDown() override {
        window.reset();
        delete ReportForm1;
        ReportForm1 = nullptr;
        ComputerWindow::TearDown();
    }
    std::unique_ptr<TMDIChild> window;
};

TEST_F(ComputerPanelOfAProfile, DeepDiveSampleAtItsFirstStopAndAtTheStart) {
    const Immersione& doc = *window->Profile;
    ASSERT_EQ(doc.SelectedMethod, gfsfixtures::kDeepMethod);
    TComputerForm1& f = *ComputerForm1;
    const ProfileMainMembers& main = profile::State().Main;

    UpdateComputerPanel(*window, gfsfixtures::kFirstStop);
    EXPECT_EQ(profile::WindowState().CurrentMethod, gfsfixtures::kDeepMethod);
    EXPECT_EQ(f.Caption(), "Computer Subacqueo " + DecoMethodTable.MethodCode[gfsfixtures::kDeepMethod]);
    EXPECT_EQ(WatchForm->Panel1.Caption(), FormatSampleClockValue(doc, gfsfixtures::kFirstStop, 5, 2, ModeValue));
    EXPECT_EQ(main.TracedSampleTime, static_cast<std::uint32_t>(SampleTimeSeconds(doc, gfsfixtures::kFirstStop)));
    EXPECT_EQ(main.PanelInDive, 1);
    EXPECT_EQ(f.Panel4.Caption(), FormatDepthValue(doc, gfsfixtures::kFirstStop, 5, 2, ModeValueUnit));
    EXPECT_EQ(f.Label4.Caption(), FormatDepthValue(doc, gfsfixtures::kFirstStop, 5, 2, ModeCaption));
    EXPECT_EQ(f.Panel4.Hint(), FormatDepthValue(doc, gfsfixtures::kFirstStop, 5, 2, ModeFull));
    EXPECT_EQ(f.Panel14.Font().Color(), vcl::clMaroon);
    EXPECT_EQ(
        f.Panel7.Font().Color(),
        TankPressureColour(LeadingNumber(FormatTankPressureValue(doc, gfsfixtures::kFirstStop, 3, 0, ModeValue))));
    EXPECT_EQ(f.Label_deco_comp.Caption(), doc.SampleSummaryText[gfsfixtures::kFirstStop]);
    // The deep dive needs stops there.
    ASSERT_EQ(doc.MethodNoDecoTime[gfsfixtures::kDeepMethod][gfsfixtures::kFirstStop], 0);
    EXPECT_EQ(f.Panel2.Caption(), doc.FirstStopText[gfsfixtures::kDeepMethod][gfsfixtures::kFirstStop]);
    EXPECT_EQ(f.Label2.Caption(), "Decompres.");
    EXPECT_EQ(main.PanelNoDecoTimeShown + main.PanelNoFlyShown, 0);
    // A loaded profile never warns nor pauses.
    EXPECT_TRUE(vcl::modal::Records().empty());

    // The ascent: Label6 shows the speed as a share of the recommended one.
    const int ascent = gfsfixtures::kBottomEnd + 2;
    ASSERT_LT(doc.SampleVerticalSpeed[ascent], 0);
    UpdateComputerPanel(*window, ascent);
    EXPECT_NE(f.Label6.Caption().find("%"), std::string::npos);
    EXPECT_EQ(f.Label6.Caption().rfind("Velocità  ", 0), 0u);

    // The screenshot a reviewer looks at: the enlarged panel at the first stop.
    UpdateComputerPanel(*window, gfsfixtures::kFirstStop);
    f.Show();
    f.SpeedButtonAllarga.Click();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(f.Window()->grab().save(vcl::ToQString(ArtifactDir() + "/computer-panel.png")));

    // The first sample, before the dive: at the surface, no fly.
    UpdateComputerPanel(*window, 0);
    EXPECT_EQ(main.PanelInDive, 0);
    EXPECT_EQ(f.Panel2.Caption(), "no volo");
    EXPECT_EQ(f.Label2.Caption(), "NoFlyTime");
    EXPECT_EQ(main.PanelNoFlyShown, 1);
    EXPECT_EQ(f.Label6.Caption(), FormatVerticalSpeedValue(doc, 0, 5, 2, ModeCaption));
}

// A profile whose tank was never read (its tank already below the ambient pressure at the surface, as a dive-log
// text's or a planned dive's) shows no pressure, nor the reserve and weight taken from it, rather than an empty
// tank in red, and its ventilation is not stopped by that tank.
TEST_F(ComputerPanelOfAProfile, AProfileWithoutATankReadingShowsNoPressureAndBreathesOn) {
    TComputerForm1& f = *ComputerForm1;
    const int s = gfsfixtures::kFirstStop;
    UpdateComputerPanel(*window, s);
    EXPECT_FALSE(window->Profile->TankUnread);
    EXPECT_FALSE(f.Panel7.Caption().empty());
    EXPECT_FALSE(f.Panel12.Caption().empty());

    GfsRecord r = gfsfixtures::DeepDive();
    for (auto& raw : r.Samples[0])
        raw = 0;
    auto unread = std::make_unique<TMDIChild>(WriteText(documentsDir + "/Senza bombola.gfs", std::string(GfsBytes(r))));
    const Immersione& doc = *unread->Profile;
    ASSERT_TRUE(doc.TankUnread);
    UpdateComputerPanel(*unread, s);
    EXPECT_EQ(f.Panel7.Caption(), "");
    EXPECT_EQ(f.Panel7.Font().Color(), vcl::clBlack);
    EXPECT_EQ(f.Panel11.Caption(), "");
    EXPECT_EQ(f.Panel12.Caption(), "");
    EXPECT_NEAR(doc.SampleVentilation[s], 20, 0.01);
    EXPECT_EQ(f.Panel9.Caption(), FormatVentilationValue(doc, s, 4, 1, ModeValueUnit));
    EXPECT_TRUE(vcl::modal::Records().empty());

    // Nor is a tank of no recorded volume shown as one of 0 litres.
    EXPECT_FALSE(f.Panel10.Caption().empty());
    for (float& litres : r.Running_inner_volume_of_bottles_liters)
        litres = 0;
    r.Inner_volume_of_bottles_liters = 0;
    auto unnamed = std::make_unique<TMDIChild>(WriteText(documentsDir + "/Senza volume.gfs", std::string(GfsBytes(r))));
    UpdateComputerPanel(*unnamed, s);
    EXPECT_EQ(f.Panel10.Caption(), "");
}

// The deep dive's last bottom sample before its first stop: no stop is needed yet and the next half minute would
// need one, so the panel shows a no-decompression time of nothing left, not a stop.
TEST_F(ComputerPanelOfAProfile, TheLastSampleBeforeTheFirstStopHasNoTimeLeft) {
    const Immersione& doc = *window->Profile;
    TComputerForm1& f = *ComputerForm1;
    const int m = gfsfixtures::kDeepMethod;
    int last = gfsfixtures::kBottomEnd;
    while (last > 0 && doc.MethodDeepestStop[m][last] > 0)
        --last;
    ASSERT_EQ(doc.MethodNoDecoTime[m][last], 0);
    ASSERT_EQ(doc.SampleDepth[last], 40);
    UpdateComputerPanel(*window, last);
    EXPECT_EQ(f.Panel2.Caption(), "00");
    EXPECT_EQ(f.Label2.Caption(), "NoDecTime");
    EXPECT_EQ(f.Panel2.Hint(), FormatNoDecoTimeValue(doc, m, last, 5, 2, ModeFull));
    EXPECT_EQ(profile::State().Main.PanelNoDecoTimeShown, 1);
    // The sample after it needs the stop.
    UpdateComputerPanel(*window, last + 1);
    EXPECT_EQ(f.Panel2.Caption(), doc.FirstStopText[m][last + 1]);
    EXPECT_EQ(f.Label2.Caption(), "Decompres.");
    EXPECT_EQ(profile::State().Main.PanelNoDecoTimeShown, 0);
}

// At a 1500 m site in fresh water the panel shows each stop at the depth of the pressure it was worked out at,
// 0.3078 kg/cm2 a level: the first of the dive's three at 3 x 0.3078 x 10 / 1.0 = 9.2 m (30.3 ft), in the stop panel
// and in the methods' summary beside it, in the language the profile was opened in.
TEST_F(ComputerPanelOfAProfile, AtAltitudeTheStopIsShownAtTheDepthItWasWorkedOutAt) {
    TComputerForm1& f = *ComputerForm1;
    const std::string path =
        WriteText(documentsDir + "/Quota 1500.gfs", std::string(GfsBytes(gfsfixtures::AltitudeDive())));
    const int s = gfsfixtures::kAltitudeBottomEnd;
    struct Case {
        int language;
        std::string depth, stop, hint;
    } cases[] = {
        {0, " 9.2mt", " sosta a  9.2mt", "prima sosta di decompressione a "},
        {1, "30.3ft", " stop to 30.3ft", "first stop of decompression to "},
        {2, " 9.2mt", " stop to  9.2mt",
         "premier palier de d\xE9"
         "compression a "},
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        auto altitude = std::make_unique<TMDIChild>(path);
        const Immersione& doc = *altitude->Profile;
        ASSERT_EQ(doc.SelectedMethod, 9);
        ASSERT_EQ(doc.MethodDeepestStop[9][s], 3);
        UpdateComputerPanel(*altitude, s);
        const std::string minutes = std::to_string(std::lround(doc.StopTime[9][s][3] / 60));
        EXPECT_EQ(f.Panel2.Caption(), c.depth + std::string(3 - minutes.size(), ' ') + minutes + "'") << c.language;
        EXPECT_EQ(f.Label2.Caption(), "Decompres.");
        EXPECT_EQ(f.Panel2.Hint(), c.hint + f.Panel2.Caption());
        EXPECT_NE(f.Label_deco_comp.Caption().find(c.stop), std::string::npos) << f.Label_deco_comp.Caption();
        // The enlarged panel a reviewer looks at, in each language.
        f.Show();
        if (f.Height() < 200)
            f.SpeedButtonAllarga.Click();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(f.Window()->grab().save(
            vcl::ToQString(ArtifactDir() + "/computer-panel-altitude-" + std::to_string(c.language) + ".png")));
    }
    shared::State().Language.LanguageIndex = 0;
    EXPECT_TRUE(vcl::modal::Records().empty());
}

// Square air dives at sea level in salt water, down at 18 m/min and up at 9 m/min, sampled every 20 s, computed by
// the methods as the program ships them, at the last bottom sample. A schedule whose ceiling reached the method's
// stop table, or with a stop the search gave up on, keeps the stops worked out but gives no totals: its text, its
// first stop, the panel and the tables window say that the method's limits were reached, in each language.
TEST_F(ComputerPanelOfAProfile, SchedulesBeyondAMethodsLimitsSaySoWhereverTheyAreShown) {
    constexpr int kHld5 = 1, kUsn6 = 2, kWrk9 = 3, kBh16 = 9, kDpl8 = 12, kPd10 = 13;
    enum Mark { Whole, BeyondTable, Uncleared };
    struct Expected {
        int method;
        Mark mark;
        std::string italian;  // a piece of the method's Italian line (the figures)
    };
    struct Dive {
        float metres, minutes;
        std::vector<Expected> methods;
    } dives[] = {
        {60,
         30,
         {{kDpl8, BeyondTable, " sosta a 30.0mt  3',"},
          {kHld5, Whole, " 72.00'ris"},
          {kUsn6, Whole, " 71.67'ris"},
          {kBh16, Whole, " 82.03'ris"},
          {kPd10, Whole, " 74.00'ris"}}},
        {80,
         60,
         {{kHld5, BeyondTable, " sosta a 21.0mt  2',"},
          {kUsn6, BeyondTable, " sosta a 21.0mt  2',"},
          {kDpl8, BeyondTable, " sosta a 57.0mt  5',"},
          {kWrk9, Whole, " sosta a 27.0mt  4',"},
          {kBh16, Whole, "536.03'ris"},
          {kPd10, Whole, "312.00'ris"}}},
        {120, 60, {{kBh16, BeyondTable, " sosta a 57.0mt  1',"}}},
        // The 3 m stop never clears (see the report of the method's equations): it has no minutes and no total.
        {40,
         40,
         {{kDpl8, Uncleared,
           " sosta a 15.0mt  5', sosta a 12.0mt  4', sosta a  9.0mt 12', sosta a  6.0mt 12', sosta a  3.0mt che il "
           "metodo non pu\xF2 concludere,"}}},
        // Within every method's table.
        {30,
         25,
         {{kHld5, Whole, ""},
          {kUsn6, Whole, ""},
          {kWrk9, Whole, ""},
          {kBh16, Whole, ""},
          {kDpl8, Whole, ""},
          {kPd10, Whole, ""}}},
    };
    struct Language {
        std::string beyondTotals, unclearedTotals, beyondFirst, unclearedFirst, shortMark, notice, reportNotice;
    } languages[] = {
        {" oltre i limiti del metodo, risalita incompleta", " tempo di risalita non calcolabile col metodo",
         " oltre i limiti", " ?' senza fine", "Oltre i limiti", "Attenzione: l'immersione \xE8 oltre i limiti",
         "Attenzione: durante questa immersione sono stati raggiunti i limiti del metodo di calcolo"},
        {" beyond the method's limits, ascent incomplete", " ascent time the method cannot work out", " beyond limits",
         " ?' endless", "Beyond limits", "Warning: the dive is beyond the limits",
         "Warning: during this dive the limits of the calculation method were reached"},
        {" hors des limites de la m\xE9thode, remont\xE9"
         "e incompl\xE8te",
         " temps de remont\xE9"
         "e incalculable par la m\xE9thode",
         " hors limites", " ?' sans fin", "Hors limites",
         "Attention: la plong\xE9"
         "e est au-del\xE0 des limites",
         "Attention: pendant cette plong\xE9"
         "e les limites de la m\xE9thode de calcul ont \xE9t\xE9 atteintes"},
    };
    vcl::Application().CreateForm(TabelForm1);
    TComputerForm1& f = *ComputerForm1;
    int marked = 0, whole = 0;
    for (const Dive& dive : dives) {
        const std::string name = std::to_string(int(dive.metres)) + " m " + std::to_string(int(dive.minutes)) + " min";
        GfsRecord record = gfsfixtures::FromDepths(gfsfixtures::Strokes({{0, 0},
                                                                         {dive.metres / 18, dive.metres},
                                                                         {dive.minutes, dive.metres},
                                                                         {dive.minutes + dive.metres / 9, 0}},
                                                                        20),
                                                   20);
        // A depth sensor whose full scale holds 120 m, at the same 0.001 kg/cm2 a unit.
        record.SensorMaxOutput[1] = 20000;
        record.SensorMaxValue[1] = 20;
        const std::string path = WriteText(documentsDir + "/" + name + ".gfs", std::string(GfsBytes(record)));
        const int s = int(dive.minutes) * 3;
        for (int language = 0; language < 3; ++language) {
            shared::State().Language.LanguageIndex = language;
            const Language& l = languages[language];
            auto opened = std::make_unique<TMDIChild>(path);
            Immersione& doc = *opened->Profile;
            ASSERT_FLOAT_EQ(doc.SampleDepth[s], dive.metres) << name;
            for (int m = 0; m < MethodCapacity; ++m) {
                if (DecoMethodTable.MethodEnabled[m] == 0)
                    continue;
                const std::string where =
                    name + ", method " + DecoMethodTable.MethodCode[m] + ", language " + std::to_string(language);
                const std::string& text = doc.SampleMethodText[m][s];
                const std::string& first = doc.FirstStopText[m][s];
                // Levels skipped: the ceiling lies past the method's last stop level.
                const bool beyond = doc.MethodDeepestStop[m][s] > DecoMethodTable.MaxStopCount[m];
                for (const Expected& e : dive.methods) {
                    if (e.method != m)
                        continue;
                    EXPECT_EQ(beyond, e.mark == BeyondTable) << where;
                    EXPECT_EQ(doc.UnclearedStopLevels[m][s] != 0, e.mark == Uncleared) << where;
                    if (language == 0)
                        EXPECT_NE(text.find(e.italian), std::string::npos) << where << "\n" << text;
                }
                const bool uncleared = doc.UnclearedStopLevels[m][s] != 0;
                // The line: the stops as worked out, then the totals or what stands in their place.
                EXPECT_EQ(text.find("'ris") != std::string::npos, !beyond && !uncleared) << where << "\n" << text;
                EXPECT_EQ(text.ends_with(l.beyondTotals), beyond) << where << "\n" << text;
                EXPECT_EQ(text.ends_with(l.unclearedTotals), uncleared && !beyond) << where << "\n" << text;
                EXPECT_EQ(text.find("5001'"), std::string::npos) << where;
                EXPECT_EQ(first.ends_with(l.beyondFirst), beyond) << where << " " << first;
                EXPECT_EQ(doc.SampleSummaryText[s].find(text.substr(text.find('\n') + 1)) != std::string::npos, true)
                    << where;
                // The panel and the tables window beside it.
                doc.SelectedMethod = m;
                UpdateComputerPanel(*opened, s);
                const bool incomplete = beyond || uncleared;
                if (doc.MethodDeepestStop[m][s] > 0) {
                    // The box shows the stop's figures, the words of the mark stand under it.
                    EXPECT_EQ(f.Panel2.Caption(), Figures(first)) << where;
                    EXPECT_EQ(f.Label2.Caption(), incomplete ? l.shortMark : std::string("Decompres.")) << where;
                }
                EXPECT_EQ(f.Panel2.Font().Color(), incomplete ? vcl::clRed : vcl::clBlack) << where;
                EXPECT_EQ(f.Panel13.Font().Color(), incomplete ? vcl::clRed : vcl::clBlack) << where;
                EXPECT_EQ(f.Panel2.Hint().find(" - " + l.notice) != std::string::npos, beyond) << where;
                EXPECT_EQ(TabelForm1->Label_deco.Caption().find(l.notice) != std::string::npos, beyond) << where;
                marked += incomplete;
                whole += !incomplete && doc.MethodDeepestStop[m][s] > 0;
            }
            // The report of Dpl8's computation says that its limits were reached, as it was on every dive here
            // but the control.
            const int last = BuildDiveReport(doc, kDpl8, doc.Record.Number_of_samplings);
            std::string report;
            for (int k = 0; k <= last && k < ReportLineCapacity; ++k)
                report += doc.ReportLines[k] + "\n";
            EXPECT_EQ(report.find(l.reportNotice) != std::string::npos, dive.metres != 30) << name << "\n" << report;
            if (dive.metres == 80) {
                // What a reviewer looks at: the profile window and the panel of Dpl8 at the end of the bottom.
                doc.SelectedMethod = kDpl8;
                opened->Show();
                f.Show();
                UpdateComputerPanel(*opened, s);
                for (int k = 0; k < 3; ++k)
                    QApplication::processEvents();
                const std::string suffix = "-" + std::to_string(language) + ".png";
                EXPECT_TRUE(
                    opened->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/beyond-limits-chart" + suffix)));
                EXPECT_TRUE(f.Window()->grab().save(vcl::ToQString(ArtifactDir() + "/beyond-limits-panel" + suffix)));
            }
            if (dive.metres == 40) {
                // The 3 m stop is the fifth level; the totals leave it out: 5037.50 less its 5001 minutes.
                EXPECT_TRUE(doc.FirstStopText[kDpl8][s] == "15.0mt  5'" || doc.FirstStopText[kDpl8][s] == "49.2ft  5'")
                    << doc.FirstStopText[kDpl8][s];
                EXPECT_TRUE(StopUncleared(doc, kDpl8, s, 1));
                EXPECT_NEAR(doc.TotalAscentTime[kDpl8][s], 36.50, 0.005);
            }
        }
    }
    EXPECT_GE(marked, 3 * 6);
    EXPECT_GE(whole, 3 * 10);
    shared::State().Language.LanguageIndex = 0;
    EXPECT_TRUE(vcl::modal::Records().empty());
    delete TabelForm1;
    TabelForm1 = nullptr;
}

// A record naming a method the program does not compute (left out of the table, or out of its range) would show
// that method's empty figures: 80 m for an hour read as a dive without a stop. It opens on the first method computed.
TEST_F(ComputerPanelOfAProfile, ARecordNamingAMethodNotComputedOpensOnOneThatIs) {
    constexpr int kHld1 = 0, kHld5 = 1, kBhlZhL12 = 4, kBh16 = 9, kSpareBh16 = 15;
    ASSERT_EQ(DecoMethodTable.MethodEnabled[kHld1], 0);
    ASSERT_EQ(DecoMethodTable.MethodEnabled[kBhlZhL12], 0);
    ASSERT_EQ(DecoMethodTable.MethodEnabled[kSpareBh16], 0);
    TComputerForm1& f = *ComputerForm1;
    const struct {
        int stored, shown;
    } cases[] = {{kHld1, kHld5}, {kBhlZhL12, kHld5}, {kSpareBh16, kHld5}, {kBh16, kBh16}, {kHld5, kHld5}};
    for (const auto& c : cases) {
        GfsRecord record = gfsfixtures::FromDepths(
            gfsfixtures::Strokes({{0, 0}, {80.0f / 18, 80}, {60, 80}, {60 + 80.0f / 9, 0}}, 20), 20);
        record.SensorMaxOutput[1] = 20000;
        record.SensorMaxValue[1] = 20;
        record.Number_of_used_decompression_algorithm = c.stored;
        const std::string path = WriteText(documentsDir + "/80 m " + std::to_string(c.stored) + ".gfs",
                                           std::string(GfsBytes(record)));
        TMDIChild opened(path);
        Immersione& doc = *opened.Profile;
        const std::string where = "stored method " + std::to_string(c.stored);
        EXPECT_EQ(doc.SelectedMethod, c.shown) << where;
        EXPECT_EQ(doc.Record.Number_of_used_decompression_algorithm, c.shown) << where;
        EXPECT_EQ(doc.MethodCaption.substr(0, DecoMethodTable.MethodName[c.shown].size()),
                  DecoMethodTable.MethodName[c.shown])
            << where;
        const int s = 50 * 3;  // fifty minutes at 80 m
        ASSERT_FLOAT_EQ(doc.SampleDepth[s], 80) << where;
        ASSERT_GT(doc.MethodDeepestStop[c.shown][s], 0) << where;
        UpdateComputerPanel(opened, s);
        EXPECT_EQ(f.Panel2.Caption(), Figures(doc.FirstStopText[c.shown][s])) << where;
        EXPECT_NE(f.Panel2.Caption().find("mt"), std::string::npos) << where << " " << f.Panel2.Caption();
    }
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(ComputerPanelOfAProfile, ATracedProfileWarnsAndPauses) {
    Immersione& doc = *window->Profile;
    doc.TracingMode = 1;  // as while it is traced
    doc.CurrentDiveStartSample = 0;
    const int bottom = gfsfixtures::kBottomEnd - 10;
    std::vector<std::string> texts;

    // One sample after the start of a dive the tracing pauses, unless a planned dive is being made.
    shared::State().Language.MessageBoxShowing = false;
    profile::State().PlannedDiveMode = true;
    UpdateComputerPanel(*window, 1);
    EXPECT_FALSE(shared::State().Language.MessageBoxShowing);
    profile::State().PlannedDiveMode = false;
    UpdateComputerPanel(*window, 1);
    EXPECT_TRUE(shared::State().Language.MessageBoxShowing);
    EXPECT_EQ(profile::WindowState().FullRedraw, 1);
    EXPECT_TRUE(vcl::modal::Records().empty());

    // Too fast an ascent warns and pauses.
    shared::State().Language.MessageBoxShowing = false;
    doc.SampleVerticalSpeed[bottom] = -40;
    Answer(vcl::mrOk, &texts);
    UpdateComputerPanel(*window, bottom);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Attenzione !\n\nLa velocità è superiore alla velocità di risalita consigliata che è "
                             "pari a ",
                             0),
              0u);
    EXPECT_EQ(texts[0],
              Pick(AscentTooFastText(AscentRateAtDepth(doc, gfsfixtures::kDeepMethod, doc.SampleDepth[bottom]))));
    EXPECT_NE(texts[0].find(profile::WindowState().AscentRateText + " mt/'"), std::string::npos);
    EXPECT_TRUE(shared::State().Language.MessageBoxShowing);
    EXPECT_EQ(ComputerForm1->Panel6.Font().Color(), clRed);
    doc.SampleVerticalSpeed[bottom] = 0;

    // The gas just sufficient warns once a dive and does not pause; breathing too fast only after it.
    texts.clear();
    shared::State().Language.MessageBoxShowing = false;
    doc.SampleVentilation[bottom] = 2 * doc.SampleObservedVentilation[bottom];
    ASSERT_GT(doc.SampleObservedVentilation[bottom], 0);
    UpdateComputerPanel(*window, bottom);  // no warning: the reserve is enough
    EXPECT_TRUE(texts.empty());
    doc.SampleAvailableReserve[bottom] = 0;
    Answer(vcl::mrOk, &texts);
    Answer(vcl::mrOk, &texts);
    UpdateComputerPanel(*window, bottom);
    EXPECT_EQ(texts, (std::vector<std::string>{Pick(GasJustSufficientText()), Pick(BreathingTooFastText())}));
    EXPECT_TRUE(shared::State().Language.MessageBoxShowing);
    texts.clear();
    Answer(vcl::mrOk, &texts);
    UpdateComputerPanel(*window, bottom);
    EXPECT_EQ(texts, std::vector<std::string>{Pick(BreathingTooFastText())});
    doc.SampleVentilation[bottom] = doc.SampleObservedVentilation[bottom];

    // Empty tanks warn once, then offer the tank change (declined here).
    texts.clear();
    doc.SampleTankPressure[bottom] = doc.SampleAmbientPressure[bottom] + 3;
    Answer(vcl::mrOk, &texts);
    Answer(vcl::mrCancel, &texts);
    UpdateComputerPanel(*window, bottom);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], Pick(TanksEmptyText()));
    EXPECT_EQ(texts[1].rfind("Vuoi effettuare la sostituzione delle bombole", 0), 0u);
    EXPECT_EQ(profile::WindowState().GasPressureWarned, 1);
    UpdateComputerPanel(*window, bottom);
    EXPECT_EQ(texts.size(), 2u);

    // Back at the dive's first sample the reserve may warn again.
    UpdateComputerPanel(*window, 0);
    EXPECT_EQ(profile::WindowState().GasReserveWarned, 0);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);

    // At the surface, however little gas is left, no one is told to ascend (a box would fail the script).
    ASSERT_EQ(doc.SampleElapsedTime[0], 0);
    doc.SampleAvailableReserve[0] = 0;
    vcl::modal::ClearRecords();
    UpdateComputerPanel(*window, 0);
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_EQ(profile::WindowState().GasReserveWarned, 0);

    // Nor after surfacing, where the elapsed time runs again: the depth, not the clock, says the diver is out.
    const int surfaced = bottom + 1;
    doc.SampleDepth[surfaced] = 0.04f;
    doc.SampleElapsedTime[surfaced] = 30;
    doc.SampleAvailableReserve[surfaced] = 0;
    doc.SampleVerticalSpeed[surfaced] = 0;
    doc.SampleTankPressure[surfaced] = doc.SampleAmbientPressure[surfaced] + 100;
    UpdateComputerPanel(*window, surfaced);
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_EQ(profile::WindowState().GasReserveWarned, 0);
}

}  // namespace

namespace {

TEST_F(ComputerPanelOfAProfile, OverLimitsCnsAndTheMomentOfTheChainedState) {
    Immersione& doc = *window->Profile;
    ProfileMainMembers& main = profile::State().Main;
    doc.CnsBeyondTable = 1;
    UpdateComputerPanel(*window, gfsfixtures::kFirstStop);
    EXPECT_EQ(ComputerForm1->Panel17.Hint(), Pick(CnsOverLimitsHint()));
    EXPECT_EQ(ComputerForm1->Panel17.Font().Color(), clRed);

    // The end moment of a traced surface interval is reached by the first sample at or after it.
    main.ChainEndMoment = "2016-02-01 10.00.00";
    main.ChainEndSeconds = SampleTimeSeconds(doc, gfsfixtures::kFirstStop) + 1;
    UpdateComputerPanel(*window, gfsfixtures::kFirstStop);
    EXPECT_EQ(main.SaturationMomentReached, 0);
    EXPECT_FALSE(main.ChainEndMoment.empty());
    UpdateComputerPanel(*window, gfsfixtures::kFirstStop + 1);
    EXPECT_EQ(main.SaturationMomentReached, 1);
    EXPECT_TRUE(main.ChainEndMoment.empty());
    EXPECT_EQ(main.ChainEndSeconds, 0);
}

TEST_F(ComputerPanelOfAProfile, TheChartsAndTheMaximaFilesOnceForEachShowingOfTheGradientChart) {
    vcl::Application().CreateForm(GraficForm1);
    vcl::Application().CreateForm(GraficFormPress);
    vcl::Application().CreateForm(GraficFormPerc);
    shared::State().DiagnosticMode = true;
    profile::State().Main.OwnDl7DataLoaded = 1;
    GraficFormPress->Show();
    const std::string out = desktopDir + "/";
    vcl::TSaveDialog save;
    vcl::modal::Script([&](vcl::ModalRequest&) {
        save.FileName = out + "Grafici.xlsx";
        return vcl::mrOk;
    });
    ASSERT_TRUE(save.Execute());

    UpdateComputerPanel(*window, gfsfixtures::kFirstStop);
    EXPECT_TRUE(GraficFormPerc->Visible());
    EXPECT_EQ(profile::State().Main.MaxValuesFileBase, window->Caption());
    EXPECT_TRUE(vcl::FileExists(out + "Profonda.csv"));
    EXPECT_TRUE(vcl::FileExists(out + "Velocità.txt"));
    // The tensions chart on its paint box: the compartments' teal bars.
    vcl::TCanvas& tensions = GraficForm1->Grafico.Canvas();
    int teal = 0;
    for (int y = 0; y < GraficForm1->Grafico.Height(); ++y)
        for (int x = 0; x < GraficForm1->Grafico.Width(); ++x)
            teal += tensions.Pixels(x, y) == vcl::clTeal;
    EXPECT_GT(teal, 50);
    vcl::DeleteFile(out + "Profonda.csv");
    UpdateComputerPanel(*window, gfsfixtures::kFirstStop + 1);
    EXPECT_FALSE(vcl::FileExists(out + "Profonda.csv")) << "written once for each showing";

    // Without the diagnostic paths the gradient-factor chart follows its setting.
    shared::State().DiagnosticMode = false;
    GraficFormPerc->Close();
    ASSERT_EQ(profile::WindowState().GradientChartShown, 0);
    shared::State().OptionFlags.GradientFactorDisplay = false;
    UpdateComputerPanel(*window, gfsfixtures::kFirstStop);
    EXPECT_FALSE(GraficFormPerc->Visible());
    shared::State().OptionFlags.GradientFactorDisplay = true;
    profile::WindowState().ChartSourceCaption.clear();
    UpdateComputerPanel(*window, gfsfixtures::kFirstStop);
    EXPECT_TRUE(GraficFormPerc->Visible());
    EXPECT_EQ(profile::WindowState().ChartSourceCaption, window->Caption());
    EXPECT_FALSE(vcl::FileExists(out + "Profonda.csv")) << "the maxima belong to the diagnostic paths";
    EXPECT_FALSE(vcl::FileExists(out + "Metodo 00.txt")) << "the profile's files are written once for its window";

    delete GraficFormPerc;
    GraficFormPerc = nullptr;
    delete GraficFormPress;
    GraficFormPress = nullptr;
    delete GraficForm1;
    GraficForm1 = nullptr;
}

// The road of a diver pressing on a loaded profile, twice in one run, with the panels chosen in the view menu.
class PressOnAProfile : public ComputerPanelOfAProfile {
protected:
    void SetUp() override {
        ComputerPanelOfAProfile::SetUp();
        vcl::Application().CreateForm(GraficForm1);
        vcl::Application().CreateForm(GraficFormPress);
        vcl::Application().CreateForm(GraficFormPerc);
        profile::WindowState().ShowComputerView = true;
        profile::WindowState().ShowPressureView = true;
        profile::State().Main.OwnDl7DataLoaded = 0;
        out = desktopDir + "/";
        // The folder last confirmed in a dialog is the program's current folder.
        vcl::TSaveDialog save;
        vcl::modal::Script([&](vcl::ModalRequest&) {
            save.FileName = out + "Grafici.xlsx";
            return vcl::mrOk;
        });
        EXPECT_TRUE(save.Execute());
        vcl::modal::ClearRecords();
        // The pointer over the first stop of the deep dive.
        x = window->ClientWidth() * gfsfixtures::kFirstStop / (window->Profile->Record.Number_of_samplings - 1);
    }
    void TearDown() override {
        for (vcl::TForm** form : std::initializer_list<vcl::TForm**>{reinterpret_cast<vcl::TForm**>(&GraficFormPerc),
                                                                     reinterpret_cast<vcl::TForm**>(&GraficFormPress),
                                                                     reinterpret_cast<vcl::TForm**>(&GraficForm1)}) {
            delete *form;
            *form = nullptr;
        }
        ComputerPanelOfAProfile::TearDown();
    }
    void Press() { window->FormMouseDown(window.get(), vcl::TMouseButton::mbLeft, {}, x, 10); }
    void Release() { window->FormMouseUp(window.get(), vcl::TMouseButton::mbLeft, {}, x, 10); }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }
    std::string out;  // the desktop's, known once the base fixture has made it
    int x = 0;
};

TEST_F(PressOnAProfile, ThePanelOpensOnThePointedSampleAndTheBoxComesAfterTheRelease) {
    shared::State().DiagnosticMode = true;
    const Immersione& doc = *window->Profile;
    TComputerForm1& f = *ComputerForm1;
    // What a paused tracing or an earlier profile left on the panel.
    f.Panel3.SetCaption("-4.0 °C");
    f.Panel9.SetCaption(" 0.0 lt/'");
    f.Panel6.SetCaption(" 0.05 mt/'");

    Press();
    const int s = window->PointedSampleIndex;
    ASSERT_GT(s, 0);
    EXPECT_EQ(f.Panel3.Caption(), FormatTemperatureValue(doc, s, 4, 1, ModeValueUnit));
    EXPECT_EQ(f.Panel9.Caption(), FormatVentilationValue(doc, s, 4, 1, ModeValueUnit));
    EXPECT_EQ(f.Panel6.Caption(), FormatVerticalSpeedValue(doc, s, 5, 2, ModeValueUnit));
    window->FormMouseMove(window.get(), {}, x + 1, 10);
    EXPECT_TRUE(GraficFormPerc->Visible());
    EXPECT_TRUE(Boxes().empty()) << "no box while the button is held";
    EXPECT_FALSE(vcl::FileExists(out + "Velocità.txt"));

    vcl::modal::Answer(vcl::mrOk);
    Release();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Attenzione !\n\nI dati contenuti in questo file non sono idonei "
                                                "all'uso per fini scientifici."});
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(vcl::FileExists(out + "Velocità.txt"));
    EXPECT_TRUE(vcl::FileExists(out + MethodGradientFileName(gfsfixtures::kDeepMethod)));

    // The next press shows the charts again, but the profile's files are not written again, nor the box shown.
    vcl::DeleteFile(out + "Velocità.txt");
    vcl::DeleteFile(out + MethodGradientFileName(gfsfixtures::kDeepMethod));
    vcl::modal::ClearRecords();
    Press();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(GraficFormPerc->Visible());
    Release();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(vcl::FileExists(out + "Velocità.txt"));
    EXPECT_FALSE(vcl::FileExists(out + MethodGradientFileName(gfsfixtures::kDeepMethod)));
}

TEST_F(PressOnAProfile, OutsideTheDiagnosticModeOnlyTheGradientFilesAreWrittenOnce) {
    shared::State().DiagnosticMode = false;
    shared::State().OptionFlags.GradientFactorDisplay = true;
    for (int press = 0; press < 2; ++press) {
        Press();
        EXPECT_TRUE(GraficFormPerc->Visible());
        Release();
        EXPECT_EQ(vcl::FileExists(out + MethodGradientFileName(gfsfixtures::kDeepMethod)), press == 0) << press;
        vcl::DeleteFile(out + MethodGradientFileName(gfsfixtures::kDeepMethod));
        // The gradient window has gone with the pressures chart: the next press shows it anew.
        EXPECT_FALSE(GraficFormPerc->Visible());
    }
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(vcl::FileExists(out + "Velocità.txt"));
    EXPECT_FALSE(vcl::FileExists(out + "Profonda.csv"));
}

}  // namespace
