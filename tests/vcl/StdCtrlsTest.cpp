#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <functional>
#include <utility>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/ListControls.h"
#include "vcl/PaintBox.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

int QtKeyFor(char c) {
    unsigned char u = UpperChar(static_cast<unsigned char>(c));
    return u >= 0x20 && u < 0x7F ? static_cast<int>(u) : static_cast<int>(Qt::Key_unknown);
}

// Types `text` into `w` as the keyboard would (press and release per character).
void Type(QWidget* w, const std::string& text) {
    for (char c : text) {
        QString s = ToQString(std::string(1, c));
        QKeyEvent press(QEvent::KeyPress, QtKeyFor(c), Qt::NoModifier, s);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, QtKeyFor(c), Qt::NoModifier, s);
        QApplication::sendEvent(w, &release);
    }
}

void PressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void ClickAt(QWidget* w, QPoint p) {
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Counts how often an event fired.
struct Counter {
    int n = 0;
    TNotifyEvent Handler() {
        return [this](TObject*) { ++n; };
    }
};

// One of each control, laid out as a window of the program would be.
class AllControlsForm : public TForm {
public:
    AllControlsForm()
        : label(this),
          edit(this),
          memo(this),
          rich(this),
          button(this),
          bitBtn(this),
          speed1(this),
          speed2(this),
          check(this),
          radio1(this),
          radio2(this),
          radioGroup(this),
          group(this),
          inGroup(&group),
          panel(this),
          combo(this),
          list(this),
          checkList(this) {
        SetCaption("Tutti i controlli");
        SetClientWidth(560);
        SetClientHeight(400);
        label.SetBounds(10, 10, 0, 0);
        label.SetCaption("&Etichetta && testo");
        edit.SetBounds(10, 30, 150, 21);
        edit.SetText("Modifica");
        memo.SetBounds(10, 60, 150, 80);
        memo.SetScrollBars(ssVertical);
        memo.Lines().Add("Prima riga");
        memo.Lines().Add("Seconda riga");
        rich.SetBounds(10, 150, 150, 80);
        rich.Lines().Add("Paragrafo di testo ricco");
        button.SetBounds(10, 240, 75, 25);
        button.SetCaption("&Pulsante");
        bitBtn.SetBounds(90, 240, 75, 25);
        bitBtn.SetKind(bkOK);
        speed1.SetBounds(10, 275, 40, 22);
        speed1.SetCaption("A");
        speed1.SetGroupIndex(1);
        speed1.SetDown(true);
        speed2.SetBounds(52, 275, 40, 22);
        speed2.SetCaption("B");
        speed2.SetGroupIndex(1);
        check.SetBounds(10, 305, 150, 17);
        check.SetCaption("Casella");
        check.SetChecked(true);
        radio1.SetBounds(10, 325, 150, 17);
        radio1.SetCaption("Scelta uno");
        radio1.SetChecked(true);
        radio2.SetBounds(10, 345, 150, 17);
        radio2.SetCaption("Scelta due");
        radioGroup.SetBounds(180, 10, 180, 110);
        radioGroup.SetCaption("Unità di misura");
        radioGroup.SetColumns(2);
        for (const char* item : {"bar", "atm", "psi", "hpa", "mhg"})
            radioGroup.Items().Add(item);
        radioGroup.SetItemIndex(2);
        group.SetBounds(180, 130, 180, 70);
        group.SetCaption("Gruppo");
        inGroup.SetBounds(10, 30, 150, 17);
        inGroup.SetCaption("Dentro il gruppo");
        panel.SetBounds(180, 210, 180, 41);
        panel.SetCaption("Pannello");
        combo.SetBounds(180, 260, 180, 21);
        combo.SetStyle(csDropDownList);
        for (const char* item : {"Italiano", "English", "Français"})
            combo.Items().Add(item);
        combo.SetItemIndex(2);
        list.SetBounds(380, 10, 170, 120);
        for (const char* item : {"Rossi", "Bianchi", "Verdi"})
            list.Items().Add(item);
        list.SetItemIndex(1);
        checkList.SetBounds(380, 140, 170, 120);
        for (const char* item : {"profilo.gfs", "registro.log", "doppler.txt"})
            checkList.Items().Add(item);
        checkList.SetChecked(0, true);
        checkList.SetItemEnabled(2, false);
    }

    TLabel label;
    TEdit edit;
    TMemo memo;
    TRichEdit rich;
    TButton button;
    TBitBtn bitBtn;
    TSpeedButton speed1;
    TSpeedButton speed2;
    TCheckBox check;
    TRadioButton radio1;
    TRadioButton radio2;
    TRadioGroup radioGroup;
    TGroupBox group;
    TCheckBox inGroup;
    TPanel panel;
    TComboBox combo;
    TListBox list;
    TCheckListBox checkList;
};

}  // namespace

class StdCtrls : public PelagorTest {};

TEST_F(StdCtrls, EveryControlRendersOnOneForm) {
    AllControlsForm form;
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(form.inGroup.Widget()->parentWidget(), form.group.Widget());
    EXPECT_EQ(static_cast<QLabel*>(form.label.Widget())->text(), QStringLiteral("Etichetta & testo"));
    EXPECT_EQ(form.memo.Editor()->toPlainText(), QStringLiteral("Prima riga\nSeconda riga"));
    EXPECT_EQ(form.combo.Text(), "Français");
    // The client size set before the first show is the one shown.
    EXPECT_EQ(form.ClientWidth(), 560);
    EXPECT_EQ(form.ClientHeight(), 400);
    QPixmap shot = form.Window()->grab();
    EXPECT_TRUE(shot.save(QString::fromStdString(ArtifactDir() + "/stdctrls.png")));
}

