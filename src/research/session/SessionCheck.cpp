/*
 * Walks the diver list of the open session, gathers what each diver has recorded into a tally,
 * turns the tallies into report lines and decides whether the session's data are complete. Control
 * runs in three steps: the report is built, handed to the installed viewer, and then a finishing
 * step reacts to the outcome. The steps communicate through the closing state in State().Closing,
 * so the finishing step is meaningful only after a report has been built. Divers and day forms are
 * loaded by first making them current in shared state and then constructing their objects, which
 * is why the assignments must stay ahead of the constructions. The text functions take the
 * language as an argument and work from the tallies alone, without touching files or state.
 */
#include "research/session/SessionCheck.h"

#include <algorithm>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "research/diver/DiverFields.h"
#include "research/diver/PlacedDl7Files.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/ListedNames.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// The non-empty lines of a list file; none when it is missing.
std::vector<std::string> ListEntries(const std::string& file) {
    std::vector<std::string> entries;
    // An unset path and a missing file both give an empty list, so the callers' loops do not run
    // and the "validated" flags of the tally keep their initial true. A diver without day forms
    // therefore gets no day form warning.
    if (file.empty() || !vcl::FileExists(file))
        return entries;
    vcl::TStringList lines;
    common::LoadStationLines(file, lines);
    for (int i = 0; i < lines.Count(); ++i)
        if (!lines[i].empty())
            entries.push_back(lines[i]);
    return entries;
}

