#include "TestEnv.h"

#include "store/CalendarQueries.h"
#include "store/Database.h"

using namespace TestEnv;

namespace {

// A value as "type text", so that a date read as a date is told from a text.
QString shown(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDate)
        return QStringLiteral("date ") + v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QTime)
        return QStringLiteral("time ") + v.toTime().toString(QStringLiteral("HH:mm"));
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(v.typeName()), v.toString());
}

QString monthDays(const QVector<CalendarQueries::MonthDay> &days)
{
    QStringList out;
    for (const CalendarQueries::MonthDay &md : days)
        out << QStringLiteral("%1/%2").arg(md.month).arg(md.day);
    return out.join(QStringLiteral(", "));
}

// The work due that day, each as "title from-to".
QStringList dueOn(Database &db, const QDate &date, const QString &from, const QString &to)
{
    QStringList out;
    for (const CalendarQueries::Due &d : CalendarQueries::dueOn(db, date, from, to))
        out << QStringLiteral("%1 %2-%3").arg(d.title, shown(d.from), shown(d.to));
    return out;
}

void addDue(const QVariant &dateDue, const QString &title = QStringLiteral("Work"), const QVariant &classId = 1)
{
    exec("INSERT INTO Assignments (Class_ID, AssignmentTitle, DateDue) VALUES (?, ?, ?)", {classId, title, dateDue});
}

void addItem(const QVariant &date, const QVariant &time, const QString &text, const QVariant &details = QVariant(),
             const QVariant &month = QVariant(), const QVariant &day = QVariant())
{
    exec("INSERT INTO CalItems (ItemDate, ItemTime, ItemText, ItemDetails, Month, Day) VALUES (?, ?, ?, ?, ?, ?)",
         {date, time, text, details, month, day});
}

} // namespace

// The calendar's queries of the store, each over rows written in the
// store's own forms and in others that another program may write.
class CalendarQueriesTest : public TestCase
{
    Q_OBJECT
private Q_SLOTS:
    // Due dates the store wrote give their month and day, each once, in the
    // order of the year, when they name a real day; every other form is
    // handed on as read, each distinct value once.
    void dueDatesByMonthAndDay()
    {
        createDatabase();
        for (const char *date : {"2026-10-08", "2025-10-08", "2026-11-02 08:00:00", "2026-01-15", "2023-02-29", "2026-02-30",
                                 "2026-13-01", "2026-07-01 25:00:00", "10/15/2025", "10/15/2025", "0000-01-05", "2026-04-31"})
            addDue(QString::fromLatin1(date));
        addDue(QVariant());
        auto db = Database::open(databasePath());
        const CalendarQueries::DueDates due = CalendarQueries::dueDates(*db);
        // The 29th of February of 2023 is no day; 30 February, month 13 and
        // 31 April are none in any year.
        QCOMPARE(monthDays(due.written), QString("1/15, 10/8, 11/2"));
        QStringList others;
        for (const QVariant &v : due.others)
            others << shown(v);
        others.sort();
        QCOMPARE(others.join(", "), QString("QString 0000-01-05, QString 2026-07-01 25:00:00, date 2025-10-15"));

        // With a leap year among them, the 29th of February is a day.
        addDue("2024-02-29");
        QCOMPARE(monthDays(CalendarQueries::dueDates(*db).written), QString("1/15, 2/29, 10/8, 11/2"));
        db->close();
    }

    // Each distinct pair of the items' month and day, as read: an empty
    // half or a text stays as it is, for the calendar to judge.
    void itemMonthDaysEachOnce()
    {
        createDatabase();
        const QList<QPair<QVariant, QVariant>> pairs = {{3, 15}, {3, 15}, {4, QVariant()}, {"x", 2}, {5.5, 1}, {12, 31}, {3, 16}};
        for (const auto &[month, day] : pairs)
            addItem("2026-01-01", QVariant(), "Item", QVariant(), month, day);
        auto db = Database::open(databasePath());
        QStringList read;
        for (const auto &[month, day] : CalendarQueries::itemMonthDays(*db))
            read << shown(month) + " / " + shown(day);
        db->close();
        read.sort();
        QCOMPARE(read, (QStringList{"QString x / qlonglong 2", "double 5.5 / qlonglong 1", "qlonglong 12 / qlonglong 31",
                                    "qlonglong 3 / qlonglong 15", "qlonglong 3 / qlonglong 16", "qlonglong 4 / <null>"}));
    }

    // The rows of one day, whether a time is stored with its date or not,
    // each kind in the order stored; work due that day with the times its
    // class meets in the fields asked for.
    void theRowsOfADay()
    {
        createDatabase();
        const int sem = addSemester("Spring");
        const int biology = addClass(sem, "Biology");
        const int chemistry = addClass(sem, "Chemistry");
        exec("UPDATE Classes SET MondayFrom = '09:00:00', MondayTo = '09:50:00', TuesdayFrom = '13:00:00' WHERE ID = ?", {biology});
        exec("UPDATE Classes SET MondayFrom = '11:00:00', MondayTo = '12:00:00' WHERE ID = ?", {chemistry});
        addItem("2026-03-16", "14:15:00", "Dentist", "Bring the card");
        addItem("2026-03-17", "08:00:00", "Other day");
        addItem("2026-03-16 00:00:00", QVariant(), "Stored with a time");
        addItem("2026-03-15 23:59:59", "23:00:00", "The day before");
        addDue("2026-03-16", "Lab quiz", chemistry);
        addDue("2026-03-16 23:59:59", "Essay", biology);
        addDue("2026-03-16", "Orphan", 999);
        addDue("2026-03-16", "No class", QVariant());
        addDue("2026-03-17", "Tomorrow", biology);
        addDue("2026-03-16", "Sketch", biology);
        exec("INSERT INTO Tasks (\"Date\", Details) VALUES ('2026-03-16', 'Buy milk'), ('2026-03-17', 'Later'), "
             "('2026-03-16 07:00:00', 'Call home')");

        auto db = Database::open(databasePath());
        const QDate monday(2026, 3, 16);
        QStringList items;
        for (const CalendarQueries::Item &i : CalendarQueries::itemsOn(*db, monday))
            items << QStringLiteral("%1 | %2 | %3").arg(i.text, shown(i.time), shown(i.details));
        QCOMPARE(items, (QStringList{"Dentist | time 14:15 | QString Bring the card", "Stored with a time | <null> | <null>"}));

        QCOMPARE(dueOn(*db, monday, "MondayFrom", "MondayTo"), (QStringList{"Lab quiz time 11:00-time 12:00", "Essay time 09:00-time 09:50", "Orphan <null>-<null>",
                                   "No class <null>-<null>", "Sketch time 09:00-time 09:50"}));
        // The fields asked for are the ones read.
        QCOMPARE(dueOn(*db, monday, "TuesdayFrom", "TuesdayTo").mid(0, 2),
                 (QStringList{"Lab quiz <null>-<null>", "Essay time 13:00-<null>"}));

        QCOMPARE(CalendarQueries::todosOn(*db, monday), (QStringList{"Buy milk", "Call home"}));
        QCOMPARE(CalendarQueries::todosOn(*db, QDate(2026, 3, 18)), QStringList());
        db->close();
    }
};

TARVELA_TEST_CLASS(CalendarQueriesTest)
#include "tst_calendarqueries.moc"
