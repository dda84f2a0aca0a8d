/*
 * Keeps one record for each file attached to a diver and starts the dive listing for it. The
 * constructor derives the default values from the path, then either loads the stored record over
 * them or saves them as a new one. table.values is what Load and Save work on; the public members
 * are copies made once, at the end of construction. The dive slots travel between value 6 and the
 * import's shared AttachedFileList, so LoadSelectedProfiles has to run for a file before
 * SaveSelectedProfiles does. Building a record also clears the shared import marks that the Import
 * functions set.
 */
#include "research/files/FileAggiunto.h"

#include <algorithm>

#include "common/Language.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "research/diver/Subacqueo.h"
#include "research/files/AttachedFiles.h"
#include "research/planning/DiverSelection.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// The import's kind marks that tell the dive list window its listing comes from an attached file.
enum AttachedImportMark : std::size_t {
    // The values are indexes into ImportKindFlags. The constructor clears the span from
    // AttachedImportLog to AttachedImportDl7, so a new mark has to lie inside it or the span must
    // be widened.
    AttachedImportLog = 1,
    AttachedImportComputerCsv = 2,
    AttachedImportCsv = 3,
    AttachedImportProfileText = 4,
    AttachedImportXml = 5,
    AttachedImportDl7 = 6,
};

// The rows follow the order of table.values, and each row holds Italian, English and French in
// that order.
const Text3 kCaptions[kAttachedFileFieldCount] = {
    {"Spunta", "Check", "Validation"},
    {"Nome del file aggiunto", "Additional file name", "Nom du fichier ajouté"},
    {"Estensione del file aggiunto", "Additional file extension", "Extension du fichier ajouté"},
    {"Nome della cartella per l'esportazione", "Name of the export folder", "Nom du dossier pour l’exportation"},
    {"Nome del file da convertire", "Name of the file to convert", "Nom du fichier à convertir"},
    {"Nome del file convertito", "Name of the file converted", "Nom du fichier converti"},
    {"Profili selezionati", "Selected profiles", "Profils sélectionnés"},
};

void HandOver(const FileAggiunto& file, AttachedImportMark mark, int (*lister)(const std::string&)) {
    // Mark and paths are set before the lister starts, so they are in place for whatever it calls.
    // Its result is dropped. Building any FileAggiunto afterwards clears the mark again.
    imports::State().Main.ImportKindFlags[mark] = 1;
    imports::FileState().ImportFileName = file.AttachedPath;
    imports::State().Main.AttachedLogbookFile = file.AttachedPath;
    lister(file.AttachedPath);
}

}  // namespace

