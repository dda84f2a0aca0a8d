// The check as the methods command runs it, through the windows it is given: the question, the progress window
// while the depths are simulated, the summary and the chart, and what is left for the next profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/windows/CalCosForm.h"
#include "profile/windows/MethodConstantsCheck.h"
#include "profile/windows/MethodConstantsWindows.h"
#include "support/fixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/StdCtrls.h"

using namespace common;
using namespace profile;

namespace {

// A stand-in for the frame's text window.
struct TextWindow : vcl::TForm {
    // The check writes both the progress message and the finished summary into this one text, so a
    // test has to read the progress lines before the summary replaces them.
    vcl::TRichEdit Text{this};
    vcl::TProgressBar Bar{this};
    // The check receives only a pointer to this string and puts the method's name in it, which the
    // summary script reads back.
    std::string SaveName;
};

// Runs the check on method 1 alone, with pressures in bar and a window the test owns, so each box
// and each line of text can be foretold.
class MethodConstantsCheck : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        CopyRevision6Tables();
        shared::State().PressureUnit.UnitIndex = 2;
        ApplyPressureUnit();
        // With a single method enabled, one summary and one chart follow the question. The scripts
        // of the first test are queued for exactly that sequence.
        for (int m = 0; m < MethodCapacity; ++m)
            DecoMethodTable.MethodEnabled[m] = m == 1;
        window = std::make_unique<TextWindow>();
        // The hook is a global that captures this fixture and hands out raw pointers into the
        // window. They stay valid only while the window lives, so the window is created before it.
        ConstantsTextWindow = [this] {
            return ConstantsTextWindowParts{window.get(), &window->Text, &window->Bar, &window->SaveName};
        };
    }
    void TearDown() override {
        // Cleared before the window goes, because the lambda would otherwise dereference a
        // released window and outlive the fixture it captures.
        ConstantsTextWindow = nullptr;
        window.reset();
        // Only a test that shows the chart creates this global form, so it may be null here.
        // Resetting the pointer keeps the next test from seeing a deleted form.
        if (CalCosForm) {
            delete CalCosForm;
            CalCosForm = nullptr;
        }
        PelagorTest::TearDown();
    }
    std::unique_ptr<TextWindow> window;
};

TEST_F(MethodConstantsCheck, ProgressThenSummaryThenChart) {
    shared::State().Language.LanguageIndex = 2;
    CalCosForm = new TCalCosForm();
    // Leftover text from an earlier use. The exact comparison of the progress lines further down
    // holds only if the check empties the window first.
    window->Text.Lines().Add("un ancien texte");
    const std::string name = DecoMethodTable.MethodName[1];
    // What the progress window showed when the loop closed it, its bar full.
    struct {
        std::string caption;
        std::vector<std::string> lines;
        bool progressMode = false;
        vcl::TCursor cursor = vcl::crDefault;
        // Until the first close, max stays at -1, which marks the record as unfilled. The close
        // handler relies on this to tell the two closes apart.
        int position = -1, max = -1;
    } progress;
    // The same window closes twice, once after the progress and once after the summary. The state
    // is copied at the first close, since caption, lines and cursor have changed by the time the
    // check returns.
    window->OnClose = [&](vcl::TObject*, vcl::TCloseAction&) {
        if (progress.max >= 0)
            return;  // the summary's close
        progress.caption = window->Caption();
        for (int l = 0; l < window->Text.Lines().Count(); ++l)
            progress.lines.push_back(window->Text.Lines()[l]);
        progress.progressMode = shared::State().OptionFlags.TextViewerProgressMode;
        progress.cursor = vcl::Screen().Cursor();
        progress.position = window->Bar.Position();
        progress.max = window->Bar.Max();
    };
    // The replies are queued in the order the boxes open: the question, the summary, then the
    // chart. All three must be in place before the check starts, as it runs through to the end in
    // one call.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, window.get());
        EXPECT_EQ(window->Caption(), "Récapitulatif des constantes utilisées dans la " + name);
        EXPECT_EQ(window->Hint(), "|Fermez cette fenêtre pour continuer ...");
        EXPECT_EQ(window->Text.Lines().Count(), 48);
        EXPECT_EQ(window->SaveName, name);
        // Progress mode and the hourglass must both be gone before the summary opens. The values
        // saved at the first close show that they were on during the calculation.
        EXPECT_FALSE(shared::State().OptionFlags.TextViewerProgressMode);
        EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
        return vcl::mrOk;
    });
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, CalCosForm);
        EXPECT_EQ(CalCosForm->Caption(), "Récapitulatif des valeurs M utilisées dans la " + name);
        // The chart's French hint ends with a blank.
        EXPECT_EQ(CalCosForm->Hint(), "|Fermez cette fenêtre pour continuer ... ");
        EXPECT_EQ(shared::State().ProgramPaths.ChartFileName, name);
        return vcl::mrOk;
    });
    AskCheckMethodConstants(nullptr);

    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Voulez-vous controler les constantes numériques qui définissent les "
              "méthodes mathématiques pour le calcul de la décompression utilisées "
              "dans ce programme?");
    EXPECT_EQ(progress.caption, "Calcul des constantes utilisées dans " + name);
    EXPECT_EQ(progress.lines,
              (std::vector<std::string>{
                  "Patientez, le calcul des constantes utilisées dans " + name + " est en cours ...", ""}));
    EXPECT_TRUE(progress.progressMode);
    EXPECT_EQ(progress.cursor, vcl::crHourGlass);
    // A full bar: 16 steps, as many as the stops 4 to 19 (12 m to 57 m, 3 m apart) that the
    // summary of method 1 fills with times.
    EXPECT_EQ(progress.position, 16);
    EXPECT_EQ(progress.max, 16);
    // The stored title is English even though this test runs in French; only the window captions
    // follow the language.
    EXPECT_EQ(profile::State().MethodConstantsResults.ConstantsTitle[1], "Constants elaboration in the " + name);
}

TEST_F(MethodConstantsCheck, DisabledMethodsAreSkippedWithoutAWord) {
    DecoMethodTable.MethodEnabled[1] = 0;
    // The copy is taken after the method is disabled, so a difference found later can only come
    // from the check itself.
    const DecoMethodTableData before = DecoMethodTable;
    vcl::modal::Answer(vcl::mrOk);
    AskCheckMethodConstants(nullptr);
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(DecoMethodTable.M0, before.M0);
    EXPECT_EQ(DecoMethodTable.MethodDescription, before.MethodDescription);
    // Without the frame's text window the computation still runs and leaves its constants.
    DecoMethodTable.MethodEnabled[1] = 1;
    ConstantsTextWindow = nullptr;
    ComputeMethodConstants(1);
    // In kg/cm²; times 0.980665 this is the 3.21 bar that the summary prints for the first
    // compartment.
    EXPECT_NEAR(DecoMethodTable.M0[1][0], 3.274, 0.0005);
    EXPECT_EQ(shared::State().ProgramPaths.ChartFileName, DecoMethodTable.MethodName[1]);
}

}  // namespace
