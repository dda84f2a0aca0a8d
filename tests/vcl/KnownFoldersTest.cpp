/*
 * Checks how folder names and Windows-style design paths turn into real paths. A folder comes from
 * its PELAGOR_ variable when that is set and not empty, otherwise from a default; the common,
 * Windows and program files folders lie under the user folder, and DrivePath maps drive letters
 * there too, as drive-c, drive-d and so on. The environment is read again at each call, so a test
 * changes a variable and asks again at once. GetKnownFolder and DrivePath report failure through
 * their result and error text, KnownFolder by throwing.
 */
#include "vcl/KnownFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/fixture.h"

using namespace vcl;

class KnownFolders : public PelagorTest {};

namespace {

// Sets an environment variable for one test and puts the old value back afterwards (the fixture itself sets
// only the PELAGOR_ ones afresh).
class ScopedEnv {
public:
    // A null value removes the variable for the test instead of setting it. The old text is copied
    // before the change, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // Without a value the variable did not exist before, which the destructor must tell apart from
    // one set to an empty string: the first is removed again, the second is set back to empty.
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(KnownFolders, OverridesAreReadAtEveryCall) {
    struct Case {
        Folder folder;
        std::string expected;
    } cases[] = {
        {Folder::Program, programDir},
        {Folder::Documents, documentsDir},
        {Folder::Desktop, desktopDir},
        {Folder::AppData, appDataDir},
        {Folder::User, userDir},
        {Folder::Config, configDir},
        {Folder::CommonDocuments, userDir + "/common-documents"},
        {Folder::CommonAppData, userDir + "/common-appdata"},
        {Folder::Windows, userDir + "/drive-c/WINDOWS"},
        {Folder::ProgramFiles, userDir + "/drive-c/Program Files"},
        {Folder::ProgramFilesDrive, userDir + "/drive-c"},
        {Folder::ProgramDrive, userDir + "/drive-c"},
    };
    for (const auto& c : cases) {
        std::string path, error;
        EXPECT_TRUE(GetKnownFolder(c.folder, path, &error)) << error;
        EXPECT_EQ(path, c.expected);
        EXPECT_EQ(KnownFolder(c.folder), c.expected);
    }

    // A trailing separator is dropped, a relative path made absolute, an accented letter kept as its byte.
    ::setenv("PELAGOR_DESKTOP_DIR", (root + "/Scrivania/").c_str(), 1);
    EXPECT_EQ(KnownFolder(Folder::Desktop), root + "/Scrivania");
    ::setenv("PELAGOR_DESKTOP_DIR", "rel/./desk", 1);
    EXPECT_EQ(KnownFolder(Folder::Desktop), std::filesystem::current_path().string() + "/rel/desk");
    ::setenv("PELAGOR_DESKTOP_DIR", (root + "/Bureau \xc3\xa9t\xc3\xa9").c_str(), 1);
    EXPECT_EQ(KnownFolder(Folder::Desktop), root + "/Bureau été");
}

TEST_F(KnownFolders, DefaultsWithoutOverrides) {
    // A home of our own, so that nothing of the real user's is read.
    std::string home = Scratch("home");
    ScopedEnv homeEnv("HOME", home.c_str());
    ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
    ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
    // These overrides would hide the defaults under HOME that are checked below.
    for (const char* name : {"PELAGOR_DOCUMENTS_DIR", "PELAGOR_DESKTOP_DIR", "PELAGOR_APPDATA_DIR", "PELAGOR_USER_DIR",
                             "PELAGOR_CONFIG_DIR"}) {
        ::unsetenv(name);
    }
    ::setenv("PELAGOR_DESKTOP_DIR", "", 1);  // empty counts as unset
    EXPECT_EQ(KnownFolder(Folder::Documents), home + "/Documents");
    EXPECT_EQ(KnownFolder(Folder::Desktop), home + "/Desktop");
    EXPECT_EQ(KnownFolder(Folder::AppData), home + "/.local/share");
    EXPECT_EQ(KnownFolder(Folder::User), home + "/.local/share/Pelagor");
    EXPECT_EQ(KnownFolder(Folder::CommonDocuments), home + "/.local/share/Pelagor/common-documents");
    EXPECT_EQ(KnownFolder(Folder::Config), home + "/.config/Pelagor");

    // The user folder follows an overridden application data folder.
    ::setenv("PELAGOR_APPDATA_DIR", appDataDir.c_str(), 1);
    EXPECT_EQ(KnownFolder(Folder::User), appDataDir + "/Pelagor");
}

TEST_F(KnownFolders, PathWithCharacterOutsideTheCodePageIsRefused) {
    ::setenv("PELAGOR_DOCUMENTS_DIR", (root + "/\xe6\x97\xa5\xe8\xa8\x98").c_str(), 1);  // two kanji
    // The old text shows that a refusal clears the path rather than leaving it alone.
    std::string path = "old", error;
    EXPECT_FALSE(GetKnownFolder(Folder::Documents, path, &error));
    EXPECT_EQ(path, "");
    // Each character that does not fit becomes one question mark in the message, so two kanji of
    // three bytes each give two marks, not six.
    EXPECT_EQ(error, "The documents folder \"" + root +
                         "/??\" (PELAGOR_DOCUMENTS_DIR) holds a character that this program cannot use. Choose a "
                         "folder whose name has only Western European letters.");
    EXPECT_THROW(KnownFolder(Folder::Documents), FolderError);

    // Bytes that are no UTF-8 at all, and folders derived from a refused one.
    ::setenv("PELAGOR_USER_DIR", (root + "/\xff").c_str(), 1);
    // Each of these rests on the user folder, so the error names that folder and not the one asked
    // for.
    for (Folder f : {Folder::User, Folder::CommonAppData, Folder::Windows, Folder::ProgramFilesDrive}) {
        EXPECT_FALSE(GetKnownFolder(f, path, &error));
        EXPECT_NE(error.find("Pelagor user folder"), std::string::npos) << error;
    }
    EXPECT_FALSE(DrivePath("C:\\Cartella\\", path, &error));
    EXPECT_EQ(path, "");
}

TEST_F(KnownFolders, DrivePathsMapUnderTheUserFolder) {
    struct Case {
        const char* design;
        std::string expected;
    } cases[] = {
        {"C:\\Cartella\\x.txt", "/drive-c/Cartella/x.txt"},
        {"C:\\Cartella\\", "/drive-c/Cartella/"},
        {"c:\\Cartella", "/drive-c/Cartella"},
        {"D:\\", "/drive-d/"},
        {"E:", "/drive-e"},
        {"C:\\Cartella Xml\\Archivio\\", "/drive-c/Cartella Xml/Archivio/"},
        {"C:\\WINDOWS\\system32\\makecab.exe", "/drive-c/WINDOWS/system32/makecab.exe"},
        {"C:\\Users\\Public\\Shared dives\\", "/drive-c/Users/Public/Shared dives/"},
        {"\\Cartella\\Elenco sessioni azione 1.txt", "/drive-c/Cartella/Elenco sessioni azione 1.txt"},
        {"C:/Dives/My dive.gfs", "/drive-c/Dives/My dive.gfs"},
        {"C:\\a\\\\b\\.\\c", "/drive-c/a/b/c"},
        {"C:\\Società", "/drive-c/Società"},
    };
    // A trailing separator survives here, unlike in KnownFolder. Empty and dot steps are dropped,
    // so C:\a\\b\.\c gives /drive-c/a/b/c, and a path that starts with a single backslash and has
    // no drive letter goes to drive C.
    for (const auto& c : cases) {
        std::string path, error;
        EXPECT_TRUE(DrivePath(c.design, path, &error)) << c.design << ": " << error;
        EXPECT_EQ(path, userDir + c.expected) << c.design;
    }
    // Refused are an empty path, one with neither a drive nor a leading backslash, a network
    // share, a leading forward slash, a drive that is no letter, and steps that climb above the
    // drive: Cartella\..\..\etc goes down one and up two.
    for (const char* design : {"", "Cartella\\x", "\\\\server\\share\\dive.log", "/home/x", "C:\\..\\x",
                               "C:\\Cartella\\..\\..\\etc", "1:\\x", ":\\x"}) {
        std::string path = "old", error;
        EXPECT_FALSE(DrivePath(design, path, &error)) << design;
        EXPECT_EQ(path, "") << design;
        EXPECT_NE(error, "") << design;
    }
}
