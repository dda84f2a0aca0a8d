#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "support/fixture.h"
#include "vcl/DateUtils.h"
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

TEST_F(Registry, ValuesAtTheRootKeyAreStoredAndReadBack) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("", true));
    ASSERT_TRUE(reg.WriteString("Top", "1"));
    EXPECT_TRUE(reg.ValueExists("Top"));
    TRegistry other;
    ASSERT_TRUE(other.OpenKeyReadOnly(""));
    EXPECT_EQ(other.ReadString("Top"), "1");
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

    // A regular file where the settings folder should be: nothing can be read or written.
    fs::rename(NativePath(configDir), NativePath(root + "/config.saved"));
    WriteText(configDir, "not a folder");
    EXPECT_FALSE(reg.WriteString("Language", "2"));
    EXPECT_EQ(reg.ReadString("Language"), "");
    reg.CloseKey();
    EXPECT_FALSE(reg.OpenKey(kSettingsKey, true));
    EXPECT_FALSE(reg.OpenKey("\\Software\\New", true));
    TRegistry fresh;
    EXPECT_FALSE(fresh.OpenKey(kSettingsKey, true));

    // Back in place, the old value is there and the failed ones never were.
    fs::remove(NativePath(configDir));
    fs::rename(NativePath(root + "/config.saved"), NativePath(configDir));
    EXPECT_EQ(other.ReadString("Language"), "1");
    EXPECT_FALSE(other.KeyExists("\\Software\\New"));
    EXPECT_TRUE(TakeSetAsideSettingsFiles().empty());
}

namespace {

// In a child process under a file-size limit: a save too big for it fails at once, and the value it would have
// changed still reads as it was stored, by the same object and by another.
[[noreturn]] void WriteBeyondTheFileSizeLimit() {
    IgnoreFileSizeSignal();
    TRegistry reg, other;
    bool ready = reg.OpenKey(kSettingsKey, false) && other.OpenKey(kSettingsKey, false);
    rlimit limit{4096, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    bool failed = !reg.WriteString("Language", std::string(65536, '2'));
    bool kept = reg.ReadString("Language") == "1" && other.ReadString("Language") == "1";
    std::_Exit(ready && failed && kept ? 0 : 1);
}

}  // namespace

TEST_F(Registry, SaveBeyondTheFileSizeLimitFailsAndChangesNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, true));
    ASSERT_TRUE(reg.WriteString("Language", "1"));
    EXPECT_EXIT(WriteBeyondTheFileSizeLimit(), ::testing::ExitedWithCode(0), "");
}

// Files written by hand or by other programs: whatever can be read as settings is read, and kept by the next save.
TEST_F(Registry, OddlyWrittenFilesAreReadAndKept) {
    const std::string file = configDir + "/user.ini";
    const std::string big(10 * 1024 * 1024, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        std::string value;
    } cases[] = {
        {"CR line ends", "[Software\\Quorvatek\\Pelagor\\1.01]\rLanguage=2\rCompany=Acme\r", "Company", "Acme"},
        {"CRLF and a byte-order mark", "\xEF\xBB\xBF[Software\\Quorvatek\\Pelagor\\1.01]\r\nLanguage=2\r\n", "Language",
         "2"},
        {"Latin-1", "[Software\\Quorvatek\\Pelagor\\1.01]\nName=Niccol\xF2\nLanguage=2\n", "Name", "Niccolò"},
        {"Windows-1252", "[Software\\Quorvatek\\Pelagor\\1.01]\nPrice=5 \x80\nLanguage=2\n", "Price", "5 €"},
        {"broken UTF-8", "[Software\\Quorvatek\\Pelagor\\1.01]\nA=\xE2\x82 \xC3\n", "A", "\xE2\x82 \xC3"},
        {"10 MB value", "[Software\\Quorvatek\\Pelagor\\1.01]\nBig=" + big + "\n", "Big", big},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(file, c.bytes);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kSettingsKey, false));
        EXPECT_EQ(reg.ReadString(c.name), c.value);
        // An unrelated save keeps the value, now written as UTF-8.
        ASSERT_TRUE(reg.WriteString("Other", "1"));
        TRegistry fresh;
        ASSERT_TRUE(fresh.OpenKeyReadOnly(kSettingsKey));
        EXPECT_EQ(fresh.ReadString(c.name), c.value);
        EXPECT_EQ(ReadText(file).find('\r'), std::string::npos);
    }
    EXPECT_TRUE(TakeSetAsideSettingsFiles().empty());

    // A character the code page cannot hold reads as "?", and its line is written back exactly as it was.
    WriteText(file, "[Software\\Quorvatek\\Pelagor\\1.01]\nCity=\xE6\x9D\xB1\xE4\xBA\xAC\nLanguage=2\n");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, false));
    EXPECT_EQ(reg.ReadString("City"), "??");
    ASSERT_TRUE(reg.WriteString("Language", "1"));
    EXPECT_NE(ReadText(file).find("\nCity=\xE6\x9D\xB1\xE4\xBA\xAC\n"), std::string::npos);
    ASSERT_TRUE(reg.WriteString("City", "Tokyo"));
    EXPECT_NE(ReadText(file).find("\nCity=Tokyo\n"), std::string::npos);
}

