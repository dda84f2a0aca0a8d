// The Windows-1252 conversion both ways and the character tables.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "vcl/Charset.h"

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Every one of the 256 bytes survives Qt's UTF-16 and UTF-8 and comes back the same.
void CheckAllBytesRoundTrip() {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    bool lossless = false;
    FUZZ_CHECK(vcl::FromQString(vcl::ToQString(all), &lossless) == all && lossless);
    lossless = false;
    FUZZ_CHECK(vcl::Utf8ToCp1252(vcl::Cp1252ToUtf8(all), &lossless) == all && lossless);
    for (int b = 0; b < 256; ++b) {
        unsigned char back = 0;
        FUZZ_CHECK(vcl::UnicodeToCp1252(vcl::Cp1252ToUnicode(static_cast<unsigned char>(b)), back) && back == b);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CheckAllBytesRoundTrip();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Program text to Qt and back, through UTF-16 and through UTF-8.
    bool lossless = false;
    const QString q = vcl::ToQString(bytes);
    FUZZ_CHECK(q.size() == static_cast<qsizetype>(size));
    FUZZ_CHECK(vcl::FromQString(q, &lossless) == bytes && lossless);
    lossless = false;
    FUZZ_CHECK(vcl::Utf8ToCp1252(vcl::Cp1252ToUtf8(bytes), &lossless) == bytes && lossless);

    // Outside text: the bytes as UTF-8 (a file name, another program's output). When nothing became "?",
    // the text was valid UTF-8 and converts back to exactly the same bytes.
    const std::string fromUtf8 = vcl::Utf8ToCp1252(bytes, &lossless);
    FUZZ_CHECK(fromUtf8.size() <= size);
    if (lossless)
        FUZZ_CHECK(vcl::Cp1252ToUtf8(fromUtf8) == bytes);

    // The bytes as UTF-16, unpaired surrogates included.
    QString utf16;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        utf16.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
    const std::string fromUtf16 = vcl::FromQString(utf16, &lossless);
    FUZZ_CHECK(fromUtf16.size() <= static_cast<std::size_t>(utf16.size()));
    if (lossless)
        FUZZ_CHECK(vcl::ToQString(fromUtf16) == utf16);

    // Case and comparison: a consistent order whose equality is AnsiSameText, as sorted lists rely on.
    const std::string upper = vcl::AnsiUpperCase(bytes);
    const std::string lower = vcl::AnsiLowerCase(bytes);
    FUZZ_CHECK(upper.size() == size && lower.size() == size);
    FUZZ_CHECK(vcl::AnsiSameText(upper, lower) && vcl::AnsiSameText(bytes, upper));
    FUZZ_CHECK(vcl::AnsiCompareText(upper, bytes) == 0 && vcl::AnsiCompareText(lower, bytes) == 0);
    FUZZ_CHECK(vcl::AnsiUpperCase(lower) == upper && vcl::AnsiLowerCase(upper) == lower);

    const std::size_t third = size / 3;
    const std::string_view a = bytes.substr(0, third);
    const std::string_view b = bytes.substr(third, third);
    const std::string_view c = bytes.substr(2 * third);
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}}) {
        const int xy = vcl::AnsiCompareText(x, y);
        FUZZ_CHECK(Sign(xy) == -Sign(vcl::AnsiCompareText(y, x)));
        FUZZ_CHECK((xy == 0) == vcl::AnsiSameText(x, y));
        FUZZ_CHECK(Sign(vcl::CompareStr(x, y)) == -Sign(vcl::CompareStr(y, x)));
        FUZZ_CHECK((vcl::CompareStr(x, y) == 0) == (x == y));
    }
    const int ab = vcl::AnsiCompareText(a, b), bc = vcl::AnsiCompareText(b, c), ac = vcl::AnsiCompareText(a, c);
    if (ab <= 0 && bc <= 0)
        FUZZ_CHECK(ac <= 0);
    if (ab >= 0 && bc >= 0)
        FUZZ_CHECK(ac >= 0);

    // Trim drops exactly the bytes up to blank at both ends.
    const std::string trimmed = vcl::Trim(bytes);
    FUZZ_CHECK(bytes.find(trimmed) != std::string_view::npos);
    if (!trimmed.empty()) {
        FUZZ_CHECK(static_cast<unsigned char>(trimmed.front()) > ' ');
        FUZZ_CHECK(static_cast<unsigned char>(trimmed.back()) > ' ');
    }
    FUZZ_CHECK(vcl::TrimLeft(vcl::TrimRight(bytes)) == trimmed);
    return 0;
}
