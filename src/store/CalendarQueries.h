#pragma once
// The calendar's queries: the month and day numbers the month view marks,
// and the rows a day holds. They are written for the store's own forms and
// indexes (a due date the store wrote is read by its month and day alone,
// from their index); the calendar makes its marks and its entries of them.
#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class Database;

namespace CalendarQueries {

struct MonthDay {
    int month;
    int day;
    bool operator==(const MonthDay &) const = default;
};

// A month and day that some year has (29 February counts; 31 April does not).
bool isDayOfTheYear(int month, int day);

// Each distinct pair of the calendar items' Month and Day fields, read from
// their index alone, each value as a recordset reads it (either may be
// empty or no number at all).
QVector<QPair<QVariant, QVariant>> itemMonthDays(Database &db);

struct DueDates {
    // The month and day of the due dates in the form the store writes (a
    // date, or a date with a time of day), each once, in the order of the
    // year, read from their index whatever the number of rows; only those of
    // a real date (the 29th of February only when a leap year has it).
    QVector<MonthDay> written;
    // Each distinct due date in any other form (another program may write
    // them so), as a recordset reads it.
    QVariantList others;
};
DueDates dueDates(Database &db);

// The rows of a day, each kind in the order it was stored. A date counts
// whatever time of day is stored with it.
struct Item {
    QVariant time;
    QString text;
    QVariant details;
};
QVector<Item> itemsOn(Database &db, const QDate &date);

// Work due that day with the times its class meets: the class's fields
// `fromField` and `toField` ("MondayFrom", "MondayTo"), Null when the work
// has no class or its class is gone.
struct Due {
    QString title;
    QVariant from;
    QVariant to;
};
QVector<Due> dueOn(Database &db, const QDate &date, const QString &fromField, const QString &toField);

// The details of the day's to-dos.
QStringList todosOn(Database &db, const QDate &date);

} // namespace CalendarQueries
