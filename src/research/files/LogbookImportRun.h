#pragma once
// The run of the logbook import command shared by its steps: the current entry read afresh from the list, the
// attached file's path, the replaced entry and the way each step ends. Internal to the command's units.
#include <string>

#include "research/files/LogbookImport.h"

namespace research::logbook {

enum class StepEnd { FallThrough, EndCommand };

class ImportRun {
public:
    explicit ImportRun(const LogbookImportSite& site) : site(site) {}
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    const LogbookImportSite& site;
    // The attached file: the entry as last read before a step replaced it by an export's path.
    std::string attachedFilePath;

    int Index() const;
    // The selected item's text; empty when none is selected.
    std::string Entry() const;
    // The selected item shows a readable export in place of its logbook until PutBackEntry.
    void ReplaceEntry(const std::string& path);
    bool EntryReplaced() const { return !savedEntry.empty(); }
    // The logbook's text back into the item it was taken from (wherever the list's selection stands now).
    void PutBackEntry();

private:
    std::string savedEntry;
    int savedIndex = -1;
};

// The converter counts as found when the frame's search (when installed) leaves a path naming an executable file.
bool ConverterFound();
// Writes "File da convertire.txt" beside the converter (one line) and starts it with no argument; only once the
// converter was found.
void HandToConverter(const std::string& file);
// Opens an attached file as a document: only a regular file that is neither executable nor a desktop launcher.
bool OpenAttachedDocument(const std::string& path);
// Starts a logbook program found at start, with no argument, when its path still names an executable file.
bool StartLogbookProgram(const std::string& path);

StepEnd SmartTrakStep(ImportRun& run);
StepEnd OceanLogStep(ImportRun& run);
StepEnd DiveManager3Step(ImportRun& run);
StepEnd IrisDrakStep(ImportRun& run);
StepEnd CsvExportStep(ImportRun& run, bool pcLogBook);
StepEnd Dl7Step(ImportRun& run);
StepEnd ApdStep(ImportRun& run);

}  // namespace research::logbook
