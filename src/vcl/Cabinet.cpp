#include "vcl/Cabinet.h"

// No Qt header may come into this unit (directly or through ours): GLib's headers use "signals" as a name.
#include <gio/gio.h>
#include <libgcab.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"

namespace vcl {

namespace {

// Cabinet header (CFHEADER), folder entry (CFFOLDER) and file entry (CFFILE) layout, little-endian.
constexpr std::size_t kHeaderSize = 36;
constexpr std::size_t kHeaderCabinetSizeOffset = 8;   // u32: size of the whole cabinet
constexpr std::size_t kHeaderFilesOffset = 16;        // u32: offset of the first file entry
constexpr std::size_t kHeaderFolderCountOffset = 26;  // u16: number of folder entries
constexpr std::size_t kHeaderFileCountOffset = 28;    // u16: number of file entries
constexpr std::size_t kHeaderFlagsOffset = 30;        // u16
constexpr unsigned kFlagPreviousCabinet = 0x0001;
constexpr unsigned kFlagNextCabinet = 0x0002;
constexpr unsigned kFlagReservePresent = 0x0004;
constexpr std::size_t kReserveFieldsSize = 4;  // cbCFHeader, cbCFFolder, cbCFData when a reserve is present
constexpr std::size_t kFolderEntrySize = 8;
constexpr std::size_t kFileEntrySize = 16;
constexpr std::size_t kFileAttributesOffset = 14;  // u16 inside a file entry
constexpr unsigned kNameIsUtf8 = 0x80;

struct NamedDiskSize {
    std::string_view name;
    std::uint64_t bytes;
};
// The standard disk sizes the cabinet maker knows by name.
constexpr NamedDiskSize kNamedDiskSizes[] = {
    {"CDROM", 681984000}, {"2.88M", 2915328}, {"1.44M", 1457664}, {"1.25M", 1250304},
    {"1.2M", 1213952},    {"720K", 730112},   {"360K", 362496},
};

// Settings the cabinet maker knows that change nothing in the cabinets made here.
constexpr std::string_view kIgnoredVariables[] = {
    "CompressionLevel", "CompressionMemory", "ClusterSize", "RptFileName",
    "InfFileName",      "UniqueFiles",       "GenerateInf", "MaxErrors",
};

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string LinePrefix(int lineNumber) {
    return "Line " + std::to_string(lineNumber) + ": ";
}

bool ParseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSwitch(std::string_view text, bool& value) {
    if (SameWord(text, "on") || SameWord(text, "yes")) {
        value = true;
        return true;
    }
    if (SameWord(text, "off") || SameWord(text, "no")) {
        value = false;
        return true;
    }
    return false;
}

// Splits a file line into fields: blank-separated, or a double-quoted field that may hold blanks.
bool SplitFields(std::string_view line, std::vector<std::string>& fields, bool& quoted) {
    fields.clear();
    quoted = false;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            fields.emplace_back(line.substr(i + 1, close - i - 1));
            quoted = true;
            i = close + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        fields.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return true;
}

bool SetVariable(std::string_view name, std::string_view value, CabinetDirective& d, std::string& error) {
    if (SameWord(name, "Cabinet")) {
        bool on = true;
        if (!ParseSwitch(value, on)) {
            error = "Cabinet must be on or off.";
            return false;
        }
        if (!on) {
            error = "Cabinet=off (files compressed one by one) is not supported.";
            return false;
        }
    } else if (SameWord(name, "Compress")) {
        if (!ParseSwitch(value, d.compress)) {
            error = "Compress must be on or off.";
            return false;
        }
    } else if (SameWord(name, "CompressionType")) {
        if (!SameWord(value, "MSZIP")) {
            error = "compression type \"" + std::string(value) + "\" is not supported (only MSZIP).";
            return false;
        }
    } else if (SameWord(name, "MaxDiskSize")) {
        bool named = false;
        for (const NamedDiskSize& size : kNamedDiskSizes) {
            if (SameWord(value, size.name)) {
                d.maxDiskSize = size.bytes;
                named = true;
            }
        }
        if (!named && !ParseNumber(value, d.maxDiskSize)) {
            error = "MaxDiskSize \"" + std::string(value) + "\" is not a size.";
            return false;
        }
    } else if (SameWord(name, "ReservePerCabinetSize")) {
        std::uint64_t reserve = 0;
        if (!ParseNumber(value, reserve) || reserve > kMaxCabinetReserve) {
            error = "ReservePerCabinetSize \"" + std::string(value) + "\" is not a number from 0 to " +
                    std::to_string(kMaxCabinetReserve) + ".";
            return false;
        }
        d.reserveSize = static_cast<std::uint32_t>(reserve);
    } else if (SameWord(name, "DiskDirectoryTemplate")) {
        d.diskDirectoryTemplate = value;
    } else if (SameWord(name, "CabinetNameTemplate")) {
        if (value.empty()) {
            error = "CabinetNameTemplate is empty.";
            return false;
        }
        d.cabinetNameTemplate = value;
    } else {
        for (std::string_view ignored : kIgnoredVariables) {
            if (SameWord(name, ignored))
                return true;
        }
        error = "unknown variable \"" + std::string(name) + "\".";
        return false;
    }
    return true;
}

// Program path with either folder separator, relative ones taken from the base folder.
std::string ResolvePath(std::string_view path, std::string_view baseFolder) {
    std::string resolved(path);
    for (char& c : resolved) {
        if (c == '\\')
            c = '/';
    }
    if (!resolved.empty() && resolved.front() == '/')
        return resolved;
    std::string base = baseFolder.empty() ? std::string(".") : std::string(baseFolder);
    for (char& c : base) {
        if (c == '\\')
            c = '/';
    }
    if (base.back() != '/')
        base.push_back('/');
    return base + resolved;
}

std::string ReplaceStars(std::string_view text, std::size_t number) {
    std::string out;
    for (char c : text) {
        if (c == '*') {
            out += std::to_string(number);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool IsRegularFile(const std::string& programPath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(NativePath(programPath), ec);
}

struct GObjectUnref {
    void operator()(void* object) const {
        if (object != nullptr)
            g_object_unref(object);
    }
};
template <typename T>
using GRef = std::unique_ptr<T, GObjectUnref>;

std::string TakeError(GError* error) {
    std::string text = error != nullptr ? error->message : "unknown error";
    if (error != nullptr)
        g_error_free(error);
    return text;
}

std::uint16_t ReadU16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(ReadU16(bytes, at)) | (static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

// libgcab marks every name with a byte above 127 as UTF-8. Ours are Windows-1252, stored as the cabinet maker
// stores names in the system code page, so the mark must go.
void ClearUtf8NameMarks(std::string& cabinet) {
    if (cabinet.size() < kHeaderSize)
        return;
    std::size_t at = ReadU32(cabinet, kHeaderFilesOffset);
    std::size_t count = ReadU16(cabinet, kHeaderFileCountOffset);
    for (std::size_t i = 0; i < count; ++i) {
        if (at + kFileEntrySize > cabinet.size())
            return;
        std::size_t attributes = at + kFileAttributesOffset;
        cabinet[attributes] = static_cast<char>(static_cast<unsigned char>(cabinet[attributes]) & ~kNameIsUtf8);
        std::size_t nameEnd = cabinet.find('\0', at + kFileEntrySize);
        if (nameEnd == std::string::npos)
            return;
        at = nameEnd + 1;
    }
}

void WriteU16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void WriteU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    WriteU16(bytes, at, value & 0xFFFF);
    WriteU16(bytes, at + 2, value >> 16);
}

// Puts the per-cabinet reserve (zeros) into a cabinet written without one. libgcab 1.5 can write a reserve but
// frees its buffer twice when it does, so the reserve goes in here: the reserve sizes and area follow the fixed
// header, and every offset that points past them moves by their length.
bool InsertHeaderReserve(std::string& cabinet, std::uint32_t reserve) {
    if (cabinet.size() < kHeaderSize)
        return false;
    const unsigned flags = ReadU16(cabinet, kHeaderFlagsOffset);
    const std::size_t folders = ReadU16(cabinet, kHeaderFolderCountOffset);
    if ((flags & (kFlagPreviousCabinet | kFlagNextCabinet | kFlagReservePresent)) != 0 ||
        kHeaderSize + folders * kFolderEntrySize > cabinet.size()) {
        return false;
    }
    const std::uint32_t shift = static_cast<std::uint32_t>(kReserveFieldsSize + reserve);
    WriteU32(cabinet, kHeaderCabinetSizeOffset, ReadU32(cabinet, kHeaderCabinetSizeOffset) + shift);
    WriteU32(cabinet, kHeaderFilesOffset, ReadU32(cabinet, kHeaderFilesOffset) + shift);
    WriteU16(cabinet, kHeaderFlagsOffset, flags | kFlagReservePresent);
    for (std::size_t i = 0; i < folders; ++i) {
        const std::size_t at = kHeaderSize + i * kFolderEntrySize;  // u32 first: where the folder's data starts
        WriteU32(cabinet, at, ReadU32(cabinet, at) + shift);
    }
    // cbCFHeader (u16), then cbCFFolder and cbCFData (u8 each, no reserve there), then the reserve area.
    std::string inserted(shift, '\0');
    WriteU16(inserted, 0, reserve);
    cabinet.insert(kHeaderSize, inserted);
    return true;
}

struct SourceFile {
    std::string storedName;
    std::string bytes;
    std::int64_t modified = 0;  // seconds since the epoch
};

bool BuildCabinet(const std::vector<SourceFile>& files, std::size_t first, std::size_t end,
                  const CabinetDirective& directive, std::string& cabinet, std::string& error) {
    ++PackingCounts().Builds;
    for (std::size_t i = first; i < end; ++i)
        PackingCounts().BytesBuilt += static_cast<long long>(files[i].bytes.size());
    GRef<GCabCabinet> cab(gcab_cabinet_new());
    GRef<GCabFolder> folder(gcab_folder_new(directive.compress ? GCAB_COMPRESSION_MSZIP : GCAB_COMPRESSION_NONE));
    for (std::size_t i = first; i < end; ++i) {
        // The bytes outlive the cabinet's write, so libgcab may point at them.
        GBytes* bytes = g_bytes_new_static(files[i].bytes.data(), files[i].bytes.size());
        GRef<GCabFile> file(gcab_file_new_with_bytes(files[i].storedName.c_str(), bytes));
        g_bytes_unref(bytes);
        GDateTime* modified = g_date_time_new_from_unix_local(files[i].modified);
        if (modified != nullptr) {
            gcab_file_set_date_time(file.get(), modified);
            g_date_time_unref(modified);
        }
        GError* gerror = nullptr;
        if (!gcab_folder_add_file(folder.get(), file.get(), FALSE, nullptr, &gerror)) {
            error = "Cannot add " + files[i].storedName + " to the cabinet: " + TakeError(gerror);
            return false;
        }
    }
    GError* gerror = nullptr;
    if (!gcab_cabinet_add_folder(cab.get(), folder.get(), &gerror)) {
        error = "Cannot make the cabinet: " + TakeError(gerror);
        return false;
    }
    GRef<GOutputStream> out(g_memory_output_stream_new_resizable());
    if (!gcab_cabinet_write_simple(cab.get(), out.get(), nullptr, nullptr, nullptr, &gerror)) {
        error = "Cannot make the cabinet: " + TakeError(gerror);
        return false;
    }
    g_output_stream_close(out.get(), nullptr, nullptr);
    GMemoryOutputStream* memory = G_MEMORY_OUTPUT_STREAM(out.get());
    cabinet.assign(static_cast<const char*>(g_memory_output_stream_get_data(memory)),
                   g_memory_output_stream_get_data_size(memory));
    ClearUtf8NameMarks(cabinet);
    if (directive.reserveSize > 0 && !InsertHeaderReserve(cabinet, directive.reserveSize)) {
        error = "Cannot make the cabinet: libgcab wrote an unexpected header.";
        return false;
    }
    return true;
}

// The size libgcab gives the cabinet of the files from `first` to an end, worked out rather than built: it lays the
// files' bytes end to end, cuts them into blocks of 32 KB and compresses each block alone (MSZIP: zlib's default
// level, raw, after a two-byte signature), each block with an 8-byte header; the cabinet's header, its folder entry
// and an entry a file come on top. The blocks wholly inside the files already measured are the same for every
// longer cabinet from the same first file, so each is compressed once; only the last, partial block of each size
// asked for is compressed apart.
class CabinetSizer {
public:
    CabinetSizer(const std::vector<SourceFile>& files, std::size_t first, std::uint64_t emptySize, bool compress)
        : files_(files), first_(first), compress_(compress), offsets_{0}, entries_{emptySize} {
        if (compress_)
            deflater_.reset(G_CONVERTER(g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_RAW, -1)));
    }

    // Without the last, partial block: a lower bound that grows with the files and costs no partial compression.
    std::uint64_t FullBlocksSize(std::size_t end) {
        Reach(end);
        const std::uint64_t length = offsets_[end - first_];
        return entries_[end - first_] + FullBlocks(length / kBlockSize);
    }
    // The exact size (unless Failed: a block could not be compressed).
    std::uint64_t Size(std::size_t end) {
        Reach(end);
        const std::uint64_t length = offsets_[end - first_];
        const std::uint64_t full = length / kBlockSize;
        const std::uint64_t partial = length % kBlockSize;
        const std::uint64_t size = entries_[end - first_] + FullBlocks(full);
        if (partial == 0)
            return size;
        const std::uint64_t last = BlockSize(full * kBlockSize, partial);
        return last == 0 ? 0 : size + last;
    }
    bool Failed() const { return failed_; }

private:
    static constexpr std::uint64_t kBlockSize = 32768;
    static constexpr std::uint64_t kDataHeaderSize = 8;
    static constexpr std::uint64_t kSignatureSize = 2;  // "CK"
    static constexpr std::uint64_t kStoredBlockHeaderSize = 5;

    // The files' offsets in the laid-out bytes, and the header with the entries, up to file `end`.
    void Reach(std::size_t end) {
        while (first_ + offsets_.size() <= end) {
            const SourceFile& file = files_[first_ + offsets_.size() - 1];
            offsets_.push_back(offsets_.back() + file.bytes.size());
            entries_.push_back(entries_.back() + kFileEntrySize + file.storedName.size() + 1);
        }
    }
    std::uint64_t FullBlocks(std::uint64_t count) {
        while (blocks_.size() < count + 1) {
            if (blocks_.empty()) {
                blocks_.push_back(0);
                continue;
            }
            const std::uint64_t size = BlockSize((blocks_.size() - 1) * kBlockSize, kBlockSize);
            blocks_.push_back(blocks_.back() + (size == 0 ? kBlockSize + kDataHeaderSize : size));
        }
        return blocks_[count];
    }
    // One block (from `at` in the laid-out bytes, `length` long) with its header, as the cabinet would hold it.
    std::uint64_t BlockSize(std::uint64_t at, std::uint64_t length) {
        if (!compress_)
            return kDataHeaderSize + length;
        block_.clear();
        std::size_t i =
            static_cast<std::size_t>(std::upper_bound(offsets_.begin(), offsets_.end(), at) - offsets_.begin() - 1);
        while (block_.size() < length) {
            const std::string& bytes = files_[first_ + i].bytes;
            const std::uint64_t from = at + block_.size() - offsets_[i];
            block_.append(
                bytes, static_cast<std::size_t>(from),
                static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() - from, length - block_.size())));
            ++i;
        }
        PackingCounts().BytesSized += static_cast<long long>(length);
        g_converter_reset(deflater_.get());
        char out[kBlockSize + 1024];
        gsize read = 0, written = 0;
        GError* error = nullptr;
        if (g_converter_convert(deflater_.get(), block_.data(), block_.size(), out, sizeof out,
                                G_CONVERTER_INPUT_AT_END, &read, &written, &error) != G_CONVERTER_FINISHED) {
            TakeError(error);
            failed_ = true;
            return 0;
        }
        // A full block that deflate would make larger than stored goes in as one stored block; libgcab leaves the
        // last, shorter block as deflate made it.
        const std::uint64_t stored = length + kStoredBlockHeaderSize;
        return kDataHeaderSize + kSignatureSize +
               (length == kBlockSize ? std::min<std::uint64_t>(written, stored) : written);
    }

    const std::vector<SourceFile>& files_;
    const std::size_t first_;
    const bool compress_;
    GRef<GConverter> deflater_;
    std::vector<std::uint64_t> offsets_;  // of files first_, first_ + 1, ... and the end of the last reached
    std::vector<std::uint64_t> entries_;  // the header and the entries of the files before each
    std::vector<std::uint64_t> blocks_;   // the full blocks before each, with their headers
    std::string block_;
    bool failed_ = false;
};

// The longest run of files from `first` whose cabinet fits the disk size (the first file alone whatever its size), by
// the sizes worked out: the files are taken while their full blocks fit, which no longer run can, and
// the exact sizes then decide between the last few. `first` when the sizes cannot be worked out.
std::size_t LongestRunThatFits(const std::vector<SourceFile>& files, std::size_t first, std::uint64_t emptySize,
                               const CabinetDirective& directive) {
    CabinetSizer sizer(files, first, emptySize, directive.compress);
    std::size_t end = first + 1;
    while (end < files.size() && sizer.FullBlocksSize(end + 1) <= directive.maxDiskSize)
        ++end;
    for (; end > first; --end) {
        const std::uint64_t size = sizer.Size(end);
        if (sizer.Failed())
            return first;
        if (size <= directive.maxDiskSize || end == first + 1)
            break;
    }
    return end;
}

// Packs the files in order into cabinets of at most maxSize bytes, each holding the longest run of files that fits
// (a file too big even alone gets a cabinet of its own). The size of each run is worked out before it is built
// (`CabinetSizer`), so that each cabinet is built once. Should libgcab ever make a cabinet larger than worked out,
// its run is found by halving with real builds instead, as a cabinet grows with its files.
bool PackCabinets(const std::vector<SourceFile>& files, const CabinetDirective& directive,
                  std::vector<std::string>& cabinets, std::string& error) {
    const std::size_t n = files.size();
    const std::uint64_t maxSize = directive.maxDiskSize;
    if (maxSize == 0) {
        cabinets.emplace_back();
        return BuildCabinet(files, 0, n, directive, cabinets.back(), error);
    }
    const std::uint64_t emptySize =
        kHeaderSize + (directive.reserveSize > 0 ? kReserveFieldsSize + directive.reserveSize : 0) + kFolderEntrySize;
    std::size_t first = 0;
    while (first < n) {
        std::size_t end = LongestRunThatFits(files, first, emptySize, directive);
        std::string built;
        if (end > first && !BuildCabinet(files, first, end, directive, built, error))
            return false;
        if (end == first || (built.size() > maxSize && end - first > 1)) {
            // [first, fits) fits (or holds one file), [first, tooBig) does not.
            std::size_t fits = first + 1, tooBig = end == first ? n + 1 : end;
            if (!BuildCabinet(files, first, fits, directive, built, error))
                return false;
            std::string candidate;
            while (tooBig - fits > 1) {
                const std::size_t guess = fits + (tooBig - fits) / 2;
                if (!BuildCabinet(files, first, guess, directive, candidate, error))
                    return false;
                if (candidate.size() <= maxSize) {
                    fits = guess;
                    built = std::move(candidate);
                } else {
                    tooBig = guess;
                }
            }
            end = fits;
        }
        cabinets.push_back(std::move(built));
        first = end;
    }
    return true;
}

void RemoveFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::error_code ec;
        std::filesystem::remove(NativePath(path), ec);
    }
}

}  // namespace

