// The chaining of repetitive dives: the saturation-state file and the set list read from outside, where a state may
// be read or written, the initial-tensions question, the surface-interval step and the save of a traced state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "common/DateTexts.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileQuestions.h"
#include "profile/computation/ProfileState.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/DiveComputerTensions.h"
#include "profile/simulation/DiveParameters.h"
#include "support/fixture.h"
#include "support/method_tables.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;

using satstate::ParseSaturationState;
using satstate::StateProblem;

namespace {

// A state file: the two header lines, then `rows` rows of `fields` TAB-ended fields, row m field c holding
// value(m, c).
template <typename F>
std::string StateText(int rows, int fields, F value, const std::string& head = "1.033\r\n1,026\r\n") {
    std::string text = head;
    for (int m = 0; m < rows; ++m) {
        for (int c = 0; c < fields; ++c)
            text += std::string(value(m, c)) + "\t";
        text += "\r\n";
    }
    return text;
}

std::string Tenths(int m, int c) {
    return std::to_string(m) + "." + std::to_string(c % 10) + "00001";
}

}  // namespace

TEST(SaturationStateFile, RowsFillTheMatrixAndNothingOutsideItIsRead) {
    // 20 rows of 20 fields: the four extra rows and fields are ignored.
    auto p = ParseSaturationState(StateText(20, 20, [](int m, int c) { return Tenths(m, c); }));
    ASSERT_EQ(p.Problem, StateProblem::None);
    EXPECT_FLOAT_EQ(p.State.SitePressure, 1.033f);
    EXPECT_FLOAT_EQ(p.State.WaterDensity, 1.026f);  // a comma is a decimal mark too
    EXPECT_FLOAT_EQ(p.State.Tensions[3][2], 3.200001f);
    EXPECT_FLOAT_EQ(p.State.Tensions[15][15], 15.500001f);
    EXPECT_EQ(p.State.Tensions[0][0], 0) << "0.000001 is within the writer's rounding of 0";

    // Short rows and missing rows are 0; an unterminated last row is read.
    p = ParseSaturationState("1.0\n1.0\n0.5\t0.25\n\n-0.125");
    ASSERT_EQ(p.Problem, StateProblem::None);
    EXPECT_EQ(p.State.Tensions[0][0], 0.5f);
    EXPECT_EQ(p.State.Tensions[0][1], 0.25f);
    EXPECT_EQ(p.State.Tensions[0][2], 0);
    EXPECT_EQ(p.State.Tensions[1][0], 0);
    EXPECT_EQ(p.State.Tensions[2][0], -0.125f);
    EXPECT_EQ(p.State.Tensions[3][0], 0);

    struct Case {
        const char* field;
        float value;
    } kept[] = {{"0.0005", 0}, {"0.0010", 0.001f}, {"-0.0009", 0}, {" 1e-1 ", 0.1f}, {"+2,5", 2.5f},
                {"", 0},       {"1e-400", 0}};
    for (const Case& c : kept) {
        p = ParseSaturationState(std::string("1\r\n1\r\n\t\t") + c.field + "\t\r\n");
        ASSERT_EQ(p.Problem, StateProblem::None) << c.field;
        EXPECT_EQ(p.State.Tensions[0][2], c.value) << c.field;
    }
}

TEST(SaturationStateFile, AnUnreadableFieldRefusesTheWholeFile) {
    struct Case {
        std::string text;
        StateProblem problem;
        int line;
    } cases[] = {
        {"", StateProblem::TooShort, 1},
        {"1.033\r\n", StateProblem::TooShort, 2},
        {"abc\r\n1\r\n", StateProblem::BadSitePressure, 1},
        {"0\r\n1\r\n", StateProblem::BadSitePressure, 1},
        {"1\r\n-1\r\n", StateProblem::BadWaterDensity, 2},
        {"1\r\n1\r\n0.1\t\r\n0.2\tnan\t\r\n", StateProblem::BadTension, 4},
        {"1\r\n1\r\ninf\t\r\n", StateProblem::BadTension, 3},
        {"1\r\n1\r\n1e39\t\r\n", StateProblem::BadTension, 3},
        {"1\r\n1\r\n0x10\t\r\n", StateProblem::BadTension, 3},
        {"1\r\n1\r\n1.2.3\t\r\n", StateProblem::BadTension, 3},
    };
    for (const Case& c : cases) {
        const auto p = ParseSaturationState(c.text);
        EXPECT_EQ(p.Problem, c.problem) << c.text;
        EXPECT_EQ(p.Line, c.line) << c.text;
        EXPECT_EQ(p.State.Tensions[0][0], 0) << c.text;
    }
}

