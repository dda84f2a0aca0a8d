#pragma once
// Views of a folder's files by their path below it, to show what a run wrote where it should not.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The bytes of a file named by its native path.
inline std::string NativeFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The entries that differ between two views, by name ("+" added, "~" changed, "-" gone): an empty list when they
// are the same.
inline std::vector<std::string> Differences(const std::map<std::string, std::string>& now,
                                            const std::map<std::string, std::string>& before) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : now)
        if (before.count(name) == 0 || before.at(name) != bytes)
            names.push_back((before.count(name) == 0 ? "+ " : "~ ") + name);
    for (const auto& [name, bytes] : before)
        if (now.count(name) == 0)
            names.push_back("- " + name);
    return names;
}

// Copies everything in the test's folder `root` into its folder "pristine", to be put back between runs.
inline void KeepPristine(const std::string& root) {
    namespace fs = std::filesystem;
    const std::string pristine = root + "/pristine";
    fs::create_directories(pristine);
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().filename() != "pristine")
            fs::copy(entry.path(), pristine + "/" + entry.path().filename().string(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

// Puts the test's folder `root` back as KeepPristine found it.
inline void BackToPristine(const std::string& root) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().filename() != "pristine")
            fs::remove_all(entry.path());
    for (const auto& entry : fs::directory_iterator(root + "/pristine"))
        fs::copy(entry.path(), root + "/" + entry.path().filename().string(),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}
