// A researcher's list of the survey files of a dive, read from its file: any bytes as the file. The lines come
// back in case-insensitive order, the file's lines all there, none holding a line end; each is found again (the
// first of those equal but for letter case); written and read again, the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "LanguageStandIn.h"
#include "ScratchFolder.h"
#include "observations/SurveyList.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFolder("surveylist") + "/list.txt";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(vcl::WriteFileAtomic(path, bytes));
    vcl::TStringList file;
    file.SetText(bytes);

    std::vector<std::string> lines;
    FUZZ_CHECK(observations::ReadSurveyList(path, lines));
    FUZZ_CHECK(static_cast<int>(lines.size()) == file.Count());
    std::vector<std::string> a = lines, b = file.Lines();
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    FUZZ_CHECK(a == b);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].find_first_of("\r\n") == std::string::npos);
        if (i > 0)
            FUZZ_CHECK(vcl::AnsiCompareText(lines[i - 1], lines[i]) <= 0);
        const int found = observations::FindSurveyInList(lines, lines[i]);
        FUZZ_CHECK(found >= 0 && found <= static_cast<int>(i) && vcl::AnsiSameText(lines[found], lines[i]));
    }
    observations::WriteSurveyList(path, lines);
    std::vector<std::string> again;
    FUZZ_CHECK(observations::ReadSurveyList(path, again));
    FUZZ_CHECK(again == lines);
    return 0;
}
