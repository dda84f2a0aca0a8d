// The RTF reader: any bytes as a document, and the paragraphs the writer makes read back as they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "vcl/Rtf.h"
#include "vcl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    vcl::TStringList paragraphs;
    vcl::RtfToLines(bytes, paragraphs);
    FUZZ_CHECK(vcl::RtfToPlain(bytes) == paragraphs.Text());
    std::size_t kept = 0;
    for (const std::string& p : paragraphs.Lines()) {
        // Text is never longer than the document, and no paragraph carries a NUL.
        FUZZ_CHECK(p.find('\0') == std::string::npos);
        kept += p.size();
    }
    FUZZ_CHECK(kept <= size);

    // The same bytes as plain lines: written as RTF and read again they come back unchanged. A NUL cannot
    // live in a rich-text paragraph, so it is left out first.
    std::string text(bytes);
    std::erase(text, '\0');
    vcl::TStringList lines;
    lines.SetText(text);
    vcl::RtfFont font;
    if (!lines.Lines().empty()) {
        font.name = lines[0];  // any name, even one with braces and backslashes, stays inside the font table
        font.halfPoints = static_cast<int>(size % 100) - 10;
    }
    const std::string rtf = vcl::PlainToRtf(lines, font);
    FUZZ_CHECK(vcl::IsRtf(rtf));
    vcl::TStringList back;
    vcl::RtfToLines(rtf, back);
    FUZZ_CHECK(back == lines);
    return 0;
}
