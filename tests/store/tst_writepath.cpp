#include "TestEnv.h"

#include "platform/RuntimeError.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <stdexcept>

using namespace TestEnv;

namespace {

// The program's own connection to the test's file (another program's is
// TestEnv::open).
std::shared_ptr<Database> program() { return Database::open(databasePath()); }

int count(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toInt(); }

} // namespace

// What the store writes, and what it refuses to write: a change to a row
// that is gone, a row for an owner that is gone, a query whose rows are not
// one table's, a transaction stopped by any failure.
class WritePathTest : public TestCase
{
    Q_OBJECT
private Q_SLOTS:
    void aChangeToARowAnotherProgramDeletedIsRefused()
    {
        createDatabase();
        const int bio = addClass(addSemester("Fall"), "Biology");
        addAssignment(bio, "Essay", 10, 8);
        addAssignment(bio, "Lab", 10, 9);
        auto db = program();
        auto rs = db->openRecordset("SELECT * FROM Assignments WHERE Class_ID = ? ORDER BY ID", Database::Dynaset, {bio});
        // Another program deletes the class and its work in one batch.
        exec("DELETE FROM Assignments WHERE Class_ID = " + QString::number(bio));
        exec("DELETE FROM Classes WHERE ID = " + QString::number(bio));
        rs->Edit();
        rs->setValue("AssignmentTitle", "Essay, revised");
        rs->setValue("ActualPoints", 9);
        QString told;
        QCOMPARE(errorNumber([&] { rs->Update(); }, &told), int(Err::RecordDeleted));
        QVERIFY2(told.startsWith("Record is deleted: the assignment \"Essay\" is no longer in the database"), qPrintable(told));
        QVERIFY2(told.contains("together with its class"), qPrintable(told));
        QVERIFY2(told.endsWith("Not stored: points \"9\", assignment title \"Essay, revised\"."), qPrintable(told));
        rs->CancelUpdate();
        QCOMPARE(count("SELECT count(*) FROM Assignments"), 0);

        // Deleting a row another program deleted first: told, and the row
        // is gone from the recordset as from the file.
        rs->MoveNext();
        QCOMPARE(rs->value("AssignmentTitle").toString(), QString("Lab"));
        QCOMPARE(errorNumber([&] { rs->Delete(); }, &told), int(Err::RecordDeleted));
        QVERIFY2(told.contains("the assignment \"Lab\" is no longer in the database"), qPrintable(told));
        QCOMPARE(rs->RecordCount(), 1);
        QVERIFY(!rs->hasCurrentRow());
    }

    void aRowIsNeverWrittenForAnOwnerThatIsGone()
    {
        createDatabase();
        const int fall = addSemester("Fall");
        const int bio = addClass(fall, "Biology");
        const int gone = addClass(fall, "Chemistry");
        exec("DELETE FROM Classes WHERE ID = " + QString::number(gone));
        auto db = program();
        QString told;

        // Added through a recordset: refused in the statement that writes it.
        auto work = db->openRecordset("Assignments");
        work->AddNew();
        work->setValue("Class_ID", gone);
        work->setValue("AssignmentTitle", "Titration");
        QCOMPARE(errorNumber([&] { work->Update(); }, &told), int(Err::RelatedRecordRequired));
        QCOMPARE(told, QString("The assignment was not stored: the class it belongs to is no longer in the database (another "
                               "window or another program deleted it).\n\nNot stored: assignment title \"Titration\"."));
        work->CancelUpdate();
        // By plain SQL, inside a transaction: nothing of it stays.
        QCOMPARE(errorNumber([&] {
                     db->executeTogether({{"INSERT INTO Contacts (Name) VALUES ('Dr. Who')", {}},
                                          {"INSERT INTO QuizItems (Quiz_ID, Question) VALUES (77, 'Why?')", {}}});
                 }),
                 int(Err::RelatedRecordRequired));
        QCOMPARE(count("SELECT count(*) FROM Contacts") + count("SELECT count(*) FROM QuizItems"), 0);
        // Moved to a class that is gone: refused; to one that is there: taken.
        addAssignment(bio, "Lab", 10, 5);
        auto lab = db->openRecordset("SELECT * FROM Assignments WHERE AssignmentTitle = 'Lab'");
        lab->Edit();
        lab->setValue("Class_ID", gone);
        QCOMPARE(errorNumber([&] { lab->Update(); }), int(Err::RelatedRecordRequired));
        lab->CancelUpdate();
        QCOMPARE(count("SELECT Class_ID FROM Assignments WHERE AssignmentTitle = 'Lab'"), bio);
        // A class without a semester yet (the class wizard's blank row) is no orphan.
        auto classes = db->openRecordset("Classes");
        classes->AddNew();
        classes->Update();
        QCOMPARE(count("SELECT count(*) FROM Classes WHERE Semester_ID IS NULL"), 1);

        // A row another program left without its owner stays editable, as
        // long as its owner is not changed; that program writes as it
        // pleases: the check is the program's own, not the file's.
        exec("INSERT INTO Assignments (Class_ID, AssignmentTitle) VALUES (?, 'Orphan')", {gone});
        auto orphan = db->openRecordset("SELECT * FROM Assignments WHERE AssignmentTitle = 'Orphan'");
        orphan->Edit();
        orphan->setValue("ActualPoints", 3);
        orphan->Update();
        QCOMPARE(count("SELECT ActualPoints FROM Assignments WHERE AssignmentTitle = 'Orphan'"), 3);
        for (const QString &name : db->schemaObjects().keys())
            QVERIFY2(!name.contains("owner"), qPrintable(name));
    }

