/*
 * Opens one day's record, completes it from defaults, exchanges it with the day page and stores it
 * as a single text line. Both constructors run Open, which binds the controls, loads the file or
 * starts a new one, applies the defaults and only then derives the answers and the page state from
 * table.values. Later changes enter through ReadFromDayPage, Validate or FillFromDefaults and
 * leave through Save. Field 0 is the validation mark, and several steps depend on whether it is
 * empty. Where the Bind, Show or Read hook is unset, NoWindowInstalled is called and the work goes
 * on.
 */
#include "research/forms/ModuloGiorno.h"

#include "common/DateTexts.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/planning/DiverSelection.h"
#include "research/records/LineScrambler.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/KnownFolders.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// Hint of the odd medication fields, the ticks; kHintB belongs to the even ones, the names. Open
// joins them to the captions, which carry no hint of their own.
const Text3 kHintA{"Fare click col tasto sinistro del mouse o premere il tasto spaziatore",
                   "Click on the left button of the mouse or press space bar",
                   "Cliquer avec le bouton gauche de la souris ou appuyer sur la barre d’espace"};
const Text3 kHintB{"Introdurre il nome del farmaco assunto attualmente",
                   "Enter the name of the medication taking at present",
                   "Insérer le nom du médicament pris actuellement"};

// Fields 0 to 12, caption and hint joined.
const Text3 kHeadCaptions[13] = {
    {"Modulo compilato|Introdurre", "Form compiled|Enter the form compiled", "Formulaire rempli|Insérer"},
    {"Data|Data", "Date|Date", "Date|Date"},
    {"Località ove è stata effettuata la prima immersione|Località ove è stata effettuata la prima immersione",
     "Locality where was carried out the before dive|Locality where was carried out the before dive",
     "Lieu où a été effectuée la première plongée|Lieu où a été effectuée la première plongée"},
    {"Stato generale|Selezionare lo stato generale",
     "How do you feel this morning?|To coose how do you feel this morning", "Etat général|Sélectionner l’état général"},
    {"Esercizio fisico nelle 24 ore|Selezionare l'esercizio fisico effettuato nelle 24 ore precedenti",
     "How much exercise 24 hours prior to first dive?|Select exercise effectued within 24 hours prior",
     "Exercice physique dans les dernières 24h|Sélectionner l’exercice physique effectué dans les dernières 24h"},
    {"Alcolici ieri|Selezionare se si sono assunti alcolici il giorno precedente",
     "Did you drink any alcohol yesterday?|Select if did you drink any alcohol yesterday",
     "Boissons alcoolisées prises le jour précédent|Sélectionner si le jour précédent des boissons alcoolisées "
     "ont été prises"},
    {"Posizione|Selezionare la posizione da cui si effettua l'immersione",
     "Platform|Select platform from that is carried out the dive",
     "Position|Sélectionner la position d’où  s’est faite la plongée"},
    {"Ambiente|Selezionare il tipo di ambiente in cui si effettua l'immersione",
     "Environment|Select the type of environment in which it is carried out the dive",
     "Environnement|Sélectionner le type d’environnement d’où s’est faite la plongée"},
    {"Programma|Selezionare il tipo di programma previsto per l'immersione",
     "Program|Select the type of the program planned for the dive",
     "Programme|Sélectionner le type de programme prévu pour la plongée"},
    {"Proposito|Selezionare il proposito per cui si effettua l'immersione",
     "Purpose|Select the purpose for that is carried out the dive", "Thème|Sélectionner le thème de la plongée"},
    {"Dive plan|Selezionare il tipo di programmazione preventiva utilizzata per l'immersione",
     "Dive plan|Select the type of dive plan employed",
     "Dive plan|Sélectionner le type de programmation préventive utilisée pour la plongée"},
    {"Tabelle usate|Selezionare il tipo di tabelle di decompressione usate per l'immersione",
     "Tables used|Select the type of decompression tables used for the dive",
     "Tables utilisées|Sélectionner le type de tables de décompression utilisées pour la plongée"},
    {"Altre tabelle|Introdurre eventuali altre tabelle usate e non presenti nell'elenco",
     "Other tables|Enter other types of tables",
     "Autres tables|Insérer d’autres tables utilisées et non présentes dans la liste"},
};

