#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <utility>
#include <vector>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"

using namespace vcl;

namespace {

void PressKey(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

// A mouse click (or double click) in a list's viewport, where Qt delivers the list's mouse events.
void ClickRow(QListWidget* list, int row, bool twice = false) {
    QWidget* vp = list->viewport();
    QPointF p = list->visualItemRect(list->item(row)).center();
    QPointF g = vp->mapToGlobal(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
    if (twice) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &dbl);
        QApplication::sendEvent(vp, &release);
    }
}

// A click on the check box of a check list's row (at the left of the row, where the style draws it).
void ClickBox(QListWidget* list, int row) {
    QWidget* vp = list->viewport();
    const QRect r = list->visualItemRect(list->item(row));
    const QPointF p(r.left() + 9, r.center().y());
    const QPointF g = vp->mapToGlobal(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
}

struct Counter {
    int n = 0;
    TNotifyEvent Handler() {
        return [this](TObject*) { ++n; };
    }
};

void AddAll(TStrings& s, std::initializer_list<const char*> items) {
    for (const char* i : items)
        s.Add(i);
}

}  // namespace

class ListControls : public PelagorTest {};

TEST_F(ListControls, ComboChangeFiresOnTheUsersActionsOnly) {
    TForm form;
    TComboBox combo(&form);
    AddAll(combo.Items(), {"F000", "F010", "F020"});
    Counter changes, clicks;
    combo.OnChange = changes.Handler();
    combo.OnClick = clicks.Handler();
    form.Show();
    combo.SetItemIndex(1);
    combo.SetText("F999");
    combo.Items().Add("F030");
    combo.Items().Delete(0);
    QApplication::processEvents();
    EXPECT_EQ(changes.n, 0);
    EXPECT_EQ(clicks.n, 0);

    combo.SetItemIndex(0);
    QApplication::processEvents();
    PressKey(combo.Combo(), Qt::Key_Down);  // the user picks the next item
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(combo.Text(), "F020");
    EXPECT_EQ(changes.n, 1);
    EXPECT_EQ(clicks.n, 1);
    PressKey(combo.Combo()->lineEdit(), Qt::Key_unknown, QStringLiteral("x"));  // the user types
    EXPECT_EQ(combo.Text(), "F020x");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(changes.n, 2);

    // With OnSelect a pick fires it instead of OnChange.
    Counter selects;
    combo.OnSelect = selects.Handler();
    PressKey(combo.Combo(), Qt::Key_Up);
    EXPECT_EQ(selects.n, 1);
    EXPECT_EQ(changes.n, 2);
}

TEST_F(ListControls, ComboTextFollowsItsStyle) {
    TForm form;
    TComboBox combo(&form);
    combo.SetSorted(true);
    AddAll(combo.Items(), {"mhg", "bar", "atm"});
    EXPECT_EQ(combo.Items()[0], "atm");

    combo.SetText("bar");  // editable: the item equal to the text is the current one
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SetText("Bar");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "Bar");

    combo.SetStyle(csDropDownList);  // a list: its text is the selected item's, letter case ignored
    combo.SetText("MHG");
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(combo.Text(), "mhg");
    combo.SetText("psi");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");

    combo.SetStyle(csDropDown);
    combo.SetItemIndex(0);
    combo.Items().Clear();  // emptying the list empties the text
    EXPECT_EQ(combo.Text(), "");
    combo.SetCharCase(ecUpperCase);
    combo.SetSorted(false);
    combo.Items().Add("Grotta");
    combo.SetText("secca");
    EXPECT_EQ(combo.Items()[0], "GROTTA");
    EXPECT_EQ(combo.Text(), "SECCA");

    combo.SetDropDownCount(20);
    form.Show();
    EXPECT_EQ(combo.Combo()->maxVisibleItems(), 20);
    EXPECT_EQ(combo.Combo()->currentText(), QStringLiteral("SECCA"));
}

TEST_F(ListControls, ListClickFiresOnTheUsersActionsOnly) {
    TForm form;
    TListBox list(&form);
    AddAll(list.Items(), {"Rossi", "Bianchi", "Verdi"});
    Counter clicks, doubles;
    list.OnClick = clicks.Handler();
    list.OnDblClick = doubles.Handler();
    form.Show();
    list.SetItemIndex(2);
    list.Items().Insert(0, "Neri");
    QApplication::processEvents();
    EXPECT_EQ(clicks.n, 0);
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(list.List()->currentRow(), 3);

    ClickRow(list.List(), 1);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks.n, 1);
    ClickRow(list.List(), 1);  // the selected item again is a click too
    EXPECT_EQ(clicks.n, 2);
    PressKey(list.List(), Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(clicks.n, 3);
    ClickRow(list.List(), 0, true);
    EXPECT_EQ(doubles.n, 1);
    EXPECT_EQ(clicks.n, 4);
}

