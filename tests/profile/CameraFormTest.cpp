// The segmented profile designer driven offscreen: activation, a profile drawn stroke by stroke with scripted
// answers, the refusal of an unfinished profile, the gas menu through the mixture window, help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/NewProfileWriters.h"
#include "profile/simulation/CameraDesign.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/ProfileStrokeTable.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/tracing/CameraForm.h"
#include "profile/windows/tracing/SmartTrakSave.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/PaintBox.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class CameraFormTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        vcl::SetDecimalSeparator('.');
        preferences = std::make_unique<TPreferencesForm>();
        mixture = std::make_unique<TMixtureForm>();
        form = std::make_unique<TCameraForm>();
        PreferencesForm = preferences.get();
        MixtureForm = mixture.get();
        CameraForm = form.get();
        SmartTrakFrameHooks() = {&saveDialog, &openDialog, nullptr};
    }
    void TearDown() override {
        CameraForm = nullptr;
        MixtureForm = nullptr;
        PreferencesForm = nullptr;
        form.reset();
        mixture.reset();
        preferences.reset();
        PelagorTest::TearDown();
    }
    // Shows the designer modally; `work` runs inside as the user would act on it.
    int ShowWith(std::function<void(TCameraForm&)> work) {
        vcl::modal::Script([this, work](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, form.get());
            work(*form);
            return vcl::mrNone;
        });
        return form->ShowModal();
    }
    void Move(int x, int y) { form->GraficoMouseMove(&form->Grafico, {}, x, y); }
    void Click(int x, int y) {
        Move(x, y);
        form->GraficoClick(&form->Grafico);
    }
    static std::vector<std::string> Questions() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                texts.push_back(r.text);
        return texts;
    }
    std::unique_ptr<TPreferencesForm> preferences;
    std::unique_ptr<TMixtureForm> mixture;
    std::unique_ptr<TCameraForm> form;
    vcl::TSaveDialog saveDialog;
    vcl::TOpenDialog openDialog;
};

}  // namespace

TEST_F(CameraFormTest, ActivationStartsANewDrawingOnTheDefaults) {
    profile::State().ProfileStrokeTable.Time_minutes[5] = 3;
    profile::State().ProfileStrokeTable.Gas_breathed[5] = "EAN32";
    profile::State().ProfileStrokeTable.Extra_column[5] = "  2,00";
    profile::State().CameraDesigner.HaltSeen = true;
    preferences->ComboBoxBomb.SetText("12.0");
    ShowWith([this](TCameraForm& f) {
        EXPECT_EQ(profile::DiveState().NewProfileMaxDepth, 52);
        const ProfileMainMembers& main = profile::State().Main;
        EXPECT_EQ(profile::DiveState().WaterTemperatureText, "14.00");
        EXPECT_EQ(profile::DiveState().PlannedDurationText, "180.00");
        EXPECT_EQ(StrokeCount(profile::State().ProfileStrokeTable), 0);
        EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[5], "");
        EXPECT_EQ(profile::State().ProfileStrokeTable.Extra_column[5], "  2,00");  // not the designer's to clear
        EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[0],
                  "Aria " + main.MixtureDescriptionText + "12.00 lt");
        EXPECT_EQ(main.MixtureDescriptionText.substr(0, 8), "20.96%O2");
        EXPECT_EQ(profile::State().CameraDesigner.CurrentGas, profile::State().ProfileStrokeTable.Gas_breathed[0]);
        EXPECT_EQ(profile::State().CameraDesigner.CurrentStroke, 1);
        EXPECT_FLOAT_EQ(profile::State().CameraDesigner.PixelsPerMinute, 4);
        EXPECT_NEAR(profile::State().CameraDesigner.PixelsPerMetre, 4.9038, 1e-4);
        EXPECT_TRUE(profile::State().CameraDesigner.HaltSeen);  // kept from showing to showing
        EXPECT_FALSE(f.Edit.Visible());                         // no note yet: no empty note box on the chart
        EXPECT_EQ(f.Caption(),
                  "Profilo d'immersione con soli tratti a profondità costante e con soli tratti a "
                  "velocità di variazione di quota costante");
        Move(40, 49);
        EXPECT_TRUE(f.Edit.Visible());
        EXPECT_FALSE(f.Edit.Text().empty());
        f.Button2.Click();
    });
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->Grafico.Canvas().Pen().Width(), 1);  // back to 1 at closing

    // A planned duration and depth of the parameters window set the scales; an unusable one gives the defaults.
    profile::DiveState().PlannedDurationText = "60";
    profile::DiveState().NewProfileMaxDepth = 40;
    ShowWith([](TCameraForm& f) {
        EXPECT_TRUE(f.Edit.Visible());  // the last drawing's note is still a note
        EXPECT_FLOAT_EQ(profile::State().CameraDesigner.PixelsPerMinute, 12);
        EXPECT_NEAR(profile::State().CameraDesigner.PixelsPerMetre, 255.0 / 40, 1e-4);
        f.Button2.Click();
    });
    profile::DiveState().PlannedDurationText = "0";
    profile::DiveState().NewProfileMaxDepth = -3;
    ShowWith([](TCameraForm& f) {
        EXPECT_FLOAT_EQ(profile::State().CameraDesigner.PixelsPerMinute, 4);
        EXPECT_NEAR(profile::State().CameraDesigner.PixelsPerMetre, 4.9038, 1e-4);
        f.Button2.Click();
    });
}

