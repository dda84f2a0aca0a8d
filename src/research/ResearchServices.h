#pragma once
// Stand-ins for the session routines that the frame's commands run, until those are built. Each logs its call
// in PlaceholderCalls.
#include "research/ElencoAltreSessioni.h"

class TMainForm;
class TSubForm;

// The session workflow (stand-in: logs and clears the two resume requests it clears at its start).
void GestisciModuli(TMainForm* Form);
// Sends the collected data to the data centre.
void SendDataToCentre(TMainForm* Form);
// Hands the e-mail jobs of the outgoing folder to the sender program, asking before each, and clears
// EmailJobsPending once the folder holds no more jobs (stand-in: logs its name and leaves the flag alone).
void SendOutgoingEmails(TMainForm* Form);
// After two confirmations deletes the current session for the assistance service.
void DeleteSessionForAssistance(TSubForm* Form);
// Sets ResearchEventName to the first line of ResearchEventFile, read through TXmlForm's Memo (empty without the
// file).
void ReadResearchEventName(TMainForm* Form);
