#pragma once
// What the session window and the diver dialog share beyond the diver record's state: the registration of a new
// diver, the stepper's request to reopen a diver, and the dive page's modes that stop page changes.
#include <string>

#include "vcl/GlobalState.h"

namespace research {

struct SessionWindowState {
    // A new diver is being registered from the session window (his record is being built).
    bool NewDiverEntry = false;
    // The names of the divers of earlier sessions were offered once during this registration.
    bool StoredNamesOffered = false;
    // The diver dialog's previous/next stepper selected another diver: the session window's timer opens him.
    bool ReopenDiverRequest = false;
    // The dive page's comment is being edited, or its profiles are listed: a page change loads nothing.
    bool CommentEditing = false;
    bool FileProfilesShowing = false;
    // The diver records write vCards (the diver's contact card with his dives).
    bool WriteVCards = true;
    // The blank dive form copied last into a diver's folder.
    std::string BlankDiveFormPath;
    // The logbook import wrote the automatic-actions file in this run: nothing acts on it until the restart.
    bool AutomaticActionsWritten = false;
};

inline SessionWindowState& SessionWindow() {
    static SessionWindowState state;
    static const bool registered = [] {
        vcl::RegisterReset([] { state = SessionWindowState(); });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace research
