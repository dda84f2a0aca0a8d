/*
 * Takes a file chosen in File-Open from its name to a decoded dive ready for storing. FileOpenRoad
 * picks one road from extension, name and size; OpenDiveFile resets what the previous file left,
 * runs that road and calls StoreImportedProfile last. The roads share their results through
 * ImportFileState: dive count, chosen dive, held bytes, and the DiveListLeft flag, which is raised
 * when the selection window is left without a choice and is tested before storing. A batch
 * conversion skips the listing in the dive-log and XML roads and decodes the dive number already
 * set.
 */
#include "import/roads/DiveFileRoad.h"

#include <algorithm>
#include <new>

#include "common/DiveFileLimit.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/divelog/DiveLogImport.h"
#include "import/profiles/StoreImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectWindow.h"
#include "import/xml/XmlDiveImport.h"
#include "profile/computation/ProfileState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace imports {

// An empty hook means the real reader or branch is called, so the default set needs no filling and
// the global reset simply restores it.
FileOpenReaders& OpenReaders() {
    static FileOpenReaders readers;
    static const bool reset = [] {
        vcl::RegisterReset([] { readers = FileOpenReaders(); });
        return true;
    }();
    (void)reset;
    return readers;
}

// Judges by name and size alone, without opening the file. The order of the tests counts: refusals
// come first, and the last return is left for ".log", since the other admitted extensions have
// returned by then.
OpenRoad FileOpenRoad(const std::string& fileName, std::int64_t size) {
    const std::string ext = vcl::ExtractFileExt(fileName);
    const std::string lower = vcl::LowerCase(ext);
    const std::string name = vcl::ExtractFileName(fileName);
    const bool listed = lower == ".log" || lower == ".xml" || lower == ".txt" || lower == ".zxl" || lower == ".zxu";
    if (!(lower == ".gfs" || listed || ext == ".CSV" || ext == ".csv"))
        return OpenRoad::Refused;
    // Twelve characters leave exactly four between "FILE" and ".gfs", so FILE0001.gfs is refused
    // while FILE1.gfs and FILE0001.GFS go on; the test is case-sensitive.
    if (ext == ".gfs" && name.size() == 12 && name.compare(0, 4, "FILE") == 0)
        return OpenRoad::Refused;
    if (size <= 0)
        return OpenRoad::Refused;
    // An XML file whose extension is neither all lower nor all upper case would reach no reader.
    if (lower == ".xml" && ext != ".xml" && ext != ".XML")
        return OpenRoad::Refused;
    if (lower == ".gfs")
        return OpenRoad::Profile;
    const std::string key = ExtensionKey(fileName);
    const std::string lowerKey = vcl::LowerCase(key);
    // Letter case decides for CSV: ".csv" is a dive log, ".CSV" goes on to the export tests below,
    // and a mixed ".Csv" was already refused above.
    if (lowerKey == "txt" || lowerKey == "zxl" || lowerKey == "zxu" || key == "csv")
        return OpenRoad::DiveLog;
    if (key == "xml" || key == "XML")
        return OpenRoad::DiveXml;
    if (key == "CSV") {
        // The length test keeps size() - 1 from wrapping. A name without '$' gives npos, larger
        // than any length, so DIVE.CSV is an export and DIVE$123.CSV a service file.
        if (name.size() > 1 && name.find('$') < name.size() - 1)
            return OpenRoad::CsvServiceFile;
        return OpenRoad::CsvExport;
    }
    return OpenRoad::MemoryLog;
}

std::string ReadableCsvName(const std::string& serviceName) {
    std::string name = serviceName;
    const std::size_t dollar = name.find('$');
    // Eight characters cover '$', three more and ".CSV": DIVE$123.CSV becomes DIVE, and the return
    // adds the extension again. A shorter tail does no harm, since erase stops at the end of the
    // text.
    if (dollar != std::string::npos)
        name.erase(dollar, 8);
    return name + ".CSV";
}

