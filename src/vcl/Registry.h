#pragma once
// The registry stand-in: the two roots, keys and string values of the classic registry class, kept in text files
// of the settings folder (vcl/KnownFolders.h): <Config>/user.ini for HKEY_CURRENT_USER and <Config>/machine.ini
// for HKEY_LOCAL_MACHINE. A file is parsed once and again only when it changed on disk; every change rewrites it
// at once through the atomic write, so two objects (and two runs) see each other's changes and a failed write is
// reported by the call that made it.
// Key and value names compare without case and keep the case they were created with.
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

enum HKEY { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// A settings file that could not be read as settings (UTF-16 or UTF-32, binary, or no regular file in its
// place) is renamed aside in its folder and the settings start empty; it is never overwritten. NewPath is empty
// when even the renaming failed: the settings then stay empty and unwritable for the run.
struct SetAsideSettingsFile {
    std::string OriginalPath;
    std::string NewPath;
};
// Settings files found unreadable as settings and renamed aside since the last call; the list empties.
std::vector<SetAsideSettingsFile> TakeSetAsideSettingsFiles();

class TRegistry {
public:
    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root);  // closes the open key
    // The open key's path ("Software\Quorvatek\Pelagor\1.01"), empty when none is open.
    const std::string& CurrentPath() const { return current_; }

    // A key path starting with "\" is taken from the root, any other from the open key (the root when none is).
    // Opening a missing key fails unless `canCreate`; a created key is stored at once.
    bool OpenKey(std::string_view key, bool canCreate);
    bool OpenKeyReadOnly(std::string_view key);  // writes through it fail
    void CloseKey();
    bool KeyExists(std::string_view key) const;

    // Values of the open key; the empty name is the key's default value.
    bool ValueExists(std::string_view name) const;
    std::string ReadString(std::string_view name) const;  // "" when the value or the key is missing
    // False when no key is open, the key is read-only or gone, or the settings file could not be written.
    bool WriteString(std::string_view name, std::string_view value);
    bool DeleteValue(std::string_view name);

    // The settings file of a root; false, with the known folder's message, when the settings folder is refused.
    static bool StorageFile(HKEY root, std::string& path, std::string* error = nullptr);

private:
    std::string Resolve(std::string_view key) const;

    HKEY root_ = HKEY_CURRENT_USER;
    bool open_ = false;
    bool readOnly_ = false;
    std::string current_;
};

}  // namespace vcl