TEST_F(StdCtrls, EditChangeFiresOnProgramAndUserChangesButNotForTheSameText) {
    TForm form;
    TEdit edit(&form);
    Counter changes;
    edit.OnChange = changes.Handler();
    edit.SetText("Rossi");
    edit.SetText("Rossi");
    EXPECT_EQ(changes.n, 1);
    Type(edit.Widget(), "!");
    EXPECT_EQ(edit.Text(), "Rossi!");
    EXPECT_EQ(changes.n, 2);
    edit.Clear();
    EXPECT_EQ(changes.n, 3);
    EXPECT_EQ(edit.Caption(), "");
}

TEST_F(StdCtrls, EditHandlerRewritingItsTextGetsOneNestedChangeAndNoRunaway) {
    TForm form;
    TEdit edit(&form);
    int calls = 0;
    // A filter that drops slashes settles: the nested change sees the filtered text and sets nothing.
    edit.OnChange = [&](TObject*) {
        ++calls;
        std::string t = edit.Text();
        t.erase(std::remove(t.begin(), t.end(), '/'), t.end());
        edit.SetText(t);
    };
    edit.SetText("a/b");
    EXPECT_EQ(edit.Text(), "ab");
    EXPECT_EQ(calls, 2);
    calls = 0;
    Type(edit.Widget(), "/c");  // a typed slash disappears
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_EQ(calls, 3);

    // A handler that never settles gets one nested change, then its rewrite fires nothing.
    calls = 0;
    edit.OnChange = [&](TObject*) {
        ++calls;
        edit.SetText(edit.Text() + "x");
    };
    edit.SetText("z");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(edit.Text(), "zxx");
}

TEST_F(StdCtrls, EditKeyPressSwallowsOrReplacesACharacterOnce) {
    TForm form;
    TEdit edit(&form);
    std::string seen;
    edit.OnKeyPress = [&](TObject*, char& key) {
        seen += key;
        if (key == 'x')
            key = 0;
        else if (key == ',')
            key = '.';
    };
    Type(edit.Widget(), "1x,5");
    EXPECT_EQ(edit.Text(), "1.5");
    EXPECT_EQ(seen, "1x,5");  // the replaced character is not offered to the handler again
}

TEST_F(StdCtrls, EditLengthCaseReadOnlyPasswordAndSelection) {
    TForm form;
    TEdit edit(&form);
    Counter changes;
    edit.OnChange = changes.Handler();
    edit.SetMaxLength(5);
    edit.SetCharCase(ecUpperCase);
    edit.SetText("écoles");
    EXPECT_EQ(edit.Text(), "ÉCOLE");
    Type(edit.Widget(), "z");  // full: the key is refused
    EXPECT_EQ(edit.Text(), "ÉCOLE");
    EXPECT_EQ(changes.n, 1);

    edit.SetMaxLength(0);
    edit.SetCharCase(ecNormal);
    edit.SetSelStart(1);
    edit.SetSelLength(3);
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(edit.SelText(), "COL");
    edit.SetSelText("x");
    EXPECT_EQ(edit.Text(), "ÉxE");
    EXPECT_EQ(changes.n, 2);
    EXPECT_EQ(edit.SelStart(), 2);
    EXPECT_EQ(edit.SelLength(), 0);

    edit.SetReadOnly(true);
    Type(edit.Widget(), "q");
    EXPECT_EQ(edit.Text(), "ÉxE");
    edit.SetText("program text");  // read-only stops the user only
    EXPECT_EQ(edit.Text(), "program text");
    edit.SetPasswordChar('*');
    EXPECT_EQ(edit.Editor()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit.Text(), "program text");
}

TEST_F(StdCtrls, ExitOfAnEditComesBeforeAButtonClickButASpeedButtonTakesNoFocus) {
    TForm form;
    TEdit edit(&form);
    TButton button(&form);
    TSpeedButton speed(&form);
    std::vector<std::string> log;
    edit.OnExit = [&](TObject*) { log.push_back("exit"); };
    button.OnClick = [&](TObject*) { log.push_back("click"); };
    speed.OnClick = [&](TObject*) { log.push_back("speed"); };
    form.Show();
    QApplication::setActiveWindow(form.Window());
    edit.SetFocus();
    ASSERT_TRUE(edit.Focused());
    log.clear();
    speed.Button()->click();
    EXPECT_TRUE(edit.Focused());
    // A mouse click: the press moves the focus, the release clicks.
    if (button.Widget()->focusPolicy() & Qt::ClickFocus)
        button.Widget()->setFocus(Qt::MouseFocusReason);
    button.Button()->click();
    EXPECT_EQ(log, (std::vector<std::string>{"speed", "exit", "click"}));
}

