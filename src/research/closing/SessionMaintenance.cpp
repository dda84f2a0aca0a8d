/*
 * Rebuilds a closed session's diver records, dive forms and day forms from its summary files, so
 * that the session can be worked on again. OfferClosedSessionUpdate gets a summary from
 * PrepareNextSessionToUpdate, raises ModifyingClosedSession and hands the file to
 * UnpackSessionSummary, which lowers the flag when it refuses the folder. The session's dates,
 * base code and operator come from the folder name and go into State(). The summaries must be
 * plain while they are read; they are scrambled as the last step, after links.txt has marked the
 * session as unpacked.
 */
#include "research/closing/SessionMaintenance.h"

#include <filesystem>
#include <system_error>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "research/closing/ClosingHooks.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/records/LineScrambler.h"
#include "research/records/ResearchState.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

constexpr const char* kDiverSummary = "Riepilogo dati dei sub.txt";

void Diagnostic(const std::string& text) {
    if (shared::State().DiagnosticMode)
        ShowInformation(text);
}

bool Digits(const std::string& text, size_t from, size_t count) {
    if (text.size() < from + count)
        return false;
    for (size_t i = from; i < from + count; ++i) {
        if (!vcl::IsDigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// yyyy-mm-dd, exactly.
bool IsIsoDate(const std::string& text) {
    // The length test comes first because positions 4 and 7 are read without another check.
    return text.size() == 10 && Digits(text, 0, 4) && text[4] == '-' && Digits(text, 5, 2) && text[7] == '-' &&
           Digits(text, 8, 2);
}

// hh:mm at the start of the value.
bool IsClockTime(const std::string& text) {
    // Text after the fifth character is accepted, so "09:30:00" passes. DiveFormFile needs this
    // shape when it cuts out the hour and the minutes.
    return text.size() >= 5 && Digits(text, 0, 2) && text[2] == ':' && Digits(text, 3, 2);
}

// Whether `path` lies inside `root`, compared by whole path components after "." and ".." are resolved.
bool IsUnder(const std::string& path, const std::string& root) {
    if (root.empty())
        return false;
    std::error_code ec;
    // weakly_canonical also takes a path whose last parts do not exist. On an error the place is
    // unknown, which counts as outside.
    const auto a = std::filesystem::weakly_canonical(vcl::NativePath(path), ec);
    if (ec)
        return false;
    const auto b = std::filesystem::weakly_canonical(vcl::NativePath(root), ec);
    // A bare root such as "/" is refused, since it would take in the whole drive.
    if (ec || b == b.root_path())
        return false;
    auto i = a.begin();
    for (auto j = b.begin(); j != b.end(); ++j, ++i) {
        if (j->empty())
            continue;
        // With root /a/s, the path /a/s2/x stops here at s2 against s, where a plain text prefix
        // would have matched.
        if (i == a.end() || *i != *j)
            return false;
    }
    return i != a.end();
}

// OfferClosedSessionUpdate raises the flag before unpacking begins, so a refusal has to lower it.
// Outside diagnostic mode this happens without a message.
void StopUpdate(const std::string& diagnostic) {
    Diagnostic(diagnostic);
    State().Closing.ModifyingClosedSession = false;
}

// The first line stands for the whole file: an opening quote means plain text, and a file that
// starts otherwise is left alone, so that scrambled lines are not scrambled twice. With
// ScrambleRecords off the file stays plain.
void Rescramble(const std::string& file) {
    vcl::TStringList lines;
    if (!vcl::FileExists(file) || !common::LoadStationLines(file, lines) || lines.Count() == 0 || lines[0].empty() ||
        lines[0][0] != '"' || !shared::State().OptionFlags.ScrambleRecords)
        return;
    for (int i = 0; i < lines.Count(); ++i)
        lines.Put(i, CriptoLinea(lines[i]));
    lines.SaveToFile(file);
}

void WriteOneLine(const std::string& file, const std::string& line) {
    vcl::WriteFileAtomic(file, line + "\r\n");
}

// For key K, 2023-05-14 and 09:30 the result is K/2023-05-14 09-30-00.txt below the folder, which
// must already end in a separator. The colon becomes a hyphen because Windows file names cannot
// hold one. Check the time with IsClockTime first: substr throws on a text shorter than three
// characters.
std::string DiveFormFile(const std::string& folder, const std::string& key, const std::string& date,
                         const std::string& time) {
    return folder + key + "/" + date + " " + time.substr(0, 2) + "-" + time.substr(3, 2) + "-00.txt";
}

}  // namespace

// Looks at one list entry per call. If that entry is missing on disk or already unpacked, the
// operator is asked at once and the next entry waits for a later call.
std::string PrepareNextSessionToUpdate() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    std::string chosen;
    if (vcl::DirectoryExists(p.SessionsRootFolder)) {
        vcl::TStringList list;
        if (vcl::FileExists(p.SessionsToUpdateFile) && common::LoadStationLines(p.SessionsToUpdateFile, list) &&
            list.Count() > 0) {
            const std::string line = list[0];
            if (vcl::FileExists(line)) {
                // A links.txt beside the summary marks a session that was unpacked before; it is
                // passed over without a message.
                if (!vcl::FileExists(vcl::ExtractFilePath(line) + "links.txt"))
                    chosen = line;
            } else {
                ShowInformation(Slots("Il file " + line + " non esiste.", "The file don't exists " + line + ".",
                                      "Le fichier " + line + " n'existe pas."));
            }
            // The entry goes whether it was usable or not, so a bad line cannot block those behind
            // it.
            list.Delete(0);
            list.SaveToFile(p.SessionsToUpdateFile);
        }
    }
    // Only a listed name or the operator's own choice is unpacked, never a name left in the dialog earlier.
    if (!chosen.empty())
        return chosen;
    std::string picked;
    if (ClosingHooks().ChooseSessionSummary)
        picked = ClosingHooks().ChooseSessionSummary(p.SessionsRootFolder);
    else
        NoWindowInstalled("ChooseSessionSummary");
    // A cancelled dialog gives an empty text and so an empty result. The text may stand anywhere
    // in the path here; UnpackSessionSummary compares the exact file name.
    return picked.find("Riepilogo dati dei sub") != std::string::npos ? picked : std::string();
}

void UnpackSessionSummary(const std::string& summaryFile) {
    shared::SharedState& shared = shared::State();
    const shared::ProgramPaths& p = shared.ProgramPaths;
    SessionClosingState& c = State().Closing;
    if (vcl::ExtractFileName(summaryFile) != kDiverSummary || !shared.DiagnosticMode) {
        StopUpdate(std::string("Not \"") + kDiverSummary + "\" file.");
        return;
    }
    const std::string folder = vcl::ExtractFilePath(summaryFile);
    // The forms and lists below are written under this folder, so it must lie inside the sessions
    // root before anything is touched.
    if (!IsUnder(folder, p.SessionsRootFolder)) {
        StopUpdate("Not \"" + p.SessionsRootFolder + "\" directory.");
        return;
    }
    const std::string name = vcl::ExtractFileName(vcl::ExcludeTrailingPathDelimiter(folder));
    // The fixed positions fit a name like "2023-05-14 09-30-00 2023-05-15 AB01 Rossi": date and
    // time in 0-18, second date in 20-29, base code in 31-34, operator from 36. At least 37
    // characters keep these reads in range.
    if (name.size() < 37 || name[13] != '-' || name[19] != ' ' || name[30] != ' ' || name[35] != ' ') {
        StopUpdate("Not correct directory name.");
        return;
    }
    State().PresetSessionDateTime = name.substr(0, 19);
    State().PresetSessionDate = name.substr(20, 10);
    const std::string base = name.substr(31, 4);
    const std::string op = name.substr(36);
    if (!base.empty())
        State().OperatorBaseCode = base;
    if (!op.empty())
        State().OperatorName = op;
    const std::string rebuiltList = vcl::ChangeFileExt(p.DiverListFile, ".eli");
    const auto enableCancel = [](bool on) {
        if (ClosingHooks().EnableDiverDialogCancel)
            ClosingHooks().EnableDiverDialogCancel(on);
        else
            NoWindowInstalled(on ? "TPagesDlgMod.CancelBtn enabled" : "TPagesDlgMod.CancelBtn disabled");
    };
    // An unpacked session keeps its forms as they are, so corrections already made there are not
    // overwritten from the summary.
    if (vcl::FileExists(folder + "links.txt")) {
        Diagnostic("File \"links.txt\" already exists.");
        if (vcl::FileExists(rebuiltList))
            vcl::DeleteFile(rebuiltList);
        enableCancel(true);
        c.ModifyingClosedSession = false;
        return;
    }
    if (!vcl::FileExists(summaryFile))
        return;
    vcl::TStringList divers;
    common::LoadStationLines(summaryFile, divers);
    if (divers.Count() > 0 && (divers[0].empty() || divers[0][0] != '"')) {
        StopUpdate(std::string("Not decript \"") + kDiverSummary + "\" file.");
        return;
    }
    vcl::TStringList keys;
    for (int i = 0; i < divers.Count(); ++i) {
        std::vector<std::string> v = SummaryValues(divers[i]);
        // Value 14 is the highest one read for the key, hence at least 15 values.
        if (v.size() < 15)
            continue;
        const std::string key = RebuiltDiverKey(v[6], v[7], v[14]);
        if (key.empty())
            continue;
        // The rebuilt diver keeps his own password; one without a file gets the marker of no password.
        if (ReadDiverPasswordFile(key).empty())
            WriteDiverPasswordFile(key, kNoPersonalPassword);
        std::string line = divers[i];
        // The second column must carry the rebuilt key: "a", "OLD", "x" becomes "a", "NEW", "x".
        // The rest is copied from the second TAB on, and there is none when the key is the last
        // column.
        if (v[1] != key) {
            const size_t firstTab = line.find('\t');
            const size_t secondTab = firstTab == std::string::npos ? std::string::npos : line.find('\t', firstTab + 1);
            if (firstTab != std::string::npos)
                line = line.substr(0, firstTab + 1) + "\"" + key + "\"" +
                       (secondTab == std::string::npos ? std::string() : line.substr(secondTab));
        }
        WriteOneLine(vcl::JoinPath(p.DataFolder, "Sub " + key + ".txt"), line);
        keys.Add(key);
    }
    keys.SaveToFile(rebuiltList);
    enableCancel(false);

    const std::string dives = folder + "Riepilogo dati delle immersioni.txt";
    vcl::TStringList diveLines;
    if (vcl::FileExists(dives))
        common::LoadStationLines(dives, diveLines);
    vcl::TStringList logbooks;
    struct Listed {
        std::string key, form;
    };
    std::vector<Listed> listed;
    for (int i = 0; i < diveLines.Count(); ++i) {
        const std::string& line = diveLines[i];
        const std::vector<std::string> v = SummaryValues(line);
        if (v.size() < 7)
            continue;
        const std::string& key = v[0];
        // The key becomes a folder name and the date and time a file name, so a line with an unfit
        // value is skipped before a path is built from it.
        if (key.empty() || key.find("..") != std::string::npos || !vcl::IsSafeFileName(key) || !IsIsoDate(v[2]) ||
            !IsClockTime(v[6]))
            continue;
        // The raw values keep their quotes.
        std::vector<std::string> raw;
        size_t start = 0;
        while (true) {
            const size_t tab = line.find('\t', start);
            raw.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        // The first two columns give way to one empty quoted value, so column 2 of the summary
        // becomes column 1 of the form. Column 73 is emptied; its logbook names are taken from the
        // summary line below.
        std::string form = "\"\"";
        for (size_t j = 2; j < raw.size(); ++j)
            form += "\t" + (j == 73 || j == 86 ? std::string("\"\"") : raw[j]);
        const std::string diverFolder = folder + key;
        const std::string formFile = DiveFormFile(folder, key, v[2], v[6]);
        if (vcl::DirectoryExists(diverFolder))
            WriteOneLine(formFile, CriptoLinea(form));
        if (v.size() > 73) {
            for (const std::string& logbook : LogbookNames(v[73])) {
                if (!vcl::IsSafeFileName(logbook))
                    continue;
                const std::string path = diverFolder + "/" + logbook;
                if (vcl::FileExists(path)) {
                    logbooks.Add(path);
                    // One entry per logbook found, so a dive with two logbooks lists its form
                    // twice and the forms keep step with the logbook paths.
                    listed.push_back({key, formFile});
                }
            }
        }
    }
    if (logbooks.Count() > 0)
        logbooks.SaveToFile(vcl::JoinPath(p.DataFolder, "Elenco dei logbooks.eli"));
    // Neighbouring entries with the same key make one file: A, A, B gives A.eli with two lines and
    // B.eli with one. This counts on a diver's dives standing together in the summary.
    for (size_t i = 0; i < listed.size();) {
        vcl::TStringList run;
        size_t j = i;
        for (; j < listed.size() && listed[j].key == listed[i].key; ++j)
            run.Add(listed[j].form);
        run.SaveToFile(folder + listed[i].key + ".eli");
        i = j;
    }

    const std::string days = folder + "Riepilogo dati delle schede giornaliere.txt";
    vcl::TStringList dayLines;
    if (vcl::FileExists(days))
        common::LoadStationLines(days, dayLines);
    for (int i = 0; i < dayLines.Count(); ++i) {
        const std::string& line = dayLines[i];
        const std::vector<std::string> v = SummaryValues(line);
        if (v.size() < 3 || !vcl::IsSafeFileName(v[0]) || v[0].find("..") != std::string::npos || !IsIsoDate(v[2]))
            continue;
        const size_t first = line.find('\t');
        const size_t second = first == std::string::npos ? std::string::npos : line.find('\t', first + 1);
        // Same layout as the dive form: the text from the second TAB on is kept, TAB included,
        // behind an empty first value.
        const std::string form = "\"\"" + (second == std::string::npos ? std::string() : line.substr(second));
        if (vcl::DirectoryExists(folder + v[0]))
            WriteOneLine(folder + v[0] + "/" + v[2] + ".eli", CriptoLinea(form));
    }

    Rescramble(folder + "iscrizione.txt");
    // Written after the forms, so a run broken off earlier does not leave the session marked as
    // unpacked.
    if (!vcl::FileExists(folder + "links.txt"))
        vcl::WriteFileAtomic(folder + "links.txt", "");
    // These come last because the steps above read the summaries as plain text.
    for (const char* file : {"record.txt", kDiverSummary, "Riepilogo dati delle immersioni.txt",
                             "Riepilogo dati delle schede giornaliere.txt"})
        Rescramble(folder + file);
}

void OfferClosedSessionUpdate() {
    SessionClosingState& c = State().Closing;
    if (!shared::State().OptionFlags.ModifyClosedSessionAllowed || !c.SessionFromWorkflow || c.ModifyingClosedSession)
        return;
    // Cleared before the choice, so the offer is not repeated when the operator picks nothing.
    c.SessionFromWorkflow = false;
    const std::string next = PrepareNextSessionToUpdate();
    if (next.empty())
        return;
    // Must precede the unpacking, which lowers the flag on a refusal; raised afterwards, it would
    // stay on for a refused session.
    c.ModifyingClosedSession = true;
    UnpackSessionSummary(next);
}

}  // namespace research
