#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/StartUp.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/Registry.h"

using namespace app;

class Settings : public PelagorTest {
protected:
    static std::string Read(vcl::HKEY root, const char* name) {
        vcl::TRegistry r;
        r.SetRootKey(root);
        if (!r.OpenKeyReadOnly(kSettingsKey))
            return "<no key>";
        return r.ValueExists(name) ? r.ReadString(name) : "<missing>";
    }
    static void WriteMachine(const char* name, const char* value) {
        vcl::TRegistry r;
        r.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(r.OpenKey(kSettingsKey, true));
        ASSERT_TRUE(r.WriteString(name, value));
    }
    ApplicationState s;
};

TEST_F(Settings, NewUserWithoutMachineSettingsGetsTheDefaults) {
    FirstUseCopyOfSettings(s);
    ReadSettings(s);
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "AscentType"), "1");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Language"), "0");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "UmPressions"), "2");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Company"), "<missing>");
    EXPECT_FALSE(s.Frame.StartUpSettings.UserKeysNotCopied);
    EXPECT_EQ(LanguageIndex, 0);
    EXPECT_EQ(PressureUnit.UnitIndex, 2);
    EXPECT_EQ(AscentType, 1);
    EXPECT_EQ(CoordinatesFormat, 0);
}

TEST_F(Settings, MachineSettingsAreCopiedOnceAndEmptyOnesAreNotWritten) {
    WriteMachine("Language", "1");
    WriteMachine("Company", "Centro Sub");
    FirstUseCopyOfSettings(s);
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Language"), "1");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Company"), "Centro Sub");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "UmPressions"), "2");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Name"), "<missing>");

    // A second start copies nothing; a value removed later reads as 0.
    WriteMachine("Language", "2");
    {
        vcl::TRegistry r;
        r.SetRootKey(vcl::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey(kSettingsKey, false));
        r.DeleteValue("AscentType");
    }
    ApplicationState again;
    FirstUseCopyOfSettings(again);
    ReadSettings(again);
    EXPECT_EQ(LanguageIndex, 1);
    EXPECT_EQ(AscentType, 0);
    EXPECT_EQ(CoordinatesFormat, 0);
}

TEST_F(Settings, AllMachineValuesEmptyMeansUserKeysNotCopied) {
    for (const char* name : kCopiedValueNames)
        WriteMachine(name, "");
    FirstUseCopyOfSettings(s);
    EXPECT_TRUE(s.Frame.StartUpSettings.UserKeysNotCopied);
}

TEST_F(Settings, SampleFilesAreCopiedButNeverOverwritten) {
    BuildProgramPaths(s);
    WriteText(programDir + "/Logbook.log", "new");
    WriteText(programDir + "/Logbook.zxu", "sample");
    WriteText(s.Shared.ProgramPaths.UserProgramFolder + "/Logbook.log", "old");
    CopySampleFiles(s);
    EXPECT_EQ(ReadText(s.Shared.ProgramPaths.UserProgramFolder + "/Logbook.log"), "old");
    EXPECT_EQ(ReadText(s.Shared.ProgramPaths.UserProgramFolder + "/Logbook.zxu"), "sample");
    EXPECT_FALSE(vcl::FileExists(s.Shared.ProgramPaths.UserProgramFolder + "/Logbook.zxl"));
}

TEST_F(Settings, CommandLineFileIsAcceptedOrDropped) {
    vcl::ForceDirectories(Scratch("My dives"));
    std::string joined = WriteText(Scratch("My dives/my dive.gfs"), "x");
    std::string longName = Scratch("") + std::string(254 - Scratch("").size() - 4, 'a') + ".zxl";
    std::string tooLong = Scratch("") + std::string(255 - Scratch("").size() - 4, 'b') + ".zxl";
    WriteText(longName, "x");
    WriteText(tooLong, "x");
    WriteText(Scratch("FILE0001.gfs"), "x");
    WriteText(Scratch("FILE0001.GFS"), "x");
    WriteText(Scratch("Dive.txt"), "x");
    WriteText(Scratch("Dive.ZXL"), "x");
    WriteText(Scratch("empty.gfs"), "");
    struct Case {
        std::vector<std::string> words;
        std::string kept;
    } cases[] = {
        {{"pelagor", Scratch("My"), "dives/my", "dive.gfs"}, joined},  // a name with blanks given as words
        {{"pelagor", Scratch("FILE0001.gfs")}, ""},
        {{"pelagor", Scratch("FILE0001.GFS")}, Scratch("FILE0001.GFS")},
        {{"pelagor", Scratch("Dive.txt")}, ""},
        {{"pelagor", Scratch("Dive.ZXL")}, Scratch("Dive.ZXL")},
        {{"pelagor", Scratch("empty.gfs")}, ""},
        {{"pelagor", Scratch("missing.gfs")}, ""},
        {{"pelagor", longName}, longName},
        {{"pelagor", tooLong}, ""},
    };
    for (const auto& c : cases) {
        ApplicationState st;
        TakeCommandLineFile(st, c.words);
        EXPECT_EQ(st.Frame.StartUpSettings.CommandLineFile, c.kept) << c.words.back();
        EXPECT_TRUE(st.Frame.StartUpSettings.CommandLineGiven);
    }
    ApplicationState none;
    TakeCommandLineFile(none, {"pelagor"});
    EXPECT_FALSE(none.Frame.StartUpSettings.CommandLineGiven);
}

TEST_F(Settings, SensorChannelFactorsFromTheStartRanges) {
    ComputeSensorChannelFactors();
    EXPECT_NEAR(SensorChannelFactors[0], 215.23, 0.01);
    EXPECT_NEAR(SensorChannelFactors[1], 10242.6, 0.1);
    EXPECT_NEAR(SensorChannelFactors[2], 1928.53, 0.01);
    EXPECT_NEAR(SensorChannelFactors[3], 1093.27, 0.01);
}