// Fields 13 to 42: the tick of a medication class, then its name.
const Text3 kMedicationCaptions[2 * kMedicationCount] = {
    {"Anti-allergici", "Allergy", "Anti-allergiques"},
    {"Farmaco anti-allergico", "Anti-allergy", "Médicament anti-allergique"},
    {"Antibiotici", "Antibiotics", "Antibiotiques"},
    {"Farmaco antibiotico", "Antibiotics", "Médicaments antibiotiques"},
    {"Anti-depressivi", "Anti-depressant", "Anti-dépresseurs"},
    {"Farmaco antidepressivo", "Anti-depressant", "Médicament anti-dépresseur"},
    {"Antiepilettici", "Anti-epileptics", "Anti-épileptique"},
    {"Farmaco antiepilettico", "Anti-epilectics", "Médicament anti-épileptique"},
    {"Anti-asma", "Asthma", "Anti-asthmatique"},
    {"Farmaco anti-asma", "Asthma", "Médicament anti-asthmatique"},
    {"Contraccettivi", "Birth control", "Contraception"},
    {"Farmaco contraccettivo", "Birth control", "Contraceptif"},
    {"Anti-pressione", "Blood pressure", "Anti-hypertenseur"},
    {"Farmaco regolatore della pressione", "Blood pressure", "Médicament anti-hypertenseur"},
    {"Decongestionanti", "Decongestant", "Décongestionnant"},
    {"Farmaco decongestionante", "Decongestant", "Médicament décongestionannt"},
    {"Anti-diarroici", "Diarrhea", "Anti-diarrhéiques"},
    {"Farmaco anti-diarroico", "Diarrhea", "Médicament anti-diarrhéique"},
    {"Anti-raffreddore e influenza", "Flu or cold", "Anti-grippe et rhume"},
    {"Farmaco contro il raffreddore e l'influenza", "Flu or cold", "Médicament contre le rhume et la grippe"},
    {"Cuore e circolazione", "Heart and circulation", "Coeur et circulation"},
    {"Farmaco per cuore e circolazione", "Heart and circulation", "Médicament pour le coeur et la circulation"},
    {"Insulina", "Insulin", "Insuline"},
    {"Farmaco insulinico", "Insulin", "Médicament Insuline"},
    {"Anti-diabetici orali", "Oral antidiabetic", "Antidiabétiques oraux"},
    {"Farmaco anti-diabetico orale", "Oral antidiabetic", "Médicament antidiabétique oral"},
    {"Antidolorifici", "Pain relief", "Antalgiques"},
    {"Farmaco antidolorifico", "Pain relief", "Médicament antalgique"},
    {"Altro", "Other", "Autre"},
    {"Altro farmaco", "Other", "Autre médicament"},
};

// The controls of fields 1 to 42 on the day page; field 0 is shown by LabelGiorno.
std::string ControlOf(int field) {
    if (field == 0)
        return "LabelGiorno";
    if (field <= 2)
        return "Edit" + vcl::IntToStr(123 + field);
    // Fields 3 to 11 run from ComboBoxEdit126 to ComboBoxEdit134; ApplyDefaults uses the same 123
    // + field as its index into the default table.
    if (field <= 11)
        return "ComboBoxEdit" + vcl::IntToStr(123 + field);
    if (field == 12)
        return "Edit135";
    // A tick and its name share one k because the division drops the remainder: fields 13 and 14
    // give k = 0 (CheckBox23, Edit136), fields 41 and 42 give k = 14 (CheckBox37, Edit150).
    const int k = (field - kFirstMedicationField) / 2;
    return field % 2 == 1 ? "CheckBox" + vcl::IntToStr(23 + k) : "Edit" + vcl::IntToStr(136 + k);
}

