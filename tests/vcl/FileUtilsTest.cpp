/*
 * Tests the path, file name and mask functions on plain strings, then the file operations on real
 * files in a scratch folder. The string tests are tables of inputs and expected results and need
 * no fixture. The file tests create what they need, call an operation, and check both its result
 * and what is left on disk, since a refused operation must leave source and target as they were.
 * Direct file system calls take names converted by NativePath wherever a name may hold accents.
 * The work copy test also uses the change hook and the write counters, which are shared state and
 * are set before the copies they watch.
 */
#include "vcl/FileUtils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/fixture.h"
#include "vcl/FileIO.h"

using namespace vcl;
namespace fs = std::filesystem;

TEST(FileUtils, PathParts) {
    // The path form keeps its trailing slash and the folder form drops it, except for the root,
    // where dropping it would leave nothing. The extension runs from the last dot of the name
    // alone, so x.tar.gz gives .gz.
    struct Case {
        const char* path;
        const char* filePath;
        const char* fileDir;
        const char* fileName;
        const char* fileExt;
    } cases[] = {
        {"/data/Cartella dati/Elenco.txt", "/data/Cartella dati/", "/data/Cartella dati", "Elenco.txt", ".txt"},
        {"Logbook.zxl", "", "", "Logbook.zxl", ".zxl"},
        {"/Logbook.zxl", "/", "/", "Logbook.zxl", ".zxl"},
        {"a/b/", "a/b/", "a/b", "", ""},
        {"a.b/c", "a.b/", "a.b", "c", ""},  // a dot in a folder is no extension
        {"a/list 2024-03-05 14-07-09.txt", "a/", "a", "list 2024-03-05 14-07-09.txt", ".txt"},
        {"a/x.tar.gz", "a/", "a", "x.tar.gz", ".gz"},
        {"a\\b.txt", "", "", "a\\b.txt", ".txt"},  // "\" is no separator here: design paths go through PlatformPath
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.path), c.filePath) << c.path;
        EXPECT_EQ(ExtractFileDir(c.path), c.fileDir) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.fileExt) << c.path;
    }
    // The old extension is cut at the last dot of the name and the new text is appended as given.
    // It need not start with a dot, which lets a date be put between name and extension; an empty
    // one just removes the old.
    EXPECT_EQ(ChangeFileExt("a/list.txt", ".bkp"), "a/list.bkp");
    EXPECT_EQ(ChangeFileExt("a.b/list", ".bkp"), "a.b/list.bkp");
    EXPECT_EQ(ChangeFileExt("a/list.txt", ""), "a/list");
    EXPECT_EQ(ChangeFileExt("a/list.txt", " 2024-03-05 14-07-09.txt"), "a/list 2024-03-05 14-07-09.txt");
    EXPECT_EQ(IncludeTrailingPathDelimiter("a"), "a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("a/"), "a/");
    // An empty path stays empty: adding a slash would turn a relative path into one from the root.
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("a/"), "a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("a"), "a");
    // The root keeps its slash, since without it the path would be empty.
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(FileUtils, DesignPathsAndSafeNames) {
    EXPECT_EQ(PlatformPath("\\Cartella files in stampa\\Elenco files in stampa.txt"),
              "/Cartella files in stampa/Elenco files in stampa.txt");
    EXPECT_EQ(std::string(1, PathDelim), "/");

    // Dots are refused only when they are the whole name, "." or "..". A leading dot, two dots
    // inside a name and accented letters are all accepted.
    for (const char* name : {"Rossi Mario 1970-01-02.txt", "FILE0001.gfs", ".hidden", "a..b", "Società"}) {
        EXPECT_TRUE(IsSafeFileName(name)) << name;
    }
    // The names are std::string because the last one holds a zero byte: as a C string it would end
    // there and be tested as the acceptable name "a".
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "..\\x", "../x", "/", std::string("a\0b", 3)}) {
        EXPECT_FALSE(IsSafeFileName(name)) << name;
        // A refused name gives an empty path and no other sign of failure, so callers have to
        // check for it before using the result.
        EXPECT_EQ(JoinPath("/data", name), "") << name;
    }
    EXPECT_EQ(JoinPath("/data", "x.txt"), "/data/x.txt");
    EXPECT_EQ(JoinPath("/data/", "x.txt"), "/data/x.txt");
}

