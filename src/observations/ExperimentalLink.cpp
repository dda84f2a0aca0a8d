/*
 * Sorts a linked file into its kind by parts of its name, derives the name of a profile's
 * companion and keeps the diver's list of files. The kinds are tried in a fixed order, and the
 * first match wins.
 */
#include "observations/ExperimentalLink.h"

#include "common/StationFileLimit.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

namespace observations {

namespace {

bool Holds(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

ExperimentalKind ExperimentalFileKind(const std::string& path) {
    const std::string extension = vcl::ExtractFileExt(path);
    if (Holds(vcl::AnsiLowerCase(extension), "mp4"))
        return ExperimentalKind::Video;
    if (Holds(extension, "xls"))
        return ExperimentalKind::Spreadsheet;
    // The whole path is searched, so a folder's name can match as well.
    if (Holds(path, "profil.csv") || Holds(path, "profil_no"))
        return ExperimentalKind::ProfilePair;
    return ExperimentalKind::None;
}

std::string ExperimentalCompanionName(const std::string& path) {
    const std::string name = vcl::ExtractFileName(path);
    // "profil_no" has nine characters, so substr(9) keeps what follows them. The length test
    // matters when only the folder matched and the name is shorter.
    if (Holds(path, "profil_no"))
        return "init_no" + (name.size() > 9 ? name.substr(9) : std::string());
    return name.substr(0, name.find("profil")) + "init.csv";
}

FileListAddition AddToDiverFileList(const std::string& listFile, const std::string& file) {
    vcl::TStringList lines;
    common::LoadStationLines(listFile, lines);
    const bool listed = lines.IndexOf(file) >= 0;
    if (!listed)
        lines.Add(file);
    if (!lines.SaveToFile(listFile))
        return FileListAddition::NotSaved;
    return listed ? FileListAddition::AlreadyListed : FileListAddition::Added;
}

}  // namespace observations