// The answer is stored as the text of one language, so all three are compared whatever language is
// in use now.
bool IsOther(const std::string& text) {
    return text == "Altro" || text == "Other" || text == "Autre";
}

// Only the start has to match, so a plan with further words after it still counts. A plan shorter
// than the prefix simply compares unequal.
bool BeginsWithTables(const std::string& plan) {
    return plan.compare(0, 7, "Tabelle") == 0 || plan.compare(0, 6, "Tables") == 0;
}

// A caption without a bar comes back whole, because find then gives npos and substr takes
// everything.
std::string CaptionHead(const std::string& caption) {
    return caption.substr(0, caption.find('|'));
}

}  // namespace

// Gives the caption without its hint in all three languages: field 1, "Date|Date" in English,
// gives "Date". Medication captions hold no bar and are returned as they stand.
common::Text3 DayFormCaption(int field) {
    if (field >= kFirstMedicationField && field < kDayFormFieldCount)
        return kMedicationCaptions[field - kFirstMedicationField];
    // A field outside 0 to 42 gets the caption of field 0, so the index never leaves the table.
    const Text3& c = kHeadCaptions[field >= 0 && field < 13 ? field : 0];
    return {c.It.substr(0, c.It.find('|')), c.En.substr(0, c.En.find('|')), c.Fr.substr(0, c.Fr.find('|'))};
}

DayFormState& DayForms() {
    static DayFormState state;
    // The static initialiser runs once, so the reset is registered on the first call only; the
    // comma expression just supplies the value true.
    static const bool registered = (vcl::RegisterReset([] { state = DayFormState(); }), true);
    (void)registered;
    return state;
}

DayPageHooks& DayPage() {
    static DayPageHooks hooks;
    static const bool registered = (vcl::RegisterReset([] { hooks = DayPageHooks(); }), true);
    (void)registered;
    return hooks;
}

// Compares the whole text, unlike BeginsWithTables; ApplyDefaults uses it to decide whether field
// 11 may take the default table.
bool IsTablesPlan(const std::string& plan) {
    return plan == "Tabelle" || plan == "Tables" || plan == "Tableaux";
}

// With true, a form that has no file yet is written at once and entered in the diver's list of
// days.
ModuloGiorno::ModuloGiorno() {
    Open(true);
}

// With false, a missing file is not created here; Open then sets listOnSave_, and the day enters
// the list after the first successful Save.
ModuloGiorno::ModuloGiorno(FilledAtOnce) {
    Open(false);
}