TEST(FileUtils, MasksCompareWithoutCase) {
    // A star stands for any run of characters, even none, and a question mark for exactly one:
    // FILE001.gfs fails against four question marks because it has only three digits. Parentheses
    // are literal. The mask *.* also accepts a name without a dot, and letter case is ignored for
    // accented letters too.
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"Job.XML", "*.xml", true},
        {"log.csv", "*.CSV", true},
        {"a.xmlx", "*.xml", false},
        {"noext", "*.*", true},
        {"noext", "*", true},
        {"x.cab", "*(X).cab", false},
        {"s(X).cab", "*(X).cab", true},
        {"FILE0001.gfs", "FILE????.gfs", true},
        {"FILE001.gfs", "FILE????.gfs", false},
        {"Élan.txt", "é*.TXT", true},
        {"a.b.c", "*.c", true},
        {"", "*", true},
        {"abc", "a*b*c*", true},
        {"abd", "a*c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need the scratch
// folder have a suite name of their own.
class FileUtilsFiles : public PelagorTest {};

TEST_F(FileUtilsFiles, FilesAndFolders) {
    std::string folder = Scratch("Cartella dati");
    std::string file = WriteText(Scratch("Società.txt"), "abc");
    EXPECT_TRUE(fs::exists(fs::path(root) / "Societ\xc3\xa0.txt"));  // names are UTF-8 on disk

    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(root));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(DirectoryExists(root));
    EXPECT_FALSE(DirectoryExists(file));
    // Zero means an empty file, while -1 means there is no regular file to measure, so callers
    // must not take the two as the same.
    EXPECT_EQ(FileSize(file), 3);
    EXPECT_EQ(FileSize(WriteText(Scratch("empty.txt"), "")), 0);
    EXPECT_EQ(FileSize(Scratch("missing.txt")), -1);
    EXPECT_EQ(FileSize(root), -1);

    EXPECT_FALSE(CreateDir(folder + "/a/b"));  // one level only
    EXPECT_TRUE(CreateDir(folder));
    EXPECT_FALSE(CreateDir(folder));  // already there
    // ForceDirectories makes every missing level, accepts a trailing slash, and succeeds when the
    // folder is already there, unlike CreateDir above.
    EXPECT_TRUE(ForceDirectories(folder + "/a/b/"));
    EXPECT_TRUE(ForceDirectories(folder + "/a/b"));
    EXPECT_FALSE(ForceDirectories(file + "/x"));  // a regular file where a folder is expected
    EXPECT_FALSE(ForceDirectories(""));

    EXPECT_FALSE(DeleteFile(folder + "/a"));  // never a folder
    // The folder still holds b, made by ForceDirectories above. The order matters: b is removed
    // only after this check.
    EXPECT_FALSE(RemoveDir(folder + "/a"));   // not empty
    EXPECT_FALSE(RemoveDir(file));
    EXPECT_TRUE(RemoveDir(folder + "/a/b"));
    EXPECT_TRUE(DeleteFile(file));
    // Deleting a file already gone returns false, so the result tells whether this call removed
    // it.
    EXPECT_FALSE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
}

