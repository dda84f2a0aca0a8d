// File-Open: the single entry through which every dive file enters the program. A ".gfs" opens at once in a
// profile window; the dives of every other kind are listed in the selection window, the chosen one is decoded
// into the staged record, and the storing step offers to keep it as a ".gfs", which it opens through here.
#include "app/FileOpen.h"

#include <new>

#include "app/Activation.h"
#include "app/Main.h"
#include "common/BufferForms.h"
#include "common/DiveFileLimit.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "import/DiveLogImport.h"
#include "import/ImportFileState.h"
#include "import/ImportRoads.h"
#include "import/SelectedDive.h"
#include "import/StoreImportedProfile.h"
#include "import/XmlDiveImport.h"
#include "import/windows/ImportServices.h"
#include "import/windows/SelectForm.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

namespace app {

FileOpenReaders& OpenReaders() {
    static FileOpenReaders readers;
    static const bool reset = [] {
        vcl::RegisterReset([] { readers = FileOpenReaders(); });
        return true;
    }();
    (void)reset;
    return readers;
}

OpenRoad FileOpenRoad(const std::string& fileName, std::int64_t size) {
    const std::string ext = vcl::ExtractFileExt(fileName);
    const std::string lower = vcl::LowerCase(ext);
    const std::string name = vcl::ExtractFileName(fileName);
    const bool listed = lower == ".log" || lower == ".xml" || lower == ".txt" || lower == ".zxl" || lower == ".zxu";
    if (!(lower == ".gfs" || listed || ext == ".CSV" || ext == ".csv"))
        return OpenRoad::Refused;
    if (ext == ".gfs" && name.size() == 12 && name.compare(0, 4, "FILE") == 0)
        return OpenRoad::Refused;
    if (size <= 0)
        return OpenRoad::Refused;
    // An XML file whose extension is neither all lower nor all upper case would reach no reader.
    if (lower == ".xml" && ext != ".xml" && ext != ".XML")
        return OpenRoad::Refused;
    if (lower == ".gfs")
        return OpenRoad::Profile;
    const std::string key = imports::ExtensionKey(fileName);
    const std::string lowerKey = vcl::LowerCase(key);
    if (lowerKey == "txt" || lowerKey == "zxl" || lowerKey == "zxu" || key == "csv")
        return OpenRoad::DiveLog;
    if (key == "xml" || key == "XML")
        return OpenRoad::DiveXml;
    if (key == "CSV") {
        if (name.size() > 1 && name.find('$') < name.size() - 1)
            return OpenRoad::CsvServiceFile;
        return OpenRoad::CsvExport;
    }
    return OpenRoad::MemoryLog;
}

std::string ReadableCsvName(const std::string& serviceName) {
    std::string name = serviceName;
    const std::size_t dollar = name.find('$');
    if (dollar != std::string::npos)
        name.erase(dollar, 8);
    return name + ".CSV";
}

}  // namespace app

