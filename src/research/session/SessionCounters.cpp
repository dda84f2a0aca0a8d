// The session's counters of groups, divers and planned dives, the last dive point, the deletion of its groups,
// planned dives and printed files, and the two questions of the dive planning.
#include <algorithm>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "profile/simulation/PlannedDive.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/DiverSelection.h"
#include "research/planning/Gruppo.h"
#include "research/planning/ImmersioneProgrammata.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace research {

namespace {

// The counters are kept as text inside the record's values, so every reading converts here and
// every writing goes back through IntToStr.
int Count(const RecordValues& v, std::size_t i) {
    return StoredTextToInt(v[i], "");
}

// Two dots in a row anywhere in the path count, even inside a file name: "a..b.pdf" is refused
// too. Such a file merely stays on disk, while a path climbing out of its folder is not followed.
bool HasParentStep(const std::string& path) {
    return path.find("..") != std::string::npos;
}

// A listed printed file is deleted only when it is a file right inside the print folder.
bool InsidePrintFolder(const std::string& path) {
    const std::string& folder = shared::State().ProgramPaths.PrintFolder;
    // The file's own directory is compared, so a file in a subfolder of the print folder does not
    // match. The trailing delimiter is dropped on both sides, which makes "X/Print/" and "X/Print"
    // equal. With no print folder set, nothing is allowed.
    return !folder.empty() && !HasParentStep(path) &&
           vcl::ExcludeTrailingPathDelimiter(vcl::ExtractFileDir(path)) == vcl::ExcludeTrailingPathDelimiter(folder);
}

// A listed temporary file is deleted only when it is the ".xml" the program writes beside a profile.
bool ProgramXmlBesideProfile(const std::string& path) {
    // The profile must still be there: "dive1.xml" passes only while "dive1.gfs" exists in the
    // same folder. The letter case of the extension does not matter.
    return !HasParentStep(path) && vcl::AnsiSameText(vcl::ExtractFileExt(path), ".xml") &&
           vcl::FileExists(vcl::ChangeFileExt(path, ".gfs"));
}

// Each line of the list is taken as one full path and deleted only if the given test accepts it;
// empty lines and files already gone are passed over. The list file itself is left to the caller,
// and a list that cannot be loaded deletes nothing.
template <class Allowed>
void DeleteListedFiles(const std::string& listFile, Allowed allowed) {
    vcl::TStringList lines;
    if (!common::LoadStationLines(listFile, lines))
        return;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string path = lines[i];
        if (!path.empty() && vcl::FileExists(path) && allowed(path))
            vcl::DeleteFile(path);
    }
}

}  // namespace

// Copies the site found by the dive planning into values 7 to 11 of the session record. Unlike the
// counter methods it does not load the record first, so it works on the values already in memory.
void Sessione::SetLastPoint() {
    const DiveSiteValues& site = Planning().DiveSiteResult;
    RecordValues& v = table.values;
    v[7] = site.Latitude;
    v[8] = site.Longitude;
    v[10] = site.Landmarks;
    v[11] = site.Place;
    v[9] = site.AltitudeText;
    // The altitude is kept as a bare number: "120 mt" becomes "120". A text without the unit is
    // stored unchanged.
    const std::size_t unit = v[9].find(" mt");
    if (unit != std::string::npos)
        v[9] = v[9].substr(0, unit);
    // An incomplete point is not written by this method: one empty field among the five leaves it
    // in memory only.
    if (!v[7].empty() && !v[8].empty() && !v[9].empty() && !v[10].empty() && !v[11].empty())
        Save();
}

// Loads first so that the count comes from the stored record, and saves the new count before the
// group is built. With 4 groups stored, the count becomes 5, the current group number is the
// three-digit form of 5, and group 5 is constructed.
void Sessione::AddGroup() {
    Load();
    const int n = Count(table.values, 4);
    table.values[4] = vcl::IntToStr(n + 1);
    State().CurrentGroupNumber = ThreeDigitNumber(Count(table.values, 4));
    Save();
    Gruppo group(n + 1);
}

