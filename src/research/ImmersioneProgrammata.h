#pragma once
// Stand-ins for the session record and the planned-dive record, until the session records are built. Each logs
// its construction and calls in PlaceholderCalls; a session has no planned dive and a planned dive loads nothing.
#include <string>

class Sessione {
public:
    // Logs "Sessione".
    Sessione();
    int PlannedDiveCount = 0;
};

class ImmersioneProgrammata {
public:
    // Logs "ImmersioneProgrammata <number>".
    explicit ImmersioneProgrammata(int number);
    int Number = 0;
    std::string StartDateTimeText;  // yyyy-mm-dd hh-nn-ss
    std::string ProfileFileText;    // empty while the dive has no profile
    bool Cancelled = false;
    std::string DescriptionText;  // "a 30 mt per 20 min"
    std::string DepthPartText;    // " a 30 mt"
    // Each logs its name with the dive's number.
    void JoinDiverNames();
    void AttachProfile();
    void DistributeToDivers();
};
