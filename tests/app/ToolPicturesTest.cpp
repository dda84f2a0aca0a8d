// The frame's tool bar pictures that come from the style are the style's icons at 16 pixels, however they are read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <utility>

#include "app/ToolPictures.h"

TEST(ToolPictures, StylePicturesAreTheStyleIconsAtSixteenPixels) {
    const std::pair<Picture, QStyle::StandardPixmap> pictures[] = {
        {picNew, QStyle::SP_FileIcon},
        {picOpen, QStyle::SP_DialogOpenButton},
        {picClose, QStyle::SP_DialogCloseButton},
        {picExit, QStyle::SP_BrowserStop},
        {picFastHelp, QStyle::SP_MessageBoxQuestion},
        {picAbout, QStyle::SP_MessageBoxInformation},
        {picSend, QStyle::SP_ArrowUp},
    };
    for (const auto& [picture, standard] : pictures) {
        SCOPED_TRACE(static_cast<int>(picture));
        // Asked of the style the application is running with, so the test does not depend on which
        // style that is.
        const QImage expected = QApplication::style()->standardIcon(standard).pixmap(16, 16).toImage();
        const QImage actual = ToolPicture(picture).toImage();
        // Two null images would compare equal, so a style without this icon must stop the test
        // here.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(actual.size(), expected.size());
        // QImage's comparison needs equal formats, so both are converted first; only the pixels
        // can then make a difference.
        EXPECT_EQ(actual.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }
}
