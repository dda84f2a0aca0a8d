#include "vcl/DateTimeCtrls.h"

#include <QDateTimeEdit>
#include <QLocale>
#include <QSignalBlocker>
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

}  // namespace

TDateTimePicker::TDateTimePicker(TControl* parent) : TControl(parent, new QDateTimeEdit) {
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

void TDateTimePicker::SelectFirstSection() {
    if (QDateTimeEdit* e = Edit(); e && e->sectionCount() > 0) {
        e->setCurrentSectionIndex(0);
        e->setSelectedSection(e->sectionAt(0));
    }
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
