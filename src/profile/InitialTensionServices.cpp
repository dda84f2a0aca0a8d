#include "profile/InitialTensionServices.h"

#include "common/Placeholders.h"
#include "profile/ProfileMain.h"

void AskInitialTensionsKnown(ProfileMainMembers& main) {
    main.SetInitialTensionsRequested = 0;
    // A test may answer yes through the placeholder's reaction.
    PlaceholderCall("AskInitialTensionsKnown");
}
