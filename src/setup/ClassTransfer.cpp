#include "ClassTransfer.h"

#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"
#include "store/Schema.h"
#include "store/Values.h"

QString TransferText(const QVariant &value)
{
    QString text = Values::displayText(value);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || TextCodec::isBinaryControl(c))
            c = QLatin1Char(' ');
    }
    return text.isEmpty() ? QStringLiteral("Null") : text;
}

namespace ClassTransfer {

namespace {

const QString ClassesTable = QStringLiteral("Classes");
const QString AssignmentsTable = QStringLiteral("Assignments");

// The text of a line after its leading blanks.
QString withoutLeadingBlanks(const QString &line);

// Reads `count` lines from `first` (0-based) for the fields of `table`.
Row readRow(const QStringList &all, int first, const QString &table, const QStringList &fields)
{
    Row row;
    QVector<Problem> missing;
    for (int i = 0; i < fields.size(); ++i) {
        const int index = first + i;
        const QString &field = fields[i];
        if (index >= all.size()) {
            missing << Problem{index + 1, field, Err::InputPastEndOfFile, QString(), QStringLiteral("Input past end of file")};
            continue;
        }
        try {
            const QVariant v = lineValue(all[index], table, field);
            if (v.isValid())
                row.values.insert(field, v);
        } catch (const RuntimeError &e) {
            row.problems << Problem{index + 1, field, e.code(), withoutLeadingBlanks(all[index]), e.description()};
        }
    }
    // A row the file cuts short is not stored: what its lines hold is moot.
    if (!missing.isEmpty()) {
        row.complete = false;
        row.problems = missing;
    }
    return row;
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString withoutLeadingBlanks(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
    return line.mid(i);
}

// A text found, in quotes, shortened to what a line of a message holds.
QString quotedFound(const QString &text)
{
    return QLatin1Char('"') + TextCodec::shortened(text, 40) + QLatin1Char('"');
}

// The first line of the row that holds line `line`.
int rowStart(int line)
{
    return line <= ClassLines ? 1 : ClassLines + 1 + (line - ClassLines - 1) / AssignmentLines * AssignmentLines;
}

// Why a line did not convert, after the text found.
QString whyNot(const Problem &p)
{
    const Schema::Field *f = Schema::field(p.line <= ClassLines ? ClassesTable : AssignmentsTable, p.field);
    if (p.code == Err::FieldTooSmall && f)
        return QStringLiteral("is too long: %1 characters, at most %2").arg(TextCodec::characterCount(p.found)).arg(f->length);
    if ((p.code == Err::TypeMismatch || p.code == Err::Overflow) && f) {
        switch (f->type) {
        case Schema::Type::Integer:
        case Schema::Type::Long: return QStringLiteral("is not a whole number from -32768 to 32767");
        case Schema::Type::DateTime:
            return p.field.endsWith(QLatin1String("From")) || p.field.endsWith(QLatin1String("To"))
                ? QStringLiteral("is not a time of day")
                : QStringLiteral("is not a date");
        default: break;
        }
    }
    return QStringLiteral("was refused: ") + p.description;
}

} // namespace

QString fileName() { return QStringLiteral("class.tarvela"); }

const QStringList &classFields()
{
    static const QStringList fields = {
        QStringLiteral("ClassName"),     QStringLiteral("TeacherName"),    QStringLiteral("TeacherPhone"),
        QStringLiteral("TeacherEMail"),  QStringLiteral("MondayFrom"),     QStringLiteral("MondayTo"),
        QStringLiteral("TuesdayFrom"),   QStringLiteral("TuesdayTo"),      QStringLiteral("WednesdayFrom"),
        QStringLiteral("WednesdayTo"),   QStringLiteral("ThursdayFrom"),   QStringLiteral("ThursdayTo"),
        QStringLiteral("FridayFrom"),    QStringLiteral("FridayTo"),       QStringLiteral("SaturdayFrom"),
        QStringLiteral("SaturdayTo"),    QStringLiteral("SundayFrom"),     QStringLiteral("SundayTo"),
        QStringLiteral("StartDate"),     QStringLiteral("EndDate"),        QStringLiteral("PointsPossible"),
        QStringLiteral("Points_Grade_A"), QStringLiteral("Points_Grade_B"), QStringLiteral("Points_Grade_C"),
        QStringLiteral("Points_Grade_D"), QStringLiteral("Points_Grade_F"),
    };
    return fields;
}

const QStringList &assignmentFields()
{
    static const QStringList fields = {QStringLiteral("AssignmentType"), QStringLiteral("DateDue"),
                                       QStringLiteral("MaxPointsPossible"), QStringLiteral("Comments"),
                                       QStringLiteral("AssignmentTitle")};
    return fields;
}

QStringList lines(const Content &content)
{
    QStringList out;
    out.reserve(ClassLines + AssignmentLines * content.assignments.size());
    for (int i = 0; i < ClassLines; ++i)
        out << TransferText(content.classValues.value(i));
    for (const QVariantList &a : content.assignments)
        for (int i = 0; i < AssignmentLines; ++i)
            out << TransferText(a.value(i));
    return out;
}

QByteArray encode(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

QVariant lineValue(const QString &line, const QString &table, const QString &field)
{
    const QString text = withoutLeadingBlanks(line);
    if (text.isEmpty() || text == QLatin1String("Null"))
        return QVariant();
    const Schema::Field *f = Schema::field(table, field);
    if (!f)
        throw RuntimeError(Err::ItemNotFound, QStringLiteral("Item not found in this collection (%1).").arg(field));
    // The points of the file are 16-bit whole numbers, whatever their fields hold.
    if (f->type == Schema::Type::Long) {
        Schema::Field sixteenBit = *f;
        sixteenBit.type = Schema::Type::Integer;
        return Values::fromStorage(f, Values::toStorage(&sixteenBit, text));
    }
    return Values::fromStorage(f, Values::toStorage(f, text));
}

ReadFile read(const QByteArray &bytes)
{
    ReadFile file;
    file.notATransferFile = TextCodec::whyNotText(bytes);
    if (!file.notATransferFile.isEmpty())
        return file;
    QStringList all = TextCodec::splitLines(TextCodec::decodeUtf8OrAnsi(bytes));
    // Empty lines at the end (an editor's last line break) start no
    // assignment. The writer never writes an empty line; a line of blanks
    // may be a value, and stays.
    while (all.size() > ClassLines && all.last().isEmpty())
        all.removeLast();
    if (all.isEmpty()) {
        file.notATransferFile = QStringLiteral("it is empty");
        return file;
    }
    if (all.size() < ClassLines) {
        file.notATransferFile = QStringLiteral("it has %1 %2, and a class alone takes %3")
                                    .arg(all.size())
                                    .arg(all.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"))
                                    .arg(ClassLines);
        return file;
    }

    Row classRow = readRow(all, 0, ClassesTable, classFields());
    if (!classRow.values.contains(classFields().first())) {
        const Schema::Field *name = Schema::field(ClassesTable, classFields().first());
        const bool tooLong = !classRow.problems.isEmpty() && classRow.problems.first().line == 1;
        const qsizetype length = TextCodec::characterCount(withoutLeadingBlanks(all.first()));
        file.notATransferFile = tooLong
            ? QStringLiteral("its first line is too long for a class name: %1 characters, at most %2").arg(length).arg(name->length)
            : QStringLiteral("its first line holds no class name");
        return file;
    }
    file.classRow = classRow;
    for (int first = ClassLines; first < all.size(); first += AssignmentLines)
        file.assignments << readRow(all, first, AssignmentsTable, assignmentFields());
    return file;
}

QVector<Problem> ReadFile::problems() const
{
    QVector<Problem> all = classRow.problems;
    for (const Row &block : assignments)
        all += block.problems;
    return all;
}

QString fieldCaption(const QString &field)
{
    static const QHash<QString, QString> captions = [] {
        QHash<QString, QString> c{
            {QStringLiteral("ClassName"), QStringLiteral("class name")},
            {QStringLiteral("TeacherName"), QStringLiteral("teacher's name")},
            {QStringLiteral("TeacherPhone"), QStringLiteral("teacher's phone number")},
            {QStringLiteral("TeacherEMail"), QStringLiteral("teacher's e-mail address")},
            {QStringLiteral("StartDate"), QStringLiteral("start date")},
            {QStringLiteral("EndDate"), QStringLiteral("end date")},
            {QStringLiteral("PointsPossible"), QStringLiteral("total possible points")},
            {QStringLiteral("Points_Grade_A"), QStringLiteral("minimum points for an A")},
            {QStringLiteral("Points_Grade_B"), QStringLiteral("minimum points for a B")},
            {QStringLiteral("Points_Grade_C"), QStringLiteral("minimum points for a C")},
            {QStringLiteral("Points_Grade_D"), QStringLiteral("minimum points for a D")},
            {QStringLiteral("Points_Grade_F"), QStringLiteral("points for an F")},
            {QStringLiteral("AssignmentType"), QStringLiteral("assignment type")},
            {QStringLiteral("DateDue"), QStringLiteral("due date")},
            {QStringLiteral("MaxPointsPossible"), QStringLiteral("points possible")},
            {QStringLiteral("Comments"), QStringLiteral("comments")},
            {QStringLiteral("AssignmentTitle"), QStringLiteral("assignment title")},
        };
        for (const char *day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}) {
            const QString d = QString::fromLatin1(day);
            c.insert(d + QStringLiteral("From"), d + QStringLiteral(" start time"));
            c.insert(d + QStringLiteral("To"), d + QStringLiteral(" end time"));
        }
        return c;
    }();
    return captions.value(field, field);
}

QString problemsMessage(const QString &className, const QVector<Problem> &problems, int listed)
{
    QStringList entries;
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const Problem &p = problems[i];
        if (p.code != Err::InputPastEndOfFile) {
            entries << QStringLiteral("Line %1, %2: %3 %4.").arg(p.line).arg(fieldCaption(p.field), quotedFound(p.found), whyNot(p));
            continue;
        }
        // The lines a row lacks make one entry: the row was left out.
        while (i + 1 < problems.size() && problems[i + 1].code == Err::InputPastEndOfFile && rowStart(problems[i + 1].line) == rowStart(p.line))
            ++i;
        const int first = rowStart(p.line);
        const int present = p.line - first;
        const QString lines = present == 1 ? QStringLiteral("Line %1").arg(first) : QStringLiteral("Lines %1 to %2").arg(first).arg(p.line - 1);
        entries << QStringLiteral("%1: the last assignment ends after %2 of its %3 lines, so it was left out.")
                       .arg(lines)
                       .arg(present)
                       .arg(AssignmentLines);
    }
    if (entries.isEmpty())
        return QString();
    QString text = QStringLiteral("The class \"%1\" was imported, but these lines of the file %2 did not convert, and their fields "
                                  "were left empty:\n\n")
                       .arg(className, fileName());
    text += entries.mid(0, listed).join(QLatin1Char('\n'));
    if (entries.size() > listed)
        text += QStringLiteral("\nand %1 more.").arg(entries.size() - listed);
    return text;
}

} // namespace ClassTransfer