TEST_F(ListControls, ItemStateFollowsTheItemsThroughEveryEdit) {
    TForm form;
    TCheckListBox list(&form);
    AddAll(list.Items(), {"c", "a", "d"});
    list.SetItemIndex(0);
    list.SetChecked(0, true);
    list.SetItemEnabled(2, false);

    list.Items().Insert(0, "b");  // the current and the checked item move down
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(list.Checked(1));
    EXPECT_FALSE(list.ItemEnabled(3));
    list.Items().Delete(0);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_TRUE(list.Checked(0));
    list.SetSorted(true);  // sorting carries each item's state along
    EXPECT_EQ(list.Items()[1], "c");
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(list.Checked(1));
    EXPECT_FALSE(list.ItemEnabled(2));
    list.Items().Delete(1);  // deleting the current item leaves none
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_FALSE(list.Checked(0));
    EXPECT_FALSE(list.Checked(1));

    list.SetChecked(0, true);
    // Reloading the same lines starts them afresh, as the classic list does.
    std::string path = WriteText(Scratch("list.txt"), "a\r\nd\r\n");
    ASSERT_TRUE(list.Items().LoadFromFile(path));
    EXPECT_FALSE(list.Checked(0));
    EXPECT_TRUE(list.ItemEnabled(1));
    EXPECT_THROW(list.Checked(2), StringListError);
}

TEST_F(ListControls, CheckListClickCheckFiresOnTheUsersToggleOnly) {
    TForm form;
    TCheckListBox list(&form);
    AddAll(list.Items(), {"profilo.gfs", "registro.log"});
    Counter checks;
    list.OnClickCheck = checks.Handler();
    list.SetChecked(1, true);
    list.SetItemEnabled(0, false);
    form.Show();
    EXPECT_EQ(list.List()->item(1)->checkState(), Qt::Checked);
    EXPECT_FALSE(list.List()->item(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(checks.n, 0);

    list.List()->item(1)->setCheckState(Qt::Unchecked);  // what the view does on the user's click
    EXPECT_FALSE(list.Checked(1));
    EXPECT_EQ(checks.n, 1);
}

// The handlers act on ItemIndex: the box ticked or unticked, by a click on it (which Qt's view does not select)
// or by the view on its own, is the item selected when OnClickCheck comes, as a click on a check box selects its
// item in the classic list; a click's OnClick comes after it.
TEST_F(ListControls, ATickedBoxIsTheItemIndexWhenOnClickCheckComes) {
    TForm form;
    TCheckListBox list(&form);
    list.SetBounds(0, 0, 200, 120);
    AddAll(list.Items(), {"Actinia equina", "Aglaophenia pluma", "Anthias anthias", "Apogon imberbis"});
    std::vector<std::pair<int, bool>> told;  // ItemIndex and its mark at each OnClickCheck
    std::vector<std::string> events;
    list.OnClickCheck = [&](TObject*) {
        told.emplace_back(list.ItemIndex(), list.Checked(list.ItemIndex()));
        events.push_back("check " + std::to_string(list.ItemIndex()));
    };
    list.OnClick = [&](TObject*) { events.push_back("click " + std::to_string(list.ItemIndex())); };
    list.SetItemIndex(3);
    form.Show();
    QApplication::processEvents();

    // Each action as the user makes it, the list shown again between them.
    ClickBox(list.List(), 0);
    QApplication::processEvents();
    list.List()->item(2)->setCheckState(Qt::Checked);
    QApplication::processEvents();
    ClickBox(list.List(), 0);
    QApplication::processEvents();
    list.List()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{0, true}, {2, true}, {0, false}, {1, true}}));
    EXPECT_EQ(list.ItemIndex(), 1);
    QApplication::processEvents();
    EXPECT_EQ(list.List()->currentRow(), 1) << "the widget shows the item selected";
    EXPECT_FALSE(list.Checked(0));
    EXPECT_TRUE(list.Checked(2));
    EXPECT_FALSE(list.Checked(3));
    ClickBox(list.List(), 1);  // the selected item's own box
    EXPECT_FALSE(list.Checked(1));
    EXPECT_EQ(events, (std::vector<std::string>{"check 0", "click 0", "check 2", "check 0", "click 0", "check 1",
                                                "check 1", "click 1"}));
}