namespace {

int ListDiveLog(const std::string& fileName) {
    // Dive index 0 asks for the list pass; the chosen dive is decoded later by DecodeSelectedDive.
    const auto& hook = OpenReaders().ImportDiveLogFile;
    return hook ? hook(fileName, "FileTxt", 0) : ImportDiveLogFile(fileName, "FileTxt", 0);
}

int ListDiveXml(const std::string& fileName) {
    const auto& hook = OpenReaders().ImportDiveXmlFile;
    return hook ? hook(fileName, "DiveXml", 0) : ImportDiveXmlFile(fileName, "DiveXml", 0);
}

void RunMemoryLogBranch(const std::string& bytes, const std::string& fileName) {
    const auto& hook = OpenReaders().MemoryLogBranch;
    if (hook)
        hook(bytes, fileName);
    else
        FileOpenMemoryLogBranch(bytes, fileName);
}

void RunCsvExportBranch(const std::string& bytes, const std::string& fileName) {
    const auto& hook = OpenReaders().CsvExportBranch;
    if (hook)
        hook(bytes, fileName);
    else
        FileOpenCsvExportBranch(bytes, fileName);
}

void ShowDiveList(const std::string& caption) {
    SelectWindow* window = InstalledSelectWindow();
    if (!window)
        return;
    window->SetListCaption(caption);
    // ShowList gives false when nothing was chosen. With no window installed the flag keeps the
    // false that OpenDiveFile set, and the import goes on without a list.
    FileState().DiveListLeft = !window->ShowList();
}

std::string ListCaption(int count, const std::string& fileName) {
    const std::string n = std::to_string(count);
    return Pick({"Elenco delle " + n + " immersioni nel file " + fileName,
                 "List of " + n + " dives in the file " + fileName,
                 "Liste des " + n + " plongées dans le fichier " + fileName});
}

std::string SingleDiveCaption(const std::string& fileName) {
    return Pick(
        {"Immersione nel file " + fileName, "Dive in the file " + fileName, "Plongée dans le fichier " + fileName});
}

void Announce(const std::string& key) {
    ImportState& state = State();
    const profile::ProfileState& profileState = profile::State();
    std::string announcement = Slots(
        "Attenzione !\nIl file selezionato è un file " + key +
            " che potrebbe contenere uno o più profili d'immersione.\nOccorre verificare se è possibile importarne uno "
            "in un file gfs ed aprirlo direttamente.\n\nPremi il pulsante ed attendi che si apra la finesta con "
            "l'elenco delle immersioni ...",
        "Caution !\n\nThe selected file could contain " + key + " one or more dive profiles.",
        "Attention! \n\nLe fichier sélectionné est un fichier " + key +
            " qui pourrait contenir un ou plusieurs profils de plongée.\nVérifiez s'il est posssible d'en importer un "
            "dans un fichier gfs et l'ouvrir directement.\n\nAppuyez sur le bouton et attendez que s'ouvre la "
            "fenêtre avec la liste des plongées ...");
    // Replaces the first text for these two lower-case keys only; "TXT" keeps it. The quiet test
    // below silences XML, so of the two only a txt file shows this wording.
    if (key == "txt" || key == "xml") {
        state.Main.SmartTrakTextWritten = 0;
        announcement = Slots(
            "Attenzione !\nIl file selezionato è un file " + key +
                " che potrebbe contenere un profilo d'immersione.\nOccorre verificare se è possibile importarlo in un "
                "file gfs ed aprirlo direttamente.",
            "Caution !\n\nThe selected file " + key + " could contain one or more dive profiles.",
            "Attention !\n\nLe fichier sélectionné est un fichier " + key +
                " qui pourrait contenir un profil de plongée.\nVérifiez s'il est posssible d'en importer un dans un "
                "fichier gfs et l'ouvrir directement.");
    }
    const bool quietKind = key == "ZXU" || key == "zxu" || key == "ZXL" || key == "zxl" || key == "XML" || key == "xml";
    // Silent during a batch conversion, while SeriesStateText is not empty, and for ZXU, ZXL and
    // XML files. In diagnostic mode it appears only when TracedFileToOpen is set.
    if (!state.BatchConversionActive && profileState.SeriesFiles.SeriesStateText.empty() && !quietKind &&
        (!shared::State().DiagnosticMode || !profileState.Main.TracedFileToOpen.empty()))
        ShowInformation(announcement);
}

// A dive log: listed (unless a chained import resumes a dive of it), the chosen dive decoded.
void RunDiveLogRoad(const std::string& fileName, const std::string& key) {
    ImportFileState& fs = FileState();
    profile::ProfileState& profileState = profile::State();
    // In a batch conversion everything that lists or asks is passed over, and the
    // SelectedDiveNumber already in the state is decoded.
    if (!State().BatchConversionActive) {
        fs.ImportedDiveLabel.clear();
        if (profileState.Main.DiveSetResumeIndex == 0)
            fs.ImportDiveCount = ListDiveLog(fileName);
        fs.ProfileReadyMark = 0;
        fs.SelectedDiveNumber = 1;
        if (profileState.Main.DiveSetResumeIndex != 0) {
            // The resume index serves once: it is taken before being zeroed, so the next dive log
            // opened is listed again.
            fs.SelectedDiveNumber = profileState.Main.DiveSetResumeIndex;
            profileState.SeriesFiles.SeriesPosition = 0;
            profileState.Main.DiveSetResumeIndex = 0;
        } else {
            const std::string lowerKey = vcl::LowerCase(key);
            const int count = fs.ImportDiveCount;
            // A .zxl shows its window even for one dive, the others only from two up: a single
            // dive in a .zxu or .txt goes on without a window.
            if ((lowerKey != "zxl" && count > 1) || (lowerKey == "zxl" && count > 0)) {
                const bool listCaption = count > 1 && !CheckDiveCountLimit(count);
                ShowDiveList(listCaption ? ListCaption(count, fs.ImportFileName)
                                         : SingleDiveCaption(fs.ImportFileName));
                // Leaving here keeps the decoder from running; OpenDiveFile then sees the same
                // flag and skips the storing.
                if (fs.DiveListLeft)
                    return;
            }
            fs.SelectedDiveNumber = ChosenListPosition();
        }
    }
    DecodeSelectedDive(fs.SelectedDiveNumber);
}

void RunDiveXmlRoad(const std::string& fileName) {
    ImportFileState& fs = FileState();
    if (!State().BatchConversionActive) {
        fs.ImportDiveCount = ListDiveXml(fileName);
        fs.ProfileReadyMark = 0;
        fs.SelectedDiveNumber = 1;
        if (fs.ImportDiveCount > 1)
            ShowSelectionWindow(fs.ImportDiveCount, fs.ImportFileName);
        if (fs.DiveListLeft)
            return;
        fs.SelectedDiveNumber = ChosenListPosition();
    }
    DecodeSelectedDive(fs.SelectedDiveNumber);
}

// A memory log or CSV export: read whole here, once, and held while its branch lists and decodes it. False
// when the file could not be read (told): nothing is stored then.
bool RunScanningRoad(OpenRoad road, const std::string& fileName) {
    ImportFileState& fs = FileState();
    // An alias of the shared buffer, not a copy: the branch gets the same bytes that are held
    // under HeldFileName, so this function keeps a large file in memory only once.
    std::string& buffer = fs.HeldFileBytes;
    DiveFileRead read = DiveFileRead::Unreadable;
    try {
        read = ReadDiveFile(fileName, buffer);
    } catch (const std::bad_alloc&) {
        // Assigning a fresh string gives the memory back; clear() could keep the allocation.
        buffer = std::string();
        ShowInformation("Memory error");
        return false;
    }
    // It grew past any dive file since it was chosen: told, and not read.
    if (read == DiveFileRead::TooLarge) {
        buffer = std::string();
        return false;
    }
    // The bytes must not exceed the size measured just before: if 1000 were measured and 1200 are
    // read, the last 200 are dropped. The 32-bit counts below then hold the length exactly.
    if (buffer.size() > static_cast<std::size_t>(fs.ImportFileSize))
        buffer.resize(static_cast<std::size_t>(fs.ImportFileSize));
    fs.LastReadCount = static_cast<std::int32_t>(buffer.size());
    fs.ImportBytesRead = fs.LastReadCount;
    if (fs.ImportBytesRead != fs.ImportFileSize)
        ShowInformation("ErrorMainCpp2");
    // Held while the branch runs, and released before the storing step however the branch ends.
    struct Release {
        ImportFileState& fs;
        // Done in a destructor so that an exception thrown by a branch frees the bytes too.
        ~Release() {
            fs.HeldFileName.clear();
            fs.HeldFileBytes = std::string();
        }
    } release{fs};
    fs.HeldFileName = fileName;
    if (road == OpenRoad::MemoryLog) {
        fs.ImportExtensionKey = "log";
        RunMemoryLogBranch(buffer, fileName);
    }
    // A memory log's branch has run by now, so its list map is dropped afterwards; a CSV export
    // starts its branch with the map empty.
    fs.Tables.ClearListMap();
    if (road == OpenRoad::CsvExport)
        RunCsvExportBranch(buffer, fileName);
    return true;
}

}  // namespace