// The order matters: FormFile before Day, the preset date and locality before Load, which may
// replace them, and the defaults before the answers and table controls that are worked out from
// them.
void ModuloGiorno::Open(bool writeNewForm) {
    const Sessione session{Sessione::OpenOnly{}};
    const Subacqueo diver;
    table.fieldCount = kDayFormFieldCount;
    std::vector<ControlBinding> bindings;
    for (int i = 0; i < kDayFormFieldCount; ++i) {
        // The first 13 captions already hold "caption|hint"; those of the medications are joined
        // with their hint in the other branch.
        if (i < 13) {
            table.captions[i] = Pick(kHeadCaptions[i]);
        } else {
            const bool name = i % 2 == 0;
            Text3 hint = name ? kHintB : kHintA;
            // Field 26 is an even one, a medication name, and has its own French wording; hint is
            // a copy, so kHintB stays unchanged for the other names.
            if (i == 26)
                hint.Fr = "Insérer le médicament pris actuellement";
            table.captions[i] = Pick(kMedicationCaptions[i - 13]) + "|" + Pick(hint);
        }
        // The locality, field 2, is bound but not visible; its value is still kept, stored and
        // checked like the others.
        table.shown[i] = i == 2 ? 0 : 1;
        table.tabPositions[i] = static_cast<std::int16_t>(i);
        ControlBinding b;
        b.Control = ControlOf(i);
        b.Field = i;
        b.Hint = table.captions[i];
        b.TabOrder = i;
        b.Visible = table.shown[i] != 0;
        // The date and the locality are the two fields bound as upper case.
        b.UpperCase = i == 1 || i == 2;
        bindings.push_back(b);
    }
    if (DayPage().Bind)
        DayPage().Bind(bindings);
    else
        NoWindowInstalled("TPagesDlgMod.BindDayPage");

    const std::string& current = DayForms().CurrentDayFormFile;
    FormFile = current;
    // Starting values for a form without a file. Day reads FormFile, which therefore has to be set
    // first.
    table.values[1] = Day();
    table.values[2] = session.StartLocality;
    // The extension is replaced by the new ending, so a form file 2016-05-01.eli gives a name that
    // ends in " 2016-05-01_dati.xml" after the diver's key.
    FilledFormDataFile = shared::State().ProgramPaths.DocumentsFolder + "/" + diver.DiverKey + " " +
                         vcl::ChangeFileExt(vcl::ExtractFileName(FormFile), "_dati.xml");
    if (vcl::FileExists(FormFile)) {
        Load();
    } else {
        if (writeNewForm)
            Save();
        // A day form rebuilt by the update of a closed session waits in the fixed update folder.
        std::string updateFolder;
        // When the new form should have been written, the waiting copy is fetched only if that
        // write left a file; after a failed Save it stays in the update folder.
        if ((!writeNewForm || vcl::FileExists(FormFile)) && vcl::DrivePath("C:\\Cartella\\", updateFolder)) {
            const std::string eli = updateFolder + session.StartDate + " " + session.BaseCode + " " + session.Operator +
                                    "/" + diver.DiverKey + "/" + Day() + ".eli";
            // The conditions run from left to right: the waiting file is deleted only after the
            // checked copy has succeeded, so a failed copy leaves it in place.
            if (vcl::FileExists(eli) && CopyFileChecked(eli, FormFile) && vcl::DeleteFile(eli))
                Load();
        }
        if (writeNewForm || vcl::FileExists(FormFile))
            AddToDayList();
        else
            listOnSave_ = true;
    }
    // Taken after any Load, since the mark comes from the stored record; a new form has an empty
    // field 0 and starts unvalidated.
    Validated = !table.values[0].empty();
    // Works in memory only. Load has already judged completeness on the stored values, so a field
    // filled here can still be named in its report.
    ApplyDefaults();
    FillDayAnswers();
    const std::string& plan = table.values[10];
    const bool tables = BeginsWithTables(plan);
    // The edit for other tables needs both answers: a plan that uses tables and "other" as the
    // table chosen.
    const bool otherTables = tables && IsOther(table.values[11]);
    if (DayPage().ShowTablesControls)
        DayPage().ShowTablesControls(tables, otherTables);
    else
        NoWindowInstalled(std::string("TPagesDlgMod.DayTables ") + (tables ? "1" : "0") + (otherTables ? "1" : "0"));
    UpdateDayItemState();
}

