#pragma once
// The cabinet maker: reads the directive file (".ddf") the program writes for the session cabinet and packs the
// files it names into MSZIP cabinets with libgcab. A maximum disk size gives consecutive independent cabinets,
// each complete in itself, rather than a spanned set.
// Qt-free on purpose: libgcab's GLib headers clash with Qt's keywords.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// One file line of the directive.
struct CabinetFileEntry {
    std::string source;          // program path as written, quotes removed
    std::string name;            // name in the cabinet when the line gives one; empty: the source's file name
    std::string destinationDir;  // the DestinationDir in force for this line
    std::string line;            // the whole line, trimmed
    bool quoted = false;         // the line used quotes
    int lineNumber = 0;
};

struct CabinetDirective {
    std::string diskDirectoryTemplate;          // output folder; "*" is the cabinet number; empty: directive's
    std::string cabinetNameTemplate = "*.cab";  // "*" is the cabinet number
    std::uint64_t maxDiskSize = 0;              // 0: no limit, one cabinet
    std::uint32_t reserveSize = 0;              // bytes reserved in each cabinet's header
    bool compress = true;                       // MSZIP when on, stored when off
    std::vector<CabinetFileEntry> files;
};

// Largest header reserve the cabinet format allows makers to ask for.
inline constexpr std::uint32_t kMaxCabinetReserve = 60000;

// Parses directive text (Windows-1252, CRLF or LF). False with a message naming the line on a bad directive.
bool ParseCabinetDirective(std::string_view text, CabinetDirective& directive, std::string& message);

// The name a file line gets in the cabinet: DestinationDir + "\" + the line's name (or the source's file name).
std::string CabinetStoredName(const CabinetFileEntry& entry);

struct CabinetResult {
    bool ok = false;
    std::string message;                // what went wrong, for the user
    std::vector<std::string> cabinets;  // program paths of the cabinets written, in number order
};

// Makes the cabinets of a parsed directive. Relative paths (sources, output folder) are taken from baseFolder,
// as the cabinet maker takes them from the current folder the program sets to the directive's folder.
// Every cabinet is built before any is written; on a failure no cabinet of this run is left behind.
CabinetResult MakeCabinets(const CabinetDirective& directive, std::string_view baseFolder);

// The stand-in for the system's cabinet maker run on a directive file.
CabinetResult MakeCabinetsFromDirective(std::string_view directivePath);

// What the cabinet maker did since the layer's test state was last reset: the cabinets it built in memory and the
// bytes they held (a cabinet made is built once, unless libgcab gives it another size than worked out), and the
// bytes it compressed to work out the sizes of cabinets before building them. Benchmarks and tests read it to count
// the work of a packing.
struct CabinetPackingCounts {
    long long Builds = 0;
    long long BytesBuilt = 0;
    long long BytesSized = 0;
};
CabinetPackingCounts& PackingCounts();

}  // namespace vcl