TEST(SaturationStateFile, TheSetListKeepsAtMost51Dives) {
    auto list = satstate::ParseDiveSetList("/d/a.gfs\r\n/d/b.gfs\n/d/c.gfs");
    EXPECT_EQ(list.Entries, (std::vector<std::string>{"/d/a.gfs", "/d/b.gfs", "/d/c.gfs"}));
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += "/d/" + std::to_string(i) + ".gfs\r\n";
    list = satstate::ParseDiveSetList(many);
    EXPECT_EQ(list.LineCount, 60u);
    ASSERT_EQ(list.Entries.size(), 51u);
    EXPECT_EQ(list.Entries.back(), "/d/50.gfs");
}

class SaturationChaining : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        ConvertEveryMethodToAB();
    }
    ProfileMainMembers& main = profile::State().Main;
    profile::ProfileRequests& requests = profile::State().Requests;
};

TEST_F(SaturationChaining, StatesAreReadOnlyInTheUsersFoldersOrTheProgramFolder) {
    const std::string state = StateText(16, 16, [](int, int) { return std::string("0.5"); });
    struct Case {
        std::string profile;
        bool read;
    } cases[] = {
        {documentsDir + "/dive.gfs", true},
        {documentsDir + "/sub/dive.gfs", true},
        {desktopDir + "/dive.gfs", true},
        {userDir + "/dive.gfs", true},
        {programDir + "/dive.gfs", true},
        {Scratch("dive.gfs"), false},               // beside the user's folders, not in them
        {documentsDir + "/../dive.gfs", false},     // leaving them
        {documentsDir + "-other/dive.gfs", false},  // a folder whose name only starts alike
        {"dive.gfs", false},                        // relative
    };
    for (const Case& c : cases) {
        const std::string txt = vcl::ChangeFileExt(c.profile, ".txt");
        if (c.profile != "dive.gfs") {
            std::filesystem::create_directories(std::filesystem::path(txt).parent_path());
            WriteText(txt, state);
        }
        main.InitialTensionMatrix[4][4] = 0;
        EXPECT_EQ(LoadSaturationState(c.profile), c.read) << c.profile;
        EXPECT_EQ(main.InitialTensionMatrix[4][4], c.read ? 0.5f : 0) << c.profile;
    }
    EXPECT_TRUE(IsChainingLocation(documentsDir + "/x.txt"));
    EXPECT_FALSE(IsChainingLocation(documentsDir));
    // A home folder of "/" does not open the whole tree.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/", 1);
    EXPECT_FALSE(IsChainingLocation(Scratch("dive.gfs")));
    ::setenv("HOME", home.c_str(), 1);
}

TEST_F(SaturationChaining, LoadingReplacesAllEntriesAndABadFileChangesNothing) {
    // Methods that are not enabled get their row too; missing rows clear theirs.
    DecoMethodTable.MethodEnabled[7] = 0;
    for (auto& row : main.InitialTensionMatrix)
        for (float& v : row)
            v = 9;
    const std::string profile = documentsDir + "/2024-05-01 11-30-00.gfs";
    WriteText(documentsDir + "/2024-05-01 11-30-00.txt",
              StateText(
                  8, 16, [](int m, int c) { return m == 7 && c == 3 ? "0.75" : "0.000000"; }, "0.95\r\n1.0\r\n"));
    ASSERT_TRUE(LoadSaturationState(profile));
    EXPECT_FLOAT_EQ(main.SaturationStateSitePressure, 0.95f);
    EXPECT_FLOAT_EQ(main.SaturationStateWaterDensity, 1.0f);
    EXPECT_EQ(main.InitialTensionMatrix[7][3], 0.75f);
    EXPECT_EQ(main.InitialTensionMatrix[7][2], 0);
    EXPECT_EQ(main.InitialTensionMatrix[12][0], 0);

    // A field that is no number: nothing changes, told only in diagnostic mode.
    WriteText(documentsDir + "/bad.txt", "1.1\r\n1.0\r\n0.2\t0.3\tx\t\r\n");
    EXPECT_FALSE(LoadSaturationState(documentsDir + "/bad.gfs"));
    shared::State().DiagnosticMode = true;
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(LoadSaturationState(documentsDir + "/bad.gfs"));
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Not possible load file txt.");
    EXPECT_EQ(main.InitialTensionMatrix[7][3], 0.75f);
    EXPECT_FLOAT_EQ(main.SaturationStateSitePressure, 0.95f);
    EXPECT_FALSE(LoadSaturationState(documentsDir + "/missing.gfs"));

    // The notice names the chained dive in Italian whatever the language.
    shared::State().Language.LanguageIndex = 1;
    main.DiveSetResumeIndex = 3;
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(LoadSaturationState(profile));
    EXPECT_EQ(vcl::modal::Records().back().text,
              "Lo stato di saturazione iniziale è stato applicato alla 3° immersione.");

    EXPECT_TRUE(DeleteSaturationStateFile(profile));
    EXPECT_FALSE(std::filesystem::exists(documentsDir + "/2024-05-01 11-30-00.txt"));
    EXPECT_FALSE(DeleteSaturationStateFile(profile));
}