// The file name of a listed path: after the last "\", ":" or "/", as the dive page names the recordings.
std::string ListedFileName(const std::string& path) {
    // For "D:\Rec\A12.wav" the last separator is at index 6, and the text from index 7 on is
    // "A12.wav". A path without separators is returned whole.
    const std::size_t cut = path.find_last_of("\\:/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string Num(int n) {
    return vcl::IntToStr(n);
}

// The day forms of the diver's list that exist: each loaded as the current day form and counted.
void CheckDayForms(const Subacqueo& diver, DiverCheck& check) {
    for (const std::string& entry : ListEntries(diver.DayFormsListFile)) {
        const std::string file = ListedFileInFolder(diver.DiverFolder, entry, ".txt", diver.DayFormsListFile);
        // An entry that resolves to no path, or whose file is gone, is passed over: it neither
        // counts as validated nor lowers DayFormsValidated.
        if (file.empty() || !vcl::FileExists(file))
            continue;
        // The ModuloGiorno constructor takes no file, so the day form must be made current before
        // the object is built. Swapping the two lines would check the form that was current
        // before.
        DayForms().CurrentDayFormFile = file;
        const ModuloGiorno day;
        for (const TypedField& typed : DayFormTypedFields()) {
            const std::string& value = day.table.values[static_cast<std::size_t>(typed.Field)];
            // The final true marks the answer as a day form's. Without it NotNumberLine would take
            // the entry's name for that of a dive form.
            if (!HoldsKind(typed.Kind, value))
                check.NotNumbers.push_back({entry, DayFormCaption(typed.Field), value, typed.Kind, true});
        }
        if (day.Validated)
            ++check.ValidatedDayForms;
        else
            check.DayFormsValidated = false;
    }
}

// Counts each listed path, validated or not, in ComputerFiles, and one file that is not validated
// is enough to lower the flag. With an empty list the flag stays true and the count 0, the pair
// from which WarningsOf derives NoComputerFile.
void CheckComputerFiles(const Subacqueo& diver, DiverCheck& check) {
    for (const std::string& path : ListEntries(diver.ComputerFilesListFile)) {
        FileAggiunto file(path);
        file.ShowComputerFileState();
        ++check.ComputerFiles;
        if (file.Validated)
            ++check.ValidatedComputerFiles;
        else
            check.ComputerFilesValidated = false;
    }
}

// Judges each recording twice, independently: whether it is validated, and whether its name occurs
// in `linked`, the joined names from the diver's dive forms. A validated recording can still be
// unlinked, and then both its count rises and the linking warning appears.
void CheckDopplerFiles(const Subacqueo& diver, const std::string& linked, int language, DiverCheck& check) {
    for (const std::string& path : ListEntries(diver.DopplerFilesListFile)) {
        // The link test needs the bare name, while FileAggiunto gets the full listed path.
        const std::string name = ListedFileName(path);
        FileAggiunto file(path);
        file.ShowDopplerFileState();
        if (file.Validated)
            ++check.ValidatedDopplerFiles;
        else
            check.DopplerFilesValidated = false;
        if (!DopplerFileLinked(name, linked)) {
            ShowInformation(UnlinkedDopplerMessage(name, diver.DisplayName, language));
            check.DopplerFilesLinked = false;
            check.UnlinkedDopplerFiles.push_back(name);
        }
    }
}

// The diver's own number answers holding something else.
void CheckNumberAnswers(const Subacqueo& diver, DiverCheck& check) {
    for (const TypedField& typed : DiverTypedFields()) {
        const std::string& value = diver.values[static_cast<std::size_t>(typed.Field)];
        if (!HoldsKind(typed.Kind, value)) {
            const DiverFieldDefinition& d = DiverField(typed.Field);
            // The empty first member is what makes NotNumberLine place the answer in the personal
            // data. The definition's captions go through CaptionPart before they are shown.
            check.NotNumbers.push_back(
                {"", Text3{CaptionPart(d.It), CaptionPart(d.En), CaptionPart(d.Fr)}, value, typed.Kind});
        }
    }
}

// The dive forms of his list, each read once: their number answers holding something else, and the validated
// dives whose DL7 copies, listed by the import, are all missing.
void CheckDiveForms(const Subacqueo& diver, DiverCheck& check) {
    // Split once for the diver, ahead of the loop, since the same list serves each of his dives.
    const std::vector<std::string> placed =
        SplitDl7List(Dl7PlacesOf(diver), ListEntries(diver.Dl7FilesListFile)).Placed;
    for (const std::string& dive : ListEntries(diver.PlannedDivesListFile)) {
        RecordValues values{};
        // A dive form that cannot be read is skipped whole: neither its answers nor its profile
        // are reported.
        if (!ReadDiveFormValues(diver.DiverFolder + "/" + dive + ".txt", values))
            continue;
        // The answers are checked before the profile conditions below, so a wrong answer is
        // reported for dives not yet validated too.
        for (const TypedField& typed : DiveFormTypedFields()) {
            const std::string& value = values[static_cast<std::size_t>(typed.Field)];
            if (!HoldsKind(typed.Kind, value)) {
                const DiveFormFieldRow& row = DiveFormField(typed.Field);
                check.NotNumbers.push_back(
                    {dive, Text3{row.caption[0], row.caption[1], row.caption[2]}, value, typed.Kind});
            }
        }
        // The profile is looked for only when the import placed some files, the dive's name is
        // usable as a file name and slot 0 of the form is filled, which is what counts as
        // validated here.
        if (placed.empty() || !vcl::IsSafeFileName(dive) || values[0].empty())
            continue;
        const std::vector<std::string> files = Dl7FilesOfDive(placed, dive);
        // One existing copy is enough. If a dive has two listed copies and one is on disk, nothing
        // is reported; if both are missing, the dive is reported once, under the first copy's
        // name. A dive for which the import listed no file is not reported.
        if (!files.empty() &&
            std::none_of(files.begin(), files.end(), [](const std::string& f) { return vcl::FileExists(f); }))
            check.MissingProfiles.push_back({dive, vcl::ExtractFileName(files.front())});
    }
}

// The name of a listed key: all but its blank and ten-character birth date.
std::string ListedDisplayName(const std::string& key) {
    // The eleven characters are one blank and ten of date: "Rossi Mario 01/02/1970" has 22
    // characters, of which the first 11, "Rossi Mario", are kept. A key of eleven characters or
    // fewer is returned unchanged, which also keeps the subtraction from going below zero.
    return key.size() > 11 ? key.substr(0, key.size() - 11) : key;
}

// One diver, made current and built: his tallies, with the closing's flags as the check leaves them.
DiverCheck CheckDiver(const std::string& key, int language) {
    SessionClosingState& c = State().Closing;
    // Must come first: both the test for a stored record and the Subacqueo constructor work on the
    // current diver and take no key.
    shared::State().CurrentDiverSlots.DiverKey = key;
    // A listed diver whose record is missing would be built as a new diver, through the diver dialog: his data
    // are missing, and the session is not complete without them.
    if (!CurrentDiverIsStored()) {
        // The other members keep their defaults. Password stays false, so the missing record
        // counts against the session in BuildSessionCheckReport.
        DiverCheck missing;
        missing.DisplayName = ListedDisplayName(key);
        missing.RecordFound = false;
        c.LastDiverWithoutConsent = true;
        return missing;
    }
    Subacqueo diver;
    DiverCheck check;
    check.DisplayName = diver.DisplayName;
    check.Password = diver.PasswordProtected;
    check.PersonalDataComplete = diver.Complete;
    check.Consent = diver.ConsentGiven;
    check.Group = diver.DataBlock[0];
    check.ListedDives = diver.DataBlock[1];
    check.ValidatedDives = diver.DataBlock[2];
    // Overwritten for each diver, so after the walk it speaks of the last one checked and not of
    // the whole session.
    c.LastDiverWithoutConsent = !diver.ConsentGiven;
    // The counts are compared as texts, as they are stored.
    if (check.ValidatedDives.compare("0") > 0)
        c.NoDiveCarriedOut = false;
    // Equality of texts: "4" and "4" pass, "4" and "3" do not, and two empty slots pass as well.
    check.DivesValidated = check.ListedDives == check.ValidatedDives;
    // Each diver's recordings are looked for among his own dive forms' links.
    const std::string linked = diver.JoinDopplerFileNames();
    CheckDayForms(diver, check);
    // The count is stored when it changed; a block that already holds it is not written again.
    if (diver.DataBlock[7] != (check.ValidatedDayForms == 0 ? std::string() : Num(check.ValidatedDayForms)))
        diver.SetValidatedDayFormCount(check.ValidatedDayForms);
    CheckComputerFiles(diver, check);
    CheckDopplerFiles(diver, linked, language, check);
    // The order of these calls, after the day forms, fixes the order of the entries in NotNumbers
    // and so of their lines in the report.
    CheckNumberAnswers(diver, check);
    CheckDiveForms(diver, check);
    return check;
}

}  // namespace

