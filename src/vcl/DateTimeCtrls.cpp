#include "vcl/DateTimeCtrls.h"

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

QDateTime ToQDateTime(TDateTime value) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

TDateTime FromQDateTime(const QDateTime& moment) {
    TDateTime date = 0, time = 0;
    const QDate d = moment.date();
    const QTime t = moment.time();
    if (!TryEncodeDate(d.year(), d.month(), d.day(), date))
        return 0;
    TryEncodeTime(t.hour(), t.minute(), t.second(), t.msec(), time);
    return date + time;
}

// The index of the day number among the sections of a display format: Qt calls the weekday name a day section
// too, so it is told apart by its format ("d" or "dd", not "ddd" or "dddd"). -1 when the format has none.
int DayNumberIndex(const QString& format) {
    int index = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || !QStringLiteral("dMyhHmszaApPt").contains(c)) {
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == u'd' && run <= 2)
            return index;
        // "AP" and "ap" are one section.
        if ((c == u'A' || c == u'a') && i + run < format.size() && (format[i + run] == u'P' || format[i + run] == u'p'))
            ++run;
        i += run;
        ++index;
    }
    return -1;
}

// Selects the day number of a date, the first section otherwise.
void SelectDay(QDateTimeEdit& e) {
    if (e.sectionCount() == 0)
        return;
    const int day = DayNumberIndex(e.displayFormat());
    const int index = day >= 0 && day < e.sectionCount() ? day : 0;
    // Qt learns the section from the cursor's moves: where a date set by the program left the cursor already on
    // the day (after a longer weekday name), it would still take the weekday as the current section.
    if (e.sectionCount() > 1)
        e.setCurrentSectionIndex(index == 0 ? e.sectionCount() - 1 : 0);
    e.setCurrentSectionIndex(index);
    e.setSelectedSection(e.sectionAt(index));
}

// The day number and the weekday name step the whole date by days, as a date picker does: Qt would stop the day at
// the month's ends and the weekday at the locale's week ends (no Down on a Monday in Italian).
class DayStepEdit : public QDateTimeEdit {
public:
    void stepBy(int steps) override {
        if (currentSection() != DaySection) {
            QDateTimeEdit::stepBy(steps);
            return;
        }
        const QDate from = date();
        const qint64 room = steps < 0 ? minimumDate().daysTo(from) : from.daysTo(maximumDate());
        const qint64 days = std::clamp<qint64>(steps, -room, room);
        if (days == 0)
            return;
        const int index = currentSectionIndex();
        setDate(from.addDays(days));
        // The new date's text has its sections elsewhere (another weekday, one digit more): select it again.
        setCurrentSectionIndex(index);
        setSelectedSection(sectionAt(index));
    }

protected:
    StepEnabled stepEnabled() const override {
        if (currentSection() != DaySection)
            return QDateTimeEdit::stepEnabled();
        StepEnabled enabled;
        if (date() > minimumDate())
            enabled |= StepDownEnabled;
        if (date() < maximumDate())
            enabled |= StepUpEnabled;
        return enabled;
    }
    // The keyboard comes in on the day number, not on the weekday name before it (a click keeps its section).
    void focusInEvent(QFocusEvent* event) override {
        QDateTimeEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason && currentSection() == DaySection &&
            currentSectionIndex() != DayNumberIndex(displayFormat()))
            SelectDay(*this);
    }
};

}  // namespace

TDateTimePicker::TDateTimePicker(TControl* parent) : TControl(parent, new DayStepEdit) {
    QDateTimeEdit* e = Edit();
    e->setMinimumDate(QDate(1, 1, 1));
    e->setCalendarPopup(true);
    ApplyFormat();
    ShowValue();
    QObject::connect(e, &QDateTimeEdit::dateTimeChanged, EventContext(), [this](const QDateTime&) { UserChanged(); });
}

QDateTimeEdit* TDateTimePicker::Edit() const {
    return static_cast<QDateTimeEdit*>(widget_.data());
}

void TDateTimePicker::SelectDaySection() {
    if (QDateTimeEdit* e = Edit())
        SelectDay(*e);
}

void TDateTimePicker::SetKind(TDateTimeKind kind) {
    kind_ = kind;
    ApplyFormat();
}

void TDateTimePicker::SetNamesLanguage(int language) {
    static const QLocale::Language languages[3] = {QLocale::Italian, QLocale::English, QLocale::French};
    if (Edit() && language >= 0 && language <= 2)
        Edit()->setLocale(QLocale(languages[language]));
}

void TDateTimePicker::SetDateFormat(TDTDateFormat format) {
    dateFormat_ = format;
    ApplyFormat();
}

void TDateTimePicker::ApplyFormat() {
    QDateTimeEdit* e = Edit();
    if (!e)
        return;
    if (kind_ == dtkTime)
        e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    else
        e->setDisplayFormat(dateFormat_ == dfLong ? QStringLiteral("dddd d MMMM yyyy") : QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(kind_ == dtkDate);
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    value_ = value;
    ShowValue();
}

TDateTime TDateTimePicker::Date() const {
    return std::floor(value_);
}

void TDateTimePicker::SetDate(TDateTime date) {
    SetDateTime(std::floor(date) + Time());
}

TDateTime TDateTimePicker::Time() const {
    return value_ - std::floor(value_);
}

void TDateTimePicker::SetTime(TDateTime time) {
    SetDateTime(Date() + (time - std::floor(time)));
}

void TDateTimePicker::ShowValue() {
    if (QDateTimeEdit* e = Edit()) {
        QSignalBlocker block(e);
        e->setDateTime(ToQDateTime(value_));
    }
}

void TDateTimePicker::UserChanged() {
    const QDateTimeEdit* e = Edit();
    if (!e)
        return;
    const TDateTime shown = FromQDateTime(e->dateTime());
    // The widget shows whole milliseconds: a moment that rounds to what it shows has not been changed.
    if (std::fabs(shown - value_) * 86400000.0 < 0.5)
        return;
    value_ = shown;
    FireNotify(OnChange);
}

}  // namespace vcl
