/*
 * Drives vcl actions from both ends: properties set on a TAction flow out to the menu items and
 * links attached to it, while clicks, shortcuts and key events flow back into the action. The
 * outcome is read from OnExecute logs and from Execute's result, which is false for a disabled
 * action or one with nothing to act on. Later cases use the ready-made edit, window and help
 * actions, which work on the focused edit, the main form's children and the application's help.
 * These rest on state shared through the clipboard, the focus and Application(), so steps within a
 * case build on earlier ones and cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include "support/fixture.h"
#include "vcl/ActnList.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/Forms.h"

using namespace vcl;

class Actions : public PelagorTest {};

TEST_F(Actions, LinkedMenuItemFollowsTheActionAndRunsItOnce) {
    TForm form;
    TActionList list(&form);
    TAction FileOptions(&list);
    FileOptions.SetCaption("Op&zioni ...");
    // The text has two parts split by "|"; the item must receive the whole string, not one half.
    FileOptions.SetHint("Opzioni|Imposta le opzioni generali del programma");
    FileOptions.SetShortCut("Ctrl+Z");
    std::vector<TObject*> senders;
    FileOptions.OnExecute = [&](TObject* sender) { senders.push_back(sender); };

    TMainMenu menu;
    TMenuItem File1, FileOptions1;
    File1.Add(&FileOptions1);
    menu.Items().Add(&File1);
    form.SetMenu(&menu);
    // Linked only after the caption, hint and shortcut are set, so the item has to take over the
    // values already there and not just later changes.
    FileOptions1.SetAction(&FileOptions);
    EXPECT_EQ(FileOptions1.Action(), &FileOptions);
    EXPECT_EQ(FileOptions1.Caption(), "Op&zioni ...");
    EXPECT_EQ(FileOptions1.Hint(), "Opzioni|Imposta le opzioni generali del programma");
    EXPECT_EQ(FileOptions1.ShortCut(), TextToShortCut("Ctrl+Z"));

    // Goes through the item's QAction, the route a real menu choice takes, rather than calling
    // Click.
    FileOptions1.QtAction()->trigger();
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], &FileOptions);  // the action is the sender, as in the classic toolkit
    // The shortcut is both the item's and the action list's: it still runs the action once.
    EXPECT_TRUE(IsShortCut(&form, TextToShortCut("Ctrl+Z")));
    EXPECT_EQ(senders.size(), 2u);

    // From here the click, the direct Execute and the shortcut must all be refused, so the count
    // of senders stays at 2.
    FileOptions.SetEnabled(false);
    FileOptions.SetChecked(true);
    EXPECT_FALSE(FileOptions1.Enabled());
    EXPECT_TRUE(FileOptions1.Checked());
    FileOptions1.Click();
    EXPECT_FALSE(FileOptions.Execute());
    EXPECT_FALSE(IsShortCut(&form, TextToShortCut("Ctrl+Z")));
    EXPECT_EQ(senders.size(), 2u);

    // A caption set on the item stays while other properties of the action change, until the action's own
    // caption changes.
    FileOptions1.SetCaption("Opzioni del programma");
    // Only the enabled state may be passed on here; pushing every property again would overwrite
    // the item's own caption.
    FileOptions.SetEnabled(true);
    EXPECT_EQ(FileOptions1.Caption(), "Opzioni del programma");
    EXPECT_TRUE(FileOptions1.Enabled());
    FileOptions.SetCaption("Op&tions ...");
    EXPECT_EQ(FileOptions1.Caption(), "Op&tions ...");

    // An item with its own OnClick runs that instead of the action.
    int own = 0;
    FileOptions1.OnClick = [&](TObject*) { ++own; };
    FileOptions1.Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(senders.size(), 2u);
}

TEST_F(Actions, CheckingAnActionOfAGroupUnchecksTheOthers) {
    TActionList list;
    TAction a(&list), b(&list), c(&list), free(&list);
    // The fourth action keeps its default group, and is checked first so that a group reaching too
    // far would show up as it being cleared.
    for (TAction* x : {&a, &b, &c})
        x->SetGroupIndex(3);
    free.SetChecked(true);
    a.SetChecked(true);
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_TRUE(free.Checked());
}

// A link reports the current values once when it is made, then only what changes. The client has
// setters for caption and enabled alone, so the hint change must add nothing to the log.
TEST_F(Actions, LinksFollowOnlyChangedPropertiesAndSurviveEitherSideGoingFirst) {
    std::vector<std::string> seen;
    TActionLink::Client client;
    client.caption = [&](const std::string& s) { seen.push_back("caption " + s); };
    client.enabled = [&](bool on) { seen.push_back(on ? "enabled" : "disabled"); };
    // Held by pointer so that the action can be destroyed while a link to it still exists.
    auto action = std::make_unique<TAction>();
    action->SetCaption("&Cascata");
    {
        TActionLink link(action.get(), client);
        EXPECT_EQ(seen, (std::vector<std::string>{"caption &Cascata", "enabled"}));
        seen.clear();
        action->SetEnabled(false);
        action->SetHint("no setter for the hint");
        EXPECT_EQ(seen, (std::vector<std::string>{"disabled"}));
    }
    seen.clear();
    action->SetCaption("after the link");  // the link is gone: nothing is called
    EXPECT_TRUE(seen.empty());

    TActionLink link(action.get(), client);
    // The link must forget the action as it dies: Action() turns null and Execute answers false
    // instead of reaching a destroyed object.
    action.reset();
    EXPECT_EQ(link.Action(), nullptr);
    EXPECT_FALSE(link.Execute());
}

// Both lists claim Ctrl+T and the same key is sent twice to the child. The first press stops at
// the child's action; the second finds that action disabled and passes on to the frame's, giving
// "child", "frame".
TEST_F(Actions, ActionListShortcutsWorkInTheActiveChildBeforeTheFrame) {
    TForm frame(fsMDIForm);
    TActionList frameActions(&frame);
    TAction FileTables(&frameActions);
    FileTables.SetShortCut("Ctrl+T");
    TForm child(fsMDIChild, &frame);
    TActionList childActions(&child);
    TAction MostraletabelleAction(&childActions);
    MostraletabelleAction.SetShortCut("Ctrl+T");
    std::vector<std::string> log;
    FileTables.OnExecute = [&](TObject*) { log.push_back("frame"); };
    MostraletabelleAction.OnExecute = [&](TObject*) { log.push_back("child"); };
    frame.Show();
    child.Show();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier);
    // sendEvent delivers before it returns and does not take ownership, so one event on the stack
    // can serve both presses.
    QApplication::sendEvent(child.ClientWidget(), &key);
    MostraletabelleAction.SetEnabled(false);
    QApplication::sendEvent(child.ClientWidget(), &key);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "frame"}));
}

TEST_F(Actions, StandardEditActionsWorkOnTheFocusedEdit) {
    TForm form;
    auto* edit = new QLineEdit(form.ClientWidget());
    auto* memo = new QPlainTextEdit(form.ClientWidget());
    form.Show();
    TActionList list(&form);
    TEditCut cut(&list);
    TEditCopy copy(&list);
    TEditPaste paste(&list);
    TEditSelectAll selectAll(&list);
    TEditUndo undo(&list);
    TEditDelete del(&list);

    edit->setText(ToQString("Profondità massima"));
    edit->setFocus();
    EXPECT_TRUE(selectAll.Execute());
    EXPECT_TRUE(copy.Execute());
    EXPECT_EQ(Clipboard().AsText(), "Profondità massima");
    // Ten characters cover "Profondità", leaving " massima" with its leading blank, the eight
    // characters selected from position 10 further down.
    edit->setSelection(0, 10);
    EXPECT_TRUE(cut.Execute());
    EXPECT_EQ(FromQString(edit->text()), " massima");
    EXPECT_EQ(Clipboard().AsText(), "Profondità");
    EXPECT_TRUE(undo.Execute());
    EXPECT_EQ(FromQString(edit->text()), "Profondità massima");
    edit->setSelection(10, 8);
    EXPECT_TRUE(del.Execute());
    EXPECT_EQ(FromQString(edit->text()), "Profondità");
    EXPECT_TRUE(del.Execute());  // nothing selected: the classic delete removes nothing
    EXPECT_EQ(FromQString(edit->text()), "Profondità");

    memo->setPlainText(ToQString("riga uno"));
    memo->setFocus();
    // setPlainText leaves the cursor at the start, so without this the paste would land before
    // "riga uno".
    memo->moveCursor(QTextCursor::End);
    // The clipboard still holds the word cut earlier; had the delete action copied what it
    // removed, " massima" would be pasted instead.
    EXPECT_TRUE(paste.Execute());
    EXPECT_EQ(FromQString(memo->toPlainText()), "riga unoProfondità");
    EXPECT_TRUE(selectAll.Execute());
    EXPECT_TRUE(del.Execute());
    EXPECT_TRUE(memo->toPlainText().isEmpty());

    // An OnExecute handler takes the place of the standard work; with no edit focused there is nothing to do.
    int handled = 0;
    paste.OnExecute = [&](TObject*) { ++handled; };
    paste.Execute();
    EXPECT_EQ(handled, 1);
    memo->clearFocus();
    // Focus goes to the form itself so that neither edit holds it, and copy then reports false.
    form.SetFocus();
    EXPECT_FALSE(copy.Execute());
}

TEST_F(Actions, StandardWindowActionsArrangeAndCloseTheFramesChildren) {
    TForm frame(fsMDIForm);
    Application().SetMainForm(&frame);
    frame.SetBounds(0, 0, 800, 600);
    frame.Show();
    TForm a(fsMDIChild, &frame), b(fsMDIChild, &frame);
    a.Show();
    b.Show();
    TActionList list(&frame);
    TWindowTileHorizontal tileHorizontal(&list);
    TWindowTileVertical tileVertical(&list);
    TWindowCascade cascade(&list);
    TWindowMinimizeAll minimizeAll(&list);
    TWindowArrange arrange(&list);
    TWindowClose close(&list);

    auto geometry = [](TForm& f) { return f.GeometryWidget()->geometry(); };
    EXPECT_TRUE(tileHorizontal.Execute());  // one above the other
    // Only relations between the two children are compared, so the result does not depend on exact
    // sizes or window decoration.
    EXPECT_EQ(geometry(a).width(), geometry(b).width());
    EXPECT_EQ(geometry(a).x(), geometry(b).x());
    EXPECT_NE(geometry(a).y(), geometry(b).y());
    EXPECT_TRUE(tileVertical.Execute());  // side by side
    EXPECT_EQ(geometry(a).height(), geometry(b).height());
    EXPECT_NE(geometry(a).x(), geometry(b).x());
    EXPECT_TRUE(cascade.Execute());
    EXPECT_NE(geometry(a).topLeft(), geometry(b).topLeft());

    EXPECT_TRUE(minimizeAll.Execute());
    EXPECT_EQ(a.WindowState(), wsMinimized);
    EXPECT_EQ(b.WindowState(), wsMinimized);
    EXPECT_TRUE(arrange.Execute());

    std::vector<TObject*> closed;
    for (TForm* f : {&a, &b}) {
        f->OnClose = [&](TObject* sender, TCloseAction& action) {
            closed.push_back(sender);
            // Hiding keeps the child, a local object, alive, so it can still be asked whether it
            // is visible after the close.
            action = caHide;
        };
    }
    // Read before closing, since the close can change which child is active; the log must then
    // hold that one form only.
    TForm* active = frame.ActiveMDIChild();
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(close.Execute());
    EXPECT_EQ(closed, std::vector<TObject*>{active});
    EXPECT_FALSE(active->Visible());

    // Without an MDI frame the window actions have nothing to act on.
    Application().SetMainForm(nullptr);
    // This list has no owner form and there is no main form either, so no frame can be found by
    // either way.
    TActionList loose;
    TWindowCascade lonely(&loose);
    EXPECT_FALSE(lonely.Execute());
}

TEST_F(Actions, HelpActionsGoThroughTheApplicationsHelp) {
    Application().HelpFile = "/programma/Pelagor.hlp";
    std::vector<std::string> log;
    Application().HelpViewer = [&](const std::string& file, int command, int) {
        log.push_back(file + " " + std::to_string(command));
    };
    THelpContents contents;
    THelpTopicSearch search;
    THelpOnHelp onHelp;
    EXPECT_TRUE(contents.Execute());
    EXPECT_TRUE(search.Execute());
    EXPECT_TRUE(onHelp.Execute());
    // The entries follow the order of the calls: contents asks for command 3, topic search for 11
    // and help on help for 4, each with the application's help file.
    EXPECT_EQ(log, (std::vector<std::string>{"/programma/Pelagor.hlp 3", "/programma/Pelagor.hlp 11",
                                             "/programma/Pelagor.hlp 4"}));

    // The application's help hook sees the request first and may keep it from the help system.
    Application().OnHelp = [&](int command, int, bool& callHelp) {
        log.push_back("hook " + std::to_string(command));
        callHelp = false;
        return true;
    };
    EXPECT_TRUE(contents.Execute());
    EXPECT_EQ(log.back(), "hook 3");
    // Three viewer entries plus one from the hook; a fifth would mean the viewer ran although
    // callHelp was set to false.
    EXPECT_EQ(log.size(), 4u);
    Application().HelpFile.clear();
}