    void aTransactionEndsWhateverStopsTheWork()
    {
        createDatabase();
        auto db = program();
        bool thrown = false;
        try {
            db->inTransaction([&] {
                db->execute("INSERT INTO Semesters (Title) VALUES ('Fall')");
                throw std::logic_error("not a run-time error");
            });
        } catch (const std::logic_error &) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(count("SELECT count(*) FROM Semesters"), 0);
        // The connection every window shares is not left inside it: a write
        // of its own is stored at once, and another transaction begins.
        db->execute("INSERT INTO Semesters (Title) VALUES ('Winter')");
        QCOMPARE(count("SELECT count(*) FROM Semesters"), 1);
        QCOMPARE(errorNumber([&] { db->executeTogether({{"INSERT INTO Semesters (Title) VALUES ('Spring')", {}}}); }), 0);
        QCOMPARE(count("SELECT count(*) FROM Semesters"), 2);
    }

    void onlyTheOneTableBehindEveryColumnIsWritten()
    {
        createDatabase();
        const int fall = addSemester("Fall");
        const int bio = addClass(fall, "Biology");
        addAssignment(bio, "Lab", 10, 5);
        auto db = program();
        // A subquery among the columns names another table first: the rows
        // are read, and a write is refused, never sent to that table.
        for (const QString &sql : {QString("SELECT (SELECT Title FROM Semesters WHERE ID = Classes.Semester_ID) AS Semester, * "
                                           "FROM Classes"),
                                   QString("SELECT * FROM Classes, Semesters WHERE Classes.Semester_ID = Semesters.ID"),
                                   QString("SELECT ID, ClassName AS Title FROM Classes")}) {
            auto rs = db->openRecordset(sql);
            QVERIFY2(!rs->isUpdatable(), qPrintable(sql));
            QCOMPARE(errorNumber([&] { rs->Edit(); }), int(Err::ReadOnly));
            QCOMPARE(errorNumber([&] { rs->AddNew(); }), int(Err::ReadOnly));
            QCOMPARE(errorNumber([&] { rs->Delete(); }), int(Err::ReadOnly));
        }
        QCOMPARE(count("SELECT count(*) FROM Semesters"), 1);
        QCOMPARE(count("SELECT count(*) FROM Classes"), 1);
        // A subquery that only chooses the rows: the table of the columns is written.
        auto work = db->openRecordset("SELECT * FROM Assignments WHERE Class_ID IN (SELECT ID FROM Classes WHERE ClassName = ?)",
                                      Database::Dynaset, {"Biology"});
        QCOMPARE(work->tableName(), QString("Assignments"));
        work->Edit();
        work->setValue("ActualPoints", 7);
        work->Update();
        QCOMPARE(count("SELECT ActualPoints FROM Assignments"), 7);
        // The values of a query's columns are converted by the fields they read.
        auto joined = db->openRecordset("SELECT Semesters.StartDate AS Starts, Classes.ClassName FROM Classes JOIN Semesters "
                                        "ON Semesters.ID = Classes.Semester_ID",
                                        Database::Snapshot);
        QCOMPARE(joined->value("Starts").toDate(), QDate(2026, 9, 1));
    }
};

TARVELA_TEST_CLASS(WritePathTest)
#include "tst_writepath.moc"
