#include "ClassTransferCommands.h"

#include "ClassTransfer.h"

#include "platform/FileOps.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/RuntimeError.h"
#include "store/CurrentSelection.h"
#include "bound/DataSource.h"
#include "store/Recordset.h"
#include "store/modTransport.h"

#include <QDir>

namespace ClassTransfer {

namespace {

const QString ImportTitle = QStringLiteral("Importing classes");

// Reports what the file's lines of a row gave as errors.
void reportProblems(const Reporter &report, const Row &row)
{
    for (const Problem &p : row.problems)
        if (report)
            report(RuntimeError(p.code, p.description));
}

QVariantList rowValues(const Recordset &rs, const QStringList &fields)
{
    QVariantList values;
    for (const QString &f : fields)
        values << rs.value(f);
    return values;
}

// Stores the row's values into the row being added, one field at a time:
// a value the store refuses is reported and its field stays unset.
void setValues(const Reporter &report, Recordset &rs, const Row &row, const QStringList &fields)
{
    for (const QString &f : fields) {
        const auto it = row.values.constFind(f);
        if (it != row.values.constEnd())
            Trap::reported(report, [&] { rs.setValue(f, it.value()); });
    }
}

// The assignment list must hold the current class's rows: after a move of
// the class it may still hold those of the class current before. False when
// that failed (reported).
bool followCurrentClass(const Reporter &report, DataSource *work)
{
    return Trap::reported(report, [&] {
        if (work->recordSourceChanged())
            work->Refresh();
    });
}

// Adds the class to the semester, and each whole assignment block to the
// class, in one transaction: all of it is stored or, when a write fails
// (raised to the caller), none of it. A value the store refuses is reported
// and its field stays unset. Returns the new class's key.
QVariant store(const Reporter &report, const QVariant &semesterId, const ReadFile &file)
{
    auto db = Database::open(DatabasePath); // closed when it goes
    QVariant classId;
    db->inTransaction([&] {
        auto classes = db->openRecordset(QStringLiteral("SELECT * FROM Classes WHERE Semester_ID = ?"), Database::Dynaset, {semesterId});
        classes->AddNew();
        classes->setValue(QStringLiteral("Semester_ID"), semesterId);
        setValues(report, *classes, file.classRow, classFields());
        classes->Update();
        classId = classes->valueAt(classes->RecordCount() - 1, QStringLiteral("ID"));
        classes->Close();

        auto work = db->openRecordset(QStringLiteral("SELECT * FROM Assignments WHERE Class_ID = ?"), Database::Dynaset, {classId});
        for (const Row &block : file.assignments) {
            if (!block.complete)
                continue;
            work->AddNew();
            work->setValue(QStringLiteral("Class_ID"), classId);
            setValues(report, *work, block, assignmentFields());
            work->Update();
        }
        work->Close();
    });
    return classId;
}

} // namespace

QString exportPath() { return QDir(Platform::driveAFolder()).filePath(fileName()); }
QString importPath() { return Platform::findFileNoCase(Platform::driveAFolder(), fileName()); }

bool exportCurrentClass(const Reporter &report)
{
    CurrentSelection *sel = CurrentSelection::get();
    if (!sel || !sel->datClasses()->hasCurrentRow())
        return false;
    Content content;
    bool failed = !Trap::reported(report, [&] { content.classValues = rowValues(sel->datClasses()->recordset(), classFields()); });

    DataSource *work = sel->datAssignments();
    failed = !followCurrentClass(report, work) || failed;
    if (!failed && !work->noRows()) {
        failed = !Trap::reported(report, [&] { work->recordset().MoveFirst(); });
        while (!failed && work->hasCurrentRow()) {
            failed = !Trap::reported(report, [&] {
                Recordset &rs = work->recordset();
                content.assignments << rowValues(rs, assignmentFields());
                rs.MoveNext();
            });
        }
    }
    // A value that could not be read would leave the file short of a line:
    // nothing is written then, and an earlier file stays.
    if (failed)
        return false;
    if (!Trap::reported(report, [&] { FileOps::writeFile(exportPath(), encode(lines(content))); }))
        return false;
    MessageBox::show(QStringLiteral("Class was exported successfully!"), MessageBox::OkOnly, MessageBox::Information,
                     QStringLiteral("Export done"));
    return true;
}

bool importIntoCurrentSemester(const Reporter &report)
{
    const MessageBox::Answer answer = MessageBox::show(
        QStringLiteral("To import a class, you must have a floppy diskette\nwith the classes in drive A.\n\nAre you ready to proceed?"),
        MessageBox::YesNo, MessageBox::Question, ImportTitle);
    if (answer != MessageBox::Yes)
        return false;
    CurrentSelection *sel = CurrentSelection::get();
    if (!sel)
        return false;

    const QString path = importPath();
    QByteArray bytes;
    if (!Trap::reported(report, [&] { bytes = FileOps::readFile(path); }))
        return false;
    const ReadFile file = read(bytes);
    if (!file.notATransferFile.isEmpty()) {
        MessageBox::show(QStringLiteral("The file %1 is not a class transfer file: %2.\n\nNothing was imported.")
                             .arg(QDir::toNativeSeparators(path), file.notATransferFile),
                         MessageBox::OkOnly, MessageBox::Exclamation, ImportTitle);
        return false;
    }

    // Without a semester to put it in, a class would be out of every list.
    QVariant semesterId;
    if (!Trap::reported(report, [&] { semesterId = sel->datSemesters()->recordset().value(QStringLiteral("ID")); }))
        return false;

    // What did not read, line by line; those fields stay unset.
    reportProblems(report, file.classRow);
    for (const Row &block : file.assignments)
        reportProblems(report, block);

    QVariant classId;
    try {
        classId = store(report, semesterId, file);
    } catch (const RuntimeError &e) {
        MessageBox::show(QStringLiteral("Nothing was imported: the class \"%1\" and its assignments could not be stored.\n\n")
                                 .arg(file.classRow.values.value(classFields().first()).toString())
                             + e.description(),
                         MessageBox::OkOnly, MessageBox::Exclamation, ImportTitle);
        return false;
    }

    // The new class becomes the current one; its reposition sets the
    // assignment list's query to it.
    DataSource *classes = sel->datClasses();
    Trap::reported(report, [&] {
        classes->Refresh();
        if (!classes->recordset().FindFirst(QStringLiteral("ID"), classId)) {
            classes->setRecordSource(QStringLiteral("SELECT * From Classes"));
            classes->Refresh();
            classes->recordset().FindFirst(QStringLiteral("ID"), classId);
        }
    });
    followCurrentClass(report, sel->datAssignments());
    // The grid shows the new class's assignments: it names that class.
    Trap::reported(report, [&] { sel->setAssignmentsCaption(classes->recordset().value(QStringLiteral("ClassName")).toString()); });
    Trap::reported(report, [&] { sel->RefreshTree(); });
    return true;
}

} // namespace ClassTransfer
