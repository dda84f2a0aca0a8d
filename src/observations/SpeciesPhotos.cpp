/*
 * Finds the photo files of a species by name and builds the texts shown with them. File names come
 * from the species name, so IsPlainFileNameComponent is asked before a path is put together, and
 * LiesInFolder compares resolved paths. LegendOf takes its texts from the catalogue row.
 */
#include "observations/SpeciesPhotos.h"

#include <filesystem>
#include <system_error>

#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

namespace observations {

namespace {

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsPlainFileNameComponent(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // Read as unsigned so that bytes above 0x7F, as in accented letters, do not turn negative and
    // fall under the control character test.
    for (unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

bool LiesInFolder(const std::string& path, const std::string& folder) {
    std::error_code ec;
    // The weak form also resolves a path whose last parts do not exist yet. An error in either
    // resolution counts as not inside the folder.
    const auto file = std::filesystem::weakly_canonical(vcl::NativePath(path), ec);
    if (ec)
        return false;
    const auto dir = std::filesystem::weakly_canonical(vcl::NativePath(folder), ec);
    return !ec && !dir.empty() && file.parent_path() == dir && file.has_filename();
}

std::string MainPhotoPath(const std::string& folder, const std::string& species) {
    if (!IsPlainFileNameComponent(species + ".jpg"))
        return "";
    return folder + "/" + species + ".jpg";
}

std::vector<std::string> SpeciesPhotoFiles(const std::string& folder, const std::string& species) {
    std::vector<std::string> files;
    if (!IsPlainFileNameComponent(species))
        return files;
    // A missing slot does not end the search, and each slot yields at most one file, even where
    // the file system ignores case and both spellings would find it.
    for (const char* slot : {"", " 1", " 2", " 3"}) {
        const std::string base = folder + "/" + species + slot;
        if (vcl::FileExists(base + ".jpg"))
            files.push_back(base + ".jpg");
        else if (vcl::FileExists(base + ".JPG"))
            files.push_back(base + ".JPG");
    }
    return files;
}

std::string ItalianLocalName(const std::string& localNames) {
    const size_t at = localNames.find("(ITALIA)");
    return at == std::string::npos ? std::string() : localNames.substr(0, at);
}

SpeciesLegend LegendOf(const SpeciesTable& table, const std::string& species) {
    SpeciesLegend legend;
    for (int n = 1; n <= table.SpeciesCount; ++n) {
        const SpeciesRow& row = table.Row(n);
        if (row.Species != species)
            continue;
        legend.Row = n;
        // Without the "(ITALIA)" mark both the name and the family suffix stay empty, even when
        // the row has a family.
        if (row.LocalNames.find("(ITALIA)") != std::string::npos) {
            legend.ItalianLocalName = ItalianLocalName(row.LocalNames);
            if (!row.Family.empty())
                legend.FamilySuffix = " (" + row.Family + ")";
        }
        if (!row.LocalNames.empty())
            legend.MemoLines.push_back(legend.ItalianLocalName + " " + row.ItalianPath);
        if (!row.Info.empty())
            legend.MemoLines.push_back(row.Info);
        // The first row with the name wins; if none matches, Row stays 0.
        break;
    }
    return legend;
}

std::string ViewerCaption(const std::string& photoPath, const std::string& familySuffix) {
    return SpeciesOfPhotoPath(photoPath) + familySuffix;
}

std::string SpeciesOfPhotoPath(const std::string& photoPath) {
    const std::string name = FileNameOf(photoPath);
    // "Sepia.jpg" has nine characters and gives "Sepia". The length test keeps the subtraction
    // from wrapping round on names shorter than four.
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::string PhotoSearchPage() {
    return "https://www.google.com/";
}

}  // namespace observations
