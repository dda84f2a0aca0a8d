/*
 * Splits the standard profiles file into one list per depth, and deletes the researchers list once
 * no folder named in it exists. Both routines take their paths from the shared program paths and
 * load through LoadStationLines, whose failure ends them before a list is split or deleted. The
 * split also leaves the path of the last list it wrote in the session closing state.
 */
#include "research/records/StandardLists.h"

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "research/records/ResearchState.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// Drops the last four characters whatever they are; a shorter path comes back whole.
std::string WithoutTxt(const std::string& path) {
    return path.size() >= 4 ? path.substr(0, path.size() - 4) : path;
}

}  // namespace

// "P.txt" with " 42" gives "P a 42 mt.txt": the field brings its own leading blank.
std::string DepthProfileList(const std::string& profileListFile, const std::string& depthField) {
    return WithoutTxt(profileListFile) + " a" + depthField + " mt.txt";
}

void RestoreStandardProfiles() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    const std::string standard = WithoutTxt(p.ProfileListFile) + " standard.txt";
    const std::string old = vcl::JoinPath(p.ProgramDataFolder, vcl::ExtractFileName(standard));
    if (!vcl::FileExists(standard) && !p.ProgramDataFolder.empty() && vcl::FileExists(old))
        CopyFileChecked(old, standard);
    if (!vcl::FileExists(standard)) {
        ShowInformation("File profiles not exists " + standard);
        return;
    }
    vcl::TStringList lines;
    if (!common::LoadStationLines(standard, lines)) {
        ShowInformation(
            Slots("La memoria disponibile nel computer non è sufficiente per importare automaticamente i "
                  "profili d'immersione preregistrati.\n\nPossono essere comunque ripristinati "
                  "reinstallando il programma.",
                  "The memory is not enough in order to import the profiles of dive.\n\nYou can install "
                  "again the program.",
                  "Mémoire insuffisante pour pouvoir importer automatiquement les profils de plongée "
                  "préenregistré.\n\nIls peuvent etre rétablis en réinstallant le programme"));
        return;
    }
    // Each run of lines of one depth is written once it ends: a later run of the same depth replaces it.
    std::string depth = "  0";
    vcl::TStringList run;
    // Lines starting " 39", " 39", " 42" give a file of two lines, then one of a single line. The
    // first change away from "  0" finds an empty run and writes nothing.
    auto flush = [&] {
        if (run.Count() == 0)
            return;
        State().Closing.DepthProfileListFile = DepthProfileList(p.ProfileListFile, depth);
        run.SaveToFile(State().Closing.DepthProfileListFile);
    };
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string field = lines[i].substr(0, 3);
        if (field != depth) {
            flush();
            run.Clear();
            depth = field;
        }
        run.Add(lines[i]);
    }
    // The last run has no following line to end it, so it is written here.
    flush();
}

bool DeleteResearcherListIfUnused() {
    const std::string& list = shared::State().ProgramPaths.ResearcherListFile;
    if (list.empty() || !vcl::FileExists(list))
        return false;
    vcl::TStringList folders;
    // A list that cannot be loaded says nothing about its folders, so it is kept.
    if (!common::LoadStationLines(list, folders))
        return false;
    bool used = false;
    for (int i = 0; i < folders.Count(); ++i) {
        const std::string& folder = folders[i];
        if (folder.empty() || !vcl::DirectoryExists(folder))
            continue;
        // The loop goes on after a hit so that diagnostic mode can name each folder still there.
        used = true;
        if (shared::State().DiagnosticMode)
            ShowInformation("La cartella \"" + vcl::ExtractFileName(vcl::ExcludeTrailingPathDelimiter(folder)) +
                            "\" esiste.\n\nE' impossibile cancellare il file\"" + vcl::ExtractFileName(list) + "\".");
    }
    return !used && vcl::DeleteFile(list);
}

}  // namespace research
