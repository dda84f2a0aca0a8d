/*
 * Picks a path for the corrected copy of a dive file and words the notice about it; it writes no
 * dive file itself, but may create the logbooks folder. An empty path tells the caller that there
 * is nowhere to save.
 */
#include "import/dl7/CorrectedCopy.h"

#include "common/SharedState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace imports {

std::string FreeFileName(const std::string& wanted) {
    // A folder of that name counts as taken too.
    if (!vcl::FileExists(wanted) && !vcl::DirectoryExists(wanted))
        return wanted;
    const std::string ext = vcl::ExtractFileExt(wanted);
    const std::string base = wanted.substr(0, wanted.size() - ext.size());
    // "dive.dl7" becomes "dive (2).dl7", then "dive (3).dl7", up to 999.
    for (int n = 2; n < 1000; ++n) {
        const std::string candidate = base + " (" + std::to_string(n) + ")" + ext;
        if (!vcl::FileExists(candidate) && !vcl::DirectoryExists(candidate))
            return candidate;
    }
    return {};
}

std::string CorrectedCopyPath(const std::string& userFile) {
    const std::string& logbooks = shared::State().ProgramPaths.LogbooksFolder;
    // Here the user's own file normally holds the name, so the copy beside it gets a number.
    if (logbooks.empty())
        return FreeFileName(vcl::JoinPath(vcl::ExtractFilePath(userFile), vcl::ExtractFileName(userFile)));
    // The folder is created only when it does not exist yet.
    if (!vcl::DirectoryExists(logbooks) && !vcl::ForceDirectories(logbooks))
        return {};
    return FreeFileName(vcl::JoinPath(logbooks, vcl::ExtractFileName(userFile)));
}

Text3 CorrectedCopyNotice(const std::string& userFile, const std::string& copy, const Text3& then) {
    return {"Il file corretto \xE8 stato registrato come \"" + copy + "\"; il file \"" + userFile +
                "\" non \xE8 stato modificato.\n\nAl prossimo avvio apri il file corretto.\n\n" + then.It,
            "The corrected file was saved as \"" + copy + "\"; the file \"" + userFile +
                "\" was not changed.\n\nOpen the corrected file at the next start.\n\n" + then.En,
            "Le fichier corrig\xE9 a \xE9t\xE9 enregistr\xE9 sous \"" + copy + "\"; le fichier \"" + userFile +
                "\" n'a pas \xE9t\xE9 modifi\xE9.\n\nAu prochain d\xE9marrage ouvrez le fichier corrig\xE9.\n\n" +
                then.Fr};
}

}  // namespace imports