std::function<void(const AttachedFileStateView&)>& AttachedFileStateHook() {
    static std::function<void(const AttachedFileStateView&)> hook;
    // The comma expression runs RegisterReset once, on the first call, and yields true only to
    // initialise the static. The reset empties the hook, which callers must therefore test before
    // calling.
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

FileAggiunto::FileAggiunto(const std::string& path) {
    // Only the diver's folder is needed: building his record would register a diver whose record is gone.
    const std::string diverFolder = CurrentDiverSessionFolder();
    table.fieldCount = kAttachedFileFieldCount;
    for (int i = 0; i < kAttachedFileFieldCount; ++i) {
        table.captions[i] = Slots(kCaptions[i]);
        table.shown[i] = 1;
        table.tabPositions[i] = static_cast<std::int16_t>(i);
    }
    RecordValues& v = table.values;
    const AttachedExportPaths paths = ExportPathsOf(path);
    // Defaults go in before the record is looked for, so that a loaded record replaces them and a
    // new one is saved complete.
    v[0].clear();
    v[1] = vcl::ExtractFileName(path);
    v[2] = vcl::ExtractFileExt(path);
    v[3] = paths.ExportFolder;
    v[4] = paths.FileToConvert;
    v[5] = paths.ConvertedFile;
    const std::string folder = vcl::ExtractFilePath(path);
    RecordFile = AttachedRecordFile(diverFolder, path);
    if (!RecordFile.empty() && vcl::FileExists(RecordFile)) {
        Load();
    } else {
        // 256 bars are 256 empty slots, the form SplitProfileSlots reads back. Without a diver
        // folder Save does nothing and the record lives in memory only.
        v[6] = std::string(kProfileSlots, '|');
        Save();
    }
    // Copied after loading, so that stored values win over those derived from the path. Later
    // changes to table.values do not reach these members: MarkCheckedAndSave, for one, leaves
    // Validated as it was.
    Validated = !v[0].empty();
    AttachedPath = path;
    AttachedName = v[1];
    AttachedFolder = folder;
    Extension = v[2];
    ExportFolder = v[3];
    FileToConvert = v[4];
    ConvertedFile = v[5];
    SelectedProfiles = v[6];
    LastProfileSlot = 0;
    // The + 1 is needed because the end of a fill range is exclusive; without it the DL7 mark
    // would survive.
    std::fill(imports::State().Main.ImportKindFlags.begin() + AttachedImportLog,
              imports::State().Main.ImportKindFlags.begin() + AttachedImportDl7 + 1, 0);
}

void FileAggiunto::Save() {
    if (RecordFile.empty())
        return;
    if (!WriteRecordFile(RecordFile, BuildRecordLine(table.values, kAttachedFileFieldCount, RecordLineForm::Quoted)))
        ReportFileNotSaved(RecordFile);
}

void FileAggiunto::Load() {
    if (!RecordFile.empty())
        LoadRecordFile(RecordFile, table.values, RecordLineForm::Quoted, RecordTake::AllLines);
}

void FileAggiunto::MarkCheckedAndSave() {
    // Any text counts as a tick, so a mark already stored is kept as it is.
    if (table.values[0].empty())
        table.values[0] = "X";
    Save();
}

void FileAggiunto::ShowFileState(bool doppler) {
    AttachedFileStateView view;
    view.Doppler = doppler;
    view.Caption =
        doppler ? Pick({"Files prodotti da rilevatori doppler che verranno inseriti nella cartella personale del sub",
                        "Files produced by the doppler devices they will be inserted in the personal folder of the "
                        "diver",
                        "Fichiers produits par des appareils doppler qui seront insérés dans le dossier personnel du "
                        "plongeur"})
                : Pick({"Files prodotti da computers subacquei ed altri files aggiuntivi che verranno inseriti nella "
                        "cartella personale del sub",
                        "Files produced by dive computer and others additional files that will be inserted in the "
                        "personal folder of the diver",
                        "Fichiers produits par des ordinateurs de plongée et autres fichiers qui seront insérés dans "
                        "le dossier personnel du plongeur"});
    view.UncheckedHint = Pick({" (convalidabili col click sulla casella di controllo)",
                               " (that they confirm with a click on the check box)",
                               " (que l'on peut valider avec un click sur la case de controle)"});
    view.Checked = !table.values[0].empty();
    // Only a list being loaded shows the state; a check of the files outside it has nothing to show it in.
    if (AttachedFileStateHook())
        AttachedFileStateHook()(view);
}

void FileAggiunto::ShowComputerFileState() {
    ShowFileState(false);
}

void FileAggiunto::ShowDopplerFileState() {
    ShowFileState(true);
}

void FileAggiunto::DeleteRecordFile() {
    if (!RecordFile.empty() && vcl::FileExists(RecordFile))
        vcl::DeleteFile(RecordFile);
}

void FileAggiunto::EnsureExportFolder() {
    // The empty RecordFile test means that no folder is made without a diver folder. ExportFolder
    // is the stored value when a record was loaded, and the result of CreateDir is not looked at.
    if (!RecordFile.empty() && vcl::FileExists(AttachedPath) && !vcl::DirectoryExists(ExportFolder))
        vcl::CreateDir(ExportFolder);
}

void FileAggiunto::LoadSelectedProfiles() {
    // A reference to the import's shared list: the assignment below replaces all 256 entries at
    // once.
    std::array<std::string, kProfileSlots>& slots = imports::State().Main.AttachedFileList;
    // A value written with fewer separators than slots leaves the later slots empty, never a former file's.
    slots = SplitProfileSlots(table.values[6]);
    LastProfileSlot = 0;
    // Searches downwards for the last used slot and stops before 0, so a result of 0 means either
    // that only the first slot is used or that none is.
    for (int k = kProfileSlots - 1; k > 0; --k)
        if (!slots[static_cast<std::size_t>(k)].empty()) {
            LastProfileSlot = k;
            break;
        }
}

void FileAggiunto::SaveSelectedProfiles() {
    std::string value;
    // Writes a bar after each slot, the last included, because SplitProfileSlots leaves the
    // closing character unread. The slots come from the shared list, which must still belong to
    // this file.
    for (const std::string& slot : imports::State().Main.AttachedFileList)
        value += slot + "|";
    table.values[6] = value;
    Save();
}

// The five functions differ only in their mark and lister. The two must stay paired, since the
// mark tells the dive list window which kind of file the listing came from.
void ImportAttachedLogFile(const FileAggiunto& file) {
    HandOver(file, AttachedImportLog, imports::ListLogFileDives);
}

void ImportAttachedComputerCsv(const FileAggiunto& file) {
    HandOver(file, AttachedImportComputerCsv, imports::ListCsvExportDives);
}

void ImportAttachedXmlFile(const FileAggiunto& file) {
    HandOver(file, AttachedImportXml, imports::ListXmlFileDives);
}

void ImportAttachedDl7File(const FileAggiunto& file) {
    HandOver(file, AttachedImportDl7, imports::ListDl7FileDives);
}

void ImportAttachedCsvFile(const FileAggiunto& file) {
    HandOver(file, AttachedImportCsv, imports::ListCsvFileDives);
}

}  // namespace research
