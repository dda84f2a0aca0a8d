/*
 * Opens the species checklist for a survey while leaving the windows behind replaceable functions.
 * OpenSurveyChecklist first settles the organism folder, because the archive path it sets is what
 * the catalogue load reads, and calls the checklist hook last, when the recorded organisms are in
 * the shared state.
 */
#include "observations/SpeciesChecklistHooks.h"

#include "common/FileChecks.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/OrganismArchive.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace observations {

// Returned by reference so that a window can install itself by assignment; until then the initial
// function reports a failed operation.
std::function<void(ChecklistKind, const std::string&)>& OpenChecklistHook() {
    static std::function<void(ChecklistKind, const std::string&)> hook = [](ChecklistKind, const std::string&) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the species checklist."));
    };
    return hook;
}

std::function<void()>& OpenSurveyNotesHook() {
    static std::function<void()> hook = [] {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the survey notes."));
    };
    return hook;
}

void PrepareOrganismFolder() {
    SurveySpecies& s = State().Species;
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    // A set archive path marks the work as done. When the feature is off or the base folder is
    // empty nothing is set, so a later call can still do it.
    if (!s.OrganismArchiveFile.empty() || !shared::State().OptionFlags.SurveyFeature || paths.SurveyBaseFolder.empty())
        return;
    s.OrganismFolder = paths.SurveyBaseFolder + "/Cartella rilevamenti/Cartella organismi";
    s.OrganismArchiveFile = s.OrganismFolder + "/Organism.xml";
    vcl::ForceDirectories(s.OrganismFolder);
    const std::string shipped = paths.ProgramFolder + "Organism.xml";
    // An archive already in the survey folder is kept, never replaced by the program's copy.
    if (!vcl::FileExists(s.OrganismArchiveFile) && vcl::FileExists(shipped))
        CopyFileChecked(shipped, s.OrganismArchiveFile);
}

void OpenSurveyChecklist(ChecklistKind kind) {
    SurveySpecies& s = State().Species;
    PrepareOrganismFolder();
    s.Recorded = SplitRecordedOrganisms(kind == ChecklistKind::Flora ? s.Survey.FloraText : s.Survey.FaunaText);
    LoadOrganismArchive(s.OrganismArchiveFile, s.Species, OpenSurveyNotesHook());
    OpenChecklistHook()(kind, s.SpeciesGroupFilter);
}

}  // namespace observations
