#include "research/closing/ClosingPlaces.h"

#include <algorithm>

#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "import/roads/DiveFormServices.h"
#include "research/closing/SessionCabinet.h"
#include "research/diver/PersonalPassword.h"
#include "research/records/ListedNames.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

std::vector<std::string> ListLines(const std::string& file) {
    vcl::TStringList list;
    std::vector<std::string> lines;
    if (!file.empty() && vcl::FileExists(file) && common::LoadStationLines(file, list))
        for (int i = 0; i < list.Count(); ++i)
            if (!list[i].empty())
                lines.push_back(list[i]);
    return lines;
}

// The folders a diver's listed recordings may lie in: his own, and for each attached file its folder and the one
// its DL7 copies go to. None of them is a station folder or above one.
std::vector<std::string> RecordingPlaces(const std::string& diverFolder, const std::string& computerList) {
    std::vector<std::string> places = {diverFolder};
    for (const std::string& attached : ListLines(computerList))
        for (const std::string& folder : {vcl::ExtractFileDir(attached), imports::Dl7CopyFolder(attached)})
            if (!folder.empty())
                places.push_back(folder);
    places.erase(std::remove_if(places.begin(), places.end(), IsStationFolderOrAbove), places.end());
    return places;
}

bool LiesDirectlyInOne(const std::string& file, const std::vector<std::string>& places) {
    const std::string parent = vcl::ExtractFileDir(file);
    return std::any_of(places.begin(), places.end(),
                       [&parent](const std::string& place) { return IsSamePlace(parent, place); });
}

}  // namespace

bool IsStationFolderOrAbove(const std::string& folder) {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    // The root is above every folder (and no folder test takes it for a folder).
    if (folder.empty() || IsSamePlace(folder, "/"))
        return true;
    for (const std::string* station : {&p.DataFolder, &p.UserProgramFolder})
        if (!station->empty() && (IsSamePlace(folder, *station) || LiesInsideFolder(*station, folder)))
            return true;
    return false;
}

ClosingJournalPlan PlanOfClosing(const Sessione& session, const std::vector<std::string>& keys,
                                 const std::string& destination, const std::string& base, bool existingOnly) {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    ClosingJournalPlan plan;
    plan.SessionName = session.SessionName;
    plan.SessionFolder = session.SessionFolder;
    plan.OperatorFolder = session.BaseFolder;
    plan.Folders = {session.SessionFolder, vcl::ExcludeTrailingPathDelimiter(destination),
                    vcl::JoinPath(p.SurveyBaseFolder, "Cartella rilevamenti")};
    // The session's own files of the data folder too: a failure after the closing is recorded still undoes it.
    for (const std::string* file :
         {&p.ErrorReportFile, &p.ClosedSessionListFile, &p.LastClosedSessionFile, &p.LastClosedSessionReport,
          &p.CabFileListFile, &p.NameListFile, &p.DiveLogbookFile, &p.SurveyLogbookFile, &p.SessionFile,
          &p.WebSessionFile, &p.DiverListFile, &p.ProfileListFile, &p.DiveSiteListFile})
        plan.Files.push_back(*file);
    for (const std::string* file : {&p.DiveLogbookFile, &p.SurveyLogbookFile}) {
        if (file->empty())
            continue;
        plan.Files.push_back(vcl::ChangeFileExt(*file, ".xml"));
        const std::string stem = vcl::ChangeFileExt(vcl::ExtractFileName(*file), "");
        plan.Masks.emplace_back(vcl::ExtractFileDir(*file), stem + " *.xml");
        plan.Masks.emplace_back(vcl::ExtractFileDir(*file), "Riepilogo dati * xml *.txt");
    }
    if (!base.empty())
        plan.Masks.emplace_back(base, CabinetBaseName(session.SessionName) + "(*).cab");
    const auto exists = [existingOnly](const std::string& file) { return !existingOnly || vcl::FileExists(file); };
    for (const std::string& key : keys) {
        if (!vcl::IsSafeFileName(key) || key.find("..") != std::string::npos)
            continue;
        if (!p.DataFolder.empty()) {
            plan.Files.push_back(p.DataFolder + "/Sub " + key + ".txt");
            plan.Files.push_back(DiverPasswordFilePath(key));
        }
        if (!p.DiverFilesFolder.empty())
            plan.Files.push_back(p.DiverFilesFolder + "/Sub " + key + ".vcf");
        const std::string folder = session.SessionFolder + "/" + key + "/";
        const std::string computerList = folder + "Elenco dei files di computer sub.txt";
        const std::vector<std::string> places = RecordingPlaces(folder, computerList);
        // The recordings are only copied: the dive-computer and DL7 files may be merged, converted or deleted.
        for (const std::string& list : {computerList, folder + "Elenco dei files in formato KelDL7.txt"}) {
            for (const std::string& file : ListLines(list)) {
                if (!exists(file) || !LiesDirectlyInOne(file, places))
                    continue;
                plan.Files.push_back(file);
                // The converted copies the diver's file deletion takes away with a dive-computer file.
                const std::string stem = vcl::ChangeFileExt(file, "");
                for (const char* ending : {".csv", ".CSV", "$PRO.CSV", "$NOT.CSV", "$DGE.CSV"})
                    if (exists(stem + ending))
                        plan.Files.push_back(stem + ending);
                // The copy a DL7 file gets before its first change: the closing's merge may make it.
                plan.Files.push_back(stem + ".bkp");
            }
        }
    }
    return plan;
}

ClosingJournalPlan PlacesOfClosing(const std::string& sessionName) {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    CollectedFindings quiet;
    const Sessione session{Sessione::OpenOnly{}};
    if (!session.Loaded || sessionName.empty() || session.SessionName != sessionName || session.SessionFolder.empty())
        return {};
    // The send folder as the closing found it: it made the file before it began.
    vcl::TStringList last;
    std::string base;
    if (vcl::FileExists(p.LastFolderFile) && common::LoadStationLines(p.LastFolderFile, last) && last.Count() > 0)
        base = last[0];
    const std::vector<std::string> keys = ListLines(p.DiverListFile);
    const std::string destination =
        base.empty() ? std::string() : vcl::IncludeTrailingPathDelimiter(base) + session.SessionName;
    ClosingJournalPlan plan = PlanOfClosing(session, keys, destination, base, false);
    // An archived session is updated in place: its folder may be put back, never removed.
    if (!p.SessionsRootFolder.empty())
        plan.KeptFolders.push_back(vcl::IncludeTrailingPathDelimiter(p.SessionsRootFolder) + session.SessionName);
    return plan;
}

}  // namespace research
