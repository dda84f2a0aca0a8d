// A chain of two dives of an imported set through the main timer: the state the first dive left is carried through
// the surface interval, traced at 30 s a sample up to the second dive's start, and the second dive opens with its
// compartments above air saturation.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../profile/GfsFixtures.h"
#include "MainWindowFixture.h"
#include "app/WaitForm.h"
#include "common/UnsetHooks.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "support/method_tables.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace app;

namespace {

constexpr int kTracedMethod = 2;

class SurfaceChain : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(1);
        MainForm->TimerMain.SetEnabled(false);
        ConvertEveryMethodToAB();
        UnsetHookCalls().clear();
    }
    // What the tracing does with the surface profile File-New opened from the chained state, without its timer:
    // the profile is traced until the end moment, where the state is saved again.
    static profile::Immersione& TraceSurfaceInterval(const std::string& folder) {
        profile::ProfileMainMembers& main = MainForm->Profile.Main;
        auto* window = dynamic_cast<profile::TMDIChild*>(MainForm->MDIChildren(0));
        EXPECT_NE(window, nullptr);
        profile::Immersione& surface = *window->Profile;
        EXPECT_EQ(surface.TracingMode, 1);
        EXPECT_EQ(surface.Record.Interval_between_samplings_seconds, 30.0f);
        while (surface.TracedSample < 360 &&
               profile::SampleTimeSeconds(surface, surface.TracedSample) < main.ChainEndSeconds)
            profile::ComputeProfile(surface);
        profile::SaveSaturationState(surface, folder + main.ChainEndMoment + ".gfs", surface.TracedSample);
        main.ChainEndMoment.clear();
        main.ChainEndSeconds = 0;
        return surface;
    }
};

}  // namespace

TEST_F(SurfaceChain, TheSurfaceIntervalIsTracedAndTheNextDiveStartsAboveAirSaturation) {
    profile::ProfileMainMembers& main = MainForm->Profile.Main;
    const std::string folder = documentsDir + "/";
    const std::string first = folder + "2024-05-01 09-00-00.gfs";
    const std::string second = folder + "2024-05-01 11-30-00.gfs";
    WriteText(folder + "DivesGfsSet.txt", first + "\r\n" + second + "\r\n");
    MainForm->SaveDialog.FileName = first;

    // The state the first dive left at 09:50, written by hand: every compartment 0.6 kg/cm² above the nitrogen
    // breathed at the surface.
    std::string state = "1.033\r\n1.026\r\n";
    for (int m = 0; m < 16; ++m) {
        for (int c = 0; c < 16; ++c)
            state += "0.600000\t";
        state += "\r\n";
    }
    main.ChainedStateFile = WriteText(folder + "2024-05-01 09-50-00.txt", state);
    main.SaturationChainPending = 1;
    MainForm->Profile.Requests.SurfaceIntervalRequested = true;

    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.text, "Do you want to continue to calculate the state of saturation during the surface interval?");
        return vcl::mrOk;
    });
    // File-New asks nothing of a chained dive: the date window only flashes on the state's moment, and the
    // wait window shows the chain's progress.
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, profile::DataTimePickerForm);
        return vcl::mrOk;
    });
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, WaitForm);
        EXPECT_EQ(WaitForm->Panel1.Caption().substr(0, 29), "Please wait, wednesday 1 May ");
        return vcl::mrOk;
    });
    MainForm->TimerMainTimer(nullptr);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_EQ(main.DiveStartParts, (std::array<int, 6>{2024, 5, 1, 9, 50, 0}));
    EXPECT_EQ(MainForm->Shared.DateTimeTexts.DigitStamp, "2024-05-01 09-50-00");  // the state file's base name
    ASSERT_EQ(MainForm->MDIChildCount(), 1);
    EXPECT_EQ(MainForm->MDIChildren(0)->Caption(), "Nuova immersione 1");
    EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.AtmPressure, 1.033f);
    EXPECT_EQ(main.ChainEndMoment, "2024-05-01 11-30-00");
    EXPECT_TRUE(MainForm->Profile.Requests.SurfaceIntervalDone);
    EXPECT_FALSE(MainForm->Profile.Requests.SurfaceStepRepeated);
    EXPECT_FALSE(MainForm->Profile.Requests.SurfaceIntervalStarted);

    profile::Immersione& surface = TraceSurfaceInterval(folder);
    // 100 minutes at 30 s a sample; the compartments gave off gas all along.
    EXPECT_EQ(surface.TracedSample, 200);
    const int n = profile::DecoMethodTable.CompartmentCount[kTracedMethod];
    for (int c = 0; c < n; ++c)
        EXPECT_LT(surface.CompartmentTension[kTracedMethod][c][199], surface.CompartmentTension[kTracedMethod][c][0])
            << c;
    EXPECT_FALSE(std::filesystem::exists(folder + "2024-05-01 09-50-00.txt")) << "the chained state is used once";
    EXPECT_EQ(main.ImportedProfileFile, folder + "2024-05-01 11-30-00.txt");
    EXPECT_EQ(main.DiveSetResumeIndex, 2);
    EXPECT_EQ(main.SaturationChainPending, 0);
    EXPECT_EQ(profile::DiveState().DiveParameters.Interval, 10.0f);

    // The second dive, read from its file, starts from the state saved at its start.
    std::vector<float> depths(60, 20.0f);
    depths.front() = depths.back() = 0;
    const profile::GfsRecord dive = gfsfixtures::FromDepths(depths, 20);
    ASSERT_TRUE(profile::WriteGfsFile(dive, second));
    const std::string plain = Scratch("plain.gfs");
    ASSERT_TRUE(profile::WriteGfsFile(dive, plain));
    for (auto& row : main.InitialTensionMatrix)
        for (float& v : row)
            v = 0;
    auto air = std::make_unique<profile::Immersione>(plain);
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.text, "Lo stato di saturazione iniziale è stato applicato alla 2° immersione.");
        return vcl::mrOk;
    });
    auto chained = std::make_unique<profile::Immersione>(second);
    int charged = 0;
    for (int c = 0; c < n; ++c) {
        const float above =
            chained->CompartmentTension[kTracedMethod][c][0] - air->CompartmentTension[kTracedMethod][c][0];
        EXPECT_GE(above, 0) << c;
        EXPECT_LT(above, 0.6f) << c;
        EXPECT_NEAR(above, main.InitialTensionMatrix[kTracedMethod][c], 1e-6) << c;
        charged += above > 0.001f ? 1 : 0;
    }
    // Only the fastest compartments are back at air saturation after 100 minutes.
    EXPECT_GE(charged, n - 2);
    // The slowest compartment has hardly given off anything in 100 minutes.
    EXPECT_GT(chained->CompartmentTension[kTracedMethod][n - 1][0] - air->CompartmentTension[kTracedMethod][n - 1][0],
              0.3f);
}
