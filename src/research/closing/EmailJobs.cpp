/*
 * Keeps the sender's address and SMTP host in a small line-based file, finds the installed sender
 * program through its path file, and feeds queued e-mail jobs to that program. The settings and
 * the found program path live in State().Closing, so FindSenderHelper has to run before
 * SenderProgramPath is used. SendOutgoingEmails moves at most one job per call and depends on
 * being called again. Between calls the progress is held on disk, by which job files exist, and in
 * the EmailJobsPending request.
 */
#include "research/closing/EmailJobs.h"

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "research/closing/ClosingHooks.h"
#include "research/files/LogbookPrograms.h"
#include "research/records/ResearchState.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// Serves both as the first line of the written file and as the extra line that ReadEmailInfo
// appends to the lines it read.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Returns a reference, so the fallback has to be static: a local string would be gone before the
// caller could copy it. The lower bound is not checked, so callers must pass an index of 0 or
// more.
const std::string& LineOr(const vcl::TStrings& lines, int index) {
    static const std::string empty;
    return index < lines.Count() ? lines[index] : empty;
}

}  // namespace

// The flag is read at every call, so the name, the path file and the messages follow a change of
// the option at once. A path already in SenderProgramPath does not: it changes when
// FindSenderHelper runs again.
std::string SenderProgramName() {
    return shared::State().OptionFlags.FtpUploadSending ? "Carrucola" : "Postiglio";
}

std::string SenderPathFile() {
    return shared::State().ProgramPaths.UserProgramFolder + "/File exe di " + SenderProgramName() + ".txt";
}

// An unset path, an absent file or a failed load leaves the settings as they were. Once the lines
// are loaded both settings are overwritten, even when the file is too short to hold them.
void ReadEmailInfo() {
    const std::string& file = shared::State().ProgramPaths.EmailInfoFile;
    if (file.empty() || !vcl::FileExists(file))
        return;
    vcl::TStringList lines;
    if (!common::LoadStationLines(file, lines))
        return;
    lines.Add(kDeclaration);
    SessionClosingState& c = State().Closing;
    // The indexes follow the layout WriteEmailInfo produces: declaration 0, <dataroot> 1,
    // <EmailInfo> 2, <MailFrom> 3, address 4, </MailFrom> 5, <MailServer> 6, host 7. The tags are
    // not looked at, so a line added to that layout has to be matched here.
    c.SenderAddress = LineOr(lines, 4);
    c.SenderSmtpHost = LineOr(lines, 7);
}

bool WriteEmailInfo() {
    const SessionClosingState& c = State().Closing;
    vcl::TStringList lines;
    // The values go in as typed: the sender programs read them by line, not as XML.
    lines.SetLines({kDeclaration, "<dataroot>", "<EmailInfo>", "<MailFrom>", c.SenderAddress, "</MailFrom>",
                    "<MailServer>", c.SenderSmtpHost, "</MailServer>", "</EmailInfo>", "</dataroot>"});
    return lines.SaveToFile(shared::State().ProgramPaths.EmailInfoFile);
}

// Clears SenderProgramPath before anything else, so a failed lookup cannot leave the path of an
// earlier program behind. Callers test the path for emptiness as well as using the result.
bool FindSenderHelper() {
    SessionClosingState& c = State().Closing;
    c.SenderProgramPath.clear();
    const std::string pathFile = SenderPathFile();
    if (!vcl::FileExists(pathFile))
        return false;
    std::string program;
    // The check is a hook that may be unset. Its text reaches the shared state when it answers
    // true; whatever it put into `program` on a false answer is dropped.
    const auto& reader = ClosingHooks().ReadProgramPathFile;
    if (reader && reader(pathFile, program)) {
        c.SenderProgramPath = program;
        return true;
    }
    // A path file that names no executable is stale. Without the frame's check nothing is judged stale.
    if (reader)
        vcl::DeleteFile(pathFile);
    return false;
}

