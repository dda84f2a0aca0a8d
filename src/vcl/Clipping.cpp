#include "vcl/Clipping.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <optional>

#include "vcl/Charset.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"
#include "vcl/DateTimeCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"
#include "vcl/PaintSurface.h"
#include "vcl/ShortenedEdit.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

struct Fit {
    QString text;
    int needed = 0;
    int actual = 0;
    bool Clipped() const { return needed > actual; }
};

int TextWidth(const QWidget* w, const QString& text) {
    return QFontMetrics(w->font()).size(Qt::TextShowMnemonic, text).width();
}

// The room a button leaves for its caption. A push button's caption may run over its margins but not over its
// bevel; a check box's or radio button's starts right of the indicator and ends at the widget's edge.
Fit ButtonFit(const QAbstractButton* b, QStyle::SubElement contents) {
    int needed = TextWidth(b, b->text());
    if (!b->icon().isNull())
        needed += b->iconSize().width() + 4;
    if (contents == QStyle::SE_PushButtonContents)
        return {b->text(), needed, b->width() - 4};
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect r = b->style()->subElementRect(contents, &opt, b);
    return {b->text(), needed, b->width() - r.left()};
}

// The text room of a one-line edit: its width less the frame, the text margins and the edit's own margin.
Fit LineEditFit(const QLineEdit* e, const QString& text) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QMargins m = e->textMargins();
    const int actual = e->width() - 2 * frame - m.left() - m.right() - 4;
    return {text, TextWidth(e, text), actual};
}

std::optional<Fit> Measure(const TControl* control, const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return std::nullopt;
        return Fit{label->text(), QFontMetrics(label->font()).size(0, label->text()).width(),
                   label->contentsRect().width() - 2 * std::max(0, label->margin())};
    }
    if (auto* check = qobject_cast<const QCheckBox*>(w))
        return check->text().isEmpty() ? std::nullopt
                                       : std::optional<Fit>(ButtonFit(check, QStyle::SE_CheckBoxContents));
    if (auto* radio = qobject_cast<const QRadioButton*>(w))
        return radio->text().isEmpty() ? std::nullopt
                                       : std::optional<Fit>(ButtonFit(radio, QStyle::SE_RadioButtonContents));
    if (auto* push = qobject_cast<const QPushButton*>(w))
        return push->text().isEmpty() ? std::nullopt
                                      : std::optional<Fit>(ButtonFit(push, QStyle::SE_PushButtonContents));
    if (auto* tool = qobject_cast<const QToolButton*>(w)) {
        if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly ||
            (tool->toolButtonStyle() != Qt::ToolButtonTextOnly && !tool->icon().isNull()))
            return std::nullopt;
        return Fit{tool->text(), TextWidth(tool, tool->text()), tool->width() - 6};
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // A password shows no text; an edit that shortens its text shows it within its box (and scrolls it
        // while it is typed into).
        if (edit->echoMode() != QLineEdit::Normal || ShortensLongText(edit))
            return std::nullopt;
        return LineEditFit(edit, edit->displayText());
    }
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
        // The picker's text sits in an inner edit beside the arrows or the drop-down button.
        auto* inner = spin->findChild<QLineEdit*>();
        if (!inner)
            return std::nullopt;
        Fit f = LineEditFit(inner, inner->displayText());
        f.actual = std::min(f.actual, inner->width() - 4);
        return f;
    }
    if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        if (group->title().isEmpty())
            return std::nullopt;
        // The caption starts a few pixels in from the left edge and needs as much room on its right.
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        opt.textAlignment = group->alignment();
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        const int inset = std::max(0, label.left());
        return Fit{group->title(), TextWidth(group, group->title()), group->width() - 2 * inset};
    }
    if (auto* panel = dynamic_cast<const TPanel*>(control)) {
        const QString text = ToQString(panel->Caption());
        if (text.isEmpty())
            return std::nullopt;
        // The caption is drawn inside the bevels.
        const int bevels = (panel->BevelOuter() != bvNone ? 1 : 0) + (panel->BevelInner() != bvNone ? 1 : 0);
        return Fit{text, TextWidth(w, text), w->width() - 2 * bevels - 2};
    }
    return std::nullopt;
}