TEST_F(FileUtilsFiles, CopyKeepsContentAndDateAndNeverHalfWrites) {
    std::string dir = Scratch("work");
    ASSERT_TRUE(ForceDirectories(dir));
    // The length is given because the content has a zero byte in the middle, where a C string
    // would end. With the line break and the 0xFF byte it shows that a copy changes nothing: 7
    // bytes in, 7 bytes out.
    std::string src = WriteText(dir + "/Logbook.zxl", std::string("ZRH\r\n\0\xFF", 7));
    // The first entry is the access time and the second the modification time. Both lie far in the
    // past, so a copy dated at the moment of copying could not pass the date check by chance.
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, NativePath(src).c_str(), old, 0), 0);
    std::string dst = dir + "/copy.zxl";

    EXPECT_TRUE(CopyFile(src, dst, true));
    EXPECT_EQ(ReadText(dst), ReadText(src));
    EXPECT_EQ(fs::last_write_time(NativePath(dst)), fs::last_write_time(NativePath(src)));

    WriteText(dst, "keep");
    EXPECT_FALSE(CopyFile(src, dst, true));  // an existing target stays when asked
    EXPECT_EQ(ReadText(dst), "keep");
    EXPECT_TRUE(CopyFile(src, dst, false));
    EXPECT_EQ(ReadText(dst), ReadText(src));

    EXPECT_TRUE(CopyFile(WriteText(dir + "/empty", ""), dir + "/empty copy", false));
    EXPECT_EQ(FileSize(dir + "/empty copy"), 0);

    // Failures leave the target and the folder as they were.
    EXPECT_FALSE(CopyFile(src, src, false));
    // Copying a file onto itself is refused before its content is lost: all 7 bytes are still
    // there.
    EXPECT_EQ(FileSize(src), 7);
    EXPECT_FALSE(CopyFile(dir + "/missing", dst, false));
    EXPECT_FALSE(CopyFile(root, dst, false));  // a folder is no source
    ASSERT_TRUE(CreateDir(dir + "/folder"));
    EXPECT_FALSE(CopyFile(src, dir + "/folder", false));
    EXPECT_FALSE(CopyFile(src, dir + "/no such folder/x.zxl", false));
    EXPECT_FALSE(CopyFile(src, "", false));
    // After all the refused copies the target still holds what the last successful one gave it.
    EXPECT_EQ(ReadText(dst), ReadText(src));
    EXPECT_EQ(ListFolder(dir, "*", ListEntries::All),
              (std::vector<std::string>{"copy.zxl", "empty", "empty copy", "folder", "Logbook.zxl"}));
    // The folder is read directly because ListFolder leaves out names with the temporary prefix,
    // so the listing above could not show a leftover.
    for (const auto& e : fs::directory_iterator(NativePath(dir))) {
        EXPECT_FALSE(e.path().filename().string().starts_with(kTemporaryPrefix)) << e.path();
    }
}

// A work copy is a copy in all but the sync: the same bytes and date, the same gate before it, no fsync.
TEST_F(FileUtilsFiles, AWorkCopyIsACopyThatIsNotSynced) {
    std::string dir = Scratch("cabinet");
    ASSERT_TRUE(ForceDirectories(dir));
    std::string src = WriteText(dir + "/1.zxl", std::string("ZRH\r\n\0\xFF", 7));
    std::vector<std::string> planned;
    // The hook is called before each change, and returning true lets the change go on. Only
    // planned copies are recorded, so other kinds of write would not disturb the comparison below.
    FileAboutToChange() = [&planned](std::string_view path, const PlannedContent& content) {
        if (content.kind == PlannedContent::Kind::CopyOf)
            planned.emplace_back(path);
        return true;
    };
    WriteCounts() = FileWriteCounts();
    EXPECT_TRUE(CopyFile(src, dir + "/kept.zxl", false));
    // The ordinary copy adds one sync. The work copy after it must leave the count at 1, while the
    // count of written files goes up to 2.
    EXPECT_EQ(WriteCounts().Syncs, 1);
    EXPECT_TRUE(CopyWorkFile(src, dir + "/work.zxl"));
    EXPECT_EQ(WriteCounts().Syncs, 1);
    EXPECT_EQ(WriteCounts().Written, 2);
    EXPECT_EQ(ReadText(dir + "/work.zxl"), ReadText(src));
    EXPECT_EQ(fs::last_write_time(NativePath(dir + "/work.zxl")), fs::last_write_time(NativePath(src)));
    EXPECT_EQ(planned, (std::vector<std::string>{dir + "/kept.zxl", dir + "/work.zxl"}));
    // A hook that returns false stops the copy. It is cleared before the final check so that it
    // cannot refuse later changes.
    FileAboutToChange() = [](std::string_view, const PlannedContent&) { return false; };
    EXPECT_FALSE(CopyWorkFile(src, dir + "/refused.zxl"));
    FileAboutToChange() = nullptr;
    EXPECT_FALSE(FileExists(dir + "/refused.zxl"));
}

