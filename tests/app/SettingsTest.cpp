#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "MainWindowFixture.h"

#include "app/Settings.h"
#include "app/StartUp.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"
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
    EXPECT_FALSE(s.StartUpSettings.UserKeysNotCopied);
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
    EXPECT_TRUE(s.StartUpSettings.UserKeysNotCopied);
}

TEST_F(Settings, SampleFilesAreCopiedButNeverOverwritten) {
    BuildProgramPaths(s);
    WriteText(programDir + "/Logbook.log", "new");
    WriteText(programDir + "/Logbook.zxu", "sample");
    WriteText(s.ProgramPaths.UserProgramFolder + "/Logbook.log", "old");
    CopySampleFiles(s);
    EXPECT_EQ(ReadText(s.ProgramPaths.UserProgramFolder + "/Logbook.log"), "old");
    EXPECT_EQ(ReadText(s.ProgramPaths.UserProgramFolder + "/Logbook.zxu"), "sample");
    EXPECT_FALSE(vcl::FileExists(s.ProgramPaths.UserProgramFolder + "/Logbook.zxl"));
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
        EXPECT_EQ(st.StartUpSettings.CommandLineFile, c.kept) << c.words.back();
        EXPECT_TRUE(st.StartUpSettings.CommandLineGiven);
    }
    ApplicationState none;
    TakeCommandLineFile(none, {"pelagor"});
    EXPECT_FALSE(none.StartUpSettings.CommandLineGiven);
}

TEST_F(Settings, SensorChannelFactorsFromTheStartRanges) {
    ComputeSensorChannelFactors();
    EXPECT_NEAR(SensorChannelFactors[0], 215.23, 0.01);
    EXPECT_NEAR(SensorChannelFactors[1], 10242.6, 0.1);
    EXPECT_NEAR(SensorChannelFactors[2], 1928.53, 0.01);
    EXPECT_NEAR(SensorChannelFactors[3], 1093.27, 0.01);
}

// A damaged settings file never stops the frame from being built: each value that cannot be read falls back to
// the value a new user starts with, and the values beside it are still read. One row per damaged file; the
// good values are Language 1, UmPressions 5, AscentType 0 and Coordinates 1.
class BadSettingsFile : public MainWindowTest {
public:
    std::string SettingsFile() const { return configDir + "/user.ini"; }
    // The good values stored, then one line of the file rewritten as bytes (as a damaged file would hold it).
    void Replace(const std::string& line, const std::string& bytes) const {
        Store("", "");
        std::string text = ReadText(SettingsFile());
        size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << text;
        WriteText(SettingsFile(), text.replace(at, line.size(), bytes));
    }

protected:
    // The four general values as the program would store them, one of them replaced.
    static void Store(const std::string& name, const std::string& bad) {
        for (const char* value : {"Language", "UmPressions", "AscentType", "Coordinates"}) {
            static const std::map<std::string, std::string> good = {
                {"Language", "1"}, {"UmPressions", "5"}, {"AscentType", "0"}, {"Coordinates", "1"}};
            SetUserValue(value, value == name ? bad : good.at(value));
        }
    }
};

TEST_F(BadSettingsFile, TheFrameIsBuiltAndEveryReadableValueKept) {
    struct Row {
        const char* name;
        std::function<void(BadSettingsFile&)> make;
        std::array<int, 4> expected;  // LanguageIndex, pressure unit, AscentType, CoordinatesFormat
        int messages;
    };
    const std::string tenMegabytes(10u << 20, '7');
    const std::vector<Row> rows = {
        {"two numbers", [](auto&) { Store("Language", "1 2"); }, {0, 5, 0, 1}, 1},
        {"beyond an int", [](auto&) { Store("Language", "99999999999"); }, {0, 5, 0, 1}, 1},
        {"a minus alone", [](auto&) { Store("Language", "-"); }, {0, 5, 0, 1}, 1},
        {"two minus signs", [](auto&) { Store("Language", "--1"); }, {0, 5, 0, 1}, 1},
        {"one blank", [](auto&) { Store("Language", " "); }, {0, 5, 0, 1}, 1},
        {"a letter", [](auto&) { Store("UmPressions", "x"); }, {1, 2, 0, 1}, 1},
        {"a trailing minus", [](auto&) { Store("Coordinates", "2-"); }, {1, 5, 0, 0}, 1},
        {"out of range", [](auto&) { Store("AscentType", "7"); }, {1, 5, 1, 1}, 0},
        {"a 10 MB value",
         [&](BadSettingsFile& t) { t.Replace("Language=1", "Language=" + tenMegabytes); },
         {0, 5, 0, 1},
         1},
        {"a 10 MB line",
         [&](BadSettingsFile& t) { t.Replace("Language=1", "Language=1\nCompany=" + tenMegabytes); },
         {1, 5, 0, 1},
         0},
        {"a folder in its place",
         [](BadSettingsFile& t) { vcl::ForceDirectories(t.SettingsFile()); },
         {0, 0, 0, 0},
         -1},
        {"a FIFO in its place",
         [](BadSettingsFile& t) { ASSERT_EQ(::mkfifo(t.SettingsFile().c_str(), 0600), 0); },
         {0, 0, 0, 0},
         -1},
    };
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});  // every box is answered and recorded
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        vcl::ResetGlobalState();
        vcl::modal::SetScripted(true);
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        std::filesystem::remove_all(SettingsFile());
        // Read settings live in globals that the reset between tests does not reach.
        AscentType = CoordinatesFormat = 0;
        row.make(*this);
        CreateAllWindows();
        ASSERT_NE(MainForm, nullptr);
        EXPECT_EQ((std::array<int, 4>{LanguageIndex, PressureUnit.UnitIndex, AscentType, CoordinatesFormat}),
                  row.expected);
        size_t shown = vcl::modal::Records().size();
        if (row.messages >= 0) {
            EXPECT_EQ(shown, static_cast<size_t>(row.messages));
        }
        for (const auto& r : vcl::modal::Records())
            EXPECT_LT(r.text.size(), 200u) << r.text.substr(0, 80);
        FreeAllWindows();
    }
}
