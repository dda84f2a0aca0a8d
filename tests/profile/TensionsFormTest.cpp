// The initial tissue tensions editor: its numbers on their own, then the window shown modally through the
// script, with its bars moved and its focus changed as the user would.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <memory>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileMain.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/TensionBars.h"
#include "profile/windows/charts/TensionsForm.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace common;
using namespace profile;

namespace {

constexpr int kHld5 = 1;   // 5 compartments
constexpr int kZhL12 = 4;  // 16 compartments, the first of 2.65 minutes
constexpr int kDpl8 = 12;  // 8 compartments, M0 of compartment 5 is 1.908 kg/cm²

class TensionsEditor : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        form = std::make_unique<TTensionsForm>();
        TensionsForm = form.get();
        main = std::make_unique<ProfileMainMembers>();
        main->InitialTensionPatm = 1.033f;
    }
    void TearDown() override {
        TensionsForm = nullptr;
        form.reset();
        PelagorTest::TearDown();
    }
    // Shows the editor for method m through the modal seam; `step` acts on the open window.
    void Show(int m, const std::function<void(TTensionsForm&)>& step) {
        main->InitialTensionMethod = m;
        modal::Script([&](ModalRequest& request) {
            EXPECT_EQ(request.kind, ModalKind::Form);
            auto& f = *static_cast<TTensionsForm*>(request.subject);
            step(f);
            return mrNone;
        });
        ShowTensionsEditor(*main);
        EXPECT_EQ(modal::PendingSteps(), 0u);
    }
    std::unique_ptr<TTensionsForm> form;
    std::unique_ptr<ProfileMainMembers> main;
};

}  // namespace

TEST(TensionBars, PositionsTextsAndPlaces) {
    // A tension is put on a bar truncated toward zero and held within the range.
    EXPECT_EQ(TensionToBarPosition(0.70f), -69);
    EXPECT_EQ(TensionToBarPosition(1.0f), -100);
    EXPECT_EQ(TensionToBarPosition(4.5f), -412);
    EXPECT_EQ(TensionToBarPosition(-0.3f), 0);
    EXPECT_FLOAT_EQ(BarPositionTension(-100), 1.0f);
    EXPECT_FLOAT_EQ(BarPositionTension(0), 0.0f);
    SetDecimalSeparator('.');
    EXPECT_EQ(BarTensionText(-100), "0.980");
    EXPECT_EQ(BarTensionText(0), "0");
    EXPECT_EQ(BarPercentText(-100, 1.908f), "52.4%");
    EXPECT_FALSE(BarExceedsMValue(-190, 1.908f));
    EXPECT_TRUE(BarExceedsMValue(-191, 1.908f));
    EXPECT_EQ(TensionBarGap(350, 16), 7);
    EXPECT_EQ(TensionBarGap(350, 5), 46);
    EXPECT_EQ(PercentLabelTop(13, 168, 0), 169);
    EXPECT_EQ(PercentLabelTop(13, 168, -412), 0);
    EXPECT_EQ(FirstChars("1.01302", 5), "1.013");
    EXPECT_EQ(FirstChars("1", 5), "1");
    const Text3 caption = CompartmentTensionCaption(2.65f, 1.033f);
    EXPECT_EQ(caption.It, "Tensione nel cpt 2' espressa in bar (Pressione atmosferica 1.013 bar)");
    EXPECT_EQ(caption.En, "Tension in the cpt 2' expressed in bar (Environmental pressure 1.013 bar)");
    EXPECT_EQ(caption.Fr, "Tension dans le cpt2' exprimée en bar (Pression atmosphérique 1.013 bar)");
    // The system's separator goes into every decimal text.
    SetDecimalSeparator(',');
    EXPECT_EQ(BarTensionText(-100), "0,980");
    EXPECT_EQ(BarPercentText(-100, 1.908f), "52,4%");
}