TEST_F(ListControls, MultiSelectKeepsASelectionPerItem) {
    TForm form;
    TListBox list(&form);
    AddAll(list.Items(), {"a", "b", "c", "d"});
    EXPECT_EQ(list.SelCount(), -1);  // a single-selection list has no count, as the classic one
    list.SetSelected(2, true);
    EXPECT_EQ(list.ItemIndex(), 2);
    list.SetMultiSelect(true);
    list.SetSelected(0, true);
    list.SetSelected(3, true);
    EXPECT_EQ(list.SelCount(), 2);
    Counter clicks;
    list.OnClick = clicks.Handler();
    form.Show();
    EXPECT_TRUE(list.List()->item(3)->isSelected());
    list.List()->item(1)->setSelected(true);  // the user extends the selection
    EXPECT_TRUE(list.Selected(1));
    EXPECT_EQ(list.SelCount(), 3);
    EXPECT_EQ(clicks.n, 1);
    list.Items().Delete(0);
    EXPECT_TRUE(list.Selected(0));
    EXPECT_FALSE(list.Selected(1));
    EXPECT_EQ(list.SelCount(), 2);
}

TEST_F(ListControls, HiddenListsNeverTouchTheirWidgetsUntilShown) {
    TForm form;
    TListBox list(&form);
    list.SetSorted(true);
    TComboBox combo(&form);
    list.Hide();
    combo.Hide();
    form.Show();
    for (int i = 999; i >= 0; --i) {
        list.Items().Add("sub " + std::to_string(1000 + i));
        combo.Items().Add("sub " + std::to_string(i));
    }
    QApplication::processEvents();
    EXPECT_EQ(list.List()->count(), 0);
    EXPECT_EQ(combo.Combo()->count(), 0);
    EXPECT_EQ(list.WidgetUpdates() + combo.WidgetUpdates(), 0);
    EXPECT_EQ(list.Items()[0], "sub 1000");

    list.Show();
    combo.Show();
    EXPECT_EQ(list.List()->count(), 1000);
    EXPECT_EQ(list.List()->item(999)->text(), QStringLiteral("sub 1999"));
    EXPECT_EQ(combo.Combo()->count(), 1000);
    EXPECT_EQ(list.WidgetUpdates(), 1);
}

TEST_F(ListControls, TopIndexAndItemAtPos) {
    TForm form;
    TListBox list(&form);
    list.SetBounds(0, 0, 120, 100);
    for (int i = 0; i < 50; ++i)
        list.Items().Add("riga " + std::to_string(i));
    list.SetTopIndex(20);
    form.Show();
    EXPECT_EQ(list.TopIndex(), 20);
    QRect first = list.List()->visualItemRect(list.List()->item(20));
    EXPECT_EQ(list.ItemAtPos(first.center().x(), first.center().y(), true), 20);
    list.Items().Clear();
    AddAll(list.Items(), {"a", "b"});
    EXPECT_EQ(list.ItemAtPos(5, 90, true), -1);  // below the last item
    EXPECT_EQ(list.ItemAtPos(5, 90, false), 2);
}

