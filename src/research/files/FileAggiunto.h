#pragma once
// FileAggiunto ("attached file"): a file attached to a diver; research/files/.
// The record of one file attached to a diver (a dive computer's or logbook program's file, a Doppler
// recording): its validation mark, name and extension, the folder an outside logbook program exports into, the
// file to convert and the converted one, and which dives of the file were imported (one slot per dive). Stored
// as one quoted, plain record line in "<attached name>.txt" of the diver's folder.
#include <cstdint>
#include <functional>
#include <string>

#include "research/files/AttachedFiles.h"
#include "research/records/RecordLine.h"

namespace research {

inline constexpr int kAttachedFileFieldCount = 7;
// Value 6 holds one slot per dive of the file, each followed by a vertical bar.
inline constexpr int kProfileSlots = 256;

// What the files page shows of the selected attached file: its group box's caption, and, when an item is
// selected, its tick (the caption gets the validation hint while the item is not ticked).
struct AttachedFileStateView {
    bool Doppler = false;
    std::string Caption;
    std::string UncheckedHint;
    bool Checked = false;
};
// Installed by the files page of the diver dialog while it loads a list; unset, the state is shown nowhere.
std::function<void(const AttachedFileStateView&)>& AttachedFileStateHook();

class FileAggiunto {
public:
    // Builds the record of the attached file at `path` (its folder part ends in a separator): loads its record
    // file, or creates it with the export folder and conversion names of its extension.
    explicit FileAggiunto(const std::string& path);

    FieldTableRecord table;
    std::string RecordFile;
    bool Validated = false;
    std::string AttachedFolder;
    std::string AttachedPath;
    std::string AttachedName;
    std::string Extension;
    std::string ExportFolder;
    std::string FileToConvert;
    std::string ConvertedFile;
    std::string SelectedProfiles;
    std::int32_t LastProfileSlot = 0;

    void Save();
    // All lines of the record file joined; nothing happens when it is missing.
    void Load();
    // Value 0 becomes "X" when empty; saved in any case.
    void MarkCheckedAndSave();
    void ShowComputerFileState();
    void ShowDopplerFileState();
    // The record file only; the attached file stays.
    void DeleteRecordFile();
    // Creates the export folder (one level) when the attached file exists and the folder does not.
    void EnsureExportFolder();
    // Value 6 into the import's AttachedFileList, and back (then saved).
    void LoadSelectedProfiles();
    void SaveSelectedProfiles();

private:
    void ShowFileState(bool doppler);
};

// Hand the attached file to the dive listing of its kind, marking that the listing comes from an attached file.
void ImportAttachedLogFile(const FileAggiunto& file);
void ImportAttachedComputerCsv(const FileAggiunto& file);
void ImportAttachedXmlFile(const FileAggiunto& file);
void ImportAttachedDl7File(const FileAggiunto& file);
void ImportAttachedCsvFile(const FileAggiunto& file);

}  // namespace research
