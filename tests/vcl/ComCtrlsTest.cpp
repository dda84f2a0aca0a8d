#include "vcl/ComCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <QStyle>

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <stdexcept>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/Exceptions.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

using namespace vcl;

namespace {

// A label whose caption shows: the kind of control an up-down stepper shows its position in.
class CaptionLabel : public TControl {
public:
    explicit CaptionLabel(TControl* parent) : TControl(parent, new QLabel) {}
    void SetCaption(const std::string& caption) override {
        TControl::SetCaption(caption);
        static_cast<QLabel*>(Widget())->setText(ToQString(caption));
    }
};

// One of each control, laid out as a small window would be.
class CommonForm : public TForm {
public:
    CommonForm() {
        SetCaption("Controlli comuni");
        SetBounds(0, 0, 420, 300);
        ToolBar.SetShowHint(true);
        New.SetHint("Nuova|Crea una nuova immersione");
        New.SetImageIndex(0);
        Open.SetImageIndex(1);
        Sep.SetStyle(tbsSeparator);
        Cascade.SetStyle(tbsCheck);
        Cascade.SetGrouped(true);
        Cascade.SetImageIndex(0);
        Tile.SetStyle(tbsCheck);
        Tile.SetGrouped(true);
        Tile.SetImageIndex(1);
        Images.Add(Solid(Qt::darkBlue));
        Images.Add(Solid(Qt::darkGreen));
        ToolBar.SetImages(&Images);

        Pages.SetBounds(8, 36, 260, 150);
        Page1.SetCaption("Durata");
        Page2.SetCaption("Computer");
        Page3.SetCaption("Limiti");
        Track.SetBounds(8, 8, 200, 30);
        Track.SetMax(52);
        Track.SetFrequency(10);
        Track.SetPosition(40);
        Value.SetBounds(8, 50, 40, 20);
        Stepper.SetBounds(50, 46, 14, 26);
        Stepper.SetAssociate(&Value);
        Stepper.SetPosition(64);

        Tree.SetBounds(276, 36, 136, 150);
        TTreeNode* groups = Tree.Items().Add(nullptr, "Gruppi");
        Tree.Items().AddChild(groups, "Gruppo001");
        Tree.Items().AddChild(groups, "Gruppo002");
        Tree.FullExpand();

        Progress.SetBounds(8, 196, 404, 12);
        Progress.SetPosition(60);
        Status.SetSimplePanel(true);
        Status.SetSimpleText("Pronto");
    }

    static QPixmap Solid(Qt::GlobalColor c) {
        QPixmap p(16, 16);
        p.fill(c);
        return p;
    }

    TImageList Images;
    TToolBar ToolBar{this};
    TToolButton New{&ToolBar};
    TToolButton Open{&ToolBar};
    TToolButton Sep{&ToolBar};
    TToolButton Cascade{&ToolBar};
    TToolButton Tile{&ToolBar};
    TPageControl Pages{this};
    TTabSheet Page1{&Pages};
    TTabSheet Page2{&Pages};
    TTabSheet Page3{&Pages};
    TTrackBar Track{&Page1};
    CaptionLabel Value{&Page1};
    TUpDown Stepper{&Page1};
    TTreeView Tree{this};
    TProgressBar Progress{this};
    TStatusBar Status{this};
};

}  // namespace

class ComCtrls : public PelagorTest {
protected:
    std::vector<std::string> log;
    TNotifyEvent Logger(const std::string& what) {
        return [this, what](TObject*) { log.push_back(what); };
    }
};

TEST_F(ComCtrls, TestFormShowsEveryControl) {
    CommonForm form;
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(form.Status.Top() + form.Status.Height(), form.ClientHeight());
    EXPECT_EQ(form.ToolBar.Top(), 0);
    EXPECT_EQ(form.Value.Text(), "64");
    EXPECT_TRUE(form.Window()->grab().save(QString::fromStdString(ArtifactDir() + "/comctrls.png")));
}