// The day is the file name without its last four characters, so the extension must be a dot and
// three letters: "2016-05-01.eli" gives "2016-05-01". A name of four characters or fewer gives an
// empty day.
std::string ModuloGiorno::Day() const {
    const std::string name = vcl::ExtractFileName(FormFile);
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

// Fills only empty answers from the default table, except for field 11, which a plan without
// tables replaces. Nothing is saved here.
void ModuloGiorno::ApplyDefaults() {
    const auto& defaults = State().FieldDefaultTable;
    RecordValues& v = table.values;
    // The table is indexed by control number: field 3 takes entry 126 and field 10 entry 133. An
    // empty default leaves the field empty, so it can still be shown as unanswered.
    for (int j = 3; j <= 10; ++j)
        if (v[j].empty() && !defaults[static_cast<std::size_t>(123 + j)].empty())
            v[j] = defaults[static_cast<std::size_t>(123 + j)];
    // Reads field 10 after the loop, so a plan that has just come from the defaults counts too.
    // While the plan is still empty, field 11 is left alone.
    if (IsTablesPlan(v[10])) {
        if (v[11].empty() && !defaults[134].empty())
            v[11] = defaults[134];
    } else if (!v[10].empty()) {
        // Any other plan uses no tables of the list.
        v[11] = Pick({"Altro", "Other", "Autre"});
    }
}

// Rearranges the form's values into the order of DayAnswers; it must run after ApplyDefaults so
// that the defaults are included.
void ModuloGiorno::FillDayAnswers() {
    const RecordValues& v = table.values;
    // Emptied first because slots 1 and 7 to 9 get no value below and must not keep an old one.
    DayAnswers.fill(std::string());
    DayAnswers[0] = v[6];
    // Fields 7 to 11, environment to tables used, go to slots 2 to 6.
    for (int k = 0; k < 5; ++k)
        DayAnswers[static_cast<std::size_t>(2 + k)] = v[static_cast<std::size_t>(7 + k)];
    // Fields 3 to 5, general state, exercise and alcohol, go to slots 10 to 12.
    for (int k = 0; k < 3; ++k)
        DayAnswers[static_cast<std::size_t>(10 + k)] = v[static_cast<std::size_t>(3 + k)];
    // Takes the names only, not the ticks: k = 0 puts field 14 in slot 13 and k = 13 puts field 40
    // in slot 26.
    for (int k = 0; k < 14; ++k)
        DayAnswers[static_cast<std::size_t>(13 + k)] = v[static_cast<std::size_t>(14 + 2 * k)];
    DayAnswers[27] = v[42];
}

// Writes the whole record, validated or not. A failure is reported to the user and not returned,
// so callers go on either way.
void ModuloGiorno::Save() {
    std::string line = BuildRecordLine(table.values, kDayFormFieldCount, RecordLineForm::Quoted);
    // With the option off the line counts as ready and stays plain. With it on, a failed
    // scrambling stops the write, so the record is not stored plain by mistake.
    const bool scrambled = !shared::State().OptionFlags.ScrambleRecords || ScrambleForStoring(line);
    if (FormFile.empty() || !scrambled || !WriteRecordFile(FormFile, line)) {
        ReportFileNotSaved(FormFile);
        return;
    }
    // Reached only after a successful write. The mark is cleared first, so the day is entered once
    // and later saves skip this.
    if (listOnSave_) {
        listOnSave_ = false;
        AddToDayList();
    }
}

// Enters this form's day in the diver's list file; a list file that does not exist is not created.
void ModuloGiorno::AddToDayList() {
    const Subacqueo diver;
    if (diver.DayFormsListFile.empty() || !vcl::FileExists(diver.DayFormsListFile))
        return;
    vcl::TStringList list;
    // A list that could not be loaded is left untouched, because saving it below would overwrite
    // the file with incomplete lines.
    if (!common::LoadStationLines(diver.DayFormsListFile, list))
        return;
    const std::string day = Day();
    bool found = false;
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == day) {
            found = true;
            ShowInformation(Slots("Giorno di immersioni già presente nell'elenco!",
                                  "Already present day of dives in the directory!",
                                  "Jour de plongées déjà présent dans la liste!"));
        }
    if (!found)
        list.Add(day);
    if (!list.SaveToFile(diver.DayFormsListFile))
        ReportFileNotSaved(diver.DayFormsListFile);
}

// Reads the file into the caller's values and leaves the form itself alone; false means that there
// is no file and the values were not touched.
bool ModuloGiorno::ReadStoredValues(RecordValues& values) const {
    if (!vcl::FileExists(FormFile))
        return false;
    std::string text;
    ReadRecordText(FormFile, RecordTake::AllLines, text);
    // A plain line begins with a double quote; any other is scrambled.
    if (shared::State().OptionFlags.ScrambleRecords && !text.empty() && text[0] != '"')
        text = DeCriptoLinea(text);
    SplitRecordLine(text, values, RecordLineForm::Quoted);
    return true;
}

