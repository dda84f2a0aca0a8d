/*
 * Decides which listed files may be deleted as leftovers of cabinet making, and deletes them. A
 * file must pass two tests: its name must have one of the known forms, and its resolved path must
 * lie below one of the work folders. The list's lines go through both tests one at a time, and the
 * folders are gathered anew for each file whose name passes.
 */
#include "app/CabinetWorkFiles.h"

#include <filesystem>
#include <system_error>

#include "common/StationFileLimit.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace app {

namespace fs = std::filesystem;

namespace {

// The path with links and "." or ".." parts resolved as far as it exists; empty when it cannot be.
fs::path Resolved(const std::string& path) {
    // An error gives an empty path, which IsInside refuses, so a path that cannot be resolved is
    // never deleted.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(vcl::NativePath(path), ec);
    return ec ? fs::path() : p;
}

// Compares whole path components, not characters, so "Work2" does not count as inside "Work". A
// drive root is refused as a folder because it would take in the whole drive.
bool IsInside(const fs::path& file, const fs::path& folder) {
    if (file.empty() || folder.empty() || folder == folder.root_path())
        return false;
    auto f = file.begin();
    for (auto it = folder.begin(); it != folder.end(); ++it, ++f) {
        if (it->empty())
            continue;  // the trailing separator of a folder path
        if (f == file.end() || *f != *it)
            return false;
    }
    return f != file.end();
}

bool IsCabinetWorkName(const std::string& name) {
    std::string upper = vcl::UpperCase(name);
    if (upper == "SETUP.INF" || upper == "SETUP.RPT")
        return true;
    // "A.DDF" passes, but a bare ".DDF" of four characters does not.
    if (vcl::UpperCase(vcl::ExtractFileExt(upper)) == ".DDF")
        return upper.size() > 4;
    // "FILE" and four digits, then the extension.
    if (upper.size() < 9 || upper.compare(0, 4, "FILE") != 0 || upper[8] != '.')
        return false;
    for (size_t i = 4; i < 8; ++i) {
        if (!vcl::IsDigit(static_cast<unsigned char>(upper[i])))
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> CabinetWorkFolders(const shared::ProgramPaths& p) {
    std::vector<std::string> folders = {p.DriveWorkFolder, p.SessionsRootFolder};
    vcl::TStringList last;
    if (vcl::FileExists(p.LastFolderFile) && common::LoadStationLines(p.LastFolderFile, last) && last.Count() > 0) {
        std::string base = vcl::Trim(last[0]);
        if (!base.empty())
            folders.push_back(base);
    }
    return folders;
}

bool IsCabinetWorkFile(const shared::ProgramPaths& p, const std::string& path) {
    if (!IsCabinetWorkName(vcl::ExtractFileName(path)))
        return false;
    // Both sides are resolved before comparing, so a path with ".." is judged by where it really
    // leads.
    fs::path file = Resolved(path);
    for (const std::string& folder : CabinetWorkFolders(p)) {
        if (IsInside(file, Resolved(folder)))
            return true;
    }
    return false;
}

void DeleteListedTempFiles(const shared::ProgramPaths& p, const std::function<bool(const std::string&)>& deleteFile) {
    const std::string& listFile = p.CabFileListFile;
    if (!vcl::FileExists(listFile))
        return;
    vcl::TStringList list;
    if (!common::LoadStationLines(listFile, list))
        return;
    bool failed = false;
    for (int i = 0; i < list.Count(); ++i) {
        std::string path = vcl::Trim(list[i]);
        // The list is only a text file: a line naming anything but a cabinet work file is left alone.
        if (path.empty() || !vcl::FileExists(path) || !IsCabinetWorkFile(p, path))
            continue;
        bool deleted = deleteFile ? deleteFile(path) : vcl::DeleteFile(path);
        // Only a failed deletion counts; skipped lines do not keep the list.
        failed = failed || !deleted;
    }
    if (!failed)
        vcl::DeleteFile(listFile);
}

}  // namespace app