TEST_F(ComCtrls, TrackBarChangesOnEveryPositionChangeWhoeverMakesIt) {
    TForm form;
    TTrackBar bar(&form);
    int changes = 0;
    bar.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &bar);
        ++changes;
    };
    bar.SetMax(52);  // range change that leaves the position alone
    EXPECT_EQ(changes, 0);
    bar.SetPosition(52);
    EXPECT_EQ(changes, 1);
    bar.SetPosition(52);  // same position: nothing
    EXPECT_EQ(changes, 1);
    bar.SetMax(19);  // the new range pulls the position in
    EXPECT_EQ(bar.Position(), 19);
    EXPECT_EQ(changes, 2);
    bar.SetPosition(-5);  // held in range
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(changes, 3);
    bar.SetMin(30);  // a minimum above the maximum is refused, as the classic bar does
    EXPECT_EQ(bar.Min(), 0);
    bar.SetMin(5);
    EXPECT_EQ(bar.Position(), 5);
    EXPECT_EQ(changes, 4);

    bar.Slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the user moves it
    EXPECT_EQ(bar.Position(), 6);
    EXPECT_EQ(changes, 5);

    bar.SetOrientation(trVertical);
    EXPECT_TRUE(bar.Slider()->invertedAppearance());  // minimum at the top
    EXPECT_EQ(changes, 5);
}

TEST_F(ComCtrls, PageControlChangeEventsOnlyForTheUsersTabChoice) {
    TForm form;
    TPageControl pages(&form);
    pages.SetBounds(0, 0, 300, 200);
    TTabSheet a(&pages), b(&pages), c(&pages);
    a.SetCaption("Lingua");
    b.SetCaption("Unità di misura");
    c.SetCaption("Coordinate");
    EXPECT_EQ(pages.ActivePage(), &a);
    form.Show();
    QApplication::processEvents();

    pages.OnChanging = [&](TObject*, bool&) { log.push_back("changing:" + pages.ActivePage()->Caption()); };
    pages.OnChange = [&](TObject*) { log.push_back("change:" + pages.ActivePage()->Caption()); };
    for (TTabSheet* s : {&a, &b, &c}) {
        s->OnShow = [&, s](TObject*) {
            log.push_back("show:" + s->Caption() + " active " + pages.ActivePage()->Caption());
        };
        s->OnHide = [&, s](TObject*) { log.push_back("hide:" + s->Caption()); };
    }

    pages.TabBar()->setCurrentIndex(1);  // the user's click on the second tab
    EXPECT_EQ(log, (std::vector<std::string>{"changing:Lingua", "show:Unità di misura active Lingua", "hide:Lingua",
                                             "change:Unità di misura"}));
    EXPECT_EQ(pages.TabBar()->tabText(1), ToQString("Unità di misura"));

    log.clear();
    pages.SetActivePage(&c);  // by program: the sheets show and hide, the control fires nothing
    EXPECT_EQ(log, (std::vector<std::string>{"show:Coordinate active Unità di misura", "hide:Unità di misura"}));
    EXPECT_EQ(pages.ActivePageIndex(), 2);
    EXPECT_EQ(pages.TabBar()->currentIndex(), 2);

    log.clear();
    pages.OnChanging = [&](TObject*, bool& allow) { allow = false; };
    pages.TabBar()->setCurrentIndex(0);  // refused: the page and the tab stay
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pages.ActivePage(), &c);
    EXPECT_EQ(pages.TabBar()->currentIndex(), 2);

    // Ctrl+Tab typed in a page turns to the next tab, round; Ctrl+Shift+Tab to the previous; both as the user's
    // choice. Also from a list box, which takes any key with a text for itself.
    pages.OnChanging = nullptr;
    auto* field = new QComboBox(c.Widget());
    field->addItems({QStringLiteral("Aria"), QStringLiteral("Nitrox")});
    struct Turn {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TTabSheet* page;
    };
    for (const Turn& turn : {Turn{Qt::Key_Tab, Qt::ControlModifier, &a},
                             Turn{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, &b}}) {
        const auto [key, modifiers, page] = turn;
        pages.SetActivePage(&c);
        log.clear();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QStringLiteral("\t"));
        QApplication::sendEvent(field, &press);
        EXPECT_EQ(pages.ActivePage(), page);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "change:" + page->Caption());
    }
    pages.SetActivePage(&c);

    // Hiding the active page's tab hands over to a neighbour, silently for the control.
    for (TTabSheet* s : {&a, &b, &c})
        s->OnShow = nullptr;
    c.SetTabVisible(false);
    EXPECT_EQ(pages.ActivePage(), &b);
    a.SetTabVisible(false);
    b.SetTabVisible(false);
    EXPECT_EQ(pages.ActivePage(), nullptr);
    a.SetTabVisible(true);
    EXPECT_EQ(pages.ActivePage(), &a);
    EXPECT_EQ(std::count(log.begin(), log.end(), "change:Lingua"), 0);

    c.SetPageIndex(0);
    EXPECT_EQ(pages.Pages(0), &c);
    EXPECT_EQ(a.PageIndex(), 1);
    EXPECT_EQ(pages.TabBar()->tabText(0), ToQString("Coordinate"));
}

