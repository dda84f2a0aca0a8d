#include "vcl/Registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vcl/Charset.h"
#include "vcl/DateUtils.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/KnownFolders.h"

namespace vcl {

namespace {

// The settings file: UTF-8 text, one "[key path]" line per key followed by its "name=value" lines. Bytes the
// lines cannot carry as they are (line ends and other controls, "%", the five bytes Windows-1252 leaves
// undefined, "=" in a name, "]" in a key, a leading "[", ";" or "#" of a name, blanks at either end) are written
// as "%" and two hex digits, so every value of every byte round-trips.

// A value keeps, besides its text, the file's line it came from when that line held a character the code page
// cannot hold: while the value is not changed the line is written back as it was, so an unrelated save loses
// nothing of it.
struct Value {
    std::string name;
    std::string data;
    std::string rawLine;
};

// Names are looked up through their upper-case form, as the registry compares them.
struct Key {
    std::string path;  // parts joined by "\", no leading or trailing "\"
    std::vector<Value> values;
    std::unordered_map<std::string, size_t> index;

    Value* Find(std::string_view name) {
        auto it = index.find(AnsiUpperCase(name));
        return it == index.end() ? nullptr : &values[it->second];
    }
    void Set(std::string name, std::string data, std::string rawLine = {}) {
        if (Value* v = Find(name)) {
            v->data = std::move(data);
            v->rawLine = std::move(rawLine);
            return;
        }
        index.emplace(AnsiUpperCase(name), values.size());
        values.push_back({std::move(name), std::move(data), std::move(rawLine)});
    }
    bool Delete(std::string_view name) {
        auto it = index.find(AnsiUpperCase(name));
        if (it == index.end())
            return false;
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(it->second));
        index.clear();
        for (size_t i = 0; i < values.size(); ++i)
            index.emplace(AnsiUpperCase(values[i].name), i);
        return true;
    }
};

// Keys in the order they were stored (the file keeps it), with an index of their paths and of every path that
// is a stored key or lies above one (a key exists when a key below it does, as the registry's parents do).
struct Hive {
    std::deque<Key> keys;  // a deque: the index points into it, so a hive is moved, never copied
    std::unordered_map<std::string, Key*> index;
    std::unordered_set<std::string> present;

    Hive() = default;
    Hive(Hive&&) = default;
    Hive& operator=(Hive&&) = default;
    Hive(const Hive&) = delete;
    Hive& operator=(const Hive&) = delete;

