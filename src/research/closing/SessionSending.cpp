/*
 * Works out whether closed sessions are waiting to be sent, how the send item and its tool button
 * should look, and which question to put before automatic sending is enabled. The result of
 * ClosedSessionsWaiting fits the first argument of SendOfferFor. Nothing is sent or stored here:
 * the caller acts on the returned values.
 */
#include "research/closing/SessionSending.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/EmailJobs.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionDeletion.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;

namespace research {

// Unset paths count as nothing waiting and are ruled out before the disk is asked. Existence alone
// decides; the contents of the two files are not read.
bool ClosedSessionsWaiting() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    return !p.ClosedSessionListFile.empty() && !p.LastFolderFile.empty() && vcl::FileExists(p.ClosedSessionListFile) &&
           vcl::FileExists(p.LastFolderFile);
}

SendOffer SendOfferFor(bool closedSessionsWaiting, int listedDivers) {
    SendOffer offer;
    // With nothing waiting the offer keeps its default values.
    if (!closedSessionsWaiting)
        return offer;
    offer.ImageIndex = kSendItemImage;
    // Listed divers hold the sending back: with 0 the item is enabled and the button shows, with 3
    // the item has its image but is disabled and the button is hidden.
    offer.ItemEnabled = listedDivers == 0;
    offer.ToolButtonVisible = offer.ItemEnabled;
    return offer;
}

bool AskEnableAutomaticSending() {
    // Upload by FTP needs just the e-mail address, so the question about the SMTP host is left to
    // the other way of sending.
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

}  // namespace research