TEST_F(ComCtrls, ASheetShownByProgramFillsTheControlBeforeTheEventLoopRuns) {
    TForm form;
    form.SetBounds(0, 0, 400, 300);
    TPageControl pages(&form);
    pages.SetBounds(0, 0, 380, 260);
    TTabSheet a(&pages), b(&pages), c(&pages);
    form.Show();
    QApplication::processEvents();
    const int width = a.Width(), height = a.Height();
    ASSERT_GT(width, 300);
    // A sheet never shown has the size too, and so has its own widget, in which its controls are laid.
    EXPECT_EQ(b.Width(), width);
    EXPECT_EQ(b.Widget()->width(), width);
    EXPECT_EQ(b.Widget()->height(), height);
    int widthOnShow = 0;
    c.OnShow = [&](TObject*) { widthOnShow = c.Width(); };
    // The last sheet was never shown: its size comes with the change, not with a later layout pass.
    pages.SetActivePage(&c);
    EXPECT_EQ(widthOnShow, width);
    EXPECT_EQ(c.Width(), width);
    EXPECT_EQ(c.Height(), height);

    // A resized control resizes every sheet, the hidden ones with it.
    pages.SetBounds(0, 0, 300, 200);
    QApplication::processEvents();
    EXPECT_EQ(a.Width(), c.Width());
    EXPECT_EQ(a.Widget()->width(), c.Widget()->width());
    EXPECT_LT(a.Width(), width);
}

// The page controls were drawn for the classic tabs, which leave half the room beside their text that Qt's do: a
// control too narrow for its tabs in Qt's style but wide enough for the classic ones shows them all, with the
// classic room; a wide one keeps Qt's look, and one too narrow even for the classic tabs scrolls them.
TEST_F(ComCtrls, APageControlShowsAllItsTabsWhereTheClassicTabsFit) {
    TForm form;
    form.SetClientWidth(1000);
    form.SetClientHeight(200);
    TPageControl pages(&form);
    pages.SetBounds(0, 0, 1000, 200);
    std::vector<std::unique_ptr<TTabSheet>> sheets;
    for (const char* caption : {"Durata", "Computer", "Ambiente", "Miscela", "Varie", "Autolimitazioni"}) {
        sheets.push_back(std::make_unique<TTabSheet>(&pages));
        sheets.back()->SetCaption(caption);
    }
    form.Show();
    QApplication::processEvents();
    const int styled = TabsWidth(pages);
    const int count = static_cast<int>(sheets.size());
    ASSERT_FALSE(TabBarScrolls(pages));
    auto widthAt = [&](int width) {
        pages.SetWidth(width);
        QApplication::processEvents();
        return TabsWidth(pages);
    };
    // Narrower than Qt's tabs, wider than the classic ones: all shown, 6 pixels less beside each text.
    EXPECT_EQ(widthAt(styled - 3 * count), styled - 12 * count);
    EXPECT_FALSE(TabBarScrolls(pages));
    // A caption made longer in a narrow control, then shorter again.
    sheets[0]->SetCaption("Durata massima prevista");
    QApplication::processEvents();
    sheets[0]->SetCaption("Durata");
    QApplication::processEvents();
    EXPECT_FALSE(TabBarScrolls(pages));
    EXPECT_EQ(TabsWidth(pages), styled - 12 * count);
    // Wide again: Qt's look back.
    EXPECT_EQ(widthAt(1000), styled);
    // Too narrow for any: the bar scrolls, as the classic control's does, and the control is not named as having
    // room for them.
    widthAt(styled / 2);
    EXPECT_TRUE(TabBarScrolls(pages));
    EXPECT_TRUE(ScrollingTabBars(form).empty());
}

