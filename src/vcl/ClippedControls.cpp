/*
 * Walks the controls of a form and lists those whose text needs more pixels than the widget leaves
 * for it. Collect goes down the control tree, Clipped picks the measure that suits the widget's
 * class, and TextWidth measures the text in the widget's own font. A form without a widget gives
 * an empty list.
 */
#include "vcl/ClippedControls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

#include "vcl/Charset.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {

// The width the text takes on screen, without its mnemonic marks.
int TextWidth(const QWidget& w, QString text) {
    // A doubled "&" stands for a real one, so it is parked as \x01 while the single marks are
    // removed: "&Save && Exit" is measured as "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QChar(u'&'));
    text.replace(QChar(u'\x01'), QChar(u'&'));
    int widest = 0;
    for (const QString& line : text.split(QChar(u'\n')))
        widest = std::max(widest, w.fontMetrics().horizontalAdvance(line));
    return widest;
}

// True when the widget's own text does not fit in it.
bool Clipped(const QWidget& w) {
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return false;
        return TextWidth(w, label->text()) > label->contentsRect().width();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&w))
        return !box->title().isEmpty() && TextWidth(w, box->title()) + 8 > box->width();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&w))
        return spin->minimumSizeHint().width() > spin->width();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (button->text().isEmpty())
            return false;
        int room = button->width();
        if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
            room -= w.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
                    w.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w);
        } else {
            // Two pixels are left free on each side, and an icon takes its width plus a gap of 4:
            // a button 80 wide with a 16-pixel icon has 80 - 4 - 20 = 56 for text.
            room -= 4;
            if (!button->icon().isNull())
                room -= button->iconSize().width() + 4;
        }
        return TextWidth(w, button->text()) > room;
    }
    return false;
}

// Needs a control that has a widget; the caller checks the form, and the loop checks each child
// before going into it.
void Collect(const TControl& control, std::vector<std::string>& clipped) {
    for (const TControl* child : control.Controls()) {
        const QWidget* w = child->Widget();
        // Visibility is asked relative to the window, so a form not yet shown can be checked too.
        // Skipping a hidden control skips its children with it.
        if (!w || !w->isVisibleTo(control.Widget()->window()))
            continue;
        if (Clipped(*w)) {
            const std::string name = child->Name().empty() ? w->metaObject()->className() : child->Name();
            clipped.push_back(name + " \"" + child->Caption() + "\"");
        }
        Collect(*child, clipped);
    }
}

}  // namespace

std::vector<std::string> ClippedControls(const TForm& form) {
    std::vector<std::string> clipped;
    if (form.Widget())
        Collect(form, clipped);
    return clipped;
}

}  // namespace vcl
