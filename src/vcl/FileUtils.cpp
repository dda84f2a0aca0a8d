/*
 * Works on program paths as text and carries out file operations on them. The text routines only
 * cut and join strings and share one rule for where the last name starts; the disk routines pass
 * each path through NativePath and take failures as error codes or errno, answering with a plain
 * result. Deleting, renaming, copying and RemoveDir first call StartFileChange, act only if it
 * agrees, and report failures through NoteFailedFileChange. Both public copies run through one
 * helper that fills a temporary file beside the target and renames it into place. ListFolder
 * leaves out names with that temporary prefix.
 */
#include "vcl/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "vcl/Charset.h"
#include "vcl/FileIO.h"

namespace vcl {

namespace fs = std::filesystem;

std::string PlatformPath(std::string_view designPath) {
    std::string out(designPath);
    std::replace(out.begin(), out.end(), '\\', PathDelim);
    return out;
}

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // The length 3 is given because a view built from the bare literal would end at its NUL, and
    // names holding a NUL byte would then pass.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool FitsFileNameLimit(std::string_view name) {
    constexpr std::size_t kNameMax = 255;
    // Measured after conversion, since the limit counts bytes on disk: 128 letters "é" are 128
    // bytes here but 256 in UTF-8, one too many.
    return NativePath(name).native().size() <= kNameMax;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (!IsSafeFileName(name))
        return {};
    std::string out(folder);
    // An empty folder gets no separator, otherwise "" and "x" would join to "/x", a path at the
    // root.
    if (!out.empty() && out.back() != PathDelim)
        out.push_back(PathDelim);
    out.append(name);
    return out;
}

namespace {

// Index of the first character after the last "/", or 0 without one: 4 for "a/b/c.txt" read as
// "a/b/" plus a name, and the full length for "a/b/", whose name is then empty.
size_t NameStart(std::string_view path) {
    size_t slash = path.rfind(PathDelim);
    return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

std::string ExtractFilePath(std::string_view path) {
    return std::string(path.substr(0, NameStart(path)));
}

std::string ExtractFileDir(std::string_view path) {
    size_t start = NameStart(path);
    // "a/c.txt" starts its name at 2 and is cut to "a"; "/c.txt" starts at 1 and keeps its "/",
    // which would otherwise become an empty text.
    if (start > 1)
        --start;  // drop the separator, except the root's
    return std::string(path.substr(0, start));
}

std::string ExtractFileName(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

std::string ExtractFileExt(std::string_view path) {
    size_t dot = path.rfind('.');
    // A dot before the name belongs to a folder: in "a.b/c" the dot is at 1 and the name at 4. A
    // name that begins with its only dot, such as ".profile", counts as all extension.
    if (dot == std::string_view::npos || dot < NameStart(path))
        return {};
    return std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
    size_t dot = path.rfind('.');
    // Must use the same dot rule as ExtractFileExt, or the part cut off here would differ from the
    // extension reported there. The new extension is appended as given; no dot is added.
    size_t end = (dot == std::string_view::npos || dot < NameStart(path)) ? path.size() : dot;
    std::string out(path.substr(0, end));
    out.append(extension);
    return out;
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string out(path);
    if (!out.empty() && out.back() != PathDelim)
        out.push_back(PathDelim);
    return out;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    if (path.size() > 1 && path.back() == PathDelim)
        path.remove_suffix(1);
    return std::string(path);
}

bool FileExists(std::string_view path) {
    std::error_code ec;
    // The error code overload keeps a failed lookup from throwing; the code itself is dropped, so
    // a path that cannot be examined counts as no file.
    return !path.empty() && fs::is_regular_file(NativePath(path), ec);
}

bool IsExecutableFile(std::string_view path) {
    std::error_code ec;
    if (path.empty() || path.front() != '/')
        return false;
    const fs::path native = NativePath(path);
    if (!fs::is_regular_file(native, ec))
        return false;
    const fs::perms p = fs::status(native, ec).permissions();
    return !ec && (p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}

bool IsOpenableDocument(std::string_view path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(NativePath(path), ec))
        return false;
    const fs::perms p = fs::status(NativePath(path), ec).permissions();
    // One execute bit, whoever holds it, is enough to refuse: 0644 passes, 0645 does not.
    // Unreadable permissions refuse too.
    if (ec || (p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none)
        return false;
    const std::string ext = ExtractFileExt(path);
    return !AnsiSameText(ext, ".desktop");
}

bool DirectoryExists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(NativePath(path), ec);
}

bool IsInsideFolder(std::string_view path, std::string_view folder) {
    if (folder.empty() || path.empty())
        return false;
    std::error_code ec;
    // Resolves links in the part that exists and tidies the rest as text, so a file about to be
    // created can be tested as well.
    const std::filesystem::path file = std::filesystem::weakly_canonical(NativePath(path), ec);
    if (ec)
        return false;
    const std::filesystem::path root = std::filesystem::weakly_canonical(NativePath(folder), ec);
    if (ec || root == root.root_path())
        return false;
    // Compared component by component, not as text: "/data/ab" begins with the letters of
    // "/data/a" but its second folder differs.
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty())
            continue;
        if (f == file.end() || *f != *r)
            return false;
    }
    // Something must be left over after the folder's components, so the folder is not inside
    // itself.
    return f != file.end();
}

bool PathExists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::exists(NativePath(path), ec);
}

