#pragma once
// What the closing of a session, its cabinet, the sending and the e-mail jobs keep for the run: the addresses,
// the sender's settings, the destination and cabinet of the session being closed, and the workflow's flags.
#include <string>

#include "vcl/StringList.h"

namespace research {

inline constexpr const char* kDefaultCentreMailAddress = "datacentre@pelagor.example";

struct SessionClosingState {
    // The data centre's mailbox (the setting "DataCentreMailbox", a placeholder on the reserved example domain
    // until it is set) and the address the last closing of this run put on the clipboard.
    std::string CentreMailAddress = kDefaultCentreMailAddress;
    std::string DeveloperTestAddress = "test@pelagor.example";
    std::string ClosingMailAddress;
    // The operator's address and SMTP host, from "EmailInfo.xml"; the sender program's executable.
    std::string SenderAddress;
    std::string SenderSmtpHost;
    std::string SenderProgramPath;
    // The installation pages of the e-mail sender and the upload program (the settings "DownloadPagePostiglio" and
    // "DownloadPageCarrucola", empty until set) and the hosts the e-mail window offers.
    std::string PostiglioPage;
    std::string CarrucolaPage;
    std::string SmtpHostA = "smtp.provider-uno.example";
    std::string SmtpHostB = "smtp.provider-due.example";
    std::string SmtpHostFrench = "smtp.fournisseur.example";
    // The per-depth profile list written last by the standard profiles' restore (" a 42 mt.txt", ...).
    std::string DepthProfileListFile;
    // Never switched on: no desktop mail client takes a cabinet.
    bool UseMailClient = false;

    // The session being closed: its destination folder and cabinet.
    std::string SessionDestinationFolder;
    std::string CabinetFolder;
    std::string CabinetBaseName;
    std::string CabinetSendFolder;
    std::string CabinetMarkerFile;
    int CabinetFileCounter = 0;
    // From the preparation to the completion of a closing's cabinet: files may be added.
    bool CabinetOpen = false;
    // The directive, mapping and temporary-file lines of the cabinet being built (the temporary window's
    // second, third and fourth memo in the design); empty outside a closing.
    vcl::TStringList CabinetDirective;
    vcl::TStringList CabinetMapping;
    vcl::TStringList CabinetTempFiles;

    // Set when the session's only diver gave no consent: nothing of the session is sent.
    bool NoDataToSend = false;
    bool ExportInProgress = false;
    bool SessionDeletionInProgress = false;
    // A closed session is being modified, or closed sessions are updated one after the other.
    bool ModifyingClosedSession = false;
    bool SessionFromWorkflow = false;
    // The completeness check's results and the closing's request to it.
    bool SessionDataComplete = false;
    bool NoDiveCarriedOut = false;
    bool LastDiverWithoutConsent = false;
    bool CompletenessForClosing = false;
    // A logbook import waits for an outside program's export: no closing is offered meanwhile.
    bool LogbookImportPending = false;

    // The workflow's flags.
    bool PlanDiveOnReentry = false;
    bool PlanDiveDeferred = false;
    bool NewProfileInProgress = false;
    bool DivePlannedInWindow = false;
    bool OfferProfileCreation = false;
    bool ProfileCreationStarted = false;
    // On while the workflow, the forms command or a closing runs: a nested tick starts none of them.
    bool WorkflowRunning = false;
};

}  // namespace research
