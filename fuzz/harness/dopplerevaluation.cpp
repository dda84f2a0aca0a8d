// The Doppler evaluation file: any bytes as the lines of a recording's ".WAV.txt". The value is at most three
// characters and is empty when more than one value line was found; a valid file names the recording in its
// first line (or has no line) and at most one value line; the comment is cleaned to 255 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "LanguageStandIn.h"
#include "observations/DopplerEvaluation.h"
#include "vcl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TStringList lines;
    lines.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string path = "/doppler/rec A1.WAV.txt";
    const observations::DopplerEvaluation e = observations::ParseDopplerEvaluation(lines.Lines(), path);
    FUZZ_CHECK(e.Value.size() <= 3);
    FUZZ_CHECK(e.Comment.size() <= 255);
    FUZZ_CHECK(e.ValueLines >= 0 && e.ValueLines <= lines.Count());
    if (e.ValueLines > 1)
        FUZZ_CHECK(e.Value.empty() && !e.Valid);
    if (e.Valid)
        FUZZ_CHECK(e.NameMatches && e.ValueLines <= 1);
    if (!e.NameMatches)
        FUZZ_CHECK(!e.Valid);
    return 0;
}
