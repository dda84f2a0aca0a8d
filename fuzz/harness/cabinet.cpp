// The cabinet directive reader: any bytes as a directive file the program would hand to the cabinet maker.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "vcl/Cabinet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lineCount = 0;
    for (char c : text)
        lineCount += c == '\n';
    if (!text.empty() && text.back() != '\n')
        ++lineCount;

    vcl::CabinetDirective directive;
    std::string message;
    const bool ok = vcl::ParseCabinetDirective(text, directive, message);
    if (!ok) {
        // A refusal names the line it is on.
        FUZZ_CHECK(message.starts_with("Line "));
        return 0;
    }
    FUZZ_CHECK(message.empty());
    FUZZ_CHECK(directive.reserveSize <= vcl::kMaxCabinetReserve);
    int previous = 0;
    for (const vcl::CabinetFileEntry& entry : directive.files) {
        FUZZ_CHECK(!entry.source.empty());
        FUZZ_CHECK(entry.lineNumber > previous && static_cast<std::size_t>(entry.lineNumber) <= lineCount);
        previous = entry.lineNumber;
        FUZZ_CHECK(!entry.line.empty() && text.find(entry.line) != std::string_view::npos);
        FUZZ_CHECK(entry.line.find('\n') == std::string::npos);
        const std::string stored = vcl::CabinetStoredName(entry);
        FUZZ_CHECK(stored.size() >= entry.name.size());
    }
    // Reading is deterministic: the same text gives the same directive.
    vcl::CabinetDirective again;
    FUZZ_CHECK(vcl::ParseCabinetDirective(text, again, message));
    FUZZ_CHECK(again.files.size() == directive.files.size() && again.maxDiskSize == directive.maxDiskSize &&
               again.cabinetNameTemplate == directive.cabinetNameTemplate && again.compress == directive.compress);
    return 0;
}