TEST_F(ComCtrls, TabSheetHiddenAloneAndFreedSheetLeavesItsControl) {
    TForm form;
    TPageControl pages(&form);
    TTabSheet a(&pages);
    auto* b = new TTabSheet(&pages);
    form.Show();
    pages.SetActivePage(b);
    a.Hide();  // hides the sheet's content, the tab stays
    EXPECT_FALSE(a.Visible());
    pages.SetActivePage(&a);
    EXPECT_FALSE(a.Visible());
    EXPECT_EQ(pages.TabBar()->count(), 2);
    pages.SetActivePage(b);
    delete b;
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(pages.TabBar()->count(), 1);
    EXPECT_EQ(pages.ActivePage(), &a);
}

TEST_F(ComCtrls, TabSheetShowsWithItsFormAndIsEnteredWhenFocusMovesIn) {
    TForm form;
    TPageControl pages(&form);
    pages.SetBounds(0, 40, 200, 100);
    TTabSheet sheet(&pages);
    TControl outside(&form, new QLineEdit);
    TControl inside(&sheet, new QLineEdit);
    sheet.OnShow = Logger("show");
    sheet.OnEnter = Logger("enter");
    sheet.OnExit = Logger("exit");
    form.Show();  // the active sheet starts showing with its form
    QApplication::setActiveWindow(form.Window());
    outside.SetFocus();
    inside.SetFocus();
    outside.SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"show", "enter", "exit"}));
}

TEST_F(ComCtrls, UpDownClicksMoveByIncrementWithinLimits) {
    TForm form;
    TUpDown ud(&form);
    CaptionLabel edit(&form);
    ud.SetMin(9);
    ud.SetMax(11);
    ud.SetPosition(10);
    ud.SetAssociate(&edit);
    std::vector<std::pair<TUDBtnType, int>> clicks;
    ud.OnClick = [&](TObject*, TUDBtnType button) { clicks.push_back({button, ud.Position()}); };

    struct Case {
        TUDBtnType arrow;
        int increment;
        int expectedPosition;
        bool fires;
        TUDBtnType reported;
    };
    const Case cases[] = {
        {btNext, 1, 11, true, btNext},   // up arrow
        {btNext, 1, 11, false, btNext},  // at the maximum: nothing moves, nothing fires
        {btPrev, 1, 10, true, btPrev},   // down arrow
        {btPrev, 5, 9, true, btPrev},    // a big step stops at the minimum
        {btPrev, 1, 9, false, btPrev},   // at the minimum
        {btPrev, -1, 10, true, btNext},  // a negative increment: the down arrow raises the position
    };
    for (const Case& c : cases) {
        clicks.clear();
        ud.SetIncrement(c.increment);
        ud.ArrowButton(c.arrow)->click();
        EXPECT_EQ(ud.Position(), c.expectedPosition);
        ASSERT_EQ(clicks.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(clicks[0].first, c.reported);
            EXPECT_EQ(clicks[0].second, c.expectedPosition);  // the position has moved when OnClick runs
        }
        EXPECT_EQ(edit.Text(), std::to_string(c.expectedPosition));
        EXPECT_EQ(static_cast<QLabel*>(edit.Widget())->text(), QString::number(c.expectedPosition));
    }

    // OnChanging may refuse the move.
    clicks.clear();
    ud.SetIncrement(1);
    ud.OnChanging = [](TObject*, bool& allow) { allow = false; };
    ud.ClickButton(btNext);
    EXPECT_EQ(ud.Position(), 10);
    EXPECT_TRUE(clicks.empty());

    // Program changes are held in range and fire nothing, but the associate follows.
    ud.SetPosition(200);
    EXPECT_EQ(ud.Position(), 11);
    EXPECT_EQ(edit.Text(), "11");
    ud.SetMin(-100);
    ud.SetMax(-20);
    EXPECT_EQ(ud.Position(), -20);
    EXPECT_EQ(edit.Text(), "-20");
    EXPECT_TRUE(clicks.empty());

    ud.SetOrientation(udHorizontal);
    EXPECT_EQ(ud.ArrowButton(btNext)->arrowType(), Qt::RightArrow);
}

