#include "dl7/Dl7State.h"

#include "common/StateSlot.h"

namespace dl7 {

Dl7State& State() {
    return common::StateSlot<Dl7State>::Get();
}

}  // namespace dl7
