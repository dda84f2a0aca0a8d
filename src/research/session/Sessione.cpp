/*
 * Keeps one data-collection session as twelve text fields in table.values and derives every
 * folder, file name and counter from them. Build either loads the stored record or runs the
 * session dialog, then DeriveMembers copies the fields into named members and BuildNames turns
 * them into paths. Creation goes from dialog values to fields, checks, names, saved record and
 * lastly folders, so each step relies on the one before. Defaults, clock texts and program paths
 * come from the shared state, and a read of the enrollment file can change the defaults first.
 * Loaded tells callers whether a stored session stands behind the object.
 */
#include "research/session/Sessione.h"

#include <vector>

#include "research/closing/SessionMaintenance.h"
#include "research/records/StandardLists.h"

#include "common/BufferForms.h"
#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "common/Validators.h"
#include "research/pdfforms/EnrollmentScan.h"
#include "research/records/PrivateFolders.h"
#include "research/records/ResearchState.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// Row n describes table.values[n], so the row order is the stored field order and must not change
// alone. In each text the part before the bar is the short hint and the part after it the long
// one, as VCL hints are split. Only rows 0 to 3 reach the dialog.
const Text3 kFieldCaptions[kSessionFieldCount] = {
    {"Data d'inizio della sessione (es: 24/02/2004)|Introdurre la data d'inizio della sessione di raccolta dei dati "
     "sulle immersioni",
     "Date of start of the session (es: 24/02/2004)|Enter the date of start of dives data collection session",
     "Date du début de la session (es: 24/02/2004)|Insérer la date du début de la session de récolte des données sur "
     "les plongées"},
    {"Località in cui inizia la sessione di raccolta dei dati (es: ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO)|Introdurre il "
     "nome della località in cui ci si imbarca o si scende in acqua per iniziare la raccolta dei dati sulle immersioni",
     "Locality of beginning the data session (es: ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO)|Enter the name of locality in "
     "which it is embarked us or it is come down in water",
     "Localité où commence la session de récolte des données(es: ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO)|Insérer le nom "
     "de la localité où a lieu l’embarcation et où a lieu l’entrée dans l’eau pour commencer la récolte des données "
     "sur les plongées"},
    {"Codice identificativo della base di raccolta dati (es: F001)|Introdurre il codice identificativo della base di "
     "raccolta dati KEL (indicare F000 se sconosciuto)",
     "Base code (es:F001)|Enter the base code KEL (to introduce F000 if stranger)",
     "Code d’identification de la base de récolte des données (es:F001)|Insérer le code d’identification de la base "
     "de récolte des données KEL (indiquer F000 si inconnu)"},
    {"Cognome e nome dell'operatore che raccoglie i dati (es: ROSSI MARIO) oppure Codice RO|Introdurre il cognome ed "
     "il nome dell'operatore che raccoglie i dati oppure il codice RO se già comunicato dal KEL",
     "Last name and name of the researcher (es: ROSSI MARIO) or RO Code|Enter last name end name of researcher or RO "
     "Code if already communicated from the KEL",
     "Nom et prénom de l’opérateur qui récolte les données (es:ROSSI MARIO) ou Code RO|Insérer le nom et prénom de "
     "l’opérateur qui récolte les données ou le code RO si déjà communiqué par le KEL"},
    {"Numero Gruppi Attuali|Introdurre il numero di gruppi attualmente esistenti",
     "Number of groups|Enter the number of groups at present existing",
     "Nombre Groupes Actuels|Insérer le nombre de groupes actuellement existants"},
    {"Numero Subacquei|Introdurre il numero di subacquei", "Number of divers|Enter the number of divers",
     "Nombre Plongeurs|Insérer le nombre de plongeurs"},
    {"Numero immersioni|Introdurre il numero di immersioni programmate", "Number of dives|Enter the number of dives",
     "Nombre de plongées|Insérer le nombre de plongées programmées"},
    {"Ultima latitudine|Introdurre la latitudine dell'ultimo punto di immersione",
     "Last latitude|Enter the latitude of the last dive point",
     "Dernière latitude|Insérer la latitude du dernier site de plongée"},
    {"Ultima longitudine|Introdurre la longitudine dell'ultimo punto di immersione",
     "Last longitude|Enter the longitude of the last dive point",
     "Dernière longitude|Insérer la longitude du dernier site de plongée"},
    {"Ultima altitudine|Introdurre l'altitudine dell'ultimo punto di immersione",
     "Last altitude|Enter the altitude of the last dive point",
     "Dernière altitude|Insérer l’altitude du dernier site de plongée"},
    {"Ultimo punto|Introdurre il nome dell'ultimo punto di immersione",
     "Last point|Enter the name of the last dive point", "Dernier site|Insérer le nom du dernier site de plongée"},
    {"Ultima località|Introdurre il nome dell'ultima località di immersione",
     "Last locality|Enter the name of the last dive locality",
     "Dernière localité|Insérer le nom de la dernière localité de plongée"},
};

