#include "vcl/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vcl/Charset.h"
#include "vcl/GlobalState.h"

namespace vcl {

std::filesystem::path NativePath(std::string_view programPath) {
    std::string utf8 = Cp1252ToUtf8(programPath);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool ProgramPathFromNative(const std::filesystem::path& native, std::string& programPath) {
    std::u8string u8 = native.u8string();
    bool lossless = true;
    programPath = Utf8ToCp1252(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()), &lossless);
    if (!lossless)
        programPath.clear();
    return lossless;
}

ReadOutcome ReadFileBytesUpTo(std::string_view path, std::string& bytes, std::uint64_t largest) {
    bytes.clear();
    std::error_code ec;
    std::filesystem::path native = NativePath(path);
    if (!std::filesystem::is_regular_file(native, ec))
        return ReadOutcome::Unreadable;
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return ReadOutcome::Unreadable;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0)
        return ReadOutcome::Unreadable;
    // The size of the file as opened decides, so a file that grew since it was checked is still not read.
    if (static_cast<std::uint64_t>(size) > largest)
        return ReadOutcome::TooLarge;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(bytes.data(), size)) {
        bytes.clear();
        return ReadOutcome::Unreadable;
    }
    return ReadOutcome::Read;
}

bool ReadFileBytes(std::string_view path, std::string& bytes) {
    return ReadFileBytesUpTo(path, bytes, std::numeric_limits<std::uint64_t>::max()) == ReadOutcome::Read;
}

bool ReadFileRange(std::string_view path, std::uint64_t offset, std::size_t length, std::string& bytes) {
    bytes.clear();
    std::error_code ec;
    std::filesystem::path native = NativePath(path);
    if (!std::filesystem::is_regular_file(native, ec))
        return false;
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || offset > static_cast<std::uint64_t>(size) || length > static_cast<std::uint64_t>(size) - offset)
        return false;
    in.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    bytes.resize(length);
    if (length > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(length))) {
        bytes.clear();
        return false;
    }
    return true;
}

namespace {

// The process's file-creation mask, read once before main (while no other thread exists): reading it later
// would mean setting it for a moment, under the feet of any thread creating a file meanwhile.
mode_t ReadUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
const mode_t kUmask = ReadUmask();

// The file a path finally names, following symbolic links (relative ones from the link's folder). A link to a
// missing file names that file, which the write then creates. False on a loop.
bool FollowLinks(std::filesystem::path& path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)))
            return true;
        std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec)
            return false;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return false;
}

// The rename is only durable once the folder holding the name is on disk too. Best effort: the new content is
// already what every reader sees, and some file systems refuse to sync a folder.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ++WriteCounts().Syncs;
    ::fsync(fd);
    ::close(fd);
}

bool IsTemporaryName(std::string_view name) {
    // The atomic write's prefix followed by mkstemp's six letters and digits.
    if (name.size() != kTemporaryPrefix.size() + 6 || !name.starts_with(kTemporaryPrefix))
        return false;
    for (char c : name.substr(kTemporaryPrefix.size())) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum)
            return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The folders looked through for stale temporaries in this run, by their absolute paths. A run is a process: one
// forked from this one has swept nothing yet, as a new start of the program has not.
struct SweptFolders {
    pid_t process = 0;
    std::unordered_set<std::string> folders;
};
SweptFolders& Swept() {
    static SweptFolders swept;
    static const bool registered = (RegisterReset([] { swept = SweptFolders(); }), true);
    (void)registered;
    const pid_t self = ::getpid();
    if (swept.process != self)
        swept = SweptFolders{self, {}};
    return swept;
}

std::string SweptKey(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path absolute = folder.is_absolute() ? folder : std::filesystem::absolute(folder, ec);
    std::string key = absolute.lexically_normal().native();
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

int RemoveStaleIn(const std::filesystem::path& folder, bool anyAge = false) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return 0;
    Swept().folders.insert(SweptKey(folder));
    ++WriteCounts().Sweeps;
    const auto cutoff = anyAge ? fs::file_time_type::max() : fs::file_time_type::clock::now() - std::chrono::minutes(1);
    int removed = 0;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name) || !entry.is_regular_file(ec) || entry.is_symlink(ec))
            continue;
        auto written = entry.last_write_time(ec);
        if (!ec && written < cutoff && fs::remove(entry.path(), ec))
            ++removed;
    }
    return removed;
}

}  // namespace