TEST_F(StdCtrls, HiddenMemoIsALineBufferThatNeverTouchesItsWidget) {
    TForm form;
    TMemo memo(&form);
    memo.Hide();
    form.Show();
    Counter changes;
    memo.OnChange = changes.Handler();
    for (int i = 0; i < 1000; ++i)
        memo.Lines().Add("riga " + std::to_string(i));
    QApplication::processEvents();
    EXPECT_TRUE(memo.Editor()->document()->isEmpty());
    EXPECT_EQ(memo.WidgetUpdates(), 0);
    EXPECT_EQ(memo.Lines()[999], "riga 999");
    EXPECT_EQ(changes.n, 1000);

    memo.Show();
    EXPECT_EQ(memo.WidgetUpdates(), 1);
    EXPECT_EQ(memo.Editor()->document()->blockCount(), 1000);
    EXPECT_EQ(memo.Editor()->document()->findBlockByNumber(999).text(), QStringLiteral("riga 999"));

    // Shown: a batch of changes (and several changes before the event loop runs) costs one update.
    memo.Lines().BeginUpdate();
    memo.Lines().Clear();
    memo.Lines().Add("uno");
    memo.Lines().Add("due");
    memo.Lines().EndUpdate();
    memo.Lines().Add("tre");
    EXPECT_EQ(memo.WidgetUpdates(), 1);
    QApplication::processEvents();
    EXPECT_EQ(memo.WidgetUpdates(), 2);
    EXPECT_EQ(memo.Editor()->toPlainText(), QStringLiteral("uno\ndue\ntre"));
    EXPECT_EQ(memo.Text(), "uno\r\ndue\r\ntre\r\n");
}

TEST_F(StdCtrls, MemoUserEditsFlowBackIntoLines) {
    TForm form;
    TMemo memo(&form);
    form.Show();
    memo.Lines().Add(
        "a\xA0"
        "b");  // a non-breaking space must survive the round trip
    memo.Lines().Add("c");
    QApplication::processEvents();
    Counter changes;
    memo.OnChange = changes.Handler();
    memo.SetSelStart(static_cast<int>(memo.Text().size()) - 2);  // end of "c"
    Type(memo.Editor(), "d");
    PressKey(memo.Editor(), Qt::Key_Return);
    Type(memo.Editor(), "e");
    EXPECT_EQ(changes.n, 3);
    ASSERT_EQ(memo.Lines().Count(), 3);
    EXPECT_EQ(memo.Lines()[0],
              "a\xA0"
              "b");
    EXPECT_EQ(memo.Lines()[1], "cd");
    EXPECT_EQ(memo.Lines()[2], "e");
    Counter clicks;  // the memo's mouse events arrive in its viewport
    memo.OnClick = clicks.Handler();
    ClickAt(memo.Editor()->viewport(), QPoint(5, 5));
    EXPECT_EQ(clicks.n, 1);
}

TEST_F(StdCtrls, MemoSelectionCountsLineBreaksAsTwoAndMaxLengthLimitsTyping) {
    TForm form;
    TMemo memo(&form);
    form.Show();
    memo.SetText("ab\r\ncd\r\n");
    memo.SetSelStart(4);  // after CR LF: the "c"
    memo.SetSelLength(2);
    EXPECT_EQ(memo.SelText(), "cd");
    memo.SelectAll();
    EXPECT_EQ(memo.SelText(), "ab\r\ncd");
    memo.SetSelStart(2);
    memo.SetSelLength(3);
    memo.SetSelText("-");
    EXPECT_EQ(memo.Text(), "ab-d\r\n");

    memo.SetMaxLength(6);
    memo.SetSelStart(4);
    Type(memo.Editor(), "xyz");
    EXPECT_EQ(memo.Text(), "ab-dxy\r\n");
}

TEST_F(StdCtrls, RichEditFilesAndPrintingGoThroughTheHooks) {
    TForm form;
    TRichEdit rich(&form);
    std::string path = WriteText(Scratch("Licenza.rtf"), "Primo\r\nSecondo\r\n");
    ASSERT_TRUE(rich.LoadFromFile(path));
    EXPECT_EQ(rich.Lines().Count(), 2);
    EXPECT_FALSE(rich.LoadFromFile(Scratch("missing.rtf")));
    EXPECT_EQ(rich.Lines().Count(), 2);                 // a failed load keeps the text
    ASSERT_TRUE(rich.SaveToFile(Scratch("copy.rtf")));  // saved as rich text, read back as the same lines
    EXPECT_EQ(ReadText(Scratch("copy.rtf")).rfind("{\\rtf1", 0), 0u);
    TRichEdit back(&form);
    ASSERT_TRUE(back.LoadFromFile(Scratch("copy.rtf")));
    EXPECT_EQ(back.Lines(), rich.Lines());

    std::string printed;
    RichEditPrintHook = [&](const std::string& title, const TStrings& lines) {
        printed = title + ":" + lines[1];
        return true;
    };
    RtfLoadParagraphs = [](const std::string&, TStrings& paragraphs) {
        paragraphs.Add("decoded");
        return true;
    };
    EXPECT_TRUE(rich.Print("Relazione"));
    EXPECT_EQ(printed, "Relazione:Secondo");
    EXPECT_TRUE(rich.LoadFromFile(path));
    EXPECT_EQ(rich.Text(), "decoded\r\n");
}

