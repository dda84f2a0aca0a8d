/*
 * Keeps a planned dive of the open session in its record file and carries it to its divers.
 * Building one either creates the file from the planning state and the selection, or loads it and
 * copies its site back into that state. AttachProfile then stores the profile's path and may add
 * the dive to the profile list for its depth. DistributeToDivers needs that path and gives stored
 * divers a list entry, a new form and, unless it is empty, a copy of the profile. Value 13 is the
 * count of divers and diver k sits in value k + 13.
 */
#include "research/planning/ImmersioneProgrammata.h"

#include <algorithm>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "import/roads/DiveFormServices.h"
#include "import/roads/ImportMain.h"
#include "import/roads/ImportState.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/PlannedDive.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/planning/DiverSelection.h"
#include "research/planning/Gruppo.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace research {

namespace {

void ReportTooManyDivers() {
    Report(MakeFinding(FindingKind::RefusedInput,
                       Text3{"L'immersione programmata ha già 113 sub.", "The planned dive already has 113 divers.",
                             "La plongée programmée a déjà 113 plongeurs."}));
}

// The number of a value "30 mt" or "40 min" without its unit of `unit` characters; 0 when it is empty.
int NumberBeforeUnit(const std::string& value, std::size_t unit) {
    if (value.empty())
        return 0;
    // `unit` counts the blank as well: "30 mt" less 3 characters is "30", and "40 min" less 4 is
    // "40". A text no longer than the unit leaves an empty number to convert.
    return StoredTextToInt(value.size() > unit ? value.substr(0, value.size() - unit) : std::string(), "");
}

// The planned dive's summary as the texts a new dive form is built from: without it the form would take the
// values the last import left there (another dive's date, start, depth and times).
void TakePlannedDiveValues(const DiveSummaryTexts& planned, imports::CurrentDiveTexts& dive) {
    using namespace imports;
    // Pointers into `planned`, so the texts are copied once, in the loop below. Entries of `dive`
    // that are not named here keep what they held.
    const std::pair<int, const std::string*> texts[] = {
        {ImmCorStrData, &planned.DiveDateText},
        {ImmCorStrDataEstesa, &planned.DiveDateLongText},
        {ImmCorStrGruppoFineImmersionePrecedente, &planned.ResidualNitrogenBeforeText},
        {ImmCorStrIntervalloDiSuperficie, &planned.SurfaceIntervalText},
        {ImmCorStrOraEntrata, &planned.DiveStartTimeText},
        {ImmCorStrOraUscita, &planned.DiveEndTimeText},
        {ImmCorStrTempoTotale, &planned.DiveDurationText},
        {ImmCorStrGruppoFineImmersioneCorrente, &planned.ResidualNitrogenAfterText},
        {ImmCorStrProfonditaMassima, &planned.MaxDepthText},
        {ImmCorStrTempoDiFondo, &planned.BottomTimeText},
        {ImmCorStrTemperaturaAria, &planned.AirTemperatureText},
        {ImmCorStrTemperaturaAcqua, &planned.WaterTemperatureText},
        {ImmCorStrPressioneIniziale, &planned.TankStartPressureText},
        {ImmCorStrPressioneFinale, &planned.TankEndPressureText},
        {ImmCorStrVolumeBomboleInLt, &planned.TankVolumeText},
        {ImmCorStrVentilazioneMedia, &planned.VentilationText},
        {ImmCorStrMiscelaDiFondo, &planned.BottomMixText},
        {ImmCorStrPressioneParzialeOssigeno, &planned.PpO2Text},
        {ImmCorStrMiscelaDiDecompressione, &planned.DecoMixText},
        {ImmCorStrLuogoDiImmersione, &planned.SiteLocation},
        {ImmCorStrLatitudine, &planned.SiteLatitude},
        {ImmCorStrLongitudine, &planned.SiteLongitude},
        {ImmCorStrDistanza, &planned.SiteDistance},
        {ImmCorStrAltezza, &planned.SiteAltitude},
        {ImmCorStrPresBar, &planned.SiteBarometer},
        {ImmCorStrMire, &planned.SiteLandmarks}};
    for (const auto& [key, text] : texts)
        dive[key] = *text;
}

}  // namespace