// Turns the flags into warnings in report order. A missing record returns alone, because the
// untouched tallies would otherwise add the warning about no computer file. That warning hangs on
// an else: a lowered ComputerFilesValidated already implies at least one file, so the two cannot
// both apply.
std::vector<CheckWarning> WarningsOf(const DiverCheck& d) {
    std::vector<CheckWarning> warnings;
    if (!d.RecordFound)
        return {CheckWarning::RecordMissing};
    if (!d.DivesValidated)
        warnings.push_back(CheckWarning::DivesNotValidated);
    if (!d.DayFormsValidated)
        warnings.push_back(CheckWarning::DayFormsNotValidated);
    if (!d.ComputerFilesValidated)
        warnings.push_back(CheckWarning::ComputerFilesNotValidated);
    else if (d.ComputerFiles == 0)
        warnings.push_back(CheckWarning::NoComputerFile);
    if (!d.DopplerFilesValidated)
        warnings.push_back(CheckWarning::DopplerFilesNotValidated);
    if (!d.DopplerFilesLinked)
        warnings.push_back(CheckWarning::DopplerFilesNotLinked);
    return warnings;
}

// A new CheckWarning value counts as making the data incomplete unless it is excepted here.
bool WarningMakesIncomplete(CheckWarning warning) {
    return warning != CheckWarning::NoComputerFile;
}

