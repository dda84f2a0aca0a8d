/*
 * Runs the print and instruction items of the session window and the edit of the data controller's
 * text. A print item goes through PrintPaperForms: the notice or layout question first, then the
 * selected diver's key into the shared state, then his record to the hook that PrinterOf picks.
 * The edit reads an RTF file, passes its paragraphs through a window hook, has the first four
 * confirmed and saves them all. The hooks live in one SessionPrintHooks object, and one that is
 * empty when needed is reported through NoWindowInstalled instead of being called.
 */
#include "research/session/SessionPrintCommands.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/DiverSelection.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Rtf.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// The federation items ask where to print: OK means white sheets (mode 0), Cancel the booklet's forms (mode 1).
void AskFederationLayout(const Text3& question, const Text3& whiteSheets, const Text3& bookletForms) {
    // The answer is inverted on its way to the printers: Yes ends in SetPreprintedForms(false), No
    // in SetPreprintedForms(true). It has to be settled before printing, since a print hook
    // receives only the diver and no layout.
    const bool white = AskQuestion(Slots(question));
    ShowInformation(Slots(white ? whiteSheets : bookletForms));
    if (PrintHooks().SetPreprintedForms)
        PrintHooks().SetPreprintedForms(!white);
    else
        NoWindowInstalled(white ? "PreprintedFormsMode 0" : "PreprintedFormsMode 1");
}

// Only the two federation cases set the layout, through AskFederationLayout; the other two leave
// it as it was, and DiveCentreForms shows nothing at all.
void Preliminaries(PaperForms forms) {
    switch (forms) {
        case PaperForms::ResearchForm:
            ShowInformation(Slots("Introduci nella stampante dei fogli bianchi.",
                                  "You insert in the printer the white sheets.",
                                  "Insérez des feuilles dans l'imprimante."));
            break;
        case PaperForms::DiveCentreForms:
            break;
        case PaperForms::FederationForms2005:
            AskFederationLayout(
                {"Puoi stampare o su fogli bianchi o su moduli prestampati per libretto d'immersione NORVEM.\n\nVuoi "
                 "stampare i moduli su fogli bianchi?",
                 "You can print or on white sheets or on forms already prints you for booklet of dive NORVEM.\n\nDo "
                 "you "
                 "want to print the forms on white sheets?",
                 "Vous pouvez imprimer sur feuilles blanches ou sur formulaires préimprimés pour livret de plongée "
                 "NORVEM.\n\nVoulez-vous imprimer les formulaires sur feuilles blanches?"},
                {"Introduci nella stampante dei fogli bianchi.", "You introduce in the printer the white sheets",
                 "Insérez des feuilles dans l'imprimante"},
                {"Introduci nella stampante dei moduli prestampati per libretto d'immersione NORVEM nel nuovo formato "
                 "2005.\n\nI moduli debbono essere inseriti disponendo orizzontalmente il loro lato maggiore e "
                 "disponendo "
                 "i fori verso il basso.",
                 "You introduce in the printer the forms already printed of you for booklet of dive NORVEM in new "
                 "format "
                 "2005.\n\nThe forms must horizontally be inserted arranging their greater side and arranging the "
                 "holes "
                 "towards the bottom.",
                 "Insérez dans l'imprimante des formulaires préimprimés pour livret de plongée NORVEM au nouveau "
                 "format "
                 "2005.\n\nLes formulaires doivent etre insérés horizontalement, les trous vers le bas."});
            break;
        case PaperForms::OldFederationForms:
            // The same helper serves a different question here: Yes picks the 2003 format, with
            // white sheets and SetPreprintedForms(false), No picks the 2004 format on booklet
            // forms with SetPreprintedForms(true).
            AskFederationLayout(
                {"Puoi stampare i moduli nel vecchio formato 2003 oppure  nel vecchio formato 2004.\n\nVuoi stampare i "
                 "moduli nel vecchio formato 2003?",
                 "You can print the forms in old format 2003 or in old format 2004.\n\nDo you want to print the forms "
                 "in "
                 "old format 2003?",
                 "Vous pouvez imprimer les formulaires à l'ancien format 2003 ou à l'ancien format 2004.\n\n "
                 "Voulez-vous "
                 "imprimer les formulaires à l'ancien format 2003?"},
                {"Introduci nella stampante dei fogli bianchi.", "You introduce in the printer the withe sheets.",
                 "Insérez des feuilles blanches dans l'imprimante."},
                {"Introduci nella stampante dei moduli per libretto d'immersione NORVEM nel vecchio formato 2004.",
                 "You introduce in the printer the form for booklet of dive NORVEM in old format 2004.",
                 "Insérez dans l'imprimante des formulaires pour livret de plongée NORVEM à l'ancien format 2004."});
            break;
    }
}