bool ParseCabinetDirective(std::string_view text, CabinetDirective& directive, std::string& message) {
    directive = CabinetDirective();
    message.clear();
    std::string destinationDir;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t newline = text.find('\n', start);
        std::string_view raw =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';')
            continue;

        if (line.front() == '.') {
            std::size_t wordEnd = 0;
            while (wordEnd < line.size() && !IsBlank(line[wordEnd]))
                ++wordEnd;
            std::string_view command = line.substr(0, wordEnd);
            std::string_view rest = TrimBlanks(line.substr(wordEnd));
            if (SameWord(command, ".Option")) {
                if (!SameWord(rest, "EXPLICIT")) {
                    message = LinePrefix(lineNumber) + "unknown option \"" + std::string(rest) + "\".";
                    return false;
                }
                continue;
            }
            if (!SameWord(command, ".Set")) {
                message = LinePrefix(lineNumber) + "unsupported directive \"" + std::string(command) + "\".";
                return false;
            }
            std::size_t equals = rest.find('=');
            if (equals == std::string_view::npos) {
                message = LinePrefix(lineNumber) + ".Set needs a variable, \"=\" and a value.";
                return false;
            }
            std::string_view name = TrimBlanks(rest.substr(0, equals));
            std::string_view value = TrimBlanks(rest.substr(equals + 1));
            if (!value.empty() && value.front() == '"') {
                if (value.size() < 2 || value.back() != '"') {
                    message = LinePrefix(lineNumber) + "the value has no closing quote.";
                    return false;
                }
                value = value.substr(1, value.size() - 2);
            }
            if (SameWord(name, "DestinationDir")) {
                destinationDir = value;
                continue;
            }
            std::string error;
            if (!SetVariable(name, value, directive, error)) {
                message = LinePrefix(lineNumber) + error;
                return false;
            }
            continue;
        }

        std::vector<std::string> fields;
        CabinetFileEntry entry;
        if (!SplitFields(line, fields, entry.quoted)) {
            message = LinePrefix(lineNumber) + "the file name has no closing quote.";
            return false;
        }
        if (fields.size() > 2) {
            // Without quotes the only reading left is a path that holds blanks.
            if (entry.quoted) {
                message = LinePrefix(lineNumber) + "a file line holds a path and at most a name.";
                return false;
            }
            fields.assign(1, std::string(line));
        }
        if (fields.empty() || fields[0].empty()) {
            message = LinePrefix(lineNumber) + "the file name is empty.";
            return false;
        }
        entry.source = fields[0];
        if (fields.size() == 2)
            entry.name = fields[1];
        entry.destinationDir = destinationDir;
        entry.line = line;
        entry.lineNumber = lineNumber;
        directive.files.push_back(std::move(entry));
    }
    return true;
}