// Reads the stored record and lists what it lacks. Complete is decided here, on the values as
// stored, and is true only if fields 1 to 11 are filled and the typed fields hold their kind.
void ModuloGiorno::Load() {
    if (ReadStoredValues(table.values)) {
        Loaded = true;
        Complete = true;
        // The list is built in three languages side by side, and Slots receives all three versions
        // of the report.
        std::string missing[3] = {"In questa scheda giornaliera non sono stati ancora introdotti i seguenti dati:",
                                  "In this daily log still were not entered the following data:",
                                  "Les données suivantes n’ont pas encore été insérées dans cette fiche journalière:"};
        // Field 12, the other tables, and the medications are optional and do not make the form
        // incomplete.
        for (int i = 1; i <= 11; ++i) {
            if (!table.values[i].empty())
                continue;
            // Complete also serves as the "nothing listed yet" mark: the first name follows the
            // colon after a space, later ones after a comma. With fields 3 and 5 empty the English
            // text ends "data: How do you feel this morning?, Did you drink any alcohol
            // yesterday?".
            const std::string separator = Complete ? " " : ", ";
            Complete = false;
            for (int l = 0; l < 3; ++l)
                missing[l] += separator + CaptionHead(kHeadCaptions[i].In(l));
        }
        // A day that is no calendar date is as good as none; the value is named.
        for (const TypedField& typed : DayFormTypedFields()) {
            const std::string& value = table.values[static_cast<std::size_t>(typed.Field)];
            if (HoldsKind(typed.Kind, value))
                continue;
            const std::string separator = Complete ? " " : ", ";
            Complete = false;
            const Text3 tail = NotOfKindTail(typed.Kind, value);
            for (int l = 0; l < 3; ++l)
                missing[l] += separator + CaptionHead(kHeadCaptions[typed.Field].In(l)) + tail.In(l);
        }
        // The medications are added without a check, but the text is used only when something else
        // is missing; that is why they can start with a comma.
        missing[0] += ", Farmaci presi oggi";
        missing[1] += ", taken Medication today";
        missing[2] += ", Médicaments pris aujourd’hui";
        // A complete form leaves the earlier report as it was.
        if (!Complete) {
            const std::string report = Slots(
                "I dati introdotti sono sufficienti solo per compilare i moduli per il libretto d'immersione e per i "
                "rilevamenti ambientali.\n\n" +
                    missing[0] + ".\n\nPer poter compilare anche i moduli KEL BTK occorre introdurre i dati mancanti.",
                "The entered data are sufficient alone to fill in the forms for the dives booklet and for "
                "environmental surveys.\n\n" +
                    missing[1] +
                    ".\n\nTo be able to fill in also the forms KEL BTK is necessary to introduce the data that they "
                    "are missing.",
                "Les données insérées ne sont suffisantes que pour remplir les formulaires du livret de plongée ou "
                "les relevés environnementaux.\n\n" +
                    missing[2] +
                    ".\n\nAfin de pouvoir remplir également les formulaires KEL BTK il suffit d’insérer les données "
                    "manquantes.");
            State().Diver.DiverCompletenessReport = report;
        }
    }
    // Must follow the reading, since the rule depends on field 0 of the loaded record.
    ApplyPrivacyRule();
}

void ModuloGiorno::ApplyPrivacyRule() {
    // Looks for exactly "X", the mark that Validate writes.
    const bool hidden = table.values[0] == "X";
    if (DayPage().ApplyPrivacy)
        DayPage().ApplyPrivacy(hidden);
    else
        NoWindowInstalled(hidden ? "HideDayFormForPrivacy" : "ShowDayFormLabels");
}