TEST_F(CameraFormTest, OpensDrawnOnTheMixtureOfTheNewProfile) {
    // NN32 chosen in the parameters: the first stroke breathes it, and the pointer's texts say so.
    profile::DiveState().CurrentMixture = 32;
    preferences->ComboBoxBomb.SetText("12.0");
    ShowWith([this](TCameraForm& f) {
        const std::string& gas = profile::State().ProfileStrokeTable.Gas_breathed[0];
        EXPECT_EQ(gas, "NN32 " + profile::State().Main.MixtureDescriptionText + "12.00 lt");
        EXPECT_EQ(gas.substr(0, 13), "NN32 32.00%O2");
        EXPECT_EQ(profile::State().CameraDesigner.CurrentGas, gas);
        // Before the pointer ever moves over it the chart is there: white, its axes along the surface and the
        // start, marked every 10 minutes (40 pixels) and every 10 m (49 pixels).
        vcl::TCanvas& c = f.Grafico.Canvas();
        EXPECT_EQ(c.Pixels(360, 128), vcl::clWhite);
        EXPECT_EQ(c.Pixels(360, 0), vcl::clBlack);
        EXPECT_EQ(c.Pixels(0, 128), vcl::clBlack);
        EXPECT_EQ(c.Pixels(40, 3), vcl::clBlack);
        EXPECT_EQ(c.Pixels(42, 3), vcl::clWhite);
        EXPECT_EQ(c.Pixels(3, 49), vcl::clBlack);
        // A paint starts on a cleared picture (the window shown, uncovered): the chart is drawn again.
        Settle();
        f.Grafico.Repaint();
        vcl::TBitmap shot;
        vcl::CaptureClient(f, shot);
        EXPECT_EQ(shot.Canvas().Pixels(f.Grafico.Left() + 360, f.Grafico.Top() + 200), vcl::clWhite);
        EXPECT_EQ(shot.Canvas().Pixels(f.Grafico.Left(), f.Grafico.Top() + 128), vcl::clBlack);
        Move(8, 98);
        EXPECT_NE(f.Label1.Caption().find(", respirando NN32."), std::string::npos) << f.Label1.Caption();
        f.Button2.Click();
    });
    // Oxygen and trimix take the names the gas menu gives them.
    profile::DiveState().CurrentMixture = MixtureOxygen;
    ShowWith([](TCameraForm& f) {
        EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[0].substr(0, 9), "Ossigeno ");
        f.Button2.Click();
    });
}

