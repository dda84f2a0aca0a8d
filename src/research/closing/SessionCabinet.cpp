#include "research/closing/SessionCabinet.h"

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "research/closing/SessionExport.h"
#include "research/records/LineScrambler.h"
#include "research/records/ResearchState.h"
#include "vcl/Cabinet.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace research {

namespace {

constexpr const char* kMappingFileName = "FILE0000.txt";

// The directive file is read by the cabinet maker a line at a time: a path with a blank goes in quotes.
std::string DirectivePath(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

std::string ShortFolder(const std::string& folder) {
    std::string shortForm = GetShortFilePath(vcl::IncludeTrailingPathDelimiter(folder));
    return shortForm.empty() ? vcl::IncludeTrailingPathDelimiter(folder) : shortForm;
}

}  // namespace

std::string CabinetBaseName(const std::string& sessionName) {
    std::string base = sessionName;
    for (size_t position : {10u, 19u, 30u, 35u}) {
        if (position < base.size() && base[position] == ' ')
            base[position] = '_';
    }
    return base;
}

std::string CabinetCopyName(int counter, const std::string& file) {
    if (file.find(kMappingFileName) != std::string::npos)
        return "FILE0000.gfs";
    std::string digits = std::to_string(counter);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return "FILE" + digits + ".gfs";
}

std::string CabinetMappingLine(const std::string& copyName, const std::string& file, const std::string& destination,
                               bool suffixed) {
    const std::string name = vcl::ExtractFileName(file);
    if (suffixed && !destination.empty()) {
        const std::string extension = vcl::ExtractFileExt(name);
        const std::string stem = name.substr(0, name.size() - extension.size());
        return copyName + "=" + destination + "\\" + stem + " " + destination + extension;
    }
    return copyName + "=" + (destination.empty() ? std::string() : destination + "\\") + name;
}

void PrepareCabinet(const std::string& destinationFolder, const std::string& sendFolder,
                    const std::string& sessionName) {
    SessionClosingState& c = State().Closing;
    c.CabinetFileCounter = 0;
    c.CabinetFolder = vcl::IncludeTrailingPathDelimiter(destinationFolder);
    c.CabinetSendFolder = vcl::IncludeTrailingPathDelimiter(sendFolder);
    c.CabinetBaseName = CabinetBaseName(sessionName);
    c.CabinetDirective.Clear();
    c.CabinetDirective.SetLines({
        ".Option EXPLICIT",
        ".Set Cabinet=on",
        ".Set Compress=on",
        ".Set MaxDiskSize=1.44M",
        ".Set ReservePerCabinetSize=6144",
        ".Set DiskDirectoryTemplate=" + c.CabinetSendFolder,
        ".Set CompressionType=MSZIP",
        ".Set CompressionLevel=7",
        ".Set CompressionMemory=21",
        ".Set CabinetNameTemplate=" + c.CabinetBaseName + "(*).cab",
    });
    c.CabinetMapping.Clear();
    c.CabinetTempFiles.Clear();
    c.CabinetOpen = true;
    const std::string& list = shared::State().ProgramPaths.CabFileListFile;
    if (!list.empty() && vcl::FileExists(list))
        common::LoadStationLines(list, c.CabinetTempFiles);
}

std::string CabinetProgressText(int n) {
    const std::string number = std::to_string(n);
    return Pick({" Compressione del file numero " + number + " in corso ...",
                 " Compression file number " + number + " in progress ...",
                 " Compression du fichier numéro " + number + " en cours ..."});
}

void AddFileToCabinet(const std::string& file, const std::string& destination, bool suffixed) {
    SessionClosingState& c = State().Closing;
    if (!shared::State().OptionFlags.CabinetSending || c.SessionDeletionInProgress || !c.CabinetOpen)
        return;
    const int n = ++c.CabinetFileCounter;
    // The file's number is shown after the caption the export kept, which comes back once the file is in.
    const std::string saved = State().Export.SavedMainCaption.empty() ? MainCaption() : State().Export.SavedMainCaption;
    const std::string progress = CabinetProgressText(n);
    if (MainCaption().find(progress) == std::string::npos)
        SetMainCaption(saved + progress);
    struct Restore {
        const std::string& caption;
        ~Restore() { SetMainCaption(caption); }
    } restore{saved};
    const std::string copyName = CabinetCopyName(n, file);
    const std::string copyPath = ShortFolder(c.CabinetFolder) + copyName;
    // The lines follow the copy: a file that is not in the folder must not be named to the cabinet maker. The copy is
    // the maker's input, read a moment later and deleted after, so it is not synced to disk: the cabinets are, before
    // the closing is recorded, and a closing cut off before is undone and made again from the session's own files.
    // Synced, the copies were most of a closing's cost and all its spread with the machine's other disk work.
    if (!CopyFileChecked(file, copyPath, CopyKind::Work))
        return;
    c.CabinetDirective.Add(".Set DestinationDir=" + destination);
    c.CabinetDirective.Add(DirectivePath(copyPath));
    std::string mapping = CabinetMappingLine(copyName, file, destination, suffixed);
    if (shared::State().OptionFlags.ScrambleRecords)
        mapping = CriptoLinea(mapping);
    c.CabinetMapping.Add(mapping);
    c.CabinetTempFiles.Add(copyPath);
}

void ClearCabinetBuffers() {
    SessionClosingState& c = State().Closing;
    c.CabinetDirective.Clear();
    c.CabinetMapping.Clear();
    c.CabinetOpen = false;
}

bool CompleteCabinet() {
    SessionClosingState& c = State().Closing;
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    if (!c.ModifyingClosedSession) {
        const std::string mappingFile = c.CabinetFolder + kMappingFileName;
        if (c.CabinetMapping.SaveToFile(mappingFile))
            AddFileToCabinet(mappingFile, "", false);
    }
    c.CabinetMapping.Clear();
    c.CabinetOpen = false;
    const std::string shortDestination = ShortFolder(c.CabinetFolder);
    const std::string directiveFile = shortDestination + c.CabinetBaseName + ".ddf";
    const bool written = c.CabinetDirective.SaveToFile(directiveFile);
    c.CabinetDirective.Clear();
    c.CabinetTempFiles.Add(directiveFile);
    c.CabinetTempFiles.Add(shortDestination + "setup.inf");
    c.CabinetTempFiles.Add(shortDestination + "setup.rpt");
    if (!p.CabFileListFile.empty())
        c.CabinetTempFiles.SaveToFile(p.CabFileListFile);
    c.CabinetTempFiles.Clear();
    // The cabinets are made here and waited for: nothing may count their parts or delete the copies meanwhile.
    bool made = false;
    if (written) {
        vcl::CabinetResult result = vcl::MakeCabinetsFromDirective(directiveFile);
        made = result.ok;
        if (!made && shared::State().DiagnosticMode)
            ShowInformation(result.message);
    }
    if (!made)
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Cabinet non creato.", "Cabinet not made.", "Cabinet non créé."}));
    c.CabinetMarkerFile = c.CabinetSendFolder + c.CabinetBaseName + "(X).cab";
    if (!vcl::FileExists(c.CabinetMarkerFile)) {
        vcl::TStringList empty;
        empty.SaveToFile(c.CabinetMarkerFile);
    }
    return made;
}

}  // namespace research
