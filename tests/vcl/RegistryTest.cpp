#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "support/fixture.h"
#include "vcl/FileIO.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {
const char* const kSettingsKey = "Software\\Quorvatek\\Pelagor\\1.01";
}

class Registry : public PelagorTest {};

TEST_F(Registry, MissingKeyOpensOnlyWithCreate) {
    TRegistry reg;
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    EXPECT_FALSE(reg.OpenKeyReadOnly(kSettingsKey));
    EXPECT_FALSE(reg.OpenKey(kSettingsKey, false));
    EXPECT_FALSE(reg.KeyExists(kSettingsKey));
    EXPECT_FALSE(fs::exists(configDir + "/user.ini"));  // failing to open writes nothing
    EXPECT_FALSE(reg.WriteString("Language", "1"));     // no key open
    EXPECT_EQ(reg.ReadString("Language"), "");

    EXPECT_TRUE(reg.OpenKey(kSettingsKey, true));
    EXPECT_EQ(reg.CurrentPath(), kSettingsKey);
    // The created key is stored at once, with its parents, and only in the user's file.
    TRegistry other;
    EXPECT_TRUE(other.KeyExists(kSettingsKey));
    EXPECT_TRUE(other.KeyExists("Software\\Quorvatek"));
    EXPECT_FALSE(other.KeyExists("Software\\Quorvatek\\Pel"));
    EXPECT_TRUE(other.OpenKeyReadOnly(kSettingsKey));
    EXPECT_FALSE(other.ValueExists("Language"));
    EXPECT_EQ(other.ReadString("Language"), "");  // a missing value reads as empty
    other.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(other.CurrentPath(), "");  // changing the root closes the key
    EXPECT_FALSE(other.OpenKeyReadOnly(kSettingsKey));
    EXPECT_FALSE(fs::exists(configDir + "/machine.ini"));
}

TEST_F(Registry, TwoObjectsSeeEachOthersWritesAtOnce) {
    TRegistry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKey(kSettingsKey, true));
    ASSERT_TRUE(machine.WriteString("Language", "1"));

    TRegistry a, b;
    ASSERT_TRUE(a.OpenKey(kSettingsKey, true));
    ASSERT_TRUE(b.OpenKey(kSettingsKey, false));
    EXPECT_TRUE(a.WriteString("Language", "2"));
    EXPECT_EQ(b.ReadString("Language"), "2");
    EXPECT_TRUE(b.WriteString("Language", "0"));
    EXPECT_TRUE(b.WriteString("UmPressions", "2"));
    EXPECT_EQ(a.ReadString("Language"), "0");
    EXPECT_EQ(a.ReadString("UmPressions"), "2");
    EXPECT_EQ(machine.ReadString("Language"), "1");  // the roots are apart

    EXPECT_TRUE(a.DeleteValue("Language"));
    EXPECT_FALSE(b.ValueExists("Language"));
    EXPECT_FALSE(b.DeleteValue("Language"));
    EXPECT_EQ(b.ReadString("UmPressions"), "2");

    // A read-only key refuses every change.
    TRegistry ro;
    ASSERT_TRUE(ro.OpenKeyReadOnly(kSettingsKey));
    EXPECT_FALSE(ro.WriteString("Language", "1"));
    EXPECT_FALSE(ro.DeleteValue("UmPressions"));
    EXPECT_EQ(b.ReadString("UmPressions"), "2");
}

TEST_F(Registry, NamesCompareWithoutCaseAndKeepTheirCase) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Quorvatek\\Pelagor\\Pref", true));
    ASSERT_TRUE(reg.WriteString("pd_min_new0", "0"));
    ASSERT_TRUE(reg.WriteString("Società", "a"));

    TRegistry other;
    ASSERT_TRUE(other.OpenKey("SOFTWARE\\quorvatek\\PELAGOR\\pref", false));
    EXPECT_EQ(other.CurrentPath(), "Software\\Quorvatek\\Pelagor\\Pref");
    EXPECT_EQ(other.ReadString("PD_MIN_NEW0"), "0");
    EXPECT_EQ(other.ReadString("SOCIETÀ"), "a");  // accented letters fold too
    EXPECT_TRUE(other.WriteString("PD_MIN_NEW0", "1"));
    EXPECT_EQ(reg.ReadString("pd_min_new0"), "1");
    EXPECT_NE(ReadText(configDir + "/user.ini").find("pd_min_new0=1\n"), std::string::npos);
    EXPECT_EQ(ReadText(configDir + "/user.ini").find("PD_MIN"), std::string::npos);
}

TEST_F(Registry, KeyPathsAreRelativeToTheOpenKeyUnlessRooted) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Quorvatek\\", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\Quorvatek");
    ASSERT_TRUE(reg.OpenKey("Pelagor\\1.01", true));
    EXPECT_EQ(reg.CurrentPath(), kSettingsKey);
    EXPECT_TRUE(reg.KeyExists("\\Software\\Quorvatek\\Pelagor"));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Clients\\Mail", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\Clients\\Mail");
    reg.CloseKey();
    EXPECT_TRUE(reg.OpenKey("Software\\Quorvatek\\Pelagor\\1.01", false));
}

