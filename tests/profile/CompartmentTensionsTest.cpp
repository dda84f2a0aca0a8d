#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "HandFilledDocument.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "profile/computation/CompartmentTensions.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/InitialTensionsEditor.h"
#include "profile/windows/charts/TensionsForm.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

class CompartmentTensions : public HandFilledDocument {
protected:
    void SetUp() override {
        HandFilledDocument::SetUp();
        // The editor as the frame creates it: opened unscripted, it fails the test.
        editor = std::make_unique<TTensionsForm>();
        TensionsForm = editor.get();
        profile::InitialTensionsEditorHook() = ShowTensionsEditor;
    }
    void TearDown() override {
        profile::InitialTensionsEditorHook() = nullptr;
        TensionsForm = nullptr;
        editor.reset();
        HandFilledDocument::TearDown();
    }
    long PlaceholderCount(const std::string& call) {
        return std::count(UnsetHookCalls().begin(), UnsetHookCalls().end(), call);
    }
    static long EditorShowings() {
        return std::count_if(vcl::modal::Records().begin(), vcl::modal::Records().end(),
                             [](const vcl::ModalRecord& r) { return r.kind == vcl::ModalKind::Form; });
    }
    std::unique_ptr<TTensionsForm> editor;
    std::string ExistingFile(const std::string& name) { return WriteText(Scratch(name), "x"); }
};

constexpr int kZhL = 9;    // 16 compartments
constexpr int kDpl8 = 12;  // non-Haldanian, 8 compartments

}  // namespace

TEST_F(CompartmentTensions, AirAtSeaLevelStartsAtInspiredNitrogenAndStaysThere) {
    ComputeInitialTensions(*doc);
    for (int m = 0; m < MethodCapacity; ++m) {
        for (int c = 0; c < DecoMethodTable.CompartmentCount[m]; ++c) {
            const float expected = DecoMethodTable.MethodEnabled[m] ? 0.80574f : 0.0f;
            ASSERT_FLOAT_EQ(doc->CompartmentTension[m][c][0], expected) << m << "/" << c;
        }
    }
    // Sample 0's derived values at the site.
    EXPECT_FLOAT_EQ(doc->CompartmentMValue[kZhL][3][0], DecoMethodTable.M0[kZhL][3]);
    EXPECT_FLOAT_EQ(doc->CompartmentMargin[kZhL][3][0], DecoMethodTable.M0[kZhL][3] - 0.80574f);
    EXPECT_FLOAT_EQ(doc->TensionScaleFraction[kZhL][3][0], (10 - 0.80574f) / 10);
    EXPECT_FLOAT_EQ(doc->M0ScaleFraction[kZhL][3], (10 - DecoMethodTable.M0[kZhL][3]) / 10);
    // Tolerated tensions of levels 0 to MaxStopCount - 2 (method 2: six stops, levels 0 to 4).
    EXPECT_FLOAT_EQ(doc->ToleratedTensionByLevel[2][0][4], MValueAtPressure(2, 0, 1.033f + 4 * 0.3078f));
    EXPECT_EQ(doc->ToleratedTensionByLevel[2][0][5], 0);
    EXPECT_FLOAT_EQ(doc->ToleratedTensionByLevel[kZhL][0][14], MValueAtPressure(kZhL, 0, 1.033f + 14 * 0.3078f));

    for (int s = 1; s < 5; ++s)
        UpdateTensions(*doc, s);
    EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][0][4], 0.80574f);
    EXPECT_EQ(doc->CompartmentTensionRate[kZhL][0][4], 0);
    EXPECT_FLOAT_EQ(doc->CompartmentMValuePercent[kZhL][0][4], 0.80574f / 3.321f * 100);
}

