/*
 * Checks text passing through the system clipboard, and the cursors of the application and of a
 * form. Text goes in through Clipboard() or Qt's own clipboard and is read back through either;
 * cursors are set through the vcl objects and read from Qt as well. The narrow literals have to
 * compile to code page bytes, which AsText returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMdiArea>
#include <stdexcept>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/Forms.h"

using namespace vcl;

class Clipbrd : public PelagorTest {};

TEST_F(Clipbrd, TextRoundTripsThroughTheSystemClipboardInTheCodePage) {
    EXPECT_FALSE(Clipboard().HasFormat(CF_TEXT));  // every test starts with it empty
    const std::string text = "Profondità 30 m – Température 12 °C, così già €\r\nseconda riga";
    Clipboard().SetAsText(text);
    EXPECT_TRUE(Clipboard().HasFormat(CF_TEXT));
    EXPECT_EQ(Clipboard().AsText(), text);
    // What another program put there is seen as Unicode by it and as the code page by us.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf16(u"Profondità 30 m – Température 12 °C, così già €\r\nseconda riga"));
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"Ωmega è"));
    EXPECT_EQ(Clipboard().AsText(), "?mega è");
    Clipboard().Clear();
    EXPECT_EQ(Clipboard().AsText(), "");
}

class Cursors : public PelagorTest {};

TEST_F(Cursors, ScreenCursorOverridesTheApplicationsAndComesBack) {
    Screen().SetCursor(crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen().SetCursor(crHelp);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    // One reset is enough after two settings. Qt stacks override cursors, so a second one pushed
    // on the first would leave the hourglass showing here.
    Screen().SetCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Cursors, WaitCursorGivesTheFormItsCursorBackEvenWhenTheWorkFails) {
    TForm form;
    // Not the default cursor, so giving it back differs from a plain reset.
    form.SetCursor(crHelp);
    try {
        // Lives inside the try block: unwinding destroys it before the checks below.
        TWaitCursor wait(form);
        EXPECT_EQ(form.Cursor(), crHourGlass);
        EXPECT_EQ(form.Widget()->cursor().shape(), Qt::WaitCursor);
        throw std::runtime_error("file non leggibile");
    } catch (const std::exception&) {
    }
    EXPECT_EQ(form.Cursor(), crHelp);
    EXPECT_EQ(form.Widget()->cursor().shape(), Qt::WhatsThisCursor);
}
