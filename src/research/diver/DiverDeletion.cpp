/*
 * Deletes a diver's lists, forms, profiles and folder, with or without first copying the files to
 * be kept into an archive folder. DeleteDiver asks, takes him off the lists and clears without
 * archiving; DeleteFiles archives unless the session itself is being deleted; both go through
 * DeleteWorkingFiles. Where a list names the files to clear, it is read before it is deleted. The
 * slots for the current dive and day form are shared state and move along with the loops. Surveys
 * and cabinet entries are left to hooks that must be installed beforehand.
 */
#include "research/diver/DiverDeletion.h"

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportState.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/planning/DiverSelection.h"
#include "research/records/ListedNames.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

bool Exists(const std::string& path) {
    return !path.empty() && vcl::FileExists(path);
}

void DeleteIfThere(const std::string& path) {
    if (Exists(path))
        vcl::DeleteFile(path);
}

// The lines are copied out, so a caller may delete or rewrite the list file while it goes through
// them.
std::vector<std::string> ListLines(const std::string& path) {
    vcl::TStringList list;
    std::vector<std::string> lines;
    if (Exists(path) && common::LoadStationLines(path, list))
        for (int i = 0; i < list.Count(); ++i)
            lines.push_back(list[i]);
    return lines;
}

// The messages of the file deletion are short English texts whatever the language.
void DeleteOrTell(const std::string& path, const std::string& failure) {
    if (Exists(path) && !vcl::DeleteFile(path))
        ShowInformation(failure);
}

// The flag is handed on unread: 0 for attached files and recordings, 1 for DL7 files. Without the
// hook the request goes to NoWindowInstalled instead.
void AddToCabinet(const std::string& file, const std::string& destination, int flag) {
    const std::string& base = Disposal().CabinetBaseFolder;
    if (DisposalHooks().AddFileToCabinet)
        DisposalHooks().AddFileToCabinet(base, file, destination, flag);
    else
        NoWindowInstalled("AddFileToCabinet " + file + " " + destination + " " + std::to_string(flag));
}

// Files the conversion of an attached file leaves beside it.
const char* const kConvertedEndings[] = {".CSV", "$PRO.CSV", "$NOT.CSV", "$DGE.CSV"};
// Attached files that are themselves the text export of another program: their ".csv" is the file itself.
const char* const kKeptCsvMarks[] = {"profil_no", "init_no", "min_profil", "min_init", "profil.csv", "init.csv"};

// For "/d/a.zxu" the stem is "/d/a", and "a.csv", "a.CSV", "a$PRO.CSV", "a$NOT.CSV" and
// "a$DGE.CSV" are deleted where they exist.
void DeleteConvertedCopies(const std::string& f) {
    const std::string stem = vcl::ChangeFileExt(f, "");
    const std::string csv = stem + ".csv";
    if (vcl::FileExists(csv)) {
        // A mark in the name ends the whole function, not just the step for ".csv": where file
        // names ignore case, the ending ".CSV" below would reach the same file.
        for (const char* mark : kKeptCsvMarks)
            if (f.find(mark) != std::string::npos)
                return;
        DeleteOrTell(csv, "Not erased file " + csv);
    }
    for (const char* ending : kConvertedEndings)
        DeleteOrTell(stem + ending, "Not erased file " + stem + ending);
}

}  // namespace

// One state for the whole program, made at the first call. The second static registers the reset
// just once; the reset puts the defaults back into the same object, so references taken earlier
// stay valid.
DiverDisposalState& Disposal() {
    static DiverDisposalState state;
    static const bool registered = (vcl::RegisterReset([] { state = DiverDisposalState(); }), true);
    (void)registered;
    return state;
}

// Built like Disposal. After a reset the hooks are empty again, and the calls fall back to
// NoWindowInstalled until they are installed anew.
DiverDisposalHooks& DisposalHooks() {
    static DiverDisposalHooks hooks;
    static const bool registered = (vcl::RegisterReset([] { hooks = DiverDisposalHooks(); }), true);
    (void)registered;
    return hooks;
}