    Key* Find(std::string_view path) {
        auto it = index.find(AnsiUpperCase(path));
        return it == index.end() ? nullptr : it->second;
    }
    bool Has(std::string_view path) const { return path.empty() || present.contains(AnsiUpperCase(path)); }
    Key& Add(std::string path) {
        std::string folded = AnsiUpperCase(path);
        keys.push_back({std::move(path), {}, {}});
        index.emplace(folded, &keys.back());
        for (size_t cut = folded.find('\\'); cut != std::string::npos; cut = folded.find('\\', cut + 1))
            present.insert(folded.substr(0, cut));
        present.insert(std::move(folded));
        return keys.back();
    }
};

enum class Field { KeyPath, Name, Data };

bool NeedsEscape(unsigned char c, size_t index, size_t size, Field field) {
    if (c < 0x20 || c == 0x7F || c == '%')
        return true;
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
        return true;
    if (c == ' ' && (index == 0 || index + 1 == size))
        return true;
    if (field == Field::KeyPath)
        return c == ']';
    if (field == Field::Name)
        return c == '=' || (index == 0 && (c == '[' || c == ';' || c == '#'));
    return false;
}

std::string Escape(std::string_view text, Field field) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (NeedsEscape(c, i, text.size(), field)) {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// "\a\\b\" -> "a\b": empty parts dropped.
std::string NormalizeKey(std::string_view path) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            if (!out.empty())
                out.push_back('\\');
            out.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// A settings line to program text. Valid UTF-8 is decoded; a byte that is not part of valid UTF-8 (a file
// written by hand in Latin-1 or Windows-1252) is taken as its Windows-1252 character. `lossy` tells whether a
// character had no Windows-1252 code and became "?".
std::string DecodeLine(std::string_view in, bool& lossy) {
    std::string out;
    out.reserve(in.size());
    lossy = false;
    for (size_t i = 0; i < in.size();) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
        char32_t cp = n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        bool valid = n > 1 && i + n <= in.size();
        for (size_t k = 1; valid && k < n; ++k) {
            unsigned char next = static_cast<unsigned char>(in[i + k]);
            // The second byte's narrower ranges rule out overlong forms, surrogates and code points past U+10FFFF.
            unsigned char lo = 0x80, hi = 0xBF;
            if (k == 1 && c == 0xE0)
                lo = 0xA0;
            if (k == 1 && c == 0xED)
                hi = 0x9F;
            if (k == 1 && c == 0xF0)
                lo = 0x90;
            if (k == 1 && c == 0xF4)
                hi = 0x8F;
            valid = next >= lo && next <= hi;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        unsigned char byte = 0;
        if (UnicodeToCp1252(cp, byte)) {
            out.push_back(static_cast<char>(byte));
        } else {
            out.push_back('?');
            lossy = true;
        }
        i += n;
    }
    return out;
}

// Not settings text at all: UTF-16 or UTF-32 (a byte-order mark) or binary (NUL bytes).
bool Unreadable(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || bytes.find('\0') != std::string_view::npos;
}

// Lines end with CR, LF or CRLF, as the text lists read them.
void Parse(std::string_view bytes, Hive& hive) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    Key* section = nullptr;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view rawLine = bytes.substr(start, end - start);
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
        bool lossy = false;
        std::string line = Trim(DecodeLine(rawLine, lossy));
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[' && line.back() == ']') {
            std::string path = NormalizeKey(Unescape(line.substr(1, line.size() - 2)));
            // "[]" holds the values written at the root key itself.
            section = hive.Find(path);
            if (!section)
                section = &hive.Add(std::move(path));
            continue;
        }
        size_t eq = line.find('=');
        if (!section || eq == std::string::npos)
            continue;
        std::string_view view(line);
        section->Set(Unescape(Trim(view.substr(0, eq))), Unescape(Trim(view.substr(eq + 1))),
                     lossy ? Trim(rawLine) : std::string());
    }
}

// UTF-8 text, except lines kept as they were read (see Value).
std::string Format(const Hive& hive, HKEY root) {
    std::string text;
    std::string pending = root == HKEY_CURRENT_USER ? "; Pelagor settings: HKEY_CURRENT_USER\n"
                                                    : "; Pelagor settings: HKEY_LOCAL_MACHINE\n";
    for (const Key& k : hive.keys) {
        pending += "\n[" + Escape(k.path, Field::KeyPath) + "]\n";
        for (const Value& v : k.values) {
            if (v.rawLine.empty()) {
                pending += Escape(v.name, Field::Name) + "=" + Escape(v.data, Field::Data) + "\n";
                continue;
            }
            text += Cp1252ToUtf8(pending) + v.rawLine + "\n";
            pending.clear();
        }
    }
    return text + Cp1252ToUtf8(pending);
}

