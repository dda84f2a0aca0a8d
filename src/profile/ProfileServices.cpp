#include "profile/ProfileServices.h"
#include "common/SharedState.h"
#include "profile/ProfileState.h"

#include "common/Placeholders.h"
#include "profile/DiveParameters.h"

void ResetPreviousDive(TPreferencesForm*) {
    PlaceholderCalls().push_back("ResetPreviousDive");
    DiveParameters.PreviousGroup = '0';
    shared::State().OptionFlags.PreviousDiveSet = false;
}

