#pragma once
// The maintenance mode (diagnostic mode only): a closed session under the archive root is rebuilt from its plain
// summaries into diver records, dive forms and day forms, so that it can be corrected and closed again.
#include <string>

#include "research/closing/SummaryValues.h"

namespace research {

// The next "Riepilogo dati dei sub.txt" to unpack: the update list's first line (removed from the list), or the
// operator's choice in the open dialog; empty when there is none.
std::string PrepareNextSessionToUpdate();
void UnpackSessionSummary(const std::string& summaryFile);
// The session record's entry into the maintenance mode, when it is about to create a session.
void OfferClosedSessionUpdate();

}  // namespace research
