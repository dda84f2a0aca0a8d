/*
 * Holds the rules of a chooser window: which caption and deletion a purpose gets, which names may
 * be deleted, and how a stored diver's files are found and removed. StoredDiverFiles joins the
 * name into paths as it is, so IsDeletableChooserName has to accept the name before
 * DeleteStoredDiverFiles runs. Each file is then tested once more by its resolved folder just
 * before it is deleted. Folders and the session's list file come from the shared program paths.
 */
#include "observations/Chooser.h"

#include <filesystem>
#include <system_error>

#include "common/SharedState.h"
#include "common/StateSlot.h"
#include "common/StationFileLimit.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {

ChooserSlots& Chooser() {
    return common::StateSlot<ChooserSlots>::Get();
}

Text3 ChooserNoCaption(ChooserPurpose purpose) {
    switch (purpose) {
        case ChooserPurpose::Session:
            return {"Nuova", "New", "Nouvelle"};
        case ChooserPurpose::Diver:
            return {"Nuovo", "New", "Nouveau"};
        default:
            return {"Annulla", "Cancel", "Effacez"};
    }
}

bool ChooserDeletionOffered(ChooserPurpose purpose, int itemCount, const std::string& text) {
    const bool deletes =
        purpose == ChooserPurpose::Diver || purpose == ChooserPurpose::DiveSite || purpose == ChooserPurpose::Profile;
    // With one item left nothing is offered: a Diver list of 1 gives false, one of 2 with a text
    // gives true.
    return deletes && itemCount >= 2 && !text.empty();
}

bool IsDeletableChooserName(const std::string& name, const std::vector<std::string>& items) {
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (char c : name) {
        // Where char is signed, an accented letter is negative and would fall below 0x20; the cast
        // keeps such names acceptable.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    // Clean characters are not enough: the name must also be in the list, so an empty list refuses
    // everything.
    for (const std::string& item : items)
        if (vcl::AnsiSameText(item, name))
            return true;
    return false;
}

bool PathLiesInFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty())
        return false;
    std::error_code error;
    // The error_code overload reports failure without throwing, and weakly_canonical accepts a
    // path whose last parts do not exist.
    const std::filesystem::path base = std::filesystem::weakly_canonical(vcl::NativePath(folder), error);
    if (error)
        return false;
    // The entry itself is not resolved: a link named after the diver is removed, not what it points to.
    const std::filesystem::path native = vcl::NativePath(path);
    const std::filesystem::path parent = std::filesystem::weakly_canonical(native.parent_path(), error);
    // A path ending in a separator has an empty file name, and "." or ".." would name a folder
    // instead of an entry.
    if (error || native.filename().empty() || native.filename() == "." || native.filename() == "..")
        return false;
    // Equality, not a prefix test: for folder /d the entry /d/a.txt passes, while /d/x/a.txt and
    // /d2/a.txt do not.
    return parent == base;
}

DiverFiles StoredDiverFiles(const std::string& name) {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    DiverFiles files;
    // An unset folder leaves its paths empty, which DeleteInFolder refuses; joining it anyway
    // would give a path at the root.
    if (!p.DiverFilesFolder.empty())
        files.VCard = p.DiverFilesFolder + "/Sub " + name + ".vcf";
    if (!p.DataFolder.empty()) {
        files.Password = p.DataFolder + "/Psw " + name + ".txt";
        files.Record = p.DataFolder + "/Sub " + name + ".txt";
    }
    return files;
}

std::vector<std::string> WithoutChooserItem(const std::vector<std::string>& items, const std::string& name,
                                            bool& removed) {
    std::vector<std::string> kept;
    removed = false;
    for (const std::string& item : items) {
        // Just the first match is dropped: removing "anna" from "Anna", "ANNA" keeps "ANNA".
        if (!removed && vcl::AnsiSameText(item, name)) {
            removed = true;
            continue;
        }
        kept.push_back(item);
    }
    return kept;
}

bool DiverInCurrentSession(const std::string& name, bool& readable) {
    readable = true;
    const std::string& file = shared::State().ProgramPaths.DiverListFile;
    // A missing list counts as readable with no divers in it; only a failed load turns `readable`
    // off.
    if (file.empty() || !vcl::FileExists(file))
        return false;
    vcl::TStringList divers;
    if (!common::LoadStationLines(file, divers)) {
        readable = false;
        return false;
    }
    for (const std::string& line : divers.Lines())
        if (vcl::AnsiSameText(line, name))
            return true;
    return false;
}

namespace {

// Deletes a file of the diver when it exists and lies in the folder it belongs to.
bool DeleteInFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || !vcl::FileExists(path) || !PathLiesInFolder(path, folder))
        return false;
    return vcl::DeleteFile(path);
}

}  // namespace

bool DeleteStoredDiverFiles(const std::string& name) {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    const DiverFiles files = StoredDiverFiles(name);
    // Divers always have vCards in this program: the option is on from the start and nothing turns it off.
    DeleteInFolder(files.VCard, p.DiverFilesFolder);
    DeleteInFolder(files.Password, p.DataFolder);
    // The results for the vCard and password are ignored, so a diver lacking them still counts as
    // deleted once the record is gone.
    return DeleteInFolder(files.Record, p.DataFolder);
}

}  // namespace observations