std::string CabinetStoredName(const CabinetFileEntry& entry) {
    std::string name = entry.name;
    if (name.empty()) {
        std::size_t slash = entry.source.find_last_of("/\\");
        name = slash == std::string::npos ? entry.source : entry.source.substr(slash + 1);
    }
    if (entry.destinationDir.empty())
        return name;
    if (entry.destinationDir.back() == '\\')
        return entry.destinationDir + name;
    return entry.destinationDir + "\\" + name;
}

namespace {

// Where the directive puts cabinet `number` (from 1), with its separator.
std::string CabinetFolder(const CabinetDirective& directive, std::string_view baseFolder, std::size_t number) {
    std::string folder = directive.diskDirectoryTemplate.empty()
                             ? ResolvePath("", baseFolder)
                             : ResolvePath(ReplaceStars(directive.diskDirectoryTemplate, number), baseFolder);
    if (folder.back() != '/')
        folder.push_back('/');
    return folder;
}

CabinetResult MakeCabinetsOrTell(const CabinetDirective& directive, std::string_view baseFolder);

}  // namespace

// A cabinet not made is a failed file change for whoever counts them, whatever stopped it.
CabinetResult MakeCabinets(const CabinetDirective& directive, std::string_view baseFolder) {
    FileChangeScope own;
    CabinetResult result = MakeCabinetsOrTell(directive, baseFolder);
    if (!result.ok && !own.Failed())
        NoteFailedFileChange(CabinetFolder(directive, baseFolder, 1) + ReplaceStars(directive.cabinetNameTemplate, 1),
                             FileChange::Write);
    return result;
}