// A combo box's editor is made when the box is first shown or its widget is asked for, and its drop-down list
// when it first drops down (the list takes the box's font then). Boxes whose editor and list were made at once,
// as every box's were, must look and hold the same after the same settings, before and after showing.
TEST_F(ListControls, ACombosEditorAndListMadeWhenNeededMatchOnesMadeAtOnce) {
    struct Boxes {
        TForm form;
        TComboBox editable{&form}, list{&form}, styled{&form}, listed{&form};
        std::vector<TComboBox*> All() { return {&editable, &list, &styled, &listed}; }
        explicit Boxes(bool atOnce) {
            if (atOnce) {
                for (TComboBox* c : All())
                    c->Combo()->view();
            }
            form.SetBounds(0, 0, 320, 130);
            int y = 4;
            for (TComboBox* c : All()) {
                c->Widget()->setFocusPolicy(Qt::NoFocus);  // only one of the two windows can hold the focus
                c->SetBounds(8, y, 160, 22);
                y += 30;
                AddAll(c->Items(), {"Aria", "Nitrox 32", "Trimix 18/45", "Ossigeno puro"});
                c->Font().SetName("Arial");
                c->Font().SetHeight(11);
            }
            editable.SetText("Nitrox 3");
            list.SetStyle(csDropDownList);
            list.SetItemIndex(2);
            styled.Font().SetColor(clRed);
            styled.SetColor(clYellow);
            styled.Font().SetHeight(13);
            styled.Font().SetStyle(fsBold);
            styled.SetText("Trimix");
            listed.SetStyle(csDropDownList);  // to a list and back, before it was ever shown
            listed.SetStyle(csDropDown);
            listed.SetItemIndex(3);
        }
    };
    Boxes late(false), atOnce(true);
    auto compare = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(late.form.ClientWidget()->grab().toImage(), atOnce.form.ClientWidget()->grab().toImage());
        auto a = late.All(), b = atOnce.All();
        for (size_t i = 0; i < a.size(); ++i) {
            QComboBox* x = a[i]->Combo();
            QComboBox* y = b[i]->Combo();
            EXPECT_EQ(x->isEditable(), y->isEditable()) << i;
            EXPECT_EQ(x->currentText(), y->currentText()) << i;
            EXPECT_EQ(x->font(), y->font()) << i;
            EXPECT_EQ(x->palette(), y->palette()) << i;
            ASSERT_EQ(!x->lineEdit(), !y->lineEdit()) << i;
            if (x->lineEdit()) {
                EXPECT_EQ(x->lineEdit()->text(), y->lineEdit()->text()) << i;
                EXPECT_EQ(x->lineEdit()->isVisible(), y->lineEdit()->isVisible()) << i;
                EXPECT_EQ(x->lineEdit()->font(), y->lineEdit()->font()) << i;
                EXPECT_EQ(x->lineEdit()->palette(), y->lineEdit()->palette()) << i;
                EXPECT_EQ(x->lineEdit()->geometry(), y->lineEdit()->geometry()) << i;
                EXPECT_FALSE(x->lineEdit()->completer()) << i;
            }
        }
    };
    late.form.Show();
    atOnce.form.Show();
    QApplication::processEvents();
    compare("shown");

    // Dropped down: the list has the box's font and lays out its rows alike.
    for (Boxes* boxes : {&late, &atOnce}) {
        boxes->styled.Combo()->showPopup();
        boxes->list.Combo()->showPopup();
    }
    for (auto [x, y] : {std::pair{&late.styled, &atOnce.styled}, std::pair{&late.list, &atOnce.list}}) {
        QAbstractItemView* vx = x->Combo()->view();
        QAbstractItemView* vy = y->Combo()->view();
        EXPECT_EQ(vx->font(), x->Combo()->font());
        EXPECT_EQ(vx->font(), vy->font());
        EXPECT_EQ(vx->parentWidget()->geometry().size(), vy->parentWidget()->geometry().size());
        EXPECT_EQ(vx->visualRect(vx->model()->index(3, 0)), vy->visualRect(vy->model()->index(3, 0)));
        x->Combo()->hidePopup();
        y->Combo()->hidePopup();
    }

    // Settings after the first showing reach them alike.
    for (Boxes* boxes : {&late, &atOnce}) {
        boxes->styled.Font().SetColor(clBlue);
        boxes->styled.SetColor(clWhite);
        boxes->editable.Font().SetName("Courier New");
        boxes->listed.SetStyle(csDropDownList);
        boxes->list.SetStyle(csDropDown);
        boxes->list.SetText("Elio");
    }
    QApplication::processEvents();
    compare("changed");
}

// A list in columns fills the first column top to bottom, then the next, each a third of the width, and follows a
// change of width.
TEST_F(ListControls, ItemsInColumnsFillEachColumnDownBeforeTheNext) {
    TForm form;
    TListBox list(&form);
    list.SetBounds(0, 0, 306, 120);
    for (int n = 0; n < 40; ++n)
        list.Items().Add("Item " + std::to_string(100 + n));
    list.SetColumns(3);
    form.Show();
    QApplication::processEvents();
    QListWidget* w = list.List();
    const int columnWidth = w->contentsRect().width() / 3;
    EXPECT_EQ(w->visualItemRect(w->item(0)).left(), 0);
    EXPECT_GT(w->visualItemRect(w->item(1)).top(), w->visualItemRect(w->item(0)).top());
    int firstOfSecond = 1;
    while (firstOfSecond < 40 && w->visualItemRect(w->item(firstOfSecond)).left() == 0)
        ++firstOfSecond;
    ASSERT_LT(firstOfSecond, 40);
    EXPECT_EQ(w->visualItemRect(w->item(firstOfSecond)).left(), columnWidth);
    EXPECT_EQ(w->visualItemRect(w->item(firstOfSecond)).top(), w->visualItemRect(w->item(0)).top());

    list.SetWidth(456);
    QApplication::processEvents();
    EXPECT_EQ(w->visualItemRect(w->item(firstOfSecond)).left(), w->contentsRect().width() / 3);
    list.SetColumns(0);
    QApplication::processEvents();
    EXPECT_EQ(w->visualItemRect(w->item(firstOfSecond)).left(), 0);
}
