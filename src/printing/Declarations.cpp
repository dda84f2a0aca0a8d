/*
 * Turns a diver's stored record into one of two legal texts and takes it through preview, saving
 * and printing. PrintDiveCentreForms drives the run: it gathers the signing moment, the controller
 * and the record's values into one DeclarationInputs, then picks the builder by the configured
 * dive centre. The builders only return lines and open no windows; both address the record by the
 * same fixed field numbers, so a change in the record's layout touches both. Settings and window
 * hooks are single shared objects, and a reset empties the hooks, which must then be installed
 * again before the next run.
 */
#include "printing/Declarations.h"

#include "common/DateCheck.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "printing/PaperForms.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/Charset.h"
#include "vcl/DateUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Launcher.h"

using namespace common;

namespace printing {

namespace {

// The lambda runs during static initialisation just to register the reset; the bool exists to give
// it a place to run. The reset assigns fresh values into the existing objects, so references
// obtained earlier from Declarations() or DeclarationWindows() stay valid and see the defaults.
const bool registered = [] {
    vcl::RegisterReset([] {
        Declarations() = DeclarationSettings();
        DeclarationWindows() = DeclarationHooks();
    });
    return true;
}();

// Pads to a width counted in bytes and never cuts: a text already at or over the width comes back
// unchanged. An accented letter in UTF-8 would count as two, so such a text would end up one
// column short.
std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

std::string Underscores(std::size_t n) {
    return std::string(n, '_');
}

// The lines of the diver's identity, shared by both documents; the last one ends with `lastEnd`.
void AddIdentity(std::vector<std::string>& lines, const std::array<std::string, 127>& f, const char* lastEnd) {
    // Fields are used by position, and the address line takes 8, 10, 9, 11 in that order. The
    // consent passes "," as lastEnd because its sentence runs on into the declaration; the release
    // passes "." because its numbered clauses start afresh.
    lines.push_back("Io sottoscritto/a " + f[6] + " " + f[7] + ",");
    lines.push_back("Indirizzo " + f[8] + " " + f[10] + " " + f[9] + " " + f[11] + ",");
    lines.push_back("Telefono " + f[12] + " " + f[13] + " e-mail " + f[18] + ",");
    lines.push_back("Professione " + f[122] + ", luogo e data di nascita " + f[119] + " il " + f[14] + lastEnd);
}

// Both names stop inside an open parenthesis. Whoever uses them must append the address and then
// ")", as in kKel + settings.KelAddress + ")".
const std::string kKel = "K.E.L. Europe (Keltonia Europe, ";
const std::string kFederation = "N.O.R.V.E.M. (Norvemia ed attività Subacquee, ";

// The date-and-time picker opened on today and now for the moment of signing; its choice as yyyy-mm-dd hh-nn-ss.
std::string PickSigningMomentInPicker() {
    // A reference, not a copy: the defaults written here are what the picker finds in the shared
    // state, and what it changes there is seen by PickerOpeningMoment below. Overwriting the
    // chosen values first keeps an earlier choice from carrying over. With no picker installed the
    // moment is worked out without asking the user.
    shared::NewDiveDateTime& moment = shared::State().NewDiveDateTime;
    moment.ChosenStartDate = moment.DefaultStartDate;
    moment.ChosenStartTime = moment.DefaultStartTime;
    if (ShowDateTimePicker)
        ShowDateTimePicker("DataDiInizioImmersione", false);
    const PickerMoment chosen = PickerOpeningMoment(moment, vcl::Now());
    return vcl::FormatDateTime("yyyy-mm-dd", chosen.Date) + " " + vcl::FormatDateTime("hh-nn-ss", chosen.Time);
}

}  // namespace

// The position in this array is the `entry` that BuildGuidedDiveRelease expects, and
// PrintDiveCentreForms searches exactly three places, so adding a centre means changing the array
// size and that loop together.
const std::array<KnownDiveCentre, 3>& KnownDiveCentres() {
    // Each heading is padded to 88 so that the title added after it starts at the same column for
    // all centres: the first has 8 blanks and 28 letters, 36 in all, and gets 52 more; the others
    // have 22 and get 66.
    static const std::array<KnownDiveCentre, 3> centres = {
        KnownDiveCentre{"Circolo Subacqueo Tirreno", PadRight(Blanks(8) + "Tirreno Blu Diving Center by", 88), true},
        KnownDiveCentre{"Diving", PadRight(Blanks(13) + "Diving by", 88), false},
        KnownDiveCentre{"Centro Immersioni Levante", PadRight(Blanks(13) + "Diving by", 88), false},
    };
    return centres;
}

DeclarationSettings& Declarations() {
    static DeclarationSettings settings;
    return settings;
}

DeclarationHooks& DeclarationWindows() {
    static DeclarationHooks hooks;
    return hooks;
}

std::string SigningDateTimeText(const std::string& chosen) {
    // The minutes are the last part read, at positions 14 and 15, so 16 characters are the least
    // that substr can serve; a shorter or empty text gives the labels with nothing to fill them.
    // For example "2024-05-09 14-30-00" becomes " Data 09-05-2024 Ora 14:30", the seconds being
    // dropped. The leading blank separates the text from the underscores of the signature line.
    if (chosen.size() < 16)
        return " Data  Ora ";
    return " Data " + chosen.substr(8, 2) + "-" + chosen.substr(5, 2) + "-" + chosen.substr(0, 4) + " Ora " +
           chosen.substr(11, 2) + ":" + chosen.substr(14, 2);
}

// Works only from its two arguments, so the same inputs give the same lines. One element may hold
// several printed lines, since some texts carry "\n" inside; the number of elements is therefore
// not the number of lines on paper.
std::vector<std::string> BuildConsentDeclaration(const DeclarationInputs& in, const DeclarationSettings& settings) {
    const std::array<std::string, 127>& f = in.Fields;
    std::vector<std::string> lines = {"DICHIARAZIONE DI CONSENSO AL TRATTAMENTO DEI DATI PERSONALI", ""};
    AddIdentity(lines, f, ",");
    lines.push_back("");
    std::string declaration =
        "secondo quanto previsto dal Decreto Legislativo 30-06-2003 n.196 (Codice in materia di protezione dei dati "
        "personali) dichiaro di aver ricevuto l'informativa completa di cui all'art. 13 del citato decreto e di "
        "essere stato informato che i dati raccolti saranno trattati in modo lecito, secondo correttezza e con la "
        "massima riservatezza, organizzati e conservati in archivi informatici e/o cartacei dal " +
        in.ControllerName + " " + in.ControllerAddress + ",";
    // Both branches express consent to the processing itself. ConsentGiven decides whether the
    // data may also be communicated to the organisations, and it decides again below whether the
    // information on those transfers is added.
    if (!in.ConsentGiven) {
        declaration +=
            " e che tali dati non saranno comunicati a terzi estranei ed esprimo il mio consenso al "
            "trattamento dei miei dati personali";
    } else {
        declaration += " ed esprimo il mio consenso al trattamento dei miei dati personali";
        // A research operator names one recipient. Otherwise there are two organisations, and the
        // publisher is added for the non-sensitive survey data. The same split returns in the
        // information paragraphs, so a change of recipients belongs in both places.
        if (settings.ResearchOperator)
            declaration +=
                " ed alla loro comunicazione, compresi quelli \"sensibili\" riguardanti lo stato di "
                "salute, esclusivamente all'organizzazione " +
                kKel + settings.KelAddress +
                ") per le finalità del progetto di ricerca in medicina subacquea B.T.K. (Benthica)";
        else
            declaration +=
                " ed alla loro comunicazione, compresi quelli \"sensibili\" riguardanti lo stato di "
                "salute, esclusivamente alle due organizzazioni " +
                kFederation + settings.FederationAddress +
                ") per ricerche statistiche sulle immersioni, compresi i loro aspetti geografici, "
                "biologici ed ambientali, e " +
                kKel + settings.KelAddress + ") per il progetto B.T.K. (Benthica)" +
                "\nDichiaro inoltre di essere informato che i dati non sensibili del rilevamento "
                "subacqueo ed ambientale saranno comunicati anche alla casa editrice " +
                settings.PublisherName + " (" + settings.PublisherAddress + ")";
    }
    // The full stop is added here once, which is why each branch above ends without one.
    lines.push_back(declaration + ".");
    if (in.ConsentGiven) {
        lines.push_back("");
        // The authorisation and the erasure notice are the same for both kinds of operator, so
        // they are built once and pushed by either branch after its own opening paragraph.
        const std::string authorisation =
            "pertanto, in qualità di fornitore delle informazioni, autorizzo il K.E.L. Europe al trattamento dei "
            "miei dati personali esclusivamente per le proprie ricerche in medicina subacquea.\nResta salvo il mio "
            "diritto di esercitare i diritti di cui all'art. 7 del codice inviando un messaggio di posta "
            "elettronica all'indirizzo " +
            settings.DataCentreMailbox + " con oggetto \"CANCELLA DATI\".";
        const std::string erasure =
            "Mi sarà inviato dal K.E.L. Europe un messaggio di accoglimento della mia "
            "istanza di rimozione che confermerà quindi la cancellazione dei miei dati "
            "personali.";
        if (settings.ResearchOperator) {
            lines.push_back(
                "Informativa per il trattamento dei dati personali\n\nInviando la cartella creata da "
                "questo programma all'indirizzo di posta elettronica del centro di raccolta dati, i "
                "miei dati personali saranno trasferiti esclusivamente al " +
                kKel + settings.KelAddress + ") per le finalità di ricerca del progetto B.T.K.;");
            lines.push_back(authorisation);
            lines.push_back(erasure);
        } else {
            // The federation's name is written out here with a capital "Attività" instead of
            // coming from kFederation, so a change to that constant does not reach this paragraph.
            // The std::string around it is needed because two plain literals cannot be joined with
            // +.
            lines.push_back(
                "Informativa per il trattamento dei dati personali\n\nI dati inviati al centro di "
                "raccolta dati, oltre a servire alle statistiche interne della federazione " +
                std::string("N.O.R.V.E.M. (Norvemia ed Attività Subacquee, ") + settings.FederationAddress +
                "), saranno trasferiti esclusivamente agli enti e per le finalità qui elencati:\ni dati "
                "di medicina subacquea esclusivamente al " +
                kKel + settings.KelAddress + ") per il progetto B.T.K.;");
            lines.push_back(authorisation);
            lines.push_back(erasure);
            // The publisher has its own mailbox and its own subject line for erasure, apart from
            // the data centre's above, so the matching confirmation that follows speaks of the
            // publisher alone.
            lines.push_back(
                "I dati del rilevamento subacqueo ed ambientale saranno trasferiti esclusivamente alla "
                "casa editrice " +
                settings.PublisherName + " (" + settings.PublisherAddress +
                "); autorizzo la pubblicazione del mio nome nelle sue pubblicazioni come generico "
                "\"collaboratore\", senza alcun dato legato al mio nome e senza alcuna mia "
                "responsabilità, ed il trattamento dei miei dati per le sole sue statistiche interne."
                "\nResta salvo il mio diritto di esercitare i diritti di cui all'art. 7 inviando un "
                "messaggio all'indirizzo " +
                settings.PublisherMailbox + " con oggetto \"CANCELLA COLLABORATORE\".");
            lines.push_back(
                "Mi sarà inviato dalla casa editrice un messaggio di accoglimento della mia istanza di "
                "rimozione che confermerà la cancellazione dei miei dati personali.");
        }
    }
    lines.push_back("");
    lines.push_back("FIRMA " + Underscores(63) + in.SigningText);
    lines.push_back("");
    // The parent's line appears up to 17 years and not from 18 on. Age starts at 0 in
    // DeclarationInputs, so inputs whose age was never set also get it.
    if (in.Age < 18)
        lines.push_back("FIRMA del PADRE (o chi ne fa le veci)" + Underscores(39) + in.SigningText);
    return lines;
}

// `entry` must be 0, 1 or 2: it is used as an array index without a check, and -1 would turn into
// a huge one through the cast. Name and address are taken by reference from `in`, which outlives
// the call.
std::vector<std::string> BuildGuidedDiveRelease(const DeclarationInputs& in, int entry) {
    const std::array<std::string, 127>& f = in.Fields;
    const std::string& name = in.ControllerName;
    const std::string& address = in.ControllerAddress;
    std::vector<std::string> lines;
    lines.push_back(KnownDiveCentres()[static_cast<std::size_t>(entry)].HeadingLeft +
                    "Dichiarazione di esenzione di responsabilità e assunzione del rischio per");
    // The gaps here are fixed runs of blanks rather than padding to a width, so the right-hand
    // words move with the name: one of 20 characters puts them after 6 + 20 + 93 = 119 characters.
    lines.push_back(Blanks(6) + name + Blanks(93) + "IMMERSIONI GUIDATE");
    lines.push_back(Blanks(1) + address + Blanks(83) + "CON ACCOMPAGNATORE");
    lines.push_back("");
    lines.push_back("Con la presente dichiarazione, manifesto irrevocabilmente la mia volontà di ritenere il " + name +
                    " nonché tutti i dipendenti, gli amministratori, i " + "collaboratori e gli istruttori del " +
                    name +
                    " (appresso indicati come \"PARTI ESENTATE\") indenni da qualsiasi responsabilità per eventi "
                    "comunque connessi alla mia partecipazione alle immersioni che possano nuocere alla mia salute, "
                    "alla mia integrità fisica o alla mia vita, o a cose mie o di terzi; rinuncio ad ogni diritto "
                    "nei confronti delle \"PARTI ESENTATE\", dichiaro che la mia partecipazione non è legata ad "
                    "alcun contratto e, letti le clausole e l'intero modulo, appongo la mia sottoscrizione per "
                    "accettazione.");
    lines.push_back("");
    AddIdentity(lines, f, ".");
    lines.push_back("");

    std::string clause1 = "1. Dichiaro";
    // The comparison is exact, capitals included; any other grade, even an empty one, takes the
    // certified diver's wording. Fields 123 to 126 serve both branches but in different phrases:
    // for a pupil they describe the course being attended, otherwise the certificate held.
    if (f[20] == "ALLIEVO") {
        clause1 +=
            " di frequentare attualmente in qualità di " + f[20] + " un corso dell'organizzazione didattica " + f[123];
        if (!f[124].empty())
            clause1 += " (" + f[124] + ")";
        clause1 += " per ottenere l'abilitazione alle immersioni subacquee";
        if (!f[125].empty())
            clause1 += " entro i " + f[125] + " metri di profondità";
        if (!f[126].empty())
            clause1 +=
                " condotto con proprio personale e sotto la propria completa responsabilità "
                "dall'associazione o scuola subacquea " +
                f[126];
    } else {
        // Each optional piece brings its own leading blank and joining words, so an empty field
        // drops out without a trace. With "1998" in field 19 and the others empty, the clause says
        // the first certificate dates from 1998 "e di essere attualmente munito di brevetto
        // d'immersione", with no grade, organisation or depth.
        if (!f[19].empty())
            clause1 += " di aver conseguito il primo brevetto d'immersione nell'anno " + f[19] + " e";
        clause1 += std::string(" di essere attualmente munito di") + " brevetto d'immersione";
        if (!f[20].empty())
            clause1 += " di grado " + f[20];
        if (!f[124].empty())
            clause1 += " (" + f[124] + ")";
        if (!f[123].empty())
            clause1 += " rilasciato dall'organizzazione didattica " + f[123];
        clause1 += " e che mi atterrò a tutti i limiti operativi imposti da detto brevetto";
        if (!f[125].empty())
            clause1 += " compreso il limite dei " + f[125] + " metri di profondità";
        if (!f[126].empty())
            clause1 += ". La mia associazione o scuola subacquea di appartenenza è il/la " + f[126];
    }
    lines.push_back(clause1 + ".");

    std::string clause2 = "2. Dichiaro altresì";
    // The date decides, not the hour: an empty field 21 declares that no other dives were made in
    // the last 48 hours, and field 22 is read only when there is a date. Fields 23 and 24 work the
    // same way for the altitude, independently of the dive.
    if (f[21].empty())
        clause2 += " di non aver effettuato ulteriori immersioni con persone diverse dal personale del " + name +
                   " nelle scorse 48 ore";
    else
        clause2 +=
            " di essere uscito dall'ultima immersione subacquea con A.R.A. effettuata con persone diverse dal "
            "personale del " +
            name + " alle ore " + f[22] + " del giorno " + f[21];
    if (f[23].empty())
        clause2 += " e di essere rimasto/a entro i 600 mt di quota altimetrica s.l.m. nelle precedenti 48 ore";
    else
        clause2 += " e di essere rimasto/a entro i 600 mt di quota altimetrica s.l.m. dalle ore " + f[24] +
                   " del giorno " + f[23];
    lines.push_back(clause2 + ".");

    lines.push_back(
        "3. Dichiaro di aver controllato il buon funzionamento di tutta l'attrezzatura, propria o "
        "noleggiata dal " +
        name + ", e che il suo uso non metterà in pericolo nessuno;");
    lines.push_back(
        "4. Mi impegno a rispettare le norme di sicurezza ed il programma d'immersione, a non creare "
        "pericolo per gli altri, a rispettare l'ambiente marino, a non prelevare nulla dal fondo e a non "
        "portare fucili subacquei;");
    lines.push_back(
        "5. Dichiaro di essere in possesso di certificato medico di idoneità fisica all'attività "
        "subacquea valido per l'anno in corso, di essere in buona salute, di non aver assunto farmaci o "
        "sostanze nelle 48 ore precedenti l'immersione e di non essere in stato di gravidanza;");
    lines.push_back(
        "6. Dichiaro di essere pienamente cosciente dei pericoli inerenti l'immersione subacquea in "
        "apnea e con autorespiratore, quali la malattia da decompressione, l'embolia gassosa e gli altri "
        "danni da pressione, e di accettare imbarcazioni prive di camera iperbarica.");
    lines.push_back(
        "7. Dichiaro di essere consapevole che l'immersione guidata con accompagnatore può richiedere "
        "sforzo fisico e causare panico e affanno;");
    lines.push_back("8. Dichiaro di prendere atto che il compito dei collaboratori del " + name +
                    " è soltanto di mostrare i fondali e di fare da guida, senza alcun obbligo contrattuale né "
                    "responsabilità delle \"PARTI ESENTATE\";");
    lines.push_back(
        "9. Accetto che il capo barca possa in qualsiasi momento cambiare il luogo prescelto qualora "
        "ragioni di opportunità lo richiedano;");
    lines.push_back(
        "10. Dichiaro di accettare ed assumere tutti i rischi dell'immersione ed espressamente esonero e "
        "manlevo da richieste di terzi il " +
        name + " e tutte le \"PARTI ESENTATE\", anche dopo l'immersione;");
    lines.push_back(
        "11. Il presente esonero di responsabilità include tutto quanto possa derivare dalla mia "
        "partecipazione all'immersione, compresi i danni alle mie cose e i danni fisici a terzi.");
    lines.push_back(
        "12. Dichiaro di essere informato sulle disposizioni della CAPITANERIA di PORTO per la sicurezza "
        "e per l'istituzione della riserva marina.");
    lines.push_back("");
    // Built once because the release is signed twice, after the clauses and again after the
    // consent at the end. It holds the parent's space whatever the diver's age, unlike the consent
    // declaration, which adds it for minors only.
    const std::string signature =
        "FIRMA " + Underscores(28) + "FIRMA del PADRE (o chi ne fa le veci)" + Underscores(22) + in.SigningText;
    lines.push_back(signature);
    lines.push_back("");
    lines.push_back("DICHIARO CHE LE SOTTOELENCATE CLAUSOLE MI SONO STATE ANALITICAMENTE SPIEGATE DAL PERSONALE DEL " +
                    vcl::AnsiUpperCase(name) +
                    " E HANNO FORMATO OGGETTO DI SPECIFICA TRATTATIVA (artt. 1472 bis e ss codice civile); NE HO "
                    "PERTANTO COMPRESO ESATTAMENTE IL SIGNIFICATO E NE ACCETTO INTEGRALMENTE IL CONTENUTO.");
    // These entries repeat clauses 8 to 11 by number for the second signature, so renumbering or
    // rewording a clause above has to be carried over here.
    lines.push_back("Clausola n.8: limitazione dei compiti del " + name + " e dei suoi collaboratori;");
    lines.push_back(
        "Clausola n.9: facoltà del capo barca di sospendere o di cambiare il luogo dell'immersione "
        "guidata con accompagnatore;");
    lines.push_back(
        "Clausola n.10: assunzione in proprio dei rischi dell'immersione guidata con accompagnatore ed "
        "esonero di responsabilità per il " +
        name + ", amministratori e collaboratori di tali soggetti;");
    lines.push_back(
        "Clausola n.11: estensione dell'esonero di responsabilità di ciò che può derivare dalla "
        "partecipazione all'immersione guidata con accompagnatore;");
    // The release contains its own short consent, so a diver who signs it is not given the
    // separate declaration as well: PrintDiveCentreForms builds one or the other.
    std::string consent =
        "DICHIARAZIONE DI CONSENSO AL TRATTAMENTO DEI DATI - Secondo quanto previsto dal Decreto "
        "Legge 30-06-2003 n.196 dichiaro di aver ricevuto l'informativa di cui all'art. 13 e di "
        "essere informato che i miei dati saranno trattati e conservati in archivi informatici e/o "
        "cartacei dal " +
        name + " " + address + "," + " ed esprimo il mio consenso al trattamento dei miei dati personali";
    // The addresses come from the shared Declarations() because this builder receives no settings,
    // so its result depends on their state at the time of the call.
    if (in.ConsentGiven)
        consent +=
            " ed alla loro comunicazione, compresi quelli \"sensibili\" riguardanti lo stato di salute, "
            "esclusivamente alle due organizzazioni " +
            kFederation + Declarations().FederationAddress + ") per ricerche statistiche sulle immersioni e " + kKel +
            Declarations().KelAddress + ") per il progetto B.T.K. (Benthica)";
    lines.push_back(consent + ".");
    lines.push_back("");
    lines.push_back(signature);
    lines.push_back("");
    return lines;
}

void PrintDiveCentreForms(const research::Subacqueo& diver) {
    // An incomplete record would leave gaps in a legal text, so the user gets the completeness
    // report instead and nothing else happens.
    if (!diver.Complete) {
        ShowInformation(research::State().Diver.DiverCompletenessReport);
        return;
    }
    const research::Sessione session{research::Sessione::OpenOnly{}};
    // Comes before the windows, the password and the preview, so giving up at any of those later
    // points does not undo it.
    research::DeletePrintedFiles();
    DeclarationHooks& windows = DeclarationWindows();
    // Preview and Controller have no substitute, and calling an empty std::function throws, so
    // their absence is reported here. PickSigningMoment may be missing, as the picker function
    // above stands in for it.
    if (!windows.Preview || !windows.Controller) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the declarations."));
        return;
    }
    // Formatted once, so every signature line of the document bears the same moment.
    const std::string signing =
        SigningDateTimeText(windows.PickSigningMoment ? windows.PickSigningMoment() : PickSigningMomentInPicker());
    if (!CheckPrintPassword(diver))
        return;
    const std::array<std::string, 2> controller = windows.Controller();
    DeclarationInputs in;
    // Stops at the shorter of the two arrays. Fields the record does not reach stay empty, which
    // the builders treat as not given wherever they test a field.
    for (std::size_t i = 0; i < in.Fields.size() && i < diver.values.size(); ++i)
        in.Fields[i] = diver.values[i];
    in.ConsentGiven = diver.ConsentGiven;
    in.Age = diver.AgeInYears();
    in.ControllerName = controller[0];
    in.ControllerAddress = controller[1];
    in.SigningText = signing;