TEST_F(ComCtrls, ProgressBarStepsWrapAndPositionsHoldInRange) {
    TForm form;
    TProgressBar bar(&form);
    bar.SetMax(10);
    bar.SetStep(3);
    for (int i = 0; i < 3; ++i)
        bar.StepIt();
    EXPECT_EQ(bar.Position(), 9);
    bar.StepIt();  // past the maximum the bar starts over
    EXPECT_EQ(bar.Position(), 2);
    bar.StepBy(100);
    EXPECT_EQ(bar.Position(), 10);
    bar.StepBy(-100);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetPosition(7);
    bar.SetMax(5);
    EXPECT_EQ(bar.Position(), 5);
    EXPECT_THROW(bar.SetMin(6), vcl::Exception);
    bar.SetMax(0);  // an empty range is allowed and shows an empty bar
    EXPECT_EQ(bar.Position(), 0);
}

TEST_F(ComCtrls, StatusBarAutoHintShowsTheLongHintUnderTheMouse) {
    TForm form;
    TStatusBar status(&form);
    TControl button(&form, new QLabel);
    TControl plain(&form, new QLabel);
    button.SetHint("Apre un'immersione|Apre una finestra con il profilo");
    plain.SetHint("Senza barra");
    status.SetSimplePanel(true);
    EXPECT_EQ(status.Align(), alBottom);

    auto enter = [](TControl& c) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(c.Widget(), &e);
    };
    auto leave = [](TControl& c) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(c.Widget(), &e);
    };
    leave(button);

    enter(button);  // AutoHint off: the text stays
    EXPECT_EQ(status.SimpleText(), "");
    leave(button);

    status.SetAutoHint(true);
    enter(button);
    EXPECT_EQ(status.SimpleText(), "Apre una finestra con il profilo");
    leave(button);
    EXPECT_EQ(status.SimpleText(), "");
    enter(plain);  // a hint without "|" is its own long part
    EXPECT_EQ(status.SimpleText(), "Senza barra");
    leave(plain);

    // With panels and no simple panel, the hint goes to the first panel.
    status.SetSimplePanel(false);
    TStatusPanel* first = status.Panels().Add();
    TStatusPanel* second = status.Panels().Add();
    first->SetWidth(120);
    second->SetText("Bar");
    second->SetAlignment(taRightJustify);
    enter(button);
    EXPECT_EQ(first->Text(), "Apre una finestra con il profilo");
    EXPECT_EQ(second->Text(), "Bar");
    leave(button);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_THROW(status.Panels().Items(2), vcl::Exception);

    // The last panel reaches the right edge.
    status.SetAlign(alNone);
    status.SetBounds(0, 0, 300, 19);
    EXPECT_EQ(status.PanelRect(0).width(), 120);
    EXPECT_EQ(status.PanelRect(1).left(), 120);
    EXPECT_EQ(status.PanelRect(1).right(), 299);

    // A freed status bar no longer follows the hints.
    auto* gone = new TStatusBar(&form);
    gone->SetAutoHint(true);
    delete gone;
    enter(button);
    leave(button);
}

