#pragma once
// Stand-in for the list of the other open data-collection sessions until the session records are built. It
// keeps what its callers rely on: value 0 is the number of names in the open-sessions list file as decimal
// text ("0" when the file is missing, which is then created empty), value 1 the names, each followed by "\n".
#include <array>
#include <string>

class ElencoAltreSessioni {
public:
    // Logs "ElencoAltreSessioni" in PlaceholderCalls.
    ElencoAltreSessioni();
    // Finishes an interrupted session switch, or offers to resume an open session when none is current
    // (logs "ElencoAltreSessioni.OfferResume").
    void OfferResume();

    std::array<std::string, 127> values{};
    std::string ParkedCount;
};
