// The DL7 reader on any bytes as the lines of a DL7 file. The first byte picks the file name (level and own
// recording), the language, the decimal separator and whether the XML copy is made (into a user folder that
// cannot exist, so its save fails and is reported); the rest is the text, split as a loaded file is. The reader
// never lets an error out, keeps the line count, counts at most 50 dives (none for an empty buffer), names only
// lines that exist in its "Error KelDL7 in line" findings, and its XML copy has one Dive element per dive.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Check.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "dl7/KelDL7.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include "LanguageStandIn.h"

using namespace common;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The XML copy goes to the user's folder: one under a file, so that no save can succeed.
    static const bool userFolder = [] { return setenv("PELAGOR_USER_DIR", "/dev/null/pelagor-fuzz", 1) == 0; }();
    FUZZ_CHECK(userFolder);
    vcl::ResetGlobalState();
    if (size == 0)
        return 0;
    static const char* const kNames[] = {"/d/dives.zxu", "/d/2016-02-01 12-30-00.zxl", "/d/dives.dl7", "/d/dives.ZXL"};
    const std::uint8_t pick = data[0];
    shared::State().Language.LanguageIndex = pick % 3;
    vcl::SetDecimalSeparator((pick & 0x10) ? ',' : '.');
    const std::string name = kNames[(pick >> 2) % 4];
    const bool xml = (pick & 0x20) != 0;
    shared::State().DiagnosticMode = xml;
    dl7::State().ReaderTables.TranslateDl7ToXml = xml;

    vcl::TStringList lines;
    lines.SetText(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const int count = lines.Count();

    CollectedFindings found;
    const dl7::KelDL7 dl7(name, lines);
    FUZZ_CHECK(lines.Count() == count);
    FUZZ_CHECK(dl7.DiveCount >= 0 && dl7.DiveCount <= dl7::kMaxDives);
    FUZZ_CHECK(count > 0 || (dl7.DiveCount == 0 && !dl7.Valid));
    // Only the slots the file reached are made, every counted dive among them.
    FUZZ_CHECK(static_cast<int>(dl7.Dives.size()) <= dl7::kDiveSlots);
    FUZZ_CHECK(static_cast<int>(dl7.Dives.size()) >= dl7.DiveCount);
    for (const dl7::Dl7Dive& dive : dl7.Dives)
        FUZZ_CHECK(dive.GasSwitchCount >= 0 && dive.GasSwitchCount <= dl7::kMaxGasSwitches);
    if (xml && count > 0) {
        FUZZ_CHECK(!dl7.XmlDocument.empty() && dl7.XmlDocument.back() == "</dataroot>");
        int dives = 0;
        for (const std::string& line : dl7.XmlDocument)
            dives += line == "<Dive>";
        FUZZ_CHECK(dives == dl7.DiveCount);
        FUZZ_CHECK(dl7.XmlFileName.empty());
    }
    const std::string prefix = "Error KelDL7 in line ";
    for (const Finding& f : found.Findings()) {
        if (f.Text.En.compare(0, prefix.size(), prefix) == 0)
            FUZZ_CHECK(vcl::StrToInt(f.Text.En.substr(prefix.size())) < count);
    }
    return 0;
}