// The question stands before the deletions, so a No returns with none of them done. After it come
// the lists, the enrolment, the working files, the folder and at last the call to the session.
void Subacqueo::DeleteDiver() {
    Sessione session{Sessione::OpenOnly{}};
    // The key comes from the shared slots, not from what this object held; the diver list line,
    // the password path and some messages below depend on it.
    DiverKey = shared::State().CurrentDiverSlots.DiverKey;
    if (!AskQuestion(Slots("Vuoi veramente cancellare i dati del sub " + DisplayName + "?",
                           "Do you want really to cancel the diver data's " + DisplayName + "?",
                           "Voulez-vous vraiment effacer les informations sur le plongeur " + DisplayName + "?")))
        return;
    if (!NewDiver) {
        const auto removeLine = [](const std::string& path, const std::string& line) {
            vcl::TStringList list;
            if (!Exists(path) || !common::LoadStationLines(path, list))
                return;
            // The key must match exactly (the list's own search ignores case).
            for (int i = 0; i < list.Count(); ++i)
                if (list[i] == line) {
                    // Deleting moves the later lines up, so the loop stops at once; a second line
                    // with the same key would stay.
                    list.Delete(i);
                    break;
                }
            list.SaveToFile(path);
        };
        removeLine(shared::State().ProgramPaths.DiverListFile, DiverKey);
        removeLine(session.GroupsListFile, ListEntry);
    }
    // A complete enrolment stays, so that a later enrolment of the same diver finds it.
    if (Exists(RecordFile) && !Complete && vcl::DeleteFile(RecordFile)) {
        // Reached only when the record was incomplete and its deletion worked, so card and
        // password stay with a record that stays.
        DeleteIfThere(VCardFile);
        const std::string password = DiverPasswordFilePath(DiverKey);
        if (Exists(password) && vcl::DeleteFile(password))
            ShowInformation(
                Slots("Tutti i dati del sub " + DisplayName + " sono stati irreversibilmente eliminati.",
                      "All the diver data's " + DisplayName + " irreversibly they were eliminated.",
                      "Toutes les informations sur le plongeur " + DisplayName + " ont été définitivement éliminées."));
    }
    DeleteIfThere(DataBlockFile);
    // Outside a session close nothing is archived or put into a cabinet.
    DeleteWorkingFiles(false);
    // DeleteWorkingFiles has already tried to remove the folder. If it is still there and cannot
    // be removed now either, the user is told.
    if (!DiverFolder.empty() && vcl::DirectoryExists(DiverFolder) && !vcl::RemoveDir(DiverFolder))
        ShowInformation(Slots("La cartella relativa al sub " + DiverKey +
                                  " non è stata cancellata in quanto non è vuota.\n\nPuò comunque essere rimossa "
                                  "manualmente.",
                              "The relative folder to the diver " + DiverKey +
                                  " it has not been erased in how much is not empty.\n\nIt can however be removed "
                                  "manually.",
                              "Le dossier relatif au plongeur " + DiverKey +
                                  " n’a pas été effacé car il n’est pas vide.\n\nIl peut toutefois etre effacé "
                                  "manuellement."));
    session.RemoveDiver();
}

// Archives by default; while the session itself is being deleted the files go without a copy.
void Subacqueo::DeleteFiles() {
    DeleteWorkingFiles(!Disposal().SessionBeingDeleted);
}

