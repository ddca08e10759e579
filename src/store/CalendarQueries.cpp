#include "CalendarQueries.h"

#include "Database.h"
#include "Recordset.h"
#include "Schema.h"
#include "Values.h"

#include <QHash>
#include <optional>

namespace CalendarQueries {

bool isDayOfTheYear(int month, int day) { return QDate(2000, month, day).isValid(); }

QVector<QPair<QVariant, QVariant>> itemMonthDays(Database &db)
{
    QVector<QPair<QVariant, QVariant>> out;
    const Schema::Field *month = Schema::field(QStringLiteral("CalItems"), QStringLiteral("Month"));
    const Schema::Field *day = Schema::field(QStringLiteral("CalItems"), QStringLiteral("Day"));
    for (const QVector<QVariant> &pair : db.readRows(QStringLiteral("SELECT DISTINCT Month, Day FROM CalItems")).rows)
        out.push_back({Values::fromStorage(month, pair.at(0)), Values::fromStorage(day, pair.at(1))});
    return out;
}

DueDates dueDates(Database &db)
{
    DueDates out;
    // Each month and day the written dates hold is read once from their
    // index (substr(DateDue, 6, 5) over the dates of that form), by a walk
    // from one to the next.
    const QString written = Schema::storedDateCondition(QStringLiteral("DateDue"));
    const QString days = QStringLiteral("WITH RECURSIVE md(k) AS ("
                                        "SELECT min(substr(DateDue, 6, 5)) FROM Assignments WHERE %1 "
                                        "UNION ALL SELECT (SELECT min(substr(DateDue, 6, 5)) FROM Assignments "
                                        "WHERE %1 AND substr(DateDue, 6, 5) > md.k) FROM md WHERE md.k IS NOT NULL) "
                                        "SELECT k FROM md WHERE k IS NOT NULL")
                             .arg(written);
    for (const QVector<QVariant> &row : db.readRows(days).rows) {
        const QString monthDay = row.first().toString();
        const MonthDay md{monthDay.left(2).toInt(), monthDay.mid(3, 2).toInt()};
        if (!isDayOfTheYear(md.month, md.day))
            continue;
        if (md == MonthDay{2, 29}) {
            bool leap = false;
            const QString years = QStringLiteral("SELECT substr(DateDue, 1, 4) FROM Assignments WHERE %1 AND substr(DateDue, 6, 5) = '02-29'")
                                      .arg(written);
            for (const QVector<QVariant> &year : db.readRows(years).rows)
                leap = leap || QDate::isLeapYear(year.first().toInt());
            if (!leap)
                continue;
        }
        out.written << md;
    }
    auto rs = db.openRecordset(QStringLiteral("SELECT DISTINCT DateDue FROM Assignments WHERE NOT ") + written, Database::Snapshot);
    for (; !rs->isEOF(); rs->MoveNext())
        out.others << rs->value(QStringLiteral("DateDue"));
    rs->Close();
    return out;
}

QVector<Item> itemsOn(Database &db, const QDate &date)
{
    QVector<Item> out;
    auto items = db.openRecordset(QStringLiteral("SELECT * FROM CalItems WHERE date(ItemDate) = ? ORDER BY ID"),
                                  Database::Snapshot, {date.toString(Qt::ISODate)});
    for (; !items->isEOF(); items->MoveNext())
        out.push_back({items->value(QStringLiteral("ItemTime")), items->value(QStringLiteral("ItemText")).toString(),
                       items->value(QStringLiteral("ItemDetails"))});
    items->Close();
    return out;
}

QVector<Due> dueOn(Database &db, const QDate &date, const QString &fromField, const QString &toField)
{
    QVector<Due> out;
    auto due = db.openRecordset(QStringLiteral("SELECT * FROM Assignments WHERE date(DateDue) = ? ORDER BY ID"),
                                Database::Snapshot, {date.toString(Qt::ISODate)});
    // The class times, looked up once for each class the due work belongs
    // to; none when there is no such class.
    QHash<QString, std::optional<QPair<QVariant, QVariant>>> times;
    for (; !due->isEOF(); due->MoveNext()) {
        Due d{due->value(QStringLiteral("AssignmentTitle")).toString(), QVariant(), QVariant()};
        const QVariant classId = due->value(QStringLiteral("Class_ID"));
        if (!classId.isNull()) {
            const QString key = QString::number(classId.typeId()) + QLatin1Char(' ') + classId.toString();
            auto known = times.find(key);
            if (known == times.end()) {
                auto cls = db.openRecordset(QStringLiteral("SELECT * FROM Classes WHERE ID = ?"), Database::Snapshot, {classId});
                known = times.insert(key, cls->isEmpty() ? std::nullopt
                                                         : std::optional(qMakePair(cls->value(fromField), cls->value(toField))));
                cls->Close();
            }
            if (*known) {
                d.from = (*known)->first;
                d.to = (*known)->second;
            }
        }
        out.push_back(d);
    }
    due->Close();
    return out;
}

QStringList todosOn(Database &db, const QDate &date)
{
    QStringList out;
    auto todos = db.openRecordset(QStringLiteral("SELECT * FROM Tasks WHERE date(\"Date\") = ? ORDER BY TaskID"),
                                  Database::Snapshot, {date.toString(Qt::ISODate)});
    for (; !todos->isEOF(); todos->MoveNext())
        out << todos->value(QStringLiteral("Details")).toString();
    todos->Close();
    return out;
}

} // namespace CalendarQueries
