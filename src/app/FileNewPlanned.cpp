// The planned-dive profile: the planned dives of the session served one after another, each with a stored
// profile of the same depth and bottom time or a new simulated one.
#include "app/FileNew.h"
#include "app/Main.h"
#include "common/Language.h"
#include "observations/windows/ChoiseForm.h"
#include "profile/simulation/PlannedDive.h"
#include "research/records/ResearchState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/StringList.h"

using namespace common;
using namespace profile;
using namespace observations;

namespace app {

namespace {

// A position of 0 wraps to the largest value when 1 is subtracted, so it too gives an empty text.
std::string Chars(const std::string& text, std::size_t from, std::size_t count) {
    return from - 1 < text.size() ? text.substr(from - 1, count) : std::string();
}

// Whether the profile of a planned dive is to be made now.
std::string AskText(const PlannedDiveData& dive) {
    // The start is cut by fixed positions: "2024-05-03 14-30-00" gives the day "03-05-2024" and
    // the time "14:30:00".
    const std::string& s = dive.StartDateTime;
    const std::string day = Chars(s, 9, 2) + "-" + Chars(s, 6, 2) + "-" + Chars(s, 1, 4);
    const std::string time = Chars(s, 12, 2) + ":" + Chars(s, 15, 2) + ":" + Chars(s, 18, 2);
    // The names come from the shared planning state, not from the dive passed in, which is why
    // PlanDiveProfile calls JoinDiverNames just before it asks.
    const std::string& names = Planning().PlannedDiversText;
    return Slots("Vuoi creare ora il profilo della nuova immersione " + dive.Description +
                     " programmata per il giorno " + day + " alle ore " + time + " per " + names + "?",
                 "Do you want to create a new dive profile for " + dive.Description + " the planned day " + day +
                     " to the hours " + time + " for " + names + "?",
                 "Voulez-vous créer maintenant le profil de la nouvelle plongée " + dive.Description +
                     " programmée pour le jour " + day + " à l'heure " + time + " pour " + names + "?");
}

std::vector<std::string> LinesOf(const vcl::TStrings& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// The stored profiles of the planned depth and bottom time offered in the chooser.
void OfferStoredProfiles(const PlannedDiveData& dive) {
    // The outcome is left in SimilarProfileLine: File-New takes a full line as the stored profile
    // to use and an empty one as a request to simulate.
    PlanningState& p = Planning();
    if (!vcl::FileExists(p.PlannedProfileList))
        return;
    vcl::TStringList list;
    if (!list.LoadFromFile(p.PlannedProfileList)) {
        ShowInformation(Slots("Non si dispone di memoria sufficiente per leggere l'elenco dei profili.",
                              "The memory is not enough in order to read the list of the profiles.",
                              "Mémoire insuffisante pour lire la liste des profils."));
        return;
    }
    // Remembered for the deletion step at the end, which rewrites whichever list this names.
    p.ChooserListFile = p.PlannedProfileList;
    const std::vector<std::string> lines = LinesOf(list);
    if (lines.empty())
        return;
    const int n = static_cast<int>(lines.size());
    // The depth and time are those that loading the planned dive left in the shared state, so this
    // dive must be the last one loaded.
    const std::string key = PlannedSearchKey(p.DiveSiteResult.DepthText, p.DiveSiteResult.TimeText);
    const std::vector<std::string> found = MatchingStoredProfiles(lines, key);
    const int k = static_cast<int>(found.size());
    if (k > 0 && ChoiseForm) {
        TChoiseForm& chooser = *ChoiseForm;
        // The same form also serves the choice of a stored diver, with another width, purpose and
        // letter case, so all of these are set anew. Here the group box lands at (300 - 210) / 2 =
        // 45.
        chooser.SetWidth(300);
        chooser.GroupBox.SetLeft((chooser.Width() - 210) / 2);
        chooser.SetPosition(vcl::poScreenCenter);
        chooser.Purpose = observations::ChooserPurpose::Profile;
        chooser.SetCaption(k == 1 ? Pick({"Puoi usare questo profilo già memorizzato", "You can use this saved profile",
                                          "Vous pouvez utiliser ce profil déjà enregistré"})
                                  : Pick({"Puoi usare uno di questi " + std::to_string(k) + " profili",
                                          "You can use one of these " + std::to_string(k) + " profiles",
                                          "Vous pouvez utiliser un de ces " + std::to_string(k) + " profils"}));
        chooser.SetHint(
            Pick({"Profondità massima(metri) Tempo di fondo(minuti) Volume delle Bombole(litri) Data(anno-mese-giorno) "
                  "Ora(ore:minuti)|Seleziona un profilo d'immersione simile già precedentemente memorizzato",
                  "Greatest depth   (metres) Bottom time  (minutes) Tanks volume       (liters) Date(year-month-day)   "
                  "Time(hh:mm)    |To chose one of these like profile already stored",
                  "Profondeur max   (mètres) Temps de fond(minutes) Volume des bouteil.(litres) Date(année-mois-jour)  "
                  "Heure(hh:mm)   |Sélectionnez un profil de plongée semblable précédement enregistré"}));
        std::vector<std::string> shown;
        chooser.ComboBox.SetCharCase(vcl::ecNormal);
        chooser.ComboBox.Items().Clear();
        for (const std::string& line : found) {
            // The list shows the first 37 characters; the whole line stays in found at the same
            // index, which the lookup after the dialog relies on.
            shown.push_back(line.substr(0, 37));
            chooser.ComboBox.Items().Add(shown.back());
        }
        chooser.ComboBox.SetText(shown.front());
        // Emptied before the dialog, so that a result left by an earlier choice is not taken for
        // this one.
        p.ChooserResult.clear();
        chooser.ShowModal();
        p.SimilarProfileLine = p.ChooserResult;
        if (!p.SimilarProfileLine.empty()) {
            // Turns the shown text back into its full stored line, ignoring case. Of entries with
            // equal shown text the first is taken, and a text that matches none clears the line,
            // so the dive is simulated.
            const auto at = std::find_if(shown.begin(), shown.end(), [&p](const std::string& item) {
                return vcl::AnsiSameText(item, p.SimilarProfileLine);
            });
            p.SimilarProfileLine =
                at == shown.end() ? std::string() : found[static_cast<std::size_t>(at - shown.begin())];
        }
    } else if (k == 0) {
        const std::string ok = "\"OK\"";
        // This is the number of all stored profiles in the list, not of matches, which are none
        // here.
        const std::string count = std::to_string(n);
        ShowInformation(Slots(
            "Nessun profilo d'immersione " + dive.Description + " è presente fra quelli memorizzati" + dive.DepthPart +
                ", che sono attualmente " + count +
                ".\n\nIl nuovo profilo verrà ora creato e memorizzato con una procedura automatica che richiederà "
                "circa un minuto.\n\nDevi solo premere il pulsante " +
                ok + " nelle finestre man mano che compariranno.",
            "No dive profile " + dive.Description + " it is present " + dive.DepthPart + ", " + count +
                ".\n\nThe new profile will come created and saved now with an automatic procedure.\n\nPress the "
                "button to start " +
                ok + ".",
            "Aucun profil de plongée " + dive.Description + " n'est présent parmis ceux enregistrés " + dive.DepthPart +
                ", qui sont actuellement " + count +
                ".\n\nLe nouveau profil sera  maintenant créé et enregistré avec une procédure automatique qui "
                "demandera quelques minutes.\n\n Vous devez seulement cliquez sur le bouton " +
                ok + " dans les fenêtres au fur et à mesure qu'elles apparaitront."));
    }
    // An entry the user deleted in the chooser leaves its list, which is written back in the chooser's order.
    if (!p.ChooserDeleteText.empty() && !p.ChooserListFile.empty()) {
        // The list is read from disk again, and the file is rewritten only if that succeeds.
        vcl::TStringList again;
        if (again.LoadFromFile(p.ChooserListFile)) {
            vcl::TStringList kept;
            for (const std::string& line : WithoutDeletedEntry(LinesOf(again), p.ChooserDeleteText))
                kept.Add(line);
            kept.SaveToFile(p.ChooserListFile);
        }
        // Cleared even when the list could not be read again, so the request is not repeated
        // against the list of the next planned dive.
        p.ChooserDeleteText.clear();
        p.ChooserListFile.clear();
    }
}

}  // namespace

// Serves at most one dive per call. File-New, once it has used a stored profile, clears
// PlannedDiveMode and calls this again; finding the mode back on tells it that a nested File-New
// has served a further dive, and it stops there.
void PlanDiveProfile(TMainForm& frame) {
    PlanningState& p = Planning();
    SessionRecordAccess& records = SessionRecords();
    const int count = records.PlannedDiveCount();
    // Planned dives are numbered from 1, and each call searches from the first again: dives
    // already served are passed over by their profile file, not by a remembered position.
    for (int i = 1; i <= count; ++i) {
        const PlannedDiveData dive = records.LoadPlannedDive(i);
        // Set before the tests below, so a cancelled or declined dive without a profile also
        // leaves its start here.
        if (dive.ProfileFile.empty())
            frame.Profile.Main.NewDiveFileNameBase = dive.StartDateTime;
        if (dive.Cancelled || !dive.ProfileFile.empty())
            continue;
        records.JoinDiverNames(i);
        if (!AskQuestion(AskText(dive))) {
            p.ProfileCreationAccepted = false;
            // Declined: the session workflow does not offer it again once its window has closed.
            research::State().Closing.OfferProfileCreation = false;
            // A refusal moves on to the next dive, so one call may ask several questions.
            continue;
        }
        p.ProfileCreationAccepted = true;
        p.KeepCurrentSiteValues = true;
        // Must come before File-New, which reads the chosen line to decide between the stored
        // profile and a simulation.
        OfferStoredProfiles(dive);
        // With the mode on, File-New skips its own confirmation and takes the site and start time
        // from the planned dive loaded last, which is this one.
        frame.Profile.PlannedDiveMode = true;
        p.SessionWindowFromNew = false;
        // File-New carries the planned dive on: the session workflow that asked ends here.
        research::State().Closing.ProfileCreationStarted = true;
        frame.FileNew1Execute(&frame);
        // The loop cannot go on: File-New may have come back through here and loaded other dives
        // into the shared state.
        return;
    }
}

}  // namespace app
