#include "vcl/Registry.h"

#include <algorithm>
#include <vector>

#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/KnownFolders.h"

namespace vcl {

namespace {

// The settings file: UTF-8 text, one "[key path]" line per key followed by its "name=value" lines. Bytes the
// lines cannot carry as they are (line ends and other controls, "%", the five bytes Windows-1252 leaves
// undefined, "=" in a name, "]" in a key, a leading "[", ";" or "#" of a name, blanks at either end) are written
// as "%" and two hex digits, so every value of every byte round-trips.

struct Value {
    std::string name;
    std::string data;
};

struct Key {
    std::string path;  // parts joined by "\", no leading or trailing "\"
    std::vector<Value> values;
};

using Hive = std::vector<Key>;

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

bool SameName(std::string_view a, std::string_view b) {
    return AnsiUpperCase(a) == AnsiUpperCase(b);
}

Key* FindKey(Hive& hive, std::string_view path) {
    for (Key& k : hive) {
        if (SameName(k.path, path))
            return &k;
    }
    return nullptr;
}

// A key exists when it was stored or when a stored key lies below it, as the registry's parents do.
bool HasKey(const Hive& hive, std::string_view path) {
    if (path.empty())
        return true;
    std::string folded = AnsiUpperCase(path);
    for (const Key& k : hive) {
        std::string other = AnsiUpperCase(k.path);
        if (other == folded ||
            (other.size() > folded.size() && other.starts_with(folded) && other[folded.size()] == '\\')) {
            return true;
        }
    }
    return false;
}

Value* FindValue(Key& key, std::string_view name) {
    for (Value& v : key.values) {
        if (SameName(v.name, name))
            return &v;
    }
    return nullptr;
}

Hive Parse(std::string_view bytes) {
    Hive hive;
    std::string text = Utf8ToCp1252(bytes);
    Key* section = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[' && line.back() == ']') {
            std::string path = NormalizeKey(Unescape(line.substr(1, line.size() - 2)));
            section = FindKey(hive, path);
            if (!section && !path.empty()) {
                hive.push_back({path, {}});
                section = &hive.back();
            }
            continue;
        }
        size_t eq = line.find('=');
        if (!section || eq == std::string::npos)
            continue;
        std::string name = Unescape(Trim(line.substr(0, eq)));
        std::string data = Unescape(Trim(line.substr(eq + 1)));
        if (Value* v = FindValue(*section, name)) {
            v->data = std::move(data);
        } else {
            section->values.push_back({std::move(name), std::move(data)});
        }
    }
    return hive;
}

std::string Format(const Hive& hive, HKEY root) {
    std::string text = root == HKEY_CURRENT_USER ? "; Pelagor settings: HKEY_CURRENT_USER\n"
                                                 : "; Pelagor settings: HKEY_LOCAL_MACHINE\n";
    for (const Key& k : hive) {
        text += "\n[" + Escape(k.path, Field::KeyPath) + "]\n";
        for (const Value& v : k.values)
            text += Escape(v.name, Field::Name) + "=" + Escape(v.data, Field::Data) + "\n";
    }
    return Cp1252ToUtf8(text);
}

// A missing file is an empty hive; a file that is there but cannot be read is a failure.
bool Load(HKEY root, Hive& hive) {
    hive.clear();
    std::string path;
    if (!TRegistry::StorageFile(root, path))
        return false;
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        std::error_code ec;
        return !std::filesystem::exists(std::filesystem::symlink_status(NativePath(path), ec));
    }
    hive = Parse(bytes);
    return true;
}

bool Save(HKEY root, const Hive& hive) {
    std::string path;
    if (!TRegistry::StorageFile(root, path))
        return false;
    return ForceDirectories(ExtractFileDir(path)) && WriteFileAtomic(path, Format(hive, root));
}

}  // namespace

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
    Hive hive;
    if (!Load(root_, hive))
        return false;
    if (!HasKey(hive, path)) {
        if (!canCreate)
            return false;
        hive.push_back({path, {}});
        if (!Save(root_, hive))
            return false;
    }
    // Keep the case the key was stored with, as the registry shows it.
    if (Key* stored = FindKey(hive, path))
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
    Hive hive;
    return Load(root_, hive) && HasKey(hive, Resolve(key));
}

bool TRegistry::ValueExists(std::string_view name) const {
    Hive hive;
    if (!open_ || !Load(root_, hive))
        return false;
    Key* key = FindKey(hive, current_);
    return key && FindValue(*key, name);
}

std::string TRegistry::ReadString(std::string_view name) const {
    Hive hive;
    if (!open_ || !Load(root_, hive))
        return {};
    Key* key = FindKey(hive, current_);
    Value* value = key ? FindValue(*key, name) : nullptr;
    return value ? value->data : std::string();
}

bool TRegistry::WriteString(std::string_view name, std::string_view value) {
    Hive hive;
    if (!open_ || readOnly_ || !Load(root_, hive) || !HasKey(hive, current_))
        return false;
    Key* key = FindKey(hive, current_);
    if (!key) {
        hive.push_back({current_, {}});
        key = &hive.back();
    }
    if (Value* v = FindValue(*key, name)) {
        v->data = std::string(value);
    } else {
        key->values.push_back({std::string(name), std::string(value)});
    }
    return Save(root_, hive);
}

bool TRegistry::DeleteValue(std::string_view name) {
    Hive hive;
    if (!open_ || readOnly_ || !Load(root_, hive))
        return false;
    Key* key = FindKey(hive, current_);
    if (!key)
        return false;
    auto it =
        std::find_if(key->values.begin(), key->values.end(), [&](const Value& v) { return SameName(v.name, name); });
    if (it == key->values.end())
        return false;
    key->values.erase(it);
    return Save(root_, hive);
}

}  // namespace vcl