// Rows follow fields 0 to 3. Row 2 ends in a joining word because row 3 is read on from it; Build
// replaces row 3 with kOperatorCodeLabel when a default base code is known.
const Text3 kLabels[4] = {
    {"Data d'inizio", "Date of start", "Date de départ"},
    {"Località d'inizio delle immersioni", "Locality of beginning dives", "Localité de départ des plongées"},
    {"Codice della base e ", "Base code and ", "Code de la base et "},
    {"Operatore o Istruttore", "Operator or Instructor", "Opérateur ou Instructeur"},
};

const Text3 kOperatorCodeLabel = {"Codice operatore KEL", "KEL operator code", "Code opérateur KEL"};

// An empty folder would give a path starting at the root, so the callers here test the folder for
// emptiness before joining.
std::string Join(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// The last three characters of "000" followed by the number text.
std::string ThreeDigits(const std::string& number) {
    // The padding guarantees at least three characters, so the subtraction cannot underflow: "1"
    // becomes "0001" and gives "001", while "1234" becomes "0001234" and gives "234".
    const std::string padded = "000" + number;
    return padded.substr(padded.size() - 3);
}

// The content written is empty, so callers creating list and summary files test for existence
// first to keep what is already there.
bool CreateEmptyFile(const std::string& path) {
    return vcl::WriteFileAtomic(path, "");
}

void ReportNotSaved(const std::string& path) {
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{"Impossibile registrare il file \"" + path + "\".",
                             "It is not possible to save the file \"" + path + "\".",
                             "Ce n'est pas possible enregistrer le fichier \"" + path + "\"."}));
}

}  // namespace

Text3 MissingSessionFieldsMessage(const std::string& locality, const std::string& baseCode,
                                  const std::string& operatorName) {
    // An empty text and one made only of spaces both give npos and count as blank; a tab or
    // another character does not.
    const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
    std::vector<Text3> missing;
    if (blank(locality))
        missing.push_back({"la località d'inizio delle immersioni", "the locality of beginning dives",
                           "la localité de départ des plongées"});
    if (blank(baseCode))
        missing.push_back({"il codice della base", "the base code", "le code de la base"});
    if (blank(operatorName))
        missing.push_back({"l'operatore", "the operator", "l'opérateur"});
    // The empty result is the signal that nothing is lacking; CreateNew tests its Italian text
    // before reporting.
    if (missing.empty())
        return {};
    Text3 list;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // The joining word goes before the last item and a comma before the others: three items
        // read "a, b and c", two read "a and b", and one has no separator.
        const bool last = i + 1 == missing.size();
        if (i > 0) {
            list.It += last ? " e " : ", ";
            list.En += last ? " and " : ", ";
            list.Fr += last ? " et " : ", ";
        }
        list.It += missing[i].It;
        list.En += missing[i].En;
        list.Fr += missing[i].Fr;
    }
    return {"Per creare la sessione occorre inserire " + list.It + ".",
            "To create the session, insert " + list.En + ".",
            "Pour créer la session, il faut insérer " + list.Fr + "."};
}

