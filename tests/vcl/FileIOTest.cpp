#include "vcl/FileIO.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>

#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

using namespace vcl;
namespace fs = std::filesystem;

class FileIO : public PelagorTest {
protected:
    int Entries() const {
        int n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(NativePath(root)))
            ++n;
        return n;
    }
};

TEST_F(FileIO, WriteGoesThroughASymlinkToItsTarget) {
    fs::create_directories(NativePath(Scratch("real")));
    WriteText(Scratch("real/settings.txt"), "old");
    // A relative link, and a link to that link.
    fs::create_symlink("real/settings.txt", NativePath(Scratch("link.txt")));
    fs::create_symlink(NativePath(Scratch("link.txt")), NativePath(Scratch("link2.txt")));
    ASSERT_TRUE(WriteFileAtomic(Scratch("link2.txt"), "new"));
    EXPECT_TRUE(fs::is_symlink(NativePath(Scratch("link.txt"))));
    EXPECT_TRUE(fs::is_symlink(NativePath(Scratch("link2.txt"))));
    EXPECT_EQ(ReadText(Scratch("real/settings.txt")), "new");
    // No temporary file is left in either folder.
    EXPECT_EQ(Entries(), 10);  // the fixture's 7 folders, "real" and the two links
    EXPECT_EQ(std::distance(fs::directory_iterator(NativePath(Scratch("real"))), fs::directory_iterator()), 1);

    // A link to a file not there yet: the file is created where the link points.
    fs::create_symlink("real/later.txt", NativePath(Scratch("dangling.txt")));
    ASSERT_TRUE(WriteFileAtomic(Scratch("dangling.txt"), "x"));
    EXPECT_TRUE(fs::is_symlink(NativePath(Scratch("dangling.txt"))));
    EXPECT_EQ(ReadText(Scratch("real/later.txt")), "x");

    // A loop of links and a link to a folder are refused.
    fs::create_symlink("loop-b", NativePath(Scratch("loop-a")));
    fs::create_symlink("loop-a", NativePath(Scratch("loop-b")));
    EXPECT_FALSE(WriteFileAtomic(Scratch("loop-a"), "x"));
    fs::create_symlink("real", NativePath(Scratch("folder-link")));
    EXPECT_FALSE(WriteFileAtomic(Scratch("folder-link"), "x"));
    EXPECT_TRUE(fs::is_symlink(NativePath(Scratch("folder-link"))));
}

TEST_F(FileIO, NewFileTakesTheProcessMaskAndAReplacedOneKeepsItsMode) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(WriteFileAtomic(Scratch("new.txt"), "a"));
    EXPECT_EQ(fs::status(NativePath(Scratch("new.txt"))).permissions(), fs::perms(0666 & ~mask));
    fs::permissions(NativePath(Scratch("new.txt")), fs::perms(0640));
    ASSERT_TRUE(WriteFileAtomic(Scratch("new.txt"), "b"));
    EXPECT_EQ(fs::status(NativePath(Scratch("new.txt"))).permissions(), fs::perms(0640));
    mode_t after = ::umask(0);
    ::umask(after);
    EXPECT_EQ(after, mask);
}

TEST_F(FileIO, OnlyTheLayersOwnStaleTemporaryFilesAreRemoved) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Case {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {".pelagor-save-aB3xY9", true, true},
        {".pelagor-save-Zz0000", true, true},
        {".pelagor-save-aB3xY8", false, false},  // a save may be under way
        {".pelagor-save-aB3xY", true, false},    // not the write's own name
        {".pelagor-save-aB3xY90", true, false},
        {".pelagor-save-aB3x.9", true, false},
        {"x.pelagor-save-aB3xY9", true, false},
        {"pelagor-save-aB3xY9", true, false},
        {"diario.txt", true, false},
    };
    std::string folder = Scratch("data");
    fs::create_directories(NativePath(folder));
    for (const auto& c : cases) {
        WriteText(folder + "/" + c.name, "x");
        if (c.old)
            fs::last_write_time(NativePath(folder + "/" + c.name), old);
    }
    // A folder and a link with the write's name are not its files.
    fs::create_directories(NativePath(folder + "/.pelagor-save-dir000"));
    fs::last_write_time(NativePath(folder + "/.pelagor-save-dir000"), old);
    WriteText(Scratch("kept.txt"), "x");
    fs::create_symlink(NativePath(Scratch("kept.txt")), NativePath(folder + "/.pelagor-save-lnk000"));

    EXPECT_EQ(RemoveStaleSaveFiles(folder), 2);
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(NativePath(folder + "/" + c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(NativePath(folder + "/.pelagor-save-dir000")));
    EXPECT_TRUE(fs::is_symlink(NativePath(folder + "/.pelagor-save-lnk000")));
    EXPECT_TRUE(fs::exists(NativePath(Scratch("kept.txt"))));
    EXPECT_EQ(RemoveStaleSaveFiles(folder), 0);
    EXPECT_EQ(RemoveStaleSaveFiles(Scratch("missing")), 0);
    EXPECT_EQ(RemoveStaleSaveFiles(Scratch("kept.txt")), 0);
}

