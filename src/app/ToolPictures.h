#pragma once
// The pictures of the frame's tool bar, in the order of the frame's image list.
#include <QPixmap>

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

// A 16 × 16 picture: the style's own where it has one, otherwise drawn on a transparent ground.
QPixmap ToolPicture(Picture which);