TEST_F(StdCtrls, ButtonWithModalResultEndsAScriptedShowModal) {
    TForm dialog;
    dialog.SetCaption("Dialogo");
    TPanel strip(&dialog);
    TButton ok(&strip);  // on a panel: the form is found through the parents
    ok.SetModalResult(mrOk);
    TButton cancel(&strip);
    cancel.SetModalResult(mrCancel);
    std::vector<int> seen;
    ok.OnClick = [&](TObject*) { seen.push_back(dialog.ModalResult()); };
    modal::Script([&](ModalRequest&) {
        ok.Button()->click();
        return mrNone;
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(seen, std::vector<int>{mrOk});  // set before OnClick, as the classic button does
    modal::Script([&](ModalRequest&) {
        cancel.Click();
        return mrNone;
    });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST_F(StdCtrls, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    TForm form;
    TEdit edit(&form);
    TMemo memo(&form);
    TButton ok(&form);
    TButton cancel(&form);
    ok.SetDefault(true);
    cancel.SetCancel(true);
    std::vector<std::string> log;
    ok.OnClick = [&](TObject*) { log.push_back("ok"); };
    cancel.OnClick = [&](TObject*) { log.push_back("cancel"); };
    form.Show();
    PressKey(edit.Widget(), Qt::Key_Return);
    PressKey(edit.Widget(), Qt::Key_Escape);
    PressKey(memo.Editor(), Qt::Key_Return);  // a memo takes Enter for a new line
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "cancel"}));
    EXPECT_EQ(memo.Lines().Count(), 1);
    ok.SetEnabled(false);
    PressKey(edit.Widget(), Qt::Key_Return);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(StdCtrls, BitBtnKindsGiveCaptionResultAndRole) {
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        int result;
        bool isDefault;
        bool isCancel;
    };
    const Case cases[] = {
        {bkOK, "OK", mrOk, true, false},         {bkCancel, "Cancel", mrCancel, false, true},
        {bkYes, "&Yes", mrYes, true, false},     {bkNo, "&No", mrNo, false, true},
        {bkHelp, "&Help", mrNone, false, false},
    };
    TForm form;
    for (const Case& c : cases) {
        TBitBtn b(&form);
        b.SetKind(c.kind);
        EXPECT_EQ(b.Caption(), c.caption);
        EXPECT_EQ(b.ModalResult(), c.result);
        EXPECT_EQ(b.Default(), c.isDefault);
        EXPECT_EQ(b.Cancel(), c.isCancel);
    }
    // A close button closes its form instead of firing OnClick.
    int closes = 0;
    Counter clicks;
    form.OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    TBitBtn close(&form);
    close.SetKind(bkClose);
    close.OnClick = clicks.Handler();
    form.Show();
    close.Button()->click();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks.n, 0);
    EXPECT_FALSE(form.Visible());
}