// The settings are stored before any dialog, so they are kept whatever the operator answers. The
// lookup then chooses between the update and the installation question, and a yes to either leads
// to the same page.
void FinishSenderSettings(const std::string& address, const std::string& host) {
    SessionClosingState& c = State().Closing;
    c.SenderAddress = address;
    c.SenderSmtpHost = host;
    WriteEmailInfo();
    const std::string name = "\"" + SenderProgramName() + "\"";
    bool answer = false;
    // The lookup does more than choose the text: it also renews SenderProgramPath and may delete
    // the path file.
    if (FindSenderHelper()) {
        ShowInformation(Slots(
            "Il programma è stato abilitato all'invio automatico via internet dei dati raccolti, naturalmente solo nel "
            "caso che esista una connessione ad internet attiva.\n\nPer disabilitare l'invio automatico dei dati è "
            "sufficiente disinstallare il programma " +
                name + " utilizzando le normali procedure di disinstallazione previste dal sistema operativo.",
            "The program is active to send the data by internet only if you have an internet connection.\n\nYou can "
            "remove the programm " +
                name + " by uninstall.",
            "Le programme a été activé pour l'envoi des données récoltées par internet , bien évidement dans le seul "
            "cas où existe une connexion à internet active.\n\n Pour désactiver l'envoi automatique des données, il "
            "suffit de désinstaller le programme " +
                name + " utilisant pour cela la procédure normale de désinstallation prévue par le système opératif."));
        answer = AskQuestion(
            Slots("Vuoi aggiornare il programma " + name +
                      "?\n\nSei connesso ad internet e vuoi effettare l'aggiornamento ora?\n\nE' necessario il browser "
                      "Microsoft® Internet Explorer aggiornato all'ultima versione disponibile ed il Microsoft® .NET "
                      "Framework "
                      "3.5.",
                  "Do you want to update the program " + name +
                      ".?\n\nDo you want to install it?\n\nIt's necessary the last version of the  Microsoft® Internet "
                      "Explorer browser and the Microsoft® .NET Framework 3.5.",
                  "Voulez vous mettre a jour le programme " + name +
                      "?\n\nVous êtes connecté à internet et vous voulez effectuer la misa à jour maintenant?\n\nLe "
                      "navigateur Microsoft® Internet Explorer doit etre mis à jour avec la dernière version "
                      "disponible et le "
                      "Microsoft® .NET Framework 3.5."));
    } else {
        answer = AskQuestion(
            Slots("Per abilitare l'invio automatico dei dati è necessario installare il programma " + name +
                      ".\nSei connesso ad internet e vuoi effettare l'installazione ora?\n\nE' necessario il browser "
                      "Microsoft® Internet Explorer aggiornato all'ultima versione disponibile ed il Microsoft® .NET "
                      "Framework "
                      "3.5.",
                  "In order to send the e-mail it's necessary to install the program " + name +
                      ".\nDo you want to install it?\n\nIt's necessary the last version of the  Microsoft® Internet "
                      "Explorer browser and the Microsoft® .NET Framework 3.5.",
                  "Pour activer l'envoi automatique des données, il suffit d'installer le programme " + name +
                      ".\nVous êtes connecté à internet et vous voulez effectuer l'installation maintenant?\n\nLe "
                      "navigateur Microsoft® Internet Explorer doit etre mis à jour avec la dernière version "
                      "disponible et le "
                      "Microsoft® .NET Framework 3.5."));
    }
    if (!answer)
        return;
    // Chosen by the same flag as SenderProgramName, so the page opened belongs to the program
    // named in the question.
    const std::string page = shared::State().OptionFlags.FtpUploadSending ? c.CarrucolaPage : c.PostiglioPage;
    if (page.empty()) {
        ShowDownloadPageNotSet(name);
        return;
    }
    vcl::GetLauncher().OpenUrl(page);
    const shared::WindowsVersionFlags& w = shared::State().WindowsVersionFlags;
    // On other Windows versions the work ends with the opened page. The copied address, the hint
    // that shows it and the request to close the program belong to these three versions.
    if (!(w.OnWindows8 || w.OnWindows81 || w.OnWindows10))
        return;
    vcl::Clipboard().SetAsText(page);
    ShowInformation(
        Slots("Se la pagina internet per l'installazione del programma " + name +
                  " non comparirà entro pochi secondi puoi inserire nel browser l'indirizzo:\n\n" + page +
                  " (Questo indirizzo è stato copiato negli appunti).",
              "If the Web page for the installation of the " + name +
                  " software will not appear within a few seconds you can enter in the browser the address "
                  ":\n\n" +
                  page + " (This address has been copied in the notes).",
              "Si la page Web pour l'installation du programme " + name +
                  " n'apparaîtra pas dans quelques secondes vous pouvez entrer dans le navigateur l'adresse "
                  ":\n\n" +
                  page + " (L'adresse a été copié dans le bloc notes)."));
    // Sets a request and nothing more; the program is not closed from within this function.
    State().Requests.CloseProgramRequested = true;
}