// With archive true, copies are made before the deletions, and FilesKeptBack tells afterwards
// whether one failed. It is cleared first, so that it speaks of this run alone.
void Subacqueo::DeleteWorkingFiles(bool archive) {
    DayFormState& slots = DayForms();
    FilesKeptBack = false;
    DeleteIfThere(DataBlockFile);

    for (const std::string& p : ListLines(PlannedDivesListFile)) {
        const std::string form = ListedFileInFolder(DiverFolder, p, ".txt", PlannedDivesListFile);
        if (form.empty())
            continue;
        slots.CurrentDiveFormFile = form;
        if (vcl::FileExists(form)) {
            // The surveys go before the form, while the path handed to the hook still names an
            // existing file.
            if (DisposalHooks().DeleteSurveys)
                DisposalHooks().DeleteSurveys(form, DiverKey);
            else
                NoWindowInstalled("DeleteResearcherSurveys " + form + " " + DiverKey);
            DeleteOrTell(form, "Cancellation done not succeed");
        }
        DeleteOrTell(DiverFolder + "/Dati " + p + ".txt", "Cancellation done not succeed");
        const std::string profile = DiverFolder + "/" + p + ".gfs";
        if (vcl::FileExists(profile)) {
            DeleteOrTell(profile, "Cancellation Gfs done not succeed");
            DeleteOrTell(vcl::ChangeFileExt(profile, ".xml"), "Cancellation Xml done not succeed");
        }
    }
    DeleteIfThere(PlannedDivesListFile);
    DeleteIfThere(DoneDivesListFile);

    for (const std::string& g : ListLines(DayFormsListFile)) {
        const std::string form = ListedFileInFolder(DiverFolder, g, ".txt", DayFormsListFile);
        if (form.empty())
            continue;
        slots.CurrentDayFormFile = form;
        DeleteIfThere(form);
    }
    DeleteIfThere(DayFormsListFile);

    // The parts are joined without a separator, so SessionArchiveFolder must end in one itself.
    const std::string archiveFolder = Disposal().SessionArchiveFolder + DiverKey + "/";
    // Attached files, their ".gfs" profiles and DL7 files need the diver's consent as well;
    // profile texts and Doppler recordings depend on archive alone.
    const bool archiveAttached = archive && ConsentGiven;
    // A working file goes only once its archive copy is made: a failed copy keeps it for another close.
    const auto archiveThenDelete = [&](const std::string& file, const std::string& copy, bool copied) {
        if (!vcl::FileExists(file))
            return;
        // A diver without consent has no archive folder yet, but his profile texts are archived all the same.
        if (copied && !vcl::DirectoryExists(archiveFolder))
            vcl::ForceDirectories(archiveFolder);
        // With no copy asked for, the file goes straight to the deletion; with one, a failure
        // returns before it.
        if (copied && !CopyFileChecked(file, copy)) {
            FilesKeptBack = true;
            return;
        }
        vcl::DeleteFile(file);
    };
    // Copies and leaves the original where it is, unlike archiveThenDelete.
    const auto archiveCopy = [&](const std::string& file, const std::string& copy) {
        if (!CopyFileChecked(file, copy))
            FilesKeptBack = true;
    };
    for (const std::string& f : ListLines(ComputerFilesListFile)) {
        if (archiveAttached) {
            if (!vcl::DirectoryExists(archiveFolder))
                vcl::ForceDirectories(archiveFolder);
            AddToCabinet(f, DiverKey, 0);
            archiveCopy(f, archiveFolder + vcl::ExtractFileName(f));
            DeleteConvertedCopies(f);
        }
        FileAggiunto attached(f);
        attached.LoadSelectedProfiles();
        if (Disposal().AttachedProfilesOption) {
            const std::string folder = vcl::ExtractFilePath(f);
            // The names are read after LoadSelectedProfiles and by reference, so nothing called
            // inside the loops may change that list.
            const auto& profiles = imports::State().Main.AttachedFileList;
            for (const std::string& n : profiles) {
                if (n.empty())
                    continue;
                archiveThenDelete(folder + n + ".gfs", archiveFolder + n + ".gfs", archiveAttached);
                const std::string text = folder + n + ".txt";
                // A text of size 0 is deleted without a copy.
                archiveThenDelete(text, archiveFolder + n + ".txt", archive && FileSizeOf(text) > 0);
                DeleteIfThere(folder + "SmartTrak " + n + ".txt");
                DeleteIfThere(folder + n + ".xml");
                const std::string dl7 = folder + n + ".zxl";
                if (vcl::FileExists(dl7) && archiveAttached) {
                    AddToCabinet(dl7, DiverKey, 1);
                    // The archive name gains the key: n = "p1" and key "K" give "p1 K.zxl", the
                    // same name the link below ends in.
                    if (!CopyFileChecked(dl7, archiveFolder + n + " " + DiverKey + ".zxl")) {
                        FilesKeptBack = true;
                        // Going on to the next profile skips the link and the deletion, so the
                        // ".zxl" stays in its folder and no link names a copy that was not made.
                        continue;
                    }
                    // Where the DL7 file lies once the closed session is unpacked for an update; the links file
                    // is sent, so it names the fixed folder as the program writes it everywhere.
                    Sessione session{Sessione::OpenOnly{}};
                    session.AppendToLinks("C:\\Cartella\\" + session.SessionName + "\\" + DiverKey + "\\" + n + " " +
                                          DiverKey + ".zxl");
                }
                DeleteIfThere(dl7);
            }
            // The profiles themselves are not sent: only their texts and DL7 files stay in the archive.
            for (const std::string& n : profiles)
                if (!n.empty())
                    DeleteIfThere(archiveFolder + n + ".gfs");
        }
        attached.DeleteRecordFile();
    }
    DeleteIfThere(ComputerFilesListFile);

    for (const std::string& w : ListLines(DopplerFilesListFile)) {
        if (archive) {
            if (!vcl::DirectoryExists(archiveFolder))
                vcl::ForceDirectories(archiveFolder);
            AddToCabinet(w, DiverKey, 0);
            archiveCopy(w, archiveFolder + vcl::ExtractFileName(w));
        }
        FileAggiunto recording(w);
        recording.DeleteRecordFile();
    }
    DeleteIfThere(DopplerFilesListFile);
    DeleteIfThere(Dl7FilesListFile);
    DeleteIfThere(SurfaceIntervalsListFile);
    // A folder that still holds a file of the user's stays.
    if (!DiverFolder.empty() && vcl::DirectoryExists(DiverFolder))
        vcl::RemoveDir(DiverFolder);
}