// Every kind's picture, as the button draws it, in every state, is the style's icon for the kind at 16 pixels.
TEST_F(StdCtrls, BitBtnKindsDrawTheStyleIcon) {
    const std::pair<TBitBtnKind, QStyle::StandardPixmap> kinds[] = {
        {bkOK, QStyle::SP_DialogOkButton},         {bkCancel, QStyle::SP_DialogCancelButton},
        {bkHelp, QStyle::SP_DialogHelpButton},     {bkYes, QStyle::SP_DialogYesButton},
        {bkNo, QStyle::SP_DialogNoButton},         {bkClose, QStyle::SP_DialogCloseButton},
        {bkAbort, QStyle::SP_DialogAbortButton},   {bkRetry, QStyle::SP_DialogRetryButton},
        {bkIgnore, QStyle::SP_DialogIgnoreButton}, {bkAll, QStyle::SP_DialogApplyButton},
    };
    TForm form;
    for (const auto& [kind, standard] : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        TBitBtn b(&form);
        b.SetKind(kind);
        const QIcon expected = b.Button()->style()->standardIcon(standard);
        const QIcon actual = b.Button()->icon();
        EXPECT_EQ(actual.isNull(), expected.isNull());
        const QSize size = b.Button()->iconSize();
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            EXPECT_EQ(actual.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32),
                      expected.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(StdCtrls, GlyphIsLoadedFromAPictureFile) {
    TForm form;
    TBitBtn b(&form);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    std::string path = Scratch("glyph.bmp");
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    EXPECT_TRUE(b.SetGlyph(path));
    EXPECT_EQ(b.Glyph(), path);
    EXPECT_FALSE(b.SetGlyph(WriteText(Scratch("not-a-picture.bmp"), "text")));
    EXPECT_EQ(b.Glyph(), "");
}

// A drawn picture stands alone on a button without a caption, beside a caption when there is one, and goes
// with a picture file or with none.
TEST_F(StdCtrls, SpeedButtonShowsADrawnPicture) {
    TForm form;
    TSpeedButton button(&form);
    button.SetDrawnGlyph(24, 24, [](TCanvas& c) { c.Rectangle(2, 2, 20, 20); });
    EXPECT_TRUE(button.HasPicture());
    EXPECT_FALSE(button.Button()->icon().isNull());
    EXPECT_EQ(button.Button()->iconSize(), QSize(24, 24));
    EXPECT_EQ(button.Button()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    button.SetCaption("Doppler");
    EXPECT_EQ(button.Button()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    button.SetGlyph("");  // no picture any more
    EXPECT_FALSE(button.HasPicture());
    EXPECT_TRUE(button.Button()->icon().isNull());
    EXPECT_EQ(button.Button()->toolButtonStyle(), Qt::ToolButtonTextOnly);
}

TEST_F(StdCtrls, SpeedButtonsOfAGroupAreExclusive) {
    TForm form;
    TPanel bar(&form);
    TSpeedButton a(&bar), b(&bar), loose(&bar);
    TSpeedButton other(&form);  // same group index, another parent: not in the group
    a.SetGroupIndex(1);
    b.SetGroupIndex(1);
    other.SetGroupIndex(1);
    Counter clicks;
    a.OnClick = b.OnClick = loose.OnClick = clicks.Handler();

    a.Button()->click();
    b.Button()->click();
    other.SetDown(true);
    EXPECT_FALSE(a.Down());
    EXPECT_TRUE(b.Down());
    EXPECT_TRUE(b.Button()->isChecked());
    b.Button()->click();  // a down button stays down without AllowAllUp, yet the click is a click
    EXPECT_TRUE(b.Down());
    a.SetAllowAllUp(true);  // for the whole group
    b.Button()->click();
    EXPECT_FALSE(b.Down());
    EXPECT_FALSE(b.Button()->isChecked());
    loose.Button()->click();  // outside any group it never stays down
    EXPECT_FALSE(loose.Down());
    EXPECT_FALSE(loose.Button()->isChecked());
    EXPECT_EQ(clicks.n, 5);
    a.SetDown(true);  // the program's change fires nothing
    EXPECT_EQ(clicks.n, 5);
    EXPECT_TRUE(a.Button()->isChecked());
}

TEST_F(StdCtrls, CheckBoxClickFiresOnEveryChangeOfChecked) {
    TForm form;
    TCheckBox box(&form);
    Counter clicks;
    box.OnClick = clicks.Handler();
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(clicks.n, 1);
    box.Box()->click();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks.n, 2);
    // The user's clicks cycle unchecked, checked, grayed when grayed is allowed.
    box.SetAllowGrayed(true);
    box.Box()->click();
    box.Box()->click();
    EXPECT_EQ(box.State(), cbGrayed);
    EXPECT_EQ(box.Box()->checkState(), Qt::PartiallyChecked);
    box.Box()->click();
    EXPECT_EQ(box.State(), cbUnchecked);
    EXPECT_EQ(clicks.n, 5);
}

TEST_F(StdCtrls, RadioButtonsOfOneParentAreExclusive) {
    TForm form;
    TRadioButton a(&form), b(&form);
    TGroupBox box(&form);
    TRadioButton elsewhere(&box);
    Counter clicksA, clicksB;
    a.OnClick = clicksA.Handler();
    b.OnClick = clicksB.Handler();
    elsewhere.SetChecked(true);
    a.SetChecked(true);
    b.Button()->click();
    EXPECT_FALSE(a.Checked());
    EXPECT_FALSE(a.Button()->isChecked());
    EXPECT_TRUE(elsewhere.Checked());
    b.Button()->click();  // clicking the checked one changes nothing
    EXPECT_TRUE(b.Checked());
    EXPECT_TRUE(b.Button()->isChecked());
    b.SetChecked(false);  // turning off fires nothing
    EXPECT_EQ(clicksA.n, 1);
    EXPECT_EQ(clicksB.n, 1);
}

TEST_F(StdCtrls, RadioGroupClickFiresWhenItemIndexMovesToAnotherItem) {
    TForm form;
    TRadioGroup group(&form);
    group.SetColumns(3);
    for (const char* item : {"Italiano", "English", "Français"})
        group.Items().Add(item);
    Counter clicks;
    group.OnClick = clicks.Handler();
    EXPECT_EQ(group.ItemIndex(), -1);
    form.Show();
    ASSERT_EQ(group.Buttons().size(), 3u);
    EXPECT_EQ(group.Buttons()[2]->text(), QStringLiteral("Français"));

    group.SetItemIndex(0);  // by the program: fires, as the classic group does
    group.SetItemIndex(0);
    EXPECT_EQ(clicks.n, 1);
    group.Buttons()[1]->click();  // by the user
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_FALSE(group.Buttons()[0]->isChecked());
    group.Buttons()[1]->click();  // the selected item again: nothing
    EXPECT_TRUE(group.Buttons()[1]->isChecked());
    ClickAt(group.Widget(), QPoint(group.Width() - 2, group.Height() - 2));  // the empty frame: nothing
    EXPECT_EQ(clicks.n, 2);
    group.SetItemIndex(-1);  // none: no click
    EXPECT_FALSE(group.Buttons()[1]->isChecked());
    EXPECT_EQ(clicks.n, 2);

    group.SetItemIndex(7);  // past the end: the last item
    EXPECT_EQ(group.ItemIndex(), 2);
    group.Items().Delete(2);  // the items shrink under it: the last one, silently
    EXPECT_EQ(group.ItemIndex(), 1);
    group.Items().Clear();
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(clicks.n, 3);
    EXPECT_TRUE(group.Buttons().empty());
}

TEST_F(StdCtrls, RadioGroupArrowKeysChooseTheNextItemAndTheItemsTakeTheGroupsPlaceInTheTabOrder) {
    TForm form;
    TRadioGroup group(&form);
    TButton ok(&form);  // made after the group, as on the language window; its items come later still
    group.SetColumns(3);
    for (const char* item : {"Italiano", "English", "Français"})
        group.Items().Add(item);
    group.SetItemIndex(0);
    Counter clicks;
    group.OnClick = clicks.Handler();
    form.Show();
    const std::vector<QRadioButton*> b = group.Buttons();
    EXPECT_TRUE(b[0]->isVisible());  // shown with the window, before it takes the focus
    ASSERT_EQ(b.size(), 3u);
    // The window's first focus is the group's first item, and the button follows the last item.
    QWidget* first = form.Window()->nextInFocusChain();
    while (first != form.Window() && !(first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    EXPECT_EQ(first, b[0]);
    EXPECT_EQ(b[0]->nextInFocusChain(), b[1]);
    EXPECT_EQ(b[2]->nextInFocusChain(), ok.Widget());

    struct Step {
        int from;
        int key;
        int chosen;
    };
    for (const Step& s : {Step{0, Qt::Key_Right, 1}, Step{1, Qt::Key_Down, 2}, Step{2, Qt::Key_Right, 0},
                          Step{0, Qt::Key_Left, 2}, Step{2, Qt::Key_Up, 1}}) {
        SCOPED_TRACE(s.key);
        PressKey(b[static_cast<size_t>(s.from)], s.key);
        EXPECT_EQ(group.ItemIndex(), s.chosen);
        EXPECT_TRUE(b[static_cast<size_t>(s.chosen)]->isChecked());
        EXPECT_EQ(form.Window()->focusWidget(), b[static_cast<size_t>(s.chosen)]);
    }
    EXPECT_EQ(clicks.n, 5);
    // With nothing chosen yet, an arrow from the focused item chooses the next one.
    group.SetItemIndex(-1);
    PressKey(b[0], Qt::Key_Right);
    EXPECT_EQ(group.ItemIndex(), 1);
}

TEST_F(StdCtrls, LabelShowsItsCaptionAndSizesToIt) {
    TForm form;
    TLabel label(&form);
    label.SetBounds(100, 10, 0, 0);
    label.SetCaption("&Nome");
    EXPECT_EQ(label.Caption(), "&Nome");
    EXPECT_EQ(static_cast<QLabel*>(label.Widget())->text(), QStringLiteral("Nome"));
    int shortWidth = label.Width();
    EXPECT_GT(shortWidth, 0);
    label.SetAlignment(taRightJustify);
    label.SetCaption("Nome e cognome del subacqueo");
    EXPECT_GT(label.Width(), shortWidth);
    EXPECT_EQ(label.Left() + label.Width(), 100 + shortWidth);  // right-aligned: the right edge stays

    label.SetAutoSize(false);
    label.SetBounds(0, 0, 40, 13);
    label.SetCaption("Un testo molto più lungo");
    EXPECT_EQ(label.Width(), 40);
    std::vector<std::string> log;
    label.OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
    label.OnMouseLeave = [&](TObject*) { log.push_back("leave"); };
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(label.Widget(), &enter);
    QApplication::sendEvent(label.Widget(), &leave);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"}));
}

// An auto-sized label measures its text line by line and keeps what it measured: it must take exactly the size
// Qt's own measure gives, whatever the lines, characters, font and alignment, and as lines come and go.
TEST_F(StdCtrls, AnAutoSizedLabelTakesTheSizeQtMeasuresForItsText) {
    TForm form;
    TLabel label(&form);
    auto* widget = static_cast<QLabel*>(label.Widget());
    const std::string summary =
        "immersione a 42.01mt per 45.50' effettuata a livello del mare,\n"
        "vr 18mt/'  140ft 50'   1.83'ris, sosta 9.0mt  6', 6.0mt 24', 3.0mt 44', 76.33'dec 117.79'deq->O\n"
        "vr 10mt/'  140ft 50'   3.30'ris, sosta 9.0mt  6', 6.0mt 24', 3.0mt 44', 78.20'dec 123.74'deq->O\n"
        "immersione oltre i limiti della tabella 6\n";
    const std::vector<std::string> texts = {
        "Nome",
        "",
        " ",
        "x",
        summary,
        summary + "vr 09mt/'  142ft 50'   3.78'ris, sosta 9.0mt  6'",
        "immersione a 42.01mt per 45.67' effettuata a livello del mare,\n" + summary.substr(summary.find('\n') + 1),
        "\n",
        "\n\nriga dopo due vuote\n\n",
        "spazi in coda   \n   spazi in testa",
        "Profondità massima: 42,01 m  €  «àèìòù» ÀÉÎÕÜ ß ÿ ‰ — “…”",
        "una riga\r\nfinita da CR LF",
        "colonna\tdopo una tabulazione",
        std::string("controllo \x01 e \x81 \x7f"),
        "&Acceleratore && e commerciale",
        std::string(400, 'W') + "\nbreve",
        "WAVAWAVA fi fl ffi Tj To Yo",
    };
    struct Look {
        std::string font;
        int height;
        bool bold;
        TAlignment alignment;
    };
    const std::vector<Look> looks = {
        {"Arial", 8, false, taLeftJustify},           {"Arial", 10, true, taRightJustify},
        {"MS Sans Serif", 8, false, taCenter},        {"Courier New", 9, false, taLeftJustify},
        {"Times New Roman", 12, true, taLeftJustify}, {"Arial", 7, false, taLeftJustify}};
    for (const Look& look : looks) {
        label.Font().SetName(look.font);
        label.Font().SetSize(look.height);
        label.Font().SetStyle(look.bold ? TFontStyles{fsBold} : TFontStyles{});
        label.SetAlignment(look.alignment);
        for (int round = 0; round < 2; ++round)  // the second round finds every line measured
            for (const std::string& text : texts) {
                label.SetCaption(text);
                const QSize qt = widget->sizeHint();
                EXPECT_EQ(label.Width(), qt.width()) << look.font << " " << look.height << " [" << text << "]";
                EXPECT_EQ(label.Height(), qt.height()) << look.font << " " << look.height << " [" << text << "]";
            }
    }
}

// A label of a window not on screen measures its text later; whatever was set in between, it ends where a
// label on a shown window, measured at every step, ends.
TEST_F(StdCtrls, LabelOffScreenEndsWhereALabelOnScreenEnds) {
    using Step = std::function<void(TLabel&)>;
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"caption, then bounds",
         {[](TLabel& l) { l.SetCaption("Profondità massima"); }, [](TLabel& l) { l.SetBounds(12, 20, 300, 40); }}},
        {"bounds, then caption",
         {[](TLabel& l) { l.SetBounds(12, 20, 300, 40); }, [](TLabel& l) { l.SetCaption("Profondità massima"); }}},
        {"right-aligned, two captions",
         {[](TLabel& l) { l.SetBounds(200, 8, 0, 0); }, [](TLabel& l) { l.SetAlignment(taRightJustify); },
          [](TLabel& l) { l.SetCaption("Tempo"); }, [](TLabel& l) { l.SetCaption("Tempo di fondo del subacqueo"); }}},
        {"caption, then alignment",
         {[](TLabel& l) { l.SetBounds(200, 8, 0, 0); }, [](TLabel& l) { l.SetCaption("Tempo di fondo"); },
          [](TLabel& l) { l.SetAlignment(taRightJustify); }, [](TLabel& l) { l.SetCaption("Tempo"); }}},
        {"caption, then size kept",
         {[](TLabel& l) { l.SetCaption("Un testo lungo"); }, [](TLabel& l) { l.SetAutoSize(false); },
          [](TLabel& l) { l.SetCaption("Un testo molto più lungo"); }}},
        {"font after caption",
         {[](TLabel& l) { l.SetCaption("Gas"); }, [](TLabel& l) { l.Font().SetName("Arial"); },
          [](TLabel& l) { l.Font().SetHeight(-16); }, [](TLabel& l) { l.Font().SetStyle(fsBold); }}},
        {"word wrap",
         {[](TLabel& l) { l.SetCaption("Una nota su più righe, lunga abbastanza da andare a capo"); },
          [](TLabel& l) { l.SetWidth(90); }, [](TLabel& l) { l.SetWordWrap(true); },
          [](TLabel& l) { l.SetCaption("Una nota più lunga ancora, che prende una riga di più"); }}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        TForm shown;
        shown.Show();
        TLabel onScreen(&shown);
        TForm hidden;
        TLabel offScreen(&hidden);
        for (const Step& step : steps) {
            step(onScreen);
            step(offScreen);
        }
        const QRect expected = onScreen.Widget()->geometry();
        EXPECT_EQ(QRect(offScreen.Left(), offScreen.Top(), offScreen.Width(), offScreen.Height()), expected);
        EXPECT_EQ(offScreen.Widget()->geometry(), expected);
    }
    // A window captured off screen, or shown, has its labels at their size without anyone asking for it.
    for (bool capture : {true, false}) {
        TForm shown;
        shown.Show();
        TLabel onScreen(&shown);
        onScreen.SetCaption("Pressione parziale");
        TForm hidden;
        TLabel offScreen(&hidden);
        offScreen.SetCaption("Pressione parziale");
        if (capture) {
            TBitmap picture;
            CaptureClient(hidden, picture);
        } else {
            hidden.Show();
        }
        EXPECT_EQ(offScreen.Widget()->geometry(), onScreen.Widget()->geometry());
    }
}

TEST_F(StdCtrls, PanelIsAContainerWithClicks) {
    TForm form;
    TPanel panel(&form);
    TButton inside(&panel);
    panel.SetBevelOuter(bvLowered);
    panel.SetAlignment(taLeftJustify);
    EXPECT_EQ(inside.Widget()->parentWidget(), panel.Widget());
    Counter clicks, doubles;
    panel.OnClick = clicks.Handler();
    panel.OnDblClick = doubles.Handler();
    form.Show();
    ClickAt(panel.Widget(), QPoint(150, 30));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(150, 30), panel.Widget()->mapToGlobal(QPointF(150, 30)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel.Widget(), &dbl);
    EXPECT_EQ(clicks.n, 1);
    EXPECT_EQ(doubles.n, 1);
}

// A font setting that changes neither the face (by its installed family), height and style nor the colour the
// widget was last given asks Qt for nothing. Controls taken through a run of such settings, with their panel's
// font and colour changing in between, must end as controls given their final font in one step.
TEST_F(StdCtrls, FontSettingsThatChangeNothingLeaveWhatOneSettingGives) {
    using Step = std::function<void(TFont&)>;
    const std::vector<std::vector<Step>> runs = {
        // The window's narrow face over the default, which is the same family at the same height.
        {[](TFont& f) { f.SetName("Arial"); }, [](TFont& f) { f.SetHeight(11); }, [](TFont& f) { f.SetSize(8); }},
        // Away and back: face, height, style and colour.
        {[](TFont& f) { f.SetName("Courier New"); }, [](TFont& f) { f.SetName("MS Sans Serif"); },
         [](TFont& f) { f.SetHeight(14); }, [](TFont& f) { f.SetHeight(11); }, [](TFont& f) { f.SetStyle(fsBold); },
         [](TFont& f) { f.SetStyle(0); }, [](TFont& f) { f.SetColor(clRed); },
         [](TFont& f) { f.SetColor(clWindowText); }},
        // A colour given twice, a name whose family differs only by letter case.
        {[](TFont& f) { f.SetColor(clBlue); }, [](TFont& f) { f.SetColor(clBlue); },
         [](TFont& f) { f.SetName("arial"); }, [](TFont& f) { f.SetStyle(fsItalic | fsUnderline); },
         [](TFont& f) { f.SetStyle(fsItalic | fsUnderline); }, [](TFont& f) { f.SetHeight(10); }},
        // No setting at all: the colour stays the panel's.
        {},
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        SCOPED_TRACE("run " + std::to_string(r));
        TForm form;
        form.SetBounds(0, 0, 420, 140);
        TPanel stepped(&form), once(&form);
        stepped.SetBounds(0, 0, 210, 140);
        once.SetBounds(210, 0, 210, 140);
        struct Controls {
            TLabel label;
            TEdit edit;
            TButton button;
            explicit Controls(TPanel* p) : label(p), edit(p), button(p) {
                label.SetBounds(4, 4, 200, 20);
                label.SetCaption("Profondità massima");
                edit.SetBounds(4, 30, 150, 22);
                edit.SetText("42,5 m");
                button.SetBounds(4, 60, 150, 25);
                button.SetCaption("Calcola");
                // Only one of the two can hold the focus, which draws.
                for (TControl* c : All())
                    c->Widget()->setFocusPolicy(Qt::NoFocus);
            }
            std::vector<TControl*> All() { return {&label, &edit, &button}; }
        } a(&stepped), b(&once);
        for (TPanel* p : {&stepped, &once})
            p->Font().SetColor(clGreen);
        // Each step, and between the steps the panel's own font and colour change.
        int k = 0;
        for (const Step& step : runs[r]) {
            for (TControl* c : a.All())
                step(c->Font());
            for (TPanel* p : {&stepped, &once}) {
                p->Font().SetColor(k % 2 ? clMaroon : clNavy);
                p->Font().SetHeight(12 + k % 3);
                p->SetColor(k % 2 ? clSilver : clWhite);
            }
            ++k;
        }
        TFont last;
        if (!runs[r].empty()) {
            for (const Step& step : runs[r])
                step(last);
            for (TControl* c : b.All())
                c->Font().Assign(last);
        }
        form.Show();
        QApplication::processEvents();
        auto ca = a.All(), cb = b.All();
        for (size_t i = 0; i < ca.size(); ++i) {
            EXPECT_EQ(ca[i]->Widget()->font(), cb[i]->Widget()->font()) << i;
            EXPECT_EQ(ca[i]->Widget()->font().resolveMask(), cb[i]->Widget()->font().resolveMask()) << i;
            EXPECT_EQ(ca[i]->Widget()->palette(), cb[i]->Widget()->palette()) << i;
            EXPECT_EQ(ca[i]->Widget()->palette().resolveMask(), cb[i]->Widget()->palette().resolveMask()) << i;
            EXPECT_EQ(ca[i]->Widget()->grab().toImage(), cb[i]->Widget()->grab().toImage()) << i;
        }
        // A change of the panel after the settings reaches both alike.
        for (TPanel* p : {&stepped, &once}) {
            p->Font().SetColor(clPurple);
            p->Font().SetName("Times New Roman");
        }
        for (size_t i = 0; i < ca.size(); ++i) {
            EXPECT_EQ(ca[i]->Widget()->font(), cb[i]->Widget()->font()) << i;
            EXPECT_EQ(ca[i]->Widget()->palette(), cb[i]->Widget()->palette()) << i;
        }
    }
}

// Tab walks the controls in their tab order (creation order until a place is set) and passes over a control whose
// tab stop is off, which a click can still focus.
TEST_F(StdCtrls, TabWalksTheTabOrderAndSkipsAControlWithoutATabStop) {
    TForm form;
    TEdit first(&form);
    TEdit second(&form);
    TEdit third(&form);
    // The next of the three edits in Qt's focus chain.
    const auto next = [&](const TEdit& from) -> QWidget* {
        for (QWidget* w = from.Widget()->nextInFocusChain(); w != from.Widget(); w = w->nextInFocusChain())
            if (w == first.Widget() || w == second.Widget() || w == third.Widget())
                return w;
        return nullptr;
    };
    third.SetTabOrder(0);
    EXPECT_EQ(third.TabOrder(), 0);
    EXPECT_EQ(first.TabOrder(), 1);
    EXPECT_EQ(second.TabOrder(), 2);
    EXPECT_EQ(next(third), first.Widget());
    EXPECT_EQ(next(first), second.Widget());

    second.SetTabOrder(99);  // past the end: the last place
    EXPECT_EQ(second.TabOrder(), 2);
    first.SetTabOrder(2);
    EXPECT_EQ(next(third), second.Widget());
    EXPECT_EQ(next(second), first.Widget());

    second.SetTabStop(false);
    EXPECT_FALSE(second.Widget()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(second.Widget()->focusPolicy() & Qt::ClickFocus);
    second.SetTabStop(true);
    EXPECT_EQ(second.Widget()->focusPolicy(), first.Widget()->focusPolicy());
}