// Where a one-line label's text stands in its parent (empty for no text or a wrapped or rich text).
QRect LabelTextRect(const QLabel* label) {
    if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return {};
    const QRect g = label->geometry();
    const int width = std::min(g.width(), QFontMetrics(label->font()).size(0, label->text()).width());
    int left = g.left();
    if (label->alignment() & Qt::AlignRight)
        left = g.right() + 1 - width;
    else if (label->alignment() & Qt::AlignHCenter)
        left = g.left() + (g.width() - width) / 2;
    return {left, g.top(), width, g.height()};
}

// Less the part of the widget that lies outside its parent or under a control that starts to its right on the
// same rows (a text running under an edit or a button cannot be read).
int VisibleWidth(const QWidget* w, int width) {
    const QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow())
        return width;
    const QRect g = w->geometry();
    int right = std::min(g.x() + g.width(), parent->width());
    for (const QObject* o : parent->children()) {
        auto* s = qobject_cast<const QWidget*>(o);
        if (!s || s == w || s->isHidden() || s->isWindow())
            continue;
        QRect r = s->geometry();
        if (auto* label = qobject_cast<const QLabel*>(s)) {
            // Another label's text on the same rows: two captions that run together read as one.
            r = LabelTextRect(label);
            if (r.isEmpty())
                continue;
        } else if (!qobject_cast<const QLineEdit*>(s) && !qobject_cast<const QAbstractButton*>(s) &&
                   !qobject_cast<const QAbstractSpinBox*>(s) && !qobject_cast<const QComboBox*>(s) &&
                   !s->property(kFieldProperty).toBool()) {
            continue;
        }
        if (r.bottom() < g.top() || r.top() > g.bottom() || r.left() <= g.left())
            continue;
        right = std::min(right, r.left());
    }
    return width - std::max(0, g.x() + g.width() - right);
}

std::string KindOf(const TControl* control, const QWidget* w) {
    if (!control->Name().empty())
        return control->Name();
    if (dynamic_cast<const TLabel*>(control))
        return "TLabel";
    if (dynamic_cast<const TBitBtn*>(control))
        return "TBitBtn";
    if (dynamic_cast<const TButton*>(control))
        return "TButton";
    if (dynamic_cast<const TSpeedButton*>(control))
        return "TSpeedButton";
    if (dynamic_cast<const TCheckBox*>(control))
        return "TCheckBox";
    if (dynamic_cast<const TRadioButton*>(control))
        return "TRadioButton";
    if (dynamic_cast<const TRadioGroup*>(control))
        return "TRadioGroup";
    if (dynamic_cast<const TEdit*>(control))
        return "TEdit";
    if (dynamic_cast<const TDateTimePicker*>(control))
        return "TDateTimePicker";
    if (dynamic_cast<const TGroupBox*>(control))
        return "TGroupBox";
    if (dynamic_cast<const TPanel*>(control))
        return "TPanel";
    if (dynamic_cast<const TStatusBar*>(control))
        return "TStatusBar";
    return FromQString(QString::fromLatin1(w->metaObject()->className()));
}

ClippedControl Entry(const std::string& name, const Fit& f) {
    return ClippedControl{name, FromQString(f.text), f.needed, f.actual};
}

// A control the user cannot see is not checked: one hidden (a tab sheet is hidden by its page control, not by the
// program) or lying wholly outside its parent, as a label below a window's bottom edge until the window grows.
bool Hidden(const TControl* control) {
    const QWidget* w = control->GeometryWidget();
    if (!w || (w->isHidden() && !dynamic_cast<const TTabSheet*>(control)))
        return true;
    const QWidget* parent = w->parentWidget();
    return parent && !w->isWindow() && !QRect(QPoint(0, 0), parent->size()).intersects(w->geometry());
}

template <class Visit>
void Walk(const TControl* control, bool isRoot, const Visit& visit) {
    if (!isRoot && Hidden(control))
        return;
    visit(control);
    for (const TControl* child : control->Controls())
        Walk(child, false, visit);
}

