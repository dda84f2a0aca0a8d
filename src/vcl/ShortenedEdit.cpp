/*
 * Draws the text of a line edit shortened when it is wider than the room inside it, and leaves the
 * text itself alone. Each editor from NewLineEdit can do so, but starts with this off until
 * ShortenLongText turns it on for one edit. Shown works out the string for both the painting and
 * ShownText, so what a caller reads is what is drawn.
 */
#include "vcl/ShortenedEdit.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "vcl/Charset.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

QString Shortened(const QString& text, const QFontMetrics& metrics, int width, QChar separator) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The names between the first and the last two give way, the first first; then the middle of what is left.
    QString shorter = text;
    if (!separator.isNull()) {
        const QStringList parts = text.split(separator);
        // The first name and the last two stay. "a-b-c-d-e" is tried as "a-…-c-d-e", then as
        // "a-…-d-e"; with three names or fewer nothing can be dropped and the loop does not run.
        for (qsizetype dropped = 1; dropped + 2 < parts.size(); ++dropped) {
            shorter = parts.front() + separator + QChar(0x2026) + separator + parts.mid(dropped + 1).join(separator);
            if (metrics.horizontalAdvance(shorter) <= width)
                return shorter;
        }
    }
    return metrics.elidedText(shorter, Qt::ElideMiddle, width);
}

class ShorteningLineEdit : public QLineEdit {
public:
    bool shorten = false;
    QChar separator;

    // The text drawn now, and where.
    QString Shown(QRect* where = nullptr) const {
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        const QMargins m = textMargins();
        // Inside the frame, the text margins and the line edit's own 2-pixel margin.
        const QRect room = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &opt, this)
                               .adjusted(m.left() + 2, m.top(), -m.right() - 2, -m.bottom());
        if (where)
            *where = room;
        // A password keeps its mask, and an edit being typed into needs Qt's own cursor and
        // scrolling, so neither is shortened.
        if (!shorten || echoMode() != QLineEdit::Normal || (hasFocus() && !isReadOnly()))
            return displayText();
        return Shortened(displayText(), fontMetrics(), room.width(), separator);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QRect room;
        const QString shown = Shown(&room);
        if (shown == displayText()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &painter, this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
};

}  // namespace

QLineEdit* NewLineEdit() {
    return new ShorteningLineEdit;
}

void ShortenLongText(TEdit& edit, char separator) {
    if (auto* e = dynamic_cast<ShorteningLineEdit*>(edit.Editor())) {
        e->shorten = true;
        // Through unsigned char, so that a byte from 0x80 up does not turn negative and become
        // another character.
        e->separator = separator ? QChar(static_cast<char16_t>(static_cast<unsigned char>(separator))) : QChar();
        e->update();
    }
}

bool ShortensLongText(const QLineEdit* edit) {
    const auto* e = dynamic_cast<const ShorteningLineEdit*>(edit);
    return e && e->shorten;
}

std::string ShownText(const TEdit& edit) {
    const auto* e = dynamic_cast<const ShorteningLineEdit*>(edit.Editor());
    return e ? FromQString(e->Shown()) : edit.Text();
}

}  // namespace vcl
