/*
 * Walks the groups of the open session and, by yes/no questions, gives those with members a new
 * planned dive or a place in the last one registered. The dialogs leave their answers in global
 * state and Sessione's methods take no arguments, so the dialogs have to run before a dive is
 * added. Flags in the planning and closing states tell the workflow how to go on, while the
 * returned PlanningRun tells the window whether to close. A run that finds a profile in progress
 * only hands the planning back.
 */
#include "research/planning/SessionPlanning.h"

#include "common/DateCheck.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/PlannedDive.h"
#include "research/planning/Gruppo.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/GlobalState.h"

using namespace common;
using namespace profile;

namespace research {

// The hooks are built on first use and returned by reference, so the application installs its
// dialogs by assigning to the members.
PlanningDialogHooks& PlanningDialogs() {
    static PlanningDialogHooks hooks;
    return hooks;
}

SessionPlanningState& SessionPlanning() {
    static SessionPlanningState state;
    // The initializer runs once, so the reset is registered a single time however often the state
    // is asked for. The lambda needs no capture because the state is static.
    static const bool registered = [] {
        vcl::RegisterReset([] { state = SessionPlanningState(); });
        return true;
    }();
    (void)registered;
    return state;
}

std::string SameDiveQuestion(const std::string& group, const std::string& names) {
    return Slots(
        "Vuoi registrare la stessa immersione programmata anche per il gruppo " + group + " composto da " + names + "?",
        "Do you want to use this planned dive for the group " + group + " (" + names + ")?",
        "Voulez-vous enregistrer la meme plongée programmée également pour le groupe " + group + " composé de " +
            names + "?");
}

// The text asks for site, depth, bottom time, date and hour, but AskSiteAndStart later insists on
// depth and bottom time alone.
std::string NewDiveQuestion(const std::string& group, const std::string& names) {
    return Slots(
        "Vuoi programmare ora una nuova immersione per il gruppo " + group + " composto da " + names +
            "?\n\nLa programmazione di gruppo è necessaria solo per quei sub che, non disponendo di un computer "
            "subacqueo interfacciabile a PC, non potranno fornire un file di logbook contenente i profili delle loro "
            "immersioni.\n\nDovrai inserire luogo, profondità massima, tempo di fondo, data e ora previsti.",
        "Do you want to plan now a new dive for the group " + group + " composed from " + names +
            "?\n\nThe planning of the group is necessary only if you don't have the dive computer,\n\nInsert the "
            "location, maximum depth, bottom time, date and hour expected.",
        "Voulez-vous programmer maintenant une nouvelle plongée pour le groupe " + group + " composé de " + names +
            "?\n\nLa programmation de groupe est nécessaire seulement pour les plongeurs qui, ne disposant pas d'un "
            "ordinateur de plongée, ne pourront pas fournir un fichier de logbook contenant les profils de leurs "
            "plongées.\n\nInsérez le lieu, la profondeur maximale, le temps de fond, la date et l'heure prévus.");
}

std::string InsufficientPlanningDataText() {
    return Slots(
        "I dati forniti non sono sufficienti per programmare una nuova immersione.\n\nOccorre fornire almeno "
        "la profondità massima ed il tempo di fondo previsti.",
        "The entered data is not sufficient to program a new dive.\n\nIt is necessary to insert the maximum "
        "depth and the bottom time expected.",
        "Les données fournies ne sont pas suffisantes pour programmer une nouvelle plongée.\n\nIl vous faut "
        "fournir au moins la profondeur maximale et le temps de fond prévus.");
}

namespace {

// Calling an empty std::function would throw, so an unset hook is reported under the window's name
// instead.
void Call(const std::function<void()>& hook, const char* name) {
    if (hook)
        hook();
    else
        NoWindowInstalled(name);
}

// The site and start of a new planned dive, asked of the user; false when the depth or the bottom time is missing.
bool AskSiteAndStart() {
    State().Diver.GroupDivePlanningStarted = true;
    // The reset comes before the dialog opens, so that the values typed for an earlier group are
    // not offered again.
    Call(PlanningDialogs().ResetDiveSite, "ResetDiveSiteFields");
    Call(PlanningDialogs().ShowDiveSite, "TPointForm.ShowModal");
    // The picker opens on today and now, whatever an earlier planning chose.
    shared::NewDiveDateTime& start = shared::State().NewDiveDateTime;
    start.ChosenStartDate = start.DefaultStartDate;
    start.ChosenStartTime = start.DefaultStartTime;
    if (ShowDateTimePicker)
        ShowDateTimePicker("DataDiInizioImmersione", false);
    else
        NoWindowInstalled("TDataTimePickerForm.ShowModal");
    // Checked only after both dialogs have closed, so the picker appears even when the depth is
    // missing. Both values are compared as whole numbers: 30 and 40 pass, 30 and 0 do not.
    const profile::DiveSiteLimits& limits = profile::State().Dialog.DiveSiteResult;
    return static_cast<int>(limits.Depth) != 0 && static_cast<int>(limits.Time) != 0;
}

}  // namespace

PlanningRun PlanDiveForEachGroup() {
    PlanningRun run;
    PlanningState& planning = Planning();
    SessionClosingState& workflow = State().Closing;
    // While a planned dive's profile is being made, planning starts again from the workflow once the window has
    // closed.
    bool& profileInProgress = profile::State().PlannedDiveMode;
    // Clearing the flag lets the workflow's next call get past this test; left set, each run would
    // hand the planning back again and no group would be asked.
    if (profileInProgress) {
        profileInProgress = false;
        workflow.PlanDiveDeferred = true;
        run.Restarted = true;
        run.CloseWindow = true;
        return run;
    }
    planning.SessionWindowShownByNew = false;
    Sessione session{Sessione::OpenOnly{}};
    // Without a loaded session or any group the run is returned as it was built, so the window
    // stays open.
    if (!session.Loaded || session.GroupCount == 0)
        return run;
    // Divers not yet validated are reported; the planning goes on for them too.
    session.AllDiversValidated();
    planning.PlannedDiveJustRegistered = false;
    bool registered = false;
    bool sameDive = false;
    const int groups = session.GroupCount;
    for (int i = 1; i <= groups; ++i) {
        Gruppo group(i);
        // Skipped before CloseWindow is set: a session whose groups are all empty leaves the
        // window open.
        if (group.MemberCount <= 0)
            continue;
        // Has to come before the questions, since it fills the PlannedDiversText that names refers
        // to.
        group.JoinMemberNames();
        const std::string& names = planning.PlannedDiversText;
        // Asked again for each later group with members once this run has registered a dive. With
        // a dive made for group 1, a yes for group 2 joins it to that dive, and a no for group 3
        // leads to the new-dive question.
        if (i > 1 && registered)
            sameDive = AskQuestion(SameDiveQuestion(group.GroupNumber, names));
        if (sameDive) {
            // Joins the most recent dive: after new dives for groups 1 and 2, group 3 shares the
            // one of group 2.
            session.AddSelectedDiversToLastPlannedDive();
        } else if (AskQuestion(NewDiveQuestion(group.GroupNumber, names))) {
            if (!AskSiteAndStart()) {
                // Nothing is added for this group, but the loop goes on and dives registered
                // earlier remain, so a later group can still share one.
                ShowInformation(InsufficientPlanningDataText());
                SessionPlanning().SkipClosingAfterPlanning = true;
            } else {
                session.AddPlannedDive();
                registered = true;
                planning.PlannedDiveJustRegistered = true;
                workflow.DivePlannedInWindow = true;
                // Counts new dives, not groups: one dive shared by three groups counts once.
                ++run.Registered;
            }
        }
        // The window is shown modally: it closes once the remaining groups have been asked.
        run.CloseWindow = true;
    }
    return run;
}

}  // namespace research