TEST_F(TensionsEditor, ShowsOneBarPerCompartmentOfTheMethodSpreadAcrossTheBox) {
    const struct { int method, shown, gap; } cases[] = {{kHld5, 5, 46}, {kZhL12, 16, 7}, {kDpl8, 8, 26}};
    for (const auto& c : cases) {
        Show(c.method, [&](TTensionsForm& f) {
            EXPECT_EQ(f.BarGap, c.gap) << c.method;
            for (int k = 1; k <= TTensionsForm::BarCount; ++k) {
                EXPECT_EQ(f.TrackBar(k).Visible(), k <= c.shown) << c.method << "/" << k;
                EXPECT_EQ(f.Button(k).Visible(), k <= c.shown) << c.method << "/" << k;
            }
            EXPECT_EQ(f.TrackBar(2).Left(), c.gap + c.gap + 14);
            EXPECT_EQ(f.Button(2).Left(), f.TrackBar(2).Left());
            EXPECT_EQ(f.Button(2).Caption(), "2");
            EXPECT_EQ(f.TrackBar(1).Min(), -412);
            EXPECT_EQ(f.TrackBar(1).Max(), 0);
            // Bar 1 has the focus at the end of the activation, and bar 1's texts show.
            EXPECT_TRUE(f.TrackBar(1).Focused());
            EXPECT_EQ(f.CurrentCompartment, 1);
            f.SpeedButton1.Click();
        });
    }
}

TEST_F(TensionsEditor, BarsShowTheirTensionInBarAndInPerCentOfM0WithTheCompartmentInTheCaption) {
    SetDecimalSeparator('.');
    ASSERT_FLOAT_EQ(DecoMethodTable.M0[kDpl8][4], 1.908f);
    main->FirstGasInertTension.fill(0.70f);
    main->FirstGasInertTension[4] = 1.0f;
    Show(kDpl8, [&](TTensionsForm& f) {
        EXPECT_EQ(f.Caption(), "Stato iniziale delle tensioni per il metodo Dpl8");
        EXPECT_EQ(f.SpeedButton1.Caption(), "Passa al metodo successivo ->");
        EXPECT_EQ(f.TrackBar(1).Position(), -69);
        EXPECT_EQ(f.TrackBar(5).Position(), -100);
        f.Button(5).Click();
        EXPECT_TRUE(f.TrackBar(5).Focused());
        EXPECT_EQ(f.CurrentCompartment, 5);
        EXPECT_EQ(f.LabelCpt.Caption(), "0.980");
        EXPECT_EQ(f.LabelPer.Caption(), "52.4%");
        EXPECT_EQ(f.LabelPer.Top(), PercentLabelTop(f.TrackBar(5).Top(), f.TrackBar(5).Height(), -100));
        EXPECT_EQ(f.GroupBox1.Caption(), "Tensione nel cpt " +
                                             IntToStr(static_cast<long long>(DecoMethodTable.HalfTime[kDpl8][4])) +
                                             "' espressa in bar (Pressione atmosferica 1.013 bar)");
        // The user moves it: the labels follow.
        f.TrackBar(5).SetPosition(-150);
        EXPECT_EQ(f.LabelCpt.Caption(), "1.470");
        EXPECT_EQ(f.AcceptedPosition[5], -150);
        f.SpeedButton1.Click();
    });

    shared::State().Language.LanguageIndex = 1;
    LocaliseMethodNames(kZhL12);  // as the main window does at start
    Show(kZhL12, [&](TTensionsForm& f) {
        EXPECT_EQ(f.Caption(), "Initial state of the tensions for the method BhlZhL12");
        EXPECT_EQ(f.GroupBox1.Caption(), "Tension in the cpt 2' expressed in bar (Environmental pressure 1.013 bar)");
        f.SpeedButton1.Click();
    });
}

