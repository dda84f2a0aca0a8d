/*
 * Gives the research code access to its state through common's state slot.
 */
#include "research/records/ResearchState.h"

#include "common/StateSlot.h"

namespace research {

ResearchState& State() {
    return common::StateSlot<ResearchState>::Get();
}

}  // namespace research
