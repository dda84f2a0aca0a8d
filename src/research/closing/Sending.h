#pragma once
// Sending the closed sessions to the data centre: after the operator's consent the cabinets of the send folder
// are handed to the upload program Carrucola (with an e-mail job each, for Postiglio when the upload is off);
// whatever could not be handed over is left for a manual sending, the operator told where it lies.
#include <string>

namespace research {

// The address the e-mail jobs go to: the centre's, or the developer's test address when the diagnostic mode is
// on and the operator's own address is that one.
std::string SendingRecipient();
// The e-mail job of a cabinet: twelve lines, values as they stand.
std::string EmailJobText(const std::string& host, const std::string& from, const std::string& to,
                         const std::string& cabinetPath);
// Rewrites every part-count marker "<base>(X).cab" of the send folder with the number of parts "<base>(n).cab";
// a marker without parts is deleted. True when a marker was deleted.
bool UpdatePartCountMarkers(const std::string& sendFolder);
// The manual sending's notice: the folder notice, or the cabinet notice with `cabinets`.
std::string ManualSendingNotice(bool cabinets, const std::string& sendFolder, const std::string& address);
void SendDataToCentre();

}  // namespace research