// What tells that the file changed on disk since it was read: a save replaces it by a new file (new inode), an
// edit in place changes its size or times.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    Stamp() = default;
    explicit Stamp(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size), modified(st.st_mtim), changed(st.st_ctim) {}
    bool operator==(const Stamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The parsed settings of a root, kept while the file stays as it was read or written.
struct Cache {
    std::string path;  // the file it stands for; another settings folder starts afresh
    bool valid = false;
    bool present = false;   // false: no file, the settings are empty
    bool readOnly = false;  // an unreadable file could not be set aside: nothing is written for the run
    Stamp stamp;
    time_t seenAt = 0;  // when the file was last read or written, by the system clock
    std::string bytes;
    Hive hive;
};

struct State {
    Cache roots[2];
    bool staleFilesRemoved = false;
    std::vector<SetAsideSettingsFile> setAside;
};

State& Global() {
    static State state;
    return state;
}

[[maybe_unused]] const bool kResetRegistered = [] {
    RegisterReset([] { Global() = State(); });
    return true;
}();

// File times move in steps of the system clock (up to 2 s on some file systems): a file changed within a step of
// the moment it was read could carry the same times, so its bytes are compared instead.
constexpr time_t kClockStep = 2;

std::string AsideName(const std::string& path, int attempt) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0, ms = 0;
    TDateTime now = Now();
    DecodeDate(now, y, mo, d);
    DecodeTime(now, h, mi, se, ms);
    auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    std::string name = path + ".unreadable-" + std::to_string(y) + "-" + two(mo) + "-" + two(d) + " " + two(h) + "-" +
                       two(mi) + "-" + two(se);
    return attempt == 0 ? name : name + " (" + std::to_string(attempt + 1) + ")";
}

// Moves what stands in the settings file's place aside, never over another file; false when it cannot.
bool SetAside(const std::string& path, std::string& newPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        newPath = AsideName(path, attempt);
        std::filesystem::path from = NativePath(path), to = NativePath(newPath);
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL)
            break;
        // A file system without the no-replace rename: check, then rename.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(to, ec)))
            continue;
        if (::rename(from.c_str(), to.c_str()) == 0)
            return true;
        break;
    }
    newPath.clear();
    return false;
}

bool ReadAll(int fd, std::string& bytes, off_t size) {
    bytes.clear();
    bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// The settings of a root, read only when the file changed since it was last read or written. A missing file is
// empty settings; something that is not settings text (see Unreadable, or not a regular file) is renamed aside
// and the settings start empty; a file that is there but cannot be read is a failure (nullptr).
Cache* Load(HKEY root) {
    std::string path;
    if (!TRegistry::StorageFile(root, path))
        return nullptr;
    State& state = Global();
    if (!state.staleFilesRemoved) {
        state.staleFilesRemoved = true;
        RemoveStaleSaveFiles(ExtractFileDir(path));
    }
    Cache& cache = state.roots[root == HKEY_CURRENT_USER ? 0 : 1];
    if (cache.path != path) {
        cache = Cache();
        cache.path = path;
    }
    if (cache.readOnly)
        return &cache;

    std::filesystem::path native = NativePath(path);
    // Non-blocking, so that a FIFO in the file's place is never waited on.
    int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (error != ENOENT && error != ENOTDIR)
            return nullptr;
        // No file (or a link to none, or no settings folder): empty settings.
        if (!cache.valid || cache.present)
            cache.hive = Hive();
        cache.bytes.clear();
        cache.valid = true;
        cache.present = false;
        return &cache;
    }
    time_t now = ::time(nullptr);
    std::string bytes;
    bool regular = S_ISREG(st.st_mode);
    bool ok = true;
    if (regular && cache.valid && cache.present && cache.stamp == Stamp(st)) {
        if (st.st_mtim.tv_sec + kClockStep < cache.seenAt) {
            ::close(fd);
            return &cache;
        }
        ok = ReadAll(fd, bytes, st.st_size);
        if (ok && bytes == cache.bytes) {
            ::close(fd);
            cache.seenAt = now;
            return &cache;
        }
    } else if (regular) {
        ok = ReadAll(fd, bytes, st.st_size);
    }
    ::close(fd);
    if (!ok) {
        cache.valid = false;
        return nullptr;
    }

    cache.hive = Hive();
    cache.bytes.clear();
    cache.valid = true;
    cache.present = false;
    if (!regular || Unreadable(bytes)) {
        std::string newPath;
        if (!SetAside(path, newPath))
            cache.readOnly = true;
        state.setAside.push_back({path, newPath});
        return &cache;
    }
    Parse(bytes, cache.hive);
    cache.present = true;
    cache.stamp = Stamp(st);
    cache.seenAt = now;
    cache.bytes = std::move(bytes);
    return &cache;
}

