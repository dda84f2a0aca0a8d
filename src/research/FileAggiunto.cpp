/*
 * Keeps the record of a file attached to a diver and hands that file to the import's dive listers.
 * The constructor derives the export and conversion paths from the file's name, then lets a stored
 * record replace them or saves a new one, and finally copies the values into the named members. It
 * also clears the import kind marks, so a hand-over must follow the construction of the object,
 * not precede it. The selected profiles travel between value 6 and the import state's
 * AttachedFileList, which is shared and holds the slots of one file at a time.
 */
#include "research/FileAggiunto.h"

#include <algorithm>

#include "common/Language.h"
#include "common/Placeholders.h"
#include "import/ImportFileState.h"
#include "import/ImportRoads.h"
#include "import/ImportState.h"
#include "research/DiverSelection.h"
#include "research/Subacqueo.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

namespace research {

namespace {

// The import's kind marks that tell the dive list window its listing comes from an attached file.
enum AttachedImportMark : std::size_t {
    // The values are indexes into ImportKindFlags. The constructor clears the range from
    // AttachedImportLog to AttachedImportDl7, so a new mark must lie between these two or the
    // range must grow with it.
    AttachedImportLog = 1,
    AttachedImportComputerCsv = 2,
    AttachedImportCsv = 3,
    AttachedImportProfileText = 4,
    AttachedImportXml = 5,
    AttachedImportDl7 = 6,
};

// The rows follow the order of the record's values, since the constructor pairs caption and value
// by index.
const Text3 kCaptions[kAttachedFileFieldCount] = {
    {"Spunta", "Check", "Validation"},
    {"Nome del file aggiunto", "Additional file name", "Nom du fichier ajouté"},
    {"Estensione del file aggiunto", "Additional file extension", "Extension du fichier ajouté"},
    {"Nome della cartella per l'esportazione", "Name of the export folder", "Nom du dossier pour l’exportation"},
    {"Nome del file da convertire", "Name of the file to convert", "Nom du fichier à convertir"},
    {"Nome del file convertito", "Name of the file converted", "Nom du fichier converti"},
    {"Profili selezionati", "Selected profiles", "Profils sélectionnés"},
};

// The length is not checked here: from + count must lie within the text, which ConvertedCclName
// ensures by testing the length first.
bool IsDigits(const std::string& text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

void HandOver(const FileAggiunto& file, AttachedImportMark mark, int (*lister)(const std::string&)) {
    // The mark and both file names are set before the lister runs, so that they are in place for
    // whatever it does. Its result is dropped.
    imports::State().Main.ImportKindFlags[mark] = 1;
    imports::FileState().ImportFileName = file.AttachedPath;
    imports::State().Main.AttachedLogbookFile = file.AttachedPath;
    lister(file.AttachedPath);
}

}  // namespace

std::string ConvertedCclName(const std::string& name) {
    // "_yymmdd_hhmmss.ccl": the dive computer's download names its files by the dive's start.
    constexpr std::size_t kStampLength = 17;
    const std::size_t l = name.size();
    // The 17 characters counted are "yymmdd_hhmmss.ccl", without the underscore before them. The
    // length test must stay first: on a shorter name the positions counted back from the end would
    // wrap below zero.
    if (l < kStampLength || !vcl::AnsiSameText(name.substr(l - 4), ".ccl") || name[l - 11] != '_' ||
        !IsDigits(name, l - 17, 6) || !IsDigits(name, l - 10, 6))
        return std::string();
    const auto pair = [&](std::size_t fromEnd) { return name.substr(l - fromEnd, 2); };
    // "ABCDEFGH1_240315_101530.ccl" gives "APD Log ABCDEFGH1 2024-03-15 10-15-30.txt": the first
    // nine characters, then the stamp in pairs, with the century fixed at 20.
    return "APD Log " + name.substr(0, 9) + " 20" + pair(17) + "-" + pair(15) + "-" + pair(13) + " " + pair(10) + "-" +
           pair(8) + "-" + pair(6) + ".txt";
}

std::function<void(const AttachedFileStateView&)>& AttachedFileStateHook() {
    static std::function<void(const AttachedFileStateView&)> hook;
    // The initialiser of a static registers the reset once, on the first call. Each reset empties
    // the hook, and ShowFileState then falls back to logging a placeholder call.
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

FileAggiunto::FileAggiunto(const std::string& path) {
    const Subacqueo diver;
    table.fieldCount = kAttachedFileFieldCount;
    for (int i = 0; i < kAttachedFileFieldCount; ++i) {
        table.captions[i] = Slots(kCaptions[i]);
        table.shown[i] = 1;
        table.tabPositions[i] = static_cast<std::int16_t>(i);
    }
    RecordValues& v = table.values;
    const std::string name = vcl::ExtractFileName(path);
    const std::string folder = vcl::ExtractFilePath(path);
    v[0].clear();
    v[1] = name;
    v[2] = vcl::ExtractFileExt(path);
    // This refers to the table's own value, which Load may replace, so the tests on the extension
    // have to stay before the record is read.
    const std::string& ext = v[2];
    const bool inFileFolder =
        vcl::AnsiSameText(ext, ".sdl") || vcl::AnsiSameText(ext, ".lgb") || vcl::AnsiSameText(ext, ".ccl");
    // Other programs export beside the file, into a folder named after it.
    v[3] = inFileFolder ? folder : folder + name.substr(0, name.size() - ext.size()) + "/";
    // "C:/d/log.mdb" is converted from "C:/d/log/dives.mdb" to "C:/d/log/DIVE.xml", while
    // "C:/d/a.sdl" stays where it is and gives "C:/d/a.CSV". An extension that fits no branch
    // leaves values 4 and 5 empty.
    const std::string& f = v[3];
    if (ext == ".slg" || ext == ".SLG") {
        v[4] = f + "Dives.slg";
        v[5] = f + "Dives.xml";
    } else if (ext == ".mdb" || ext == ".MDB") {
        v[4] = f + "dives.mdb";
        v[5] = f + "DIVE.xml";
    } else if (vcl::AnsiSameText(ext, ".sdl") || vcl::AnsiSameText(ext, ".lgb")) {
        v[4] = f + name;
        v[5] = f + vcl::ChangeFileExt(name, vcl::AnsiSameText(ext, ".sdl") ? ".CSV" : ".csv");
    } else if (vcl::AnsiSameText(ext, ".ccl")) {
        v[4] = f + name;
        const std::string converted = ConvertedCclName(name);
        v[5] = converted.empty() ? std::string() : f + converted;
    }
    // The attached name is one component of the diver's folder, whatever characters it holds.
    if (!diver.DiverFolder.empty())
        RecordFile = diver.DiverFolder + "/" + name + ".txt";
    // Without a diver folder the record path stays empty: the derived values are kept in memory
    // and Save writes nothing.
    if (!RecordFile.empty() && vcl::FileExists(RecordFile)) {
        Load();
    } else {
        // One separator for each slot is the form SaveSelectedProfiles writes when all slots are
        // empty.
        v[6] = std::string(kProfileSlots, '|');
        Save();
    }
    // The members are copied after the record is read, so they show stored values where there are
    // some; the path and the folder come from the argument instead. Later changes to the table, as
    // by MarkCheckedAndSave, do not reach them.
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
    // The end of a fill is exclusive, hence the + 1 that takes in the last mark. Flags outside the
    // range keep their state.
    std::fill(imports::State().Main.ImportKindFlags.begin() + AttachedImportLog,
              imports::State().Main.ImportKindFlags.begin() + AttachedImportDl7 + 1, 0);
}

void FileAggiunto::Save() {
    if (RecordFile.empty())
        return;
    // A failed write is reported to the user here and not returned, so callers go on as after a
    // successful one.
    if (!WriteRecordFile(RecordFile, BuildRecordLine(table.values, kAttachedFileFieldCount, RecordLineForm::Quoted)))
        ReportFileNotSaved(RecordFile);
}

void FileAggiunto::Load() {
    if (!RecordFile.empty())
        LoadRecordFile(RecordFile, table.values, RecordLineForm::Quoted, RecordTake::AllLines);
}

void FileAggiunto::MarkCheckedAndSave() {
    // A mark already present is kept as it stands, whatever its text.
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
    // Taken from the table and not from Validated, so a mark set since the construction shows.
    view.Checked = !table.values[0].empty();
    if (AttachedFileStateHook())
        AttachedFileStateHook()(view);
    else
        PlaceholderCall(std::string(doppler ? "ShowDopplerFileState " : "ShowComputerFileState ") +
                        (view.Checked ? "checked" : "unchecked"));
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
    // An existing folder is left alone, and none is made when the attached file is gone or the
    // record has no path.
    if (!RecordFile.empty() && vcl::FileExists(AttachedPath) && !vcl::DirectoryExists(ExportFolder))
        vcl::CreateDir(ExportFolder);
}

void FileAggiunto::LoadSelectedProfiles() {
    std::array<std::string, kProfileSlots>& slots = imports::State().Main.AttachedFileList;
    // A value written with fewer separators than slots leaves the later slots empty, never a former file's.
    std::fill(slots.begin(), slots.end(), std::string());
    const std::string& value = table.values[6];
    std::size_t slot = 0;
    // The last character, the closing separator of a stored value, is not examined.
    for (std::size_t i = 0; i + 1 < value.size(); ++i) {
        // "a||b|" puts "a" in slot 0, nothing in slot 1 and "b" in slot 2, and LastProfileSlot
        // becomes 2.
        if (value[i] != '|') {
            slots[slot] += value[i];
            continue;
        }
        // Separators beyond the last slot do not run past the array: the index stays there, and
        // each further one clears that slot, which ends up with the text after the latest
        // separator.
        slot = std::min<std::size_t>(slot + 1, kProfileSlots - 1);
        slots[slot].clear();
    }
    LastProfileSlot = 0;
    // The search stops above slot 0, so a result of 0 means either that slot 0 alone is filled or
    // that none is.
    for (int k = kProfileSlots - 1; k > 0; --k)
        if (!slots[static_cast<std::size_t>(k)].empty()) {
            LastProfileSlot = k;
            break;
        }
}

void FileAggiunto::SaveSelectedProfiles() {
    std::string value;
    // The shared list is written whatever filled it, so it must hold this file's slots at the time
    // of the call. The closing separator added to every slot is the one LoadSelectedProfiles skips
    // at the end.
    for (const std::string& slot : imports::State().Main.AttachedFileList)
        value += slot + "|";
    table.values[6] = value;
    Save();
}

void ImportAttachedLogFile(const FileAggiunto& file) {
    // Mark and lister belong together in each of these hand-overs: the mark tells the dive list
    // window what kind of file the lister has read.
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
    // Plain CSV files have a mark and a lister apart from those of ImportAttachedComputerCsv, so
    // the caller must know which of the two kinds it holds.
    HandOver(file, AttachedImportCsv, imports::ListCsvFileDives);
}

}  // namespace research