std::string WarningText(CheckWarning warning, int language) {
    switch (warning) {
        case CheckWarning::RecordMissing:
            return Text3{"Attenzione: i dati personali del sub non sono stati trovati nella cartella dei dati!",
                         "Caution: the personal data of the diver have not been found in the data folder!",
                         "Attention: les données personnelles du plongeur n'ont pas été trouvées dans le dossier des "
                         "données!"}
                .In(language);
        case CheckWarning::DivesNotValidated:
            return Text3{"Attenzione: ancora non tutte le immersioni sono state convalidate!",
                         "Caution: not all the dives planned have been validated!",
                         "Attention: toutes les plongées n'ont pas encore été validées!"}
                .In(language);
        case CheckWarning::DayFormsNotValidated:
            return Text3{"Attenzione: ancora non tutte le schede giornaliere sono state convalidate!",
                         "Caution: not all the daily logs have been validated!",
                         "Attention: toutes les fiches journalières n'ont pas encore été validées!"}
                .In(language);
        case CheckWarning::ComputerFilesNotValidated:
            return Text3{"Attenzione: ancora non tutti i files prodotti da computers subacquei sono stati convalidati!",
                         "Caution: not all the files produced from dive computers have been validated!",
                         "Attention: tous les fichiers produits par les ordinateurs de plongée n'ont pas encore été "
                         "validés!"}
                .In(language);
        case CheckWarning::NoComputerFile:
            return Text3{"Attenzione: ancora nessun file prodotto da computers subacquei è stato inserito!",
                         "Caution: any files produced from dive computers has been inserted!",
                         "Attention: aucun fichier produit par des ordinateurs de plongée n'a encore été inséré!"}
                .In(language);
        case CheckWarning::DopplerFilesNotValidated:
            return Text3{"Attenzione: ancora non tutti i files prodotti da rilevatori doppler sono stati convalidati!",
                         "Caution: not all the doppler files has been confirmed!",
                         "Attention: tous les fichiers produits par les appareils doppler n'ont pas encore été "
                         "validés!"}
                .In(language);
        case CheckWarning::DopplerFilesNotLinked:
            return Text3{
                "Attenzione: ancora non tutti i files dei rilevatori doppler sono stati collegati ad "
                "un'immersione!",
                "Caution : not all the doppler files has been linked at the dive!",
                "Attention: tous les fichiers des appareils doppler n'ont pas encore été rattachés à une "
                "plongée!"}
                .In(language);
    }
    // Reached only by a value without a case above. DiverReportLines would then add an empty line
    // to the report, so a new warning needs its text here.
    return {};
}

// Always gives five lines; an empty value leaves its label standing alone.
std::vector<std::string> SessionHeadLines(const SessionHead& head, int language) {
    return {
        Text3{"Data : ", "Date : ", "Date : "}.In(language) + head.Date,
        Text3{"Codice della base : ", "Base code : ", "Code de la base : "}.In(language) + head.BaseCode,
        Text3{"Operatore : ", "Operator : ", "Chercheur : "}.In(language) + head.Operator,
        Text3{"Numero dei sub : ", "Divers number : ", "Nombre des plongeurs : "}.In(language) + head.DiverCount,
        Text3{"Numero dei gruppi : ", "Groups number : ", "Nombre des groupes : "}.In(language) + head.GroupCount,
    };
}

