#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <stdexcept>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Dispatch.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"

using namespace vcl;

namespace {

// A form that logs its events in order.
class LoggingForm : public TForm {
public:
    explicit LoggingForm(std::vector<std::string>& log, const std::string& name, TFormStyle style = fsNormal,
                         TForm* frame = nullptr)
        : TForm(style, frame) {
        SetName(name);
        SetCaption(name);
        OnShow = [&log, name](TObject*) { log.push_back(name + ".show"); };
        OnActivate = [&log, name](TObject*) { log.push_back(name + ".activate"); };
        OnClose = [&log, name, this](TObject*, TCloseAction& action) {
            log.push_back(name + ".close");
            action = closeAction;
        };
        OnDestroy = [&log, name](TObject*) { log.push_back(name + ".destroy"); };
    }
    TCloseAction closeAction = caHide;
};

}  // namespace

class Forms : public PelagorTest {
protected:
    std::vector<std::string> log;
};

TEST_F(Forms, FirstShowActivatesOnceAndMessageBoxesNeverActivate) {
    LoggingForm main(log, "main");
    Application().SetMainForm(&main);
    main.Show();
    EXPECT_EQ(log, (std::vector<std::string>{"main.show", "main.activate"}));
    QApplication::processEvents();
    main.Show();  // already shown and active: nothing
    modal::Answer(mrOk);
    ShowMessage("ciao");
    QApplication::processEvents();
    EXPECT_EQ(log.size(), 2u);

    LoggingForm other(log, "other");
    other.Show();
    other.Hide();  // the previous form becomes active again
    EXPECT_EQ(
        log, (std::vector<std::string>{"main.show", "main.activate", "other.show", "other.activate", "main.activate"}));
    Application().SetMainForm(nullptr);
}

TEST_F(Forms, TheScreenHourglassGivesTheCursorBackOnceHoweverTheBlockEnds) {
    Screen().SetCursor(crCross);
    {
        ScreenHourglass hourglass;
        EXPECT_EQ(Screen().Cursor(), crHourGlass);
        hourglass.Restore();
        EXPECT_EQ(Screen().Cursor(), crCross);
        Screen().SetCursor(crHelp);  // set after the early return: the hourglass leaves it
    }
    EXPECT_EQ(Screen().Cursor(), crHelp);
    try {
        ScreenHourglass hourglass;
        throw std::runtime_error("interrotto");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Screen().Cursor(), crHelp);
    Screen().SetCursor(crDefault);
}

TEST_F(Forms, AnInitialWindowStateWaitsForTheShow) {
    TForm form;
    form.SetInitialWindowState(wsMaximized);
    EXPECT_FALSE(form.Visible());
    form.Show();
    EXPECT_EQ(form.WindowState(), wsMaximized);
    form.Hide();
}

TEST_F(Forms, EveryRoadClosesOnce) {
    LoggingForm form(log, "f");
    form.Show();
    log.clear();
    form.Close();
    EXPECT_EQ(log, std::vector<std::string>{"f.close"});
    EXPECT_FALSE(form.Visible());

    form.Show();
    log.clear();
    form.Window()->close();  // the close box
    EXPECT_EQ(log, (std::vector<std::string>{"f.close"}));
    EXPECT_FALSE(form.Visible());

    // OnCloseQuery can refuse.
    form.Show();
    log.clear();
    form.OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
    form.Close();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(form.Visible());
}

TEST_F(Forms, ScriptedModalFormRunsItsEventsAndTakesTheResultItsButtonsSet) {
    LoggingForm main(log, "main");
    main.Show();
    LoggingForm dialog(log, "dialog");
    log.clear();
    modal::Script([&](ModalRequest& r) {
        EXPECT_EQ(r.subject, &dialog);
        EXPECT_EQ(r.title, "dialog");
        EXPECT_TRUE(dialog.Active());
        dialog.SetModalResult(mrYes);  // as a button with a modal result would
        return mrNone;
    });
    EXPECT_EQ(dialog.ShowModal(), mrYes);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog.show", "dialog.activate", "dialog.close", "main.activate"}));
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(main.Active());
}