    const DeclarationSettings& settings = Declarations();
    std::vector<std::string> lines;
    PreviewFont font = PreviewFont::Unchanged;
    bool small = false;
    // No dive centre means the consent declaration; a named one means its release. The font and
    // `small` start from values that leave the preview as it is, and only some documents change
    // them.
    if (settings.DiveCentreName.empty()) {
        lines = BuildConsentDeclaration(in, settings);
        font = PreviewFont::ConsentTimesBold10;
    } else {
        // The name must match a table entry exactly. Without a match `entry` stays -1 and the test
        // below keeps it from reaching the builder as an index.
        int entry = -1;
        for (int i = 0; i < 3; ++i)
            if (KnownDiveCentres()[static_cast<std::size_t>(i)].Name == settings.DiveCentreName)
                entry = i;
        if (entry >= 0) {
            lines = BuildGuidedDiveRelease(in, entry);
            if (KnownDiveCentres()[static_cast<std::size_t>(entry)].TimesFont) {
                font = PreviewFont::ReleaseTimes10;
                small = true;
            }
        }
    }
    // The preview writes to this path and the launcher prints from it, so what goes on paper is
    // the text as the user corrected it, not the lines built above.
    const std::string& rtf = shared::State().ProgramPaths.PrintTextFile;
    // False means the file was not written; going on could print whatever an earlier run left at
    // that path.
    if (!windows.Preview(lines, font, small, rtf))
        return;
    // Printing needs both a yes and the shell option; the question comes first in the condition,
    // so it is asked whatever the option says.
    if (!AskQuestion("Vuoi stampare ora una copia del modulo?") || !shared::State().OptionFlags.PrintThroughShell)
        return;
    vcl::GetLauncher().PrintFile(rtf);
    // The second copy comes from the same saved file, without another preview or another signing
    // moment.
    if (AskQuestion("Vuoi stamparne ora una seconda copia?"))
        vcl::GetLauncher().PrintFile(rtf);
}

}  // namespace printing