TEST_F(TensionsEditor, ATensionAboveM0IsPutBackToTheLastAcceptedPositionOfThatCompartmentNumber) {
    // First showing: nothing accepted yet, so a tension above M0 lands at 0; a negative one at the bottom.
    main->FirstGasInertTension.fill(0.5f);
    main->FirstGasInertTension[0] = 4.5f;
    main->FirstGasInertTension[1] = -0.3f;
    Show(kDpl8, [&](TTensionsForm& f) {
        EXPECT_EQ(f.TrackBar(1).Position(), 0);
        EXPECT_EQ(f.TrackBar(2).Position(), 0);
        EXPECT_EQ(f.TrackBar(3).Position(), -50);
        // The user pulls bar 5 past its M0 (1.908): it returns to where it was.
        f.TrackBar(5).SetPosition(-120);
        f.TrackBar(5).SetPosition(-191);
        EXPECT_EQ(f.TrackBar(5).Position(), -120);
        f.TrackBar(1).SetPosition(-130);
        f.SpeedButton1.Click();
    });
    EXPECT_FLOAT_EQ(main->AirInertTension[0], 1.3f);
    EXPECT_FLOAT_EQ(main->AirInertTension[4], 1.2f);
    // Another method, another showing: compartment 1's last accepted position comes back.
    main->FirstGasInertTension[0] = 4.5f;
    Show(kHld5, [&](TTensionsForm& f) {
        EXPECT_EQ(f.TrackBar(1).Position(), -130);
        f.SpeedButton1.Click();
    });
}

TEST_F(TensionsEditor, LeavingABarStoresItsTensionAndThePassButtonStoresEveryBar) {
    main->FirstGasInertTension.fill(0.5f);
    Show(kHld5, [&](TTensionsForm& f) {
        main->AirInertTension.fill(9.0f);
        f.TrackBar(3).SetFocus();
        f.TrackBar(3).SetPosition(-70);
        EXPECT_FLOAT_EQ(main->AirInertTension[2], 9.0f);
        std::vector<float> seenOnEntry;
        // The window outlives this step: its own handler comes back before the vector the stand-in fills goes.
        const vcl::TNotifyEvent own = f.TrackBar(5).OnEnter;
        f.TrackBar(5).OnEnter = [&](TObject*) {
            seenOnEntry.push_back(main->AirInertTension[2]);
            f.TrackBarEnter(5);
        };
        f.Button(5).Click();
        f.TrackBar(5).OnEnter = own;
        EXPECT_EQ(seenOnEntry, std::vector<float>{0.70f});
        EXPECT_EQ(f.CurrentCompartment, 5);
        EXPECT_FLOAT_EQ(main->AirInertTension[3], 9.0f);  // bar 4 was never left
        // The close box: only the bars left so far are stored.
        f.Close();
    });
    EXPECT_FLOAT_EQ(main->AirInertTension[2], 0.70f);
    EXPECT_FLOAT_EQ(main->AirInertTension[3], 9.0f);

    Show(kHld5, [&](TTensionsForm& f) {
        main->AirInertTension.fill(9.0f);
        f.SpeedButton1.Click();
    });
    // All sixteen, the hidden bars with the position they hold.
    for (int c = 0; c < 5; ++c)
        EXPECT_FLOAT_EQ(main->AirInertTension[static_cast<std::size_t>(c)], 0.5f) << c;
    for (int c = 5; c < 16; ++c)
        EXPECT_FLOAT_EQ(main->AirInertTension[static_cast<std::size_t>(c)], 0.0f) << c;
}

TEST_F(TensionsEditor, Screenshot) {
    for (int k = 0; k < 16; ++k)
        main->FirstGasInertTension[static_cast<std::size_t>(k)] = 0.8f + 0.05f * static_cast<float>(k);
    Show(kZhL12, [&](TTensionsForm& f) {
        f.Button(4).Click();
        const QImage shot = f.Window()->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(ToQString(ArtifactDir() + "/initial-tensions-editor.png")));
        f.SpeedButton1.Click();
    });
}