// A job passes through several calls. The first copies it from the outgoing folder to EmailJobFile
// and starts the sender. While that file exists, calls return early. Once it is gone, the job is
// deleted from the outgoing folder if the sent folder shows its name, and otherwise it is handed
// over again. The next job's turn comes with a later call.
void SendOutgoingEmails() {
    // Without a sender the jobs stay in their folder and EmailJobsPending stays set, so a later
    // call can still take them up.
    if (!FindSenderHelper())
        return;
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    SessionClosingState& c = State().Closing;
    // EmailJobFile is a single slot. Copying another job over it would replace one that is still
    // waiting there.
    if (vcl::FileExists(p.EmailJobFile))
        return;
    if (!vcl::DirectoryExists(p.OutgoingEmailFolder))
        return;
    const std::vector<std::string> jobs = vcl::ListFolder(p.OutgoingEmailFolder, "*.xml");
    if (jobs.empty()) {
        // Once the folder is gone, a further call stops at the folder check above, so the closing
        // question does not come again for the same batch.
        vcl::RemoveDir(p.OutgoingEmailFolder);
        const bool show = AskQuestion(Slots(
            "Tutti i dati sono stati inviati al centro di elaborazione dati utilizzando la posta elettronica.\n\nVuoi "
            "vedere l'elenco delle email totalmente inviate?",
            "All the data have been sent to the data-processing center,\n\nDo you want to check the list of e-mail "
            "sent?",
            "Toutes les données ont été envoyées au centre d'élaboration des données par courrier "
            "électronique.\n\nVoulez-vous voir la liste des mails envoyés?"));
        if (show && !vcl::GetLauncher().OpenDocument(p.EmailFolder))
            ShowInformation(Slots(
                "Non è stato possibile aprire automaticamente la cartella denominata \n\n\"" + p.EmailFolder + "\".",
                "It has not been possible to automatically open the folder called \n\n\"" + p.EmailFolder + "\".",
                "Il n'a pas été possible ouvrir automatiquement le dossier \n\n\"" + p.EmailFolder + "\"."));
        State().Requests.EmailJobsPending = false;
        return;
    }
    const std::string job = vcl::ExtractFileName(jobs.front());
    const std::string jobPath = vcl::JoinPath(p.OutgoingEmailFolder, job);
    if (vcl::DirectoryExists(p.EmailFolder)) {
        for (const std::string& sent : vcl::ListFolder(p.EmailFolder, "*.xml")) {
            // Tests for containment, not equality, so a sent file with text before the job's name
            // still counts: "Dive logs A.cab.xml" is found in "01 Dive logs A.cab.xml". The
            // outgoing copy is deleted on this evidence and not at the hand-over, so an unsent job
            // is not lost.
            if (vcl::ExtractFileName(sent).find(job) != std::string::npos) {
                vcl::DeleteFile(jobPath);
                return;
            }
        }
    }
    // The copy is evaluated first, so the job file is put in place even with automatic sending
    // off. The other two conditions merely decide whether the program is started.
    if (!CopyFileChecked(jobPath, p.EmailJobFile) || !shared::State().OptionFlags.EmailJobSending ||
        c.SenderProgramPath.empty())
        return;
    // After a failed start the job file stays, and so does the outgoing copy. As long as the job
    // file is there, later calls return early and this message is not repeated.
    if (!vcl::GetLauncher().StartProgramIn(c.SenderProgramPath, {}, vcl::ExtractFileDir(c.SenderProgramPath)))
        ShowInformation(Slots("Non è stato possibile inviare automaticamente i dati contenuti nell'email.",
                              "It has not been possible to automatically send the data contained in the email.",
                              "Il n'a pas été possible envoyer automatiquement les données se trouvant dans le mail."));
}

}  // namespace research