TEST_F(CameraFormTest, AProfileDrawnStrokeByStrokeIsHandedToTheWriterAtTheSurface) {
    UnsetHookCalls().clear();
    ShowWith([this](TCameraForm& f) {
        vcl::modal::Answer(vcl::mrOk);                 // stroke 1: descent to 29.98 m
        vcl::modal::Answer(vcl::mrOk);                 // stroke 2: 10 minutes there
        vcl::modal::Script([&f](vcl::ModalRequest&) {  // an ascent the user does not confirm
            // While the question is open a repaint of the window draws the chart again.
            EXPECT_TRUE(profile::State().CameraDesigner.RepaintWhileAsking);
            f.Grafico.Canvas().Pen().SetColor(vcl::clRed);
            f.FormPaint(&f);
            EXPECT_EQ(f.Grafico.Canvas().Pixels(28, 147), vcl::clTeal);
            return vcl::mrCancel;
        });
        vcl::modal::Answer(vcl::mrOk);  // stroke 3: the ascent to 10 m
        Settle();                       // the window has painted itself before the user starts drawing
        Click(8, 147);
        EXPECT_EQ(f.Label1.Caption(),
                  "Discesa alla velocità di 14.9 mt/' per 02:00\" fino alla profondità di 29.9 mt, respirando Aria.");
        Click(48, 147);
        Click(80, 49);
        EXPECT_EQ(profile::State().CameraDesigner.CurrentStroke, 3);  // cancelled: nothing stored
        EXPECT_FALSE(profile::State().CameraDesigner.RepaintWhileAsking);
        Click(80, 49);
        Move(90, 0);
        // 150 s to the surface end 22:30 from the start, on the 4-second grid 22:32.
        EXPECT_EQ(f.Edit.Text(), "vai a 0.0 mt in 02:32\" (-3.9 mt/')");
        EXPECT_EQ(f.Edit.Color(), vcl::clBtnFace);
        EXPECT_EQ(f.Label2.Caption(), "Durata totale 22:32\", tempo di fondo 12:00\", profondità massima 29.9 mt.");
        Settle();
        f.Window()->grab().save(vcl::ToQString(ArtifactDir() + "/camera.png"));
        vcl::TBitmap shot;
        vcl::CaptureClient(f, shot);
        const int left = f.Grafico.Left(), top = f.Grafico.Top();
        EXPECT_EQ(shot.Canvas().Pixels(left + 28, top + 147), vcl::clTeal);    // the halt at 29.98 m
        EXPECT_EQ(shot.Canvas().Pixels(left + 85, top + 25), vcl::clTeal);     // the rubber band to the surface
        EXPECT_EQ(shot.Canvas().Pixels(left + 300, top + 200), vcl::clWhite);  // the cleared chart
        EXPECT_EQ(shot.Canvas().Pixels(left, top + 200), vcl::clBlack);        // its depth axis
        EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{});
        vcl::modal::Answer(vcl::mrOk);      // stroke 4: to the surface, which stores the profile
        vcl::modal::Answer(vcl::mrCancel);  // the text writer's question: not saved
        Click(90, 0);
    });
    EXPECT_FALSE(form->Visible());
    const std::vector<std::string> questions = Questions();
    ASSERT_EQ(questions.size(), 6u);
    EXPECT_EQ(questions[5], "Vuoi registrare il profilo di questa nuova immersione simulata?");
    EXPECT_EQ(questions[1],
              "Confermi questi dati per il 2° tratto del profilo d'immersione?\n\n"
              "Sosta  per 10:00\" alla profondità di 29.9 mt.\n\n"
              "La miscela di gas respirata in questo tratto è " +
                  profile::State().ProfileStrokeTable.Gas_breathed[0] + ".");
    EXPECT_EQ(questions[4].substr(0, 47), "Confermi questi dati per il 4° tratto del profi");

    const ProfileStrokeTableData& t = profile::State().ProfileStrokeTable;
    EXPECT_EQ(StrokeCount(t), 4);
    EXPECT_FLOAT_EQ(t.Time_minutes[1], 2);
    EXPECT_FLOAT_EQ(t.Speed_mt_min[1], 14.95f);  // 29.9 m, as shown, in 2 minutes
    EXPECT_FLOAT_EQ(t.Time_minutes[2], 10);
    EXPECT_FLOAT_EQ(t.Speed_mt_min[2], 0);
    EXPECT_EQ(t.Depth_meters[3], 9.9f);
    EXPECT_FLOAT_EQ(t.Time_minutes[3], 8);
    EXPECT_FLOAT_EQ(t.Depth_meters[4], 0);
    EXPECT_NEAR(t.Time_minutes[4], 152.0 / 60, 1e-5);  // 150 s raised to 152 s
    EXPECT_NEAR(t.Speed_mt_min[4], -3.908, 0.001);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(t.Gas_breathed[static_cast<size_t>(i)], t.Gas_breathed[0]) << i;

    // The next showing starts afresh; "OK" before the pointer moves takes the position the last showing left on
    // the surface, so the cleared table goes to the writer.
    vcl::modal::ClearRecords();
    ShowWith([](TCameraForm& f) {
        vcl::modal::Answer(vcl::mrCancel);
        f.Button1.Click();
    });
    EXPECT_EQ(Questions(), std::vector<std::string>{"Vuoi registrare il profilo di questa nuova immersione simulata?"});
    EXPECT_EQ(StrokeCount(profile::State().ProfileStrokeTable), 0);
}

