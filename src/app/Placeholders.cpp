#include "app/Placeholders.h"

#include "vcl/GlobalState.h"

std::vector<std::string>& PlaceholderCalls() {
    static std::vector<std::string> calls;
    static const bool resetRegistered = [] {
        vcl::RegisterReset([] { PlaceholderCalls().clear(); });
        return true;
    }();
    (void)resetRegistered;
    return calls;
}