TEST_F(Registry, EveryValueRoundTripsThroughTheFile) {
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.push_back(static_cast<char>(i));
    struct Case {
        std::string name;
        std::string value;
    } cases[] = {
        {"", "default value"},
        {"a=b", "x=y"},
        {"[Section]", "[not a key]"},
        {";comment", "#comment"},
        {"#name", ";value"},
        {" blanks ", "  lead and trail\t"},
        {"percent%41", "%41%"},
        {"lines", "one\r\ntwo\nthree\r"},
        {"accents", "Società € Œ"},
        {"all bytes", allBytes},
        {"empty", ""},
    };
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Odd]Key%20 \\Sub", true));
    for (const auto& c : cases)
        ASSERT_TRUE(reg.WriteString(c.name, c.value)) << c.name;

    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKeyReadOnly("Software\\Odd]Key%20 \\Sub"));
    for (const auto& c : cases) {
        EXPECT_TRUE(fresh.ValueExists(c.name)) << c.name;
        EXPECT_EQ(fresh.ReadString(c.name), c.value) << c.name;
    }
    // One header, one line per value, and the file is UTF-8 text.
    std::string file = ReadText(configDir + "/user.ini");
    size_t lines = static_cast<size_t>(std::count(file.begin(), file.end(), '\n'));
    EXPECT_EQ(lines, 3 + std::size(cases));
    EXPECT_NE(file.find("accents=Societ\xc3\xa0 \xe2\x82\xac \xc5\x92\n"), std::string::npos) << file;
}

TEST_F(Registry, HandWrittenFileIsRead) {
    WriteText(configDir + "/machine.ini",
              "; settings\r\n"
              "[Software\\Quorvatek\\Pelagor\\1.01]\r\n"
              "  Language = 1  \r\n"
              "Company=Societ\xc3\xa0\r\n"
              "no equals sign\r\n"
              "\r\n"
              "[software\\quorvatek\\pelagor\\1.01]\r\n"
              "Language=2\r\n");
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kSettingsKey));
    EXPECT_EQ(reg.ReadString("Language"), "2");  // the same key twice: the later line wins
    EXPECT_EQ(reg.ReadString("Company"), "Società");
}

TEST_F(Registry, FailedWriteIsReportedAtOnce) {
    TRegistry reg, other;
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, true));
    ASSERT_TRUE(reg.WriteString("Language", "1"));
    ASSERT_TRUE(other.OpenKey(kSettingsKey, false));

    // A folder where the settings file should be: nothing can be read or written.
    fs::rename(NativePath(configDir), NativePath(root + "/config.saved"));
    fs::create_directories(NativePath(configDir + "/user.ini"));
    EXPECT_FALSE(reg.WriteString("Language", "2"));
    EXPECT_FALSE(reg.OpenKey("\\Software\\New", true));
    EXPECT_EQ(reg.ReadString("Language"), "");

    // A regular file where the settings folder should be.
    fs::remove_all(NativePath(configDir));
    WriteText(configDir, "not a folder");
    reg.CloseKey();
    EXPECT_FALSE(reg.OpenKey(kSettingsKey, true));
    TRegistry fresh;
    EXPECT_FALSE(fresh.OpenKey(kSettingsKey, true));

    // Back in place, the old value is there and the failed ones never were.
    fs::remove(NativePath(configDir));
    fs::rename(NativePath(root + "/config.saved"), NativePath(configDir));
    EXPECT_EQ(other.ReadString("Language"), "1");
    EXPECT_FALSE(other.KeyExists("\\Software\\New"));
}

TEST_F(Registry, SettingsFolderIsCreatedWhenMissing) {
    ::setenv("PELAGOR_CONFIG_DIR", (root + "/fresh/Pelagor").c_str(), 1);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, true));
    EXPECT_TRUE(reg.WriteString("AscentType", "1"));
    std::string path;
    ASSERT_TRUE(TRegistry::StorageFile(HKEY_CURRENT_USER, path));
    EXPECT_EQ(path, root + "/fresh/Pelagor/user.ini");
    EXPECT_TRUE(fs::exists(NativePath(path)));

    // A settings folder the code page cannot name is refused with the known folder's message.
    ::setenv("PELAGOR_CONFIG_DIR", (root + "/\xe6\x97\xa5").c_str(), 1);
    std::string error;
    EXPECT_FALSE(TRegistry::StorageFile(HKEY_CURRENT_USER, path, &error));
    EXPECT_NE(error.find("PELAGOR_CONFIG_DIR"), std::string::npos);
    EXPECT_FALSE(reg.WriteString("AscentType", "0"));
    reg.CloseKey();
    EXPECT_FALSE(reg.OpenKey(kSettingsKey, false));
}