// A session's folders are filled once and may never be written again: their stale temporaries go at any depth
// asked for, through no link to a folder elsewhere.
TEST_F(FileIO, StaleTemporariesGoFromSubFoldersDownToTheDepthAsked) {
    const auto stale = [this](const std::string& path) {
        WriteText(path, "half");
        fs::last_write_time(NativePath(path), fs::file_time_type::clock::now() - std::chrono::minutes(5));
        return path;
    };
    const std::string session = Scratch("session");
    fs::create_directories(NativePath(session + "/diver/deep"));
    fs::create_directories(NativePath(Scratch("elsewhere")));
    fs::create_directory_symlink(NativePath(Scratch("elsewhere")), NativePath(session + "/link"));
    const std::string top = stale(session + "/.pelagor-save-aaaaa1");
    const std::string diver = stale(session + "/diver/.pelagor-save-aaaaa2");
    const std::string deep = stale(session + "/diver/deep/.pelagor-save-aaaaa3");
    const std::string outside = stale(Scratch("elsewhere") + "/.pelagor-save-aaaaa4");

    EXPECT_EQ(RemoveStaleSaveFilesBelow(session, 1), 2);
    EXPECT_FALSE(fs::exists(NativePath(top)));
    EXPECT_FALSE(fs::exists(NativePath(diver)));
    EXPECT_TRUE(fs::exists(NativePath(deep)));
    EXPECT_TRUE(fs::exists(NativePath(outside)));
    EXPECT_EQ(RemoveStaleSaveFilesBelow(session, 2), 1);
    EXPECT_TRUE(fs::exists(NativePath(outside)));
    EXPECT_EQ(RemoveStaleSaveFilesBelow(Scratch("missing"), 2), 0);
}