namespace {

int ListDiveLog(const std::string& fileName) {
    const auto& hook = app::OpenReaders().ImportDiveLogFile;
    return hook ? hook(fileName, "FileTxt", 0) : imports::ImportDiveLogFile(fileName, "FileTxt", 0);
}

int ListDiveXml(const std::string& fileName) {
    const auto& hook = app::OpenReaders().ImportDiveXmlFile;
    return hook ? hook(fileName, "DiveXml", 0) : imports::ImportDiveXmlFile(fileName, "DiveXml", 0);
}

// The chosen dive goes through the same decoder seam as the list window's own decoding.
void DecodeDive(int n) {
    imports::DecodeSelectedDive(n);
}

void RunMemoryLogBranch(const std::string& bytes, const std::string& fileName) {
    const auto& hook = app::OpenReaders().MemoryLogBranch;
    if (hook)
        hook(bytes, fileName);
    else
        imports::FileOpenMemoryLogBranch(bytes, fileName);
}

void RunCsvExportBranch(const std::string& bytes, const std::string& fileName) {
    const auto& hook = app::OpenReaders().CsvExportBranch;
    if (hook)
        hook(bytes, fileName);
    else
        imports::FileOpenCsvExportBranch(bytes, fileName);
}

// The dive to decode after the list: the last selected item's position (from 1), 1 when none is selected.
int LastSelectedDive() {
    int number = 1;
    if (!SelectForm)
        return number;
    const vcl::TListBox& list = SelectForm->ListBox;
    for (int i = 0; i < list.Items().Count(); ++i) {
        if (list.MultiSelect() ? list.Selected(i) : i == list.ItemIndex())
            number = i + 1;
    }
    return number;
}

void ShowDiveList(const std::string& caption) {
    if (!SelectForm)
        return;
    SelectForm->SetCaption(caption);
    SelectForm->ShowModal();
}

std::string ListCaption(int count, const std::string& fileName) {
    const std::string n = std::to_string(count);
    return Pick({"Elenco delle " + n + " pelagor nel file " + fileName,
                 "List of " + n + " dives in the file " + fileName,
                 "Liste des " + n + " plongées dans le fichier " + fileName});
}

std::string SingleDiveCaption(const std::string& fileName) {
    return Pick(
        {"Immersione nel file " + fileName, "Dive in the file " + fileName, "Plongée dans le fichier " + fileName});
}

}  // namespace

