#include "ClassTransferCommands.h"

#include "ClassNames.h"
#include "ClassTransfer.h"

#include "platform/FileOps.h"
#include "platform/InputBox.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/RuntimeError.h"
#include "store/CurrentSelection.h"
#include "bound/DataSource.h"
#include "store/Recordset.h"
#include "store/Values.h"
#include "store/modTransport.h"

#include <QDir>
#include <algorithm>
#include <optional>

namespace ClassTransfer {

namespace {

const QString ImportTitle = QStringLiteral("Importing classes");

QVariantList rowValues(const Recordset &rs, int row, const QStringList &fields)
{
    QVariantList values;
    for (const QString &f : fields)
        values << rs.valueAt(row, f);
    return values;
}

// The class and its assignments as the file holds them now, whatever the
// main window's rows show (another window may have changed them since they
// were read): the assignments in the order of the main window's list.
Content storedClass(const QVariant &classId)
{
    auto db = Database::open(DatabasePath); // closed when it goes
    Content content;
    auto cls = db->openRecordset(QStringLiteral("SELECT * FROM Classes WHERE ID = ?"), Database::Snapshot, {classId});
    if (cls->isEmpty())
        throw RuntimeError(Err::NoCurrentRecord,
                           QStringLiteral("The class is no longer in the database (another program may have deleted it); nothing was exported."));
    content.classValues = rowValues(*cls, 0, classFields());
    cls->Close();
    auto work = db->openRecordset(QStringLiteral("SELECT * From Assignments WHERE Class_ID = ? ORDER BY DateDue"), Database::Snapshot,
                                  {classId});
    for (int row = 0; row < work->RecordCount(); ++row)
        content.assignments << rowValues(*work, row, assignmentFields());
    work->Close();
    return content;
}

// Stores the row's values into the row being added, one field at a time:
// a value the store refuses joins the problems (the line `first` of the
// file holds the row's first field) and its field stays unset.
void setValues(Recordset &rs, const Row &row, const QStringList &fields, int first, QVector<Problem> &problems)
{
    for (int i = 0; i < fields.size(); ++i) {
        const QString &f = fields[i];
        const auto it = row.values.constFind(f);
        if (it == row.values.constEnd())
            continue;
        try {
            rs.setValue(f, it.value());
        } catch (const RuntimeError &e) {
            problems << Problem{first + i, f, e.code(), Values::displayText(it.value()), e.description()};
        }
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

QString nameInUse(const QString &name)
{
    return QStringLiteral("There is already a class by the name \"%1\". There can only be one class of a name.").arg(name);
}

// The name the imported class takes: the file's, unless a class carries it
// already; then the one the user types (a free one is offered). Nothing when
// the user cancels (told) or the classes cannot be read (reported).
std::optional<QString> nameOfItsOwn(const Reporter &report, const QString &name)
{
    std::optional<QString> chosen;
    Trap::reported(report, [&] {
        auto db = Database::open(DatabasePath); // closed when it goes
        if (!ClassNames::inUse(*db, name)) {
            chosen = name;
            return;
        }
        QString why = nameInUse(name);
        QString offer = ClassNames::firstFree(*db, name);
        for (;;) {
            const QString typed = InputBox::ask(why + QStringLiteral("\n\nType a name for the class to import:"), ImportTitle, offer);
            if (typed.isEmpty()) {
                MessageBox::show(QStringLiteral("Nothing was imported: the class \"%1\" was given no name of its own.").arg(name),
                                 MessageBox::OkOnly, MessageBox::Information, ImportTitle);
                return;
            }
            why = ClassNames::whyNoName(typed);
            if (why.isEmpty() && ClassNames::inUse(*db, typed)) {
                why = nameInUse(typed);
                offer = ClassNames::firstFree(*db, typed);
            }
            if (why.isEmpty()) {
                chosen = typed;
                return;
            }
        }
    });
    return chosen;
}

// Adds the class, named `name`, to the semester, and each whole assignment
// block to the class, in one transaction: all of it is stored or, when a
// write fails (raised to the caller), none of it. A value the store refuses
// joins the problems and its field stays unset. Returns the new class's key.
QVariant store(const QVariant &semesterId, const QString &name, const ReadFile &file, QVector<Problem> &problems)
{
    auto db = Database::open(DatabasePath); // closed when it goes
    QVariant classId;
    db->inTransaction([&] {
        // Another program may have given a class the name since it was chosen.
        if (ClassNames::inUse(*db, name))
            throw RuntimeError(Err::General, nameInUse(name));
        auto classes = db->openRecordset(QStringLiteral("SELECT * FROM Classes WHERE Semester_ID = ?"), Database::Dynaset, {semesterId});
        classes->AddNew();
        classes->setValue(QStringLiteral("Semester_ID"), semesterId);
        setValues(*classes, file.classRow, classFields(), 1, problems);
        classes->setValue(classFields().first(), name);
        classes->Update();
        classId = classes->valueAt(classes->RecordCount() - 1, QStringLiteral("ID"));
        classes->Close();

        auto work = db->openRecordset(QStringLiteral("SELECT * FROM Assignments WHERE Class_ID = ?"), Database::Dynaset, {classId});
        int first = ClassLines + 1;
        for (const Row &block : file.assignments) {
            if (block.complete) {
                work->AddNew();
                work->setValue(QStringLiteral("Class_ID"), classId);
                setValues(*work, block, assignmentFields(), first, problems);
                work->Update();
            }
            first += AssignmentLines;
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
    // A value that could not be read would leave the file short of a line:
    // nothing is written then, and an earlier file stays.
    Content content;
    if (!Trap::reported(report, [&] { content = storedClass(sel->datClasses()->recordset().value(QStringLiteral("ID"))); }))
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

    // A class name is used once: a name in use is changed, or nothing is imported.
    const std::optional<QString> name = nameOfItsOwn(report, file.classRow.values.value(classFields().first()).toString());
    if (!name)
        return false;

    // What did not convert, line by line; those fields stay unset.
    QVector<Problem> problems = file.problems();
    QVariant classId;
    try {
        classId = store(semesterId, *name, file, problems);
    } catch (const RuntimeError &e) {
        MessageBox::show(QStringLiteral("Nothing was imported: the class \"%1\" and its assignments could not be stored.\n\n").arg(*name)
                             + e.description(),
                         MessageBox::OkOnly, MessageBox::Exclamation, ImportTitle);
        return false;
    }
    std::stable_sort(problems.begin(), problems.end(), [](const Problem &a, const Problem &b) { return a.line < b.line; });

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
    Trap::reported(report, [&] { sel->RefreshTree(); });
    // Told once, after the import, all together.
    const QString told = problemsMessage(*name, problems);
    if (!told.isEmpty())
        MessageBox::show(told, MessageBox::OkOnly, MessageBox::Exclamation, ImportTitle);
    return true;
}

} // namespace ClassTransfer