TEST_F(CompartmentTensions, TrapezoidalStepReachesTheInspiredPressureInOneStepWithKOfTwo) {
    ComputeInitialTensions(*doc);
    DecoMethodTable.K[kZhL][0] = 2.0f / 60;  // k x interval = 2
    const float p = DepthPressure(30);
    for (int s = 1; s < 3; ++s)
        doc->SampleAmbientPressure[s] = p;
    UpdateTensions(*doc, 1);
    // Half way: the mean inspired pressure of the descent.
    EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][0][1], 0.78f * (1.033f + p) / 2);
    UpdateTensions(*doc, 2);
    EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][0][2], 0.78f * p);
    // A slower compartment takes the trapezoidal, not the exponential, step.
    const double k = DecoMethodTable.K[kZhL][1] * 60.0;
    const double drive = 0.78 * (1.033 + p);
    EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][1][1], (k * (drive - 0.80574) + 2 * 0.80574) / (k + 2));
    EXPECT_FLOAT_EQ(doc->SamplePressureRate[1], (p - 1.033f) / 60);
    EXPECT_FLOAT_EQ(doc->CompartmentInspiredExcess[kZhL][1][1], 0.78f * p - doc->CompartmentTension[kZhL][1][1]);
    EXPECT_FLOAT_EQ(doc->CompartmentLagBehindFirst[kZhL][1][1],
                    doc->CompartmentTension[kZhL][0][1] - doc->CompartmentTension[kZhL][1][1]);
}

TEST_F(CompartmentTensions, NonHaldanianCompartmentsFollowTheFirstOne) {
    ComputeInitialTensions(*doc);
    // The first compartment held at 1.0 while the diver breathes 0.78 x 2; the second starts at 1.2.
    for (int m : {kZhL, kDpl8}) {
        DecoMethodTable.K[m][0] = 0;
        doc->CompartmentTension[m][0][0] = 1.0f;
        doc->CompartmentTension[m][1][0] = 1.2f;
    }
    doc->SampleAmbientPressure[0] = doc->SampleAmbientPressure[1] = 2.0f;
    UpdateTensions(*doc, 1);
    EXPECT_FLOAT_EQ(doc->CompartmentTension[kDpl8][0][1], 1.0f);
    EXPECT_LT(doc->CompartmentTension[kDpl8][1][1], 1.2f);
    EXPECT_GT(doc->CompartmentTension[kDpl8][1][1], 1.0f);
    EXPECT_GT(doc->CompartmentTension[kZhL][1][1], 1.2f);
}

TEST_F(CompartmentTensions, LeadingCompartmentIsTheLowestGivingOffGasWithTheSmallestMargin) {
    ComputeInitialTensions(*doc);
    // Frozen tensions; compartments 2 and 3 made alike so that their margins tie.
    DecoMethodTable.K[kZhL].fill(0);
    DecoMethodTable.M0[kZhL][3] = DecoMethodTable.M0[kZhL][2];
    DecoMethodTable.DM[kZhL][3] = DecoMethodTable.DM[kZhL][2];
    for (int c = 0; c < 16; ++c)
        doc->CompartmentTension[kZhL][c][0] = DecoMethodTable.M0[kZhL][c] - 0.5f;
    doc->CompartmentTension[kZhL][2][0] = doc->CompartmentTension[kZhL][3][0] = DecoMethodTable.M0[kZhL][2] - 0.1f;
    UpdateTensions(*doc, 1);
    EXPECT_EQ(doc->MethodLeadingCompartment[kZhL][1], 2);
    EXPECT_FLOAT_EQ(doc->MethodMinimumMargin[kZhL][1], doc->CompartmentMargin[kZhL][2][1]);

    // Nothing gives off gas: compartment 0 leads with its own margin.
    for (int c = 0; c < 16; ++c)
        doc->CompartmentTension[kZhL][c][1] = 0.5f;
    UpdateTensions(*doc, 2);
    EXPECT_EQ(doc->MethodLeadingCompartment[kZhL][2], 0);
    EXPECT_FLOAT_EQ(doc->MethodMinimumMargin[kZhL][2], DecoMethodTable.M0[kZhL][0] - 0.5f);
}