// The activation a modal form gives back to the window it was shown over is told from any other, for the
// scripted and the real modal loop alike.
TEST_F(Forms, TheActivationAfterAModalFormClosesIsMarkedAsAReturn) {
    TForm main;
    std::vector<bool> returns;
    main.OnActivate = [&](TObject*) { returns.push_back(main.ReturningFromModal()); };
    main.Show();
    TForm dialog;
    modal::Script([&](ModalRequest&) { return mrOk; });
    dialog.ShowModal();
    modal::SetScripted(false);
    QTimer::singleShot(0, [&] { dialog.SetModalResult(mrOk); });
    dialog.ShowModal();
    modal::SetScripted(true);
    EXPECT_FALSE(main.ReturningFromModal()) << "only while the returning activation runs";
    main.Hide();
    main.Show();
    EXPECT_EQ(returns, (std::vector<bool>{false, true, true, false}));
}

TEST_F(Forms, RealModalFormEndsOnItsModalResultAndEscape) {
    modal::SetScripted(false);
    LoggingForm dialog(log, "dialog");
    QTimer::singleShot(0, [&] { dialog.SetModalResult(mrOk); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    QTimer::singleShot(0, [&] { dialog.Close(); });  // the close box of a modal form cancels it
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dialog.close"), 2);
    modal::SetScripted(true);
}

// Follows whether the platform keeps input from a window because a modal window is up.
class BlockedWatch : public QObject {
public:
    explicit BlockedWatch(QWindow* window) { window->installEventFilter(this); }
    bool blocked = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        return false;
    }
};

TEST_F(Forms, RealModalFormBlocksTheFrameWhileUpAndFreesItOnEveryWayItEnds) {
    TForm frame;
    Application().SetMainForm(&frame);
    frame.Show();
    frame.Window()->winId();
    BlockedWatch watch(frame.Window()->windowHandle());
    modal::SetScripted(false);
    LoggingForm dialog(log, "dialog");
    LoggingForm inner(log, "inner");
    std::vector<bool> seen;  // whether the frame was blocked, at each point the case looks
    struct Case {
        const char* name;
        bool shownBefore;
        std::function<void()> during;  // runs inside the dialog's loop, then the dialog closes
        std::vector<bool> expected;
    };
    const std::vector<Case> cases = {
        {"closed", false, [] {}, {true, true}},
        {"closed the second time", false, [] {}, {true, true}},
        {"hidden while modal: nothing is left blocked behind an unseen window",
         false,
         [&] { dialog.Hide(); },
         {true, false}},
        {"a nested modal window",
         false,
         [&] {
             QTimer::singleShot(0, [&] {
                 seen.push_back(watch.blocked);
                 inner.Close();
             });
             inner.ShowModal();
         },
         {true, true, true}},
        {"shown before it is made modal", true, [] {}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        if (c.shownBefore)
            dialog.Show();
        QTimer::singleShot(0, [&] {
            seen.push_back(watch.blocked);
            c.during();
            seen.push_back(watch.blocked);
            dialog.Close();
        });
        dialog.ShowModal();
        QApplication::processEvents();
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(watch.blocked);
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    }
    modal::SetScripted(true);
    Application().SetMainForm(nullptr);
}

TEST_F(Forms, HandlerExceptionShowsTheErrorBoxAndTheProgramGoesOn) {
    TForm form;
    form.OnClick = [](TObject*) { throw std::runtime_error("Qualcosa non va"); };
    modal::Answer(mrOk);
    form.Click();
    ASSERT_EQ(modal::Records().size(), 1u);
    EXPECT_EQ(modal::Records()[0].text, "Qualcosa non va.");
    EXPECT_EQ(modal::Records()[0].title, "Pelagor");
    EXPECT_EQ(modal::Records()[0].icon, MessageIcon::Error);
    int clicks = 0;
    form.OnClick = [&](TObject*) { ++clicks; };
    form.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Forms, FormFreedByANestedTickIsDeletedOnlyAfterTheOuterHandler) {
    // The outer handler holds the form across a message box; a tick inside the box closes it with caFree.
    auto* form = new LoggingForm(log, "child");
    form->closeAction = caFree;
    form->Show();
    bool usedAfter = false;
    TForm outer;
    outer.OnClick = [&](TObject*) {
        modal::Script([&](ModalRequest&) {
            form->Close();  // what a nested timer tick would do
            EXPECT_EQ(std::count(log.begin(), log.end(), "child.destroy"), 0);
            return mrOk;
        });
        ShowMessage("box");
        // Still alive here: the release waits for the outermost handler.
        usedAfter = form->Caption() == "child";
        EXPECT_EQ(std::count(log.begin(), log.end(), "child.destroy"), 0);
    };
    outer.Click();
    EXPECT_TRUE(usedAfter);
    EXPECT_EQ(std::count(log.begin(), log.end(), "child.destroy"), 1);
}

TEST_F(Forms, MdiCurrentChildStaysTheLastActiveWhileABoxIsOpen) {
    TForm frame(fsMDIForm);
    Application().SetMainForm(&frame);
    frame.SetBounds(0, 0, 800, 600);
    frame.Show();
    LoggingForm a(log, "a", fsMDIChild, &frame);
    LoggingForm b(log, "b", fsMDIChild, &frame);
    a.Show();
    b.Show();
    EXPECT_EQ(frame.MDIChildCount(), 2);
    EXPECT_EQ(frame.ActiveMDIChild(), &b);
    a.Show();
    EXPECT_EQ(frame.ActiveMDIChild(), &a);
    modal::Script([&](ModalRequest&) {
        QApplication::processEvents();
        EXPECT_EQ(frame.ActiveMDIChild(), &a);
        return mrOk;
    });
    ShowMessage("box");
    EXPECT_EQ(frame.ActiveMDIChild(), &a);
    frame.Tile();
    frame.Cascade();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.activate"), 2);
    Application().SetMainForm(nullptr);
}

TEST_F(Forms, MdiChildrenAtTheDefaultPositionCascadeAtThreeQuartersOfTheFrame) {
    TForm frame(fsMDIForm);
    Application().SetMainForm(&frame);
    frame.SetBounds(0, 0, 800, 600);
    frame.Show();
    QApplication::processEvents();
    const QSize area = frame.MdiArea()->viewport()->size();
    TForm first(fsMDIChild, &frame), second(fsMDIChild, &frame), designed(fsMDIChild, &frame);
    first.SetPosition(poDefault);
    second.SetPosition(poDefault);
    designed.SetBounds(5, 5, 120, 90);
    first.Show();
    second.Show();
    designed.Show();
    const QRect a = first.GeometryWidget()->geometry(), b = second.GeometryWidget()->geometry();
    EXPECT_EQ(a.topLeft(), QPoint(0, 0));
    EXPECT_EQ(a.size(), QSize(area.width() * 3 / 4, area.height() * 3 / 4));
    EXPECT_EQ(b.topLeft(), QPoint(24, 24));
    EXPECT_EQ(b.size(), a.size());
    EXPECT_EQ(designed.Width(), 120) << "a child that places itself keeps its own size";
    Application().SetMainForm(nullptr);
}

TEST_F(Forms, TimerTicksNestInsideAModalLoopItsOwnHandlerOpened) {
    // The layer's own test of real nesting: a bounded real event loop.
    modal::SetScripted(false);
    TTimer timer;
    timer.SetInterval(5);
    int ticks = 0;
    int deepest = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        deepest = std::max(deepest, timer.TickDepth());
        if (timer.TickDepth() == 1 && ticks == 1) {
            ShowMessage("outer box");  // a real box: nested ticks must keep coming
        } else if (ticks >= 4) {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        }
    };
    QElapsedTimer clock;
    clock.start();
    while (ticks < 6 && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    timer.SetEnabled(false);
    EXPECT_GE(ticks, 6);
    EXPECT_EQ(deepest, 2);
    modal::SetScripted(true);
}

TEST_F(Forms, ATimerTicksNoMoreOftenThanTheLeastInterval) {
    // The session window's 1 ms timer: every 10 ms at most, as on the classic platform, not a thousand times a
    // second. Its interval still reads as set.
    TTimer timer;
    timer.SetInterval(1);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    const qint64 elapsed = clock.elapsed();
    timer.SetEnabled(false);
    EXPECT_EQ(timer.Interval(), 1);
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, elapsed * 11 / (10 * kLeastTimerInterval) + 2);  // a coarse timer may come 5 % early
}

TEST_F(Forms, ClientSizeSetBeforeTheFirstShowHolds) {
    TForm form;
    form.SetClientWidth(420);
    form.SetClientHeight(210);
    form.Show();
    EXPECT_EQ(form.ClientWidth(), 420);
    EXPECT_EQ(form.ClientHeight(), 210);
}

// A window whose title is longer than it keeps the width its content needs, and the window manager shortens the
// title. A small window whose title is its only label fits its title: it widens so that the window manager shows
// the whole title, its content centred in it; the form's own width, client area and controls stay as drawn, for
// its code reads them.
TEST_F(Forms, AWindowKeepsItsWidthForALongTitleUnlessItFitsItsTitleAndThenCentresItsContent) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TForm form;
    form.SetBorderStyle(bsDialog);
    form.SetClientWidth(220);
    form.SetClientHeight(120);
    TButton button(&form);
    button.SetBounds(150, 80, 60, 25);
    TPanel side(&form);
    side.SetWidth(30);
    side.SetAlign(alRight);
    form.SetBounds(screen.x() + 10, screen.y() + 10, form.Width(), form.Height());
    const std::string title = "A title far longer than the small window it names";
    form.SetCaption(title);
    auto shownTitle = [&] { return FromQString(form.Window()->windowTitle()); };
    auto expectDrawn = [&](int width) {
        EXPECT_EQ(form.ClientWidth(), width);
        EXPECT_EQ(form.Width(), width);
        EXPECT_EQ(button.Left(), 150);
        EXPECT_EQ(side.Left() + side.Width(), width);
    };
    // The client area's distance from the window's left and right edges.
    auto margins = [&] {
        const QWidget* client = form.ClientWidget();
        const int left = client->mapTo(form.Window(), QPoint(0, 0)).x();
        return std::pair(left, form.Window()->width() - left - client->width());
    };
    // Not fitting its title: as wide as drawn, the whole title handed to the window manager to shorten.
    form.Show();
    QApplication::processEvents();
    expectDrawn(220);
    EXPECT_EQ(form.Window()->width(), 220);
    EXPECT_EQ(form.TitledWidth(), 220);
    EXPECT_EQ(shownTitle(), title);
    form.Hide();
    form.SetTitleFit(true);
    // Shown twice: shown again, it keeps its size.
    for (int showing = 0; showing < 2; ++showing) {
        form.Show();
        QApplication::processEvents();
        expectDrawn(220);
        EXPECT_EQ(form.Window()->width(), TitleBarWidth(title));
        EXPECT_EQ(form.TitledWidth(), TitleBarWidth(title));
        const auto [left, right] = margins();
        EXPECT_LE(std::abs(left - right), 1);
        EXPECT_EQ(left + right, TitleBarWidth(title) - 220);
        EXPECT_EQ(form.Left(), screen.x() + 10);
        EXPECT_EQ(shownTitle(), title);
        form.Hide();
    }
    // Its content at the left instead, the whole margin on its right.
    form.SetTitleFit(true, TForm::TitleFitContent::Leading);
    form.Show();
    QApplication::processEvents();
    expectDrawn(220);
    EXPECT_EQ(margins(), std::pair(0, TitleBarWidth(title) - 220));
    form.Hide();
    form.SetTitleFit(true);
    form.Show();
    // A title given on screen: a short one gives the room back, a long one takes it again.
    form.SetCaption("Short");
    QApplication::processEvents();
    EXPECT_EQ(form.Window()->width(), 220);
    EXPECT_EQ(margins(), std::pair(0, 0));
    form.SetCaption(title);
    QApplication::processEvents();
    EXPECT_EQ(form.Window()->width(), TitleBarWidth(title));
    // A size the program sets is the form's own, the room added beside it.
    form.SetClientWidth(260);
    QApplication::processEvents();
    expectDrawn(260);
    EXPECT_EQ(form.Window()->width(), TitleBarWidth(title));
    // Beside the screen's right edge it widens only to the edge, its left edge staying where the form placed it,
    // and its title is shortened with an ellipsis.
    const int nearEdge = screen.x() + screen.width() - 300;
    form.SetLeft(nearEdge);
    QApplication::processEvents();
    expectDrawn(260);
    EXPECT_EQ(form.Left(), nearEdge);
    EXPECT_EQ(form.Left() + form.Window()->width(), screen.x() + screen.width());
    EXPECT_NE(shownTitle(), title);
    EXPECT_EQ(shownTitle().substr(0, 10), title.substr(0, 10));
    EXPECT_LE(TitleBarWidth(shownTitle()), form.Window()->width());
    // Back where there is room, the whole title again.
    form.SetLeft(screen.x() + 10);
    QApplication::processEvents();
    EXPECT_EQ(shownTitle(), title);
    EXPECT_EQ(form.Window()->width(), TitleBarWidth(title));
    expectDrawn(260);
    // A title longer than the screen is wide: to the screen's edge, the title shortened with an ellipsis.
    const std::string sentence(400, 'W');
    form.SetCaption(sentence);
    QApplication::processEvents();
    expectDrawn(260);
    EXPECT_EQ(form.Left() + form.Window()->width(), screen.x() + screen.width());
    EXPECT_EQ(shownTitle().substr(0, 10), sentence.substr(0, 10));
    EXPECT_LT(shownTitle().size(), sentence.size());
    EXPECT_LE(TitleBarWidth(shownTitle()), form.Window()->width());
    // No longer fitting its title, it goes back to its own width with the whole title.
    form.SetTitleFit(false);
    QApplication::processEvents();
    expectDrawn(260);
    EXPECT_EQ(form.Window()->width(), 260);
    EXPECT_EQ(margins(), std::pair(0, 0));
    EXPECT_EQ(shownTitle(), sentence);
}