// Copies the values into a DayPageView and hands it over in one call; the record is not changed.
// For a form not yet validated it also sets the dialog's caption.
void ModuloGiorno::ShowOnDayPage() {
    const RecordValues& v = table.values;
    DayPageView view;
    view.Title = Pick({"Scheda giornaliera del giorno ", "Daily log of the day ", "Fiche journalière du jour "}) + v[1];
    // A day typed or stored as no calendar date yyyy-mm-dd has no long date: read as one, "31-02-2016" would
    // raise the platform's conversion error ("'31-0' is not a valid integer value").
    const int dayNumber = HoldsKind(FieldKind::YearFirstDate, v[1]) && !v[1].empty() ? DateTextToDayNumber(v[1]) : 0;
    // Day number 0 stands for "no valid date" and leaves the long date empty, while the title
    // still shows the text as it was stored.
    view.LongDate = dayNumber > 0 ? DayNumberToDateText(static_cast<std::uint32_t>(dayNumber), 2) : std::string();
    DiverState& diver = State().Diver;
    if (Validated) {
        view.Title +=
            Pick({" già completamente compilata ", " already entirely compiled ", " déjà entièrement remplie "});
    } else {
        // The hook is tested before it is called, because calling an empty std::function throws.
        // Without it the day page counts as not showing.
        const bool onDayPage = DayPage().DayPageShowing && DayPage().DayPageShowing();
        // The tail is emptied when another page is showing, so the hint about the check box does
        // not remain in the caption.
        diver.DiverCaptionTail = onDayPage ? Pick({" (convalidabili col click sulla casella di controllo)",
                                                   " (that they confirm with a click on the check box)",
                                                   " (que l'on peut valider avec un click sur la case de controle)"})
                                           : std::string();
        const std::string caption = diver.DiverCaptionHead + diver.DiverCaptionTail;
        if (DiverDialog().SetCaption)
            DiverDialog().SetCaption(caption);
        else
            NoWindowInstalled("TPagesDlgMod.Caption " + caption);
    }
    UpdateDayItemState();
    for (int i = 1; i <= 12; ++i) {
        view.Contents.Texts[static_cast<std::size_t>(i)] = v[i];
        // Unanswered fields are marked from 3 on; the date and the locality are never yellow.
        view.Yellow[static_cast<std::size_t>(i)] = i >= 3 && v[i].empty();
    }
    view.TablesVisible = v[10] == "Tabelle" || v[10] == "Tables";
    view.OtherTablesVisible = view.TablesVisible && IsOther(v[11]) && BeginsWithTables(v[10]);
    // Each class takes two neighbouring fields: k = 0 reads 13 and 14, k = 14 reads 41 and 42. Any
    // text in the first counts as a tick.
    for (int k = 0; k < kMedicationCount; ++k) {
        view.Contents.MedicationTicked[static_cast<std::size_t>(k)] = !v[kFirstMedicationField + 2 * k].empty();
        view.Contents.MedicationNames[static_cast<std::size_t>(k)] = v[kFirstMedicationField + 1 + 2 * k];
    }
    if (DayPage().Show)
        DayPage().Show(view);
    else
        NoWindowInstalled("TPagesDlgMod.ShowDayForm " + v[1]);
}