TEST_F(FileUtilsFiles, RenameNeverReplaces) {
    std::string a = WriteText(Scratch("a.txt"), "a");
    std::string b = WriteText(Scratch("b.txt"), "b");
    // The refused rename leaves both files in place: b keeps its content, and a is still there for
    // the next rename.
    EXPECT_FALSE(RenameFile(a, b));
    EXPECT_EQ(ReadText(b), "b");
    EXPECT_TRUE(RenameFile(a, Scratch("c.txt")));
    EXPECT_FALSE(FileExists(a));
    EXPECT_EQ(ReadText(Scratch("c.txt")), "a");
    EXPECT_FALSE(RenameFile(Scratch("missing"), Scratch("d.txt")));
    EXPECT_FALSE(RenameFile("", Scratch("d.txt")));
}

TEST_F(FileUtilsFiles, ListingMatchesExtensionsWithoutCaseAndSkipsUnusableNames) {
    std::string dir = Scratch("outgoing");
    // One call makes both the listed folder and a subfolder whose name matches the mask, which
    // tells the filter by kind apart from the filter by name.
    ASSERT_TRUE(ForceDirectories(dir + "/sub.xml"));
    for (const char* name : {"b.xml", "A.XML", "c.Xml", "note.txt", "é.xml", "Z.xml"})
        WriteText(dir + "/" + name, "x");
    WriteText(dir + "/" + std::string(kTemporaryPrefix) + "x.xml", "half");  // an unfinished atomic write
    // A name Windows-1252 cannot hold (a kanji), written straight through the file system.
    std::ofstream(fs::path(NativePath(dir)) / "\xe6\x97\xa5.xml") << "x";
    std::ofstream(fs::path(NativePath(dir)) / "\xe6\x97\xa5.txt") << "x";

    // Starting at -1 shows that ListFolder sets the count itself.
    int skipped = -1;
    // The order ignores case and puts é among the letters, between c and Z; sorting by byte values
    // would put A.XML and Z.xml first and é last.
    EXPECT_EQ(ListFolder(dir, "*.xml", ListEntries::Files, &skipped),
              (std::vector<std::string>{"A.XML", "b.xml", "c.Xml", "é.xml", "Z.xml"}));
    EXPECT_EQ(skipped, 1);  // only the kanji name that the mask asked for
    EXPECT_EQ(ListFolder(dir, "*.xml", ListEntries::Folders), (std::vector<std::string>{"sub.xml"}));
    // Six are the five usable files and the folder sub.xml; the temporary file and the kanji name
    // are left out.
    EXPECT_EQ(ListFolder(dir, "*.XML", ListEntries::All).size(), 6u);
    EXPECT_TRUE(ListFolder(Scratch("missing"), "*").empty());
    EXPECT_TRUE(ListFolder(WriteText(Scratch("file"), ""), "*").empty());
}

// A path counts as inside a folder only after "..", "." and links are resolved, and never inside a root.
TEST_F(FileUtilsFiles, InsideAFolderOnceDotsAndLinksAreResolved) {
    const std::string top = Scratch("top");
    ASSERT_TRUE(vcl::ForceDirectories(top + "/diver"));
    ASSERT_TRUE(vcl::ForceDirectories(Scratch("elsewhere")));
    std::filesystem::create_directory_symlink(Scratch("elsewhere"), top + "/link");
    // The paths are compared after resolving, and a.txt need not exist for that. A shared
    // beginning is not enough: top followed by x is a sibling of top, not something inside it. A
    // folder is not inside itself, and an empty folder name contains nothing.
    const struct {
        std::string path, folder;
        bool inside;
    } cases[] = {
        {top + "/diver/a.txt", top, true},
        {top + "/diver/../diver/a.txt", top + "/diver", true},
        {top + "/diver/../../elsewhere/a.txt", top, false},
        {top + "/link/a.txt", top, false},
        {top, top, false},
        {top + "x/a.txt", top, false},
        {"/etc/passwd", "/", false},
        {top + "/diver/a.txt", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcl::IsInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}