TEST_F(CameraFormTest, AnUnfinishedProfileIsRefusedAndNothingIsStored) {
    UnsetHookCalls().clear();
    shared::State().Language.LanguageIndex = 1;
    form = std::make_unique<TCameraForm>();  // the menu captions follow the language at creation
    CameraForm = form.get();
    EXPECT_EQ(form->Aria.Caption(), "Air");
    EXPECT_EQ(form->Ossigeno.Caption(), "Oxygen");
    ShowWith([this](TCameraForm& f) {
        vcl::modal::Answer(vcl::mrOk);
        Click(8, 98);
        Move(20, 98);
        // A click at or left of the last point asks nothing.
        Click(8, 120);
        Click(2, 30);
        vcl::modal::Answer(vcl::mrOk);
        f.Button1.Click();
    });
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{});
    const std::vector<vcl::ModalRecord>& records = vcl::modal::Records();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[1].title, "Dialog window");
    EXPECT_EQ(records.back().title, "Information");
    EXPECT_EQ(records.back().text, "The dive profile was not completed and therefore cannot be stored.");
    EXPECT_EQ(Questions().size(), 2u);
    EXPECT_EQ(StrokeCount(profile::State().ProfileStrokeTable), 1);
}

TEST_F(CameraFormTest, AfterFortyNineStrokesTheLastOneIsReplaced) {
    ShowWith([this](TCameraForm& f) {
        for (int i = 1; i <= 51; ++i) {
            vcl::modal::Answer(vcl::mrOk);
            Click(4 * i, 100);
        }
        EXPECT_EQ(profile::State().CameraDesigner.CurrentStroke, 49);
        f.Button2.Click();
    });
    const ProfileStrokeTableData& t = profile::State().ProfileStrokeTable;
    EXPECT_EQ(StrokeCount(t), 49);
    // Stroke 49 was stored three times; it now runs from point 48 (x 192) to the last click (x 204).
    EXPECT_EQ(profile::State().CameraDesigner.StrokeX[49], 204);
    EXPECT_FLOAT_EQ(t.Time_minutes[49], 3);
    EXPECT_FLOAT_EQ(t.Time_minutes[48], 1);
}

