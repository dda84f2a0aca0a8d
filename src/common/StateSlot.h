#pragma once
// Where the state a subsystem owns is found. The main window holds every subsystem's state for the run and
// registers each part here; before it exists (or after it is gone) a standalone instance serves, reset with
// the rest of the global state, so that services and their tests run without any window.
#include "vcl/GlobalState.h"

namespace common {

template <class T>
class StateSlot {
public:
    // The registered state, or the standalone one.
    static T& Get() {
        T* registered = Registered();
        return registered ? *registered : Standalone();
    }
    // nullptr gives the standalone state back.
    static void Register(T* state) { Registered() = state; }

private:
    static T*& Registered() {
        static T* registered = nullptr;
        return registered;
    }
    static T& Standalone() {
        static T standalone;
        static const bool reset = [] {
            vcl::RegisterReset([] { standalone = T(); });
            return true;
        }();
        (void)reset;
        return standalone;
    }
};

}  // namespace common
