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
        if (registered)
            return *registered;
        // Every use of the standalone state goes through here, and no reference to it is kept past a reset: one
        // not asked for since the last reset is still as built, and the next reset passes it over.
        Touched() = true;
        return Standalone();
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
            // A reset copies a state kept as built rather than building a new one: the large tables of some
            // states then keep their storage (a few megabytes, allocated and cleared again at every reset
            // otherwise) and are only overwritten.
            vcl::RegisterReset([] {
                if (!Touched())
                    return;
                standalone = Pristine();
                Touched() = false;
            });
            return true;
        }();
        (void)reset;
        return standalone;
    }
    static bool& Touched() {
        static bool touched = false;
        return touched;
    }
    static const T& Pristine() {
        static const T pristine;
        return pristine;
    }
};

}  // namespace common
