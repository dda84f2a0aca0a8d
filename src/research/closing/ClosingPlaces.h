#pragma once
// What a session closing may change, worked out from the station's own state: the plan its journal keeps
// copies by, and the places the journal's undo may act on. The undo never takes a place from the journal's
// lines alone: a journal travels with a copied or moved data folder and may be edited by hand.
#include <string>
#include <vector>

#include "research/closing/ClosingJournal.h"

namespace research {

class Sessione;

// The session's folder with its divers' folders, the destination and survey folders, the station files the
// closing writes, the divers' records and cards, the register and cabinet masks and the dive-computer and DL7
// files the divers' lists name where the import places them (the diver's folder, the folder of an attached file
// and the folder its DL7 copies go to). With `existingOnly` the listed files are those that exist (a journal
// keeps copies of them); otherwise all of them, for the undo to recognise the files it put aside.
ClosingJournalPlan PlanOfClosing(const Sessione& session, const std::vector<std::string>& keys,
                                 const std::string& destination, const std::string& base, bool existingOnly = true);

// The places of a closing of the open session named `sessionName` as the station stands now (nothing when no
// such session is open): the destination is the send folder's, or the archive's for an archived session.
ClosingJournalPlan PlacesOfClosing(const std::string& sessionName);

// Whether a folder is the data folder, the user's folder or one above them: no closing line acts on one.
bool IsStationFolderOrAbove(const std::string& folder);

}  // namespace research
