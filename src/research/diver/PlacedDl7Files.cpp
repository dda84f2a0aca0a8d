/*
 * Sorts the lines of a diver's DL7 list into copies the import placed and other files; it only
 * judges and changes no file. Dl7PlacesOf gathers the folders and dive names, SplitDl7List
 * measures each line against them with LiesInDl7Place, and its two results suit Dl7FilesOfDive and
 * ReportLeftOutDl7Files. The functions share nothing but their arguments, so places gathered
 * before the diver's lists change are out of date.
 */
#include "research/diver/PlacedDl7Files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "import/roads/DiveFormServices.h"
#include "research/diver/Subacqueo.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

namespace research {

namespace fs = std::filesystem;

namespace {

// A missing, unnamed or unreadable list counts as an empty one: the caller then has fewer places,
// and more entries are left out.
std::vector<std::string> ListedLines(const std::string& listFile) {
    vcl::TStringList lines;
    if (listFile.empty() || !vcl::FileExists(listFile) || !common::LoadStationLines(listFile, lines))
        return {};
    return lines.Lines();
}

// The path with links, "." and ".." resolved as far as it exists; empty when it cannot be.
fs::path Resolved(const std::string& path) {
    if (path.empty())
        return {};
    std::error_code ec;
    // Both sides of the later comparison pass through here, so they have one spelling. A file
    // system error gives the empty path, which LiesInDl7Place refuses.
    fs::path p = fs::weakly_canonical(vcl::NativePath(vcl::ExcludeTrailingPathDelimiter(path)), ec);
    return ec ? fs::path() : p;
}

}  // namespace

Dl7Places Dl7PlacesOf(const Subacqueo& diver) {
    Dl7Places places;
    if (!diver.DiverFolder.empty())
        places.Folders.push_back(diver.DiverFolder);
    for (const std::string& attached : ListedLines(diver.ComputerFilesListFile)) {
        const std::string folder = imports::Dl7CopyFolder(attached);
        if (!folder.empty())
            places.Folders.push_back(folder);
    }
    // These names are later searched for inside file names, so each one let through widens what
    // counts as placed.
    for (const std::string& name : ListedLines(diver.PlannedDivesListFile))
        if (vcl::IsSafeFileName(name))
            places.DiveNames.push_back(name);
    return places;
}

bool LiesInDl7Place(const Dl7Places& places, const std::string& entry) {
    const fs::path file = Resolved(entry);
    const std::string name = vcl::ExtractFileName(entry);
    // The length test keeps substr in range and refuses a bare ".zxl".
    if (file.empty() || name.size() <= 4 || !vcl::AnsiSameText(name.substr(name.size() - 4), ".zxl"))
        return false;
    // The name as it lies on disk must be the listed one: a link elsewhere is not a copy the import made here.
    if (file.filename() != vcl::NativePath(name))
        return false;
    const fs::path parent = file.parent_path();
    for (const std::string& folder : places.Folders) {
        // Only the direct parent counts: with the place /s/A, the entry /s/A/../B/x.zxl resolves
        // to the parent /s/B and is refused. A root folder is no place.
        const fs::path place = Resolved(folder);
        if (!place.empty() && place != place.root_path() && parent == place)
            return true;
    }
    return false;
}

Dl7ListSplit SplitDl7List(const Dl7Places& places, const std::vector<std::string>& entries) {
    Dl7ListSplit split;
    for (const std::string& entry : entries) {
        if (entry.empty())
            continue;
        const std::string name = vcl::ExtractFileName(entry);
        const bool namesDive =
            std::any_of(places.DiveNames.begin(), places.DiveNames.end(),
                        [&name](const std::string& dive) { return name.find(dive) != std::string::npos; });
        // An entry neither placed nor on disk falls out of both lists; a placed one is kept
        // without a test that it exists.
        if (namesDive && LiesInDl7Place(places, entry))
            split.Placed.push_back(entry);
        else if (vcl::PathExists(entry))
            split.LeftOut.push_back(entry);
    }
    return split;
}

std::vector<std::string> Dl7FilesOfDive(const std::vector<std::string>& placed, const std::string& dive) {
    std::vector<std::string> files;
    // Searching for an empty text succeeds at position 0, so without this test every file would
    // belong to the dive.
    if (dive.empty())
        return files;
    for (const std::string& entry : placed)
        if (vcl::ExtractFileName(entry).find(dive) != std::string::npos)
            files.push_back(entry);
    return files;
}

void ReportLeftOutDl7Files(const std::vector<std::string>& leftOut, const std::string& listFile) {
    if (leftOut.empty())
        return;
    std::string names;
    for (const std::string& entry : leftOut)
        names += "\n" + entry;
    const std::string list = "\"" + vcl::ExtractFileName(listFile) + "\"";
    common::Report(common::MakeFinding(
        common::FindingKind::RefusedInput,
        common::Text3{
            "Questi files dell'elenco " + list +
                " non sono files DL7 posti dal programma e sono stati lasciati come sono:" + names,
            "These files of the list " + list +
                " are not DL7 files placed by the program and have been left as they are:" + names,
            "Ces fichiers de la liste " + list +
                " ne sont pas des fichiers DL7 placés par le programme et ont été laissés tels quels :" + names}));
}

}  // namespace research