std::vector<std::string> DiverReportLines(const DiverCheck& d, int language) {
    std::vector<std::string> lines;
    // The empty line separates this block from the session's head or from the diver before.
    lines.emplace_back();
    // Every line of the report speaks the operator's language, the note on incomplete personal data too.
    const std::string incomplete = Text3{" : I dati personali non sono stati completamente compilati ",
                                         " : the personal data have not been completely filled in ",
                                         " : les données personnelles n'ont pas été entièrement remplies "}
                                       .In(language);
    // PersonalDataComplete is false by default, so a diver without a record would get the note on
    // incomplete data as well; the test of RecordFound gives him the plain colon. The note only
    // informs: it is not among the warnings and does not make the session incomplete.
    lines.push_back(Text3{"Sub ", "Diver ", "Plongeur "}.In(language) + d.DisplayName +
                    (d.Password ? " (password)" : "") +
                    (d.PersonalDataComplete || !d.RecordFound ? std::string(" :") : incomplete));
    if (!d.RecordFound) {
        lines.push_back(WarningText(CheckWarning::RecordMissing, language));
        return lines;
    }
    const std::string days = Num(d.ValidatedDayForms);
    lines.push_back(Text3{"Gruppo " + d.Group + " - Immersioni programmate " + d.ListedDives +
                              " - Immersioni convalidate " + d.ValidatedDives + " - Schede Giornaliere " + days,
                          "Group " + d.Group + " - Programmed dives " + d.ListedDives + " - Carried out dives " +
                              d.ValidatedDives + " - Daily logs " + days,
                          "Groupe " + d.Group + " - Plongées prevues " + d.ListedDives + " - Plongées validées " +
                              d.ValidatedDives + " - Fiches journalières " + days}
                        .In(language));
    // The two numbers count differently: all listed computer files, but only the validated Doppler
    // recordings. With three of each listed and one of each validated, the line shows 3 and 1.
    const std::string computer = Num(d.ComputerFiles);
    const std::string doppler = Num(d.ValidatedDopplerFiles);
    lines.push_back(Text3{"Files di computer sub " + computer + " - Files di rilevatore doppler " + doppler,
                          "Dive computer files " + computer + " - Doppler recording files " + doppler,
                          "Fichiers d'ordinateurs de plongée " + computer + " - Fichiers d'appareil doppler " + doppler}
                        .In(language));
    for (CheckWarning w : WarningsOf(d))
        lines.push_back(WarningText(w, language));
    for (const NotNumberAnswer& answer : d.NotNumbers)
        lines.push_back(NotNumberLine(answer, language));
    for (const DiverCheck::MissingProfile& missing : d.MissingProfiles)
        lines.push_back(MissingProfileLine(missing, language));
    return lines;
}

std::string MissingProfileLine(const DiverCheck::MissingProfile& m, int language) {
    const std::string file = "\"" + m.File + "\"";
    return Text3{
        "Attenzione: l'immersione convalidata " + m.Dive + " non ha il suo profilo d'immersione: il file " + file +
            " non esiste!",
        "Caution: the validated dive " + m.Dive + " has no dive profile: the file " + file + " does not exist!",
        "Attention: la plongée validée " + m.Dive + " n'a pas son profil de plongée: le fichier " + file +
            " n'existe pas!"}
        .In(language);
}

std::string NotNumberLine(const NotNumberAnswer& a, int language) {
    const std::string field = "\"" + a.Caption.In(language) + "\"";
    const std::string value = "\"" + a.Value + "\"";
    const Text3 noun = KindNoun(a.Kind);
    // DayForm is tested first because a day form's answer also has a name in DiveName. Only then
    // does an empty name mean the personal data and a filled one a dive form.
    const Text3 where = a.DayForm ? Text3{"nella scheda giornaliera " + a.DiveName, "in the daily log " + a.DiveName,
                                          "dans la fiche journalière " + a.DiveName}
                        : a.DiveName.empty()
                            ? Text3{"nei dati personali", "in the personal data", "dans les informations personnelles"}
                            : Text3{"nella scheda d'immersione " + a.DiveName, "in the dive log " + a.DiveName,
                                    "dans la fiche de plongée " + a.DiveName};
    return Text3{
        "Attenzione: " + where.It + " il campo " + field + " contiene " + value + ", che non è " + noun.It + "!",
        "Caution: " + where.En + " the field " + field + " holds " + value + ", which is not " + noun.En + "!",
        "Attention: " + where.Fr + " le champ " + field + " contient " + value + ", qui n'est pas " + noun.Fr + "!"}
        .In(language);
}

std::string UnlinkedDopplerMessage(const std::string& fileName, const std::string& displayName, int language) {
    return Text3{
        "Attenzione: il file doppler \"" + fileName + "\" relativo al sub " + displayName +
            " non è stato ancora collegato a nessuna immersione!",
        "Notice: the doppler file \"" + fileName + "\" of the diver " + displayName + " is not linked at the dive!",
        "Attention: le fichier doppler \"" + fileName + "\" relatif au plongeur " + displayName +
            " n'est encore rattaché à aucune plongée!"}
        .In(language);
}

// The comparison is exact, upper and lower case included: "a1.wav" is not found among names that
// hold "A1.wav".
bool DopplerFileLinked(const std::string& fileName, const std::string& linkedNames) {
    return linkedNames.find(fileName) != std::string::npos;
}

