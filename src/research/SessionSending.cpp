/*
 * Decides whether collected data can be sent and takes up again an upload that was left
 * unfinished. ClosedSessionsWaiting looks at the disk, while SendOfferFor works from its two
 * arguments alone, so the answer of the first can be handed to the second. OfferUnfinishedUpload
 * goes from the leftover folder and list, through the operator's consent, to the start of the
 * sender and the end of the program, and its result says how far it got. AskEnableAutomaticSending
 * only asks and changes no setting.
 */
#include "research/SessionSending.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "research/ClosingHooks.h"
#include "research/EmailJobs.h"
#include "research/ResearchState.h"
#include "research/SessionDeletion.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

namespace research {

bool ClosedSessionsWaiting() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    return !p.ClosedSessionListFile.empty() && !p.LastFolderFile.empty() && vcl::FileExists(p.ClosedSessionListFile) &&
           vcl::FileExists(p.LastFolderFile);
}

// With no closed session waiting the defaults stand: image -1, both flags false. Waiting with 0
// listed divers gives image 55 and both flags true; waiting with 3 gives image 55 and both flags
// false, so the picture shows while the command stays off.
SendOffer SendOfferFor(bool closedSessionsWaiting, int listedDivers) {
    SendOffer offer;
    if (!closedSessionsWaiting)
        return offer;
    offer.ImageIndex = kSendItemImage;
    offer.ItemEnabled = listedDivers == 0;
    offer.ToolButtonVisible = offer.ItemEnabled;
    return offer;
}

bool AskEnableAutomaticSending() {
    // The two questions differ in what the operator must have at hand: outside the upload mode the
    // name of the SMTP server is needed as well.
    if (shared::State().OptionFlags.FtpUploadSending)
        return AskQuestion(
            Slots("Per abilitare il programma all'invio automatico via internet dei dati raccolti è "
                  "necessario inserire il proprio indirizzo di posta elettronica.\n\nVuoi abilitare il "
                  "programma ora?",
                  "In order to send the data by internet please insert you mail address, do you want "
                  "start the wizard?",
                  "Afin d'habiliter le programme à l'envoi automatique par internet des données "
                  "rassemblées, il est nécessaire d'insérer votre propre adresse e-mail.\n\nVoulez-vous "
                  "habiliter le programme maintenant?"));
    return AskQuestion(Slots(
        "Per abilitare il programma all'invio automatico via internet dei dati raccolti è necessario inserire il "
        "proprio indirizzo di posta elettronica ed il nome del server Host SMTP del proprio Internet Service "
        "Provider.\n\nConosci con esattezza entrambi questi dati e vuoi abilitare il programma ora?",
        "In order to send the data by internet please insert you mail address an your server Host SMTP of your "
        "Internet Service Provider, do you want start the wizard?.",
        "Afin d'habiliter le programme à l'envoi automatique par internet des données rassemblées, il est nécessaire "
        "d'insérer votre propre adresse e-mail et le nom du serveur Host SMTP de votre fournisseur d'accès "
        "Internet.\n\nVous avez ces deux informations, voulez-vous habiliter le programme maintenant?"));
}

UnfinishedUpload OfferUnfinishedUpload() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    // Without both the folder and the list there is nothing to repeat, and the caller gets None
    // with no question shown.
    if (p.CabListFolder.empty() || p.CabListFile.empty() || !vcl::DirectoryExists(p.CabListFolder) ||
        !vcl::FileExists(p.CabListFile))
        return UnfinishedUpload::None;
    if (!AskQuestion(Slots("L'ultimo invio di dati tramite internet non é andato a buon fine.\n\nVuoi provare di "
                           "nuovo ora ad inviare i dati?",
                           "It has not been possible to automatically send the data.\n\nDo you want to send the data "
                           "now?",
                           "Il n'a pas été possible envoyer automatiquement les données?\n\nVoulez-vous envoyer les "
                           "données maintenant?")))
        return UnfinishedUpload::Declined;
    // Only a path file whose first line names an existing executable gives a program to start.
    const std::string& program = State().Closing.SenderProgramPath;
    // The order matters: FindSenderHelper runs first, and since `program` is a reference, the
    // checks after it see the path the state holds by then, which a copy taken earlier would not.
    // The sender starts in its own folder.
    if (FindSenderHelper() && vcl::IsExecutableFile(program) &&
        vcl::GetLauncher().StartProgramIn(program, {p.CabListFile}, vcl::ExtractFileDir(program))) {
        // Asked for only once the sender has started; a failed start falls through to the notice
        // and the program goes on.
        CallHook(EndProgramHook(), "EndProgram");
        return UnfinishedUpload::Started;
    }
    // One notice serves three cases: no helper found, a path that is not executable, or a failed
    // start. The folder and list are not removed here, so a later call can offer the upload again.
    ShowInformation(Slots("Connessione ftp non disponibile momentaneamente.", "Ftp connection not available now.",
                          "Connectivité ftp momentanément indisponible."));
    return UnfinishedUpload::NotStarted;
}

}  // namespace research