std::function<void(SessionDialogData&)>& SessionDialogHook() {
    static std::function<void(SessionDialogData&)> hook;
    // The static initializer runs on the first call only, so the callback that clears the hook is
    // registered once however often the hook is fetched. The comma expression merely supplies the
    // value true.
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

Sessione::Sessione() {
    Build(true);
}

Sessione::Sessione(OpenOnly) {
    Build(false);
}

// The common body of both constructors. FillFields must come before PrepareDialog, which copies
// captions, tab positions and visibility out of the table. The existence of the record file alone
// decides between loading and creating; without one and with mayCreate false, the fields stay
// blank and Loaded stays false.
void Sessione::Build(bool mayCreate) {
    FillFields();
    PrepareDialog();
    RecordFile = shared::State().ProgramPaths.SessionFile;
    if (!RecordFile.empty() && vcl::FileExists(RecordFile)) {
        Load();
        Loaded = true;
    } else if (mayCreate) {
        // In the maintenance mode a closed session may be rebuilt first, to be created again from its name.
        OfferClosedSessionUpdate();
        ResearchState& r = State();
        // An unexpected separator is only reported; the creation goes on.
        if (vcl::DecimalSeparator() != '.' && vcl::DecimalSeparator() != ',')
            Report(MakeFinding(FindingKind::FailedOperation, "Unknown system separator"));
        NowTexts();
        // The first ten characters of the stamp are its yyyy-mm-dd date, for example 2004-02-24,
        // so NowTexts has to refresh the stamp first.
        dialog.StartDate = shared::State().DateTimeTexts.FileNameStamp.substr(0, 10);
        const shared::ProgramPaths& p = shared::State().ProgramPaths;
        // This has to run before the defaults are copied into the dialog below, because
        // ReadEnrollmentFile may replace both the default base code and the default operator.
        if (shared::State().DiagnosticMode && !p.DocumentsFolder.empty() &&
            vcl::FileExists(Join(p.DocumentsFolder, "Enrollment.xml")))
            ReadEnrollmentFile();
        dialog.Locality.clear();
        dialog.BaseCode = r.DefaultBaseCode;
        // With a known base code the box is fixed to it and the fourth label asks for the operator
        // code; only an empty default offers the drop-down list.
        dialog.BaseCodeFromList = r.DefaultBaseCode.empty();
        if (!dialog.BaseCodeFromList)
            dialog.Labels[3] = Slots(kOperatorCodeLabel);
        dialog.Operator = r.DefaultOperator;
        // A session following a closed one keeps its dates and takes its base code and operator from its name.
        if (vcl::FileExists(p.LastClosedSessionFile)) {
            vcl::TStringList closed;
            common::LoadStationLines(p.LastClosedSessionFile, closed);
            // An empty list file yields an empty line, which fails both length tests below and
            // leaves the proposed values as they are.
            const std::string line = closed.Count() > 0 ? closed[0] : std::string();
            dialog.DateEnabled = false;
            dialog.LocalityEnabled = false;
            // The offsets follow the name layout of BuildNames: 30 characters of date texts, a
            // space, a four-character base code at 31 to 34, a space, and the operator from 36. A
            // length above 34 ensures that the whole code is present. Defaults already set take
            // precedence over the closed session's name.
            if (dialog.BaseCode.empty() && line.size() > 34) {
                dialog.BaseCodeFromList = false;
                dialog.BaseCode = line.substr(31, 4);
            }
            if (dialog.Operator.empty() && line.size() > 36)
                dialog.Operator = line.substr(36);
        }
        CreateNew();
    }
    // Repeated after CreateNew because that method returns early on a refused or incomplete
    // dialog, and the loading path has not derived anything yet.
    DeriveMembers();
    BuildNames();
}

void Sessione::FillFields() {
    // Starting from a fresh record drops all earlier values, so a refill never mixes two sessions.
    table = FieldTableRecord{};
    table.fieldCount = kSessionFieldCount;
    Loaded = false;
    for (int n = 0; n < kSessionFieldCount; ++n) {
        table.tabPositions[n] = static_cast<std::int16_t>(n);
        // Only the start date, locality, base code and operator are asked for; the other eight
        // fields are filled by CreateNew.
        table.shown[n] = n <= 3 ? 1 : 0;
        table.captions[n] = Slots(kFieldCaptions[n]);
    }
}

void Sessione::PrepareDialog() {
    for (int n = 0; n < 4; ++n) {
        dialog.Hints[n] = table.captions[n];
        dialog.TabOrders[n] = table.tabPositions[n];
        dialog.Shown[n] = table.shown[n] != 0;
        dialog.Labels[n] = Slots(kLabels[n]);
    }
}

// Takes base code and operator from the enrollment file as new defaults, and marks the session as
// "[WEB]" when either differs from the present one. With default F001 and F002 in the file, the
// default becomes F002 and the mark is set; with F001 in both and the same operator, the mark is
// cleared.
void Sessione::ReadEnrollmentFile() {
    ResearchState& r = State();
    const std::string file = Join(shared::State().ProgramPaths.DocumentsFolder, "Enrollment.xml");
    // A filled memo means the form is in use, so the file is not scanned. The comparison below
    // still runs on codes already held in the state.
    if (XmlForm && XmlForm->Memo.Lines().Count() > 0) {
        Report(MakeFinding(FindingKind::FailedOperation, "XmlForm already employed. Sub_File 1"));
    } else {
        std::string bytes;
        const StationFileRead read = ReadStationFile(file, bytes);
        if (read == StationFileRead::Unreadable) {
            const std::string name = vcl::ExtractFileName(file);
            Report(
                MakeFinding(FindingKind::FailedOperation, Text3{"Non è stato possibile leggere il file " + name + ".",
                                                                "Impossible to read the file " + name + ".",
                                                                "Ce n'est pas possible lire le fichier" + name + "."}));
        } else if (read == StationFileRead::Read) {
            const EnrollmentCodes codes = ScanEnrollmentText(bytes);
            // The base code decides: an operator found without one is ignored, and the codes
            // already held stay.
            if (!codes.BaseCode.empty()) {
                r.EnrollmentBaseCode = codes.BaseCode;
                r.EnrollmentOperator = codes.Operator;
            }
        }
    }
    // An empty code never replaces a default, and an equal one does not count as new.
    const bool newBase = !r.EnrollmentBaseCode.empty() && r.EnrollmentBaseCode != r.DefaultBaseCode;
    const bool newOperator = !r.EnrollmentOperator.empty() && r.EnrollmentOperator != r.DefaultOperator;
    if (newBase)
        r.DefaultBaseCode = r.EnrollmentBaseCode;
    if (newOperator)
        r.DefaultOperator = r.EnrollmentOperator;
    r.SessionModeText = newBase || newOperator ? "[WEB]" : "";
    // The codes are used up here, so a later creation cannot apply them a second time.
    r.EnrollmentBaseCode.clear();
    r.EnrollmentOperator.clear();
}

// Fills only table.values. The caller sets Loaded and must run DeriveMembers and BuildNames
// afterwards, or the named members and paths keep their former contents.
void Sessione::Load() {
    if (RecordFile.empty())
        return;
    LoadRecordFile(RecordFile, table.values, RecordLineForm::Quoted, RecordTake::FirstLine);
}

// Writes what table.values holds; a change made only to a named member such as DiverCount is not
// stored.
bool Sessione::Save() {
    ResearchState& r = State();
    if (r.SessionModeText == "[WEB]") {
        const std::string& marker = shared::State().ProgramPaths.WebSessionFile;
        // The marker goes first, so its failure leaves the session record unwritten. The mode text
        // is cleared only after success, which lets a repeated Save try the marker again.
        if (!CreateEmptyFile(marker)) {
            ReportNotSaved(marker);
            return false;
        }
        r.SessionModeText.clear();
    }
    if (RecordFile.empty() ||
        !WriteRecordFile(RecordFile, BuildRecordLine(table.values, kSessionFieldCount, RecordLineForm::Quoted))) {
        ReportNotSaved(RecordFile);
        return false;
    }
    return true;
}

void Sessione::CreateNew() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    ResearchState& r = State();
    // Set before the hook is called, so the request is already in place when the dialog runs.
    if (vcl::FileExists(p.LastClosedSessionFile))
        r.Requests.AutoConfirmSessionForm = true;
    // The dialog works on a copy, which keeps the member as it was dressed. Confirmed is reset so
    // that only this showing can confirm.
    SessionDialogData shown = dialog;
    shown.Confirmed = false;
    // Calling an empty std::function would throw, so the lack of a window is reported and ends the
    // creation here.
    if (!SessionDialogHook()) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the session dialog."));
        Complete = false;
        return;
    }
    SessionDialogHook()(shown);
    // The session takes the moment it is created: never the stamp of an earlier session.
    NowTexts();
    RecordValues& v = table.values;
    // Field 0 joins the creation stamp and the chosen start date with a space; the session name
    // begins with this text, and the stamp tells apart sessions that share a start date.
    v[0] = shared::State().DateTimeTexts.FileNameStamp + " " + shown.StartDate;
    // Both preset texts must be present to replace the field, and they are cleared at once so that
    // they serve a single session.
    if (!r.PresetSessionDateTime.empty() && !r.PresetSessionDate.empty()) {
        v[0] = r.PresetSessionDateTime + " " + r.PresetSessionDate;
        r.PresetSessionDateTime.clear();
        r.PresetSessionDate.clear();
    }
    v[1] = shown.Locality;
    v[2] = shown.BaseCode;
    v[3] = shown.Operator;
    // A new session counts one group, no divers and no planned dives; the last position is "0" in
    // fields 7 to 9. The last point in field 10 stays empty until a dive supplies it, and the last
    // locality starts as the start locality.
    v[4] = "1";
    for (int i = 5; i <= 9; ++i)
        v[i] = "0";
    v[10].clear();
    v[11] = shown.Locality;
    Complete = true;
    // The check stops at field 9 because field 10 is legitimately empty in a new session. Fields 4
    // to 9 were just filled, so in practice the locality, base code and operator decide.
    for (int i = 0; i <= 9; ++i) {
        if (v[i].empty())
            Complete = false;
    }
    // The first five fields are joined and judged as one text, so an unaccepted character in any
    // of them refuses the whole session.
    bool valid = ValidateCodeChars(v[0] + v[1] + v[2] + v[3] + v[4]);
    // The operator text ends both the base folder's name and the session's name, so a trailing
    // space here would also end a folder name. Testing for an empty text first is required, since
    // back() on an empty string is undefined.
    if (!v[3].empty() && v[3].back() == ' ') {
        valid = false;
        Report(MakeFinding(FindingKind::RefusedInput,
                           Text3{"Il carattere \"spazio\" non è consentito come ultimo carattere del cognome e nome "
                                 "dell'operatore che raccoglie i dati.",
                                 "The character \"space \" is not agreed like last character of the last name and "
                                 "name of the operator who collects the data.",
                                 "Le caractère \"espace\" n’est pas autorisé en tant que dernier caractère des nom et "
                                 "prénom de l’opérateur qui récolte les données."}));
    }
    if (!Complete && shown.Confirmed) {
        // The dialog keeps itself open on these; a confirmation that still lacks one is told, not dropped.
        const Text3 missing = MissingSessionFieldsMessage(v[1], v[2], v[3]);
        if (!missing.It.empty())
            Report(MakeFinding(FindingKind::RefusedInput, missing));
    }
    // A refused value is turned into an incomplete session too, so Complete is true only for one
    // that passed both checks.
    if (!Complete || !valid) {
        Complete = false;
        return;
    }
    // The names must exist before the next test, which reads SessionFolder, and before
    // CreateFolders, which uses all the paths.
    DeriveMembers();
    BuildNames();
    // A cancelled dialog with complete values ends here with Complete true but Loaded false and
    // nothing written. An empty SessionFolder means that BuildNames refused the name.
    if (!shown.Confirmed || SessionFolder.empty())
        return;
    // The record is stored before any folder is made, so a failed save leaves no session folders
    // behind. Loaded is set last, after both steps.
    if (!Save())
        return;
    CreateFolders();
    Loaded = true;
}

