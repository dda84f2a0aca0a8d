// The rewrite of a DL7 file after a Doppler edit, on any bytes as the file. The bytes are staged as the import
// stages a file, then one dive (picked by the first byte, sometimes one that does not exist) gets new Doppler
// rows and the file is rewritten. A refused rewrite leaves the file's bytes as they were; one that went through
// changes nothing but DOP and DP lines, keeps the order of every other line, and the file is never marked as
// being rewritten afterwards.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "dl7/Dl7Rewrite.h"
#include "dl7/Dl7State.h"
#include "dl7/KelDL7forPlg.h"
#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"

#include "LanguageStandIn.h"
#include "ScratchFolder.h"

using namespace common;

// The backup copy belongs to the file checks, which are not linked: it always succeeds here.
namespace common {
bool CopyFileToBackup(const std::string&) {
    return true;
}
}  // namespace common

namespace {

bool IsDoppler(const std::string& line) {
    if (line.rfind("DOP", 0) == 0)
        return true;
    return line.size() >= 3 && line.rfind("DP", 0) == 0 && line[2] >= '1' && line[2] <= '8' &&
           (line.size() == 3 || line[3] == '|');
}

std::vector<std::string> OtherLines(std::string_view bytes) {
    vcl::TStringList lines;
    lines.SetText(bytes);
    std::vector<std::string> kept;
    for (const std::string& line : lines.Lines())
        if (!IsDoppler(line))
            kept.push_back(line);
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string& folder = ScratchFolder("rewrite");
    vcl::ResetGlobalState();
    if (size == 0)
        return 0;
    const std::string file = folder + "/2016-02-01 10-00-00.zxl";
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    FUZZ_CHECK(vcl::WriteFileAtomic(file, bytes));

    CollectedFindings found;
    vcl::TStringList lines;
    lines.SetText(bytes);
    { dl7::KelDL7forPlg read(file, lines); }
    dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    const int dive = data[0] % (dl7::kDiveSlots + 1) - 1;
    if (dive >= 0) {
        staging.Dives[dive].ResearcherComments = "a|b^c\r\nd";
        staging.Dives[dive].DopplerRows[data[0] % dl7::kDopplerRows].DopplerFileName = "rec.wav";
    }
    const bool rewritten = dl7::RewriteDl7Export(file, dive, staging);
    std::string after;
    FUZZ_CHECK(vcl::ReadFileBytes(file, after));
    if (rewritten)
        FUZZ_CHECK(OtherLines(after) == OtherLines(bytes));
    else
        FUZZ_CHECK(after == bytes);
    FUZZ_CHECK(dl7::State().ImportArea.Dl7FileBeingRewritten.empty());
    return 0;
}