void Sessione::RemoveGroup() {
    Load();
    // The count stops at 1 here: removing from a session with one group leaves "1". Only
    // DeleteAllGroups brings it to 0.
    table.values[4] = vcl::IntToStr(std::max(Count(table.values, 4) - 1, 1));
    State().CurrentGroupNumber = ThreeDigitNumber(Count(table.values, 4));
    Save();
}

void Sessione::AddDiver() {
    Load();
    const int n = Count(table.values, 5);
    table.values[5] = vcl::IntToStr(n + 1);
    Save();
    // The count before the addition is tested, so the notice comes with the sixth diver and not
    // again with the seventh. It is advice only: the new count has already been saved.
    if (n == 5)
        Report(MakeFinding(FindingKind::Notice,
                           Text3{"E' consigliabile non inserire più di sei sub nella stessa sessione di raccolta dati.",
                                 "It is advisable not to insert more than six divers in the same data collection "
                                 "session.",
                                 "Il est conseillé de ne pas insérer plus de six plongeurs dans la meme session de "
                                 "récolte des données."}));
}

void Sessione::RemoveDiver() {
    Load();
    // Divers may go down to none, unlike groups, whose count stops at 1.
    table.values[5] = vcl::IntToStr(std::max(Count(table.values, 5) - 1, 0));
    Save();
}

void Sessione::AddPlannedDive() {
    Load();
    const int n = Count(table.values, 6);
    table.values[6] = vcl::IntToStr(n + 1);
    Save();
    // The dive takes the number just saved: with 2 planned dives stored, this builds number 3.
    // Saving comes first, so the stored count already covers the dive when its constructor runs.
    ImmersioneProgrammata dive(n + 1);
}

// The last planned dive is the one whose number equals the stored count, which is why the record
// is loaded before the dive is built.
void Sessione::AddSelectedDiversToLastPlannedDive() {
    Load();
    ImmersioneProgrammata dive(Count(table.values, 6));
    dive.AddSelectedDivers();
}

void Sessione::DeleteAllPlannedDives() {
    Load();
    const int n = Count(table.values, 6);
    // Numbering starts at 0 here, so with a count of 3 the dives 0, 1, 2 and 3 are handled, and
    // dive 0 is handled even when the count is 0.
    for (int i = 0; i <= n; ++i)
        ImmersioneProgrammata(i).DeleteFile();
    // The counter is cleared after the files: if the work stops halfway, the stored count still
    // covers the dives that remain.
    table.values[6] = "0";
    Save();
}

void Sessione::DeleteAllGroups() {
    Load();
    const int n = Count(table.values, 4);
    for (int i = 1; i <= n; ++i)
        Gruppo(i).DeleteFile();
    table.values[4] = "0";
    Save();
    for (const std::string* file : {&GroupsListFile, &GroupsTreeFile})
        if (!file->empty() && vcl::FileExists(*file))
            vcl::DeleteFile(*file);
}

// Works from the inside out: listed files, then the lists, then the folder, which can be removed
// only when empty. Without a print list it returns at once and leaves the temporary list and the
// folder alone.
void Sessione::DeletePrintFolder() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    if (p.PrintListFile.empty() || !vcl::FileExists(p.PrintListFile))
        return;
    // The list has to be read before it is deleted, since it is what names the files; the same
    // holds for the temporary list below.
    DeleteListedFiles(p.PrintListFile, InsidePrintFolder);
    vcl::DeleteFile(p.PrintListFile);
    if (!p.TempListFile.empty() && vcl::FileExists(p.TempListFile)) {
        DeleteListedFiles(p.TempListFile, ProgramXmlBesideProfile);
        vcl::DeleteFile(p.TempListFile);
    }
    if (p.PrintFolder.empty())
        return;
    // Windows keeps its thumbnail cache under this name. It is in no list of ours to rely on, and
    // left behind it would keep the folder from being empty.
    const std::string thumbs = p.PrintFolder + "/Thumbs.db";
    if (vcl::FileExists(thumbs))
        vcl::DeleteFile(thumbs);
    // Files that were not listed, or that the folder test refused, are still inside and make the
    // removal fail; the user is then told to remove the folder by hand.
    if (vcl::DirectoryExists(p.PrintFolder) && !vcl::RemoveDir(p.PrintFolder)) {
        const std::string& f = p.PrintFolder;
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"La cartella " + f +
                                     " non è stata cancellata in quanto non è vuota.\nPuò comunque essere rimossa "
                                     "manualmente.",
                                 "The folder " + f +
                                     " it has not been erased in how much is not empty.\nIt can however to be "
                                     "removed manually.",
                                 "Le dossier " + f +
                                     " n’a pas été effacé car il n’est pas vide.\n\nIl peut cependant etre effacé "
                                     "manuellement."}));
    }
}

