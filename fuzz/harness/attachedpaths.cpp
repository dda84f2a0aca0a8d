// The path checks of an attached file's imported profiles: any bytes as one line of the diver's list of attached
// files (the first line) and as the selected-profiles value of its record (the rest, slots split at "|"). Every
// file a deletion would remove lies directly in the attached file's folder: a bare name with no separator, no
// ".." and no control character, followed by one of the three profile extensions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "LanguageStandIn.h"
#include "research/AttachedFiles.h"
#include "vcl/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t end = bytes.find('\n');
    const std::string line(bytes.substr(0, end));
    const std::string_view value = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);

    std::array<std::string, 256> slots{};
    std::size_t slot = 0;
    for (const char c : value) {
        if (c == '|') {
            if (++slot == slots.size())
                break;
            continue;
        }
        slots[slot] += c;
    }
    const std::string folder = vcl::ExtractFilePath(line);
    for (const std::string& file : research::ImportedProfileFiles(folder, slots)) {
        FUZZ_CHECK(file.size() > folder.size() + 4 && file.compare(0, folder.size(), folder) == 0);
        const std::string name = file.substr(folder.size(), file.size() - folder.size() - 4);
        const std::string ext = file.substr(file.size() - 4);
        FUZZ_CHECK(ext == ".gfs" || ext == ".txt" || ext == ".xml");
        FUZZ_CHECK(research::IsBareSlotName(name));
        FUZZ_CHECK(name != "." && name != ".." && !name.empty());
        FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos);
        for (const char c : name)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        FUZZ_CHECK(vcl::ExtractFilePath(file) == folder);
    }
    return 0;
}
