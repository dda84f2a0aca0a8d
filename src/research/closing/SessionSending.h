#pragma once
// Whether the session window offers sending the collected data: only while closed sessions wait to be sent and
// no session with divers is in progress; enabling automatic sending (the unfinished upload is one of the session
// window's show steps).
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

}  // namespace research
