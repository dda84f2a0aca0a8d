#include "vcl/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "vcl/Charset.h"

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

bool ReadFileBytes(std::string_view path, std::string& bytes) {
    bytes.clear();
    std::error_code ec;
    std::filesystem::path native = NativePath(path);
    if (!std::filesystem::is_regular_file(native, ec))
        return false;
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(bytes.data(), size)) {
        bytes.clear();
        return false;
    }
    return true;
}

namespace {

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

}  // namespace

bool WriteFileAtomic(std::string_view path, std::string_view bytes) {
    std::filesystem::path target = NativePath(path);
    std::error_code ec;
    if (target.filename().empty() || std::filesystem::is_directory(target, ec))
        return false;
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    if (!std::filesystem::is_directory(folder, ec))
        return false;

    std::string pattern = (folder / std::string(kTemporaryPrefix)).string() + "XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);

    // Keep the permissions of the file being replaced; a new file gets the usual mode.
    struct stat st {};
    mode_t mode = 0644;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(pattern.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(pattern.c_str());
    return ok;
}

bool AppendFileAtomic(std::string_view path, std::string_view bytes) {
    std::string old;
    std::error_code ec;
    if (std::filesystem::exists(NativePath(path), ec) && !ReadFileBytes(path, old))
        return false;
    old.append(bytes);
    return WriteFileAtomic(path, old);
}

}  // namespace vcl