// Takes the page's controls into the record and saves it. Without a Read hook the values stay as
// they are and are saved all the same.
void ModuloGiorno::ReadFromDayPage() {
    RecordValues& v = table.values;
    if (!DayPage().Read) {
        NoWindowInstalled("TPagesDlgMod.ReadDayForm " + v[1]);
        Save();
        return;
    }
    const DayPageContents page = DayPage().Read();
    // Other tables are asked for only when the tables used are "other": otherwise the page's edit is emptied.
    const bool clearOther = !IsOther(page.Texts[11]);
    if (clearOther && DayPage().ClearOtherTables)
        DayPage().ClearOtherTables();
    // Starts at 1: the validation mark is not among the values read, so storing the page cannot
    // set or remove it.
    for (int i = 1; i <= 11; ++i)
        v[i] = page.Texts[static_cast<std::size_t>(i)];
    // Emptied here as well as on the page, so the record agrees with the page even if the
    // ClearOtherTables hook is unset.
    v[12] = clearOther ? std::string() : page.Texts[12];
    // Writes the pairs back to the fields ShowOnDayPage took them from. A name is kept even if its
    // class is not ticked.
    for (int k = 0; k < kMedicationCount; ++k) {
        v[kFirstMedicationField + 2 * k] = page.MedicationTicked[static_cast<std::size_t>(k)] ? "X" : "";
        v[kFirstMedicationField + 1 + 2 * k] = page.MedicationNames[static_cast<std::size_t>(k)];
    }
    Save();
}

// Sets the mark once; a second call changes no value but saves again and clears the diver's
// pending day form again.
void ModuloGiorno::Validate() {
    if (table.values[0].empty()) {
        table.values[0] = "X";
        Validated = true;
    }
    Save();
    Subacqueo diver;
    diver.ClearDayFormPending();
}

// Passes two values to the list item, checked and enabled, which are always opposite. They come
// straight from field 0, so the item follows the record.
void ModuloGiorno::UpdateDayItemState() {
    const bool validated = !table.values[0].empty();
    // A validated day cannot be unticked by the user.
    if (DayPage().SetSelectedDayItem)
        DayPage().SetSelectedDayItem(validated, !validated);
    else
        NoWindowInstalled(std::string("TPagesDlgMod.DayItem ") + (validated ? "validated" : "open"));
}

// Takes over answers that StoreAsDefaults kept from a validated day, for fields still empty here.
// A validated form is left alone and does not use up the one-time mark.
void ModuloGiorno::FillFromDefaults() {
    DayFormState& s = DayForms();
    if (!table.values[0].empty() || s.DayDefaultsApplied)
        return;
    bool filled = false;
    // Starts at 2, so the date of the other day is never copied.
    for (int j = 2; j < kDayFormFieldCount; ++j) {
        // The medications of another day are his answer of that day, not of this one.
        if (j >= kFirstMedicationField && j <= 40)
            continue;
        if (table.values[j].empty() && !s.PreviousFormValues[j].empty()) {
            table.values[j] = s.PreviousFormValues[j];
            filled = true;
        }
    }
    // The file is written only if at least one field was filled.
    if (filled)
        Save();
    // Set even when nothing was filled: while it stays set, later calls return at once, for other
    // forms too, since the state is shared.
    s.DayDefaultsApplied = true;
}

// Keeps this day's values for FillFromDefaults; an unvalidated form leaves the values kept earlier
// in place.
void ModuloGiorno::StoreAsDefaults() {
    if (table.values[0].empty())
        return;
    RecordValues& previous = DayForms().PreviousFormValues;
    // The positions beyond the day form's own fields are emptied, so nothing from an earlier
    // content remains there.
    for (int j = 0; j < kRecordFieldCount; ++j)
        previous[j] = j < kDayFormFieldCount ? table.values[j] : std::string();
}

// True when a line of the diver's done-dives list begins with this day; a missing or unloadable
// list gives false.
bool ModuloGiorno::CheckDayHasDives() {
    const std::string day = Day();
    const Subacqueo diver;
    // An empty day must be refused here, because a comparison over zero characters would match the
    // first line of the list, whatever it holds.
    if (day.empty() || diver.DoneDivesListFile.empty() || !vcl::FileExists(diver.DoneDivesListFile))
        return false;
    vcl::TStringList list;
    if (!common::LoadStationLines(diver.DoneDivesListFile, list))
        return false;
    // Compares only as many characters as the day has, so any text may follow it; a shorter line
    // does not match.
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].compare(0, day.size(), day) == 0)
            return true;
    return false;
}

}  // namespace research