std::string DepthListSuffixOf(int maxDepth) {
    std::string depth = vcl::IntToStr(maxDepth);
    // Padding to three places keeps the suffix one length up to 999 metres: 9 gives " a  9 mt", 30
    // gives " a 30 mt" and 120 gives " a120 mt".
    if (depth.size() < 3)
        depth.insert(0, 3 - depth.size(), ' ');
    return " a" + depth + " mt";
}

std::string StoredProfileLineOfCurrentDive() {
    DiveSummaryTexts& s = Planning().CurrentDiveValues;
    // The display part shows the depth in the unit it names; the values after it keep metres.
    std::string line = s.MaxDepthShownText + Slots("mt ", "ft ", "mt") + s.BottomTimeText + "' " + s.TankVolumeText +
                       "lt " + s.DiveDateText + " " + s.DiveStartTimeText + "' ";
    // The first value follows the display part's closing blank directly; each later one is set off
    // by a tab. AttachProfile compares the finished line as a whole, so a change of this layout
    // makes profiles already stored look new.
    for (int i = 0; i < StoredValueCount; ++i)
        line += (i == 0 ? "\"" : "\t\"") + StoredValue(s, i) + "\"";
    return line;
}

ImmersioneProgrammata::ImmersioneProgrammata(int number) {
    // Only an open session has planned dives: building one never starts a session.
    const Sessione session{Sessione::OpenOnly{}};
    table.fieldCount = kPlannedDiveFieldCount;
    // The English captions are the Italian ones.
    const char* const captions[kPlannedDiveFieldCount][2] = {
        {"Nome dell'immersione", "Nom de la plongée"},
        {"Data e ora d'immersione", "Date et heure de la plongée"},
        {"Nome del file gfs", "Nom du fichier gfs"},
        {"Località d'immersione", "Località de plongée"},
        {"Latitudine", "Latitude"},
        {"Longitudine", "Longitude"},
        {"Direzione", "Direction"},
        {"Altezza", "Hauteur"},
        {"Pressione atmosferica", "Pression atmosphérique"},
        {"Mire", "Références"},
        {"Profondità massima prevista", "Profondeur maximale prévue"},
        {"Tempo di fondo massimo previsto", "Temps de fond maximal prévu"},
        {"Immersione Annullata", "Plongée Annulée"},
        {"Numero dei subacquei", "Nombre de plongeurs"}};
    for (int i = 0; i < kPlannedDiveFieldCount; ++i) {
        table.captions[i] = Slots(captions[i][0], captions[i][0], captions[i][1]);
        table.shown[i] = 1;
        table.tabPositions[i] = static_cast<std::int16_t>(i);
    }
    RecordValues& v = table.values;
    DiveSiteValues& site = Planning().DiveSiteResult;
    v[0] = ThreeDigitNumber(number);
    v[1] = profile::State().Main.NewDiveFileNameBase;
    v[2].clear();
    v[3] = site.Place;
    v[4] = site.Latitude;
    v[5] = site.Longitude;
    v[6] = site.Bearing;
    v[7] = site.AltitudeText;
    v[8] = site.BarometerText;
    v[9] = site.Landmarks;
    v[10] = site.DepthText;
    v[11] = site.TimeText;
    v[12].clear();
    v[13] = "0";
    const DiverSelection& selected = Selection();
    // An empty count leaves the dive with "0" divers. So does a selection of more than 113, which
    // is reported and dropped whole rather than cut.
    if (!selected.SelectedDiverCount.empty()) {
        const int s = StoredTextToInt(selected.SelectedDiverCount, "");
        if (s > kMaxPlannedDivers) {
            ReportTooManyDivers();
        } else {
            v[13] = selected.SelectedDiverCount;
            for (int i = 0; i < s; ++i)
                v[static_cast<std::size_t>(kPlannedDiveFieldCount + i)] =
                    selected.SelectedDiverKeys[static_cast<std::size_t>(i)];
        }
    }
    // Without a loaded session and its folder the path stays empty, and the dive is kept in
    // memory: Load, Save and DeleteFile skip an empty path.
    if (session.Loaded && !session.SessionFolder.empty())
        RecordFile = session.SessionFolder + "/Immersione programmata " + v[0] + ".txt";
    if (!RecordFile.empty() && vcl::FileExists(RecordFile)) {
        // An existing file wins over the values just set, so the current selection does not join
        // its divers here; AddSelectedDivers does that.
        Load();
        DiverCount = StoredTextToInt(v[13], "");
        site.Place = v[3];
        site.Latitude = v[4];
        site.Longitude = v[5];
        site.Bearing = v[6];
        site.AltitudeText = v[7];
        site.BarometerText = v[8];
        site.Landmarks = v[9];
        site.DepthText = v[10];
        site.TimeText = v[11];
    } else {
        // Set before the save, which takes the number of divers to write from this member and not
        // from value 13.
        DiverCount = StoredTextToInt(v[13], "");
        Save();
    }
    DiveNumber = v[0];
    DiveDateTime = v[1];
    ProfileFile = v[2];
    if (!ProfileFile.empty()) {
        // Swaps the four-character extension for ".txt": a profile "dive.gfs" has the form file
        // "dive.txt" beside it in the same folder.
        DiveFormFile =
            (ProfileFile.size() > 4 ? ProfileFile.substr(0, ProfileFile.size() - 4) : std::string()) + ".txt";
        shared::State().CurrentFileSlots.DiveFormFile = DiveFormFile;
    }
    // With "30 mt" and "40 min" this reads "a 30 mt per 40 min", and the next two lines give 30
    // and 40.
    DepthAndTimeText = "a " + v[10] + " per " + v[11];
    MaxDepth = NumberBeforeUnit(v[10], 3);
    MaxBottomTime = NumberBeforeUnit(v[11], 4);
    Cancelled = !v[12].empty();
    Planning().PlannedDiveNumber = v[0];
    DepthListSuffix = DepthListSuffixOf(MaxDepth);
    const std::string& list = shared::State().ProgramPaths.ProfileListFile;
    // The suffix goes in before ".txt": "profili.txt" for 30 metres becomes "profili a 30 mt.txt".
    // A path without ".txt" is kept whole, since the search then yields the largest position.
    Planning().PlannedProfileList =
        list.empty() ? std::string() : list.substr(0, list.find(".txt")) + DepthListSuffix + ".txt";
}

