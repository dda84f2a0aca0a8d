#include "research/closing/ClosingJournal.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "common/SharedState.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

namespace fs = std::filesystem;

constexpr const char* kStateFile = "Stato.txt";
constexpr const char* kManifestFile = "Copie.txt";
constexpr const char* kOpen = "aperta";
constexpr const char* kRecorded = "registrata";

fs::path Native(const std::string& path) {
    return vcl::NativePath(vcl::ExcludeTrailingPathDelimiter(path));
}

fs::path Root() {
    return Native(ClosingJournalFolder());
}

// The journal's own files as program text (the reader and writer take program paths).
std::string RootFile(const char* name) {
    return ClosingJournalFolder() + "/" + name;
}

fs::path Beside(const char* suffix) {
    return Native(ClosingJournalFolder() + suffix);
}

// A hard link shares the file's content without copying it; every write of the program replaces a file by a
// rename, so the link keeps the content as it was. Another file system gets a real copy.
bool LinkOrCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (!ec)
        return true;
    ec.clear();
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool KeepTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::create_directories(to, ec) && ec)
        return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_symlink(ec)) {
            fs::copy_symlink(entry.path(), target, ec);
            if (ec)
                return false;
        } else if (entry.is_directory(ec)) {
            if (!KeepTree(entry.path(), target))
                return false;
        } else if (!LinkOrCopy(entry.path(), target)) {
            return false;
        }
    }
    return !ec;
}

bool PutFileBack(const fs::path& kept, const fs::path& original) {
    std::error_code ec;
    fs::create_directories(original.parent_path(), ec);
    fs::rename(kept, original, ec);
    if (!ec)
        return true;
    ec.clear();
    if (!fs::copy_file(kept, original, fs::copy_options::overwrite_existing, ec) || ec)
        return false;
    fs::remove(kept, ec);
    return true;
}

bool PutTreeBack(const fs::path& kept, const fs::path& original) {
    std::error_code ec;
    fs::remove_all(original, ec);
    fs::create_directories(original.parent_path(), ec);
    fs::rename(kept, original, ec);
    if (!ec)
        return true;
    ec.clear();
    fs::copy(kept, original, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec)
        return false;
    fs::remove_all(kept, ec);
    return true;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

std::vector<std::string> LinesOf(const std::string& file) {
    std::string bytes;
    if (!vcl::ReadFileBytes(file, bytes))
        return {};
    return vcl::SplitLines(bytes);
}

bool IsInsideAny(const std::string& file, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders)
        if (vcl::IsInsideFolder(file, folder))
            return true;
    return false;
}

}  // namespace

std::string ClosingJournalFolder() {
    return shared::State().ProgramPaths.DataFolder + "/.pelagor-chiusura";
}

JournalFacts ReadClosingJournal() {
    if (shared::State().ProgramPaths.DataFolder.empty())
        return {};
    std::error_code ec;
    // A journal still being made changed nothing yet; one being ended is done with.
    fs::remove_all(Beside("-nuova"), ec);
    fs::remove_all(Beside("-finita"), ec);
    JournalFacts facts;
    if (!fs::is_directory(Root(), ec))
        return facts;
    const std::vector<std::string> lines = LinesOf(RootFile(kStateFile));
    facts.State = !lines.empty() && lines[0] == kRecorded ? JournalState::Recorded : JournalState::Open;
    if (lines.size() >= 4) {
        facts.SessionName = lines[1];
        facts.SessionFolder = lines[2];
        facts.OperatorFolder = lines[3];
    }
    return facts;
}