// The members are copies of the fields. After a change to table.values they stay as they were
// until this runs again.
void Sessione::DeriveMembers() {
    const RecordValues& v = table.values;
    StartDate = v[0];
    StartLocality = v[1];
    BaseCode = v[2];
    Operator = v[3];
    GroupCount = StoredTextToInt(v[4], "");
    DiverCount = StoredTextToInt(v[5], "");
    PlannedDiveCount = StoredTextToInt(v[6], "");
    LastLatitude = v[7];
    LastLongitude = v[8];
    LastAltitude = v[9];
    LastPoint = v[10];
    LastLocality = v[11];
}

void Sessione::BuildNames() {
    const RecordValues& v = table.values;
    // Without a base code the folder takes the operator alone, avoiding a leading space. With F001
    // and operator RO the base folder is "F001 RO" and the session name is field 0 followed by "
    // F001 RO", the layout Build cuts apart for a closed session.
    const std::string baseName = v[2].empty() ? v[3] : v[2] + " " + v[3];
    SessionName = v[0] + " " + v[2] + " " + v[3];
    const std::string& data = shared::State().ProgramPaths.DataFolder;
    // A name that is no single folder name (a hand-edited record) leaves the session without folders: nothing is
    // then written outside the data folder.
    if (data.empty() || !vcl::IsSafeFileName(baseName) || !vcl::IsSafeFileName(SessionName)) {
        BaseFolder.clear();
        SessionFolder.clear();
    } else {
        BaseFolder = Join(data, baseName);
        SessionFolder = Join(BaseFolder, SessionName);
    }
    // Without a session folder every file path becomes empty rather than a bare name, which would
    // point into the current directory.
    const auto in = [this](const char* name) {
        return SessionFolder.empty() ? std::string() : Join(SessionFolder, name);
    };
    GroupsListFile = in("Elenco dei gruppi di sub.txt");
    GroupsTreeFile = in("Albero dei gruppi di sub.txt");
    DiversSummaryFile = in("Riepilogo dati dei sub.txt");
    DivesSummaryFile = in("Riepilogo dati delle immersioni.txt");
    DivesXmlSummaryFile = in("Riepilogo dati delle immersioni xml.txt");
    SurveysXmlSummaryFile = in("Riepilogo dati dei rilevamenti xml.txt");
    DayFormsSummaryFile = in("Riepilogo dati delle schede giornaliere.txt");
    RecordsSummaryFile = in("record.txt");
    EnrolmentSummaryFile = in("iscrizione.txt");
    LinksFile = in("links.txt");
}

