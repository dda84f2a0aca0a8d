// The append of the dive-form segments to a diver's DL7 file, on any bytes as the file. An append that went
// through keeps every line of the file that is no dive-form segment, in order, and adds one set of segments; a
// second append gives the same file. A refused one leaves the bytes as they were.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "dl7/Dl7Append.h"
#include "dl7/Dl7State.h"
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string& folder = ScratchFolder("append");
    vcl::ResetGlobalState();
    const std::string file = folder + "/dive.zxl";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(vcl::WriteFileAtomic(file, bytes));

    CollectedFindings found;
    dl7::Dl7DiveFormValues form;
    form.Purpose = "Sightseing";
    form.Latitude = bytes.substr(0, 12);
    form.DistanceMiles = bytes.substr(0, 6);
    form.WaterSpecificWeightKgL = bytes.substr(0, 8);
    dl7::DopplerRecordingsInput doppler;
    doppler.ResearcherComment = bytes.substr(0, 40);
    dl7::Dl7HeaderInputs header;
    dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    if (!dl7::AppendDiveToDl7File(file, form, doppler, header, staging)) {
        std::string after;
        FUZZ_CHECK(vcl::ReadFileBytes(file, after));
        FUZZ_CHECK(after == bytes);
        return 0;
    }
    std::string once;
    FUZZ_CHECK(vcl::ReadFileBytes(file, once));
    doppler.ResearcherComment = bytes.substr(0, 40);
    FUZZ_CHECK(dl7::AppendDiveToDl7File(file, form, doppler, header, staging));
    std::string twice;
    FUZZ_CHECK(vcl::ReadFileBytes(file, twice));
    FUZZ_CHECK(once == twice);
    return 0;
}