void TMainForm::FileOpen1Execute(vcl::TObject*) {
    if (Shared.OptionFlags.FastHelpOn) {
        ShowFastHelp(12);
        return;
    }
    imports::ImportFileState& fs = imports::FileState();
    imports::ImportMainMembers& main = Import.Main;
    shared::ProgramPaths& paths = Shared.ProgramPaths;
    std::string& fileName = OpenDialog.FileName;

    Import.EnrolmentUpdateOffered = false;
    main.DiveFormLoadedMark = 0;
    // A chained import of a dive series takes the next dive of the file it came from.
    if (Profile.Main.DiveSetResumeIndex > 0 && !Profile.SeriesFiles.SeriesStateText.empty()) {
        fileName = main.ChainSourceFile;
        Profile.Requests.SurfaceIntervalDone = false;
        Profile.Requests.SurfaceStepRepeated = false;
    }
    if (fileName.find("Nuova immersione") != std::string::npos)
        fileName.clear();
    if (!Import.PendingOpenFile.empty())
        fileName = Import.PendingOpenFile;

    if (fileName.empty()) {
        OpenDialog.Title =
            Pick({"Apri un file contenente un Profilo d'Immersione", "Open a file containing a Dive Profile",
                  "Ouvrez un fichier contenant un Profil de Plongée"});
        OpenDialog.InitialDir = paths.UserProgramFolder;
        vcl::TStrings* memo = XmlForm ? &XmlForm->Memo.Lines() : nullptr;
        if (memo && vcl::FileExists(paths.LastWorkFolderFile) &&
            BufferFree(*memo, "XmlForm Memo already employed (Main 1).")) {
            memo->LoadFromFile(paths.LastWorkFolderFile);
            const std::string folder = memo->Count() > 0 ? (*memo)[0] : std::string();
            const std::string name = memo->Count() > 1 ? (*memo)[1] : std::string();
            if (!folder.empty() && vcl::DirectoryExists(folder) && !name.empty() &&
                vcl::FileExists(vcl::JoinPath(folder, name))) {
                OpenDialog.InitialDir = folder;
                fileName = name;
            }
            memo->Clear();
        }
        if (Shared.DiagnosticMode && !Profile.Main.TracedFileToOpen.empty()) {
            fileName = Profile.Main.TracedFileToOpen;
            Profile.Main.TracedFileToOpen.clear();
            Profile.Dialog.SecondProfileFile.clear();
        } else if (OpenDialog.Execute()) {
            Profile.Requests.SurfaceIntervalDone = false;
            Profile.Requests.SurfaceStepRepeated = false;
            if (memo && BufferFree(*memo, "XmlForm Memo already employed (Main 2).")) {
                memo->Add(vcl::ExtractFileDir(fileName));
                memo->Add(vcl::ExtractFileName(fileName));
                memo->SaveToFile(paths.LastWorkFolderFile);
                memo->Clear();
            }
        } else {
            fileName.clear();
            if (vcl::FileExists(paths.LastWorkFolderFile))
                vcl::DeleteFile(paths.LastWorkFolderFile);
        }
        Repaint();
    }

    const std::string lowerExt = vcl::LowerCase(vcl::ExtractFileExt(fileName));
    if (!fileName.empty() && (lowerExt == ".zxl" || lowerExt == ".zxu") &&
        !CheckConvertLocation(vcl::ExtractFileDir(fileName))) {
        fileName.clear();
        // A refused command-line file is not taken again by every later run.
        Import.PendingOpenFile.clear();
    }
    if (fileName.empty())
        return;

    // Read whole, a file larger than any dive file would hold the program for minutes and take gigabytes.
    if (DiveFileTooLarge(fileName)) {
        Import.ImportFileAccepted = false;
        Import.PendingOpenFile.clear();
        return;
    }
    const std::int64_t size = FileSizeOf(fileName);
    fs.ImportFileSize = static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX));
    Profile.OpenedFileSize = fs.ImportFileSize;
    paths.LastSaveFolder = vcl::ExtractFilePath(fileName);

    const app::OpenRoad road = app::FileOpenRoad(fileName, size);
    if (road == app::OpenRoad::Refused) {
        Import.ImportFileAccepted = false;
        Import.PendingOpenFile.clear();
        if (!Import.BatchConversionActive) {
            ShowInformation(Slots(
                "Attenzione !\n\nIl file selezionato non contiene profili d'immersione.\n\nNon è quindi possibile "
                "aprirlo con questo programma.",
                "Caution !\n\nThe selected file don't contains dive profiles.\n\nIs not possible to open with this "
                "program.",
                "Attention !\n\nLe fichier sélectionné ne contient pas de profils de plongée.\n\nSon ouverture est "
                "donc "
                "impossible avec ce programme."));
        }
        fileName.clear();
        return;
    }
    Import.ImportFileAccepted = true;

    if (road == app::OpenRoad::Profile) {
        {
            vcl::TWaitCursor wait(*this);
            OpenGfsDocument(this, fileName);
        }
        fileName.clear();
        return;
    }

    const std::string key = imports::ExtensionKey(fileName);
    fs.ImportExtensionKey = key;
    std::string announcement = Slots(
        "Attenzione !\nIl file selezionato è un file " + key +
            " che potrebbe contenere uno o più profili d'immersione.\nOccorre verificare se è possibile importarne uno "
            "in un file gfs ed aprirlo direttamente.\n\nPremi il pulsante ed attendi che si apra la finesta con "
            "l'elenco delle pelagor ...",
        "Caution !\n\nThe selected file could contain " + key + " one or more dive profiles.",
        "Attention! \n\nLe fichier sélectionné est un fichier " + key +
            " qui pourrait contenir un ou plusieurs profils de plongée.\nVérifiez s'il est posssible d'en importer un "
            "dans un fichier gfs et l'ouvrir directement.\n\nAppuyez sur le bouton et attendez que s'ouvre la "
            "fenêtre avec la liste des plongées ...");
    if (key == "txt" || key == "xml") {
        main.SmartTrakTextWritten = 0;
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
    if (!Import.BatchConversionActive && Profile.SeriesFiles.SeriesStateText.empty() && !quietKind &&
        (!Shared.DiagnosticMode || !Profile.Main.TracedFileToOpen.empty()))
        ShowInformation(announcement);

    fs.ImportFileName = vcl::ExtractFileName(fileName);
    if (lowerExt == ".zxl" || lowerExt == ".zxu" || lowerExt == ".csv")
        main.ChainSourceFile = fileName;

    if (road == app::OpenRoad::DiveLog) {
        if (!Import.BatchConversionActive) {
            fs.ImportedDiveLabel.clear();
            if (Profile.Main.DiveSetResumeIndex == 0)
                fs.ImportDiveCount = ListDiveLog(fileName);
            fs.ProfileReadyMark = 0;
            fs.SelectedDiveNumber = 1;
            if (Profile.Main.DiveSetResumeIndex != 0) {
                fs.SelectedDiveNumber = Profile.Main.DiveSetResumeIndex;
                Profile.SeriesFiles.SeriesPosition = 0;
                Profile.Main.DiveSetResumeIndex = 0;
            } else {
                const std::string lowerKey = vcl::LowerCase(key);
                const int count = fs.ImportDiveCount;
                if ((lowerKey != "zxl" && count > 1) || (lowerKey == "zxl" && count > 0)) {
                    const bool listCaption = count > 1 && !imports::CheckDiveCountLimit(count);
                    ShowDiveList(listCaption ? ListCaption(count, fs.ImportFileName)
                                             : SingleDiveCaption(fs.ImportFileName));
                }
                fs.SelectedDiveNumber = LastSelectedDive();
            }
        }
        DecodeDive(fs.SelectedDiveNumber);
    } else if (road == app::OpenRoad::DiveXml) {
        if (!Import.BatchConversionActive) {
            fs.ImportDiveCount = ListDiveXml(fileName);
            fs.ProfileReadyMark = 0;
            fs.SelectedDiveNumber = 1;
            if (fs.ImportDiveCount > 1 && !imports::CheckDiveCountLimit(fs.ImportDiveCount))
                ShowDiveList(ListCaption(fs.ImportDiveCount, fs.ImportFileName));
            fs.SelectedDiveNumber = LastSelectedDive();
        }
        DecodeDive(fs.SelectedDiveNumber);
    }

    if (road == app::OpenRoad::CsvServiceFile) {
        fs.ImportFileSize = 0;
        if (!fs.ImportFileName.empty()) {
            const std::string& name = fs.ImportFileName;
            const std::string readable = app::ReadableCsvName(name);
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
        return;
    }

    // The file whole in memory for the branches that scan it; released before the storing step.
    {
        const std::int64_t now = FileSizeOf(fileName);
        if (now != fs.ImportFileSize)
            fs.ImportFileSize = static_cast<std::int32_t>(std::min<std::int64_t>(now, INT32_MAX));
        // Read straight into the one buffer the branches share, at the size the file has when it is opened.
        std::string buffer;
        DiveFileRead read = DiveFileRead::Unreadable;
        try {
            read = ReadDiveFile(fileName, buffer);
        } catch (const std::bad_alloc&) {
            ShowInformation("Memory error");
            fileName.clear();
            return;
        }
        // It grew past any dive file since it was chosen: told, and not read.
        if (read == DiveFileRead::TooLarge) {
            fileName.clear();
            return;
        }
        if (buffer.size() > static_cast<std::size_t>(fs.ImportFileSize))
            buffer.resize(static_cast<std::size_t>(fs.ImportFileSize));
        fs.LastReadCount = static_cast<std::int32_t>(buffer.size());
        fs.ImportBytesRead = fs.LastReadCount;
        if (fs.ImportBytesRead != fs.ImportFileSize)
            ShowInformation("ErrorMainCpp2");
        if (road == app::OpenRoad::MemoryLog) {
            fs.ImportExtensionKey = "log";
            RunMemoryLogBranch(buffer, fileName);
        }
        fs.Tables.ClearListMap();
        if (road == app::OpenRoad::CsvExport)
            RunCsvExportBranch(buffer, fileName);
    }
    imports::StoreImportedProfile();
    fileName.clear();
}