bool CreateDir(std::string_view path) {
    std::error_code ec;
    // create_directory reports an existing folder as false without an error, so true here means
    // that this call made it.
    return !path.empty() && fs::create_directory(NativePath(path), ec) && !ec;
}

// The process umask can only take bits away from the mode given to mkdir, never add any. An
// existing folder makes mkdir fail and gives false.
bool CreateOwnerOnlyDir(std::string_view path) {
    if (path.empty())
        return false;
    // Made with the owner's bits alone, so that no other user can look in even for a moment.
    return ::mkdir(NativePath(path).c_str(), S_IRWXU) == 0;
}

bool ForceDirectories(std::string_view path) {
    if (path.empty())
        return false;
    std::error_code ec;
    fs::path native = NativePath(ExcludeTrailingPathDelimiter(path));
    fs::create_directories(native, ec);
    // The answer comes from looking at the result, because create_directories also returns false
    // when there was nothing to create. A regular file standing in the way gives false.
    return fs::is_directory(native, ec);
}

bool DeleteFile(std::string_view path) {
    if (path.empty())
        return false;
    const bool started = StartFileChange(path, {PlannedContent::Kind::Nothing, {}, {}});
    std::error_code ec;
    fs::path native = NativePath(path);
    // The link itself is examined, not its target, so a link to a folder can be deleted and a
    // dangling link still counts as present.
    fs::file_status st = fs::symlink_status(native, ec);
    // What is not there needs no deletion: only a file that stays counts as a failure.
    if (ec || !fs::exists(st))
        return false;
    if (started && !fs::is_directory(st) && fs::remove(native, ec) && !ec)
        return true;
    NoteFailedFileChange(path, FileChange::Delete);
    return false;
}

bool RemoveDir(std::string_view path) {
    if (path.empty())
        return false;
    const bool started = StartFileChange();
    std::error_code ec;
    fs::path native = NativePath(path);
    fs::file_status st = fs::symlink_status(native, ec);
    if (ec || !fs::exists(st))
        return false;
    // A link to a folder is not a folder here: it stays and is noted as a failure.
    if (started && fs::is_directory(st) && fs::remove(native, ec) && !ec)
        return true;
    // Only an empty folder goes: one that still holds something stays on purpose, and is no failure.
    if (started && (ec == std::errc::directory_not_empty || ec == std::errc::file_exists))
        return false;
    NoteFailedFileChange(path, FileChange::RemoveFolder);
    return false;
}