TEST_F(CameraFormTest, GasMenuOpensTheMixtureWindowAndNamesTheStrokesGas) {
    ProfileMainMembers& main = profile::State().Main;
    std::vector<int> opened;
    // The user's choice in the mixture window: the oxygen and helium bars (negative positions are percentages),
    // the tank, then the window's pass button.
    auto mixtureAnswer = [&](int oxygen, int helium, const std::string& litres) {
        vcl::modal::Script([&, oxygen, helium, litres](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, mixture.get());
            opened.push_back(main.SelectedMixtureNumber);
            auto& m = *static_cast<TMixtureForm*>(r.subject);
            if (oxygen > 0 && m.TrackBar(GasOxygen).Enabled())
                m.TrackBar(GasOxygen).SetPosition(-oxygen);
            if (helium > 0 && m.TrackBar(GasHelium).Enabled())
                m.TrackBar(GasHelium).SetPosition(-helium);
            m.ComboBoxBomb.SetText(litres);
            m.SpeedButton1Click(nullptr);
            return vcl::mrOk;
        });
    };
    // The stroke's gas: the short name, the composition the mixture window handed back, and the tank chosen.
    auto expectedGas = [&](const std::string& name) {
        std::string text = name + " " + main.MixtureDescriptionText;
        if (main.ChosenTankVolume > 0)
            text += vcl::Sprintf("%5.2f lt", main.ChosenTankVolume);
        return text;
    };
    std::string firstGas;
    ShowWith([&](TCameraForm& f) {
        EXPECT_EQ(main.SelectedMixtureNumber, 0);
        mixtureAnswer(36, 0, "12");
        f.Nitrox.Click();
        EXPECT_EQ(main.SelectedMixtureNumber, 36);
        firstGas = profile::State().ProfileStrokeTable.Gas_breathed[1];
        EXPECT_EQ(firstGas.rfind("NN36 ", 0), 0u) << firstGas;
        EXPECT_EQ(firstGas, expectedGas("NN36"));
        EXPECT_NE(profile::State().ProfileStrokeTable.Gas_breathed[0],
                  "");  // closing the mixture window starts no new drawing
        EXPECT_EQ(profile::State().CameraDesigner.CurrentGas, profile::State().ProfileStrokeTable.Gas_breathed[1]);
        Move(8, 98);
        EXPECT_NE(f.Label1.Caption().find(", respirando NN36."), std::string::npos);
        vcl::modal::Answer(vcl::mrOk);
        Click(8, 98);

        mixtureAnswer(40, 0, "0");
        f.Nitrox.Click();  // a nitrox already chosen is where the window opens
        EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[2].rfind("EAN40 ", 0), 0u)
            << profile::State().ProfileStrokeTable.Gas_breathed[2];
        mixtureAnswer(18, 45, "15");
        f.Trimix.Click();
        EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[2], expectedGas("Trimix"));
        Move(48, 98);
        EXPECT_NE(f.Label1.Caption().find(", respirando Trimix 18/45."), std::string::npos) << f.Label1.Caption();
        mixtureAnswer(0, 0, "15");
        f.Ossigeno.Click();
        EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[2], expectedGas("Ossigeno"));
        mixtureAnswer(0, 0, "10");
        f.Aria.Click();
        EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[2], expectedGas("Aria"));
        f.Button2.Click();
    });
    EXPECT_EQ(opened, (std::vector<int>{32, 36, 101, 100, 0}));
    // The first stroke keeps the gas chosen for it.
    EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[1], firstGas);
}

TEST_F(CameraFormTest, HelpOpensTopic493AndTheChartFollowsAPointerWithoutButtons) {
    std::vector<int> topics;
    vcl::Application().HelpViewer = [&](const std::string&, int command, int data) {
        EXPECT_EQ(command, vcl::HELP_CONTEXT);
        topics.push_back(data);
    };
    ShowWith([&](TCameraForm& f) {
        f.Button3.Click();
        // A plain move, no button held, as the user draws: the chart's handler sees it.
        QWidget* chart = f.Grafico.Widget();
        EXPECT_TRUE(chart->hasMouseTracking());
        QMouseEvent move(QEvent::MouseMove, QPointF(8, 98), chart->mapToGlobal(QPointF(8, 98)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        EXPECT_EQ(profile::State().CameraDesigner.PointerX, 8);
        EXPECT_EQ(profile::State().CameraDesigner.PointerY, 98);
        f.Button2.Click();
    });
    EXPECT_EQ(topics, std::vector<int>{493});
}