// Clears the printed files only: the list, the temporary files and the folder stay, unlike in
// DeletePrintFolder.
void DeletePrintedFiles() {
    const std::string& list = shared::State().ProgramPaths.PrintListFile;
    if (!list.empty() && vcl::FileExists(list))
        DeleteListedFiles(list, InsidePrintFolder);
}

bool Sessione::AllDiversValidated() {
    bool result = true;
    std::string names;
    const std::string& listFile = shared::State().ProgramPaths.DiverListFile;
    vcl::TStringList keys;
    if (!listFile.empty() && vcl::FileExists(listFile) && common::LoadStationLines(listFile, keys)) {
        // The smallest limit wins: a count of 7 with 5 lines in the list checks 5 divers, so no
        // index goes past the end of the list.
        const int taken = std::min({DiverCount, 255, keys.Count()});
        for (int i = 0; i < taken; ++i) {
            // The constructor takes no key; the diver is chosen through this shared slot, so it
            // must be set before the object is built. After the loop the slot still holds the last
            // diver checked.
            shared::State().CurrentDiverSlots.DiverKey = keys[i];
            Subacqueo diver;
            if (!State().Diver.CurrentDiverValidated) {
                result = false;
                names += diver.DisplayName + ", ";
            }
        }
    }
    if (!result && !shared::State().DiagnosticMode) {
        // Each name was added with ", " after it, so "A, B, " loses its last two characters and
        // becomes "A, B.". A false result means at least one name was added, so the subtraction
        // cannot go below zero.
        const std::string list = names.substr(0, names.size() - 2) + ".";
        Report(MakeFinding(
            FindingKind::Notice,
            Text3{"Non tutti i sub hanno ancora convalidato i propri dati personali, e precisamente:\n" + list +
                      "\n\nSollecitare tutti i sub a convalidare quanto prima i propri dati.\n\nLa programmazione di "
                      "nuove immersioni può comunque essere effettuata.",
                  "All the diver still checked the own personal data, and just:\n" + list +
                      "\n\nTo speed up all the diver to validate the how many before own data.\n\nThe programming of "
                      "new dives can however be carried out.",
                  "Tous les plongeurs n’ont pas encore validé leurs données personnelles, et en particulier:\n" + list +
                      "\n\nDemander à tous les plongeurs de valider au plus tot leurs données.\n\nLa programmation "
                      "de nouvelles plongées peut cependant etre effectuée."}));
    }
    return result;
}

bool Sessione::LastPlannedDiveHasProfile() const {
    // With no planned dive there is none lacking a profile, so the answer is true. The count is
    // the member's present value; nothing is loaded here.
    if (PlannedDiveCount <= 0)
        return true;
    return !ImmersioneProgrammata(PlannedDiveCount).ProfileFile.empty();
}

void Sessione::AppendToLinks(const std::string& text) {
    if (LinksFile.empty() || !vcl::FileExists(LinksFile))
        return;
    vcl::TStringList lines;
    // The whole file is rewritten below, so a failed load must stop here: saving would replace the
    // existing links with the new line alone. A missing links file is not created.
    if (!common::LoadStationLines(LinksFile, lines))
        return;
    lines.Add(text);
    if (!lines.SaveToFile(LinksFile))
        ReportFileNotSaved(LinksFile);
}

}  // namespace research
