#include "Schema.h"

#include <QStringList>

namespace Schema {

QString quoted(const QString &text) { return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

namespace {
Field madeField(const char *name, Type type, const char *label, int length = 0)
{
    Field f{QString::fromLatin1(name), type, length};
    f.label = QString::fromUtf8(label);
    return f;
}
Field key(const char *name) { return madeField(name, Type::Long, "key"); }
Field lng(const char *name, const char *label) { return madeField(name, Type::Long, label); }
Field shrt(const char *name, const char *label) { return madeField(name, Type::Integer, label); }
Field dbl(const char *name, const char *label, double minimum, double maximum)
{
    Field f = madeField(name, Type::Double, label);
    f.minimum = minimum;
    f.maximum = maximum;
    return f;
}
Field date(const char *name, const char *label) { return madeField(name, Type::DateTime, label); }
Field yesno(const char *name, const char *label) { return madeField(name, Type::Boolean, label); }
Field text(const char *name, const char *label, int length = 255) { return madeField(name, Type::Text, label, length); }
Field memo(const char *name, const char *label) { return madeField(name, Type::Memo, label); }

Table madeTable(const char *name, const char *noun, const char *naming, QVector<Field> fields)
{
    return Table{QString::fromLatin1(name), std::move(fields), QString::fromLatin1(noun), QString::fromLatin1(naming)};
}

// The labels are the windows' captions for the fields, in small letters.
QVector<Table> build()
{
    return {
        madeTable("Assignments", "assignment", "AssignmentTitle",
              {key("ID"), lng("Class_ID", "class"), text("AssignmentType", "assignment type"), date("DateDue", "due date"),
               lng("MaxPointsPossible", "maximum points"), lng("ActualPoints", "points"), memo("Comments", "comments"),
               date("DateEntered", "date entered"), date("DateGraded", "date graded"),
               text("AssignmentTitle", "assignment title", 200), text("DocumentPath", "linked document", 255),
               yesno("Completed", "done")}),
        madeTable("AssignmentTypes", "assignment type", "AssignmentTypeText",
              {key("ID"), text("AssignmentTypeText", "assignment type", 50),
               memo("AssignmentTypeDescription", "assignment type's description")}),
        madeTable("CalItems", "calendar event", "ItemText",
              {key("ID"), date("ItemDate", "event's date"), date("ItemTime", "event's time"),
               yesno("AlarmEnabledAudio", "sound alarm"), yesno("AlarmEnabledNotice", "alarm"),
               lng("AlarmBefore", "alarm's lead time"), text("ItemText", "event's title"), shrt("Day", "event's day"),
               shrt("Month", "event's month"), shrt("Year", "event's year"), memo("ItemDetails", "event's details"),
               text("AlarmAudioFile", "alarm's sound file")}),
        madeTable("Classes", "class", "ClassName",
              {key("ID"), lng("Semester_ID", "semester"), date("StartDate", "class's start date"),
               date("EndDate", "class's end date"), lng("PointsPossible", "total possible points"),
               lng("Points_Grade_A", "minimum points for an A"), lng("Points_Grade_B", "minimum points for a B"),
               lng("Points_Grade_C", "minimum points for a C"), lng("Points_Grade_D", "minimum points for a D"),
               lng("Points_Grade_F", "minimum points for an F"), text("TeacherName", "teacher's name"),
               text("ClassName", "class name"), text("TeacherPhone", "teacher's phone number"), memo("ClassNotes", "class notes"),
               date("MondayFrom", "Monday start time"), date("MondayTo", "Monday end time"),
               date("TuesdayFrom", "Tuesday start time"), date("TuesdayTo", "Tuesday end time"),
               date("WednesdayFrom", "Wednesday start time"), date("WednesdayTo", "Wednesday end time"),
               date("ThursdayFrom", "Thursday start time"), date("ThursdayTo", "Thursday end time"),
               date("FridayFrom", "Friday start time"), date("FridayTo", "Friday end time"),
               date("SaturdayFrom", "Saturday start time"), date("SaturdayTo", "Saturday end time"),
               date("SundayFrom", "Sunday start time"), date("SundayTo", "Sunday end time"),
               text("TeacherEMail", "teacher's e-mail", 50), dbl("CreditHours", "credit hours", 0, MaxCreditHours),
               yesno("ClassClosed", "class closed"), text("FinalLetterGrade", "final letter grade", 50),
               yesno("AppliesToGPA", "applies to GPA")}),
        madeTable("Contacts", "contact", "Name",
              {key("Contact_ID"), date("AddDate", "date added"), memo("Picture", "picture"), text("Name", "name", 100),
               text("EMail", "e-mail", 100), text("Address1", "address", 100), text("Address2", "second address line", 100),
               text("City", "city", 100), text("State", "state", 50), text("ZIP", "ZIP code", 50),
               text("Phone1", "phone 1", 50), text("Phone2", "phone 2", 50)}),
        madeTable("QuizItems", "question", "Question",
              {key("ID"), lng("Quiz_ID", "quiz"), text("Question", "question", 250), text("Answer", "answer", 250)}),
        madeTable("Quizzes", "quiz", "Title",
              {key("ID"), text("Title", "quiz title", 100), date("DateAdded", "date added"), date("LastTaken", "date last taken"),
               text("LastUser", "user name", 150), lng("LastScore", "last score")}),
        madeTable("Semesters", "semester", "Title",
              {key("ID"), text("Title", "semester title", 100), lng("TotalClasses", "number of classes"),
               date("DateAdded", "date added"), date("StartDate", "semester's start date"),
               date("EndDate", "semester's end date"), lng("TotalHours", "total hours"),
               text("SemesterOrQuarter", "semester or quarter", 50)}),
        madeTable("Tasks", "task", "Details",
              {key("TaskID"), date("Date", "task's date"), yesno("Completed", "completed"), memo("Details", "description")}),
    };
}
} // namespace

const QVector<Table> &tables()
{
    static const QVector<Table> all = build();
    return all;
}

const Table *table(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const Field *field(const QString &tableName, const QString &name)
{
    const Table *t = table(tableName);
    if (!t)
        return nullptr;
    for (const Field &f : t->fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const QVector<Reference> &references()
{
    static const QVector<Reference> all = {
        {QStringLiteral("Classes"), QStringLiteral("Semester_ID"), QStringLiteral("Semesters")},
        {QStringLiteral("Assignments"), QStringLiteral("Class_ID"), QStringLiteral("Classes")},
        {QStringLiteral("QuizItems"), QStringLiteral("Quiz_ID"), QStringLiteral("Quizzes")},
    };
    return all;
}

const Reference *referenceOf(const QString &tableName)
{
    for (const Reference &r : references())
        if (r.table.compare(tableName, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

QString label(const Field *f)
{
    if (!f)
        return QString();
    return f->label.isEmpty() ? f->name : f->label;
}

QString declaredType(const Field &f)
{
    switch (f.type) {
    case Type::Boolean: return QStringLiteral("BOOLEAN");
    case Type::Integer: return QStringLiteral("SMALLINT");
    case Type::Long: return QStringLiteral("INTEGER");
    case Type::Double: return QStringLiteral("DOUBLE");
    case Type::DateTime: return QStringLiteral("DATETIME_TEXT");
    case Type::Text: return QStringLiteral("TEXT(%1)").arg(f.length);
    case Type::Memo: return QStringLiteral("LONGTEXT");
    }
    return QString();
}

QString createStatement(const Table &t)
{
    QStringList columns;
    for (int i = 0; i < t.fields.size(); ++i) {
        const Field &f = t.fields[i];
        QString col = QStringLiteral("\"%1\" ").arg(f.name);
        if (i == 0) {
            col += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        } else {
            col += declaredType(f);
            if (f.type == Type::Text || f.type == Type::Memo)
                col += QStringLiteral(" COLLATE NOCASE");
            if (f.type == Type::Text)
                // length() counts characters, as the store's own check does.
                col += QStringLiteral(" CHECK (length(\"%1\") <= %2)").arg(f.name).arg(f.length);
        }
        columns << col;
    }
    return QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(t.name, columns.join(QStringLiteral(", ")));
}

const QVector<Index> &indexes()
{
    // The keys the grade book, the tree, the quizzer and the day lookups of
    // the calendar and today's events filter and sort on.
    static const QVector<Index> all = {
        {QStringLiteral("idxAssignmentsClassDue"), QStringLiteral("Assignments"), QStringLiteral("Class_ID, DateDue")},
        {QStringLiteral("idxAssignmentsDueDay"), QStringLiteral("Assignments"), QStringLiteral("date(DateDue)")},
        {QStringLiteral("idxAssignmentsTitle"), QStringLiteral("Assignments"), QStringLiteral("AssignmentTitle")},
        {QStringLiteral("idxClassesSemester"), QStringLiteral("Classes"), QStringLiteral("Semester_ID")},
        {QStringLiteral("idxQuizItemsQuiz"), QStringLiteral("QuizItems"), QStringLiteral("Quiz_ID")},
        {QStringLiteral("idxCalItemsDay"), QStringLiteral("CalItems"), QStringLiteral("date(ItemDate)")},
        {QStringLiteral("idxTasksDay"), QStringLiteral("Tasks"), QStringLiteral("date(\"Date\")")},
        // The calendar's marks: the months and days of the due dates and of
        // the items, each read once.
        {QStringLiteral("idxAssignmentsDueMonthDay"), QStringLiteral("Assignments"), QStringLiteral("substr(DateDue, 6, 5)"),
         storedDateCondition(QStringLiteral("DateDue"))},
        {QStringLiteral("idxAssignmentsDueOtherForms"), QStringLiteral("Assignments"), QStringLiteral("DateDue"),
         QStringLiteral("NOT ") + storedDateCondition(QStringLiteral("DateDue"))},
        {QStringLiteral("idxCalItemsMonthDay"), QStringLiteral("CalItems"), QStringLiteral("Month, Day")},
    };
    static const QVector<Index> withYesNo = [] {
        QVector<Index> out = all;
        for (const Table &t : tables())
            for (const Field &f : t.fields)
                if (f.type == Type::Boolean)
                    out.push_back({QStringLiteral("idx%1%2Null").arg(t.name, f.name), t.name, QStringLiteral("\"%1\"").arg(f.name),
                                   QStringLiteral("\"%1\" IS NULL").arg(f.name)});
        return out;
    }();
    return withYesNo;
}

QString createIndexStatement(const Index &i)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\" (%3)").arg(i.name, i.table, i.columns)
        + (i.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + i.where);
}

QString storedDateCondition(const QString &field)
{
    const QString digits = QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]");
    return QStringLiteral("((%1 GLOB '%2' OR (%1 GLOB '%2 [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND substr(%1, 12, 2) <= '23' "
                          "AND substr(%1, 15, 2) <= '59' AND substr(%1, 18, 2) <= '59')) AND substr(%1, 1, 4) <> '0000')")
        .arg(field, digits);
}

const TextIndex &assignmentText()
{
    static const TextIndex index{QStringLiteral("idxAssignmentsText"), QStringLiteral("Assignments"), QStringLiteral("ID"),
                                 {QStringLiteral("AssignmentTitle"), QStringLiteral("Comments")}};
    return index;
}

namespace {
QString quote(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }
QString triggerName(const TextIndex &i, const char *on) { return i.name + QLatin1String(on); }
} // namespace

QList<QPair<QString, QString>> definitions(const TextIndex &i)
{
    QStringList fields, added, removed;
    for (const QString &f : i.fields) {
        fields << quote(f);
        added << QStringLiteral("new.") + quote(f);
        removed << QStringLiteral("old.") + quote(f);
    }
    const QString list = fields.join(QStringLiteral(", "));
    // A row goes in with the texts it has now and out with the texts it had,
    // exactly as they went in.
    const QString insert = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (new.%3, %4);")
                               .arg(quote(i.name), list, quote(i.key), added.join(QStringLiteral(", ")));
    const QString remove = QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', old.%3, %4);")
                               .arg(quote(i.name), list, quote(i.key), removed.join(QStringLiteral(", ")));
    return {
        // Pieces of three characters in any script, with the capitals of
        // many scripts taken for small letters; the search asks for each
        // letter in every case it has, so that the engine's idea of letter
        // case never decides what is found. Only the keys are kept, not where
        // in a text a piece stands.
        {i.name, QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content=%3, content_rowid=%4, "
                                "tokenize='trigram', detail=none, columnsize=0)")
                     .arg(quote(i.name), list, quote(i.table), quote(i.key))},
        {triggerName(i, "Insert"), QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
                                       .arg(quote(triggerName(i, "Insert")), quote(i.table), insert)},
        {triggerName(i, "Delete"), QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
                                       .arg(quote(triggerName(i, "Delete")), quote(i.table), remove)},
        {triggerName(i, "Update"), QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2, %3 ON %4 BEGIN %5 %6 END")
                                       .arg(quote(triggerName(i, "Update")), quote(i.key), list, quote(i.table), remove, insert)},
    };
}

bool isWhole(const TextIndex &i, const QHash<QString, QString> &fileObjects)
{
    // Made otherwise (by an earlier version, say), it is made afresh.
    for (const auto &[name, statement] : definitions(i))
        if (fileObjects.value(name.toLower()) != statement)
            return false;
    return true;
}

QStringList createStatements(const TextIndex &i)
{
    const QList<QPair<QString, QString>> parts = definitions(i);
    QStringList statements;
    for (const auto &part : parts.mid(1))
        statements << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quote(part.first));
    statements << QStringLiteral("DROP TABLE IF EXISTS %1").arg(quote(i.name)) << parts.first().second
               << QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(quote(i.name))
               << QStringLiteral("INSERT INTO %1 (%1) VALUES ('optimize')").arg(quote(i.name));
    for (const auto &part : parts.mid(1))
        statements << part.second;
    return statements;
}

const QStringList &seedAssignmentTypes()
{
    static const QStringList seeds = {
        QStringLiteral("Homework"), QStringLiteral("In-Class Test"), QStringLiteral("Take-Home Test"),
        QStringLiteral("Journal"), QStringLiteral("Reading"), QStringLiteral("Quiz"), QStringLiteral("Final Paper")};
    return seeds;
}

} // namespace Schema
