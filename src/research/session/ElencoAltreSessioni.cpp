/*
 * Parks the open data collection session under a name and brings a parked one back, by renaming
 * its record and its divers list between fixed paths and paths that carry the name. The
 * open-sessions list names the parked records, and is brought back in line with the files after
 * each move. A marker file holds the name while a session is being parked, so that OfferResume can
 * finish a parking that was cut short. One member buffer serves the list operations: it is loaded,
 * changed, saved and cleared within each of them, so its content must not be relied on between
 * calls.
 */
#include "research/session/ElencoAltreSessioni.h"

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "research/records/ResearchState.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

std::function<std::string(const SessionChooserRequest&)>& SessionChooserHook() {
    static std::function<std::string(const SessionChooserRequest&)> hook;
    // The reset is registered once, on the first call. It reaches the hook without a capture
    // because the hook is static too.
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

// The name becomes part of a file name in the data folder, so separators and ".." are refused:
// with them the path could lead elsewhere. Empty names and blanks at either end are refused as
// well.
bool IsValidParkedSessionName(const std::string& name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        return false;
    if (name.find("..") != std::string::npos)
        return false;
    for (char c : name) {
        // Without the cast a signed char such as 0xE0 would be negative, fall below 0x20 and make
        // accented names invalid.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

}  // namespace research

namespace {

const Text3 kCountCaption = {"Numero della sessioni aperte|", "Number of the open sessions|",
                             "Nombre de sessions ouvertes|"};
const Text3 kNamesCaption = {"Nomi della sessioni aperte|", "Names of the open sessions|",
                             "Noms de sessions ouvertes|"};

const shared::ProgramPaths& Paths() {
    return shared::State().ProgramPaths;
}

void ReportRenameFailed(const std::string& path) {
    Report(MakeFinding(FindingKind::FailedOperation, "Rename file " + path + " not succeed."));
}

void ReportRefusedName(const std::string& name) {
    Report(MakeFinding(FindingKind::RefusedInput,
                       Text3{"Il nome \"" + name + "\" non può essere usato per una sessione.",
                             "The name \"" + name + "\" cannot be used for a session.",
                             "Le nom \"" + name + "\" ne peut pas être utilisé pour une session."}));
}

// Moves `from` to `to` unless `to` exists: an open file is never replaced by a parked one, nor the reverse.
void MoveIfPresent(const std::string& from, const std::string& to) {
    // A missing source is only reported, not returned, so callers look at the files afterwards to
    // learn what really moved.
    if (!vcl::FileExists(from)) {
        Report(
            MakeFinding(FindingKind::FailedOperation, "Not possible rename the file " + from + " because not exists."));
        return;
    }
    if (!vcl::RenameFile(from, to))
        ReportRenameFailed(from);
}

}  // namespace

std::string ElencoAltreSessioni::ParkedSessionFile(const std::string& name) {
    return Paths().DataFolder + "/Sessione di raccolta dati " + name + ".txt";
}

std::string ElencoAltreSessioni::ParkedDiversListFile(const std::string& name) {
    return Paths().DataFolder + "/Elenco dei sub " + name + ".txt";
}

// Takes a snapshot of the list for display: the count as text and the names, each ended by a line
// break. A missing list is created empty and counts as "0". The later operations change the file
// but not this snapshot.
ElencoAltreSessioni::ElencoAltreSessioni() {
    buffer_.SetSorted(true);
    table.fieldCount = 2;
    table.captions[0] = Slots(kCountCaption);
    table.captions[1] = Slots(kNamesCaption);
    table.shown[0] = table.shown[1] = 1;
    const std::string& file = Paths().OpenSessionListFile;
    if (vcl::FileExists(file)) {
        LoadList();
        table.values[0] = vcl::IntToStr(buffer_.Count());
        for (const std::string& name : buffer_.Lines())
            table.values[1] += name + "\n";
    } else {
        buffer_.Clear();
        if (!file.empty())
            vcl::WriteFileAtomic(file, "");
        table.values[0] = "0";
    }
    ParkedCount = table.values[0];
}

void ElencoAltreSessioni::LoadList() {
    buffer_.Clear();
    common::LoadStationLines(Paths().OpenSessionListFile, buffer_);
}

// An empty list is stored as no file at all. The buffer is cleared even when saving failed, so
// LoadList must run before the next lookup.
void ElencoAltreSessioni::SaveList() {
    const std::string& file = Paths().OpenSessionListFile;
    if (buffer_.Count() > 0) {
        if (!buffer_.SaveToFile(file))
            Report(MakeFinding(FindingKind::FailedOperation,
                               Text3{"Impossibile registrare il file \"" + file + "\".",
                                     "It is not possible to save the file \"" + file + "\".",
                                     "Ce n'est pas possible enregistrer le fichier \"" + file + "\"."}));
    } else if (vcl::FileExists(file)) {
        vcl::DeleteFile(file);
    }
    buffer_.Clear();
}

// The parked record on disk decides: a listed name without a record is removed, an unlisted one
// with a record is added, and in the other two cases the names stay as they are.
void ElencoAltreSessioni::KeepListedOnlyIfParked(const std::string& name) {
    LoadList();
    const int at = buffer_.IndexOf(name);
    const bool parked = vcl::FileExists(ParkedSessionFile(name));
    if (at >= 0 && !parked)
        buffer_.Delete(at);
    else if (at < 0 && parked)
        buffer_.Add(name);
    SaveList();
}

// Returns true only when the record has really moved to its parked name. The steps run in the
// order list, marker, renames, marker removal, so an interruption during the renames leaves the
// marker behind for OfferResume.
bool ElencoAltreSessioni::SuspendCurrentSession(const std::string& name) {
    if (!research::IsValidParkedSessionName(name)) {
        ReportRefusedName(name);
        return false;
    }
    LoadList();
    // Must be settled before SaveList, which clears the buffer. A name already listed ends the
    // call with the session still open.
    const bool added = buffer_.IndexOf(name) < 0;
    if (added)
        buffer_.Add(name);
    SaveList();
    if (!added)
        return false;
    // A parked record left under this name is never replaced: it stays listed, and this session stays open.
    if (vcl::FileExists(ParkedSessionFile(name))) {
        ReportRenameFailed(Paths().SessionFile);
        return false;
    }
    const std::string& marker = Paths().NewSessionFile;
    if (!vcl::WriteFileAtomic(marker, name + "\r\n")) {
        ReportRenameFailed(Paths().SessionFile);
        // Nothing has been renamed yet and no parked record has this name, so this takes the new
        // entry out of the list again.
        KeepListedOnlyIfParked(name);
        return false;
    }
    RenameSessionFiles();
    vcl::DeleteFile(marker);
    // A record that could not be moved stays the open session: the list does not name it.
    KeepListedOnlyIfParked(name);
    // Both conditions are needed: if there was no open record to begin with, its absence alone
    // would look like success.
    if (vcl::FileExists(Paths().SessionFile) || !vcl::FileExists(ParkedSessionFile(name)))
        return false;
    research::State().ResumedSessionName = name;
    return true;
}

// Takes the name from the first line of the marker rather than from a parameter, so the same code
// serves a fresh parking and one picked up again. If the earlier run had already moved the record,
// the open record is absent and the divers list still follows.
void ElencoAltreSessioni::RenameSessionFiles() {
    const std::string& marker = Paths().NewSessionFile;
    if (!vcl::FileExists(marker))
        return;
    vcl::TStringList lines;
    common::LoadStationLines(marker, lines);
    const std::string name = lines.Count() > 0 ? lines[0] : std::string();
    if (name.empty())
        return;
    if (!research::IsValidParkedSessionName(name)) {
        ReportRefusedName(name);
        return;
    }
    MoveIfPresent(Paths().SessionFile, ParkedSessionFile(name));
    // The divers list follows its record only: a record that stayed open keeps its divers.
    if (vcl::FileExists(Paths().SessionFile))
        return;
    MoveIfPresent(Paths().DiverListFile, ParkedDiversListFile(name));
}

// Shows the names read by the constructor, not the list as it stands now.
void ElencoAltreSessioni::ShowOpenSessions() {
    const std::string& names = table.values[1];
    if (!names.empty()) {
        ShowInformation(Slots(
            "Altre sessioni che non sono state ancora completate:\n" + names +
                "Devi prima completare questa sessione oppure eliminarla per poter aprire una sessione non ancora "
                "completata.",
            "Other not completed sessions:\n" + names +
                "You have before to complete or eliminate this session to open one not completed session.",
            "Autres sessions qui n’ont pas été encore remplies:\n" + names +
                "Vous devez d'abord complèter cette session ou bien l'éliminer afin de pouvoir ouvrir une session "
                "encore non remplie."));
    } else {
        ShowInformation(Slots("Non ci sono altre sessioni non completate.",
                              "Not there are other sessions not completed.",
                              "Il n’y a pas d’autres sessions non remplies."));
    }
}

// Offers the listed names through the installed window and moves the chosen session's files back
// to the open paths. An empty answer leaves everything parked.
void ElencoAltreSessioni::ChooseSessionToResume() {
    research::SessionChooserRequest request;
    LoadList();
    request.Items = buffer_.Lines();
    buffer_.Clear();
    if (request.Items.empty())
        return;
    request.Width = 450;
    // (450 - 210) / 2 = 120, equal margins on both sides of a width of 210.
    request.ButtonsLeft = (request.Width - 210) / 2;
    const std::string count = vcl::IntToStr(static_cast<int>(request.Items.size()));
    if (request.Items.size() > 1) {
        request.Caption = Slots("Puoi selezionare una di queste " + count + " sessioni non completate",
                                "You can select one of the " + count + " not completed sessions",
                                "Vous pouvez sélectionner une de ces " + count + " sessions non remplies");
    } else {
        request.Caption = Slots("Puoi aprire questa sessione non completata", "You can open this not completed session",
                                "Vous pouvez ouvrir cette session non remplie");
        request.Text = request.Items[0];
    }
    request.Hint = Slots(
        "Sessione di raccolta dati non completata|Seleziona una delle sessioni di raccolta dati non completate "
        "per completarla ora oppure premi il pulsante \"Nuova\"",
        "Data collection session not completed|It selects one of the data collection sessions to complete it "
        "now or press the \"New\"",
        "Session de récolte des données non remplie|Sélectionnez une des sessions de récolte des donées non "
        "remplies afin de la remplir maintenant ou cliquez sur \"Nouvelle\"");
    if (!research::SessionChooserHook()) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the session chooser."));
        return;
    }
    const std::string chosen = research::SessionChooserHook()(request);
    if (chosen.empty())
        return;
    // The list is read afresh after the window closes; a choice no longer in it is dropped without
    // a message.
    LoadList();
    const int i = buffer_.IndexOf(chosen);
    if (i < 0) {
        buffer_.Clear();
        return;
    }
    // Copied, because the buffer is cleared on the next line.
    const std::string name = buffer_[i];
    buffer_.Clear();
    if (!research::IsValidParkedSessionName(name)) {
        ReportRefusedName(name);
        return;
    }
    research::State().ResumedSessionName = name;
    // The record moves first and the divers list second, so a failure of the second step has to
    // undo the first.
    if (!vcl::RenameFile(ParkedSessionFile(name), Paths().SessionFile)) {
        ReportRenameFailed(ParkedSessionFile(name));
    } else {
        // An empty divers list made while no session was open holds nothing: the parked one takes its place.
        const std::string& divers = Paths().DiverListFile;
        if (vcl::FileExists(divers) && vcl::FileSize(divers) == 0)
            vcl::DeleteFile(divers);
        // A session parked without a divers list is still resumed; only a list that exists and
        // cannot be moved counts as a failure.
        if (vcl::FileExists(ParkedDiversListFile(name)) && !vcl::RenameFile(ParkedDiversListFile(name), divers)) {
            ReportRenameFailed(ParkedDiversListFile(name));
            // Without its divers the session is not resumed: its record goes back beside them, still parked.
            if (vcl::RenameFile(Paths().SessionFile, ParkedSessionFile(name)))
                research::State().ResumedSessionName.clear();
        }
    }
    // After a successful move the parked record is gone and the name leaves the list; if the
    // record is still parked, the name stays.
    KeepListedOnlyIfParked(name);
}

// Only the list entry goes; the parked record and divers list are not touched. Removing the last
// name deletes the list file through SaveList.
void ElencoAltreSessioni::RemoveSession(const std::string& name) {
    if (!vcl::FileExists(Paths().OpenSessionListFile))
        return;
    LoadList();
    const int at = buffer_.IndexOf(name);
    if (at >= 0)
        buffer_.Delete(at);
    SaveList();
}

// Finishes an interrupted parking first, since that may still move the open record away, and
// offers a parked session only when no record is open afterwards.
void ElencoAltreSessioni::OfferResume() {
    const std::string& marker = Paths().NewSessionFile;
    if (vcl::FileExists(marker)) {
        vcl::TStringList lines;
        common::LoadStationLines(marker, lines);
        // Read before the marker is deleted, because the list is corrected after that.
        const std::string name = lines.Count() > 0 ? lines[0] : std::string();
        RenameSessionFiles();
        vcl::DeleteFile(marker);
        if (research::IsValidParkedSessionName(name))
            KeepListedOnlyIfParked(name);
    }
    if (vcl::FileExists(Paths().SessionFile))
        return;
    // A text comparison that works for counts without leading zeros: "1" and "12" sort after "0",
    // while "0" does not.
    if (ParkedCount > "0")
        ChooseSessionToResume();
}