TEST_F(SaturationChaining, TheInitialTensionsQuestionIsAskedOnlyWhenNothingElseAnswersIt) {
    shared::OptionFlags& options = shared::State().OptionFlags;
    DiveComputerTensions& computer = profile::State().DiveComputerTensions;
    // Option off: nothing changes, whatever the dive computer recorded.
    computer.Table8.fill(0.9f);
    main.SetInitialTensionsRequested = 1;
    AskInitialTensionsKnown(main);
    EXPECT_EQ(main.SetInitialTensionsRequested, 1);

    options.ManualInitialTensions = true;
    main.SetInitialTensionsRequested = 0;
    AskInitialTensionsKnown(main);
    EXPECT_EQ(main.SetInitialTensionsRequested, 1) << "table A filled";

    // An import without a surface interval, then an imported state file, answer no and are used up.
    main.ImportedWithoutSurfaceInterval = 1;
    AskInitialTensionsKnown(main);
    EXPECT_EQ(main.SetInitialTensionsRequested, 0);
    EXPECT_EQ(main.ImportedWithoutSurfaceInterval, 0);
    main.ImportedProfileFile = WriteText(Scratch("imported.txt"), "1\r\n1\r\n");
    main.SetInitialTensionsRequested = 1;
    AskInitialTensionsKnown(main);
    EXPECT_EQ(main.SetInitialTensionsRequested, 0);
    EXPECT_EQ(main.ImportedProfileFile, "");
    EXPECT_FALSE(std::filesystem::exists(Scratch("imported.txt")));

    // Without tables: no in ordinary use, the user's answer in diagnostic mode.
    computer.Table8.fill(0);
    main.SetInitialTensionsRequested = 1;
    AskInitialTensionsKnown(main);
    EXPECT_EQ(main.SetInitialTensionsRequested, 0);
    shared::State().DiagnosticMode = true;
    shared::State().Language.LanguageIndex = 1;
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrCancel);
    AskInitialTensionsKnown(main);
    EXPECT_EQ(main.SetInitialTensionsRequested, 1);
    AskInitialTensionsKnown(main);
    EXPECT_EQ(main.SetInitialTensionsRequested, 0);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Do you know the initial saturation in the tissue or do you want set it  manually?");
}

class SurfaceStep : public SaturationChaining {
protected:
    void SetUp() override {
        SaturationChaining::SetUp();
        first = documentsDir + "/2024-05-01 09-00-00.gfs";
        second = documentsDir + "/2024-05-01 11-30-00.gfs";
        main.ChainedStateFile = WriteText(documentsDir + "/2024-05-01 09-50-00.txt", "1.033\r\n1.026\r\n");
        main.SaturationChainPending = 1;
        requests.SurfaceIntervalStarted = true;
        shared::State().Language.LanguageIndex = 1;
    }
    void Run() {
        ComputeSurfaceIntervalSaturation({first, [this] { ++newCommands; }});
    }
    void WriteSet() { WriteText(documentsDir + "/DivesGfsSet.txt", first + "\r\n" + second + "\r\n"); }
    std::string first, second;
    int newCommands = 0;
};