TEST_F(CompartmentTensions, LoadedTensionsAndSmallerLoadedMValuesReplaceMethod8s) {
    EnableOnly({8});
    ComputeInitialTensions(*doc);
    main->LoadedTension.at(8, 0, 1) = 1.5f;
    main->LoadedMValue.at(8, 0, 1) = 2.0f;  // smaller than 3.035: used
    main->LoadedMValue.at(8, 1, 1) = 9.0f;  // larger: ignored
    UpdateTensions(*doc, 1);
    EXPECT_EQ(doc->CompartmentTension[8][0][1], 1.5f);
    EXPECT_FLOAT_EQ(main->LoadedTensionRatio.at(8, 0, 1), 1.5f / 0.80574f);
    EXPECT_EQ(doc->CompartmentMValue[8][0][1], 2.0f);
    EXPECT_FLOAT_EQ(main->LoadedMValueRatio.at(8, 0, 1), 2.0f / DecoMethodTable.M0[8][0]);
    EXPECT_FLOAT_EQ(doc->CompartmentMValue[8][1][1], DecoMethodTable.M0[8][1]);
    EXPECT_EQ(main->LoadedMValueRatio.at(8, 1, 1), 0);
    // The percentage stays against the method's own M-value.
    EXPECT_FLOAT_EQ(doc->CompartmentMValuePercent[8][0][1], 1.5f / DecoMethodTable.M0[8][0] * 100);
}

TEST_F(CompartmentTensions, TheQuestionIsAskedOnlyForAFreshProfileWithoutStateFiles) {
    struct Case {
        const char* name;
        bool tracing, reopen, chained, imported, xml;
        bool asked;
    } cases[] = {
        {"traced", true, false, false, false, false, true},
        {"reopened import", false, true, false, false, false, true},
        {"opened file", false, false, false, false, false, false},
        {"chained state", true, false, true, false, false, false},
        {"imported state", true, false, false, true, false, false},
        {"xml tensions", true, false, false, false, true, false},
    };
    // The question is on offer: manual tensions and diagnostic mode on, no dive-computer table.
    shared::State().OptionFlags.ManualInitialTensions = true;
    shared::State().DiagnosticMode = true;
    for (const Case& c : cases) {
        UnsetHookCalls().clear();
        vcl::modal::ClearRecords();
        if (c.asked)
            vcl::modal::Answer(vcl::mrCancel);
        main->InitialTensionMatrix[kZhL][0] = 0.1f;
        main->SetInitialTensionsRequested = 1;
        doc->TracingMode = c.tracing ? 1 : 0;
        main->ReopenAfterImport = c.reopen;
        main->ChainedStateFile = c.chained ? ExistingFile("chained.txt") : "";
        main->ImportedProfileFile = c.imported ? ExistingFile("imported.txt") : "";
        main->XmlTensionsImported = c.xml;
        ComputeInitialTensions(*doc);
        EXPECT_EQ(vcl::modal::Records().size(), c.asked ? 1u : 0u) << c.name;
        EXPECT_EQ(main->SetInitialTensionsRequested, 0) << c.name;
        EXPECT_EQ(main->ReopenAfterImport, 0) << c.name;
        EXPECT_EQ(main->XmlTensionsImported, 0) << c.name;
        // The state files are used once; the chained dive starts from the matrix it left.
        EXPECT_FALSE(std::filesystem::exists(Scratch("chained.txt"))) << c.name;
        EXPECT_FALSE(std::filesystem::exists(Scratch("imported.txt"))) << c.name;
        EXPECT_EQ(main->ImportedProfileFile, "") << c.name;
        EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][0][0], 0.80574f + 0.1f) << c.name;
        EXPECT_EQ(EditorShowings(), 0) << c.name;
    }
}

