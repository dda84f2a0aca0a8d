#include "app/AppState.h"

#include "vcl/GlobalState.h"

namespace app {

const char* const LanguageNames[3] = {"Italiano", "English", "Français"};
const char* const DepthUnitSuffixes[3] = {" mt", " ft", " mt"};
std::string DefaultNation;
std::string ProgramVersion;

namespace {

ApplicationState*& Registered() {
    static ApplicationState* registered = nullptr;
    return registered;
}

ApplicationState& Standalone() {
    static ApplicationState standalone;
    static bool reset = [] {
        vcl::RegisterReset([] {
            Standalone() = ApplicationState();
            DefaultNation.clear();
            ProgramVersion.clear();
        });
        return true;
    }();
    (void)reset;
    return standalone;
}

}  // namespace

ApplicationState& State() {
    ApplicationState* s = Registered();
    return s ? *s : Standalone();
}

void SetState(ApplicationState* state) {
    Registered() = state;
}

}  // namespace app