// Pairs a printer with the name to report when it is not installed. Hook is a pointer to member,
// so the pair holds no function itself and the hook is looked up in PrintHooks() when the item
// runs.
struct PrinterSlot {
    std::function<void(const Subacqueo&)> SessionPrintHooks::*Hook;
    const char* Name;
};

PrinterSlot PrinterOf(PaperForms forms) {
    switch (forms) {
        case PaperForms::ResearchForm:
            return {&SessionPrintHooks::PrintResearchForm, "PrintResearchForm"};
        case PaperForms::DiveCentreForms:
            return {&SessionPrintHooks::PrintDiveCentreForms, "PrintDiveCentreForms"};
        case PaperForms::FederationForms2005:
            return {&SessionPrintHooks::PrintFederationDiveForms2005, "PrintFederationDiveForms2005"};
        case PaperForms::OldFederationForms:
            break;
    }
    // OldFederationForms leaves the switch by its break and ends here, as would a value outside
    // the enumeration, so every path returns a usable pair.
    return {&SessionPrintHooks::PrintOldFederationDiveForms, "PrintOldFederationDiveForms"};
}

}  // namespace

SessionPrintHooks& PrintHooks() {
    static SessionPrintHooks hooks;
    // The comma expression makes the registration an initialiser, so it runs once, on the first
    // call. The reset assigns a fresh object in place: references to the hooks stay valid, but the
    // members are empty until they are installed again.
    static const bool registered = (vcl::RegisterReset([] { hooks = SessionPrintHooks(); }), true);
    (void)registered;
    return hooks;
}

// For example "001 ab12" gives "ab12", while "001 " has only four characters and gives an empty
// key. The size test also keeps substr from throwing on an item shorter than four.
std::string ItemDiverKey(const std::string& item) {
    return item.size() > 4 ? item.substr(4) : std::string();
}

void PrintPaperForms(PaperForms forms, bool selected, const std::string& item) {
    if (!selected)
        return;
    // This comes before the key is looked at, so an item without a key still shows the notice or
    // sets the layout, and then prints nothing.
    Preliminaries(forms);
    std::string& current = shared::State().CurrentDiverSlots.DiverKey;
    // current refers to the shared state itself, so an empty key also replaces the diver who was
    // current before. The assignment has to precede the Subacqueo below, which is built without
    // arguments and takes its diver from that state.
    current = ItemDiverKey(item);
    if (current.empty())
        return;
    const Subacqueo diver;
    const PrinterSlot printer = PrinterOf(forms);
    if (PrintHooks().*printer.Hook)
        (PrintHooks().*printer.Hook)(diver);
    else
        NoWindowInstalled(printer.Name);
}

// A language outside 0 to 2 falls back to 0. Two topics have one number for all languages; the
// others are offset by language: ComputerAndDopplerFiles gives 312, 318 and 324, KelInstructions
// 209, 210 and 211.
int InstructionHelpTopic(InstructionTopic topic, int language) {
    const int l = language < 0 || language > 2 ? 0 : language;
    switch (topic) {
        case InstructionTopic::FillingTheForms:
            return 55;
        case InstructionTopic::ValidatingADive:
            return 208;
        case InstructionTopic::ComputerAndDopplerFiles:
            return 312 + 6 * l;
        case InstructionTopic::KelInstructions:
            break;
    }
    return 209 + l;
}

void ShowInstructions(InstructionTopic topic) {
    ShowFastHelp(InstructionHelpTopic(topic, CurrentLanguage()));
}

std::string ControllerConfirmation(const std::vector<std::string>& p, int language) {
    // Reads a missing paragraph as empty text, so a list of fewer than four gives empty quotes
    // instead of an access past the end.
    const auto at = [&p](std::size_t i) { return i < p.size() ? p[i] : std::string(); };
    return Text3{"Il titolare del trattamento dei dati è \"" + at(0) + "\",\nil suo indirizzo completo è \"" + at(1) +
                     "\",\ni suoi numeri telefonici sono \"" + at(2) + "\",\nla sua e-mail ed il suo sito web sono \"" +
                     at(3) + "\".\n\nQuesti dati sono corretti?",
                 "The holder of the treatment of the data is \"" + at(0) + "\",\nits complete address is \"" + at(1) +
                     "\",\nits telephone numbers are \"" + at(2) + "\",\nits email and its situated one web are \"" +
                     at(3) + "\".\n\nThese data are corrected?",
                 "Le titulaire du traitement des données est \"" + at(0) + "\",\nson adresse complète est \"" + at(1) +
                     "\",\nses numéros de téléphone sont \"" + at(2) +
                     "\",\nson adresse e-mail et son site web sont \"" + at(3) +
                     "\".\n\nCes données sont-elles correctes?"}
        .In(language);
}