void ImmersioneProgrammata::Load() {
    if (!RecordFile.empty())
        LoadRecordFile(RecordFile, table.values, RecordLineForm::Unquoted, RecordTake::FirstLine);
}

void ImmersioneProgrammata::Save() {
    if (RecordFile.empty())
        return;
    const int tail = std::clamp(DiverCount, 0, kMaxPlannedDivers);
    if (!WriteRecordFile(RecordFile,
                         BuildRecordLine(table.values, kPlannedDiveFieldCount, RecordLineForm::Unquoted, tail)))
        ReportFileNotSaved(RecordFile);
}

void ImmersioneProgrammata::DeleteFile() {
    Load();
    if (!RecordFile.empty() && vcl::FileExists(RecordFile))
        vcl::DeleteFile(RecordFile);
}

void ImmersioneProgrammata::AttachProfile() {
    PlanningState& p = Planning();
    // Reads the stored values first, so the new path goes into the latest record. The member
    // ProfileFile, which DistributeToDivers checks first, is not updated here.
    Load();
    table.values[2] = p.CurrentZeviVazFile;
    Save();
    const std::string& listFile = p.PlannedProfileList;
    // Nothing is added to the list when SimilarProfileLine holds a text or no list path is known;
    // the site step at the end still runs.
    if (p.SimilarProfileLine.empty() && !listFile.empty()) {
        const std::string line = StoredProfileLineOfCurrentDive();
        if (!vcl::FileExists(listFile) && !vcl::TStringList().SaveToFile(listFile))
            ReportFileNotSaved(listFile);
        // A private buffer: the diver dialog's list of planned dives is left as it is.
        vcl::TStringList lines;
        // After a failed load the list is neither changed nor saved, so the stored lines are not
        // replaced by a partial buffer.
        if (!common::LoadStationLines(listFile, lines)) {
            const std::string it = "Non si dispone di memoria sufficiente per leggere l'elenco dei profili.";
            Report(MakeFinding(FindingKind::FailedOperation,
                               Text3{it, "?" + it, "Mémoire insuffisante pour lire la liste des profils."}));
        } else if (lines.IndexOf(line) < 0) {
            // The oldest line makes room only when the new one goes in.
            if (lines.Count() >= kStoredProfilesLimit) {
                const std::string first = lines[0].substr(0, 37);
                Report(MakeFinding(
                    FindingKind::Notice,
                    Text3{"Per poter aggiungere il nuovo profilo d'immersione è indispensabile cancellare il "
                          "seguente profilo:\n\n" +
                              first,
                          "For being able to add the new dive profile he is indispensable to cancel the following "
                          "profile:\n\n" +
                              first,
                          "Afin de pouvoir ajouter le nouveau profil de plongée, il faut absolument effacer le "
                          "profil suivant:\n\n" +
                              first}));
                // Deletes from the front until one place is free: a list longer than the limit is
                // brought down too, and after the addition the count equals the limit.
                while (lines.Count() >= kStoredProfilesLimit)
                    lines.Delete(0);
            }
            lines.Add(line);
            if (!lines.SaveToFile(listFile))
                ReportFileNotSaved(listFile);
        }
    }
    // A site picked from the saved ones needs no second entry. This step runs also when the list
    // of profiles could not be read or written.
    if (Selection().ChosenSavedSite.empty()) {
        if (GroupServices().StoreDiveSite)
            GroupServices().StoreDiveSite();
        else
            NoWindowInstalled("StoreDiveSite");
    }
}

