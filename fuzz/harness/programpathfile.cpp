// The program path files of the system survey read back ("File exe di Varnoc.txt" and the exporter's): any bytes
// as the file, "@" standing for a scratch tree holding an executable, a plain file, a folder, a link to the
// executable and a dangling link, and the drive "C:" mapped into the same tree. An accepted file names, by its
// trimmed first line, an existing executable regular file by a full path with no line end; the file is left as
// it was, and reading it twice gives the same answer.
#include <sys/stat.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "Check.h"
#include "HarnessText.h"
#include "ScratchFolder.h"
#include "app/ProgramPathFile.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"

namespace fs = std::filesystem;

namespace {

fs::path Root() {
    static const fs::path root = [] {
        std::error_code ec;
        const fs::path r = ScratchFolder("pathfile");
        for (const char* folder : {"user/drive-c/Tools", "folder", "folder.exe"})
            fs::create_directories(r / folder);
        for (const char* file : {"tool.exe", "plain.exe", "user/drive-c/Tools/conv.exe"})
            std::ofstream(r / file) << "x";
        chmod((r / "tool.exe").c_str(), 0755);
        chmod((r / "user/drive-c/Tools/conv.exe").c_str(), 0700);
        chmod((r / "plain.exe").c_str(), 0644);
        fs::create_symlink(r / "tool.exe", r / "link.exe", ec);
        fs::create_symlink(r / "gone.exe", r / "dangling.exe", ec);
        setenv("PELAGOR_USER_DIR", (r / "user").c_str(), 1);
        return fs::canonical(r);
    }();
    return root;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path root = Root();
    const std::string text = ExpandAt(std::string(reinterpret_cast<const char*>(data), size), Root().string());
    const fs::path file = root / "File exe di Varnoc.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    std::string program = "stale";
    const bool accepted = app::ReadProgramPathFile(file.string(), program);
    FUZZ_CHECK(Contents(file) == text);
    std::string again = "other";
    FUZZ_CHECK(app::ReadProgramPathFile(file.string(), again) == accepted);
    FUZZ_CHECK(again == program);
    if (text.empty())
        FUZZ_CHECK(!accepted && program.empty());
    if (!accepted)
        return 0;

    FUZZ_CHECK(!program.empty() && program[0] == '/');
    FUZZ_CHECK(program.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    FUZZ_CHECK(program == vcl::Trim(program));
    // The first line names it: as it stands, or as a drive path that lands in the drive's folder.
    const std::string first = text.substr(0, text.find_first_of("\r\n"));
    const std::string named = vcl::Trim(first);
    FUZZ_CHECK(named == program ||
               (named.size() >= 2 && named[1] == ':' && program.rfind((root / "user/drive-").string(), 0) == 0));
    std::error_code ec;
    const auto status = fs::status(vcl::NativePath(program), ec);
    FUZZ_CHECK(!ec && fs::is_regular_file(status));
    FUZZ_CHECK((status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
               fs::perms::none);
    FUZZ_CHECK(app::IsExecutableFile(program));
    return 0;
}
