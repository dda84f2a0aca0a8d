#include "app/AppState.h"

#include "vcl/GlobalState.h"

namespace app {

const char* const LanguageNames[3] = {"Italiano", "English", "Français"};
const char* const DepthUnitSuffixes[3] = {" mt", " ft", " mt"};
std::string DefaultNation;
std::string ProgramVersion;
int AscentType = 0;
int CoordinatesFormat = 0;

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
            AscentType = 0;
            CoordinatesFormat = 0;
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
