#include "research/SessionSending.h"

#include "common/SharedState.h"
#include "vcl/FileUtils.h"

namespace research {

bool ClosedSessionsWaiting() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    return !p.ClosedSessionListFile.empty() && !p.LastFolderFile.empty() && vcl::FileExists(p.ClosedSessionListFile) &&
           vcl::FileExists(p.LastFolderFile);
}

SendOffer SendOfferFor(bool closedSessionsWaiting, int listedDivers) {
    SendOffer offer;
    if (!closedSessionsWaiting)
        return offer;
    offer.ImageIndex = kSendItemImage;
    offer.ItemEnabled = listedDivers == 0;
    offer.ToolButtonVisible = offer.ItemEnabled;
    return offer;
}

}  // namespace research
