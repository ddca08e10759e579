#include "MonthMarks.h"

#include "platform/DateText.h"

#include <QDate>
#include <cmath>

namespace MonthMarks {

std::optional<MonthDay> ofItem(const QVariant &month, const QVariant &day)
{
    if (month.isNull() || day.isNull() || !month.isValid() || !day.isValid())
        return std::nullopt;
    bool okMonth = false, okDay = false;
    const double m = month.toDouble(&okMonth);
    const double d = day.toDouble(&okDay);
    if (!okMonth || !okDay || !std::isfinite(m) || !std::isfinite(d) || std::fabs(m) > 100 || std::fabs(d) > 100)
        return std::nullopt;
    const MonthDay md{static_cast<int>(std::trunc(m)), static_cast<int>(std::trunc(d))};
    if (!isDayOfTheYear(md.month, md.day))
        return std::nullopt;
    return md;
}

std::optional<MonthDay> ofDueDate(const QVariant &dateDue)
{
    const auto d = DateText::toDate(dateDue);
    if (!d || !d->isValid())
        return std::nullopt;
    return MonthDay{d->month(), d->day()};
}

QVector<MonthDay> ofItems(Database &db)
{
    QVector<MonthDay> out;
    // A pair with an empty half marks nothing.
    for (const auto &[month, day] : CalendarQueries::itemMonthDays(db))
        if (const auto md = ofItem(month, day))
            out << *md;
    return out;
}

QVector<MonthDay> ofDueDates(Database &db)
{
    const CalendarQueries::DueDates due = CalendarQueries::dueDates(db);
    QVector<MonthDay> out = due.written;
    // A date in another form marks the day the store's reading of it gives.
    for (const QVariant &date : due.others)
        if (const auto md = ofDueDate(date))
            out << *md;
    return out;
}

} // namespace MonthMarks
