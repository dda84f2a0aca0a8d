#include "profile/InitialTensionServices.h"

#include "common/Placeholders.h"
#include "profile/ProfileMain.h"

void ShowInitialTensionsEditor(ProfileMainMembers&) {
    PlaceholderCall("TensionsForm ShowModal");
}
