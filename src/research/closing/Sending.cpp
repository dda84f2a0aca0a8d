/*
 * Passes the cabinets of the last send folder to the processing centre through the sender program,
 * or tells the operator how to mail them by hand. SendDataToCentre drives it: it reads the folder,
 * asks, clears the two list files, renews the part-count markers, and then queues e-mail jobs or
 * starts the upload program with a list of cabinets. `handedOver` starts true, and a step that
 * turns it false leads to the manual notice at the end. ReadEmailInfo has to run before the
 * recipient is chosen, and FindSenderHelper before the sender's path is used.
 */
#include "research/closing/Sending.h"

#include <algorithm>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "research/closing/EmailJobs.h"
#include "research/records/ResearchState.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/StringList.h"
#include "vcl/SystemInfo.h"

using namespace common;

namespace research {

namespace {

// The Italian closing serves all four notices; English and French each have two wordings, picked
// in Parts.
const char* const kItalianClosing =
    ".\n\nL'indirizzo di posta elettronica è stato copiato negli appunti e quindi puoi incollarlo nell'apposita "
    "casella del tuo programma di posta elettronica semplicemente utilizzando la scelta di menu Modifica->Incolla "
    "oppure premendo il tasto Ctrl e contemporaneamente il tasto v.";
const char* const kEnglishClosingNorvem =
    ".\n\nThe e-mail address has been copied in the notes and you can paste it in the relevant box of your e-mail "
    "program using the choice of menu Edit->Paste or pressing the Ctrl and v keys simultaneously.";
const char* const kFrenchClosingNorvem =
    ".\n\nL'adresse e-mail a été copiée dans le bloc-notes, vous pouvez donc la coller dansl'espace approprié de "
    "votre programme de poste électronique simplement utilisant dans le menu Modifier->Coller ou cliquant sur les "
    "touches Ctrl et v.";
const char* const kEnglishClosingKel =
    ".\n\nThe e-mail address has been copied in the notes and you can paste it in the box of your e-mail program "
    "using ->Paste or pressing the Ctrl and v keys simultaneously.";
const char* const kFrenchClosingKel =
    ".\n\n L'adresse e-mail a été copiée dans le bloc-notes, vous pouvez donc la coller dansl'espace approprié de "
    "votre programme de poste électronique simplement utilisant dans le menu Modifier->Coller ou cliquant sur les "
    "touches Ctrl et v.";
// Used by both notices of the programme mode, with and without cabinets.
const char* const kEnglishMiddleKel =
    " that it will open automatically.\n\nIf your personal computer is connected to internet, you can compress (zip) "
    "the files and send them to the K.E.L. Europe Data Collection Coordinator at the following address:\n\n";

// ManualSendingNotice puts the folder before `middle` and the address between `middle` and
// `closing`. That is why each middle text ends by leading up to an address and each closing starts
// with a full stop.
struct NoticeParts {
    Text3 middle;
    Text3 closing;
};

// `cabinet` chooses between zipping the folder's contents and picking out the cabinet files, `kel`
// the wording for the addressee. The cases are tested in the order neither, `kel` alone, `cabinet`
// alone, both, so each later test relies on the returns before it.
NoticeParts Parts(bool cabinet, bool kel) {
    const Text3 norvemClosing{kItalianClosing, kEnglishClosingNorvem, kFrenchClosingNorvem};
    if (!cabinet && !kel)
        return {{" che verrà ora aperta automaticamente.\n\nSe il computer è attualmente connesso ad internet, puoi "
                 "selezionare e comprimere tutto il contenuto della cartella (solo il suo contenuto ma senza la "
                 "cartella esterna) ed inviarlo all'indirizzo di posta elettronica:\n\n",
                 " that it will be now open automatically.\n\nIf your personal computer is connected to internet, you "
                 "can compress (zip) the file and send it to the address of e-mail:\n\n",
                 " qui s'ouvrira automatiquement.\n\nSi l'ordinateur est actuellement connecté à internet, vous pouvez "
                 "sélectionner et comprimer tout le contenu du dossier (le contenu seulement, sans le dossier externe) "
                 "et l'envoyer à l'adressse e-mail:\n\n"},
                norvemClosing};
    if (!cabinet)
        return {{" che verrà ora aperta automaticamente.\n\nSe il computer è attualmente connesso ad internet, puoi "
                 "selezionare e comprimere tutto il contenuto della cartella (solo il suo contenuto ma senza la "
                 "cartella esterna) ed inviarlo all'indirizzo di posta elettronica del centro di elaborazione dati "
                 "del progetto B.T.K. del K.E.L. Europe e cioè:\n\n",
                 kEnglishMiddleKel,
                 " qui s'ouvrira automatiquement.\n\nSi l'ordinateur est actuellement connecté à internet, vous pouvez "
                 "sélectionner et comprimer tout le contenu du dossier (le contenu seulement, sans le dossier externe) "
                 "et l'envoyer à l'adressse e-mail du centre d'élaboration des données du projet B.T.K du K.E.L "
                 "Europe,c'est à dire:\n\n"},
                {kItalianClosing, kEnglishClosingKel, std::string(kFrenchClosingKel) + ";"}};
    if (!kel)
        return {{" che verrà ora aperta automaticamente.\n\nSe il computer è attualmente connesso ad internet, puoi "
                 "selezionare i files cabinet, quelli con l'icona di una cassettiera azzurra, ed inviarli "
                 "all'indirizzo di posta elettronica:\n\n",
                 " that it will open automatically.\n\nIf your personal computer is connect to internet, you can "
                 "select the files cabinet and send them to the e-mail address:\n\n",
                 " qui s'ouvrira automatiquement.\n\nSi l'ordinateur est actuellement connecté à internet, vous pouvez "
                 "sélectionner les fichiers cabinet et les envoyer à l'adressse e-mail:\n\n"},
                norvemClosing};
    return {{" che verrà ora aperta automaticamente.\n\nSe il computer è attualmente connesso ad internet, puoi "
             "selezionare i files cabinet, quelli con l'icona di una cassettiera azzurra, ed inviarli all'indirizzo "
             "di posta elettronica del centro di elaborazione dati del progetto B.T.K. del K.E.L. Europe e cioè:\n\n",
             kEnglishMiddleKel,
             " qui s'ouvrira automatiquement.\n\nSi l'ordinateur est actuellement connecté à internet, vous pouvez "
             "sélectionner les fichiers cabinet et les envoyer à l'adressse e-mail du centre d'élaboration des données "
             "du projet B.T.K du K.E.L Europe,c'est à dire:\n\n"},
            {kItalianClosing, kEnglishClosingKel, kFrenchClosingKel}};
}

void ShowFolderFailure(const std::string& folder) {
    ShowInformation(Slots("Non è stato possibile aprire automaticamente la cartella denominata \n\n\"" + folder + "\".",
                          "It has not been possible to automatically open the folder called \n\n\"" + folder + "\".",
                          "Il n'a pas été possible ouvrir automatiquement le dossier \n\n\"" + folder + "\"."));
}

void ShowFtpNotice() {
    ShowInformation(Slots("Connessione ftp non disponibile momentaneamente.", "Ftp connection not available now.",
                          "Connectivité ftp momentanément indisponible."));
}

// "<base>(" digits ")" ".cab": one part of the cabinet of `base`.
bool IsPartOf(const std::string& name, const std::string& base) {
    // The shortest part name is the base plus seven characters, as in "Dives(1).cab". The length
    // test also keeps the index name[base.size()] within the string.
    if (name.size() <= base.size() + 6 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '(')
        return false;
    const std::string tail = name.substr(base.size() + 1);
    const size_t close = tail.find(')');
    // For "Dives(12).cab" with base "Dives" the tail is "12).cab" and `close` is 2. Empty brackets
    // give 0 and are refused, as is any text after ".cab".
    if (close == 0 || close == std::string::npos || tail.substr(close) != ").cab")
        return false;
    // This is what keeps the marker "Dives(X).cab" from being counted as one of its own parts.
    for (size_t i = 0; i < close; ++i) {
        if (!vcl::IsDigit(static_cast<unsigned char>(tail[i])))
            return false;
    }
    return true;
}

// Returns full paths, and markers are among them, since "(X).cab" files match the pattern too.
// They are therefore sent along with the parts.
std::vector<std::string> CabinetsOf(const std::string& sendFolder) {
    std::vector<std::string> paths;
    for (const std::string& entry : vcl::ListFolder(sendFolder, "*.cab"))
        paths.push_back(vcl::JoinPath(sendFolder, vcl::ExtractFileName(entry)));
    // A stable order, the same on every system.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

// Mail is diverted to the test address when both conditions hold: diagnostic mode is on and the
// configured sender is that very address. In every other case it goes to the centre. The result
// depends on SenderAddress, so the settings must be read first.
std::string SendingRecipient() {
    const SessionClosingState& c = State().Closing;
    if (shared::State().DiagnosticMode && c.SenderAddress == c.DeveloperTestAddress)
        return c.DeveloperTestAddress;
    return c.CentreMailAddress;
}

// The subject carries the bare file name while the attachment item keeps the full path:
// "C:/send/A(1).cab" gives the subject "Dive logs A(1).cab".
std::string EmailJobText(const std::string& host, const std::string& from, const std::string& to,
                         const std::string& cabinetPath) {
    vcl::TStringList lines;
    lines.SetLines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<dataroot>",
                    "<MailIspHost>" + host + "</MailIspHost>", "<MailFrom>" + from + "</MailFrom>",
                    "<MailTo>" + to + "</MailTo>", "<MailCC></MailCC>",
                    "<Subject>Dive logs " + vcl::ExtractFileName(cabinetPath) + "</Subject>", "<Attachments>",
                    "<Item>" + cabinetPath + "</Item>", "</Attachments>", "<Body></Body>", "</dataroot>"});
    return lines.Text();
}

// Writes into each marker "<base>(X).cab" how many numbered parts lie beside it. With A(1).cab,
// A(2).cab and A(X).cab in the folder, A(X).cab ends up holding "2". A marker without parts is
// deleted, and the result tells that this happened. The folder is listed once at the start, so a
// deletion does not disturb the loop.
bool UpdatePartCountMarkers(const std::string& sendFolder) {
    bool dropped = false;
    const std::vector<std::string> cabinets = CabinetsOf(sendFolder);
    for (const std::string& marker : cabinets) {
        const std::string name = vcl::ExtractFileName(marker);
        const size_t at = name.find("(X).cab");
        if (at == std::string::npos)
            continue;
        const std::string base = name.substr(0, at);
        int parts = 0;
        for (const std::string& other : cabinets)
            parts += IsPartOf(vcl::ExtractFileName(other), base) ? 1 : 0;
        vcl::TStringList count;
        count.Add(std::to_string(parts));
        if (parts < 1) {
            vcl::DeleteFile(marker);
            dropped = true;
        } else {
            count.SaveToFile(marker);
        }
    }
    return dropped;
}

std::string ManualSendingNotice(bool cabinets, const std::string& sendFolder, const std::string& address) {
    const NoticeParts parts = Parts(cabinets, shared::State().OptionFlags.KelProgrammeMode);
    const Text3 opening{
        "I dati da inviare ed i files ad essi allegati sono stati raccolti nella cartella denominata \n\n",
        "The data and the files are collected in the folder called \n\n",
        "Les données à envoyer et les fichiers qui y sont annexés ont été recueillis dans le dossier "
        "\n\n"};
    // The numbers 0, 1 and 2 stand for Italian, English and French, the order in which Slots and
    // Text3 are given their texts here.
    const auto build = [&](int language) {
        return opening.In(language) + "\"" + sendFolder + "\"" + parts.middle.In(language) + "\"" + address + "\"" +
               parts.closing.In(language);
    };
    return Slots(build(0), build(1), build(2));
}

// Until the two list files are deleted, every early return leaves them in place, so the operator
// can say no and be asked again at a later call. After that point the function runs to its end.
void SendDataToCentre() {
    shared::SharedState& shared = shared::State();
    const shared::ProgramPaths& p = shared.ProgramPaths;
    const shared::OptionFlags& o = shared.OptionFlags;
    SessionClosingState& c = State().Closing;
    vcl::TStringList last;
    // The order matters: the count is tested before last[0], so an empty list is not indexed.
    if (!vcl::FileExists(p.LastFolderFile) || !common::LoadStationLines(p.LastFolderFile, last) || last.Count() == 0 ||
        last[0].empty())
        return;
    const std::string sendFolder = last[0];
    if (!vcl::FileExists(p.ClosedSessionListFile))
        return;
    // The brackets name the address the jobs will really go to.
    ReadEmailInfo();
    // Worked out once and used for both the question and the jobs. The clipboard and the manual
    // notice use CentreMailAddress instead.
    const std::string recipient = SendingRecipient();
    // ClosingMailAddress merely decides whether an address is shown. The one shown is `recipient`.
    const bool asked =
        c.ClosingMailAddress.empty()
            ? AskQuestion(Slots("Sei connesso ad internet e vuoi inviare ora i dati al centro di elaborazione dati?",
                                "Are you online? Do you want to send now the data to the data-processing center?",
                                "Vous etes connecté à internet et vous voulez envoyer les données au centre "
                                "d'élaboration des données?"))
            : AskQuestion(Slots(
                  "Sei connesso ad internet e vuoi inviare ora i dati al centro di elaborazione dati (" + recipient +
                      ")?",
                  "Are you online? Do you want send to now the data to the data-processing center (" + recipient + ")?",
                  "Vous etes connecté à internet et vous voulez envoyer les données au centre "
                  "d'élaboration des données (" +
                      recipient + ")?"));
    if (!asked)
        return;
    vcl::TStringList closed;
    common::LoadStationLines(p.ClosedSessionListFile, closed);
    // The number of lines is all that is used of this list. An unreadable list counts as empty,
    // and both list files then stay.
    if (closed.Count() < 1) {
        ShowInformation(
            Slots("Nessun dato da spedire è attualmente memorizzato.\n\nInserisci nuovi dati da spedire e "
                  "riprova in seguito.",
                  "No data to send.\n\nYou add new data to send and send again.",
                  "Aucune donnée à envoyer est actuellement mémorisée.\n\nInsérez de nouvelles données et "
                  "ensuite réessayer."));
        return;
    }
    // Done before it is known whether sending works, because the manual notice tells the operator
    // that the address is already in the clipboard.
    vcl::Clipboard().SetAsText(c.CentreMailAddress);
    // These two files are what lets the function get past its first checks, so once they are gone
    // the same data is not offered again. A hand-over that is known to have failed must therefore
    // end in the manual notice.
    vcl::DeleteFile(p.ClosedSessionListFile);
    vcl::DeleteFile(p.LastFolderFile);
    bool handedOver = true;
    bool markerDropped = false;
    // Comes before the online test, so the markers are also right in a folder that is later mailed
    // by hand.
    if (o.CabinetSending)
        markerDropped = UpdatePartCountMarkers(sendFolder);
    // Gives the message and nothing else. The state is asked again below, so a connection made
    // while the dialog was open still counts.
    if (!vcl::IsComputerOnline())
        ShowInformation(Slots("Connessione internet non disponibile momentaneamente.",
                              "Internet connection not available now.",
                              "Connectivité internet momentanément indisponible."));
    if (o.CabinetSending && vcl::IsComputerOnline()) {
        if (!FindSenderHelper()) {
            handedOver = false;
        } else {
            vcl::TStringList list;
            // Cabinets already named in the list file come first; those of the current folder are
            // added after them.
            if (vcl::DirectoryExists(p.CabListFolder) && vcl::FileExists(p.CabListFile))
                common::LoadStationLines(p.CabListFile, list);
            for (const std::string& cabinet : CabinetsOf(sendFolder))
                list.Add(cabinet);
            for (int i = 0; i < list.Count(); ++i) {
                // A reference into `list`, so the list must not change inside this loop.
                const std::string& cabinet = list[i];
                const std::string subject = "Dive logs " + vcl::ExtractFileName(cabinet);
                vcl::TStringList job;
                job.SetText(EmailJobText(c.SenderSmtpHost, c.SenderAddress, recipient, cabinet));
                // One file is rewritten for each cabinet and serves as the master for the queued
                // copy. In upload mode it is written too, but not queued.
                job.SaveToFile(p.EmailJobFile);
                // A cabinet that cannot be copied gets no queued job, and the loop goes on with
                // the next. "A(1).cab" is copied to "A(1).DL7" beside it, and the last loop
                // removes these copies.
                if (!CopyFileChecked(cabinet, vcl::ChangeFileExt(cabinet, ".DL7")))
                    continue;
                if (o.EmailJobSending && !c.SenderProgramPath.empty()) {
                    // In e-mail mode the job is queued under its subject, as "Dive logs
                    // A(1).cab.xml". SendOutgoingEmails takes it from this folder later and
                    // recognises it as sent by the same name.
                    if (!o.FtpUploadSending) {
                        vcl::ForceDirectories(p.OutgoingEmailFolder);
                        if (vcl::DirectoryExists(p.OutgoingEmailFolder))
                            CopyFileChecked(p.EmailJobFile, vcl::JoinPath(p.OutgoingEmailFolder, subject + ".xml"));
                    }
                } else {
                    handedOver = false;
                    ShowInformation("InvioAutomaticoRiuscito=false");
                }
            }
            // Must be gone before the queue is worked: SendOutgoingEmails takes an existing
            // EmailJobFile for a job still waiting and returns.
            if (vcl::FileExists(p.EmailJobFile))
                vcl::DeleteFile(p.EmailJobFile);
            if (!o.FtpUploadSending)
                State().Requests.EmailJobsPending = true;
            // The upload program is started once for the whole list and gets the list file's path
            // as its argument, unlike the e-mail program, which is handed one job at a time.
            if (o.FtpUploadSending) {
                vcl::ForceDirectories(p.CabListFolder);
                list.SaveToFile(p.CabListFile);
                if (vcl::FileExists(c.SenderProgramPath) && vcl::FileExists(p.CabListFile)) {
                    if (!vcl::GetLauncher().StartProgramIn(c.SenderProgramPath, {p.CabListFile},
                                                           vcl::ExtractFileDir(c.SenderProgramPath))) {
                        ShowFtpNotice();
                        handedOver = false;
                    }
                } else {
                    // The diagnostic message names the program if that is absent; otherwise the
                    // list file must be the one not found.
                    handedOver = false;
                    if (shared.DiagnosticMode)
                        ShowInformation("File " +
                                        (vcl::FileExists(c.SenderProgramPath) ? p.CabListFile : c.SenderProgramPath) +
                                        " not exists.");
                }
            }
            for (int i = 0; i < list.Count(); ++i) {
                const std::string copy = vcl::ChangeFileExt(list[i], ".DL7");
                // Copies that were not made are passed over in silence. A failed deletion is
                // reported but does not change `handedOver`.
                if (vcl::FileExists(copy) && !vcl::DeleteFile(copy))
                    ShowInformation("Not delete file.");
            }
        }
    } else {
        // Reached when cabinets are switched off or the computer is offline; sending by hand is
        // then the one way left.
        handedOver = false;
    }
    if (!handedOver && vcl::DirectoryExists(sendFolder)) {
        // Cabinet wording is used with cabinet sending on and no marker dropped; otherwise the
        // text tells the operator to zip the folder's contents. The notice announces that the
        // folder will open, so it comes before the opening.
        ShowInformation(ManualSendingNotice(!markerDropped && o.CabinetSending, sendFolder, c.CentreMailAddress));
        if (!vcl::GetLauncher().OpenDocument(sendFolder))
            ShowFolderFailure(sendFolder);
    }
    // Requested after automatic and manual sending alike; the early returns above do not get here.
    State().Requests.CloseProgramRequested = true;
}

}  // namespace research