namespace {

CabinetResult MakeCabinetsOrTell(const CabinetDirective& directive, std::string_view baseFolder) {
    CabinetResult result;
    if (directive.files.empty()) {
        result.ok = true;
        return result;
    }

    std::vector<SourceFile> files;
    files.reserve(directive.files.size());
    std::map<std::string, int> lineOfName;  // stored names without case, as Windows compares them
    for (const CabinetFileEntry& given : directive.files) {
        CabinetFileEntry entry = given;
        std::string path = ResolvePath(entry.source, baseFolder);
        // A path holding blanks may have been written without quotes: the whole line is then the path.
        if (!entry.quoted && entry.line != entry.source && !IsRegularFile(path)) {
            std::string whole = ResolvePath(entry.line, baseFolder);
            if (IsRegularFile(whole)) {
                path = whole;
                entry.source = entry.line;
                entry.name.clear();
            }
        }
        SourceFile file;
        file.storedName = CabinetStoredName(entry);
        std::string key = file.storedName;
        for (char& c : key)
            c = AsciiLower(c);
        auto [known, added] = lineOfName.emplace(key, entry.lineNumber);
        if (!added) {
            result.message = "The cabinet would hold " + file.storedName + " twice (lines " +
                             std::to_string(known->second) + " and " + std::to_string(entry.lineNumber) +
                             " of the cabinet directive).";
            return result;
        }
        if (!ReadFileBytes(path, file.bytes)) {
            result.message = "Cannot read the file " + path + " (line " + std::to_string(entry.lineNumber) +
                             " of the cabinet directive).";
            return result;
        }
        struct stat st {};
        if (::stat(NativePath(path).c_str(), &st) == 0)
            file.modified = st.st_mtime;
        files.push_back(std::move(file));
    }

    std::vector<std::string> cabinets;
    if (!PackCabinets(files, directive, cabinets, result.message))
        return result;
    if (cabinets.size() > 1 && directive.cabinetNameTemplate.find('*') == std::string::npos) {
        result.message = "The files need " + std::to_string(cabinets.size()) +
                         " cabinets, but the cabinet name template \"" + directive.cabinetNameTemplate +
                         "\" has no \"*\" for their numbers.";
        return result;
    }

    // Every cabinet is ready: write them, and take back this run's cabinets if one cannot be written.
    for (std::size_t i = 0; i < cabinets.size(); ++i) {
        const std::size_t number = i + 1;
        const std::string folder = CabinetFolder(directive, baseFolder, number);
        std::error_code ec;
        std::filesystem::create_directories(NativePath(folder), ec);
        if (!std::filesystem::is_directory(NativePath(folder), ec)) {
            RemoveFiles(result.cabinets);
            result.cabinets.clear();
            result.message = "Cannot make the folder " + folder + " for the cabinets.";
            return result;
        }
        std::string path = folder + ReplaceStars(directive.cabinetNameTemplate, number);
        if (!WriteFileAtomic(path, cabinets[i])) {
            RemoveFiles(result.cabinets);
            result.cabinets.clear();
            result.message = "Cannot write the cabinet " + path + ".";
            return result;
        }
        result.cabinets.push_back(path);
    }
    result.ok = true;
    return result;
}

}  // namespace

CabinetPackingCounts& PackingCounts() {
    static CabinetPackingCounts counts;
    static const bool registered = (RegisterReset([] { counts = CabinetPackingCounts(); }), true);
    (void)registered;
    return counts;
}

CabinetResult MakeCabinetsFromDirective(std::string_view directivePath) {
    CabinetResult result;
    std::string text;
    std::string path(directivePath);
    if (!ReadFileBytes(path, text)) {
        result.message = "Cannot read the cabinet directive " + path + ".";
        NoteFailedFileChange(path, FileChange::Write);
        return result;
    }
    CabinetDirective directive;
    std::string error;
    if (!ParseCabinetDirective(text, directive, error)) {
        result.message = "The cabinet directive " + path + " is not valid. " + error;
        NoteFailedFileChange(path, FileChange::Write);
        return result;
    }
    std::size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    return MakeCabinets(directive, base);
}

}  // namespace vcl