TEST_F(SurfaceStep, TheFirstDiveOfASetRunsTheSurfaceIntervalToTheNextOnesStart) {
    WriteSet();
    WriteText(documentsDir + "/2024-05-01 09-00-00.xml", "<x/>");
    vcl::modal::Answer(vcl::mrOk);  // continue through the surface interval
    Run();
    EXPECT_EQ(vcl::modal::Records().size(), 1u) << "the end moment comes from the set";
    EXPECT_EQ(newCommands, 1);
    EXPECT_EQ(main.ChainEndMoment, "2024-05-01 11-30-00");
    EXPECT_EQ(main.ChainEndSeconds, DateTimeTextToSeconds("2024-05-01 11-30-00"));
    EXPECT_EQ(profile::State().SeriesFiles.SeriesPosition, 2);
    EXPECT_EQ(profile::State().SeriesFiles.SeriesStateText, second);
    EXPECT_EQ(profile::State().Requests.ReopenCount, 2);
    const std::string d = DateTimeTextPlusSeconds("2024-05-01 11-30-00", 0);
    EXPECT_NE(d.find("11:30:00\""), std::string::npos) << d;
    EXPECT_EQ(main.SurfaceProgressText, "Please wait, " + d + " elaboration in progress ...");
    EXPECT_EQ(main.NewDiveFileNameBase, "2024-05-01 09-50-00");
    EXPECT_EQ(shared::State().DateTimeTexts.FileNameStamp, "2024-05-01 09-50-00");
    EXPECT_FALSE(std::filesystem::exists(documentsDir + "/2024-05-01 09-00-00.xml"));
    EXPECT_EQ(profile::DiveState().DiveParameters.Interval, 30.0f);
    EXPECT_EQ(main.ShowSurfaceChart, 1);
    EXPECT_FALSE(requests.SurfaceIntervalStarted);

    // A later step of the chain goes on at once and fixes nothing again.
    requests.SurfaceIntervalDone = true;
    requests.SurfaceIntervalStarted = true;
    Run();
    EXPECT_EQ(newCommands, 2);
    EXPECT_TRUE(requests.SurfaceStepRepeated);
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
}

TEST_F(SurfaceStep, TheLastDiveOfASetEndsItAndAnEndNotLaterThanTheStateIsDropped) {
    WriteSet();
    first = second;  // the last profile of the set was saved
    main.SuccessiveDivePending = 1;
    vcl::modal::Answer(vcl::mrOk);
    Run();
    EXPECT_FALSE(std::filesystem::exists(documentsDir + "/DivesGfsSet.txt"));
    EXPECT_EQ(profile::State().SeriesFiles.SeriesListFile, "");
    // No picker is installed: the end moment asked for stays the state's own, and is dropped.
    EXPECT_EQ(main.ChainEndMoment, "");
    EXPECT_EQ(main.ChainEndSeconds, 0);
    EXPECT_EQ(main.SuccessiveDivePending, 1) << "the end moment was fixed";
    EXPECT_EQ(newCommands, 1);

    // Without a set the user is asked whether to fix it; no clears the waiting successive dive.
    requests.SurfaceIntervalStarted = true;
    main.SuccessiveDiveTextFile = "SmartTrak.txt";
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrCancel);
    Run();
    EXPECT_EQ(vcl::modal::Records().back().text,
              "Do you want to save the state of saturation?\n\nIt could be the same of the beginning of the ripetitive "
              "dive.");
    EXPECT_EQ(main.SuccessiveDivePending, 0);
    EXPECT_EQ(main.SuccessiveDiveTextFile, "");
    EXPECT_EQ(newCommands, 2);
}

TEST_F(SurfaceStep, AnInstalledQuestionHookAnswersInPlaceOfTheBox) {
    // Yes to going on through the surface interval, no to fixing its end: no box opens, and the hook gets the
    // questions in all three languages.
    std::vector<Text3> asked;
    profile::ProfileQuestionHook() = [&asked](const Text3& question) {
        asked.push_back(question);
        return asked.size() == 1;
    };
    main.SuccessiveDivePending = 1;
    main.SuccessiveDiveTextFile = "SmartTrak.txt";
    Run();
    EXPECT_TRUE(vcl::modal::Records().empty());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].En, "Do you want to continue to calculate the state of saturation during the surface interval?");
    EXPECT_EQ(asked[1].It.rfind("Vuoi fissare il momento finale", 0), 0u) << asked[1].It;
    EXPECT_EQ(main.SuccessiveDivePending, 0);
    EXPECT_EQ(main.SuccessiveDiveTextFile, "");
    EXPECT_EQ(newCommands, 1);
}

