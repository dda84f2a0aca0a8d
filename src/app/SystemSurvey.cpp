/*
 * Asks the system about itself and records the answers in the application state: help pages, mail
 * client, Windows family, UTC offset and the logbook programs installed. BuildSystemReport leads
 * the work and ends with FindLogbookPrograms, which tests the drives before it searches them.
 * ProgramPaths must be filled beforehand. The logbook converter and the gradient exporter are
 * checked apart from this, through files in the user's program folder that hold a program's path.
 */
#include "app/SystemSurvey.h"

#include <array>
#include <exception>
#include <filesystem>

#include "app/AppState.h"
#include "app/ProgramPathFile.h"
#include "common/Language.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Help.h"
#include "vcl/KnownFolders.h"
#include "vcl/Launcher.h"
#include "vcl/StringList.h"
#include "vcl/SystemInfo.h"

using namespace common;

namespace app {

namespace {

// The position here is also the index into Frame.DriveAvailable. The DRAK search relies on element
// 0 being C.
constexpr std::array<char, 3> kDrives{'C', 'D', 'E'};

// The folder of a drive ("C:" is <User>/drive-c); empty when the user folder cannot be had.
std::string DriveRoot(char drive) {
    std::string path;
    if (!vcl::DrivePath(std::string(1, drive) + ":\\", path))
        return {};
    // The trailing delimiter goes because callers append a folder that begins with one.
    return vcl::ExcludeTrailingPathDelimiter(path);
}

// As the free space of a Windows drive: readable only when the drive is there.
bool DriveSpaceReadable(char drive) {
    std::string root = DriveRoot(drive);
    if (root.empty())
        return false;
    std::error_code ec;
    // The error_code form reports a failure without throwing. A value that cannot be determined
    // comes back as -1 cast to the unsigned type, which the second test catches.
    const auto space = std::filesystem::space(vcl::NativePath(root), ec);
    return !ec && space.capacity != static_cast<std::uintmax_t>(-1);
}

// The program-files folder below its drive ("\Program Files" of "C:\Program Files").
std::string ProgramFilesBase(const ProgramPaths& p) {
    const std::string& folder = p.ProgramFilesFolder;
    const std::string& drive = p.ProgramFilesDrive;
    // The drive must be a true prefix and shorter than the folder, so that something is left after
    // the cut. If it is not, or the drive is empty, the usual folder name is taken.
    if (!drive.empty() && folder.size() > drive.size() && folder.compare(0, drive.size(), drive) == 0)
        return folder.substr(drive.size());
    return "/Program Files";
}

// The first available drive whose program-files folder holds the program; empty when none does.
std::string FindOnDrives(const std::string& base, const char* relative) {
    // DriveAvailable must be up to date, as an unavailable drive is passed over without a look.
    // The order C, D, E decides when a program is on several drives.
    const auto& available = State().Frame.DriveAvailable;
    for (size_t i = 0; i < kDrives.size(); ++i) {
        if (!available[i])
            continue;
        std::string candidate = DriveRoot(kDrives[i]) + base + vcl::PlatformPath(relative);
        if (vcl::FileExists(candidate))
            return candidate;
    }
    return {};
}

// The exporter's name as the Italian text and as the others give it.
const std::string kExporterIt = "\"Gradimetro per Microsoft Office Excel 2010\"";
const std::string kExporter = "\"Gradimetro 2010\"";

void SetUtcOffset(ApplicationState& s) {
    int bias = 0;
    if (!vcl::TimeZoneStandardBias(bias)) {
        // The system gives no error number here; the user is told plainly instead.
        ShowInformation(Slots("Impossibile leggere il fuso orario del sistema.",
                              "The time zone of the system cannot be read.",
                              "Impossible de lire le fuseau horaire du système."));
        // UtcOffsetText keeps the value it had before.
        return;
    }
    s.Frame.UtcOffsetText = UtcOffsetTextOf(bias);
}

void SetHelpFile() {
    // One folder of pages per language stands for each language's help file; the Italian serves a missing one.
    std::string folder = vcl::HelpFolder(CurrentLanguage());
    // Without a folder, the help file set earlier by SetLanguageDependentState stays.
    if (!folder.empty())
        vcl::Application().HelpFile = folder + "/index.html";
}

}  // namespace

std::string UtcOffsetTextOf(int biasMinutes) {
    // The bias is what must be added to local time to get UTC, so its sign is the reverse of the
    // offset's: -60 gives "+0100" and 210 gives "-0330". A bias of 0 takes the minus branch and
    // gives "-0000".
    const char sign = biasMinutes < 0 ? '+' : '-';
    const int m = biasMinutes < 0 ? -biasMinutes : biasMinutes;
    // Builds two digits with the leading zero, 7 becoming "07"; a number above 99 would lose its
    // hundreds.
    auto two = [](int v) { return std::string(1, static_cast<char>('0' + v / 10 % 10)) + char('0' + v % 10); };
    return std::string(1, sign) + two(m / 60) + two(m % 60);
}

bool IsWindowsXpOrLater() {
    return vcl::IsWindowsReleaseOrLater(vcl::WindowsRelease::Xp);
}
bool IsWindowsVistaOrLater() {
    return vcl::IsWindowsReleaseOrLater(vcl::WindowsRelease::Vista);
}
bool IsWindows7OrLater() {
    return vcl::IsWindowsReleaseOrLater(vcl::WindowsRelease::Windows7);
}
bool IsWindows8OrLater() {
    return vcl::IsWindowsReleaseOrLater(vcl::WindowsRelease::Windows8);
}
bool IsWindows81OrLater() {
    return vcl::IsWindowsReleaseOrLater(vcl::WindowsRelease::Windows81);
}
bool IsWindows10OrLater() {
    return vcl::IsWindowsReleaseOrLater(vcl::WindowsRelease::Windows10);
}
bool IsWow64() {
    return vcl::RunsUnderWow64();
}
bool IsInternetConnected() {
    return vcl::IsComputerOnline();
}
std::string ReadDefaultMailClient() {
    return vcl::DefaultMailClient();
}

void BuildSystemReport() {
    ApplicationState& s = State();
    SetHelpFile();
    s.Frame.DefaultMailClient = ReadDefaultMailClient();
    s.Frame.OnWow64 = IsWow64();

    // The chain raises one flag at most and lowers none, so it counts on the flags being false
    // beforehand. A system older than XP raises none.
    WindowsVersionFlags& w = s.Shared.WindowsVersionFlags;
    // Newest first: only the family the system belongs to is set.
    if (IsWindows10OrLater())
        w.OnWindows10 = true;
    else if (IsWindows81OrLater())
        w.OnWindows81 = true;
    else if (IsWindows8OrLater())
        w.OnWindows8 = true;
    else if (IsWindows7OrLater())
        w.OnWindows7 = true;
    else if (IsWindowsVistaOrLater())
        w.OnWindowsVista = true;
    else if (IsWindowsXpOrLater())
        w.OnWindowsXp = true;

    SetUtcOffset(s);

    // BuildProgramPaths sets this path to the program's own executable. The three ways of sending
    // are switched on together, and a missing file leaves them as they were.
    if (vcl::FileExists(s.Shared.ProgramPaths.CabinetMakerProgram)) {
        s.Shared.OptionFlags.CabinetSending = true;
        s.Shared.OptionFlags.EmailJobSending = true;
        s.Shared.OptionFlags.FtpUploadSending = true;
    }
    FindLogbookPrograms();
}

// Can be called again to refresh the results. An exception ends the search where it stands:
// members already written keep their new values and the rest their old ones.
void FindLogbookPrograms() {
    ApplicationState& s = State();
    InstalledLogbookPrograms& found = s.Import.InstalledLogbookPrograms;
    try {
        for (size_t i = 0; i < kDrives.size(); ++i)
            s.Frame.DriveAvailable[i] = DriveSpaceReadable(kDrives[i]);
        // Taken once, so that D and E are searched under the same folder name as the program-files
        // drive.
        const std::string base = ProgramFilesBase(s.Shared.ProgramPaths);

        found.SmartTrakInstalled = !FindOnDrives(base, "\\SmartTrak\\SmartTrak.exe").empty();
        found.SdmInstalled = !FindOnDrives(base, "\\SDM\\sdm.exe").empty();
        found.DiveManager2Path = FindOnDrives(base, "\\Suunto\\Suunto Dive Manager 2\\DM.exe");
        found.DiveManager2Installed = !found.DiveManager2Path.empty();
        found.DiveManager3Path = FindOnDrives(base, "\\Suunto\\Suunto Dive Manager 3\\DM.exe");
        found.DiveManager3Installed = !found.DiveManager3Path.empty();
        found.IrisPath = FindOnDrives(base, "\\HTMSport\\IRIS2\\IRIS.exe");
        found.IrisInstalled = !found.IrisPath.empty();
        found.DrakPath.clear();
        // DRAK is looked for only in the program-files folder itself, and only when C can be read,
        // not on each drive like its neighbours.
        if (s.Frame.DriveAvailable[0]) {
            std::string drak = s.Shared.ProgramPaths.ProgramFilesFolder + "/Mares/DRAK/DRAK.exe";
            if (vcl::FileExists(drak))
                found.DrakPath = drak;
        }
        found.DrakInstalled = !found.DrakPath.empty();
        found.CressiLogbookPath = FindOnDrives(base, "\\Cressi-sub\\PCLogBook\\PCLogBook.exe");
        found.CressiLogbookInstalled = !found.CressiLogbookPath.empty();
        found.ScubaproLogbookPath = FindOnDrives(base, "\\ScubaPro\\PCLogBook\\PCLogBook.exe");
        found.ScubaproLogbookInstalled = !found.ScubaproLogbookPath.empty();
        found.AnalystPath = FindOnDrives(base, "\\Analyst4\\AnalystP.exe");
        found.AnalystInstalled = !found.AnalystPath.empty();

        if (found.IrisInstalled && found.DrakInstalled) {
            ShowInformation(
                Slots("Non è possibile utilizzare contemporaneamente il programma Iris® ed il programma Drak®.\n\n"
                      "Provvedi a disinstallare uno dei due.",
                      "It is not possible to contemporarily use the program Iris® and the program Drak®.\n\n"
                      "Remove one of the two.",
                      "Il n'est pas possible d'utiliser le programme en même temps Iris® et le programme Drak®.n\n"
                      "Removez vous un de deux."));
            // Flags and paths are cleared together, so that a flag never says "installed" beside
            // an empty path. Neither program is usable until one has been removed and the search
            // is run again.
            found.IrisInstalled = found.DrakInstalled = false;
            found.IrisPath.clear();
            found.DrakPath.clear();
        }

        // An empty path is what keeps the loop going, so one left from an earlier run would stop
        // the search before it began.
        found.ApdLogViewerPath.clear();
        for (size_t i = 0; i < kDrives.size() && found.ApdLogViewerPath.empty(); ++i) {
            if (!s.Frame.DriveAvailable[i])
                continue;
            // Here the localised folder names are tried one by one instead of the base used above.
            // The break leaves only this inner loop; the outer one ends because the path is no
            // longer empty.
            for (const char* folder : {"Programmi", "Program Files", "Programmes", "Programme"}) {
                std::string candidate;
                std::string design =
                    std::string(1, kDrives[i]) + ":\\" + folder + "\\APD\\APD Log Viewer\\APDLogViewer.exe";
                if (vcl::DrivePath(design, candidate) && vcl::FileExists(candidate)) {
                    found.ApdLogViewerPath = candidate;
                    break;
                }
            }
        }
        found.ApdLogViewerInstalled = !found.ApdLogViewerPath.empty();
    } catch (const std::exception&) {
        if (s.Shared.DiagnosticMode)
            ShowInformation("Installation verify error.");
    }
}

bool FindLogbookConverter() {
    ApplicationState& s = State();
    // Cleared before the first return, so that a missing path file does not leave an earlier path
    // behind.
    s.Import.LogbookConverterPath.clear();
    const std::string pathFile = s.Shared.ProgramPaths.UserProgramFolder + "/" + kConverterPathFile;
    if (!vcl::FileExists(pathFile))
        return false;
    if (ReadProgramPathFile(pathFile, s.Import.LogbookConverterPath))
        return true;
    // A path file that could not be used is deleted, so the next call stops at the existence test.
    // The path is cleared only if the deletion worked, so callers must go by the returned value
    // and not by the path.
    if (vcl::DeleteFile(pathFile))
        s.Import.LogbookConverterPath.clear();
    return false;
}

bool StartLogbookConverter(const std::vector<std::string>& arguments) {
    // The check is repeated at each start because it also refills the path used on the next line.
    if (!FindLogbookConverter())
        return false;
    return vcl::GetLauncher().StartProgram(State().Import.LogbookConverterPath, arguments);
}

// More than a question: it may delete the path file and show a message. A usable path file with a
// workbook gives true in silence; a path file failing either test is deleted and gives false; a
// workbook alone gives true with a message; neither gives false in silence.
bool IsGradientExporterInstalled() {
    const ProgramPaths& p = State().Shared.ProgramPaths;
    const std::string pathFile = p.UserProgramFolder + "/" + kGradientExporterPathFile;
    const bool workbook = vcl::FileExists(p.ProgramFolder + kGradientExporterWorkbook) ||
                          vcl::FileExists(p.ProgramFolder + kGradientExporterOldWorkbook);
    if (vcl::FileExists(pathFile)) {
        std::string program;
        if (ReadProgramPathFile(pathFile, program) && workbook)
            return true;
        // The message depends on the deletion, so a path file that cannot be removed does not
        // bring it up at each call.
        if (vcl::DeleteFile(pathFile)) {
            ShowInformation(Slots("Il programma " + kExporterIt + " non è correttamente installato.",
                                  "The program " + kExporter + " is not correctly installed.",
                                  "Le programme " + kExporter + " ce n'est pas correctement installé."));
        }
        return false;
    }
    if (!workbook)
        return false;
    ShowInformation(Slots("Il programma " + kExporterIt + " è stato correttamente installato.",
                          "The program " + kExporter + " is correctly installed.",
                          "Le programme " + kExporter + " a eté correctement installé."));
    return true;
}

}  // namespace app
