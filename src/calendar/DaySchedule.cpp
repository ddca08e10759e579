#include "DaySchedule.h"

#include "platform/DateText.h"
#include "platform/OneLine.h"
#include "store/CalendarQueries.h"

namespace DaySchedule {

QColor red() { return QColor(255, 0, 0); }

std::optional<ClassTimeFields> classTimeFields(const QString &weekday)
{
    // The order in which the weekday names are tried.
    static const char *const days[] = {"Monday", "Tuesday", "Wednesday", "Friday", "Saturday", "Sunday", "Thursday"};
    for (const char *day : days) {
        const QString name = QString::fromLatin1(day);
        if (weekday == name)
            return ClassTimeFields{name + QStringLiteral("From"), name + QStringLiteral("To")};
    }
    return std::nullopt;
}

DayEntry itemEntry(const QVariant &itemTime, const QString &text)
{
    DayEntry e;
    e.text = text;
    e.colour = red();
    if (const auto t = DateText::toTime(itemTime)) {
        e.start = *t;
        e.end = t->addSecs(60);
    } else {
        e.start = QTime(13, 0);
        e.end = QTime(13, 1);
    }
    return e;
}

std::optional<DayEntry> assignmentEntry(const QVariant &from, const QVariant &to, const QString &title)
{
    const auto start = DateText::toTime(from);
    const auto end = DateText::toTime(to);
    if (!start || !end)
        return std::nullopt;
    DayEntry e;
    e.text = title;
    e.colour = red();
    e.start = *start;
    e.end = (*start == QTime(0, 0) && *end == QTime(0, 0)) ? QTime(0, 30) : *end;
    return e;
}

DayEntry todoEntry(const QString &details)
{
    DayEntry e;
    e.text = QStringLiteral("(To-Do) ") + details;
    e.start = QTime(0, 0);
    e.end = QTime(1, 0);
    return e;
}

bool describes(const QString &details) { return !oneLine(details).trimmed().isEmpty(); }

Content build(Database &db, const QDate &date)
{
    Content content;
    for (const CalendarQueries::Item &item : CalendarQueries::itemsOn(db, date)) {
        if (item.text.isEmpty())
            continue;
        content.entries.push_back(itemEntry(item.time, item.text));
        if (DateText::toTime(item.time) && !item.details.isNull())
            content.details = item.details.toString();
    }
    if (const std::optional<ClassTimeFields> fields = classTimeFields(DateText::weekdayName(date))) {
        for (const CalendarQueries::Due &due : CalendarQueries::dueOn(db, date, fields->from, fields->to)) {
            if (due.title.isEmpty())
                continue;
            if (auto e = assignmentEntry(due.from, due.to, due.title))
                content.entries.push_back(*e);
        }
    }
    for (const QString &details : CalendarQueries::todosOn(db, date))
        if (describes(details))
            content.entries.push_back(todoEntry(details));
    return content;
}

} // namespace DaySchedule
