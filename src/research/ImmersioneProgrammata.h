#pragma once
// Stand-in for the planned-dive record, until it is built. It logs its construction and calls in
// PlaceholderCalls; a planned dive loads nothing.
#include <string>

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
