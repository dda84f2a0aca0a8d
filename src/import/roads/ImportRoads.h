#pragma once
// The roads by which File-Open and the diver dialog's attached-file starters list the dives of a file in the
// selection window, and the limit they share.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace imports {

// True when `count` is over the limit of 255 dives a file, after telling the user; false otherwise.
bool CheckDiveCountLimit(int count);

// File-Open's memory-log (".log") and CSV-export (".CSV") branches, handed the file's bytes (ImportBytesRead of
// them) and its full name: they list the dives, decode the chosen one and build the staged record. In a batch
// conversion no list is shown and the preset dive of the file state is taken.
void FileOpenMemoryLogBranch(const std::string& bytes, const std::string& fileName);
void FileOpenCsvExportBranch(const std::string& bytes, const std::string& fileName);

// The list front-ends of a file attached to a diver: memory log, CSV export, XML dive file, DL7 file, CSV logbook.
// The memory-log and CSV-export ones give 1 when they built the chosen dive's record, 0 otherwise.
int ListLogFileDives(const std::string& fileName);
int ListCsvExportDives(const std::string& fileName);
int ListXmlFileDives(const std::string& fileName);
int ListDl7FileDives(const std::string& fileName);
int ListCsvFileDives(const std::string& fileName);

// What the listing roads need from above their layer: the decoder of the chosen dive (ShowSelectedDive when
// none is installed; tests put a fake decoder here) and whether the Forms command runs the session workflow
// (false when none is installed). Reset with the global state.
struct ImportRoadHooks {
    std::function<int(int listPosition)> DecodeSelectedDive;
    std::function<bool()> SessionWorkflowRunning;
};
ImportRoadHooks& RoadHooks();
int DecodeSelectedDive(int listPosition);
bool SessionWorkflowRunning();

// The selection window's list, emptied and filled with `lines` (nothing while no selection window exists).
void FillSelectionList(const std::vector<std::string>& lines);
// Shows the selection window modally with the caption naming the `count` dives of `fileName` (the name
// without folder), unless CheckDiveCountLimit refuses the count. Records in DiveListLeft whether the user
// left it without choosing.
void ShowSelectionWindow(int count, const std::string& fileName);
// The size of a file as the file state holds it: 0 for a file that cannot be opened or is beyond 2 GiB, which
// no dive file reaches.
std::int32_t ImportSizeOf(const std::string& fileName);
// The chosen dive: the last selected line's 1-based position, 1 with no selection.
int ChosenListPosition();

}  // namespace imports