// A window that replaces Show, Hide, Close or ShowModal is reached through a TForm* too.
TEST_F(Forms, MembersAWindowReplacesAreReachedThroughTheBase) {
    class Replacing : public TForm {
    public:
        explicit Replacing(std::vector<std::string>& log) : log_(log) {}
        void Show() override { log_.push_back("Show"); }
        void Hide() override { log_.push_back("Hide"); }
        void Close() override { log_.push_back("Close"); }
        int ShowModal() override {
            log_.push_back("ShowModal");
            return mrCancel;
        }

    private:
        std::vector<std::string>& log_;
    };
    Replacing replacing(log);
    TForm& form = replacing;
    form.Show();
    form.Hide();
    form.Close();
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(log, (std::vector<std::string>{"Show", "Hide", "Close", "ShowModal"}));
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(modal::PendingSteps(), 0u);
}

namespace {
QWindow* TransientParentOf(TForm& form) {
    return form.Window()->windowHandle() ? form.Window()->windowHandle()->transientParent() : nullptr;
}
}  // namespace

TEST_F(Forms, WindowsAreTransientForTheFrameOrTheModalWindowThatOpenedThem) {
    TForm frame(fsMDIForm);
    Application().SetMainForm(&frame);
    TForm tool, plain, dialog, overDialog;
    tool.SetBorderStyle(bsToolWindow);
    dialog.SetBorderStyle(bsDialog);
    // Before the frame shows there is nothing to belong to.
    EXPECT_EQ(OwnerWindow(), nullptr);
    frame.Show();
    EXPECT_EQ(OwnerWindow(), frame.Window());
    tool.Show();
    plain.Show();
    EXPECT_EQ(TransientParentOf(tool), frame.Window()->windowHandle());
    EXPECT_EQ(TransientParentOf(plain), frame.Window()->windowHandle());
    // Window managers keep only dialogs and tool windows above their owner.
    EXPECT_EQ(plain.Window()->windowType(), Qt::Dialog);
    EXPECT_TRUE(plain.Window()->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Over a running modal window, what opens (a form, a box, a file dialog) belongs to it.
    modal::SetScripted(false);
    QWidget* boxOwner = nullptr;
    QTimer::singleShot(0, [&] {
        boxOwner = OwnerWindow();
        overDialog.Show();
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    modal::SetScripted(true);
    EXPECT_EQ(boxOwner, dialog.Window());
    EXPECT_EQ(TransientParentOf(overDialog), dialog.Window()->windowHandle());
    EXPECT_EQ(TransientParentOf(dialog), frame.Window()->windowHandle());
    Application().SetMainForm(nullptr);
}

TEST_F(Forms, NewMdiChildComesToTheFrontAndStaysTheActiveOne) {
    TForm frame(fsMDIForm);
    Application().SetMainForm(&frame);
    frame.SetBounds(0, 0, 800, 600);
    frame.Show();
    LoggingForm old(log, "old", fsMDIChild, &frame);
    old.Show();
    LoggingForm opened(log, "opened", fsMDIChild, &frame);
    opened.SetCaption("opened");
    opened.Show();
    QApplication::processEvents();
    EXPECT_EQ(frame.ActiveMDIChild(), &opened);
    EXPECT_EQ(frame.MdiArea()->activeSubWindow()->widget(), opened.Window());
    EXPECT_EQ(frame.MdiArea()->subWindowList(QMdiArea::StackingOrder).back()->widget(), opened.Window());
    // A box that follows the opening (the import's notices) leaves it the active one.
    modal::Script([](ModalRequest&) { return mrOk; });
    ShowMessage("box");
    QApplication::processEvents();
    EXPECT_EQ(frame.ActiveMDIChild(), &opened);

    // Opened while the frame is not the active window (its file dialog has just closed): when the frame is given
    // back and the area brings back the child that had the keyboard before, the new one comes back in front.
    LoggingForm later(log, "later", fsMDIChild, &frame);
    later.SetCaption("later");
    QApplication::setActiveWindow(nullptr);
    later.Show();
    frame.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(opened.Window()->parentWidget()));
    QApplication::setActiveWindow(frame.Window());
    QApplication::processEvents();
    EXPECT_EQ(frame.ActiveMDIChild(), &later);
    EXPECT_EQ(frame.MdiArea()->subWindowList(QMdiArea::StackingOrder).back()->widget(), later.Window());
    Application().SetMainForm(nullptr);
}

TEST_F(Forms, AWindowItsOwnCloseHandlerReleasesIsFreedOnlyAfterItsCloseOutsideAnyHandler) {
    bool freed = false;
    struct Watched : TForm {
        bool* freed;
        explicit Watched(bool* f) : freed(f) {}
        ~Watched() override { *freed = true; }
    };
    auto* form = new Watched(&freed);
    form->OnClose = [form](TObject*, TCloseAction& action) {
        form->Release();
        action = caHide;
    };
    form->Show();
    ASSERT_EQ(DispatchDepth(), 0);
    form->Close();  // hides the window after its handler released it: freed once that is done, not before
    EXPECT_TRUE(freed);
}

// A long run opens and frees windows many times: a freed window leaves nothing in the application's or the
// screen's lists, whichever road frees it (its close action, a release, a plain free).
TEST_F(Forms, AWindowOpenedAndFreedTwiceLeavesTheApplicationAsBefore) {
    TForm frame(fsMDIForm);
    Application().SetMainForm(&frame);
    frame.Show();
    const int owned = Application().ComponentCount();
    const int forms = Screen().FormCount();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (TFormStyle style : {fsNormal, fsMDIChild}) {
            TForm* form = nullptr;
            Application().CreateForm(form, style);
            EXPECT_EQ(Application().ComponentCount(), owned + 1);
            EXPECT_EQ(Application().Components(owned), form);
            form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
            form->Show();
            form->Close();
            FlushReleases();
            EXPECT_EQ(Application().ComponentCount(), owned);
            EXPECT_EQ(Screen().FormCount(), forms);
        }
        TForm* plain = nullptr;
        Application().CreateForm(plain);
        Free(plain);
        EXPECT_EQ(Application().ComponentCount(), owned);
    }
    EXPECT_EQ(frame.MDIChildCount(), 0);
    Application().SetMainForm(nullptr);
}

TEST_F(Forms, AWindowFreedByItsCloseBoxGoesOnlyAfterThePlatformHasFinishedWithTheClick) {
    TMenuItem item;  // a frame has its menu, and with it the layer's dispatch of keys
    TForm frame(fsMDIForm);
    Application().SetMainForm(&frame);
    frame.SetBounds(0, 0, 800, 600);
    frame.Show();
    struct Child : TForm {
        int* freed;
        Child(TForm* frame, int* f) : TForm(fsMDIChild, frame), freed(f) {
            OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        }
        ~Child() override { ++*freed; }
    };
    // The title bar's X and the sub-window's own menu close the sub-window, the main window's close box the window
    // itself, Ctrl+F4 the active child. The platform's code uses the window after each returns.
    const std::vector<std::function<void(QMdiSubWindow*)>> roads = {
        [](QMdiSubWindow* sub) { sub->close(); },
        [](QMdiSubWindow* sub) {
            for (QAction* a : sub->systemMenu()->actions())
                if (a->shortcut() == QKeySequence(QKeySequence::Close))
                    a->trigger();
        },
        [](QMdiSubWindow* sub) { sub->widget()->close(); },
        [](QMdiSubWindow* sub) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier);
            QApplication::sendEvent(sub->widget(), &key);
        },
    };
    for (size_t i = 0; i < roads.size(); ++i) {
        int freed = 0;
        auto* child = new Child(&frame, &freed);
        child->Show();
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(child->GeometryWidget());
        ASSERT_TRUE(sub);
        roads[i](sub);
        EXPECT_EQ(freed, 0) << "road " << i << ": freed under the platform's close";
        EXPECT_FALSE(child->Visible()) << "road " << i;
        QApplication::processEvents();
        EXPECT_EQ(freed, 1) << "road " << i;
        EXPECT_FALSE(sub) << "road " << i;
        EXPECT_EQ(frame.MDIChildCount(), 0);
    }
    Application().SetMainForm(nullptr);
}

TEST_F(Forms, ClosingTheMainFormEndsTheLoopWithOtherWindowsStillShown) {
    // The layer's own test of a real loop: the panels a frame leaves shown must not keep the program running.
    TForm frame;
    Application().SetMainForm(&frame);
    TForm panel, hidden;
    panel.OnClose = [](TObject*, TCloseAction& action) { action = caNone; };  // one that keeps itself open
    bool stuck = false;
    QTimer::singleShot(0, [&] {
        panel.Show();
        hidden.Show();
        frame.Close();
    });
    QTimer guard;  // goes with the test, so that it never fires into a later one
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        QCoreApplication::exit(1);
    });
    guard.start(3000);
    EXPECT_EQ(Application().Run(), 0);
    EXPECT_FALSE(stuck);
    Application().SetMainForm(nullptr);
}