TEST_F(ComCtrls, ToolButtonsDownGroupingAndLayout) {
    TForm form;
    TToolBar bar(&form);
    TToolButton a(&bar), sep(&bar), b(&bar), c(&bar), d(&bar);
    sep.SetStyle(tbsSeparator);
    for (TToolButton* t : {&b, &c, &d})
        t->SetStyle(tbsCheck);
    b.SetGrouped(true);
    c.SetGrouped(true);

    // Left to right: 23 + 8 + 23 ...; a hidden button takes no room.
    EXPECT_EQ(sep.Left(), 23);
    EXPECT_EQ(b.Left(), 31);
    a.SetVisible(false);
    EXPECT_EQ(sep.Left(), 0);
    EXPECT_EQ(c.Left(), 31);
    a.SetVisible(true);
    EXPECT_EQ(a.Left(), 0);
    EXPECT_EQ(a.Height(), 22);

    std::vector<std::string> seen;
    auto record = [&](const std::string& name, TToolButton& t) {
        t.OnClick = [&seen, name, &t](TObject*) { seen.push_back(name + (t.Down() ? " down" : " up")); };
    };
    record("a", a);
    record("b", b);
    record("c", c);
    record("d", d);

    a.Button()->click();  // a plain button never stays down
    b.Button()->click();  // a check button is already down when OnClick runs
    c.Button()->click();  // the group keeps one down
    c.Button()->click();  // and without AllowAllUp the down one stays down
    d.Button()->click();  // an ungrouped check button toggles
    d.Button()->click();
    EXPECT_EQ(seen, (std::vector<std::string>{"a up", "b down", "c down", "c down", "d down", "d up"}));
    EXPECT_FALSE(b.Down());
    EXPECT_TRUE(c.Button()->isChecked());
    EXPECT_FALSE(a.Button()->isChecked());

    c.SetAllowAllUp(true);
    c.Button()->click();
    EXPECT_FALSE(c.Down());

    // Down set by the program also keeps the group, and fires nothing; Click fires without toggling.
    seen.clear();
    b.SetDown(true);
    c.SetDown(true);
    EXPECT_FALSE(b.Down());
    d.Click();
    EXPECT_EQ(seen, std::vector<std::string>{"d up"});

    // What an action drives.
    a.SetEnabled(false);
    EXPECT_FALSE(a.Button()->isEnabled());
    a.SetHint("Esce|Chiude tutte le finestre");
    EXPECT_EQ(a.Button()->toolTip(), QStringLiteral("Esce"));
    a.SetCaption("E&sci");
    EXPECT_TRUE(a.Button()->text().isEmpty());  // captions show only with ShowCaptions
    bar.SetShowCaptions(true);
    EXPECT_EQ(a.Button()->text(), QStringLiteral("E&sci"));

    // Pictures come from the bar's image list by index, or from the button itself.
    TImageList images;
    QPixmap strip(48, 16);
    strip.fill(Qt::red);
    EXPECT_EQ(images.Add(strip), 0);
    EXPECT_EQ(images.Count(), 3);
    bar.SetImages(&images);
    b.SetImageIndex(2);
    EXPECT_FALSE(b.Button()->icon().isNull());
    b.SetImageIndex(7);
    EXPECT_TRUE(b.Button()->icon().isNull());
    QPixmap own(16, 16);
    own.fill(Qt::blue);
    b.SetPicture(own);
    EXPECT_FALSE(b.Button()->icon().isNull());
}