// Existing files are left alone, so the call can be repeated on a session already in use. The base
// folder is made first because the session folder lies inside it.
void Sessione::CreateFolders() {
    if (SessionFolder.empty())
        return;
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    CreatePrivateFolder(BaseFolder);
    CreatePrivateFolder(SessionFolder);
    // An absent groups list marks a session just begun, so only then is the current group number
    // set from the group count: "1" gives "001". A repeated call leaves the number unchanged.
    if (!vcl::FileExists(GroupsListFile)) {
        CreateEmptyFile(GroupsListFile);
        State().CurrentGroupNumber = ThreeDigits(table.values[4]);
    }
    if (!vcl::FileExists(GroupsTreeFile))
        CreateEmptyFile(GroupsTreeFile);
    for (const std::string* file : {&DiversSummaryFile, &DivesSummaryFile, &DivesXmlSummaryFile, &SurveysXmlSummaryFile,
                                    &DayFormsSummaryFile, &RecordsSummaryFile, &EnrolmentSummaryFile, &LinksFile}) {
        if (!vcl::FileExists(*file))
            CreateEmptyFile(*file);
    }
    if (!p.PrintFolder.empty()) {
        vcl::ForceDirectories(p.PrintFolder);
        for (const std::string* file : {&p.PrintListFile, &p.TempListFile}) {
            if (!file->empty() && !vcl::FileExists(*file))
                CreateEmptyFile(*file);
        }
    }
    DeleteResearcherListIfUnused();
    // A survey file left in the survey folder is removed; the folder itself stays.
    if (!p.SurveyBaseFolder.empty()) {
        const std::string survey = Join(Join(p.SurveyBaseFolder, "Cartella rilevamenti"), "Survey.txt");
        if (vcl::FileExists(survey))
            vcl::DeleteFile(survey);
    }
    // The public folder for the divers' computer and Doppler files, once electronic forms are in use.
    const auto inDocuments = [&p](const std::string& name) {
        return !p.DocumentsFolder.empty() && !name.empty() && vcl::FileExists(Join(p.DocumentsFolder, name));
    };
    if ((inDocuments(p.DiveFormName) || inDocuments(p.EnrollmentFormName) || inDocuments("Iscrizione.pdf")) &&
        !p.CommonDocumentsFolder.empty() && vcl::DirectoryExists(p.CommonDocumentsFolder)) {
        const std::string shared = Join(p.CommonDocumentsFolder, "Shared dives");
        // The notice depends on the folder being created in this call, so later calls stay silent.
        if (!vcl::DirectoryExists(shared) && vcl::CreateDir(shared))
            Report(MakeFinding(FindingKind::Notice,
                               Text3{"E' stata creata la cartella pubblica \"" + shared +
                                         "\"\n\nin cui possono essere inseriti i files di computer subacqueo e di "
                                         "rilevatore doppler relativi ad ogni singolo sub.",
                                     "The \"" + shared + "\" public folder are been created.",
                                     "Le fichier publique \"" + shared + "\" a étée crée."}));
    }
}

