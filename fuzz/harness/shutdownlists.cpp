// The shutdown's two line files read back: "Ultima cartella.txt" (its first line names the base folder of closed
// sessions) and "Elenco dei files cab.txt" (the cabinet work files to delete). The input is the first file, a NUL,
// then the second; "@" stands for a scratch tree holding the two work folders, a base folder, a folder beside
// them, cabinet-named files, other files, a folder and links with cabinet names. A file is handed to deletion
// only when it exists, has a cabinet work name and lies, links resolved, strictly inside one of the work folders.
#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "Check.h"
#include "HarnessText.h"
#include "LanguageStandIn.h"
#include "ScratchFolder.h"
#include "app/CabinetWorkFiles.h"
#include "common/SharedState.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace fs = std::filesystem;

namespace {

fs::path Root() {
    static const fs::path root = [] {
        std::error_code ec;
        const fs::path r = ScratchFolder("shutdown");
        for (const char* folder : {"drive", "sessions", "closed", "closed/inner", "beside", "drive/FILE0007.gfs"})
            fs::create_directories(r / folder);
        for (const char* file :
             {"drive/FILE0001.gfs", "drive/setup.inf", "drive/notes.txt", "sessions/FILE0002.ddf", "sessions/SETUP.RPT",
              "closed/FILE0003.gfs", "closed/inner/x.ddf", "beside/FILE0004.gfs", "beside/keep.txt", "FILE0005.gfs"})
            std::ofstream(r / file) << "x";
        fs::create_symlink(r / "beside/FILE0004.gfs", r / "drive/FILE0006.gfs", ec);
        fs::create_directory_symlink(r / "beside", r / "sessions/link", ec);
        return fs::canonical(r);
    }();
    return root;
}

// Whether `path`, links resolved, lies strictly inside `folder` (resolved as far as it exists).
bool Inside(const fs::path& path, const std::string& folder) {
    std::error_code ec;
    const fs::path f = fs::weakly_canonical(fs::path(folder), ec);
    if (ec || f.empty() || f == f.root_path())
        return false;
    const std::string prefix = f.string() + (f.string().ends_with("/") ? "" : "/");
    const std::string p = path.string();
    return p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0;
}

bool CabinetName(std::string name) {
    for (char& c : name)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (name == "SETUP.INF" || name == "SETUP.RPT")
        return true;
    if (name.size() > 4 && name.ends_with(".DDF"))
        return true;
    if (name.size() < 9 || name.compare(0, 4, "FILE") != 0 || name[8] != '.')
        return false;
    for (std::size_t i = 4; i < 8; ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path root = Root();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string lastText = ExpandAt(input.substr(0, nul), Root().string());
    const std::string listText =
        nul == std::string::npos ? std::string() : ExpandAt(input.substr(nul + 1), Root().string());
    shared::ProgramPaths paths;
    paths.DriveWorkFolder = (root / "drive").string();
    paths.SessionsRootFolder = (root / "sessions").string();
    paths.LastFolderFile = (root / "Ultima cartella.txt").string();
    paths.CabFileListFile = (root / "Elenco dei files cab.txt").string();
    std::ofstream(paths.LastFolderFile, std::ios::binary | std::ios::trunc) << lastText;
    std::ofstream(paths.CabFileListFile, std::ios::binary | std::ios::trunc) << listText;

    std::vector<std::string> folders = app::CabinetWorkFolders(paths);
    FUZZ_CHECK(folders.size() >= 2 && folders.size() <= 3);
    FUZZ_CHECK(folders[0] == paths.DriveWorkFolder && folders[1] == paths.SessionsRootFolder);
    // The base folder is the first line's text, trimmed, and never empty.
    if (folders.size() == 3)
        FUZZ_CHECK(!folders[2].empty() && folders[2] == vcl::Trim(folders[2]) &&
                   folders[2].find_first_of("\r\n") == std::string::npos &&
                   lastText.find(folders[2]) != std::string::npos);

    std::vector<std::string> handed;
    app::DeleteListedTempFiles(paths, [&](const std::string& path) {
        handed.push_back(path);
        return true;  // nothing is deleted: the tree serves every input
    });
    for (const std::string& path : handed) {
        std::error_code ec;
        FUZZ_CHECK(listText.find(path) != std::string::npos);
        FUZZ_CHECK(fs::is_regular_file(vcl::NativePath(path), ec));
        FUZZ_CHECK(CabinetName(fs::path(path).filename().string()));
        const fs::path resolved = fs::canonical(vcl::NativePath(path), ec);
        FUZZ_CHECK(!ec);
        bool inside = false;
        for (const std::string& folder : folders)
            inside = inside || Inside(resolved, folder);
        FUZZ_CHECK(inside);
        // Never a file of the folder beside the work folders, unless the line of closed sessions named a folder
        // holding it.
        if (Inside(resolved, (root / "beside").string()))
            FUZZ_CHECK(folders.size() == 3 && (Inside(resolved, folders[2])));
    }
    // And every listed regular file with such a name inside a work folder is handed over.
    std::size_t start = 0;
    while (start < listText.size()) {
        std::size_t end = listText.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = listText.size();
        const std::string line = vcl::Trim(listText.substr(start, end - start));
        start = end + (listText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        std::error_code ec;
        if (line.empty() || !fs::is_regular_file(vcl::NativePath(line), ec) ||
            !CabinetName(vcl::NativePath(line).filename().string()))
            continue;
        const fs::path resolved = fs::canonical(vcl::NativePath(line), ec);
        bool inside = false;
        for (const std::string& folder : folders)
            inside = inside || Inside(resolved, folder);
        if (inside)
            FUZZ_CHECK(std::find(handed.begin(), handed.end(), line) != handed.end());
    }
    return 0;
}
