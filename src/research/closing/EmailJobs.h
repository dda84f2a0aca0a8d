#pragma once
// The operator's sender settings ("EmailInfo.xml") and the outgoing e-mail jobs: the sender program found through
// its path file, and the jobs of the outgoing folder handed to the e-mail program Postiglio one per main-timer
// tick through "Email.xml".
#include <string>

namespace research {

// "Carrucola" with the upload option on, else "Postiglio".
std::string SenderProgramName();
// The path file "File exe di <program>.txt" in the user's program folder.
std::string SenderPathFile();

// Sets SenderAddress and SenderSmtpHost from lines 5 and 8 of "EmailInfo.xml" (the file's lines followed by one
// more declaration line; a line beyond them reads empty). Without the file nothing changes.
void ReadEmailInfo();
// Writes "EmailInfo.xml" anew from SenderAddress and SenderSmtpHost.
bool WriteEmailInfo();
// True when the sender program's path file names an existing executable (SenderProgramPath then holds it);
// a stale path file is deleted.
bool FindSenderHelper();
// What the sender settings window does when it closes: stores the typed address and host in "EmailInfo.xml",
// then tells whether the sender program is installed and offers its installation or update page.
void FinishSenderSettings(const std::string& address, const std::string& host);
// One step of the hand-over of the outgoing e-mail jobs to Postiglio; clears EmailJobsPending once the outgoing
// folder is empty.
void SendOutgoingEmails();

}  // namespace research