bool BeginClosingJournal(const ClosingJournalPlan& plan) {
    // Without a data folder there is no session, and no place of the program's own for the journal.
    if (shared::State().ProgramPaths.DataFolder.empty())
        return false;
    std::error_code ec;
    const fs::path fresh = Beside("-nuova");
    fs::remove_all(fresh, ec);
    if (!fs::create_directories(fresh / "copie", ec))
        return false;
    std::string manifest;
    int n = 0;
    const auto next = [&n, &fresh] { return fresh / "copie" / std::to_string(++n); };
    bool ok = true;
    for (const std::string& folder : plan.Folders) {
        if (folder.empty())
            continue;
        // A folder the closing makes goes again when it is undone; whatever else stood there is not the closing's.
        if (fs::is_directory(Native(folder), ec)) {
            ok = ok && KeepTree(Native(folder), next());
            manifest += "D\t" + folder + "\t" + std::to_string(n) + "\r\n";
        } else if (!fs::exists(fs::symlink_status(Native(folder), ec))) {
            manifest += "A\t" + folder + "\r\n";
        }
    }
    std::set<std::string> kept;
    const auto keepFile = [&](const std::string& file) {
        if (file.empty() || IsInsideAny(file, plan.Folders) || !kept.insert(file).second)
            return;
        if (fs::is_regular_file(Native(file), ec)) {
            ok = ok && LinkOrCopy(Native(file), next());
            manifest += "F\t" + file + "\t" + std::to_string(n) + "\r\n";
        } else {
            manifest += "N\t" + file + "\r\n";
        }
    };
    for (const std::string& file : plan.Files)
        keepFile(file);
    for (const auto& [folder, mask] : plan.Masks) {
        for (const std::string& name : vcl::ListFolder(folder, mask))
            keepFile(vcl::IncludeTrailingPathDelimiter(folder) + name);
        manifest += "G\t" + folder + "\t" + mask + "\r\n";
    }
    const std::string state = std::string(kOpen) + "\r\n" + plan.SessionName + "\r\n" + plan.SessionFolder + "\r\n" +
                              plan.OperatorFolder + "\r\n";
    const std::string freshFolder = ClosingJournalFolder() + "-nuova/";
    ok = ok && vcl::WriteFileAtomic(freshFolder + kManifestFile, manifest) &&
         vcl::WriteFileAtomic(freshFolder + kStateFile, state);
    if (ok) {
        fs::rename(fresh, Root(), ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove_all(fresh, ec);
    return ok;
}

bool RecordClosingJournal() {
    std::vector<std::string> lines = LinesOf(RootFile(kStateFile));
    if (lines.empty())
        return false;
    lines[0] = kRecorded;
    std::string state;
    for (const std::string& line : lines)
        state += line + "\r\n";
    return vcl::WriteFileAtomic(RootFile(kStateFile), state);
}

void UndoClosingJournal() {
    std::error_code ec;
    const fs::path copies = Root() / "copie";
    std::set<std::string> keptFiles;
    const std::vector<std::string> lines = LinesOf(RootFile(kManifestFile));
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() >= 2 && f[0] == "F")
            keptFiles.insert(f[1]);
    }
    // Each step holds when repeated: a copy already put back is gone from the journal and is not touched again.
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 2 || f[1].empty())
            continue;
        const fs::path original = Native(f[1]);
        if (f[0] == "F" && f.size() >= 3) {
            if (fs::exists(copies / f[2], ec))
                PutFileBack(copies / f[2], original);
        } else if (f[0] == "N") {
            if (fs::is_regular_file(fs::symlink_status(original, ec)))
                fs::remove(original, ec);
        } else if (f[0] == "D" && f.size() >= 3) {
            if (fs::exists(copies / f[2], ec))
                PutTreeBack(copies / f[2], original);
        } else if (f[0] == "A") {
            if (fs::is_directory(fs::symlink_status(original, ec)))
                fs::remove_all(original, ec);
        } else if (f[0] == "G" && f.size() >= 3) {
            for (const std::string& name : vcl::ListFolder(f[1], f[2])) {
                const std::string file = vcl::IncludeTrailingPathDelimiter(f[1]) + name;
                if (keptFiles.count(file) == 0)
                    fs::remove(Native(file), ec);
            }
        }
    }
    EndClosingJournal();
}

void EndClosingJournal() {
    std::error_code ec;
    const fs::path finished = Beside("-finita");
    fs::remove_all(finished, ec);
    fs::rename(Root(), finished, ec);
    fs::remove_all(finished, ec);
}

bool ReopenClosingJournal() {
    std::vector<std::string> lines = LinesOf(RootFile(kStateFile));
    if (lines.empty())
        return false;
    lines[0] = kOpen;
    std::string state;
    for (const std::string& line : lines)
        state += line + "\r\n";
    return vcl::WriteFileAtomic(RootFile(kStateFile), state);
}

}  // namespace research