// A write interrupted in an earlier run beside an imported file (not in one of the program's own folders, which the
// start clears) left its temporary: the run's first write into that folder takes it away and spares one that may be
// under way. The folder is looked through once a run: no later write of the run looks again, whatever file it
// writes or however it names the folder; the next run, a process of its own, does.
TEST_F(FileIO, TheFirstWriteOfARunIntoAFolderRemovesItsStaleTemporaries) {
    const std::string folder = Scratch("imported");
    fs::create_directories(NativePath(folder));
    const auto stale = [&](const std::string& name) {
        WriteText(folder + "/" + name, "half");
        fs::last_write_time(NativePath(folder + "/" + name),
                            fs::file_time_type::clock::now() - std::chrono::minutes(5));
        return folder + "/" + name;
    };
    const auto there = [](const std::string& path) { return fs::exists(NativePath(path)); };
    const std::string killed = stale(".pelagor-save-aB3xY9");
    const std::string underWay = WriteText(folder + "/.pelagor-save-aB3xY8", "under way");

    ASSERT_TRUE(WriteFileAtomic(folder + "/diver.zxu", "dive"));
    EXPECT_FALSE(there(killed));
    EXPECT_TRUE(there(underWay));
    EXPECT_EQ(ReadText(folder + "/diver.zxu"), "dive");
    EXPECT_EQ(WriteCounts().Sweeps, 1);

    // Left after the sweep (by another instance of the program, killed): this run does not look again.
    const std::string later = stale(".pelagor-save-cD4zW1");
    ASSERT_TRUE(WriteFileAtomic(folder + "/diver.zxu", "second dive"));
    ASSERT_TRUE(WriteFileAtomic(Scratch("imported/../imported/") + "other.zxu", "other dive"));
    ASSERT_TRUE(WriteFilesAtomic({{folder + "/third.zxu", "third dive"}}));
    EXPECT_TRUE(there(later));
    EXPECT_EQ(WriteCounts().Sweeps, 1);

    // The next start of the program, a process forked from this one as the closing's tests make it: its first write
    // there looks through the folder again, once.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const bool written = WriteFileAtomic(folder + "/diver.zxu", "dive of the next run") &&
                             WriteFileAtomic(folder + "/other.zxu", "other dive of the next run");
        std::_Exit(written && !there(later) && there(underWay) && WriteCounts().Sweeps == 2 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(there(later));
    EXPECT_EQ(ReadText(folder + "/diver.zxu"), "dive of the next run");

    // A sweep asked for (the start's, a session's) counts as the run's: the writes after it do not look again.
    const std::string asked = Scratch("asked");
    fs::create_directories(NativePath(asked));
    EXPECT_EQ(RemoveStaleSaveFiles(asked), 0);
    const std::string afterStart = asked + "/.pelagor-save-eF5vU2";
    WriteText(afterStart, "half");
    fs::last_write_time(NativePath(afterStart), fs::file_time_type::clock::now() - std::chrono::minutes(5));
    ASSERT_TRUE(WriteFileAtomic(asked + "/diver.zxu", "dive"));
    EXPECT_TRUE(there(afterStart));
    EXPECT_EQ(WriteCounts().Sweeps, 2);
}

namespace {

// In a child process: a file-size limit of 4 KB, then a 64 KB save over a small file. Exits 0 when the save
// failed, the old file is untouched and no temporary file is left.
[[noreturn]] void SaveBeyondTheFileSizeLimit(const std::string& folder, bool ignoreSignal) {
    if (ignoreSignal)
        IgnoreFileSizeSignal();
    rlimit limit{4096, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string path = folder + "/big.txt";
    bool saved = WriteFileAtomic(path, std::string(65536, 'x'));
    std::string bytes;
    bool untouched = ReadFileBytes(path, bytes) && bytes == "old";
    int files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(NativePath(folder)))
        ++files;
    std::_Exit(!saved && untouched && files == 1 ? 0 : 1);
}

}  // namespace

TEST_F(FileIO, FileSizeLimitMakesTheSaveFailInsteadOfKillingTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string folder = Scratch("limited");
    fs::create_directories(NativePath(folder));
    WriteText(folder + "/big.txt", "old");
    EXPECT_EXIT(SaveBeyondTheFileSizeLimit(folder, true), ::testing::ExitedWithCode(0), "");
    // Without it the limit's signal ends the process, which is what the program must not suffer.
    EXPECT_EXIT(SaveBeyondTheFileSizeLimit(folder, false), ::testing::KilledBySignal(SIGXFSZ), "");
}

// A bounded read looks at the size of the file it opened: a larger one is not read at all (a sparse file here).
TEST_F(FileIO, BoundedAndPartialReads) {
    const std::string path = root + "/dives.log";
    ASSERT_TRUE(WriteFileAtomic(path, "0123456789"));
    std::string bytes = "old";
    EXPECT_EQ(ReadFileBytesUpTo(path, bytes, 10), ReadOutcome::Read);
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(ReadFileBytesUpTo(path, bytes, 9), ReadOutcome::TooLarge);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(ReadFileBytesUpTo(root, bytes, 10), ReadOutcome::Unreadable);
    fs::resize_file(NativePath(path), std::uintmax_t{1} << 40);
    EXPECT_EQ(ReadFileBytesUpTo(path, bytes, 1 << 20), ReadOutcome::TooLarge);

    ASSERT_TRUE(WriteFileAtomic(path, "0123456789"));
    EXPECT_TRUE(ReadFileRange(path, 3, 4, bytes));
    EXPECT_EQ(bytes, "3456");
    EXPECT_TRUE(ReadFileRange(path, 10, 0, bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(ReadFileRange(path, 8, 3, bytes));
    EXPECT_FALSE(ReadFileRange(path, 11, 0, bytes));
    EXPECT_FALSE(ReadFileRange(root + "/gone.log", 0, 1, bytes));
    EXPECT_EQ(bytes, "");
}

// The scope a caller opens counts every file change that fails, whatever the function between; a deletion of
// what is not there and the removal of a folder that still holds something are no failures.
TEST_F(FileIO, AScopeCountsTheFileChangesThatFail) {
    const std::string file = WriteText(Scratch("a.txt"), "a");
    const std::string folder = Scratch("full");
    fs::create_directories(NativePath(folder + "/inside"));
    struct Case {
        const char* what;
        std::function<bool()> change;
        bool counted;
        FileChange kind;
        std::string named;
    };
    const Case cases[] = {
        {"write into a folder's place", [&] { return WriteFileAtomic(folder, "x"); }, true, FileChange::Write, folder},
        {"append into a folder's place", [&] { return AppendFileAtomic(folder, "x"); }, true, FileChange::Write,
         folder},
        {"copy of a missing file", [&] { return CopyFile(Scratch("none"), Scratch("b.txt"), false); }, true,
         FileChange::Write, Scratch("b.txt")},
        {"copy onto a file kept", [&] { return CopyFile(file, folder + "/inside", false); }, true, FileChange::Write,
         folder + "/inside"},
        {"rename onto a name taken", [&] { return RenameFile(file, folder); }, true, FileChange::Rename, file},
        {"deletion of a folder as a file", [&] { return DeleteFile(folder); }, true, FileChange::Delete, folder},
        {"deletion of what is not there", [&] { return DeleteFile(Scratch("none")); }, false, FileChange::Write, ""},
        {"removal of a folder not empty", [&] { return RemoveDir(folder); }, false, FileChange::Write, ""},
        {"removal of a folder not there", [&] { return RemoveDir(Scratch("none")); }, false, FileChange::Write, ""},
        {"removal of a file as a folder", [&] { return RemoveDir(file); }, true, FileChange::RemoveFolder, file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileChangeScope outer;
        {
            const FileChangeScope inner;
            EXPECT_FALSE(c.change());
            EXPECT_EQ(inner.Failures(), c.counted ? 1 : 0);
            EXPECT_EQ(inner.FirstFailedPath(), c.named);
            if (c.counted)
                EXPECT_EQ(inner.FirstFailedChange(), c.kind);
        }
        // The outer scope saw it too; once the inner one is closed, a change fails into the outer one alone.
        EXPECT_EQ(outer.Failures(), c.counted ? 1 : 0);
        EXPECT_FALSE(WriteFileAtomic(folder, "x"));
        EXPECT_EQ(outer.Failures(), c.counted ? 2 : 1);
    }
    // Outside any scope a failure is only the function's result.
    EXPECT_FALSE(WriteFileAtomic(folder, "x"));
    EXPECT_EQ(ReadText(file), "a");
}

// The test fault point fails the n-th file change as a full disk would: nothing changes, the change counts as
// failed; the layer's reset turns it off.
TEST_F(FileIO, TheFaultPointFailsTheNthChangeAndChangesNothing) {
    const std::string a = Scratch("a.txt"), b = Scratch("b.txt"), c = Scratch("c.txt");
    struct Step {
        std::function<bool()> change;
        std::function<bool()> notDone;  // what holds when it failed
    };
    const Step steps[] = {
        {[&] { return WriteFileAtomic(a, "new"); }, [&] { return ReadText(a) == "a"; }},
        {[&] { return CopyFile(a, b, false); }, [&] { return !fs::exists(NativePath(b)); }},
        {[&] { return RenameFile(a, c); }, [&] { return fs::exists(NativePath(a)) && !fs::exists(NativePath(c)); }},
        {[&] { return DeleteFile(a); }, [&] { return fs::exists(NativePath(a)); }},
    };
    const int count = static_cast<int>(std::size(steps));
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE(n);
        for (const std::string& f : {a, b, c})
            fs::remove(NativePath(f));
        WriteText(a, "a");
        // Each step before n is made on what is then there; the n-th is the one to fail.
        InjectedFileFaults() = FileFaultPoint{0, n};
        const FileChangeScope scope;
        for (int i = 1; i < n; ++i)
            ASSERT_TRUE(steps[i - 1].change());
        if (n == 4)
            WriteText(a, "a");  // the rename before took it away
        EXPECT_FALSE(steps[n - 1].change());
        EXPECT_TRUE(steps[n - 1].notDone());
        EXPECT_EQ(InjectedFileFaults().changes, n);
        EXPECT_EQ(scope.Failures(), 1);
    }
    InjectedFileFaults().failAt = 1;
    ResetGlobalState();
    EXPECT_TRUE(WriteFileAtomic(a, "after"));
    EXPECT_EQ(InjectedFileFaults().changes, 1);
}

// A save of the bytes a file already holds touches nothing: no write, no fsync, no change that the crash point,
// the fault point or a journal sees, the same file left in place. Any other save is a whole, synced write.
TEST_F(FileIO, AnUnchangedSaveWritesNothingAndAChangedOneIsWholeAndSynced) {
    const std::string file = Scratch("record.txt");
    ASSERT_TRUE(WriteFileAtomic(file, "line one\r\n"));
    struct stat before {};
    ASSERT_EQ(::stat(NativePath(file).c_str(), &before), 0);
    int seen = 0;
    FileAboutToChange() = [&seen](std::string_view, const PlannedContent&) {
        ++seen;
        return true;
    };
    BeforeFileChange() = [&seen] { ++seen; };
    InjectedFileFaults() = FileFaultPoint{0, 1};
    WriteCounts() = FileWriteCounts();
    {
        const FileChangeScope scope;
        EXPECT_TRUE(WriteFileAtomic(file, "line one\r\n"));
        EXPECT_TRUE(AppendFileAtomic(file, ""));
        EXPECT_FALSE(scope.Failed());
    }
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(InjectedFileFaults().changes, 0);
    EXPECT_EQ(WriteCounts().Written, 0);
    EXPECT_EQ(WriteCounts().Unchanged, 2);
    EXPECT_EQ(WriteCounts().Syncs, 0);
    struct stat after {};
    ASSERT_EQ(::stat(NativePath(file).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    BeforeFileChange() = nullptr;
    InjectedFileFaults() = FileFaultPoint();

    // Same length, other bytes; one byte more; empty: each one written whole, the file and its folder synced.
    for (const std::string bytes : {"line two\r\n", "line two\r\n!", ""}) {
        SCOPED_TRACE(bytes);
        WriteCounts() = FileWriteCounts();
        seen = 0;
        ASSERT_TRUE(WriteFileAtomic(file, bytes));
        EXPECT_EQ(ReadText(file), bytes);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(WriteCounts().Written, 1);
        EXPECT_EQ(WriteCounts().Syncs, 2);
    }
    EXPECT_EQ(Entries(), 8);  // the fixture's 7 folders and the file: no temporary left

    // The same bytes through a link are left alone too; an owner-only save of them over a file others may read
    // is written, so that the file becomes the user's alone.
    ASSERT_TRUE(WriteFileAtomic(file, "personal"));
    fs::permissions(NativePath(file), fs::perms(0644));
    fs::create_symlink("record.txt", NativePath(Scratch("link.txt")));
    WriteCounts() = FileWriteCounts();
    ASSERT_TRUE(WriteFileAtomic(Scratch("link.txt"), "personal"));
    EXPECT_EQ(WriteCounts().Written, 0);
    ASSERT_TRUE(WriteFileAtomic(Scratch("link.txt"), "personal", true));
    EXPECT_EQ(WriteCounts().Written, 1);
    EXPECT_EQ(fs::status(NativePath(file)).permissions(), fs::perms(0600));
    EXPECT_TRUE(fs::is_symlink(NativePath(Scratch("link.txt"))));
    ASSERT_TRUE(WriteFileAtomic(file, "personal", true));
    EXPECT_EQ(WriteCounts().Written, 1);
    FileAboutToChange() = nullptr;

    // A named pipe in the file's place is not waited on: the save replaces it, as it always did.
    ASSERT_EQ(::mkfifo(NativePath(Scratch("pipe")).c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomic(Scratch("pipe"), ""));
    EXPECT_TRUE(fs::is_regular_file(NativePath(Scratch("pipe"))));
}

// Files written together: each one whole and synced, each folder synced once after them all; one that already
// holds its bytes is left alone, one that cannot be written fails alone and is counted as failed.
TEST_F(FileIO, FilesWrittenTogetherShareTheSyncOfTheirFolder) {
    fs::create_directories(NativePath(Scratch("diver")));
    fs::create_directories(NativePath(Scratch("diver/blocked")));
    WriteText(Scratch("diver/kept.txt"), "kept");
    WriteCounts() = FileWriteCounts();
    const FileChangeScope scope;
    EXPECT_FALSE(WriteFilesAtomic({{Scratch("diver/a.txt"), ""},
                                   {Scratch("diver/b.txt"), "b"},
                                   {Scratch("diver/kept.txt"), "kept"},
                                   {Scratch("diver/blocked"), "x"},
                                   {Scratch("other.txt"), "c"}}));
    EXPECT_EQ(ReadText(Scratch("diver/a.txt")), "");
    EXPECT_EQ(ReadText(Scratch("diver/b.txt")), "b");
    EXPECT_EQ(ReadText(Scratch("other.txt")), "c");
    EXPECT_TRUE(fs::is_directory(NativePath(Scratch("diver/blocked"))));
    EXPECT_EQ(scope.Failures(), 1);
    EXPECT_EQ(scope.FirstFailedPath(), Scratch("diver/blocked"));
    EXPECT_EQ(WriteCounts().Written, 3);
    EXPECT_EQ(WriteCounts().Unchanged, 1);
    EXPECT_EQ(WriteCounts().Syncs, 3 + 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(NativePath(Scratch("diver"))), fs::directory_iterator()), 4);
}

// The files one action writes through separate calls: each is whole and in place at once, and told to the watcher
// before it changes, but each folder is synced once, when the outermost batch closes. After it, a write syncs its
// folder again.
TEST_F(FileIO, ABatchOfWritesSyncsEachFolderOnceWhenItCloses) {
    fs::create_directories(NativePath(Scratch("diver")));
    std::vector<std::string> told;
    FileAboutToChange() = [&told](std::string_view path, const PlannedContent&) {
        told.emplace_back(path);
        return true;
    };
    WriteCounts() = FileWriteCounts();
    {
        const FileWriteBatch batch;
        ASSERT_TRUE(WriteFileAtomic(Scratch("diver/form.txt"), "form"));
        EXPECT_EQ(ReadText(Scratch("diver/form.txt")), "form");
        {
            const FileWriteBatch inner;
            ASSERT_TRUE(WriteFileAtomic(Scratch("diver/list.txt"), "list"));
            ASSERT_TRUE(WriteFilesAtomic({{Scratch("diver/day.txt"), "day"}, {Scratch("data.txt"), "data"}}));
        }
        ASSERT_TRUE(WriteFileAtomic(Scratch("diver/personal.txt"), "personal", true));
        EXPECT_EQ(ReadText(Scratch("diver/day.txt")), "day");
        EXPECT_EQ(fs::status(NativePath(Scratch("diver/personal.txt"))).permissions(), fs::perms(0600));
        EXPECT_EQ(WriteCounts().Syncs, 5);  // the files only, so far
    }
    EXPECT_EQ(WriteCounts().Written, 5);
    EXPECT_EQ(WriteCounts().Syncs, 5 + 2);
    EXPECT_EQ(told,
              (std::vector<std::string>{Scratch("diver/form.txt"), Scratch("diver/list.txt"), Scratch("diver/day.txt"),
                                        Scratch("data.txt"), Scratch("diver/personal.txt")}));
    ASSERT_TRUE(WriteFileAtomic(Scratch("diver/form.txt"), "again"));
    EXPECT_EQ(WriteCounts().Syncs, 7 + 2);
    FileAboutToChange() = nullptr;
    EXPECT_EQ(std::distance(fs::directory_iterator(NativePath(Scratch("diver"))), fs::directory_iterator()), 4);
}
