// The hooks app installs for the general chooser and the diving centres' window, on the started program.
#include <gtest/gtest.h>

#include "app/MainWindowFixture.h"
#include "observations/Chooser.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/DivingForm.h"
#include "research/DiverDialogHooks.h"
#include "research/ElencoAltreSessioni.h"
#include "vcl/Modal.h"

namespace {

class ChooserHooks : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
    }
};

TEST_F(ChooserHooks, AParkedSessionIsChosenInTheChooserAsASession) {
    research::SessionChooserRequest request;
    request.Items = {"GITA", "SECCA"};
    request.Text = "GITA";
    request.Caption = "Puoi aprire una di queste 2 sessioni non completate";
    request.Hint = "Sessione|...";
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, ChoiseForm);
        EXPECT_EQ(ChoiseForm->Purpose, observations::ChooserPurpose::Session);
        EXPECT_EQ(ChoiseForm->ButtonNo.Caption(), "Nuova");
        EXPECT_EQ(ChoiseForm->ComboBox.Items().Lines(), (std::vector<std::string>{"GITA", "SECCA"}));
        ChoiseForm->ComboBox.SetText("SECCA");
        ChoiseForm->ButtonSiClick(ChoiseForm);
        return vcl::mrNone;
    });
    EXPECT_EQ(research::SessionChooserHook()(request), "SECCA");
    EXPECT_EQ(ChoiseForm->Caption(), request.Caption);
}

TEST_F(ChooserHooks, TheDiverRecordsBindingReachesTheDivingCentresControls) {
    std::vector<std::string> captions(127);
    captions[122] = "Professione|La professione del sub";
    const std::vector<research::ControlBinding> bindings = research::DivingCentreBinding(captions);
    research::DiverDialog().DressDivingCentre(bindings);
    ASSERT_FALSE(bindings[3].Hint.empty());
    EXPECT_EQ(DivingForm->ComboBox4.Hint(), bindings[3].Hint);
    EXPECT_EQ(DivingForm->Edit8.CharCase(), bindings[7].UpperCase ? vcl::ecUpperCase : vcl::ecNormal);
}

}  // namespace
