/*
 * Drives the menu classes and checks them through the Qt actions, menus and bars they keep in
 * step: shortcut texts, item trees, clicks, radio groups, hints, popups and MDI merging. A test
 * builds items as locals or members, then acts either through the item's own methods or through
 * Qt, by triggering an action, emitting a menu signal or sending a key or context event. Results
 * are read back as visible texts, counters and logs. Popup menus and message boxes are answered by
 * a script, which has to be queued before they open; modal::Records() then tells what was shown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

// Hidden actions are skipped, so an index into the result matches an index into `actions` only
// while none before it is hidden. Texts keep their "&" marks and any shortcut after a tab.
std::vector<std::string> Texts(const QList<QAction*>& actions) {
    std::vector<std::string> texts;
    for (QAction* a : actions) {
        if (a->isVisible())
            texts.push_back(a->isSeparator() ? "-" : FromQString(a->text()));
    }
    return texts;
}

// Asks for menuWidget() because QMainWindow::menuBar() would create an empty bar where there is
// none. No bar and a hidden bar both give an empty list. Testing isHidden() and not isVisible()
// lets a test read the bar before the form is shown.
std::vector<std::string> BarTexts(TForm& form) {
    auto* bar = qobject_cast<QMenuBar*>(form.Window()->menuWidget());
    if (!bar || bar->isHidden())
        return {};
    return Texts(bar->actions());
}

// Presses a key in `widget` as the user would.
void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // sendEvent delivers the event before it returns, so a caller can check the effects straight
    // after Press. No key release follows.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

// An archive menu as the frame builds it.
struct FileMenu {
    // Members are destroyed in reverse order, so the sub-items go first and leave File1 while it
    // still exists.
    TMenuItem File1, FileOpen1, N1, FileExit1;
    FileMenu() {
        File1.SetCaption("&Archivio");
        FileOpen1.SetCaption("Apre un'&immersione");
        FileOpen1.SetShortCut("Ctrl+O");
        // The hint has two parts split by "|". The status text shown for a highlighted item is the
        // second, long one.
        FileOpen1.SetHint("Apre un'immersione già registrata|Apre una finestra con il profilo");
        // A caption of "-" alone turns the item into a separator line.
        N1.SetCaption("-");
        FileExit1.SetCaption("&Esce dal programma");
        File1.Add(&FileOpen1);
        File1.Add(&N1);
        File1.Add(&FileExit1);
    }
};

}  // namespace

class Menus : public PelagorTest {};

TEST_F(Menus, ShortCutTexts) {
    // `text` is parsed into `value`, and `value` is written out as `back`, which is the normal
    // spelling and may differ from `text`.
    struct Case {
        const char* text;
        TShortCut value;
        const char* back;
    };
    // Letters and digits use their upper-case character code, and function keys count from F1 =
    // 112, so F12 is 112 + 11 = 123. Parsing ignores case and takes the modifiers in either order,
    // while writing puts Shift before Ctrl. A missing key, F25, two letters or an unknown word all
    // give 0, which is written as an empty text.
    const Case cases[] = {
        {"Ctrl+O", static_cast<TShortCut>(scCtrl | 'O'), "Ctrl+O"},
        {"ctrl+o", static_cast<TShortCut>(scCtrl | 'O'), "Ctrl+O"},
        {"Shift+F1", static_cast<TShortCut>(scShift | 112), "Shift+F1"},
        {"F1", 112, "F1"},
        {"Ctrl+Shift+F12", static_cast<TShortCut>(scCtrl | scShift | 123), "Shift+Ctrl+F12"},
        {"Alt+Del", static_cast<TShortCut>(scAlt | 46), "Alt+Del"},
        {"Ctrl+5", static_cast<TShortCut>(scCtrl | '5'), "Ctrl+5"},
        {"", 0, ""},
        {"Ctrl+", 0, ""},
        {"F25", 0, ""},
        {"Ctrl+OO", 0, ""},
        {"Tasto", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToShortCut(c.text), c.value) << c.text;
        EXPECT_EQ(ShortCutToText(c.value), c.back) << c.text;
    }
    EXPECT_EQ(ShortCut('X', ssCtrl), static_cast<TShortCut>(scCtrl | 'X'));
}

TEST_F(Menus, ItemsShowCaptionsSeparatorsShortcutsAndStatesInTheirMenu) {
    FileMenu m;
    QMenu* menu = m.File1.QtMenu();
    ASSERT_NE(menu, nullptr);
    // The shortcut stands beside the caption; Qt holds none, or it would find a frame's and a child's twin
    // shortcuts ambiguous while the menu bar has the focus.
    EXPECT_EQ(Texts(menu->actions()),
              (std::vector<std::string>{"Apre un'&immersione\tCtrl+O", "-", "&Esce dal programma"}));
    EXPECT_TRUE(m.FileOpen1.QtAction()->shortcut().isEmpty());
    EXPECT_TRUE(m.N1.IsLine());

    TMenuItem tables;
    tables.SetCaption("&Tabelle di decompressione");
    // `menu` was fetched before this call: the same QMenu must follow later changes. Position 1
    // puts the new item between the open item and the separator.
    m.File1.Insert(1, &tables);
    EXPECT_EQ(m.File1.IndexOf(&tables), 1);
    EXPECT_EQ(Texts(menu->actions())[1], "&Tabelle di decompressione");
    EXPECT_THROW(m.File1.Add(&tables), Exception);  // an item is in one menu only
    // Delete takes the item out by position but does not destroy it; `tables` is a local and is
    // still usable, now without a parent.
    m.File1.Delete(1);
    EXPECT_EQ(m.File1.Count(), 3);
    EXPECT_EQ(tables.Parent(), nullptr);
    // With three items the valid positions are 0 to 2, so asking for the one equal to Count()
    // throws.
    EXPECT_THROW(m.File1.Item(3), Exception);

    // Hiding removes an item from the visible texts, while disabling leaves it listed. A hidden
    // item still counts as a child, which is why Count() below goes from 3 to 4 and back.
    m.FileExit1.SetVisible(false);
    m.FileOpen1.SetEnabled(false);
    EXPECT_EQ(Texts(menu->actions()), (std::vector<std::string>{"Apre un'&immersione\tCtrl+O", "-"}));
    EXPECT_FALSE(m.FileOpen1.QtAction()->isEnabled());

    // An item freed first leaves its menu.
    {
        TMenuItem temporary;
        temporary.SetCaption("Provvisorio");
        m.File1.Add(&temporary);
        EXPECT_EQ(m.File1.Count(), 4);
    }
    EXPECT_EQ(m.File1.Count(), 3);
    m.File1.Clear();
    EXPECT_EQ(m.File1.Count(), 0);
    EXPECT_TRUE(menu->actions().isEmpty());
}

TEST_F(Menus, ChoosingAnItemClicksOnceAndLeavesTheCheckMarkToTheProgram) {
    FileMenu m;
    int clicks = 0;
    TObject* sender = nullptr;
    m.FileOpen1.OnClick = [&](TObject* s) {
        ++clicks;
        sender = s;
    };
    m.FileOpen1.SetChecked(true);
    // Qt flips a checkable action when it is triggered, which would turn this item's mark off. The
    // checks below require both the item and its action to be still checked, so the flip must not
    // last.
    m.FileOpen1.QtAction()->trigger();  // the user's choice
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, &m.FileOpen1);
    EXPECT_TRUE(m.FileOpen1.Checked());
    EXPECT_TRUE(m.FileOpen1.QtAction()->isChecked());

    m.FileOpen1.SetEnabled(false);
    // Click() on a disabled item runs no handler, so the count stays at 1.
    m.FileOpen1.Click();
    EXPECT_EQ(clicks, 1);

    // Opening a sub-menu fires its item's OnClick, the classic chance to bring the sub-items up to date.
    int opened = 0;
    m.File1.OnClick = [&](TObject*) { ++opened; };
    // The signal is emitted by hand, so the handler can be tested without opening a menu on the
    // screen.
    Q_EMIT m.File1.QtMenu()->aboutToShow();
    EXPECT_EQ(opened, 1);
}

TEST_F(Menus, RadioItemsOfAGroupAreExclusive) {
    // `root` comes first so that it is destroyed last, after the items added to it.
    TMenuItem root, a, b, c, other, plain;
    for (TMenuItem* i : {&a, &b, &c, &other, &plain})
        root.Add(i);
    for (TMenuItem* i : {&a, &b, &c})
        i->SetGroupIndex(1);
    for (TMenuItem* i : {&a, &b, &c, &other})
        i->SetRadioItem(true);
    // `other` is a radio item too, but in group 2. It is checked before `a` and `b`, so it would
    // lose its mark if exclusiveness reached beyond group 1.
    other.SetGroupIndex(2);
    other.SetChecked(true);
    plain.SetChecked(true);  // not a radio item: never unchecked by the others
    a.SetChecked(true);
    // Checking `b` has to clear `a` in the item and in its Qt action alike, or the menu would show
    // two marks.
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(a.QtAction()->isChecked());
    EXPECT_TRUE(other.Checked());
    EXPECT_TRUE(plain.Checked());
    b.SetChecked(false);  // unchecking leaves the group without a check, as the classic menu does
    EXPECT_FALSE(a.Checked() || b.Checked() || c.Checked());
}

TEST_F(Menus, HighlightedItemShowsItsLongHintUntilTheMenuCloses) {
    FileMenu m;
    // hovered() is what Qt emits when an action is highlighted, and aboutToHide() of the menu
    // holding it is what clears the hint again.
    Q_EMIT m.FileOpen1.QtAction()->hovered();
    EXPECT_EQ(CurrentLongHint(), "Apre una finestra con il profilo");
    Q_EMIT m.File1.QtMenu()->aboutToHide();
    EXPECT_EQ(CurrentLongHint(), "");
}

TEST_F(Menus, MainMenuBecomesTheMenuBarAndItsShortcutsWorkInTheForm) {
    TForm form;
    TMainMenu menu;
    FileMenu m;
    TMenuItem help;
    help.SetCaption("&Aiuti");
    // File1 goes in before the menu is given to the form and `help` after, which covers both
    // building the bar and updating one already in place.
    menu.Items().Add(&m.File1);
    form.SetMenu(&menu);
    EXPECT_EQ(menu.Form(), &form);
    EXPECT_EQ(BarTexts(form), (std::vector<std::string>{"&Archivio"}));
    menu.Items().Add(&help);
    EXPECT_EQ(BarTexts(form), (std::vector<std::string>{"&Archivio", "&Aiuti"}));
    form.Show();

    int opened = 0;
    m.FileOpen1.OnClick = [&](TObject*) { ++opened; };
    unsigned short keyDown = 0;
    form.OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) { keyDown = key; };
    // The key goes to the client widget, as if it had the focus. The form looks for a matching
    // menu item first, so OnKeyDown does not run and `keyDown` keeps its 0.
    Press(form.ClientWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(keyDown, 0);  // a shortcut never reaches the control
    Press(form.ClientWidget(), Qt::Key_O, Qt::NoModifier);
    EXPECT_EQ(keyDown, 'O');
    // Cleared because the plain "O" above left 'O' here, and the next check could not tell a new
    // key from the old one.
    keyDown = 0;
    m.FileOpen1.SetEnabled(false);  // the key goes on to the control
    Press(form.ClientWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(keyDown, 'O');

    form.SetMenu(nullptr);
    EXPECT_TRUE(BarTexts(form).empty());
    // Enabled again so that the failed lookup below can come only from the menu being detached,
    // not from the item being disabled.
    m.FileOpen1.SetEnabled(true);
    EXPECT_FALSE(IsShortCut(&form, TextToShortCut("Ctrl+O")));
}

TEST_F(Menus, MainFormShortcutsWorkFromItsOtherWindowsUnlessAModalOneIsOpen) {
    TForm main;
    Application().SetMainForm(&main);
    TMainMenu menu;
    FileMenu m;
    menu.Items().Add(&m.File1);
    // `main` is never shown in this test; its menu answers the key pressed in `options` merely
    // because it is the main form.
    main.SetMenu(&menu);
    int opened = 0;
    m.FileOpen1.OnClick = [&](TObject*) { ++opened; };
    TForm options;
    options.Show();
    Press(options.ClientWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);

    // The script runs inside ShowMessage below, while the message counts as an open modal window.
    // The key it presses in `options` must therefore not reach the main form's menu, and `opened`
    // stays at 1.
    modal::Script([&](ModalRequest&) {
        Press(options.ClientWidget(), Qt::Key_O, Qt::ControlModifier);
        return mrOk;
    });
    ShowMessage("Rispondi a questa domanda");
    EXPECT_EQ(opened, 1);

    // A window of its own (a box parented to the form) is no part of the form.
    QWidget box(main.Window(), Qt::Dialog);
    Press(&box, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    // `main` is a local, so it is withdrawn as main form before it goes out of scope.
    Application().SetMainForm(nullptr);
}

TEST_F(Menus, PopupMenuIsAnsweredByTheScript) {
    TForm form;
    TPopupMenu popup(&form);
    TMenuItem pop0, pop1, pop2;
    pop0.SetCaption("Profilo confrontato con ... ");
    pop1.SetCaption("metodo Hld1");
    pop2.SetCaption("metodo Hld2");
    for (TMenuItem* i : {&pop0, &pop1, &pop2})
        popup.Items().Add(i);
    std::vector<std::string> log;
    popup.OnPopup = [&](TObject*) {
        log.push_back("popup");
        // The record checked below lists two captions and not three, so the handler's change must
        // take effect before the menu's text is recorded.
        pop2.SetVisible(false);  // brought up to date before it shows
    };
    pop1.OnClick = [&](TObject*) { log.push_back("pop1"); };

    modal::Script([&](ModalRequest& r) {
        EXPECT_EQ(r.subject, &popup);
        // The script makes the user's choice by clicking an item; the subject of a popup request
        // is the TPopupMenu itself.
        static_cast<TPopupMenu*>(r.subject)->Items().Item(1)->Click();
        return mrOk;
    });
    popup.Popup(100, 80);
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "pop1"}));
    ASSERT_EQ(modal::Records().size(), 1u);
    EXPECT_EQ(modal::Records()[0].kind, ModalKind::PopupMenu);
    EXPECT_EQ(modal::Records()[0].text, "Profilo confrontato con ... \nmetodo Hld1");

    // Dismissed without a choice.
    modal::Answer(mrCancel);
    popup.Popup(100, 80);
    // OnPopup runs even when nothing is chosen, so the log is now "popup", "pop1", "popup".
    EXPECT_EQ(log.size(), 3u);

    // A right click on the form opens its popup menu, unless its automatic popup is off.
    form.SetPopupMenu(&popup);
    form.Show();
    modal::Answer(mrCancel);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 85));
    QApplication::sendEvent(form.ClientWidget(), &click);
    EXPECT_EQ(modal::Records().size(), 3u);
    // No answer is queued for the second click. Three records before and after show that it opened
    // nothing.
    popup.SetAutoPopup(false);
    QApplication::sendEvent(form.ClientWidget(), &click);
    EXPECT_EQ(modal::Records().size(), 3u);

    // Popup items' shortcuts work in their form.
    pop1.SetShortCut("Ctrl+R");
    // IsShortCut does more than look: it runs the item it finds. The last log entry was "popup"
    // from the right click, so "pop1" at the end proves the click.
    EXPECT_TRUE(IsShortCut(&form, TextToShortCut("Ctrl+R")));
    EXPECT_EQ(log.back(), "pop1");
}

// A text viewer's right click opens the popup menu the program gave it (save, print), not the editor's own copy
// menu, which would take the click first; without a menu of the program's the editor keeps its own.
TEST_F(Menus, RightClickInATextOpensItsPopupMenu) {
    TForm form;
    TRichEdit text{&form};
    TMemo memo{&form};
    TPopupMenu popup;
    TMenuItem save;
    save.SetCaption("Registra questo testo");
    popup.Items().Add(&save);
    text.SetPopupMenu(&popup);
    form.Show();
    modal::Answer(mrCancel);
    // Both controls get the same click, but only `text` has a popup menu, so one queued answer and
    // one record are enough. The event goes to the viewport, the widget inside the editor that
    // receives the mouse.
    for (TMemo* control : {static_cast<TMemo*>(&text), &memo}) {
        auto* editor = qobject_cast<QPlainTextEdit*>(control->Widget());
        ASSERT_NE(editor, nullptr);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 85));
        QApplication::sendEvent(editor->viewport(), &click);
    }
    ASSERT_EQ(modal::Records().size(), 1u);
    EXPECT_EQ(modal::Records()[0].kind, ModalKind::PopupMenu);
    EXPECT_EQ(modal::Records()[0].text, "Registra questo testo");
}

TEST_F(Menus, ControlForgetsAFreedPopupMenu) {
    TForm form;
    {
        TPopupMenu popup;
        // The popup is destroyed at the end of this block while the form lives on, so the form's
        // pointer to it has to be cleared by then.
        form.SetPopupMenu(&popup);
        EXPECT_EQ(form.PopupMenu(), &popup);
    }
    EXPECT_EQ(form.PopupMenu(), nullptr);
}

// The frame's menu and a profile window's menu, merged while the profile window is the active child.
class MdiMenus : public Menus {
protected:
    // The group indexes 0, 1, 9 and 10 leave gaps in which a child's menus can be placed.
    // FileTables shares Ctrl+T with an item of ProfileWindow, which the shortcut tests rely on.
    struct Frame {
        TForm form{fsMDIForm};
        TMainMenu MainMenu1;
        TMenuItem File1, FileTables, Edit1, Window1, WindowCascade1, Help1;
        Frame() {
            File1.SetCaption("&Archivio");
            FileTables.SetCaption("&Tabelle di decompressione");
            FileTables.SetShortCut("Ctrl+T");
            File1.Add(&FileTables);
            Edit1.SetCaption("&Modifica");
            Edit1.SetGroupIndex(1);
            Window1.SetCaption("&Finestre");
            Window1.SetGroupIndex(9);
            WindowCascade1.SetCaption("&Finestre in &cascata");
            Window1.Add(&WindowCascade1);
            Help1.SetCaption("&Aiuti");
            Help1.SetGroupIndex(10);
            for (TMenuItem* i : {&File1, &Edit1, &Window1, &Help1})
                MainMenu1.Items().Add(i);
            form.SetMenu(&MainMenu1);
            // Makes Window1 the menu that lists the open children after its own items.
            form.SetWindowMenu(&Window1);
            form.SetBounds(0, 0, 640, 480);
            form.Show();
        }
    };
    // The menu and its items are members, so they are destroyed before the TForm base that was
    // given the menu. Tests that free the window midway create it with new; the others keep it as
    // a local declared after the frame.
    struct ProfileWindow : TForm {
        TMainMenu MainMenu1;
        TMenuItem Mostra1, Mostraletabelle1, Modifica1;
        explicit ProfileWindow(TForm* frame, const std::string& caption) : TForm(fsMDIChild, frame) {
            SetCaption(caption);
            Mostra1.SetCaption("&Mostra");
            Mostra1.SetGroupIndex(5);
            Mostraletabelle1.SetCaption("Mostra le &tabelle di decompressione");
            Mostraletabelle1.SetShortCut("Ctrl+T");
            Mostra1.Add(&Mostraletabelle1);
            Modifica1.SetCaption("&Modifica il profilo");
            Modifica1.SetGroupIndex(1);  // takes the place of the frame's Edit menu
            MainMenu1.Items().Add(&Modifica1);
            MainMenu1.Items().Add(&Mostra1);
            SetMenu(&MainMenu1);
        }
    };
    // Merging the frame's indexes 0, 1, 9, 10 with the child's 1 and 5 gives 0, 1, 5, 9, 10, where
    // the child's item stands in for the frame's at 1.
    const std::vector<std::string> own{"&Archivio", "&Modifica", "&Finestre", "&Aiuti"};
    const std::vector<std::string> merged{"&Archivio", "&Modifica il profilo", "&Mostra", "&Finestre", "&Aiuti"};
};

TEST_F(MdiMenus, ActiveChildMenuMergesIntoTheFrameBarByGroupIndex) {
    Frame frame;
    auto* profile = new ProfileWindow(&frame.form, "immersione.gfs");
    TForm plain(fsMDIChild, &frame.form);
    plain.SetCaption("senza menu");
    EXPECT_EQ(BarTexts(frame.form), own);
    EXPECT_TRUE(BarTexts(*profile).empty());  // a child shows no bar of its own

    // Show also activates the child, and the bar follows the active child only: once `plain` is
    // shown, the profile's menus leave the bar although its window is still open.
    profile->Show();
    EXPECT_EQ(BarTexts(frame.form), merged);
    plain.Show();
    EXPECT_EQ(BarTexts(frame.form), own);
    profile->Show();
    EXPECT_EQ(BarTexts(frame.form), merged);

    // The child's menu changing while it is merged reaches the frame's bar.
    profile->Mostra1.SetVisible(false);
    EXPECT_EQ(BarTexts(frame.form),
              (std::vector<std::string>{"&Archivio", "&Modifica il profilo", "&Finestre", "&Aiuti"}));
    profile->Mostra1.SetVisible(true);

    // The Window menu lists the shown children, the active one checked.
    Q_EMIT frame.Window1.QtMenu()->aboutToShow();
    EXPECT_EQ(Texts(frame.Window1.QtMenu()->actions()),
              (std::vector<std::string>{"&Finestre in &cascata", "-", "&1 immersione.gfs", "&2 senza menu"}));
    // Positions 0 and 1 are the cascade item and the separator, so the children start at 2.
    // Triggering an entry activates its window.
    EXPECT_TRUE(frame.Window1.QtMenu()->actions()[2]->isChecked());
    frame.Window1.QtMenu()->actions()[3]->trigger();
    EXPECT_EQ(frame.form.ActiveMDIChild(), &plain);
    EXPECT_EQ(BarTexts(frame.form), own);

    profile->Show();
    frame.form.SetTileMode(tbVertical);
    frame.form.Tile();
    // The picture is kept for people to look at; the test checks only that it could be saved.
    QPixmap shot = frame.form.Window()->grab();
    EXPECT_TRUE(shot.save(ToQString(ArtifactDir() + "/menus.png")));

    // Freeing the child brings the frame's own bar back.
    Free(profile);
    EXPECT_EQ(BarTexts(frame.form), own);
}

TEST_F(MdiMenus, HiddenChildGivesTheFrameItsOwnBarBack) {
    Frame frame;
    ProfileWindow profile(&frame.form, "immersione.gfs");
    profile.Show();
    EXPECT_EQ(BarTexts(frame.form), merged);
    // caHide keeps the object alive, which it must here: `profile` is a local and may not be freed
    // by closing.
    profile.OnClose = [](TObject*, TCloseAction& action) { action = caHide; };
    profile.Close();
    EXPECT_EQ(frame.form.ActiveMDIChild(), nullptr);
    EXPECT_EQ(BarTexts(frame.form), own);
}

TEST_F(MdiMenus, ChildFreedByAChoiceInItsOwnMergedMenu) {
    Frame frame;
    auto* profile = new ProfileWindow(&frame.form, "immersione.gfs");
    int destroyed = 0;
    profile->OnDestroy = [&](TObject*) { ++destroyed; };
    profile->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    // The item's own handler closes the window that holds the item, so the click is still running
    // when the window is asked to go.
    profile->Mostraletabelle1.OnClick = [profile](TObject*) { profile->Close(); };
    profile->Show();
    ASSERT_EQ(BarTexts(frame.form), merged);
    // The window must be destroyed exactly once, and by the time trigger() returns, without the
    // click touching the item afterwards.
    profile->Mostraletabelle1.QtAction()->trigger();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(frame.form.MDIChildCount(), 0);
    EXPECT_EQ(BarTexts(frame.form), own);
}

TEST_F(MdiMenus, ActiveChildShortcutComesBeforeTheFrames) {
    Frame frame;
    ProfileWindow profile(&frame.form, "immersione.gfs");
    TForm plain(fsMDIChild, &frame.form);
    std::vector<std::string> log;
    frame.FileTables.OnClick = [&](TObject*) { log.push_back("frame"); };
    profile.Mostraletabelle1.OnClick = [&](TObject*) { log.push_back("profile"); };
    profile.Show();
    Press(profile.ClientWidget(), Qt::Key_T, Qt::ControlModifier);
    // Sent to the frame's client widget, yet the child's item must still win. With `plain` active,
    // which has no menu, the same key falls through to the frame's item.
    Press(frame.form.ClientWidget(), Qt::Key_T, Qt::ControlModifier);  // the merged menu belongs to the child
    plain.Show();
    Press(plain.ClientWidget(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"profile", "profile", "frame"}));
}

TEST_F(MdiMenus, ATwinShortcutRunsTheActiveChildsItemOnceAlsoFromTheMenuBar) {
    Frame frame;
    auto* profile = new ProfileWindow(&frame.form, "immersione.gfs");
    int tables = 0, view = 0;
    frame.FileTables.OnClick = [&](TObject*) { ++tables; };
    profile->Mostraletabelle1.OnClick = [&](TObject*) { ++view; };
    profile->Show();
    // Qt holds no shortcut of its own: with the bar focused it would find the two items ambiguous.
    for (TMenuItem* item : {&frame.FileTables, &profile->Mostraletabelle1})
        EXPECT_TRUE(item->QtAction()->shortcut().isEmpty());
    // Sends the key straight to the frame's menu bar, the widget that would receive it while the
    // bar has the focus.
    auto press = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier);
        QApplication::sendEvent(frame.form.Window()->menuBar(), &key);
    };
    press();
    EXPECT_EQ(view, 1);
    EXPECT_EQ(tables, 0);
    // With the child gone, the same key must reach the frame's item, and the child's count stays
    // at 1.
    Free(profile);
    press();
    EXPECT_EQ(view, 1);
    EXPECT_EQ(tables, 1);
}