namespace {

// rename() without replacing an existing target. RENAME_NOREPLACE makes the test and the rename one step;
// a file system without it gets the plain test first.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL and ENOSYS are the answers of a file system or kernel without the flag; other errors,
    // such as EEXIST for a taken name, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    std::error_code ec;
    // symlink_status makes a dangling link count as an existing target, which rename() would
    // otherwise replace.
    if (fs::exists(fs::symlink_status(to, ec)))
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Copies from the current positions until read() reports the end. A signal that interrupts a call
// only repeats it; other errors give false and leave a partial output for the caller to discard.
bool CopyBytes(int in, int out) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        const char* p = buffer;
        // write() may take less than it was given: of 65536 bytes it may accept 40000, and the
        // next round offers the remaining 25536.
        while (n > 0) {
            ssize_t w = ::write(out, p, static_cast<size_t>(n));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            p += w;
            n -= w;
        }
    }
}

// Owns one descriptor and closes it on each way out of the scope. Copying is deleted because two
// owners would close the same number, which may by then belong to another file.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool Close() {
        int fd = fd_;
        // Cleared before closing so that the destructor does not close the number a second time.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

}  // namespace

namespace {

// Each step runs only while the earlier ones succeeded, and the target's name is touched only by
// the final rename.
bool CopyWhole(std::string_view src, std::string_view dst, bool failIfExists, bool sync) {
    fs::path from = NativePath(src);
    fs::path to = NativePath(dst);
    std::error_code ec;
    if (to.filename().empty() || fs::is_directory(to, ec))
        return false;
    bool targetExists = fs::exists(fs::symlink_status(to, ec));
    // equivalent() sees through links and different spellings, so copying a file onto itself is
    // refused.
    if (targetExists && (failIfExists || fs::equivalent(from, to, ec)))
        return false;
    fs::path folder = to.parent_path();
    // A bare name such as "c.txt" has no parent part; the temporary file then goes into the
    // current folder. It must share the target's folder, as rename() cannot cross file systems.
    if (folder.empty())
        folder = ".";
    if (!fs::is_directory(folder, ec))
        return false;

    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // Checked on the open descriptor, so the type, permissions and times belong to the very file
    // being read.
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;

    std::string temp = (folder / std::string(kTemporaryPrefix)).string() + "XXXXXX";
    // mkstemp writes the name it chose over the six X characters in place; the rename and unlink
    // below rely on that.
    FileDescriptor out(::mkstemp(temp.data()));
    if (out.get() < 0)
        return false;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    bool ok = CopyBytes(in.get(), out.get());
    // mkstemp creates the file for its owner alone, so the source's bits are set explicitly. The
    // mask drops the file type: 0100644 becomes 0644.
    ok = ok && ::fchmod(out.get(), st.st_mode & 07777) == 0;
    // Must follow the writing, which would set the modification time to now. The times were read
    // before the copying, as reading can move the access time.
    ok = ok && ::futimens(out.get(), times) == 0;
    if (ok && sync) {
        ++WriteCounts().Syncs;
        // Synced before the rename, so that the final name does not come to stand for data still
        // waiting to be written.
        ok = ::fsync(out.get()) == 0;
    }
    // Close() stands first so that it runs even after a failure; its own result matters because a
    // write error may surface only there.
    ok = out.Close() && ok;
    if (ok)
        ok = failIfExists ? RenameNoReplace(temp, to) : ::rename(temp.c_str(), to.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    else
        ++WriteCounts().Written;
    return ok;
}

bool CopyChanging(std::string_view src, std::string_view dst, bool failIfExists, bool sync) {
    // The order matters: empty paths stop before the change is announced, and nothing is copied
    // unless StartFileChange agrees.
    const bool ok = !src.empty() && !dst.empty() && StartFileChange(dst, {PlannedContent::Kind::CopyOf, {}, src}) &&
                    CopyWhole(src, dst, failIfExists, sync);
    if (!ok)
        NoteFailedFileChange(dst, FileChange::Write);
    return ok;
}

}  // namespace

bool CopyFile(std::string_view src, std::string_view dst, bool failIfExists) {
    return CopyChanging(src, dst, failIfExists, true);
}

bool CopyWorkFile(std::string_view src, std::string_view dst) { return CopyChanging(src, dst, false, false); }

bool RenameFile(std::string_view oldPath, std::string_view newPath) {
    // Both ends are announced before the rename: the old path will hold nothing, the new one what
    // the old holds now.
    const bool ok = !oldPath.empty() && !newPath.empty() &&
                    StartFileChange(oldPath, {PlannedContent::Kind::Nothing, {}, {}}, newPath,
                                    {PlannedContent::Kind::CopyOf, {}, oldPath}) &&
                    RenameNoReplace(NativePath(oldPath), NativePath(newPath));
    if (!ok)
        NoteFailedFileChange(oldPath, FileChange::Rename);
    return ok;
}

std::int64_t FileSize(std::string_view path) {
    if (path.empty())
        return -1;
    std::error_code ec;
    fs::path native = NativePath(path);
    if (!fs::is_regular_file(native, ec))
        return -1;
    std::uintmax_t size = fs::file_size(native, ec);
    // -1 keeps a failure apart from an empty file, whose size is 0.
    return ec ? -1 : static_cast<std::int64_t>(size);
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    if (mask == "*.*")
        return true;
    std::string n = AnsiUpperCase(name);
    std::string m = AnsiUpperCase(mask);
    // Greedy match with one backtrack point: the last "*" seen.
    size_t i = 0, j = 0, star = std::string::npos, resume = 0;
    while (i < n.size()) {
        if (j < m.size() && (m[j] == '?' || m[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < m.size() && m[j] == '*') {
            // The star first stands for no characters; each later mismatch returns here and lets
            // it take one more. With "*.CSV" and "LOG.CSV" it grows over L, O and G until the dots
            // meet.
            star = j++;
            resume = i;
        } else if (star != std::string::npos) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match nothing more, so "LOG*" accepts "LOG"; other
    // leftovers mean the name was too short.
    while (j < m.size() && m[j] == '*')
        ++j;
    return j == m.size();
}

std::vector<std::string> ListFolder(std::string_view folder, std::string_view mask, ListEntries entries, int* skipped) {
    std::vector<std::string> names;
    if (skipped)
        *skipped = 0;
    if (folder.empty())
        return names;
    std::error_code ec;
    // increment(ec) replaces ++, which would throw. An error ends the walk, and the names gathered
    // so far are returned.
    for (fs::directory_iterator it(NativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec so that one entry whose type cannot be read is passed over without
        // ending the listing.
        std::error_code typeError;
        bool isFolder = it->is_directory(typeError);
        bool isFile = !isFolder && it->is_regular_file(typeError);
        bool wanted =
            entries == ListEntries::All ? (isFolder || isFile) : (entries == ListEntries::Folders ? isFolder : isFile);
        if (!wanted)
            continue;
        std::u8string native = it->path().filename().u8string();
        bool lossless = true;
        std::string name =
            Utf8ToCp1252(std::string_view(reinterpret_cast<const char*>(native.data()), native.size()), &lossless);
        // The mask is tried on the "?" form so that only names the caller asked for count as skipped.
        if (name.starts_with(kTemporaryPrefix) || !MatchesMask(name, mask))
            continue;
        if (!lossless) {
            if (skipped)
                ++*skipped;
            continue;
        }
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = AnsiCompareText(a, b);
        // Names equal without case, such as "A" and "a", are settled by a second comparison, since
        // the directory yields them in no fixed order.
        return c != 0 ? c < 0 : CompareStr(a, b) < 0;
    });
    return names;
}

}  // namespace vcl