// Apart from the links file nothing is repaired: the first absent folder or file ends the check
// with false. The links file is left out of the list below because it was just attempted above.
bool Sessione::CheckFolders() {
    if (SessionFolder.empty())
        return false;
    if (!vcl::FileExists(LinksFile))
        CreateEmptyFile(LinksFile);
    if (!vcl::DirectoryExists(BaseFolder) || !vcl::DirectoryExists(SessionFolder))
        return false;
    for (const std::string* file :
         {&GroupsListFile, &GroupsTreeFile, &DiversSummaryFile, &DivesSummaryFile, &DivesXmlSummaryFile,
          &SurveysXmlSummaryFile, &DayFormsSummaryFile, &RecordsSummaryFile, &EnrolmentSummaryFile}) {
        if (!vcl::FileExists(*file))
            return false;
    }
    return true;
}

SessionNames CurrentSessionNames() {
    // Constructing the object is what may show the dialog and create the session, so this call can
    // write files.
    Sessione s;
    // A cancelled dialog can leave SessionName and SessionFolder filled, so Loaded, not an empty
    // name, decides whether they are given out.
    if (!s.Loaded)
        return {};
    return {s.SessionName, s.SessionFolder};
}

SessionNames OpenSessionNames() {
    // The tag selects the constructor that only loads; each call reads the record file anew.
    Sessione s{Sessione::OpenOnly{}};
    if (!s.Loaded)
        return {};
    return {s.SessionName, s.SessionFolder};
}

}  // namespace research