// Rewrites the list with the lines that must stay. Of three days whose second form cannot be
// deleted, the list keeps that one line; when all go, the list file stays, without lines.
void Subacqueo::DeleteAllDayForms() {
    // Without this return the save at the end would make a list file where there was none.
    if (!Exists(DayFormsListFile))
        return;
    // A day form that could not be deleted stays listed: unlisted, it would be neither shown nor exported.
    vcl::TStringList kept;
    for (const std::string& g : ListLines(DayFormsListFile)) {
        const std::string form = ListedFileInFolder(DiverFolder, g, ".txt", DayFormsListFile);
        if (form.empty()) {
            kept.Add(g);
            continue;
        }
        DayForms().CurrentDayFormFile = form;
        // A form that is already gone drops out of the list.
        if (Exists(form) && !vcl::DeleteFile(form))
            kept.Add(g);
    }
    if (!kept.SaveToFile(DayFormsListFile))
        ReportFileNotSaved(DayFormsListFile);
}

// A line is dropped only when its form exists, has no dives and can be deleted. Unlike in
// DeleteAllDayForms, a day whose form file is missing stays listed.
void Subacqueo::DeleteDayFormsWithoutDives() {
    if (!Exists(DayFormsListFile))
        return;
    std::vector<std::string> days = ListLines(DayFormsListFile);
    vcl::TStringList kept;
    for (const std::string& g : days) {
        const std::string form = ListedFileInFolder(DiverFolder, g, ".txt", DayFormsListFile);
        if (form.empty()) {
            kept.Add(g);
            continue;
        }
        // ModuloGiorno is built without a path, so the slot must name this day's form first.
        DayForms().CurrentDayFormFile = form;
        if (vcl::FileExists(form)) {
            ModuloGiorno day;
            if (!day.CheckDayHasDives() && vcl::DeleteFile(form))
                continue;
        }
        kept.Add(g);
    }
    if (!kept.SaveToFile(DayFormsListFile))
        ReportFileNotSaved(DayFormsListFile);
}

}  // namespace research
