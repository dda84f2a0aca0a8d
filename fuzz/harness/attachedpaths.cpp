// The paths an attached file's list line and record name: any bytes as a line of a diver's attached-file list
// (up to the first line feed) and as the stored profile slots of its record (the rest). The record file is one
// component of the diver's folder; the export folder is the file's own folder or one folder named after the file
// inside it, and the files to convert and converted lie directly in that; every profile file a deletion names
// lies directly in the attached file's folder, from a bare slot name. Nothing names a path outside those folders.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "LanguageStandIn.h"
#include "research/files/AttachedFiles.h"
#include "vcl/FileUtils.h"

namespace {

bool StartsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

// One name that cannot step out of a folder: not empty, not "." or "..", without a separator.
bool OneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// `path` is `folder` followed by one component.
void CheckDirectlyIn(const std::string& path, const std::string& folder) {
    FUZZ_CHECK(StartsWith(path, folder));
    FUZZ_CHECK(OneComponent(path.substr(folder.size())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t end = bytes.find('\n');
    std::string line(bytes.substr(0, end));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const std::string value = end == std::string_view::npos ? std::string() : std::string(bytes.substr(end + 1));
    const std::string folder = vcl::ExtractFilePath(line);

    const std::string diverFolder = "/w/Cartella dati/ALFA BETA 1970-05-31";
    const std::string record = research::AttachedRecordFile(diverFolder, line);
    CheckDirectlyIn(record, diverFolder + "/");

    const research::AttachedExportPaths paths = research::ExportPathsOf(line);
    FUZZ_CHECK(StartsWith(paths.ExportFolder, folder));
    const std::string below = paths.ExportFolder.substr(folder.size());
    if (!below.empty()) {
        FUZZ_CHECK(below.back() == '/');
        FUZZ_CHECK(OneComponent(below.substr(0, below.size() - 1)));
    }
    for (const std::string* file : {&paths.FileToConvert, &paths.ConvertedFile})
        if (!file->empty())
            CheckDirectlyIn(*file, paths.ExportFolder);

    const std::array<std::string, 256> slots = research::SplitProfileSlots(value);
    std::size_t bare = 0;
    for (const std::string& slot : slots) {
        FUZZ_CHECK(slot.find('|') == std::string::npos);
        bare += research::IsBareSlotName(slot) ? 1 : 0;
    }
    const std::vector<std::string> profiles = research::ImportedProfileFiles(folder, slots);
    FUZZ_CHECK(profiles.size() == 3 * bare);
    for (const std::string& profile : profiles) {
        CheckDirectlyIn(profile, folder);
        FUZZ_CHECK(profile.find('\\', folder.size()) == std::string::npos);
        FUZZ_CHECK(!research::HasControlCharacter(profile.substr(folder.size())));
    }

    // A listed line is found again whatever its letter case; the Doppler name rules take any name.
    if (!line.empty())
        FUZZ_CHECK(research::CheckAttachedFile(line, {line}, false, research::DiverNameParts{}) ==
                   research::AddVerdict::AlreadyListed);
    (void)research::CheckDopplerRecordingName(vcl::ExtractFileName(line));
    return 0;
}