FileWriteCounts& WriteCounts() {
    static FileWriteCounts counts;
    static const bool registered = (RegisterReset([] { counts = FileWriteCounts(); }), true);
    (void)registered;
    return counts;
}

std::function<void()>& BeforeFileChange() {
    static std::function<void()> hook;
    return hook;
}

namespace {
FileChangeScope*& InnermostScope() {
    static FileChangeScope* innermost = nullptr;
    return innermost;
}
}  // namespace

FileChangeScope::FileChangeScope() : outer_(InnermostScope()) {
    InnermostScope() = this;
}

FileChangeScope::~FileChangeScope() {
    InnermostScope() = outer_;
}

void NoteFailedFileChange(std::string_view path, FileChange change) {
    for (FileChangeScope* scope = InnermostScope(); scope; scope = scope->outer_) {
        if (scope->failures_++ == 0) {
            scope->firstPath_ = std::string(path);
            scope->firstChange_ = change;
        }
    }
}

FileFaultPoint& InjectedFileFaults() {
    static FileFaultPoint faults;
    static const bool registered = (RegisterReset([] { faults = FileFaultPoint(); }), true);
    (void)registered;
    return faults;
}

std::function<bool(std::string_view path, const PlannedContent& planned)>& FileAboutToChange() {
    static std::function<bool(std::string_view, const PlannedContent&)> watcher;
    static const bool registered = (RegisterReset([] { watcher = nullptr; }), true);
    (void)registered;
    return watcher;
}

bool StartFileChange(std::string_view path, const PlannedContent& planned, std::string_view other,
                     const PlannedContent& otherPlanned) {
    if (FileAboutToChange())
        for (const auto& [changed, holds] : {std::pair{path, &planned}, std::pair{other, &otherPlanned}})
            if (!changed.empty() && !FileAboutToChange()(changed, *holds))
                return false;
    if (BeforeFileChange())
        BeforeFileChange()();
    FileFaultPoint& faults = InjectedFileFaults();
    return ++faults.changes != faults.failAt;
}

namespace {

// Whether `target` (links followed) is a regular file holding exactly `bytes`, with the owner-only mode where one
// is asked: then writing it again would change nothing on disk. The size decides first, so a file that differs
// in length is never read.
bool HoldsAlready(std::string_view path, std::string_view bytes, bool ownerOnly) {
    std::filesystem::path target = NativePath(path);
    if (target.filename().empty() || !FollowLinks(target))
        return false;
    // Not blocking: a named pipe in the file's place would otherwise wait here for a writer.
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                static_cast<std::uint64_t>(st.st_size) == bytes.size() && (!ownerOnly || (st.st_mode & 07777) == 0600);
    char buffer[64 * 1024];
    std::size_t at = 0;
    while (same && at < bytes.size()) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, bytes.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || bytes.compare(at, static_cast<std::size_t>(n), buffer, static_cast<std::size_t>(n)) != 0)
            same = false;
        else
            at += static_cast<std::size_t>(n);
    }
    // A file that grew since fstat is not the same either.
    same = same && ::read(fd, buffer, 1) == 0;
    ::close(fd);
    return same;
}