void ImmersioneProgrammata::JoinDiverNames() {
    Load();
    const int n = std::clamp(StoredTextToInt(table.values[13], ""), 0, kMaxPlannedDivers);
    DiverSelection& s = Selection();
    s.SelectedDiverCount = vcl::IntToStr(n);
    // Diver k moves from value k + 13 to slot k - 1. Slots past n are not cleared, so the count
    // above says which are current.
    for (int k = 1; k <= n; ++k)
        s.SelectedDiverKeys[static_cast<std::size_t>(k - 1)] = table.values[static_cast<std::size_t>(k + 13)];
    Planning().PlannedDiversText = JoinDisplayNames(s.SelectedDiverKeys.data(), n);
}

void ImmersioneProgrammata::DistributeToDivers() {
    // ProfileFile was set when the object was built; the record is read again below and its own
    // path is checked too, that time without a message.
    if (ProfileFile.empty() || !vcl::FileExists(ProfileFile)) {
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Non esiste il file " + ProfileFile, "It does not exist the file " + ProfileFile,
                                 "Le fichier " + ProfileFile + " n’existe pas."}));
        return;
    }
    Load();
    const std::string profile = table.values[2];
    if (profile.empty() || !vcl::FileExists(profile))
        return;
    const int n = std::clamp(StoredTextToInt(table.values[13], ""), 0, kMaxPlannedDivers);
    DiverSelection& s = Selection();
    // Set before the return, so a dive without divers leaves "0" and not an earlier count in the
    // selection.
    s.SelectedDiverCount = vcl::IntToStr(n);
    if (n < 1)
        return;
    for (int k = 1; k <= n; ++k)
        s.SelectedDiverKeys[static_cast<std::size_t>(k - 1)] = table.values[static_cast<std::size_t>(k + 13)];
    const std::string fileName = vcl::ExtractFileName(profile);
    // The profile's name without its four-character extension identifies the dive in a diver's
    // list: "dive.gfs" is listed as "dive" and its form becomes "dive.txt".
    const std::string name = fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
    const bool withProfile = vcl::FileSize(profile) > 0;
    // The planned stops reach the new forms of this dive only.
    const DiveSummaryTexts& plannedDive = Planning().CurrentDiveValues;
    DiveForms().PlannedStopValues = {plannedDive.DeepStopDepth, plannedDive.SafetyStopDepth,
                                     plannedDive.SafetyStopMinutes, plannedDive.ResidualCoefficientText,
                                     plannedDive.ExtraMinutesText};
    // The import's current dive and its DL7 answers come back once the planned forms are made.
    struct Forget {
        // These are copies taken when `forget` is built, so its declaration has to come before the
        // loop that overwrites the originals.
        imports::CurrentDiveTexts kept = imports::State().Main.CurrentDiveValues;
        dl7::DiveDetailsDl7Data keptDetails = dl7::State().DiveDetailsDl7;
        std::string keptLevel = dl7::State().ImportArea.Staging.ApplicationReserved;
        // Runs on every way out of the function from here, an exception being unwound included.
        // The planned stops are emptied, not set back to an earlier value.
        ~Forget() {
            DiveForms().PlannedStopValues = {};
            imports::State().Main.CurrentDiveValues = kept;
            dl7::State().DiveDetailsDl7 = keptDetails;
            dl7::State().ImportArea.Staging.ApplicationReserved = keptLevel;
        }
    } forget;
    for (int k = 0; k < n; ++k) {
        // Set before the steps below, which take no key and work on the current diver. It is not
        // among the values `forget` puts back.
        shared::State().CurrentDiverSlots.DiverKey = s.SelectedDiverKeys[static_cast<std::size_t>(k)];
        // A diver deleted since the dive was planned is passed over, not registered anew.
        if (!CurrentDiverIsStored())
            continue;
        Subacqueo diver;
        if (diver.DiverFolder.empty() || diver.PlannedDivesListFile.empty())
            continue;
        // A private buffer; a missing list reads as an empty one.
        vcl::TStringList planned;
        if (vcl::FileExists(diver.PlannedDivesListFile))
            common::LoadStationLines(diver.PlannedDivesListFile, planned);
        bool listed = false;
        for (int i = 0; i < planned.Count() && !listed; ++i)
            listed = planned[i] == name;
        // Refusing here comes before the copy, the count and the form, so a second run for the
        // same dive leaves this diver's files and count alone and goes on to the next diver.
        if (listed) {
            Report(MakeFinding(
                FindingKind::RefusedInput,
                Text3{"Esiste già un'immersione con le stesse data e ora di programmazione (" + name +
                          ").\n\nNon è quindi possibile memorizzare questa immersione ma puoi inserirla di nuovo con "
                          "data e ora diverse.",
                      "It exists already a dive with same the date and hour of programming (" + name +
                          ").\n\nIt is not therefore possible memorizzare this dive but you can add it of new with "
                          "various date and hour.",
                      "Une plongée esiste déjà avec les mêmes date et heure de programmation (" + name +
                          ").\n\nPar conséquent il est impossible de mémoriser cette plongée mais vous pouvez "
                          "l’insérer de nouveau avec une date et une heure différentes."}));
            continue;
        }
        // Only a diver the dive is new for gets the profile: a copy of his own is never overwritten. A dive planned
        // on a stored profile's values has an empty profile, and a diver gets no empty file for it.
        if (withProfile)
            CopyFileChecked(profile, diver.DiverFolder + "/" + fileName);
        // The name in the list is what marks the dive as given to this diver; the check above
        // looks for it. A list that cannot be saved is reported, and the count and the form follow
        // all the same.
        planned.Add(name);
        if (!planned.SaveToFile(diver.PlannedDivesListFile))
            ReportFileNotSaved(diver.PlannedDivesListFile);
        diver.IncrementDiveCount();
        shared::State().CurrentFileSlots.DiveFormFile = diver.DiverFolder + "/" + name + ".txt";
        // Taken again for each diver: a form uses up the site texts it takes.
        TakePlannedDiveValues(plannedDive, imports::State().Main.CurrentDiveValues);
        // A planned dive has no imported answers (dress, buddy, comment, day data) nor imported data level.
        dl7::State().DiveDetailsDl7 = dl7::DiveDetailsDl7Data();
        dl7::State().ImportArea.Staging.ApplicationReserved.clear();
        // Takes no arguments: the diver key, form path, dive texts and cleared answers set above
        // can reach it through shared state alone, so it has to come last.
        imports::BuildDiveForm();
    }
}

void ImmersioneProgrammata::AddSelectedDivers() {
    Load();
    RecordValues& v = table.values;
    DiverCount = std::clamp(StoredTextToInt(v[13], ""), 0, kMaxPlannedDivers);
    const DiverSelection& selected = Selection();
    if (selected.SelectedDiverCount.empty())
        return;
    const int s = std::max(StoredTextToInt(selected.SelectedDiverCount, ""), 0);
    // All or none: with 110 divers stored, three more fit, while four would make 114 and none of
    // them is added.
    if (DiverCount + s > kMaxPlannedDivers) {
        ReportTooManyDivers();
        return;
    }
    v[13] = vcl::IntToStr(DiverCount + s);
    // DiverCount is the base of the index, so it may grow only after the loop: with two divers
    // stored, the next key goes to value 16. It must have grown by the time Save reads it.
    for (int i = 0; i < s; ++i)
        v[static_cast<std::size_t>(kPlannedDiveFieldCount + DiverCount + i)] =
            selected.SelectedDiverKeys[static_cast<std::size_t>(i)];
    DiverCount += s;
    Save();
}

}  // namespace research