// A declined question, too few lines or a missing window returns before the save, so the file then
// keeps its old text. The operator is asked twice: before the instructions appear and again on the
// text he entered.
bool EditDataController() {
    const std::string& file = shared::State().ProgramPaths.DataControllerFile;
    if (file.empty() || !vcl::FileExists(file))
        return false;
    if (!AskQuestion(Slots("Vuoi veramente modificare i dati identificativi del titolare del trattamento dei dati "
                           "personali?\n\n(Decreto Legge 30-06-2003 n.196 - Codice in materia di protezione dei dati "
                           "personali)",
                           "Do you want to modify the data identified you of the responsible of the treatment of the "
                           "personal data?\n\n(Law 30-06-2003 n.196 - privacy law)",
                           "Voulez-vous vraiment modifier les données identificatives du titulaire du traitement des "
                           "données personnelles?\n\n(Decret de Lois 30-06-2003 n.196 - protection des données "
                           "personnelles)")))
        return false;
    ShowInformation(Slots(
        "Inserisci nelle sole prime quattro righe della finestra che si aprirà, nell'ordine:\nil titolare del "
        "trattamento dei dati(organizzazione o persona fisica),\nil suo indirizzo completo(su una sola riga),\ni suoi "
        "numeri telefonici(opzionali e su una sola riga),\nla sua e-mail ed il suo sito web(opzionali e su una sola "
        "riga).",
        "Add in the window this information:\nthe titular of the treatment of the data (organization or physical "
        "person),\nthe its complete address (on one single line),\nthe its telephone numbers (optional and on one "
        "single line),\nthe its situated email and its web (optional and on one single line).",
        "Insérez dans les quatre premières lignes de la fenetre ces informations:\nle titulaire du taitement des "
        "données (organisation ou personne physique),\n son adresse complète (sur une seule ligne),\nses numéros de "
        "téléphone (optionnels et sur une seule ligne)\nson adresse e-mail et son site web (optionnels et sur une "
        "seule ligne)."));
    vcl::TStringList stored;
    std::vector<std::string> paragraphs;
    // A file that cannot be loaded does not stop the edit: paragraphs stays empty and the window
    // hook starts from an empty list.
    if (vcl::LoadRtfFile(file, stored))
        paragraphs = stored.Lines();
    if (!PrintHooks().EditControllerText) {
        NoWindowInstalled("TModulForm.ShowModal");
        return false;
    }
    paragraphs = PrintHooks().EditControllerText(paragraphs);
    // Only the number of paragraphs is tested, not their content: the telephones and the e-mail
    // are optional, so their lines may be blank but must be there to keep the order. The test also
    // guarantees the indexes 0 to 3 used below.
    if (paragraphs.size() < 4) {
        ShowInformation(
            Slots("Il numero di righe digitate è inferiore a 4.\n\nI dati non sono completi e non saranno "
                  "quindi memorizzati.\n\nRiprova ...",
                  "The number of inserted lines is inferior to 4.\n\nThe data are not complete and they "
                  "will not be therefore memorizza you.\n\nIt tries of new ...",
                  "Le nombre de lignes tapées est inférieur à 4.\n\nLes données ne sont pas complètes et "
                  "ne seront donc pas mémorisées.\n\nRéessayez ..."));
        return false;
    }
    if (!AskQuestion(ControllerConfirmation(paragraphs, CurrentLanguage())))
        return false;
    // Of six paragraphs, say, the first four go into the block and all six into the file. A
    // missing block hook is reported but does not stop the save.
    const std::array<std::string, 4> block{paragraphs[0], paragraphs[1], paragraphs[2], paragraphs[3]};
    if (PrintHooks().SetControllerBlock)
        PrintHooks().SetControllerBlock(block);
    else
        NoWindowInstalled("DataControllerBlock");
    vcl::TStringList all;
    for (const std::string& p : paragraphs)
        all.Add(p);
    if (!vcl::SaveRtfFile(file, all, vcl::RtfFont{"Times New Roman", 20})) {
        ReportFileNotSaved(file);
        return false;
    }
    return true;
}

}  // namespace research
