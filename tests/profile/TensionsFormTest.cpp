// The initial tissue tensions editor: its numbers on their own, then the window shown modally through the
// script, with its bars moved and its focus changed as the user would.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "common/Language.h"
#include "profile/DecoMethods.h"
#include "profile/ProfileMain.h"
#include "profile/TensionBars.h"
#include "profile/TensionsForm.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace vcl;

namespace {

constexpr int kHld5 = 1;      // 5 compartments
constexpr int kZhL12 = 4;     // 16 compartments, the first of 2.65 minutes
constexpr int kDpl8 = 12;     // 8 compartments, M0 of compartment 5 is 1.908 kg/cm²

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
        ShowInitialTensionsEditor(*main);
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

TEST_F(TensionsEditor, FocusProbe) {
    std::vector<std::string> log;
    Show(kHld5, [&](TTensionsForm& f) {
        log.push_back(f.TrackBar(1).Focused() ? "bar1 focused" : "bar1 not focused");
        f.TrackBar(3).SetFocus();
        f.TrackBar(3).SetPosition(-70);
        f.TrackBar(5).SetFocus();
        log.push_back(std::to_string(main->AirInertTension[2]));
    });
    for (auto& s : log)
        std::cout << s << "\n";
}