// `fileName` works both ways: a ".gfs" keeps its name for the caller, while an imported file comes
// back empty, since its storing is dealt with here. The returned road tells which way was taken,
// even when nothing was stored.
OpenRoad OpenDiveFile(std::string& fileName) {
    ImportState& state = State();
    ImportFileState& fs = FileState();
    profile::ProfileState& profileState = profile::State();
    // Each File-Open reads its file anew; only the decoding within it takes the lines its listing read.
    state.DiveFileLinesSource.clear();
    state.DiveXmlLinesSource.clear();
    fs.HeldFileName.clear();
    fs.HeldFileBytes = std::string();
    fs.DiveListLeft = false;

    // Read whole, a file larger than any dive file would hold the program for minutes and take gigabytes.
    if (DiveFileTooLarge(fileName)) {
        state.ImportFileAccepted = false;
        state.PendingOpenFile.clear();
        return OpenRoad::Refused;
    }
    const std::int64_t size = FileSizeOf(fileName);
    // The shared sizes are 32-bit, so 3,000,000,000 bytes would be held as 2,147,483,647;
    // FileOpenRoad below gets the full 64-bit value.
    fs.ImportFileSize = static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX));
    profileState.OpenedFileSize = fs.ImportFileSize;
    // Set before the road is known, so a file that FileOpenRoad refuses moves this folder too.
    shared::State().ProgramPaths.LastSaveFolder = vcl::ExtractFilePath(fileName);

    const OpenRoad road = FileOpenRoad(fileName, size);
    if (road == OpenRoad::Refused) {
        state.ImportFileAccepted = false;
        state.PendingOpenFile.clear();
        // A batch run is not held up by this message; the returned road still tells of the
        // refusal.
        if (!state.BatchConversionActive) {
            ShowInformation(Slots(
                "Attenzione !\n\nIl file selezionato non contiene profili d'immersione.\n\nNon è quindi possibile "
                "aprirlo con questo programma.",
                "Caution !\n\nThe selected file don't contains dive profiles.\n\nIs not possible to open with this "
                "program.",
                "Attention !\n\nLe fichier sélectionné ne contient pas de profils de plongée.\n\nSon ouverture est "
                "donc impossible avec ce programme."));
        }
        fileName.clear();
        return road;
    }
    state.ImportFileAccepted = true;
    if (road == OpenRoad::Profile)
        return road;
    StartFileImport();

    const std::string key = ExtensionKey(fileName);
    fs.ImportExtensionKey = key;
    Announce(key);
    fs.ImportFileName = vcl::ExtractFileName(fileName);
    const std::string lowerExt = vcl::LowerCase(vcl::ExtractFileExt(fileName));
    // Both ".csv" and ".CSV" count here, as the lower-case form is compared; .log, .txt and .xml
    // files do not set this field.
    if (lowerExt == ".zxl" || lowerExt == ".zxu" || lowerExt == ".csv")
        state.Main.ChainSourceFile = fileName;

    if (road == OpenRoad::CsvServiceFile) {
        fs.ImportFileSize = 0;
        if (!fs.ImportFileName.empty()) {
            const std::string& name = fs.ImportFileName;
            const std::string readable = ReadableCsvName(name);
            ShowInformation(Slots("Il file " + name +
                                      "\nè un file di servizio non direttamente leggibile.\n\nIl corrispondente file "
                                      "leggibile è\n" +
                                      readable + ".",
                                  "The File " + name + "\nis not readable.",
                                  "Le fichier " + name +
                                      "\nest un fichier de service impossible  à lire directement.\n\nLe fichier "
                                      "lisible correspondant est\n" +
                                      readable + "."));
        }
        fileName.clear();
        return road;
    }

    if (road == OpenRoad::DiveLog)
        RunDiveLogRoad(fileName, key);
    else if (road == OpenRoad::DiveXml)
        RunDiveXmlRoad(fileName);

    // The size the file has now, as the branches and the storing step take it.
    const std::int64_t now = FileSizeOf(fileName);
    // Growth and shrinkage both count. RunScanningRoad trims its bytes to this value, so it must
    // be refreshed before that call.
    if (now != fs.ImportFileSize)
        fs.ImportFileSize = static_cast<std::int32_t>(std::min<std::int64_t>(now, INT32_MAX));
    if (road == OpenRoad::MemoryLog || road == OpenRoad::CsvExport) {
        if (!RunScanningRoad(road, fileName)) {
            fileName.clear();
            return road;
        }
    } else {
        // The scanning roads clear the list map themselves; the dive-log and XML roads have
        // finished decoding by now.
        fs.Tables.ClearListMap();
    }
    if (fs.DiveListLeft) {
        // Nothing was chosen: nothing is stored, and the file is not taken again by the next File-Open.
        fs.ProfileReadyMark = 0;
        state.PendingOpenFile.clear();
        fileName.clear();
        return road;
    }
    // Reached in batch mode too, and on the scanning roads only after the held bytes were
    // released, so storing does not keep the source file in memory.
    StoreImportedProfile();
    fileName.clear();
    return road;
}

}  // namespace imports
