#pragma once
// The one dive file being opened or imported: its kind, name and size, where each of its dives (or lines)
// lies, how the list's items map onto those dives, which dive was chosen and where the decoder stands, and
// the one profile record every import builds the chosen dive into. One instance for the whole run, zero at
// start; each opening overwrites what it needs and leaves the rest as the previous one left it.
// This header holds only the standard library and the record, so that the file readers stay free of windows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/files/GfsRecord.h"

namespace imports {

// Entries 0 to 65,535 of the per-dive tables: a scanner records no dive or line numbered 65,536 or more.
inline constexpr int DiveTableSize = 65536;
inline constexpr int SelectedItemFlagCount = 256;

// The per-dive (or per-line) tables the scanners fill. Allocated once at their full size, so a scan never
// allocates and never indexes past them as long as it keeps its numbers below DiveTableSize.
struct DiveTables {
    DiveTables();
    std::vector<std::int32_t> DiveStartOffsets;
    std::vector<std::int32_t> DiveLengths;
    std::vector<std::int32_t> DiveLengthExtras;
    std::vector<std::int32_t> ListToDiveMap;
    // Every entry of the list map back to 0, as the memory-log roads leave it when they are done.
    void ClearListMap();
};

struct ImportFileState {
    // File identity.
    std::string ImportExtensionKey;  // the extension without its dot, at most 3 characters, as written
    std::string ImportFileName;      // without folder
    std::int32_t ImportFileSize = 0;
    std::int32_t LastReadCount = 0;
    std::int32_t ImportBytesRead = 0;
    std::string ImportReaderFamily;
    std::string ImportSubKind;
    std::string ImportXmlDialect;
    // The file as File-Open read it whole, while its memory-log or CSV-export branch lists and decodes it
    // (empty otherwise): the chosen dive's record is taken from these bytes, not read again.
    std::string HeldFileName;
    std::string HeldFileBytes;

    // Dives of the file.
    std::int32_t ImportDiveCount = 0;
    std::int32_t SelectedDiveNumber = 0;  // 1-based once the list has been shown
    // The user left the list of dives without choosing one: File-Open decodes and stores nothing.
    bool DiveListLeft = false;
    // A dive decoded to be listed, or shown by the list window as it is highlighted, not to be stored: what the
    // import tells of a dive it stores (a gas it could not read) waits for the dive chosen. Set by ListingDecode.
    bool ListPreviewDecode = false;
    std::int32_t ListedDiveCount = 0;
    DiveTables Tables;
    std::array<std::uint8_t, SelectedItemFlagCount> SelectedItemFlags{};

    // Decoding.
    std::int32_t DecoderCursor = 0;
    std::int32_t CurrentDiveOffset = 0;
    std::int32_t CurrentDiveLength = 0;
    std::string ImportedDiveLabel;  // "yyyy-mm-dd hh-nn-ss" of the decoded dive
    std::uint8_t ProfileReadyMark = 0;

    // The dive the SmartTrak batch conversion is converting.
    std::int32_t BatchDiveNumber = 0;
    std::string BatchLogbookFolder;
    std::string BatchDiveName;
    std::string BatchTextFileName;

    // The one record into which every import builds the chosen dive; the storing step writes it whole.
    profile::GfsRecord StagedGfsRecord{};
};

// The program's one instance (reset with the rest of the global state).
ImportFileState& FileState();

// While it lives, a dive decoded is one listed or shown (FileState().ListPreviewDecode), when `listing`.
class ListingDecode {
public:
    explicit ListingDecode(bool listing) : was_(FileState().ListPreviewDecode) {
        FileState().ListPreviewDecode = was_ || listing;
    }
    ~ListingDecode() { FileState().ListPreviewDecode = was_; }
    ListingDecode(const ListingDecode&) = delete;
    ListingDecode& operator=(const ListingDecode&) = delete;

private:
    bool was_;
};

// The extension key of a file name: the extension without its dot, cut to 3 characters, letter case kept;
// empty when the name (without folder) has no dot.
std::string ExtensionKey(const std::string& fileName);

// Whether the dive decoded for list position n goes through the list map: only a memory log's ("log" or
// "LOG"); every other kind uses the position as the dive number.
bool UsesMemoryLogMapping(const std::string& extensionKey);
// The dive number behind list position n for the state's file kind; 0 for a position outside the tables.
int DiveNumberOfListPosition(const ImportFileState& state, int position);

}  // namespace imports