void Collect(const TControl* control, std::vector<ClippedControl>& out) {
    const QWidget* w = control->Widget();
    if (!w)
        return;
    const std::string kind = KindOf(control, w);
    if (auto* bar = dynamic_cast<const TStatusBar*>(control)) {
        // A panel's text is drawn inside its sunken frame, 8 pixels narrower than the panel.
        TStatusBar* b = const_cast<TStatusBar*>(bar);
        auto check = [&](int index, const std::string& text) {
            if (text.empty())
                return;
            const QString t = ToQString(text);
            Fit f{t, QFontMetrics(w->font()).horizontalAdvance(t), b->PanelRect(index).width() - 8};
            if (f.Clipped())
                out.push_back(Entry(kind + " panel " + std::to_string(index), f));
        };
        if (b->SimplePanel() || b->Panels().Count() == 0)
            check(-1, b->SimpleText());
        else
            for (int i = 0; i < b->Panels().Count(); ++i)
                check(i, b->Panels().Items(i)->Text());
        return;
    }
    if (auto* group = dynamic_cast<const TRadioGroup*>(control)) {
        TRadioGroup* g = const_cast<TRadioGroup*>(group);
        // The items are placed by the group's layout, which a window not yet shown has not run.
        const std::vector<QRadioButton*> buttons = g->Buttons();
        if (QLayout* layout = g->Widget()->layout())
            layout->activate();
        int index = 0;
        for (QRadioButton* button : buttons) {
            if (auto f = Measure(control, button); f && !button->isHidden()) {
                f->actual = VisibleWidth(button, f->actual);
                if (f->Clipped())
                    out.push_back(Entry(kind + " item " + std::to_string(index), *f));
            }
            ++index;
        }
    }
    if (auto f = Measure(control, w)) {
        f->actual = VisibleWidth(w, f->actual);
        if (f->Clipped())
            out.push_back(Entry(kind, *f));
    }
}

// How far `w` may reach to the right and to the left in its parent without covering a shown sibling that
// shares some of its rows.
std::pair<int, int> Room(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    int left = 0;
    int right = parent ? parent->width() : w->x() + w->width();
    if (!parent)
        return {left, right};
    const QRect g = w->geometry();
    for (const QObject* o : parent->children()) {
        auto* s = qobject_cast<const QWidget*>(o);
        if (!s || s == w || s->isHidden() || s->isWindow())
            continue;
        const QRect r = s->geometry();
        if (r.bottom() < g.top() || r.top() > g.bottom())
            continue;
        if (r.left() > g.left())
            right = std::min(right, r.left());
        else if (r.right() < g.right())
            left = std::max(left, r.right() + 1);
    }
    return {left, right};
}

}  // namespace

std::vector<ClippedControl> ClippedControls(const TControl& root) {
    SettlePendingLabels(root.Widget());
    std::vector<ClippedControl> out;
    Walk(&root, true, [&](const TControl* c) { Collect(c, out); });
    return out;
}

std::vector<std::string> ShownCaptions(const TControl& root) {
    std::vector<std::string> out;
    Walk(&root, true, [&](const TControl* c) {
        const QWidget* w = c->Widget();
        if (!w || c == &root)
            return;
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(w))
            text = label->textFormat() == Qt::RichText ? QString() : label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            text = button->text();
        else if (auto* group = qobject_cast<const QGroupBox*>(w))
            text = group->title();
        else if (auto* combo = qobject_cast<const QComboBox*>(w))
            text = combo->currentText();
        if (auto* bar = dynamic_cast<const TStatusBar*>(c)) {
            TStatusBar* b = const_cast<TStatusBar*>(bar);
            if (b->SimplePanel() || b->Panels().Count() == 0)
                text = ToQString(b->SimpleText());
            else
                for (int i = 0; i < b->Panels().Count(); ++i)
                    text += ToQString(b->Panels().Items(i)->Text()) + QStringLiteral(" ");
        }
        if (auto* sheet = dynamic_cast<const TTabSheet*>(c))
            text = ToQString(sheet->Caption());
        text = text.simplified();
        if (!text.isEmpty())
            out.push_back(c->Name().empty() ? FromQString(text) : c->Name() + " \"" + FromQString(text) + "\"");
    });
    return out;
}

namespace {

// A line as the editor lays it out: each tab reaches the next tab stop.
int LineWidth(const QFontMetrics& metrics, const QString& line, int tabWidth) {
    int x = 0;
    const QStringList cells = line.split(QLatin1Char('\t'));
    for (int i = 0; i < cells.size(); ++i) {
        x += metrics.horizontalAdvance(cells[i]);
        if (i + 1 < cells.size())
            x = tabWidth > 0 ? (x / tabWidth + 1) * tabWidth : x;
    }
    return x;
}

}  // namespace

