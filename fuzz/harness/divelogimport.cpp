// The listing call of the dive-log import on any bytes as a file: the first byte picks the extension (so each
// kind is reached), diagnostic mode, the helium logbook folder and the answers to the checks' questions; the
// rest is written as the file and read back as the import reads it. The kind is detected, then what the kind
// leads to runs: a SmartTrak text is cut into columns and its DL7 twin built, a DL7 file goes through the
// checks' passes and the reader that stages it, a CSV logbook through its reader. Nothing may crash; the columns
// keep their widths, the twin its frame, and the passes keep the line count and touch only profile samples.
#include <sys/stat.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "dl7/KelDL7forPlg.h"
#include "import/divelog/DiveLogText.h"
#include "import/divelog/LogBookCsvReader.h"
#include "vcl/Exceptions.h"
#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include "LanguageStandIn.h"
#include "ScratchFolder.h"

using namespace common;

// The backup copy belongs to the file checks, which are not linked: the repairs are not made here.
namespace common {
bool CopyFileToBackup(const std::string&) {
    return true;
}
}  // namespace common

using namespace imports;

namespace {

LogBookCsvConversions Conversions() {
    LogBookCsvConversions c;
    c.FormatNumber = [](const std::string& text, unsigned, unsigned, const std::string&) { return text; };
    c.TimestampToSeconds = [](const std::string&) { return 0.0; };
    c.StrictNumber = [](const std::string& text) { return vcl::StrToFloat(text); };
    c.GeneralFloatText = [](double value) { return vcl::FloatToStr(value); };
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool userFolder = [] { return setenv("PELAGOR_USER_DIR", "/dev/null/pelagor-fuzz", 1) == 0; }();
    FUZZ_CHECK(userFolder);
    static const std::string folder = [] {
        const std::string path = ScratchFolder("divelog");
        FUZZ_CHECK(mkdir((path + "/My Logbooks He for KEL").c_str(), 0700) == 0);
        return path;
    }();
    vcl::ResetGlobalState();
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    static const char* const kExtensions[] = {".txt", ".csv", ".zxl", ".zxu", ".ZXL", ".CSV", ".dat", ".xml"};
    const bool diagnostic = (pick & 0x08) != 0;
    const bool heliumFolder = (pick & 0x10) != 0;
    shared::State().DiagnosticMode = diagnostic;
    const std::string fileName = folder + (heliumFolder ? "/My Logbooks He for KEL/" : "/") + "SmartTrak 2005-07-14 " +
                                 "10-20-30" + kExtensions[pick & 7];
    FUZZ_CHECK(vcl::WriteFileAtomic(fileName, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)));

    std::vector<std::string> lines;
    FUZZ_CHECK(ReadDiveLogLines(fileName, lines));
    const DiveLogKind kind = DetectDiveLogKind(lines, fileName);
    FUZZ_CHECK(kind.KindKey.empty() == kind.SubKind.empty());
    CollectedFindings found;

    if (kind.KindKey == "SmartTrakTxt") {
        const int least = SmartTrakSampleStep(static_cast<int>(lines.size()));
        const int step = SmartTrakKeptStep(lines, least);
        FUZZ_CHECK(step >= least && (least == 1 ? step == 1 : step <= 2 * least));
        SmartTrakColumnTexts columns;
        std::string gas;
        int samples = 0;
        CutSmartTrakColumns(
            lines, step, gas, [](const std::string&) { return std::string(51, ' '); }, columns,
            [&samples] { ++samples; });
        FUZZ_CHECK(samples <= 361);
        FUZZ_CHECK(columns.Depth.size() == static_cast<std::size_t>(samples) * 7);
        FUZZ_CHECK(columns.Temperature.size() == static_cast<std::size_t>(samples) * 6);
        FUZZ_CHECK(columns.Gas.size() == static_cast<std::size_t>(samples) * 51);
        const std::vector<std::string> twin =
            SmartTrakDl7TwinLines(lines, "20050714102030", "20260101000000", "+0100", gas);
        FUZZ_CHECK(twin.size() >= 7 && twin.size() <= lines.size() + 6);
        FUZZ_CHECK(twin[4] == "ZDP{" && twin[twin.size() - 2] == "ZDP}");
    } else if (kind.KindKey == "KelDL7Txt") {
        Dl7PassOptions options;
        options.FilePath = fileName;
        options.DiagnosticMode = diagnostic;
        int questions = 0;
        options.AskBreathHold = [&questions, pick] { return ++questions < 64 && (pick & 0x20) != 0; };
        options.AskHelicopter = [&questions, pick] { return ++questions < 64 && (pick & 0x40) != 0; };
        const std::vector<std::string> before = lines;
        const Dl7PassResult result = RunDl7Passes(lines, options);
        FUZZ_CHECK(lines.size() == before.size());
        for (std::size_t n = 0; n < lines.size(); ++n)
            if (lines[n] != before[n])
                FUZZ_CHECK(!before[n].empty() && lines[n][0] == before[n][0] && !result.TooManyProfiles);
        vcl::TStringList buffer;
        for (const std::string& line : lines)
            buffer.Add(line);
        dl7::KelDL7forPlg reader(fileName, buffer);
        FUZZ_CHECK(reader.DiveCount >= 0 && reader.DiveCount <= dl7::kMaxDives);
        reader.WriteDivesGfsSet();
    } else if (kind.KindKey == "LogBookcsv") {
        static const LogBookCsvConversions conversions = Conversions();
        try {
            const LogBookCsvResult read = ReadLogBookCsv(lines, fileName, conversions);
            FUZZ_CHECK(read.DiveCount >= 0 && read.DiveCount <= LogBookMaxDives);
        } catch (const vcl::ConvertError&) {
        }
    }
    return 0;
}
