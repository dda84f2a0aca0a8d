/*
 * Decodes the dive chosen in the selection list and shows its text. ShowSelectedDive clears what
 * an earlier dive left, then branches on the file's extension key: text and XML files go whole to
 * their importers, while memory logs and CSV logbooks are cut down to one dive's record through
 * the offset and length tables. That record comes from the bytes already held or from the file,
 * and is bounds-checked before a decoder sees it. The decoders write into the shared import,
 * profile and DL7 state, so the clearing has to come first.
 */
#include "import/roads/SelectedDive.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/DiveFileLimit.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/computers/CsvLogbookDecoder.h"
#include "import/computers/MemoryLogDecoder.h"
#include "import/divelog/DiveLogImport.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectWindow.h"
#include "import/xml/XmlDiveImport.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

// Compares exactly, case included: "txt" and "TXT" match the lists below, "Txt" would not.
bool OneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k)
            return true;
    return false;
}

// Called after a file's importer has run, and speaks only if SelectedDiveNumber is 0 at that
// point; any other value suppresses the notice.
void NoProfileNotice(const Text3& text) {
    if (FileState().SelectedDiveNumber == 0)
        Report(MakeFinding(FindingKind::Notice, text));
}

void AppendSummary(const std::vector<std::string>& lines) {
    SelectWindow* window = InstalledSelectWindow();
    if (!window)
        return;
    for (const std::string& line : lines)
        window->DiveTextLines().Add(line);
}

void ReportBeyondFile(int dive) {
    const std::string n = vcl::IntToStr(dive);
    Report(MakeFinding(FindingKind::RefusedInput,
                       Text3{"L'immersione " + n +
                                 " va oltre la fine del file o del suo record: il file è danneggiato e "
                                 "l'immersione non viene importata.",
                             "The dive " + n +
                                 " goes beyond the end of the file or of its record: the file is damaged and the "
                                 "dive is not imported.",
                             "La plongée " + n +
                                 " dépasse la fin du fichier ou de son enregistrement : le fichier est "
                                 "endommagé et la plongée n'est pas importée."}));
}

// Gives back the dive number it was handed on success and 0 when the record ends too early, so the
// caller can use the result as a yes or no. The dive number serves only the message and the
// result; the decoder works on the record alone.
int DecodeMemoryLog(std::string_view record, int dive) {
    std::vector<std::string> lines;
    ImportMainMembers& main = State().Main;
    MemoryLogTargets targets{lines,
                             main.CurrentDiveValues,
                             main.DiveStartDateTime,
                             main.DiveStartStamp,
                             dl7::State().DiveDetailsDl7,
                             DecodedValues(),
                             SampleArrays(),
                             profile::State().DiveComputerTensions};
    const MemoryLogOptions options{shared::State().DiagnosticMode, profile::DiveState().DiveParameters.MixDensity};
    const MemoryLogDecoding decoding = DecodeMemoryLogDive(record, options, targets);
    // Appended before the outcome is tested, so the lines decoded from a damaged record still
    // reach the window.
    AppendSummary(lines);
    if (decoding == MemoryLogDecoding::CutShort) {
        ReportBeyondFile(dive);
        return 0;
    }
    return dive;
}

}  // namespace