int WidestTabCell(const TMemo& memo) {
    const QWidget* w = memo.Widget();
    if (!w)
        return 0;
    const QFontMetrics metrics(w->font());
    int widest = 0;
    const TStrings& lines = memo.Lines();
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringList cells = ToQString(lines[i]).split(QLatin1Char('\t'));
        // The last text of a line may run on: nothing after it is put out of line.
        int last = static_cast<int>(cells.size()) - 1;
        while (last > 0 && cells[last].isEmpty())
            --last;
        for (int c = 0; c < last; ++c)
            widest = std::max(widest, metrics.horizontalAdvance(cells[c]));
    }
    return widest;
}

TextSize MemoTextSize(const TMemo& memo) {
    const QWidget* w = memo.Widget();
    if (!w)
        return {};
    const QFontMetrics metrics(w->font());
    int widest = 0;
    const TStrings& lines = memo.Lines();
    for (int i = 0; i < lines.Count(); ++i)
        widest = std::max(widest, LineWidth(metrics, ToQString(lines[i]), memo.TabWidth()));
    QStyleOption opt;
    opt.initFrom(w);
    const int frame = 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, w);
    const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, &opt, w);
    // The document's own margin on each side, and a little room so that the last letter is not against the edge.
    const int margins = 2 * 4 + 4;
    // A line of the editor takes a pixel more than the font's line spacing.
    return {widest + frame + bar + margins, lines.Count() * (metrics.lineSpacing() + 1) + frame + bar + margins};
}

EmptyRoom EmptyRoomBeside(const TForm& form) {
    const QWidget* client = form.ClientWidget();
    if (!client || form.FormStyle() == fsMDIForm || form.OnPaint || form.Surface().HasPicture())
        return {};
    // A label that sizes itself to its text is measured as it shows.
    SettlePendingLabels(form.Widget());
    int right = 0;
    int bottom = 0;
    bool any = false;
    for (const TControl* child : form.Controls()) {
        const QWidget* w = child->GeometryWidget();
        if (Hidden(child) || w->parentWidget() != client)
            continue;
        any = true;
        right = std::max(right, w->geometry().right() + 1);
        bottom = std::max(bottom, w->geometry().bottom() + 1);
    }
    if (!any)
        return {};
    return {std::max(0, client->width() - right), std::max(0, client->height() - bottom)};
}

int TabsWidth(const TPageControl& pages) {
    const QTabBar* tabs = pages.TabBar();
    int width = 0;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            width += tabs->tabRect(i).width();
    return width;
}

bool TabBarScrolls(const TPageControl& pages) {
    const QTabBar* tabs = pages.TabBar();
    if (!tabs)
        return false;
    // The bar's own scroll buttons, shown only while it scrolls.
    for (const QToolButton* button : tabs->findChildren<const QToolButton*>(Qt::FindDirectChildrenOnly))
        if (!button->isHidden())
            return true;
    return false;
}

std::vector<const TPageControl*> ScrollingTabBars(const TControl& root) {
    std::vector<const TPageControl*> out;
    Walk(&root, true, [&](const TControl* c) {
        auto* pages = dynamic_cast<const TPageControl*>(c);
        if (pages && pages->TabBar() && TabBarScrolls(*pages) && TabsWidth(*pages) <= pages->Width())
            out.push_back(pages);
    });
    return out;
}

std::vector<ClippedControl> GrowClippedControls(TControl& root) {
    // The room a control may take is measured against its neighbours' real sizes.
    SettlePendingLabels(root.Widget());
    std::vector<TControl*> controls;
    Walk(&root, true, [&](const TControl* c) { controls.push_back(const_cast<TControl*>(c)); });
    for (TControl* c : controls) {
        if (c == &root || dynamic_cast<const TStatusBar*>(c) || c->Align() != alNone)
            continue;
        QWidget* w = c->GeometryWidget();
        if (!w || c->Widget() != w)
            continue;
        auto f = Measure(c, w);
        if (!f)
            continue;
        f->actual = VisibleWidth(w, f->actual);
        if (!f->Clipped())
            continue;
        const int missing = f->needed - f->actual;
        const auto [minLeft, maxRight] = Room(w);
        int left = c->Left();
        int width = c->Width();
        const int toRight = std::clamp(maxRight - (left + width), 0, missing);
        width += toRight;
        const int toLeft = std::clamp(left - minLeft, 0, missing - toRight);
        left -= toLeft;
        width += toLeft;
        if (width != c->Width())
            c->SetBounds(left, c->Top(), width, c->Height());
    }
    return ClippedControls(root);
}

}  // namespace vcl
