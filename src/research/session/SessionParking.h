#pragma once
// Parking the open session under a name of the operator's choice, so that a later start can resume it.
#include <string>

namespace research {

enum class ParkOutcome {
    NoName,     // the name was emptied: nothing happens
    Refused,    // a character a file name cannot hold
    NameTaken,  // another parked session has this name
    Failed,     // the files could not be moved (reported); the session stays open
    Parked,
};

// Cleans the typed name, checks it and parks the session, telling the operator the outcome. Only Parked ends
// the program.
ParkOutcome ParkCurrentSession(const std::string& typedName);

}  // namespace research
