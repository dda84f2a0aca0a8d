#include "app/AppState.h"

#include <memory>

#include "common/StateSlot.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace app {

const char* const LanguageNames[3] = {"Italiano", "English", "Français"};
const char* const DepthUnitSuffixes[3] = {" mt", " ft", " mt"};
std::string DefaultNation;
int AscentType = 0;
int CoordinatesFormat = 0;

namespace {

ApplicationState*& Registered() {
    static ApplicationState* registered = nullptr;
    return registered;
}

void RegisterParts(ApplicationState* s) {
    common::StateSlot<shared::SharedState>::Register(s ? &s->Shared : nullptr);
    common::StateSlot<profile::ProfileState>::Register(s ? &s->Profile : nullptr);
    common::StateSlot<dl7::Dl7State>::Register(s ? &s->Dl7 : nullptr);
    common::StateSlot<imports::ImportState>::Register(s ? &s->Import : nullptr);
    common::StateSlot<research::ResearchState>::Register(s ? &s->Research : nullptr);
    common::StateSlot<observations::ObservationState>::Register(s ? &s->Observations : nullptr);
}

// Without a main window the parts of one standalone state serve every owner, so that a service writing
// shared::State() and a window reading app::State().Shared see the same values.
ApplicationState& Standalone() {
    static ApplicationState standalone;
    static bool reset = [] {
        vcl::RegisterReset([] {
            // Built on the heap: the state is too large for a temporary on the stack.
            auto fresh = std::make_unique<ApplicationState>();
            Standalone() = std::move(*fresh);
            if (!Registered())
                RegisterParts(&Standalone());
            DefaultNation.clear();
            AscentType = 0;
            CoordinatesFormat = 0;
        });
        return true;
    }();
    (void)reset;
    return standalone;
}

// From the start of the program, the owners' parts are those of the standalone application state.
const bool kStandaloneRegistered = [] {
    SetState(nullptr);
    return true;
}();

}  // namespace

ApplicationState& State() {
    ApplicationState* s = Registered();
    return s ? *s : Standalone();
}

FrameState& Frame() {
    return State().Frame;
}

void SetState(ApplicationState* state) {
    Registered() = state;
    RegisterParts(state ? state : &Standalone());
}

}  // namespace app
