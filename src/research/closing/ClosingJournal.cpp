#include "research/closing/ClosingJournal.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>

#include "common/DateTexts.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "research/closing/ClosingPlaces.h"
#include "research/records/ListedNames.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

namespace fs = std::filesystem;

constexpr const char* kStateFile = "Stato.txt";
constexpr const char* kManifestFile = "Copie.txt";
constexpr const char* kNotesFile = "Scritti.txt";
// In the journal being made: the saves before the journal.
constexpr const char* kNotesBeforeFile = "Scritti prima.txt";
constexpr const char* kOpen = "aperta";
constexpr const char* kRecorded = "registrata";
// The kind of closing, the state file's fifth line (a journal of an earlier version has four).
constexpr const char* kListed = "da spedire";
constexpr const char* kSendsNothing = "nulla da spedire";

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

// A file as the closing left it: whether it is there, its size and its modification time. Pending: the closing
// was about to change it and has not been seen since (it may have died in the change).
struct FileState {
    bool Exists = false;
    long long Size = 0;
    long long Time = 0;
    bool Pending = false;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::string& file) {
    struct stat st {};
    FileState state;
    if (::stat(Native(file).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return state;
    state.Exists = true;
    state.Size = static_cast<long long>(st.st_size);
    state.Time = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return state;
}

// The SHA-256 of some bytes, in lower-case hex: what a pending change will leave is told by it, not kept whole.
std::string DigestOf(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    static const char* const hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

std::string NoteLine(const std::string& file, const FileState& state) {
    return file + "\t" + (state.Exists ? std::to_string(state.Size) + "\t" + std::to_string(state.Time) : "-") + "\r\n";
}

// The pending note of a file about to change, with what the change will leave in it: no file ("-"), or the size
// and digest of its bytes; without them when the layer cannot say (the undo then takes any content as its own).
std::string PendingLine(const std::string& file, const vcl::PlannedContent& planned) {
    using Kind = vcl::PlannedContent::Kind;
    std::string bytes;
    std::string_view content;
    switch (planned.kind) {
        case Kind::Nothing:
            return file + "\t?\t-\r\n";
        case Kind::Bytes:
            content = planned.bytes;
            break;
        case Kind::CopyOf:
            if (!vcl::ReadFileBytes(planned.source, bytes))
                return file + "\t?\r\n";
            content = bytes;
            break;
        case Kind::Unknown:
            return file + "\t?\r\n";
    }
    const std::string digest = DigestOf(content);
    if (digest.empty())
        return file + "\t?\r\n";
    return file + "\t?\t" + std::to_string(content.size()) + "\t" + digest + "\r\n";
}

// A plan's files and masks, each file found by its name: the name it is written with and the name its links lead
// to. Two paths can only be the same place when one of their names is the same, so a file is resolved against the
// few planned files of its names, not against all of them: the plan grows with the session's divers, and a look
// through the whole plan at each change made a closing grow with the square of its divers.
class PlannedPlaces {
public:
    PlannedPlaces() = default;
    PlannedPlaces(const std::vector<std::string>& files, const std::vector<std::pair<std::string, std::string>>& masks)
        : files_(files), masks_(masks) {
        for (std::size_t i = 0; i < files_.size(); ++i) {
            const std::string own = NameOf(Native(files_[i]));
            byName_.emplace(own, i);
            const std::string resolved = NameOf(ResolvedPlace(files_[i]));
            if (!resolved.empty() && resolved != own)
                byName_.emplace(resolved, i);
        }
    }

    // The name under which the plan knows `file` (links and ".." resolved), as its journal lines and notes spell
    // it: the first of its files that is the same place, else the mask's folder and the file's name; empty when
    // the plan does not know it.
    std::string PlannedName(const std::string& file) const {
        if (file.empty())
            return {};
        std::vector<std::size_t> candidates;
        const auto take = [&](const std::string& name) {
            const auto [from, to] = byName_.equal_range(name);
            for (auto at = from; at != to; ++at)
                candidates.push_back(at->second);
        };
        const std::string own = NameOf(Native(file));
        take(own);
        if (const std::string resolved = NameOf(ResolvedPlace(file)); !resolved.empty() && resolved != own)
            take(resolved);
        std::sort(candidates.begin(), candidates.end());
        for (const std::size_t i : candidates)
            if (files_[i] == file || IsSamePlace(files_[i], file))
                return files_[i];
        const std::string folder = vcl::ExtractFileDir(file), name = vcl::ExtractFileName(file);
        for (const auto& [maskFolder, mask] : masks_)
            if (vcl::MatchesMask(name, mask) && IsSamePlace(folder, maskFolder))
                return vcl::IncludeTrailingPathDelimiter(maskFolder) + name;
        return {};
    }

    const std::vector<std::string>& Files() const { return files_; }
    const std::vector<std::pair<std::string, std::string>>& Masks() const { return masks_; }

private:
    static std::string NameOf(const fs::path& path) { return path.filename().string(); }

    std::vector<std::string> files_;
    std::vector<std::pair<std::string, std::string>> masks_;
    std::unordered_multimap<std::string, std::size_t> byName_;
};

// What the closing has written so far to the files its journal keeps or notes as new: before each file change of
// the program, every such file that changed since the last look is noted, so that the undo can tell the
// closing's own changes from those made after it stopped.
struct ChangeNotes {
    PlannedPlaces Places;
    std::map<std::string, FileState> Seen;
    // The state of each file noted pending as it was when noted: while it holds, the change has not happened.
    std::map<std::string, FileState> Before;
    // A note that could not be written: from then on no file change of the closing is made.
    bool Failed = false;
    std::function<bool(std::string_view, const vcl::PlannedContent&)> Previous;
};

// The closing running in this process; a test's end clears it with the rest of the run's state.
std::unique_ptr<ChangeNotes>& Notes() {
    static std::unique_ptr<ChangeNotes> notes;
    static const bool registered = (vcl::RegisterReset([] { notes.reset(); }), true);
    (void)registered;
    return notes;
}

// The notes go straight to the disk, outside the program's own file layer, so that they are no file change of
// their own and are kept when the program dies right after. A write that fails (a full disk) takes back what it
// added, since a note cut short could read as another one.
bool AppendNotes(const std::string& text, const fs::path& notesFile = Root() / kNotesFile) {
    NotesFaultPoint& faults = InjectedNotesFaults();
    const bool fail = ++faults.writes == faults.failAt;
    const int fd = ::open(notesFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    // The fault point writes half the text, as a disk that fills up in the middle of it.
    const std::size_t wanted = fail ? text.size() / 2 : text.size();
    std::size_t written = 0;
    while (written < wanted) {
        const ssize_t n = ::write(fd, text.data() + written, wanted - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = written == text.size() && ::fdatasync(fd) == 0;
    if (!ok && sized && ::ftruncate(fd, st.st_size) == 0)
        ::fdatasync(fd);
    ::close(fd);
    return ok;
}

// The files that changed since the last look, with their note lines; nothing is taken as seen until written.
struct Looked {
    std::string Text;
    std::vector<std::pair<std::string, FileState>> States;
};

Looked Look(const ChangeNotes& notes) {
    Looked looked;
    std::set<std::string> done;
    const auto look = [&](const std::string& file) {
        if (!done.insert(file).second)
            return;
        const FileState state = StateOf(file);
        if (const auto at = notes.Seen.find(file); at != notes.Seen.end()) {
            if (at->second == state)
                return;
            // Noted pending and still as it was then: the change has not happened, its pending note stands.
            if (const auto before = notes.Before.find(file);
                at->second.Pending && before != notes.Before.end() && before->second == state)
                return;
        }
        looked.States.emplace_back(file, state);
        looked.Text += NoteLine(file, state);
    };
    for (const std::string& file : notes.Places.Files())
        look(file);
    for (const auto& [folder, mask] : notes.Places.Masks())
        for (const std::string& name : vcl::ListFolder(folder, mask))
            look(vcl::IncludeTrailingPathDelimiter(folder) + name);
    // A mask's file that went is seen through its earlier look.
    for (const auto& [file, state] : notes.Seen)
        look(file);
    return looked;
}

void TakeAsSeen(ChangeNotes& notes, const Looked& looked) {
    for (const auto& [file, state] : looked.States) {
        notes.Seen[file] = state;
        notes.Before.erase(file);
    }
}

// Before each file change: what changed since the last look, then the file about to change, noted pending with
// what it will hold, so that a crash in the middle of the change still leaves it known as the closing's own. The
// change is made only once its note is on the disk: a note that cannot be written stops the closing there, as a
// failed change of the notes file.
struct NotingHook {
    bool operator()(std::string_view path, const vcl::PlannedContent& planned) const {
        if (!Notes())
            return true;
        ChangeNotes& notes = *Notes();
        const std::string changed(path);
        // The journal's own state is no change of the closing's.
        if (!vcl::IsInsideFolder(changed, ClosingJournalFolder())) {
            if (notes.Failed)
                return false;
            Looked looked = Look(notes);
            const std::string file = notes.Places.PlannedName(changed);
            if (!file.empty())
                looked.Text += PendingLine(file, planned);
            if (!looked.Text.empty() && !AppendNotes(looked.Text)) {
                notes.Failed = true;
                vcl::NoteFailedFileChange(RootFile(kNotesFile), vcl::FileChange::Write);
                return false;
            }
            TakeAsSeen(notes, looked);
            if (!file.empty()) {
                notes.Before[file] = StateOf(file);
                FileState pending;
                pending.Pending = true;
                notes.Seen[file] = pending;
            }
        }
        return notes.Previous ? notes.Previous(path, planned) : true;
    }
};

// The plan of the closing running in this process: a failure that undoes it goes by the places it began with,
// which hold even once the closing has taken the session's record away.
std::optional<ClosingJournalPlan>& LivePlan() {
    static std::optional<ClosingJournalPlan> plan;
    static const bool registered = (vcl::RegisterReset([] { plan.reset(); }), true);
    (void)registered;
    return plan;
}

void StartNoting(const ClosingJournalPlan& plan, const std::vector<std::string>& files) {
    auto notes = std::make_unique<ChangeNotes>();
    notes->Places = PlannedPlaces(files, plan.Masks);
    // What is there at the start was there before the closing: seen, not noted.
    TakeAsSeen(*notes, Look(*notes));
    notes->Previous = vcl::FileAboutToChange();
    Notes() = std::move(notes);
    vcl::FileAboutToChange() = NotingHook{};
}

// Ends the noting, giving back the hook that was there before it when no other has taken its place since.
void StopNoting() {
    if (!Notes())
        return;
    if (vcl::FileAboutToChange().target<NotingHook>())
        vcl::FileAboutToChange() = std::move(Notes()->Previous);
    Notes().reset();
}

// The changes before the journal: the hook that was there before them, and whether a note could not be written.
struct NotesBeforeJournal {
    bool Failed = false;
    std::function<bool(std::string_view, const vcl::PlannedContent&)> Previous;
};

std::unique_ptr<NotesBeforeJournal>& BeforeJournal() {
    static std::unique_ptr<NotesBeforeJournal> notes;
    static const bool registered = (vcl::RegisterReset([] { notes.reset(); }), true);
    (void)registered;
    return notes;
}

// Whether a file lies directly in the data folder, where the station files a closing saves before its journal are.
bool LiesInDataFolder(const std::string& file) {
    const std::string& data = shared::State().ProgramPaths.DataFolder;
    return !data.empty() && IsSamePlace(vcl::ExtractFileDir(file), data);
}

// Before each save or copy into the data folder ahead of the journal: the file and what it will hold, on the disk
// before the change is made. A note that cannot be written stops the closing there, as in the journal.
struct NotingBeforeJournalHook {
    bool operator()(std::string_view path, const vcl::PlannedContent& planned) const {
        NotesBeforeJournal* notes = BeforeJournal().get();
        if (!notes)
            return true;
        const std::string changed(path);
        // A deletion leaves no temporary.
        if (planned.kind != vcl::PlannedContent::Kind::Nothing && LiesInDataFolder(changed)) {
            if (notes->Failed)
                return false;
            const fs::path fresh = Beside("-nuova");
            std::error_code ec;
            fs::create_directories(fresh, ec);
            if (!AppendNotes(PendingLine(changed, planned), fresh / kNotesBeforeFile)) {
                notes->Failed = true;
                vcl::NoteFailedFileChange(ClosingJournalFolder() + "-nuova/" + kNotesBeforeFile,
                                          vcl::FileChange::Write);
                return false;
            }
        }
        return notes->Previous ? notes->Previous(path, planned) : true;
    }
};

// Ends the notes of the changes before the journal, giving back the hook that was there before them when no other
// has taken its place since; the journal being made goes with its notes, since the saves they name are done.
void StopNotingBeforeJournal() {
    if (!BeforeJournal())
        return;
    if (vcl::FileAboutToChange().target<NotingBeforeJournalHook>())
        vcl::FileAboutToChange() = std::move(BeforeJournal()->Previous);
    BeforeJournal().reset();
    std::error_code ec;
    fs::remove_all(Beside("-nuova"), ec);
}

bool ReadCount(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && at == end && value >= 0;
}

// The notes of one file: the last, and when it is pending the state noted before it and what the change was to
// leave (no file, or bytes of that size and digest; Unknown when the note does not say).
struct FileNote {
    FileState Last;
    std::optional<FileState> Before;
    enum class Leaves { Unknown, Nothing, Bytes } Planned = Leaves::Unknown;
    long long PlannedSize = 0;
    std::string PlannedDigest;
};

bool IsDigest(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The notes of each file (a line cut short by a crash, or edited, is no note).
std::map<std::string, FileNote> ReadNotes() {
    std::map<std::string, FileNote> notes;
    for (const std::string& line : LinesOf(RootFile(kNotesFile))) {
        const std::vector<std::string> f = Fields(line);
        FileState state;
        FileNote pending;
        pending.Last.Pending = true;
        if (f.size() == 2 && f[1] == "-") {
            notes[f[0]] = FileNote();
        } else if (f.size() == 3 && ReadCount(f[1], state.Size) && ReadCount(f[2], state.Time)) {
            state.Exists = true;
            notes[f[0]] = FileNote();
            notes[f[0]].Last = state;
        } else if (f.size() >= 2 && f.size() <= 4 && f[1] == "?") {
            if (f.size() == 3 && f[2] == "-")
                pending.Planned = FileNote::Leaves::Nothing;
            else if (f.size() == 4 && ReadCount(f[2], pending.PlannedSize) && IsDigest(f[3])) {
                pending.Planned = FileNote::Leaves::Bytes;
                pending.PlannedDigest = f[3];
            } else if (f.size() != 2)
                continue;
            const auto at = notes.find(f[0]);
            if (at != notes.end())
                pending.Before =
                    at->second.Last.Pending ? at->second.Before : std::optional<FileState>(at->second.Last);
            notes[f[0]] = pending;
        }
    }
    return notes;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    const std::uintmax_t sizeA = fs::file_size(a, ec);
    if (ec)
        return false;
    const std::uintmax_t sizeB = fs::file_size(b, ec);
    if (ec || sizeA != sizeB)
        return false;
    std::string x, y, pa, pb;
    return vcl::ProgramPathFromNative(a, pa) && vcl::ProgramPathFromNative(b, pb) && vcl::ReadFileBytes(pa, x) &&
           vcl::ReadFileBytes(pb, y) && x == y;
}

bool AnySamePlace(const std::string& path, const std::vector<std::string>& places) {
    return std::any_of(places.begin(), places.end(),
                       [&path](const std::string& place) { return IsSamePlace(path, place); });
}

// A copy number is a plain number of one of the journal's own copies, never a path: false for any other text
// and for a copy that is not of the kind the line keeps (a folder, a file). A copy already put back is gone.
enum class Copy { Refused, Gone, There };
Copy CopyOf(const std::string& number, bool folder) {
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos ||
        number[0] == '0')
        return Copy::Refused;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(Root() / "copie" / number, ec);
    if (!fs::exists(st))
        return Copy::Gone;
    return (folder ? fs::is_directory(st) : fs::is_regular_file(st)) ? Copy::There : Copy::Refused;
}

bool IsPlannedFolder(const ClosingJournalPlan& places, const std::string& folder, bool made) {
    if (IsStationFolderOrAbove(folder))
        return false;
    return AnySamePlace(folder, places.Folders) || (!made && AnySamePlace(folder, places.KeptFolders));
}

bool IsPlannedFile(const PlannedPlaces& places, const std::string& file) {
    std::error_code ec;
    return !file.empty() && !fs::is_directory(fs::symlink_status(Native(file), ec)) &&
           !places.PlannedName(file).empty();
}

bool IsPlannedMask(const ClosingJournalPlan& places, const std::string& folder, const std::string& mask) {
    return std::any_of(places.Masks.begin(), places.Masks.end(),
                       [&](const auto& m) { return m.second == mask && IsSamePlace(folder, m.first); });
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        std::string shown = line;
        std::replace(shown.begin(), shown.end(), '\t', ' ');
        text += "\n" + shown;
    }
    return text;
}

void ReportRefusedLines(const std::vector<std::string>& lines, const std::string& keptIn) {
    if (lines.empty())
        return;
    const std::string names = Listed(lines);
    const bool kept = !keptIn.empty();
    Report(MakeFinding(
        FindingKind::RefusedInput,
        Text3{"Queste righe del diario della chiusura interrotta non nominano un file o una cartella che la chiusura "
              "può cambiare e sono state ignorate:" +
                  names + (kept ? "\n\nIl diario con le sue copie è conservato nella cartella " + keptIn + "." : ""),
              "These lines of the interrupted closing's journal name no file or folder the closing may change and "
              "have been skipped:" +
                  names + (kept ? "\n\nThe journal with its copies is kept in the folder " + keptIn + "." : ""),
              "Ces lignes du journal de la fermeture interrompue ne nomment aucun fichier ni dossier que la "
              "fermeture peut modifier et ont été ignorées :" +
                  names +
                  (kept ? "\n\nLe journal et ses copies sont conservés dans le dossier " + keptIn + "." : "")}));
}

void ReportChangedFiles(const std::vector<std::string>& files) {
    if (files.empty())
        return;
    const std::string names = Listed(files);
    Report(MakeFinding(FindingKind::Notice,
                       Text3{"Questi files sono stati cambiati fuori dalla chiusura della sessione e sono stati "
                             "lasciati come sono:" +
                                 names,
                             "These files were changed outside the closing of the session and have been left as "
                             "they are:" +
                                 names,
                             "Ces fichiers ont été modifiés en dehors de la fermeture de la session et ont été "
                             "laissés tels quels :" +
                                 names}));
}

// Whether a name is one an atomic save gives its temporary: the prefix and six letters or digits.
bool IsSaveTemporary(const std::string& name) {
    const std::string_view prefix = vcl::kTemporaryPrefix;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Removes the temporaries of saves in `folder` and its sub-folders down to `depth` (links not followed): all of
// them, or with `latest` only those last written no later than it.
void RemoveTemporaries(const fs::path& folder, int depth, const std::optional<fs::file_time_type>& latest) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_symlink(ec))
            continue;
        if (entry.is_directory(ec)) {
            if (depth > 0)
                RemoveTemporaries(entry.path(), depth - 1, latest);
        } else if (entry.is_regular_file(ec) && IsSaveTemporary(entry.path().filename().string())) {
            const fs::file_time_type written = entry.last_write_time(ec);
            if (!latest || (!ec && written <= *latest))
                fs::remove(entry.path(), ec);
        }
    }
}

// After a crash, the temporaries its saves left where the closing writes. Its own folders (the session's, the
// destination and survey folders, the send folder of its cabinets), which nothing else writes into, lose them
// whatever their age; the folders it shares with the station (the data folder, the divers' cards, the downloads)
// lose those written up to a minute after the journal's last note, when the closing had died: a later one is
// another save's.
void RemoveTemporariesOfClosing(const ClosingJournalPlan& places, const std::vector<std::string>& ownFolders) {
    std::error_code ec;
    fs::file_time_type last = fs::last_write_time(Root() / kNotesFile, ec);
    if (ec)
        last = fs::last_write_time(Root() / kStateFile, ec);
    const std::optional<fs::file_time_type> latest =
        ec ? std::optional<fs::file_time_type>(fs::file_time_type::min()) : last + std::chrono::minutes(1);
    // The data folder holds the station files the closing writes, whether or not its session is still there.
    std::vector<std::string> own = ownFolders, others = {shared::State().ProgramPaths.DataFolder};
    for (const std::vector<std::string>* folders : {&places.Folders, &places.KeptFolders})
        own.insert(own.end(), folders->begin(), folders->end());
    for (const auto& [folder, mask] : places.Masks)
        (IsStationFolderOrAbove(folder) ? others : own).push_back(folder);
    for (const std::string& file : places.Files)
        others.push_back(vcl::ExtractFileDir(file));
    std::set<fs::path> done;
    for (const std::string& folder : own)
        if (!folder.empty() && !IsStationFolderOrAbove(folder) && done.insert(Native(folder)).second)
            RemoveTemporaries(Native(folder), 3, std::nullopt);
    for (const std::string& folder : others)
        if (!folder.empty() && !IsSamePlace(folder, "/") && done.insert(Native(folder)).second)
            RemoveTemporaries(Native(folder), 0, latest);
}

// After a crash ahead of the journal, the temporaries of the saves noted before it: in the data folder, those
// written once the notes began (give or take the file system's clock) and up to a minute after the last note,
// empty or holding what a noted save was to write. Another save's temporary, or one of another time, stays.
void RemoveTemporariesOfSavesBeforeJournal() {
    const fs::path fresh = Beside("-nuova");
    const std::string& data = shared::State().ProgramPaths.DataFolder;
    std::error_code ec;
    const fs::file_time_type last = fs::last_write_time(fresh / kNotesBeforeFile, ec);
    if (ec || data.empty())
        return;
    // The folder changed last when the notes file was made in it.
    const fs::file_time_type first = fs::last_write_time(fresh, ec);
    if (ec)
        return;
    const fs::file_time_type earliest = std::min(first, last) - std::chrono::seconds(2);
    const fs::file_time_type latest = last + std::chrono::minutes(1);
    std::set<std::pair<long long, std::string>> planned;
    for (const std::string& line : LinesOf(ClosingJournalFolder() + "-nuova/" + kNotesBeforeFile)) {
        const std::vector<std::string> f = Fields(line);
        long long size = 0;
        if (f.size() == 4 && f[1] == "?" && LiesInDataFolder(f[0]) && ReadCount(f[2], size) && IsDigest(f[3]))
            planned.emplace(size, f[3]);
    }
    if (planned.empty())
        return;
    for (const fs::directory_entry& entry : fs::directory_iterator(Native(data), ec)) {
        if (entry.is_symlink(ec) || !entry.is_regular_file(ec) || !IsSaveTemporary(entry.path().filename().string()))
            continue;
        const fs::file_time_type written = entry.last_write_time(ec);
        if (ec || written < earliest || written > latest)
            continue;
        std::string bytes;
        const bool ours = entry.file_size(ec) == 0 ||
                          (!ec && vcl::ReadFileBytes(data + "/" + entry.path().filename().string(), bytes) &&
                           planned.count({static_cast<long long>(bytes.size()), DigestOf(bytes)}) != 0);
        if (ours)
            fs::remove(entry.path(), ec);
    }
}

// The journal's state line rewritten, its session lines kept.
bool SetJournalState(const char* stateLine) {
    std::vector<std::string> lines = LinesOf(RootFile(kStateFile));
    if (lines.empty())
        return false;
    lines[0] = stateLine;
    std::string state;
    for (const std::string& line : lines)
        state += line + "\r\n";
    return vcl::WriteFileAtomic(RootFile(kStateFile), state);
}

}  // namespace

ChangesBeforeJournal::ChangesBeforeJournal() {
    StopNotingBeforeJournal();
    if (shared::State().ProgramPaths.DataFolder.empty())
        return;
    // What a crash left of an earlier one, should no reading of the journal have come between.
    RemoveTemporariesOfSavesBeforeJournal();
    std::error_code ec;
    fs::remove_all(Beside("-nuova"), ec);
    auto notes = std::make_unique<NotesBeforeJournal>();
    notes->Previous = vcl::FileAboutToChange();
    BeforeJournal() = std::move(notes);
    vcl::FileAboutToChange() = NotingBeforeJournalHook{};
}

ChangesBeforeJournal::~ChangesBeforeJournal() {
    StopNotingBeforeJournal();
}

NotesFaultPoint& InjectedNotesFaults() {
    static NotesFaultPoint faults;
    static const bool registered = (vcl::RegisterReset([] { faults = NotesFaultPoint(); }), true);
    (void)registered;
    return faults;
}

std::string ClosingJournalFolder() {
    return shared::State().ProgramPaths.DataFolder + "/.pelagor-chiusura";
}

JournalFacts ReadClosingJournal() {
    if (shared::State().ProgramPaths.DataFolder.empty())
        return {};
    std::error_code ec;
    // A journal still being made changed nothing yet but the saves noted before it, whose temporaries go with it;
    // one being ended is done with.
    RemoveTemporariesOfSavesBeforeJournal();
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
    if (lines.size() >= 5)
        facts.Kind = lines[4] == kSendsNothing ? ClosingKind::SendsNothing
                     : lines[4] == kListed     ? ClosingKind::Listed
                                               : ClosingKind::Unknown;
    return facts;
}

bool BeginClosingJournal(const ClosingJournalPlan& plan) {
    // Without a data folder there is no session, and no place of the program's own for the journal.
    if (shared::State().ProgramPaths.DataFolder.empty())
        return false;
    // The saves before the journal are done: from here on the journal notes every change.
    StopNotingBeforeJournal();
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
                              plan.OperatorFolder + "\r\n" + (plan.SendsNothing ? kSendsNothing : kListed) + "\r\n";
    const std::string freshFolder = ClosingJournalFolder() + "-nuova/";
    ok = ok && vcl::WriteFileAtomic(freshFolder + kManifestFile, manifest) &&
         vcl::WriteFileAtomic(freshFolder + kStateFile, state);
    if (ok) {
        fs::rename(fresh, Root(), ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove_all(fresh, ec);
    else {
        StartNoting(plan, std::vector<std::string>(kept.begin(), kept.end()));
        LivePlan() = plan;
    }
    return ok;
}

bool RecordClosingJournal() {
    // The noting goes on: a write that fails after this still undoes the closing (`ReopenClosingJournal`).
    return SetJournalState(kRecorded);
}

void UndoClosingJournal() {
    if (Notes())
        if (const Looked looked = Look(*Notes()); !looked.Text.empty())
            AppendNotes(looked.Text);
    StopNoting();
    std::error_code ec;
    const fs::path copies = Root() / "copie";
    const std::vector<std::string> state = LinesOf(RootFile(kStateFile));
    // The places come from the station itself, for the session the journal names; a journal folder that is a link
    // is no journal of the program's.
    const bool own = !fs::is_symlink(Root(), ec) && !fs::is_symlink(copies, ec);
    const std::string sessionName = own && state.size() >= 2 ? state[1] : std::string();
    const std::optional<ClosingJournalPlan> live = std::move(LivePlan());
    LivePlan().reset();
    const bool ownRun = live && !sessionName.empty() && live->SessionName == sessionName;
    ClosingJournalPlan places = ownRun ? *live : PlacesOfClosing(sessionName);
    const std::map<std::string, FileNote> notes = ReadNotes();
    // A file holds what the closing last left in it, or, for a change noted pending, what it held before that change
    // or what the change was to leave: anything else was written by someone else.
    const auto writtenByClosing = [&notes](const std::string& file, const FileState& now) {
        const auto at = notes.find(file);
        if (at == notes.end())
            return false;
        const FileNote& note = at->second;
        if (!note.Last.Pending)
            return note.Last == now;
        if (note.Before && *note.Before == now)
            return true;
        std::string bytes;
        switch (note.Planned) {
            case FileNote::Leaves::Unknown:
                return true;
            case FileNote::Leaves::Nothing:
                return !now.Exists;
            case FileNote::Leaves::Bytes:
                return now.Exists && now.Size == note.PlannedSize && vcl::ReadFileBytes(file, bytes) &&
                       DigestOf(bytes) == note.PlannedDigest;
        }
        return false;
    };
    std::vector<std::string> refused, changed;
    std::vector<std::vector<std::string>> fileLines;
    const std::vector<std::string> lines = LinesOf(RootFile(kManifestFile));
    // The folders first: the session's folder put back brings back the divers' lists that name their files.
    // Each step holds when repeated: a copy already put back is gone from the journal and is not touched again.
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        if (f.empty() || (f.size() == 1 && f[0].empty()))
            continue;
        if (f[0] != "D" && f[0] != "A") {
            fileLines.push_back(f);
            continue;
        }
        const bool made = f[0] == "A";
        if (f.size() != (made ? 2u : 3u) || !IsPlannedFolder(places, f[1], made) ||
            (!made && CopyOf(f[2], true) == Copy::Refused)) {
            refused.push_back(line);
            continue;
        }
        const fs::path original = Native(f[1]);
        if (!made) {
            if (CopyOf(f[2], true) == Copy::There)
                PutTreeBack(copies / f[2], original);
        } else if (fs::is_directory(fs::symlink_status(original, ec))) {
            fs::remove_all(original, ec);
        }
    }
    if (!ownRun)
        places = PlacesOfClosing(sessionName);
    const PlannedPlaces plannedFiles(places.Files, places.Masks);
    std::set<std::string> keptFiles;
    for (const std::vector<std::string>& f : fileLines)
        if (f.size() == 3 && f[0] == "F")
            keptFiles.insert(f[1]);
    for (const std::vector<std::string>& f : fileLines) {
        std::string line = f[0];
        for (std::size_t i = 1; i < f.size(); ++i)
            line += "\t" + f[i];
        const bool kept = f[0] == "F" && f.size() == 3, made = f[0] == "N" && f.size() == 2;
        const bool masked = f[0] == "G" && f.size() == 3;
        if (masked
                ? !IsPlannedMask(places, f[1], f[2])
                : (!kept && !made) || !IsPlannedFile(plannedFiles, f[1]) ||
                      (kept && CopyOf(f[2], false) == Copy::Refused)) {
            refused.push_back(line);
            continue;
        }
        const fs::path original = Native(f[1]);
        if (kept) {
            if (CopyOf(f[2], false) == Copy::Gone)
                continue;
            // Put back what the closing changed or took away; a file changed after it stays as it is.
            const FileState now = StateOf(f[1]);
            if (!now.Exists || SameBytes(copies / f[2], original) || writtenByClosing(f[1], now))
                PutFileBack(copies / f[2], original);
            else
                changed.push_back(f[1]);
        } else if (made) {
            const FileState now = StateOf(f[1]);
            if (!fs::is_regular_file(fs::symlink_status(original, ec)))
                continue;
            if (writtenByClosing(f[1], now))
                fs::remove(original, ec);
            else if (notes.count(f[1]) != 0)
                changed.push_back(f[1]);
        } else {
            // Only the files the closing made: one that another program made there since only matches the mask.
            for (const std::string& name : vcl::ListFolder(f[1], f[2])) {
                const std::string file = vcl::IncludeTrailingPathDelimiter(f[1]) + name;
                if (keptFiles.count(file) != 0)
                    continue;
                const FileState now = StateOf(file);
                if (writtenByClosing(file, now))
                    fs::remove(Native(file), ec);
                else if (notes.count(file) != 0)
                    changed.push_back(file);
            }
        }
    }
    // A crash leaves the temporaries of the saves it cut off; a failure in this run left none.
    if (!ownRun)
        RemoveTemporariesOfClosing(places, {});
    // A journal with lines it could not trust may hold the only copy of files of a data folder that was moved:
    // its copies are kept, out of the next start's way, rather than dropped.
    const std::string keptIn = refused.empty() ? std::string() : SetClosingJournalAside();
    ReportRefusedLines(refused, keptIn);
    ReportChangedFiles(changed);
    if (keptIn.empty())
        EndClosingJournal();
}

std::string SetClosingJournalAside() {
    StopNoting();
    LivePlan().reset();
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(Root(), ec)))
        return {};
    NowTexts();
    const std::string stem = ClosingJournalFolder() + "-" + shared::State().DateTimeTexts.FileNameStamp;
    std::string aside = stem;
    for (int n = 2; fs::exists(fs::symlink_status(Native(aside), ec)) && n < 100; ++n)
        aside = stem + " (" + std::to_string(n) + ")";
    fs::rename(Root(), Native(aside), ec);
    return ec ? std::string() : aside;
}

void EndClosingJournal() {
    StopNoting();
    LivePlan().reset();
    std::error_code ec;
    const fs::path finished = Beside("-finita");
    fs::remove_all(finished, ec);
    fs::rename(Root(), finished, ec);
    fs::remove_all(finished, ec);
}

void RemoveTemporariesOfRecordedClosing(const JournalFacts& facts) {
    const std::string& data = shared::State().ProgramPaths.DataFolder;
    std::vector<std::string> own;
    // The journal's own word names them: taken only inside the data folder, where the sessions are.
    for (const std::string* folder : {&facts.SessionFolder, &facts.OperatorFolder})
        if (!folder->empty() && !data.empty() && LiesInsideFolder(*folder, data) && !IsStationFolderOrAbove(*folder))
            own.push_back(*folder);
    RemoveTemporariesOfClosing(PlacesOfClosing(facts.SessionName), own);
}

bool ReopenClosingJournal() {
    return SetJournalState(kOpen);
}

}  // namespace research