// With `unsynced`, the folder is not synced here but added to it, for the caller to sync once for many files.
bool WriteWhole(std::string_view path, std::string_view bytes, bool ownerOnly,
                std::vector<std::filesystem::path>* unsynced = nullptr) {
    std::filesystem::path target = NativePath(path);
    std::error_code ec;
    if (target.filename().empty() || !FollowLinks(target) || std::filesystem::is_directory(target, ec))
        return false;
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    if (!std::filesystem::is_directory(folder, ec))
        return false;
    // A write interrupted in an earlier run (a crash, a kill) left its temporary here: any folder the program writes
    // into, not only its own, would otherwise gather them. Once a run is enough: looked through at every write, a
    // folder of n files written in turn cost n^2/2 entries read.
    if (!Swept().folders.contains(SweptKey(folder)))
        RemoveStaleIn(folder);

    std::string pattern = (folder / std::string(kTemporaryPrefix)).string() + "XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);

    // Keep the permissions of the file being replaced; a new file gets the usual mode.
    struct stat st {};
    mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~kUmask);
    if (ownerOnly)
        mode = 0600;
    ok = ok && ::fchmod(fd, mode) == 0;
    if (ok)
        ++WriteCounts().Syncs;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(pattern.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(pattern.c_str());
    } else {
        ++WriteCounts().Written;
        if (!unsynced)
            SyncFolder(folder);
        else if (std::find(unsynced->begin(), unsynced->end(), folder) == unsynced->end())
            unsynced->push_back(folder);
    }
    return ok;
}

}  // namespace

namespace {

// The batches open (nested ones count) and the folders that gained a file since the outermost opened.
struct OpenBatches {
    int depth = 0;
    std::vector<std::filesystem::path> folders;
};
OpenBatches& Batches() {
    static OpenBatches batches;
    return batches;
}

// One file of an atomic write: left alone when it already holds the bytes, otherwise through the layer's gate and
// written whole (its folder synced here, or left to the open batch).
bool WriteOneFile(std::string_view path, std::string_view bytes, bool ownerOnly) {
    if (HoldsAlready(path, bytes, ownerOnly)) {
        ++WriteCounts().Unchanged;
        return true;
    }
    OpenBatches& batches = Batches();
    const bool ok = StartFileChange(path, {PlannedContent::Kind::Bytes, bytes, {}}) &&
                    WriteWhole(path, bytes, ownerOnly, batches.depth > 0 ? &batches.folders : nullptr);
    if (!ok)
        NoteFailedFileChange(path, FileChange::Write);
    return ok;
}

}  // namespace

FileWriteBatch::FileWriteBatch() {
    ++Batches().depth;
}

FileWriteBatch::~FileWriteBatch() {
    OpenBatches& batches = Batches();
    if (--batches.depth > 0)
        return;
    const std::vector<std::filesystem::path> folders = std::move(batches.folders);
    batches.folders.clear();
    for (const std::filesystem::path& folder : folders)
        SyncFolder(folder);
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes, bool ownerOnly) {
    return WriteOneFile(path, bytes, ownerOnly);
}

bool WriteFilesAtomic(const std::vector<std::pair<std::string, std::string>>& files) {
    FileWriteBatch batch;
    bool all = true;
    for (const auto& [path, bytes] : files)
        all = WriteOneFile(path, bytes, false) && all;
    return all;
}

bool AppendFileAtomic(std::string_view path, std::string_view bytes) {
    std::string old;
    std::error_code ec;
    if (std::filesystem::exists(NativePath(path), ec) && !ReadFileBytes(path, old)) {
        NoteFailedFileChange(path, FileChange::Write);
        return false;
    }
    old.append(bytes);
    return WriteFileAtomic(path, old);
}

int RemoveStaleSaveFiles(std::string_view folder) {
    return RemoveStaleIn(NativePath(folder));
}

namespace {

int RemoveStaleInTree(const std::filesystem::path& folder, int depth, bool anyAge) {
    namespace fs = std::filesystem;
    int removed = RemoveStaleIn(folder, anyAge);
    if (depth <= 0)
        return removed;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (!entry.is_symlink(ec) && entry.is_directory(ec))
            removed += RemoveStaleInTree(entry.path(), depth - 1, anyAge);
    return removed;
}

}  // namespace

int RemoveStaleSaveFilesBelow(std::string_view folder, int depth) {
    return RemoveStaleInTree(NativePath(folder), depth, false);
}

int RemoveSaveFilesBelow(std::string_view folder, int depth) {
    return RemoveStaleInTree(NativePath(folder), depth, true);
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace vcl
