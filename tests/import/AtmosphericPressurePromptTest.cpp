// The atmospheric pressure prompt of an imported dive: shown in diagnostic mode only, read in bar, kept within
// its range.
#include <gtest/gtest.h>

#include "common/Introduction.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/roads/AtmosphericPressurePrompt.h"
#include "import/windows/TextLineDialog.h"
#include "support/fixture.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace {

// Each test gets a fresh dialog form and starts with diagnostic mode on, so a test of the silent
// path has to switch the mode off itself.
class AtmosphericPressurePrompt : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The pressure is shown and typed as text, so the separator is fixed for "1.013" and "0.9"
        // to read as intended.
        vcl::SetDecimalSeparator('.');
        shared::State().Language.LanguageIndex = 1;
        vcl::Application().CreateForm(IntroductionForm);
        imports::InstallTextLineDialog();
        shared::State().DiagnosticMode = true;
    }
    void TearDown() override {
        delete IntroductionForm;
        IntroductionForm = nullptr;
        PelagorTest::TearDown();
    }
    // The question answered yes and `typed` put into the dialog's field (nothing typed when empty).
    static void Answer(const std::string& typed) {
        // Two steps are queued in the order the prompt uses them: the yes to the question, then
        // the script that acts while the dialog is open.
        vcl::modal::Answer(vcl::mrOk);
        vcl::modal::Script([typed](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, IntroductionForm);
            EXPECT_EQ(IntroductionForm->Caption(), "Insert the value of the atmospheric pressure");
            EXPECT_EQ(IntroductionForm->Edit.Text(), "1.013");
            if (!typed.empty())
                IntroductionForm->Edit.SetText(typed);
            return vcl::mrOk;
        });
    }
};

}  // namespace

TEST_F(AtmosphericPressurePrompt, OutsideDiagnosticModeNothingIsAsked) {
    shared::State().DiagnosticMode = false;
    EXPECT_FLOAT_EQ(AskAtmosphericPressure(1.033f), 1.033f);
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(AtmosphericPressurePrompt, TheTypedBarIsKeptOnlyWithinItsRange) {
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_FLOAT_EQ(AskAtmosphericPressure(1.033f), 1.033f);
    EXPECT_EQ(vcl::modal::Records().back().text,
              "The value of the atmospheric pressure is 1.013 bar.\n\nDo you want to modify it now?");
    // Typed bar is multiplied by 1.019718726868986 to give kg/cm²: 0.9 becomes about 0.9177 and is
    // taken, 0.5 becomes about 0.5099 and falls under the range. The text 1.013 would convert to
    // about 1.03298, so getting exactly 1.033 back shows that an unedited field is not converted.
    struct Case {
        const char* typed;
        float expected;
    } cases[] = {
        {"", 1.033f},  // the field left as shown
        {"0.9", static_cast<float>(0.9 * 1.019718726868986)},
        {"1.013", 1.033f},  // the text shown: unchanged
        {"1.0129", static_cast<float>(1.0129 * 1.019718726868986)},
        {"1.02", 1.033f},  // 1.0401 kg/cm²: not below 1.033
        {"0.5", 1.033f},
    };
    for (const Case& c : cases) {
        Answer(c.typed);
        EXPECT_FLOAT_EQ(AskAtmosphericPressure(1.033f), c.expected) << c.typed;
    }
    // Every case queued two steps, so an empty queue shows that refused values also went through
    // both question and dialog.
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
}

TEST_F(AtmosphericPressurePrompt, WithoutTheInputDialogTheProposedPressureStays) {
    imports::AskTextLineHook() = nullptr;
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FLOAT_EQ(AskAtmosphericPressure(1.033f), 1.033f);
    EXPECT_EQ(vcl::modal::Records().size(), 1u);  // the question only
}