SessionCheckReport BuildSessionCheckReport() {
    const int language = CurrentLanguage();
    SessionClosingState& c = State().Closing;
    SessionCheckReport report;
    report.Caption = Text3{"Verifica della completezza dei dati relativi alla sessione",
                           "Verify the data of this session", "Vérifie des données de cette session"}
                         .In(language);
    report.SaveName = Text3{"Dati della sessione", "Data of the session", "Données de la session"}.In(language);

    const Sessione session{Sessione::OpenOnly{}};
    const RecordValues& v = session.table.values;
    // The date is up to ten characters from index 20 of slot 0. The length test is needed because
    // substr throws when the start lies beyond the end of the text. The diver count comes from
    // slot 5 and the group count from slot 4, in that order, as SessionHead declares them.
    const SessionHead head{v[0].size() > 20 ? v[0].substr(20, 10) : std::string(), session.BaseCode, session.Operator,
                           v[5], v[4]};
    report.Lines = SessionHeadLines(head, language);
    // Starts as true and is only lowered in the loop, so a result left from an earlier check
    // cannot carry over. Without a diver list it stays true.
    c.SessionDataComplete = true;

    const std::string& list = shared::State().ProgramPaths.DiverListFile;
    if (!list.empty() && vcl::FileExists(list)) {
        vcl::TStringList keys;
        common::LoadStationLines(list, keys);
        // Every listed diver, as the closing takes them all: the record's count is written apart from the list.
        const int count = std::min(kMaxCheckedDivers, keys.Count());
        // A list of 300 lines is walked from index 0 to 254.
        for (int i = 0; i < count; ++i) {
            DiverCheck diver = CheckDiver(keys[i], language);
            for (std::string& line : DiverReportLines(diver, language))
                report.Lines.push_back(std::move(line));
            // A diver who keeps his data behind his own password is reported but does not hold the session up.
            if (!diver.Password) {
                // Missing profiles are not consulted here, so they appear in the report without
                // lowering the flag.
                for (CheckWarning w : WarningsOf(diver))
                    if (WarningMakesIncomplete(w))
                        c.SessionDataComplete = false;
                if (!diver.NotNumbers.empty())
                    c.SessionDataComplete = false;
            }
            // Moved last, since the lines and the tests above still read the tally.
            report.Divers.push_back(std::move(diver));
        }
    }
    return report;
}

// Acts on the flag left by BuildSessionCheckReport. With complete data it returns at once and
// leaves CompletenessForClosing as it was, so a closing that asked for the check keeps its
// request.
void FinishSessionCheck() {
    SessionClosingState& c = State().Closing;
    if (c.SessionDataComplete)
        return;
    ShowInformation(
        Slots("I dati introdotti non sono ancora completi e coerenti!\n\nIntroduci eventuali dati mancanti e verifica "
              "di aver convalidato sia le immersioni che le schede giornaliere.",
              "The entered data are not complete!\n\nPlease fill data's in all the form and verify the session.",
              "Les données introduites ne sont pas encore complètes et cohérentes!\n\nInsérez d'éventuelles données "
              "mancantes et vérifiez d'avoir validé aussi bien les plongées que les fiches journalières."));
    if (c.CompletenessForClosing) {
        // Only a check asked for by the closing brings the forms back; one run for its own sake
        // ends with the notice.
        c.CompletenessForClosing = false;
        State().Requests.FormsRequested = true;
    }
}

// The finish runs even when no viewer is installed, so the notice and the handling of the
// closing's request do not depend on the report having been shown.
void CheckSessionCompleteness() {
    const SessionCheckReport report = BuildSessionCheckReport();
    if (SessionCheckViewer())
        SessionCheckViewer()(report);
    else
        NoWindowInstalled("TTextForm.ShowModal");
    FinishSessionCheck();
}

// Returns the hook by reference, so the same call serves to install the viewer, to test for it and
// to run it. Being local to the function, the hook is constructed at the first call, whichever
// source file makes it.
std::function<void(const SessionCheckReport&)>& SessionCheckViewer() {
    static std::function<void(const SessionCheckReport&)> hook;
    // The static initializer runs once, so the reset is registered a single time however often the
    // function is called. The comma expression discards the registration's result and gives true
    // as the value to store.
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

}  // namespace research
