/*
 * Offers to send a survey to the survey project by means of the project's PDF form. The form the
 * user keeps in the documents folder is copied once for each survey under a name made from the
 * survey's code, the code is put on the clipboard, and the copy is opened in the viewer for the
 * user to fill in and mail. When the form is missing, the user is pointed to the place it comes
 * from. During a session's closing or deletion nothing is asked and the survey's copy is removed
 * instead.
 */
#include "observations/SurveyProject.h"

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/Checklist.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyFolders.h"
#include "observations/SurveyState.h"
#include "observations/SurveyXml.h"
#include "research/diver/DiverDeletion.h"
#include "research/records/ResearchState.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;

namespace observations {
namespace {

// The messages below tell the user to save the form under this very name in all three languages,
// so they must change together with it.
constexpr const char* kProjectForm = "Surveys.pdf";

// Empty while neither the survey window nor the program paths name it.
std::string SurveysFolder() {
    // The window's own folder takes precedence over the one derived from the program paths.
    const SurveyWindowState& w = SurveyWindow();
    if (!w.SurveysFolder.empty())
        return w.SurveysFolder;
    const std::string& base = shared::State().ProgramPaths.SurveyBaseFolder;
    // Without this test an empty base would give "/Cartella rilevamenti", a path at the root of
    // the drive; the empty result makes SurveyProjectFormCopy return an empty name too.
    return base.empty() ? std::string() : base + "/Cartella rilevamenti";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Without the project's form: the user may fetch it from the project's guide, which the viewer saves.
void OfferProjectGuide() {
    // Without an address there is nothing to open, so the user is only told where to save the form
    // and no question is asked.
    if (SurveyWindow().SurveyProjectGuideAddress.empty()) {
        ShowInformation(Slots(
            "Per partecipare al progetto Marevista (M.V.S.) occorre il modulo di raccolta dati del progetto, che si "
            "scarica dal sito web dell'organizzazione.\n\nL'indirizzo del sito non è impostato nelle impostazioni del "
            "programma: salva il modulo nella cartella dei tuoi documenti personali con il nome \"Surveys.pdf\".",
            "To take part in the Marevista (M.V.S.) project you need the project's data-collection form, which is "
            "downloaded from the organisation's web site.\n\nThe site's address is not set in the program's "
            "settings: save the form into your personal documents folder with the name \"Surveys.pdf\".",
            "Pour participer au projet Marevista (M.V.S.) il faut le formulaire de collecte des données du projet, "
            "que l'on télécharge depuis le site web de l'organisation.\n\nL'adresse du site n'est pas indiquée dans "
            "les réglages du programme : sauvegardez le formulaire dans le dossier de vos documents personnels avec "
            "le nom \"Surveys.pdf\"."));
        return;
    }
    const bool fetch = AskQuestion(Slots(
        "Per partecipare al progetto Marevista (M.V.S.) occorre il modulo di raccolta dati del progetto, che si "
        "scarica dal sito web dell'organizzazione.\n\nSei collegato a internet e vuoi salvarne una copia nella "
        "cartella dei tuoi documenti personali?\n\n(Quando il modulo compare, salvalo dal visualizzatore nella "
        "cartella dei documenti con il nome \"Surveys.pdf\".)",
        "To take part in the Marevista (M.V.S.) project you need the project's data-collection form, which is "
        "downloaded from the organisation's web site.\n\nAre you connected to the internet and do you want to "
        "save a copy of it in your personal documents folder?\n\n(When the form appears, save it from the viewer "
        "into the documents folder with the name \"Surveys.pdf\".)",
        "Pour participer au projet Marevista (M.V.S.) il faut le formulaire de collecte des données du projet, "
        "que l'on télécharge depuis le site web de l'organisation.\n\nÊtes-vous connecté à internet et voulez-vous "
        "en sauvegarder une copie dans le dossier de vos documents personnels?\n\n(Quand le formulaire apparaît, "
        "sauvegardez-le depuis la visionneuse dans le dossier des documents avec le nom \"Surveys.pdf\".)"));
    // Only opens the address; saving the form is left to the user. The sending is therefore not
    // resumed here: the form is looked for again the next time a survey is offered.
    if (fetch)
        vcl::GetLauncher().OpenUrl(SurveyWindow().SurveyProjectGuideAddress);
}

// Announces the code just before the form appears; the same code is already on the clipboard for
// pasting.
std::string CodeMessage(const std::string& code) {
    return Slots("Il codice identificativo di questo rilevamento è " + Quoted(code) +
                     ".\n\nQuando comparirà il modulo, compila tutti i campi obbligatori previsti, che sono solo "
                     "quelli colorati in giallo.\n\nNon dimenticare infine di premere il pulsante " +
                     Quoted("Clicca qui e invia tramite e-mail") +
                     ", che si trova in fondo alla seconda pagina del modulo.\n\nPremi ora il pulsante " +
                     Quoted("OK") + " per far comparire il modulo ...",
                 "The code of this survey is " + Quoted(code) +
                     ".\n\nWhen appear the form fill in all the field obbligatory ( yellow field ), press the "
                     "button " +
                     Quoted("send the data by mail") + " in order to send the data.\n\nPress the " + Quoted("OK") +
                     " button in order to show the form ...",
                 "Le code d'identification de ce relevé est " + Quoted(code) +
                     ".\n\n Quand le formulaire apparaitra, remplissez tous les champs obligqtoires, ceux en jaune; "
                     "n'oubliez pas de cliquer sur le bouton\n\nqui se trouve en bas de la deuxième page du "
                     "formulaire. Cliquez maintenant sur le bouton ... pour faire apparaitre le formulaire.");
}

}  // namespace

// Derives the path from the survey alone, without touching the disk, so that the sending and the
// later removal arrive at the same file. The result is empty when no surveys folder is known.
std::string SurveyProjectFormCopy(const Rilevamento& survey) {
    std::string name = "Survey " + SurveyCode(survey) + ".pdf";
    for (char& c : name) {
        // Done before SafeNameComponent, which would turn ":" into "_" and leave "," alone. A code
        // "12:30,5/B" gives "Survey 12-30_5_B.pdf", the slash being replaced by SafeNameComponent.
        if (c == ':')
            c = '-';
        else if (c == ',')
            c = '_';
    }
    const std::string folder = SurveysFolder();
    return folder.empty() ? std::string() : folder + "/Cartella moduli/" + SafeNameComponent(name);
}

// Goes through its conditions in order and stops at the first that fails: project mode, a known
// surveys folder, no closing or deletion under way, the form present, the user's consent, the copy
// made.
void OfferSurveyProjectSending(const Rilevamento& survey) {
    const shared::SharedState& shared = shared::State();
    if (!shared.OptionFlags.SurveyProjectMode)
        return;
    const std::string code = SurveyCode(survey);
    const std::string copy = SurveyProjectFormCopy(survey);
    if (copy.empty())
        return;
    // A closing or deletion asks nothing, whether the project's form is there or not (it would ask once for every
    // survey of every diver): the survey's copy goes with it.
    if (SurveyWindow().SessionClosing || research::Disposal().SessionBeingDeleted) {
        if (vcl::FileExists(copy))
            vcl::DeleteFile(copy);
        return;
    }
    const std::string form = vcl::JoinPath(shared.ProgramPaths.DocumentsFolder, kProjectForm);
    // The folder is tested as well as the file, because an empty folder name would make the form
    // be looked for outside the documents folder.
    if (shared.ProgramPaths.DocumentsFolder.empty() || !vcl::FileExists(form)) {
        OfferProjectGuide();
        return;
    }
    // Comes before the question, so the code replaces the clipboard's content even when the user
    // then declines.
    vcl::Clipboard().SetAsText(code);
    if (!AskQuestion(Slots("Sei collegato a internet e vuoi spedire adesso questo rilevamento al progetto Marevista "
                           "(M.V.S.) con il suo modulo, da inviare tramite e-mail?",
                           "Are you connected to the internet and do you want to send this survey now to the "
                           "Marevista (M.V.S.) project with its form, to be sent by e-mail?",
                           "Êtes-vous connecté à internet et voulez-vous envoyer maintenant ce relevé au projet "
                           "Marevista (M.V.S.) avec son formulaire, à envoyer par e-mail?")))
        return;
    // A failed copy is told by the copy itself.
    if (!vcl::FileExists(copy)) {
        // The folder of the copies may not exist yet and has to be there before the copy is made.
        // A copy left from an earlier sending is opened again and not overwritten, so what was
        // saved in it is kept.
        vcl::ForceDirectories(vcl::ExtractFileDir(copy));
        if (!CopyFileChecked(form, copy))
            return;
    }
    // Shown before the viewer opens, since the instructions concern the form that is about to
    // appear.
    ShowInformation(CodeMessage(code));
    // The hook is optional; it is called before the attempt to open the form, so it runs even if
    // that attempt fails.
    if (Hooks().PageOpened)
        Hooks().PageOpened();
    if (!vcl::GetLauncher().OpenDocument(copy)) {
        ShowInformation(Slots("Impossibile spedire il modulo al progetto M.V.S. a causa di un errore.",
                              "Is not possibile to send the form of M.V.S. project, error!",
                              "Impossible d'envoyer le formulaire au projet M.V.S. à cause d'une erreur."));
        // Leaves before the closing request below, so after a failure the diver dialog is not
        // asked to close. The copy stays on disk and serves the next attempt.
        return;
    }
    // The main timer closes the chart window and the diver dialog, so the viewer comes to the front.
    research::State().Requests.CloseDiverDialogRequested = true;
}

}  // namespace observations
