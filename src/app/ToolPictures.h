#pragma once
// The pictures of the frame's tool bar, in the order of the frame's image list.
namespace vcl {
class TImageList;
}

namespace app {

enum Picture {
    picNew,
    picOpen,
    picClose,
    picExit,
    picCut,
    picCopy,
    picPaste,
    picCascade,
    picTileHorizontal,
    picTileVertical,
    picContents,
    picFastHelp,
    picAbout,
    picElements,
    picReport,
    picSend,
    picCount
};

// Adds a picture of the list's size (16 × 16 for the frame): the style's own where it has one, otherwise drawn
// on a transparent ground. Returns its index.
int AddToolPicture(vcl::TImageList& list, Picture which);

}  // namespace app
