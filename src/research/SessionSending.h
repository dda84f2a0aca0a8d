#pragma once
// Whether the session window offers sending the collected data: only while closed sessions wait to be sent and
// no session with divers is in progress; enabling automatic sending and repeating an upload that did not complete.
namespace research {

// The picture the send item shows while closed sessions wait (in the main window's image list).
inline constexpr int kSendItemImage = 55;

struct SendOffer {
    int ImageIndex = -1;
    bool ItemEnabled = false;
    bool ToolButtonVisible = false;
};

// Both "Elenco delle sessioni chiuse.txt" and "Ultima cartella.txt" exist in the data folder.
bool ClosedSessionsWaiting();

SendOffer SendOfferFor(bool closedSessionsWaiting, int listedDivers);

// The question that leads to the e-mail settings of automatic sending (only the sender's address in the upload
// mode); true on OK, when the settings window is to be shown.
bool AskEnableAutomaticSending();

// An upload that did not complete left the upload folder and its list: after the operator agrees, the sender
// program named by its path file (an existing executable, as the frame checks it) is started with the list's
// path as its one argument, and the program ends. A sender that cannot be started is told and the program goes on.
enum class UnfinishedUpload { None, Declined, Started, NotStarted };
UnfinishedUpload OfferUnfinishedUpload();

}  // namespace research
