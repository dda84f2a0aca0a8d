// The index of a researcher's surveys of one dive by profile sample, read from its file: any bytes as the file.
// The index has its 361 entries, the file's first lines in order and empty past its end, none holding a line
// end; saved and read again, it is the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "LanguageStandIn.h"
#include "ScratchFolder.h"
#include "observations/IndiceRilevamenti.h"
#include "observations/SurveyState.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFolder("surveyindex") + "/index.txt";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(vcl::WriteFileAtomic(path, bytes));
    observations::SurveyWindow().SurveyIndexFile = path;
    vcl::TStringList lines;
    lines.SetText(bytes);

    observations::IndiceRilevamenti index;
    for (int i = 0; i < observations::kSurveyIndexEntries; ++i) {
        const std::string& entry = index.Entry[static_cast<std::size_t>(i)];
        FUZZ_CHECK(entry.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(entry == (i < lines.Count() ? lines[i] : std::string()));
    }
    index.Save();
    observations::IndiceRilevamenti again;
    FUZZ_CHECK(again.Entry == index.Entry);
    return 0;
}