TEST_F(CompartmentTensions, TensionsSetByHandOpenTheEditorOncePerMethodAtSampleZero) {
    EnableOnly({2, kZhL});
    doc->TracingMode = 1;
    // The user answers that the tensions are known, for both profiles below.
    shared::State().OptionFlags.ManualInitialTensions = true;
    shared::State().DiagnosticMode = true;
    std::vector<std::string> shown;
    // Each showing: every bar of the method to 1 kg/cm², then the pass button.
    const vcl::ModalStep setAllToOne = [&](vcl::ModalRequest& request) {
        auto& f = *static_cast<TTensionsForm*>(request.subject);
        shown.push_back(f.Caption());
        for (int k = 1; k <= TTensionsForm::BarCount; ++k)
            f.TrackBar(k).SetPosition(-100);
        f.SpeedButton1.Click();
        return vcl::mrNone;
    };
    // Yes to the question, then the editor of each method.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Script(setAllToOne);
    vcl::modal::Script(setAllToOne);
    ComputeInitialTensions(*doc);
    EXPECT_EQ(shown, (std::vector<std::string>{"Stato iniziale delle tensioni per il metodo Usn6",
                                               "Stato iniziale delle tensioni per il metodo Bh16"}));
    for (int c = 0; c < 16; ++c)
        EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][c][0], 1.0f) << c;
    EXPECT_FLOAT_EQ(main->InitialTensionMatrix[kZhL][0], 1.0f - 0.80574f);
    for (int s = 1; s < 4; ++s)
        UpdateTensions(*doc, s);
    EXPECT_EQ(EditorShowings(), 2);

    // A first gas of nitrox: the tension set is the whole tension, the offset to air included.
    UnsetHookCalls().clear();
    main->InitialTensionMatrix[kZhL][0] = 0;
    for (int s = 0; s < ProfileSamples; ++s)
        doc->NitrogenFraction(s) = 0.68f;
    doc->TracingMode = 1;
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Script(setAllToOne);
    vcl::modal::Script(setAllToOne);
    ComputeInitialTensions(*doc);
    EXPECT_NEAR(main->InitialTensionOffset[kZhL][0], 0.1033f, 1e-6);
    EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][0][0], 1.0f);
}

// The computation reaches the editor only through its hook: with none installed it says so and keeps the tensions
// of air, as it does when the editor is passed over.
TEST_F(CompartmentTensions, WithoutAnInstalledEditorAFindingSaysSoAndTheTensionsOfAirStay) {
    profile::InitialTensionsEditorHook() = nullptr;
    EnableOnly({2, kZhL});
    doc->TracingMode = 1;
    shared::State().OptionFlags.ManualInitialTensions = true;
    shared::State().DiagnosticMode = true;
    std::vector<std::string> findings;
    ScopedReporter collect([&](const Finding& f) { findings.push_back(f.Text.En); });
    vcl::modal::Answer(vcl::mrOk);
    ComputeInitialTensions(*doc);
    EXPECT_EQ(findings, std::vector<std::string>(2, "No window is installed for the initial tensions."));
    EXPECT_EQ(EditorShowings(), 0);
    EXPECT_FLOAT_EQ(main->InitialTensionMatrix[kZhL][0], 0.0f);
    EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][0][0], 0.80574f);
}

TEST_F(CompartmentTensions, DiveComputerTablesGiveTheTensionsWithoutTheEditor) {
    EnableOnly({2});
    doc->TracingMode = 1;
    // With a dive-computer table the tensions count as known without a question.
    shared::State().OptionFlags.ManualInitialTensions = true;
    DiveComputerTensions& computer = profile::State().DiveComputerTensions;
    computer.Table8.fill(0.95f);
    computer.Table10.fill(0.9f);
    ComputeInitialTensions(*doc);
    EXPECT_EQ(EditorShowings(), 0);
    // Table B wins over table A.
    for (int c = 0; c < 6; ++c)
        EXPECT_FLOAT_EQ(doc->CompartmentTension[2][c][0], 0.9f) << c;
    // Table A's compartments are used once; its header entries stay.
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(computer.Table8[i], 0) << i;
    EXPECT_EQ(computer.Table8[0], 0.95f);
    EXPECT_EQ(computer.Table10[3], 0.9f);
}

TEST_F(CompartmentTensions, SimulatedAscentToAltitudeStartsAtSeaLevelAirAndTellsItOnce) {
    SetSite(0.7f);
    main->AltitudeAscentProfile = 1;
    // The figures are written as the system writes numbers.
    vcl::SetDecimalSeparator(',');
    ComputeInitialTensions(*doc);
    EXPECT_EQ(main->AltitudeAscentNoticeShown, 1);
    const std::string notice = " - La salita immediata in alta quota è solo simulata! (Ten. Ini. da 0,53 a 0,79 bar)";
    EXPECT_EQ(main->CaptionAppendix, notice);
    EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][5][0], 0.80587f);
    ComputeInitialTensions(*doc);
    EXPECT_EQ(main->CaptionAppendix, notice);

    // Without the simulated ascent the site's own air tension is used.
    main->AltitudeAscentProfile = 0;
    ComputeInitialTensions(*doc);
    EXPECT_FLOAT_EQ(doc->CompartmentTension[kZhL][5][0], 0.78f * 0.7f);
}