// Writes the cached settings, already changed by the caller. On failure the cache is dropped, so that the change
// that could not be stored is not seen either: the next call reads the file as it is.
bool Save(HKEY root, Cache& cache) {
    if (cache.readOnly) {
        cache.hive = Hive();  // they stay empty
        return false;
    }
    std::string bytes = Format(cache.hive, root);
    std::string path;
    if (!TRegistry::StorageFile(root, path) || path != cache.path || !ForceDirectories(ExtractFileDir(path)) ||
        !WriteFileAtomic(path, bytes)) {
        cache.valid = false;
        return false;
    }
    struct stat st {};
    if (::stat(NativePath(path).c_str(), &st) != 0) {
        cache.valid = false;
        return true;
    }
    cache.valid = true;
    cache.present = true;
    cache.stamp = Stamp(st);
    cache.seenAt = ::time(nullptr);
    cache.bytes = std::move(bytes);
    return true;
}

}  // namespace

std::vector<SetAsideSettingsFile> TakeSetAsideSettingsFiles() {
    return std::exchange(Global().setAside, {});
}

bool TRegistry::StorageFile(HKEY root, std::string& path, std::string* error) {
    if (!GetKnownFolder(Folder::Config, path, error))
        return false;
    path = JoinPath(path, root == HKEY_CURRENT_USER ? "user.ini" : "machine.ini");
    return true;
}

void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    root_ = root;
}

std::string TRegistry::Resolve(std::string_view key) const {
    if (!key.empty() && key[0] == '\\')
        return NormalizeKey(key);
    if (!open_)
        return NormalizeKey(key);
    return NormalizeKey(current_ + "\\" + std::string(key));
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    std::string path = Resolve(key);
    Cache* cache = Load(root_);
    if (!cache)
        return false;
    if (!cache->hive.Has(path)) {
        if (!canCreate)
            return false;
        cache->hive.Add(path);
        if (!Save(root_, *cache))
            return false;
    }
    // Keep the case the key was stored with, as the registry shows it.
    if (Key* stored = cache->hive.Find(path))
        path = stored->path;
    current_ = path;
    open_ = true;
    readOnly_ = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    bool ok = OpenKey(key, false);
    if (ok)
        readOnly_ = true;
    return ok;
}

void TRegistry::CloseKey() {
    open_ = false;
    readOnly_ = false;
    current_.clear();
}

bool TRegistry::KeyExists(std::string_view key) const {
    Cache* cache = Load(root_);
    return cache && cache->hive.Has(Resolve(key));
}

bool TRegistry::ValueExists(std::string_view name) const {
    Cache* cache = open_ ? Load(root_) : nullptr;
    Key* key = cache ? cache->hive.Find(current_) : nullptr;
    return key && key->Find(name);
}

std::string TRegistry::ReadString(std::string_view name) const {
    Cache* cache = open_ ? Load(root_) : nullptr;
    Key* key = cache ? cache->hive.Find(current_) : nullptr;
    Value* value = key ? key->Find(name) : nullptr;
    return value ? value->data : std::string();
}

bool TRegistry::WriteString(std::string_view name, std::string_view value) {
    Cache* cache = open_ && !readOnly_ ? Load(root_) : nullptr;
    if (!cache || !cache->hive.Has(current_))
        return false;
    Key* key = cache->hive.Find(current_);
    if (!key)
        key = &cache->hive.Add(current_);
    key->Set(std::string(name), std::string(value));
    return Save(root_, *cache);
}

bool TRegistry::DeleteValue(std::string_view name) {
    Cache* cache = open_ && !readOnly_ ? Load(root_) : nullptr;
    Key* key = cache ? cache->hive.Find(current_) : nullptr;
    if (!key || !key->Delete(name))
        return false;
    return Save(root_, *cache);
}

}  // namespace vcl
