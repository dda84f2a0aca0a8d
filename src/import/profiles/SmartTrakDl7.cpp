// The ".zxu" twin of a SmartTrak text the program wrote for a simulated or segmented profile: the same dive as a
// DL7 level-1 file beside the text, made once (an existing twin is kept).
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedBuffers.h"
#include "common/SharedState.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/divelog/DiveLogText.h"
#include "import/roads/ImportState.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace imports {

namespace {

bool InOwnSmartTrakFolder(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path.find("/Quorvatek/Pelagor/Sorvel/") != std::string::npos;
}

// The local zone of the moment the twin is written, "+hhmm" or "-hhmm".
std::string LocalZone() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    long offset = local.tm_gmtoff / 60;
    const char sign = offset < 0 ? '-' : '+';
    if (offset < 0)
        offset = -offset;
    char text[40];
    std::snprintf(text, sizeof text, "%c%02ld%02ld", sign, offset / 60, offset % 60);
    return text;
}

}  // namespace

void WriteSmartTrakDl7Twin(DiveLogRun& run) {
    const std::string twin = vcl::ChangeFileExt(run.FileName, ".zxu");
    if (run.KindKey != "SmartTrakTxt" || !shared::State().DiagnosticMode ||
        run.FileName.find("SmartTrak") == std::string::npos || !InOwnSmartTrakFolder(run.FileName) ||
        vcl::FileExists(twin))
        return;
    const vcl::TStrings* memo4 = SharedLines(BufferHooks().TempMemo4Lines);
    if (memo4 && !BufferFree(*memo4, "TempForm Memo4 already employed (Main 6)."))
        return;
    // The name alone: a folder whose name holds "SmartTrak" must not be read as the start.
    const std::string start = SmartTrakNameStartDigits(vcl::ExtractFileName(run.FileName));
    if (start.empty())
        throw std::runtime_error("no start in the file name");
    NowTexts();
    const std::vector<std::string> lines =
        SmartTrakDl7TwinLines(State().DiveFileLines.Lines(), start, shared::State().DateTimeTexts.DigitStamp,
                              LocalZone(), run.SmartTrakGasDescription);
    if (!vcl::WriteFileAtomic(twin, JoinDiveLogLines(lines)))
        throw std::runtime_error("the twin could not be written");
    Report(MakeFinding(
        FindingKind::Notice,
        Text3{"E' stato creato un file zxu contenente l'immersione importata da questo file di testo in "
              "formato SmartTrak.",
              "You created a file containing the imported zxu dive by this txt file.",
              "vous avez cr\xE9\xE9 un fichier contenant l'immersion zxu import\xE9s par ce fichier txt."}));
}

}  // namespace imports