TEST_F(ComCtrls, ImageListLoadsFilesAndMasksTheBackground) {
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    picture.setPixel(3, 3, qRgb(0, 0, 0));
    std::string path = Scratch("glifi.bmp");
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
    TImageList images;
    EXPECT_EQ(images.AddFromFile(path, RGB(255, 0, 255)), 0);
    ASSERT_EQ(images.Count(), 2);
    QImage first = images.Pixmap(0).toImage();
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(first.pixel(3, 3)), 255);
    EXPECT_EQ(images.AddFromFile(Scratch("manca.bmp")), -1);
    EXPECT_EQ(images.AddFromFile(WriteText(Scratch("testo.bmp"), "non un'immagine")), -1);
    images.Delete(0);
    EXPECT_EQ(images.Count(), 1);
}

TEST_F(ComCtrls, ImageListTakesTheStylesPicturesAndDrawnOnesAtItsSize) {
    TImageList images(16, 16);
    EXPECT_EQ(images.AddStandard(spOpen), 0);
    EXPECT_EQ(images.AddDrawn([](TCanvas& c) { c.SetPixels(3, 4, clRed); }), 1);
    EXPECT_EQ(images.AddDrawn(nullptr), 2);
    ASSERT_EQ(images.Count(), 3);
    EXPECT_FALSE(images.Pixmap(0).isNull());
    // A drawn picture keeps what was drawn and leaves the rest of its ground transparent.
    QImage drawn = images.Pixmap(1).toImage();
    EXPECT_EQ(drawn.size(), QSize(16, 16));
    EXPECT_EQ(drawn.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(images.Pixmap(2).toImage().pixel(8, 8)), 0);
}