TEST_F(SurfaceStep, StoppingDeletesTheStateAndEndsTheSet) {
    WriteSet();
    main.ChainEndMoment.clear();
    vcl::modal::Answer(vcl::mrCancel);
    Run();
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Do you want to continue to calculate the state of saturation during the surface interval?");
    EXPECT_EQ(newCommands, 0);
    EXPECT_FALSE(std::filesystem::exists(documentsDir + "/2024-05-01 09-50-00.txt"));
    EXPECT_EQ(main.ChainedStateFile, "");
    EXPECT_EQ(main.SaturationChainPending, 0);
    EXPECT_FALSE(std::filesystem::exists(documentsDir + "/DivesGfsSet.txt"));
    EXPECT_FALSE(requests.SurfaceIntervalStarted);

    // Without its state file, or without the guard, the step does nothing but name the set list.
    requests.SurfaceIntervalStarted = true;
    Run();
    requests.SurfaceIntervalStarted = false;
    Run();
    EXPECT_EQ(newCommands, 0);
    EXPECT_EQ(profile::State().SeriesFiles.SeriesListFile, documentsDir + "/DivesGfsSet.txt");
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
}

TEST_F(SaturationChaining, TheSavedStateHoldsKgPerCm2WhateverUnitIsShown) {
    // Two thirds of an hour at 30 m: every compartment has taken up nitrogen.
    std::vector<float> depths(121, 30.0f);
    depths.front() = depths.back() = 0;
    const std::string path = documentsDir + "/dive.gfs";
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::FromDepths(depths, 20), path));
    auto doc = std::make_unique<Immersione>(path);
    shared::State().PressureUnit.UnitIndex = 2;  // bar
    ApplyPressureUnit();
    const int m = 2;
    ASSERT_TRUE(DecoMethodTable.MethodEnabled[m]);
    const auto state = ParseSaturationState(SaturationStateText(*doc, 100));
    ASSERT_EQ(state.Problem, StateProblem::None);
    const double breathed = GasMixtureTable.MixtureFraction[MixtureAir][GasNitrogen] * doc->SampleAmbientPressure[0];
    EXPECT_NEAR(state.State.Tensions[m][0], doc->CompartmentTension[m][0][99] - breathed, 2e-6);
    EXPECT_GT(state.State.Tensions[m][0], 1.0f);
    EXPECT_EQ(state.State.Tensions[m][15], 0) << "beyond the method's compartments";
    EXPECT_FLOAT_EQ(state.State.SitePressure, doc->SiteAtmosphericPressure);

    // Not written unless a chain is pending; an ordinary save asks for the surface step.
    SaveSaturationState(*doc, path, 100);
    EXPECT_TRUE(vcl::ListFolder(documentsDir, "*.txt").empty());
    main.SaturationChainPending = 1;
    SaveSaturationState(*doc, path, 100);
    ASSERT_FALSE(main.ChainedStateFile.empty());
    EXPECT_EQ(vcl::ExtractFilePath(main.ChainedStateFile), documentsDir + "/");
    EXPECT_EQ(vcl::ExtractFileName(main.ChainedStateFile).size(), 19u + 4);
    EXPECT_TRUE(requests.SurfaceIntervalRequested);

    // The save at the end moment names the next dive and ends the pending chain.
    main.ChainEndMoment = "2024-05-01 11-30-00";
    profile::State().SeriesFiles.SeriesPosition = 2;
    profile::DiveState().DiveParameters.Interval = 30;
    SaveSaturationState(*doc, documentsDir + "/2024-05-01 11-30-00.gfs", 100);
    EXPECT_EQ(main.ImportedProfileFile, documentsDir + "/2024-05-01 11-30-00.txt");
    EXPECT_TRUE(std::filesystem::exists(main.ImportedProfileFile));
    EXPECT_EQ(main.DiveSetResumeIndex, 2);
    EXPECT_EQ(main.SaturationChainPending, 0);
    EXPECT_EQ(profile::DiveState().DiveParameters.Interval, 10.0f);

    // Outside the user's folders nothing is written and the user is told.
    main.SaturationChainPending = 1;
    shared::State().Language.LanguageIndex = 1;
    vcl::modal::Answer(vcl::mrOk);
    SaveSaturationState(*doc, Scratch("dive.gfs"), 100);
    EXPECT_EQ(vcl::modal::Records().back().text,
              "The file must be in the same hard disk in which the program is installed.");
    EXPECT_FALSE(std::filesystem::exists(Scratch("2024-05-01 11-30-00.txt")));
}

