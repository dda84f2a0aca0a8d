#include "app/ProgramPathFile.h"

#include <filesystem>
#include <system_error>

#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/KnownFolders.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

namespace app {

bool IsExecutableFile(const std::string& path) {
    // The system reads a path only up to a NUL: a text holding one names some other file than it says.
    if (path.find('\0') != std::string::npos)
        return false;
    std::error_code ec;
    auto status = std::filesystem::status(vcl::NativePath(path), ec);
    if (ec || !std::filesystem::is_regular_file(status))
        return false;
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

bool ReadProgramPathFile(const std::string& pathFile, std::string& program) {
    program.clear();
    vcl::TStringList lines;
    if (!lines.LoadFromFile(pathFile) || lines.Count() == 0)
        return false;
    program = vcl::Trim(lines[0]);
    // A platform path, or a drive path as a Windows installer writes it; never one relative to somewhere.
    if (program.size() >= 2 && program[1] == ':') {
        std::string path;
        if (!vcl::DrivePath(program, path))
            return false;
        program = path;
    }
    return !program.empty() && program[0] == '/' && IsExecutableFile(program);
}

}  // namespace app