// A style picture is the style's icon at 16 pixels, however it is read (its small picture alone where that is it).
TEST_F(ComCtrls, StylePicturesAreTheStyleIconsAtSixteenPixels) {
    const std::pair<TStandardPicture, QStyle::StandardPixmap> pictures[] = {
        {spFile, QStyle::SP_FileIcon},
        {spOpen, QStyle::SP_DialogOpenButton},
        {spClose, QStyle::SP_DialogCloseButton},
        {spStop, QStyle::SP_BrowserStop},
        {spQuestion, QStyle::SP_MessageBoxQuestion},
        {spInformation, QStyle::SP_MessageBoxInformation},
        {spArrowUp, QStyle::SP_ArrowUp},
    };
    TImageList images(16, 16);
    for (const auto& [picture, standard] : pictures) {
        SCOPED_TRACE(static_cast<int>(picture));
        const QImage expected = QApplication::style()->standardIcon(standard).pixmap(16, 16).toImage();
        const QImage actual = images.Pixmap(images.AddStandard(picture)).toImage();
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(actual.size(), expected.size());
        EXPECT_EQ(actual.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(ComCtrls, TreeViewNodesSelectionAndSavedText) {
    TForm form;
    TTreeView tree(&form);
    std::vector<TTreeNode*> changes;
    tree.OnChange = [&](TObject* sender, TTreeNode* node) {
        EXPECT_EQ(sender, &tree);
        changes.push_back(node);
    };
    int payload = 7;
    TTreeNode* g1 = tree.Items().Add(nullptr, "Gruppo001");
    TTreeNode* g2 = tree.Items().AddObject(g1, "Gruppo002", &payload);
    TTreeNode* diver = tree.Items().AddChild(g1, "Rossi");
    TTreeNode* dive = tree.Items().AddChild(diver, "Immersione 1");
    tree.Items().AddChild(g1, "Bianchi");

    EXPECT_EQ(tree.Items().Count(), 5);
    EXPECT_EQ(tree.Items().Item(3)->Text(), "Bianchi");  // display order: depth first
    EXPECT_EQ(g1->Count(), 2);
    EXPECT_EQ(g1->Item(1)->Text(), "Bianchi");
    EXPECT_EQ(dive->Parent(), diver);
    EXPECT_EQ(dive->Level(), 2);
    EXPECT_EQ(g2->AbsoluteIndex(), 4);
    EXPECT_EQ(g2->Index(), 1);
    EXPECT_EQ(g2->Data(), &payload);
    EXPECT_EQ(g2->Parent(), nullptr);
    EXPECT_EQ(tree.Tree()->topLevelItemCount(), 2);

    tree.FullExpand();
    EXPECT_TRUE(diver->Expanded());
    EXPECT_TRUE(tree.Tree()->topLevelItem(0)->child(0)->isExpanded());

    // Selection by the program fires OnChange, as does the user's.
    dive->SetSelected(true);
    EXPECT_TRUE(dive->Selected());
    tree.Tree()->setCurrentItem(tree.Tree()->topLevelItem(1));
    EXPECT_EQ(tree.Selected(), g2);
    EXPECT_EQ(changes, (std::vector<TTreeNode*>{dive, g2}));

    int clicks = 0;
    tree.OnClick = [&](TObject*) { ++clicks; };
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(tree.Tree()->viewport(), &release);  // clicks land on the viewport
    EXPECT_EQ(clicks, 1);

    std::string path = Scratch("Albero dei gruppi di sub.txt");
    ASSERT_TRUE(tree.SaveToFile(path));
    EXPECT_EQ(ReadText(path), "Gruppo001\r\n\tRossi\r\n\t\tImmersione 1\r\n\tBianchi\r\nGruppo002\r\n");

    dive->SetText("Immersione 2");
    EXPECT_EQ(tree.Tree()->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("Immersione 2"));
    g2->Delete();  // the selected node goes: nothing is selected
    EXPECT_EQ(tree.Selected(), nullptr);
    diver->Delete();
    EXPECT_EQ(tree.Items().Count(), 2);
    EXPECT_EQ(tree.Tree()->topLevelItem(0)->childCount(), 1);

    tree.Items().Clear();
    EXPECT_EQ(tree.Items().Count(), 0);
    ASSERT_TRUE(tree.SaveToFile(path));
    EXPECT_EQ(ReadText(path), "");
    // A regular file where the folder should be: the save fails and says so.
    WriteText(Scratch("blocco"), "x");
    EXPECT_FALSE(tree.SaveToFile(Scratch("blocco/albero.txt")));
}

TEST_F(ComCtrls, HandlerExceptionIsShownAndTheControlGoesOn) {
    TForm form;
    TTrackBar bar(&form);
    bar.OnChange = [](TObject*) { throw std::runtime_error("Posizione non valida"); };
    modal::Answer(mrOk);
    bar.SetPosition(3);
    ASSERT_EQ(modal::Records().size(), 1u);
    EXPECT_EQ(modal::Records()[0].text, "Posizione non valida.");
    EXPECT_EQ(bar.Position(), 3);
}

TEST_F(ComCtrls, TrackBarsOfAModalFormEnterExitAndChangeReentrantlyFromItsActivation) {
    // What an editor of bars relies on: focus given in OnActivate exits the old bar before it enters the new
    // one, and a change handler that puts its bar back runs again for the position it put back.
    TForm form;
    TTrackBar a(&form), b(&form);
    a.SetBounds(0, 0, 20, 100);
    b.SetBounds(30, 0, 20, 100);
    a.SetOrientation(trVertical);
    b.SetOrientation(trVertical);
    std::vector<std::string> log;
    a.OnEnter = [&](TObject*) { log.push_back("enter a"); };
    a.OnExit = [&](TObject*) { log.push_back("exit a"); };
    b.OnEnter = [&](TObject*) { log.push_back("enter b"); };
    b.OnExit = [&](TObject*) { log.push_back("exit b"); };
    b.OnChange = [&](TObject*) {
        log.push_back("change b " + std::to_string(b.Position()));
        if (b.Position() < -50)
            b.SetPosition(-10);
    };
    form.OnActivate = [&](TObject*) {
        b.SetMax(0);
        b.SetMin(-100);
        a.SetFocus();
        b.SetFocus();
        a.SetFocus();
    };
    modal::Script([&](ModalRequest&) {
        b.SetFocus();
        b.SetPosition(-80);
        b.SetPosition(-10);  // where it already is: no change
        return mrOk;
    });
    form.ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "enter a", "exit a", "enter b",
                                             "change b -80", "change b -10"}));
}