// The next dive starts from the tensions the chained dive ended with, whatever gas that dive began with: the state
// is kept as the next dive reads it, relative to air at the site.
TEST_F(SaturationChaining, TheNextDiveStartsWithTheTensionsTheChainedDiveEndedWith) {
    std::vector<float> depths(121, 30.0f);
    depths.front() = depths.back() = 0;
    const int m = 2;
    for (int mixture : {MixtureAir, 32 /* nitrox 32 */, MixtureTrimix}) {
        SCOPED_TRACE(mixture);
        const std::string first = documentsDir + "/first.gfs";
        const std::string next = documentsDir + "/next.gfs";
        std::filesystem::remove(first);
        std::filesystem::remove(next);
        // The matrix is shared by every document: the first dive starts from saturation with air.
        for (auto& row : main.InitialTensionMatrix)
            std::fill(std::begin(row), std::end(row), 0.0f);
        ASSERT_TRUE(WriteGfsFile(gfsfixtures::FromDepths(depths, 20, mixture), first));
        auto ended = std::make_unique<Immersione>(first);
        ASSERT_GT(ended->NitrogenFraction(0), 0.0f);
        WriteText(vcl::ChangeFileExt(next, ".txt"), SaturationStateText(*ended, 121));
        ASSERT_TRUE(WriteGfsFile(gfsfixtures::FromDepths(std::vector<float>(10, 0.0f), 20), next));
        auto following = std::make_unique<Immersione>(next);
        for (int c = 0; c < MethodCompartments(m); ++c)
            EXPECT_NEAR(following->CompartmentTension[m][c][0], ended->CompartmentTension[m][c][120], 2e-5) << c;
    }
}

TEST_F(SaturationChaining, TheStateAtTheNextDivesStartOffersItsSmartTrakTextAndNamesIt) {
    std::vector<float> depths(61, 20.0f);
    depths.front() = depths.back() = 0;
    const std::string path = documentsDir + "/dive.gfs";
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::FromDepths(depths, 20), path));
    auto doc = std::make_unique<Immersione>(path);
    const std::string moment = "2024-05-01 11-30-00";
    const std::string second = Scratch("chosen.txt");
    const std::string smartTrak = documentsDir + "/SmartTrak " + moment + ".txt";
    ASSERT_TRUE(vcl::WriteFileAtomic(second,
                                     "Dive Time,     m,    \xb0"
                                     "C\r\n"));
    shared::State().Language.LanguageIndex = 1;
    struct Case {
        std::string second;
        int answer;  // to the question of the chosen text
        bool named;
    };
    for (const Case& c : {Case{"", 0, false}, Case{second, vcl::mrCancel, false}, Case{second, vcl::mrOk, true}}) {
        SCOPED_TRACE(c.second + " " + std::to_string(c.answer));
        std::filesystem::remove(smartTrak);
        profile::State().Dialog.SecondProfileFile = c.second;
        profile::State().SeriesFiles.SeriesPosition = 0;
        main.SaturationChainPending = 1;
        main.ChainEndMoment = moment;
        vcl::modal::ClearRecords();
        if (c.second.empty())
            vcl::modal::Answer(vcl::mrOk);  // the notice that the state was kept
        else
            vcl::modal::Answer(c.answer);
        if (c.named)
            vcl::modal::Answer(vcl::mrOk);
        SaveSaturationState(*doc, documentsDir + "/" + moment + ".gfs", 60, "Nuova immersione 1");
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        const auto& boxes = vcl::modal::Records();
        ASSERT_FALSE(boxes.empty());
        if (c.second.empty()) {
            // Without a chosen text the user is told when the state holds and under which window it serves.
            EXPECT_EQ(boxes[0].text.rfind("The state of saturation verified the day ", 0), 0u) << boxes[0].text;
            EXPECT_NE(boxes[0].text.find(" to the hours 11:30:00 was saved."), std::string::npos);
            EXPECT_NE(boxes[0].text.find("\"Nuova immersione 1\""), std::string::npos);
        } else {
            EXPECT_EQ(boxes[0].text,
                      "Do you want add this profile with the previus profile created and saved in the "
                      "file \"chosen.txt\"?");
        }
        EXPECT_EQ(std::filesystem::exists(smartTrak), c.named);
        EXPECT_EQ(main.NextSmartTrakFile, c.named ? smartTrak : std::string());
        if (c.named) {
            EXPECT_EQ(boxes.back().text, "File called \"SmartTrak " + moment +
                                             ".txt\" it exists and it contains a real dive from an dive "
                                             "computer.\n\nWait the elaboration, save in the archive and open the "
                                             "file named \"SmartTrak " +
                                             moment + ".txt\".");
        }
    }
}