TEST_F(Registry, UnreadableSettingsAreSetAsideNeverOverwritten) {
    const std::string file = configDir + "/user.ini";
    SetClockForTests(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    const std::string aside = file + ".unreadable-2024-03-05 14-07-09";
    struct Case {
        const char* what;
        std::string bytes;  // empty: no regular file
    } cases[] = {
        {"UTF-16 LE", std::string("\xFF\xFE[\0S\0]\0\n\0", 10)},
        {"UTF-16 BE", std::string("\xFE\xFF\0[\0S\0]\0\n", 10)},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0[\0\0\0", 8)},
        {"binary", std::string("[Software]\nA=1\0\0\x01", 17)},
        {"a folder", ""},
        {"a FIFO", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(NativePath(file));
        if (!c.bytes.empty())
            WriteText(file, c.bytes);
        else if (std::string(c.what) == "a folder")
            fs::create_directory(NativePath(file));
        else
            ASSERT_EQ(::mkfifo(NativePath(file).c_str(), 0600), 0);

        TRegistry reg;
        EXPECT_FALSE(reg.OpenKeyReadOnly(kSettingsKey));  // the settings start empty
        std::string expected = n == 0 ? aside : aside + " (" + std::to_string(n + 1) + ")";
        auto setAside = TakeSetAsideSettingsFiles();
        ASSERT_EQ(setAside.size(), 1u);
        EXPECT_EQ(setAside[0].OriginalPath, file);
        EXPECT_EQ(setAside[0].NewPath, expected);
        if (!c.bytes.empty())
            EXPECT_EQ(ReadText(expected), c.bytes);
        else
            EXPECT_TRUE(fs::exists(fs::symlink_status(NativePath(expected))));
        // New settings go to a new file; the one set aside is left alone.
        ASSERT_TRUE(reg.OpenKey(kSettingsKey, true));
        ASSERT_TRUE(reg.WriteString("Language", "1"));
        EXPECT_EQ(TRegistry().KeyExists(kSettingsKey), true);
        EXPECT_TRUE(TakeSetAsideSettingsFiles().empty());
        ++n;
    }
}

TEST_F(Registry, SettingsStayReadOnlyWhenTheUnreadableFileCannotBeSetAside) {
    // A settings folder so deep that the file's name fits the system's path limit but the name to set it aside
    // under does not.
    std::string deep = root;
    while (deep.size() + 210 < 4070)
        deep += "/" + std::string(200, 'd');
    deep += "/" + std::string(4070 - deep.size() - 1, 'e');
    ASSERT_EQ(deep.size(), 4070u);
    fs::create_directories(NativePath(deep));
    ::setenv("PELAGOR_CONFIG_DIR", deep.c_str(), 1);
    const std::string file = deep + "/user.ini";
    const std::string utf16("\xFF\xFE[\0S\0]\0", 8);
    WriteText(file, utf16);

    TRegistry reg;
    EXPECT_FALSE(reg.OpenKeyReadOnly(kSettingsKey));
    auto setAside = TakeSetAsideSettingsFiles();
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(setAside[0].OriginalPath, file);
    EXPECT_EQ(setAside[0].NewPath, "");
    EXPECT_FALSE(reg.OpenKey(kSettingsKey, true));
    EXPECT_FALSE(reg.KeyExists(kSettingsKey));
    EXPECT_EQ(ReadText(file), utf16);
    EXPECT_TRUE(TakeSetAsideSettingsFiles().empty());  // told once
}

// The file is parsed once and read again only when it changed: by a save of another run (a new file), or by an
// edit in place of the same size within the same second.
TEST_F(Registry, ChangesOnDiskAreSeenWithoutReparsingAnUnchangedFile) {
    const std::string file = configDir + "/user.ini";
    WriteText(file, "[Software\\Quorvatek\\Pelagor\\1.01]\nLanguage=1\n");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, false));
    EXPECT_EQ(reg.ReadString("Language"), "1");
    WriteText(file, "[Software\\Quorvatek\\Pelagor\\1.01]\nLanguage=2\n");  // same size, same inode
    EXPECT_EQ(reg.ReadString("Language"), "2");
    // Same size with the modification time put back to long ago: the change time still tells.
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(NativePath(file), old);
    EXPECT_EQ(reg.ReadString("Language"), "2");
    WriteText(file, "[Software\\Quorvatek\\Pelagor\\1.01]\nLanguage=3\n");
    fs::last_write_time(NativePath(file), old);
    EXPECT_EQ(reg.ReadString("Language"), "3");
    // Another program's atomic save.
    WriteText(configDir + "/other.ini", "[Software\\Quorvatek\\Pelagor\\1.01]\nLanguage=4\n");
    fs::rename(NativePath(configDir + "/other.ini"), NativePath(file));
    EXPECT_EQ(reg.ReadString("Language"), "4");
    // Removed: the settings are empty.
    fs::remove(NativePath(file));
    EXPECT_FALSE(reg.ValueExists("Language"));
    EXPECT_FALSE(reg.KeyExists("\\Software"));
}

TEST_F(Registry, FirstReadRemovesStaleTemporaryFilesOfTheSettingsFolder) {
    const std::string stale = configDir + "/.pelagor-save-a1B2c3";
    WriteText(stale, "half a save");
    fs::last_write_time(NativePath(stale), fs::file_time_type::clock::now() - std::chrono::minutes(10));
    TRegistry reg;
    EXPECT_FALSE(reg.KeyExists(kSettingsKey));
    EXPECT_FALSE(fs::exists(NativePath(stale)));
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
