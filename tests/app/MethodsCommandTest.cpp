// The methods command of the frame: the question, then per enabled method the constant-k window (non-Haldanian
// methods), the progress and summary in the text window and the chart, with the constants replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/AppState.h"
#include "app/TextForm.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/windows/CalCosForm.h"
#include "profile/windows/ConvertkForm.h"

using namespace common;
using namespace profile;
using namespace app;

namespace {

class MethodsCommand : public MainWindowTest {
protected:
    void Open(int language) {
        Start(language);
        ShowFrame();
    }
};

TEST_F(MethodsCommand, CancelLeavesTheMethodsAsTheyWere) {
    Open(1);
    const float m0 = DecoMethodTable.M0[1][0];
    GasMixtureTable.InertComponent = GasHelium;
    vcl::modal::Answer(vcl::mrCancel);
    MainForm->FileMetodsItem.Click();
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].title, "Dialog window");
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Do you want to check the numerical constants that unambiguously define several the possible usable "
              "mathematical methods to use for the calculation of the decompression employ to you in this program?");
    EXPECT_EQ(DecoMethodTable.M0[1][0], m0);
    EXPECT_EQ(GasMixtureTable.InertComponent, GasHelium);
}

TEST_F(MethodsCommand, EveryEnabledMethodShowsItsSummaryAndChart) {
    Open(0);
    // Only two methods, to keep the run short: Haldanian 1 and non-Haldanian 12.
    for (int m = 0; m < MethodCapacity; ++m)
        DecoMethodTable.MethodEnabled[m] = m == 1 || m == 12;
    GasMixtureTable.InertComponent = GasHelium;
    profile::DiveState().CurrentMixture = 32;
    profile::DiveState().DiveParameters.InertFraction = 0.68f;
    profile::DiveState().DiveParameters.MixtureName = "NN32";
    const std::string name1 = DecoMethodTable.MethodName[1], name12 = DecoMethodTable.MethodName[12];

    std::vector<std::string> shown;
    auto record = [&shown](vcl::ModalRequest& r) {
        auto* form = dynamic_cast<vcl::TForm*>(r.subject);
        shown.push_back(form ? form->Name() + ": " + form->Caption() : r.title);
        return vcl::mrOk;
    };
    vcl::modal::Script(record);  // the question
    // Method 1: the summary in the text window, no longer in progress mode and with its lines, then the chart.
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, TextForm);
        EXPECT_FALSE(app::State().Shared.OptionFlags.TextViewerProgressMode);
        EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
        EXPECT_EQ(TextForm->RichEditText.Lines().Count(), 48);
        EXPECT_EQ(TextForm->RichEditText.Lines()[30], " 4\t12.0\t163.00\t162.83\t  0.10\t 10.0\t0.0\t");
        EXPECT_EQ(TextForm->Hint(), "|Premi il pulsante di chiusura di questa finestra per continuare ...");
        EXPECT_EQ(app::State().Frame.ViewerSaveName, name1);
        return record(r);
    });
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(app::State().Shared.ProgramPaths.ChartFileName, name1);
        EXPECT_EQ(CalCosForm->Hint(), "|Premi il pulsante di chiusura di questa finestra per continuare ...");
        return record(r);
    });
    // Method 12: the constant-k window first.
    for (int i = 0; i < 3; ++i)
        vcl::modal::Script(record);
    MainForm->FileMetodsItem.Click();

    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Rispondi a questa domanda",
                         "TextForm: Riepilogo delle costanti usate nel " + name1,
                         "CalCosForm: Riepilogo dei valori M usati nel " + name1,
                         "ConvertkForm: Finestra di calcolo delle costanti k nel metodo non Haldaniano",
                         "TextForm: Riepilogo delle costanti usate nel " + name12,
                         "CalCosForm: Riepilogo dei valori M usati nel " + name12,
                     }));
    EXPECT_EQ(GasMixtureTable.InertComponent, GasNitrogen);
    // New profiles breathe air again, all of it.
    EXPECT_EQ(profile::DiveState().CurrentMixture, MixtureAir);
    EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.InertFraction, 0.78f);
    EXPECT_EQ(profile::DiveState().DiveParameters.MixtureName, "Aria");
    EXPECT_NEAR(DecoMethodTable.M0[1][0], 3.274, 0.0005);
    EXPECT_EQ(profile::State().MethodConstantsResults.ConstantsMethod, 12);
    // The progress window was closed when its bar was full.
    EXPECT_EQ(TextForm->ProgressBarText.Position(), TextForm->ProgressBarText.Max());
}

// A French user whose mixtures were described before the language was chosen: the summary speaks French all
// through (the method's description, air's composition), and the open dive's mixture text is left as it was.
TEST_F(MethodsCommand, TheSummarySpeaksTheLanguageOfTheMomentAndKeepsTheDivesMixtureText) {
    Open(0);
    DescribeMixtureList();  // in Italian, as at the first start before the choice
    shared::State().Language.LanguageIndex = 2;
    for (int m = 0; m < MethodCapacity; ++m)
        DecoMethodTable.MethodEnabled[m] = m == 1;
    profile::State().Main.MixtureDescriptionText = "32.00%O2 68.00%N2 ";
    std::string summary;
    vcl::modal::Answer(vcl::mrOk);  // the question
    vcl::modal::Script([&](vcl::ModalRequest&) {
        summary = TextForm->RichEditText.Lines().Text();
        return vcl::mrOk;
    });
    vcl::modal::Answer(vcl::mrOk);  // the chart
    MainForm->FileMetodsItem.Click();
    EXPECT_NE(summary.find("Mélange respiratoire utilisée"), std::string::npos) << summary;
    for (const char* italian : {"Miscela", "applicato", "ossigeno", "azoto"})
        EXPECT_EQ(summary.find(italian), std::string::npos) << italian;
    EXPECT_EQ(profile::State().Main.MixtureDescriptionText, "32.00%O2 68.00%N2 ");
}

}  // namespace