// Takes a list position and returns a dive number, or 0 when no record was decoded here. Text and
// XML dives also end in 0, because their importers' outcome lies in the shared state and not in
// this result.
int ShowSelectedDive(int n) {
    if (!State().ImportFileAccepted)
        return 0;
    ImportFileState& fs = FileState();
    // A profile staged for an earlier dive is no longer the one shown.
    fs.ProfileReadyMark = 0;
    // These tensions and the tank pressures are cleared before any branch, so a dive that brings
    // no values of its own does not inherit those of the dive shown before.
    ClearInitialTensions8(profile::State().DiveComputerTensions);
    ClearInitialTensions10(profile::State().DiveComputerTensions);
    DecodedValues().DiveTankPressures = {0, 0};
    if (SelectWindow* window = InstalledSelectWindow())
        window->DiveTextLines().Clear();

    const std::string& key = fs.ImportExtensionKey;
    const std::string fileName = MainOpenDialog().FileName;
    // Case matters here: lower-case "csv" takes the dive-log road, while upper-case "CSV" is the
    // logbook decoded from its record further down.
    if (OneOf(key, {"txt", "TXT", "zxl", "ZXL", "zxu", "ZXU", "csv"})) {
        ImportDiveLogFile(fileName, "FileTxt", n);
        NoProfileNotice(
            {"Questo file txt sembra non essere un file contenente uno o più profili d'immersione, "
             "oppure il file stesso è danneggiato.",
             "No dive profile into this file txt or the file is damage.",
             "Ce fichier txt semble ne pas contenir de profils de plongée, ou alors le fichier a été "
             "abimé."});
    }
    if (key == "xml" || key == "XML") {
        ImportDiveXmlFile(fileName, "DiveXml", n);
        NoProfileNotice(
            {"Questo file xml sembra non essere un file contenente uno o più profili d'immersione, "
             "oppure il file stesso è danneggiato.",
             "These file xml seem to be file not containing or more profiles of dive, or the file "
             "same are damaged.",
             "Ce fichier txt semble ne pas contenir de profils de plongée, ou alors le fichier a été "
             "abimé."});
    }
    // A text or XML key matches neither kind. Such a file, already handled above, reads no record
    // below and leaves the result at 0.
    const bool memoryLog = key == "log" || key == "LOG";
    const bool csvLogbook = key == "CSV";
    // A position outside the tables (or one the list map leaves unmapped) is no dive.
    const DiveTables& tables = fs.Tables;
    if (memoryLog)
        n = n >= 1 && n < DiveTableSize ? tables.ListToDiveMap[static_cast<std::size_t>(n)] : 0;
    // Tests the mapped number again, since the map may give 0 or an entry outside the tables.
    // Entry 0 is never a dive.
    if (n < 1 || n >= DiveTableSize)
        return 0;
    const auto at = static_cast<std::size_t>(n);
    fs.DecoderCursor = fs.CurrentDiveOffset = tables.DiveStartOffsets[at];
    // Summed in 64 bits so that a damaged length plus its extra cannot overflow. The bounds checks
    // use this exact value; the clamped copy is what the shared state and the caption get.
    const long long length =
        static_cast<long long>(tables.DiveLengths[at]) + (memoryLog ? tables.DiveLengthExtras[at] : 0);
    fs.CurrentDiveLength = static_cast<std::int32_t>(std::clamp<long long>(length, INT32_MIN, INT32_MAX));

    // The dive is taken only for the kinds decoded here, and only its own record: from the bytes File-Open holds
    // when it holds this file, else read from the file. A file that is gone or unreadable gives no dive.
    std::string record;
    bool readable = false;
    // The test for an empty name keeps an empty dialog name from matching when no file is held.
    const bool held = !fs.HeldFileName.empty() && fs.HeldFileName == fileName;
    if ((memoryLog || csvLogbook) && held) {
        const long long offset = fs.CurrentDiveOffset;
        // The end may touch the end of the bytes: with 1000 held, offset 900 and length 100 pass,
        // length 101 is refused. The signs are tested first because the casts to size_t below
        // would turn a negative into a huge number.
        if (offset < 0 || length < 0 || offset + length > static_cast<long long>(fs.HeldFileBytes.size())) {
            ReportBeyondFile(n);
            return 0;
        }
        record = fs.HeldFileBytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
        readable = true;
        fs.ImportBytesRead = static_cast<std::int32_t>(record.size());
    } else if (memoryLog || csvLogbook) {
        // A missing file is not reported here: readable stays false, no decoder runs and the
        // result is 0.
        readable = vcl::FileExists(fileName);
        if (readable && DiveFileTooLarge(fileName))
            return 0;
        if (readable) {
            const long long offset = fs.CurrentDiveOffset;
            // The same rule as for held bytes, measured against the size on disk, so a damaged
            // length is refused before the read is attempted.
            if (offset < 0 || length < 0 || offset + length > FileSizeOf(fileName)) {
                ReportBeyondFile(n);
                return 0;
            }
            readable = vcl::ReadFileRange(fileName, static_cast<std::uint64_t>(offset),
                                          static_cast<std::size_t>(length), record);
            if (readable)
                fs.ImportBytesRead = static_cast<std::int32_t>(record.size());
        }
    }
    // The record starts at its own byte 0, so the cursor must not keep the file offset while
    // decoding. It is put back to the file offset at the end.
    fs.DecoderCursor = 0;

    const std::string label = Slots("Dati contenuti nel profilo da offset ", "Data on profile of offset",
                                    "Données se trouvant dans le profil d'offset");
    // The second number is the last byte, not the one after it: offset 100 with length 50 shows
    // 100 and 149.
    SetTextFormCaption(label + vcl::IntToStr(fs.CurrentDiveOffset) + " a " +
                       vcl::IntToStr(static_cast<long long>(fs.CurrentDiveOffset) + fs.CurrentDiveLength - 1));
    // Emptied before decoding, so that the window does not keep an earlier dive's lines.
    TextFormText().Lines().Clear();

    int result = 0;
    if (readable && memoryLog)
        result = DecodeMemoryLog(record, n);
    else if (readable && csvLogbook)
        result = DecodeCsvLogbookDive(record);

    fs.DecoderCursor = fs.CurrentDiveOffset;
    return result;
}

}  // namespace imports
