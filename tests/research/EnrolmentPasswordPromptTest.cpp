// The enrolment import's question for a protected diver's password, in the personal password window.
#include <gtest/gtest.h>

#include <string>

#include "common/SharedState.h"
#include "research/records/ResearchState.h"
#include "research/windows/EnrolmentPasswordPrompt.h"
#include "research/windows/diver/PasswordDlgPersonal.h"
#include "support/fixture.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

class EnrolmentPasswordPrompt : public PelagorTest {
protected:
    void TearDown() override {
        vcl::Free(PasswordDlgPersonal);
        PasswordDlgPersonal = nullptr;
        PelagorTest::TearDown();
    }
    // Types `typed` and presses OK, or Cancel.
    static void Answer(const std::string& typed, bool ok) {
        vcl::modal::Script([=](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, PasswordDlgPersonal);
            EXPECT_EQ(PasswordDlgPersonal->Caption(), "Digita la password personale");
            EXPECT_EQ(PasswordDlgPersonal->Label1.Caption(), "Sub ROSSI ANNA");
            PasswordDlgPersonal->Password.SetText(typed);
            (ok ? PasswordDlgPersonal->OKBtn : PasswordDlgPersonal->CancelBtn).Click();
            return int(vcl::mrNone);
        });
    }
};

}  // namespace

TEST_F(EnrolmentPasswordPrompt, AsksInEnterModeForTheImportedDiverAndPutsTheCurrentDiverBack) {
    shared::State().CurrentDiverSlots.DiverKey = "BIANCHI LUCA 1960-01-01";
    research::State().Diver.ChoosePasswordMode = true;  // whatever its users left, the question is in enter mode
    // Without the window the import is told so and nothing is typed.
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(EnterPersonalPasswordInWindow("ROSSI ANNA 1970-05-21"), "");
    EXPECT_EQ(vcl::modal::Records().back().text, "No window is installed for the personal password.");

    PasswordDlgPersonal = new TPasswordDlgPersonal;
    Answer("segreto", true);
    EXPECT_EQ(EnterPersonalPasswordInWindow("ROSSI ANNA 1970-05-21"), "segreto");
    Answer("segreto", false);
    EXPECT_EQ(EnterPersonalPasswordInWindow("ROSSI ANNA 1970-05-21"), "");
    EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, "BIANCHI LUCA 1960-01-01");
    EXPECT_TRUE(research::State().Diver.ChoosePasswordMode);
    EXPECT_EQ(research::State().Diver.EnteredPersonalPassword, "");
}
