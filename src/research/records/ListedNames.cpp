/*
 * Turns the entries of a list file into paths that stay inside that list's folder, and decides
 * whether two paths name one place. LoadListedNames reads the list and passes each non-empty name
 * through ListedFileInFolder, whose empty result means the entry was refused and has been
 * reported. IsUsableDiverKey tests the name alone, without building a path.
 */
#include "research/records/ListedNames.h"

#include <filesystem>
#include <system_error>

#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

namespace research {

namespace {

void ReportRefusedEntry(const std::string& entry, const std::string& listFile) {
    const std::string list = vcl::ExtractFileName(listFile);
    common::Report(common::MakeFinding(
        common::FindingKind::RefusedInput,
        common::Text3{
            "La voce \"" + entry + "\" dell'elenco \"" + list + "\" non è un nome di file valido ed è stata ignorata.",
            "The entry \"" + entry + "\" of the list \"" + list + "\" is not a valid file name and has been skipped.",
            "L'entrée \"" + entry + "\" de la liste \"" + list +
                "\" n'est pas un nom de fichier valide et a été ignorée."}));
}

}  // namespace

std::filesystem::path ResolvedPlace(const std::string& path) {
    if (path.empty())
        return {};
    std::error_code ec;
    std::filesystem::path p =
        std::filesystem::weakly_canonical(vcl::NativePath(vcl::ExcludeTrailingPathDelimiter(path)), ec);
    return ec ? std::filesystem::path() : p;
}

bool LiesInsideFolder(const std::string& path, const std::string& folder) {
    return vcl::IsInsideFolder(path, folder);
}

bool IsSamePlace(const std::string& a, const std::string& b) {
    const std::filesystem::path x = ResolvedPlace(a);
    // An unresolved place is the empty path, so testing x alone is enough: if only b fails, its
    // empty place differs from x.
    return !x.empty() && x == ResolvedPlace(b);
}

std::string ListedFileInFolder(const std::string& folder, const std::string& name, const std::string& extension,
                               const std::string& listFile) {
    const std::string path = vcl::JoinPath(folder, name + extension);
    // Two dots anywhere in the name are refused, even inside it as in "a..b", before the folder
    // test is made.
    if (folder.empty() || name.find("..") != std::string::npos || path.empty() || !LiesInsideFolder(path, folder)) {
        ReportRefusedEntry(name, listFile);
        return {};
    }
    return path;
}

bool LoadListedNames(const std::string& listFile, vcl::TStrings& names) {
    if (!common::LoadStationLines(listFile, names))
        return false;
    const std::string folder = vcl::ExtractFileDir(listFile);
    // Walking from the end keeps the indexes still to be visited valid after a Delete. Empty names
    // skip the check and stay in the list.
    for (int i = names.Count() - 1; i >= 0; --i)
        if (!names[i].empty() && ListedFileInFolder(folder, names[i], ".txt", listFile).empty())
            names.Delete(i);
    return true;
}

bool IsUsableDiverKey(const std::string& key, const std::string& listFile) {
    if (vcl::IsSafeFileName(key) && key.find("..") == std::string::npos)
        return true;
    ReportRefusedEntry(key, listFile);
    return false;
}

}  // namespace research
