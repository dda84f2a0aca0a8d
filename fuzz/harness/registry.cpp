// The settings reader: the registry stand-in's INI file, given as the user's settings file through the
// settings folder override, then opened and read as the program does; and a value written reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Check.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"
#include "vcl/Registry.h"

namespace {

// The input split as libFuzzer's data provider splits it (so the seeds mean the same under both builds), written
// here because the provider's header comes with clang only and the replay build uses the program's compiler.
class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Up to `maxLength` bytes; "\\" stands for one backslash, a backslash before anything else ends the text.
    std::string ConsumeRandomLengthString(std::size_t maxLength) {
        std::string result;
        for (std::size_t i = 0; i < maxLength && size_ != 0; ++i) {
            char next = static_cast<char>(data_[0]);
            Advance(1);
            if (next == '\\' && size_ != 0) {
                next = static_cast<char>(data_[0]);
                Advance(1);
                if (next != '\\')
                    break;
            }
            result += next;
        }
        return result;
    }
    std::string ConsumeRemainingBytesAsString() {
        std::string result(reinterpret_cast<const char*>(data_), size_);
        Advance(size_);
        return result;
    }

private:
    void Advance(std::size_t n) {
        data_ += n;
        size_ -= n;
    }
    const std::uint8_t* data_;
    std::size_t size_;
};

std::string g_folder;
std::string g_settings;  // user.ini, the file of HKEY_CURRENT_USER

void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
}

// The "[key]" lines of the file and the names of the "name=value" lines under them, as the program would ask.
void ReadAsTheProgramDoes(std::string_view file) {
    vcl::TRegistry reg;
    int probes = 0;
    bool open = false;
    std::size_t start = 0;
    while (start < file.size() && probes < 12) {
        std::size_t end = file.find('\n', start);
        if (end == std::string_view::npos)
            end = file.size();
        const std::string line = vcl::Trim(vcl::Utf8ToCp1252(file.substr(start, end - start)));
        start = end + 1;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            ++probes;
            const std::string key = "\\" + line.substr(1, line.size() - 2);
            const bool exists = reg.KeyExists(key);
            open = reg.OpenKeyReadOnly(key);
            FUZZ_CHECK(open == exists);
            FUZZ_CHECK(!open || !reg.WriteString("x", "y"));  // read-only
        } else if (open && line.find('=') != std::string::npos) {
            ++probes;
            const std::string name = vcl::Trim(line.substr(0, line.find('=')));
            const bool exists = reg.ValueExists(name);
            const std::string value = reg.ReadString(name);
            FUZZ_CHECK(exists || value.empty());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    // On a memory file system the atomic write's flush costs nothing.
    const std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp ? tmp : "/tmp");
    std::string folder = base + "/pelagor-fuzz-XXXXXX";
    if (!::mkdtemp(folder.data()))
        std::abort();
    g_folder = folder;
    ::setenv("PELAGOR_CONFIG_DIR", g_folder.c_str(), 1);
    if (!vcl::TRegistry::StorageFile(vcl::HKEY_CURRENT_USER, g_settings))
        std::abort();
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A key, a value name and a value to write, then the settings file itself.
    InputBytes input(data, size);
    const std::string key = input.ConsumeRandomLengthString(48);
    const std::string name = input.ConsumeRandomLengthString(32);
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string file = input.ConsumeRemainingBytesAsString();
    // Each input starts as a fresh run: an unreadable file of the last one was set aside into the folder, and a
    // folder full of those would end in a name that cannot be made.
    vcl::ResetGlobalState();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(g_folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    FUZZ_CHECK(vcl::WriteFileAtomic(g_settings, file));

    ReadAsTheProgramDoes(file);

    // Whatever the file held, a value written reads back byte for byte, also through another object.
    vcl::TRegistry writer;
    FUZZ_CHECK(writer.OpenKey(key, true));
    FUZZ_CHECK(writer.KeyExists("\\" + writer.CurrentPath()));
    FUZZ_CHECK(writer.WriteString(name, value));
    FUZZ_CHECK(writer.ValueExists(name));
    FUZZ_CHECK(writer.ReadString(name) == value);
    vcl::TRegistry reader;
    FUZZ_CHECK(reader.OpenKeyReadOnly("\\" + writer.CurrentPath()));
    FUZZ_CHECK(reader.ReadString(name) == value);
    FUZZ_CHECK(writer.DeleteValue(name));
    FUZZ_CHECK(!reader.ValueExists(name));
    return 0;
}
