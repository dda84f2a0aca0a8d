/*
 * Creates a folder and whichever parents are missing, giving those folders owner-only permissions.
 */
#include "research/records/PrivateFolders.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "vcl/FileIO.h"

namespace research {

bool CreatePrivateFolder(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty())
        return false;
    std::error_code ec;
    const fs::path target = vcl::NativePath(path);
    std::vector<fs::path> missing;
    // Climbs until an existing folder is met; a root is its own parent, so the climb must stop
    // there or never end.
    for (fs::path p = target; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    // Outermost first, since create_directory needs an existing parent.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, ec) && !fs::is_directory(*it, ec))
            return false;
        fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return fs::is_directory(target, ec);
}

}  // namespace research
