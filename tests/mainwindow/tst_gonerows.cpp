#include "FullDisk.h"
#include "MainDriving.h"

#include "mainwindow/frmAddAssignment.h"
#include "mainwindow/frmAssignmentDetail.h"
#include "mainwindow/frmClassStatus.h"
#include "mainwindow/frmConfiguration.h"
#include "platform/InputBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace MainHelpers;

// The main window and its side windows when what they write is gone (another
// program or another window deleted it), the disk is full, or a value is
// refused: one message that says what was not stored and why, nothing
// written, and nothing told again without a new action of the user's.
class GoneRowsTest : public TestCase
{
    Q_OBJECT

    int m_bio = 0;

    frmMain *biology(const QStringList &titles)
    {
        m_bio = addClass(newFile(), "Biology", scale());
        for (const QString &title : titles)
            addAssignment(m_bio, title, 10, 5);
        return startOn("Biology");
    }
    // Keys go wherever the focus is, as the keyboard sends them.
    static void key(Qt::Key k)
    {
        QWidget *w = QApplication::focusWidget();
        QVERIFY2(w, "nothing has the focus");
        QTest::keyClick(w, k);
        settle();
    }
    // Clicks a cell of the grid and types over it (F2 opens its editor).
    static void typeOver(frmMain *m, int row, int column, const QString &text)
    {
        QTableView *v = view(m);
        QVERIFY(activate(m));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(v->model()->index(row, column)).center());
        settle();
        QTest::keyClick(v, Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(v->indexWidget(v->currentIndex()));
        QVERIFY2(line, "no cell editor");
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    // The titles of all work, or of a class's.
    static QStringList titles(const QVariant &classId = QVariant())
    {
        QStringList out;
        const QString sql = classId.isNull() ? "SELECT AssignmentTitle FROM Assignments ORDER BY ID"
                                             : "SELECT AssignmentTitle FROM Assignments WHERE Class_ID = ? ORDER BY ID";
        for (const auto &row : TestEnv::open()->readRows(sql, classId.isNull() ? QVariantList() : QVariantList{classId}).rows)
            out << row.value(0).toString();
        return out;
    }

private Q_SLOTS:
    void aGridEditOfWorkAnotherProgramDeletedIsToldOnceAndTheGridShowsWhatIsStored()
    {
        frmMain *m = biology({"Lab", "Quiz"});
        QCOMPARE(view(m)->model()->rowCount(), 3);
        typeOver(m, 1, 0, "Quiz, revised");
        // Meanwhile another program deletes the class and its work, in one batch.
        TestEnv::exec("DELETE FROM Assignments WHERE Class_ID = ?", {m_bio});
        TestEnv::exec("DELETE FROM Classes WHERE ID = ?", {m_bio});
        MessageBox::clearShown();
        key(Qt::Key_Up);
        QCOMPARE(TestEnv::shownTitles(), QStringList{"Record deleted"});
        QVERIFY2(TestEnv::shownLast().text.startsWith("Record is deleted: the assignment \"Quiz\" is no longer in the database "
                                                      "(another window or another program deleted it, together with its class)"),
                 qPrintable(TestEnv::shownLast().text));
        QVERIFY2(TestEnv::shownLast().text.contains("Not stored: assignment title \"Quiz, revised\"."),
                 qPrintable(TestEnv::shownLast().text));
        // The rows as stored: none. Nothing written, nothing told again.
        QTRY_COMPARE(view(m)->model()->rowCount(), 1);
        QVERIFY(titles().isEmpty());
        boxClosesOver(m);
        settle();
        QCOMPARE(MessageBox::shown().size(), 1);
        // A row typed for the class that is gone: one message, no row at
        // all (not even one without its class).
        typeOver(m, 0, 0, "Field trip");
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Return);
        QCOMPARE(TestEnv::shownTitles(), (QStringList{"Record deleted", "Not stored"}));
        QVERIFY2(TestEnv::shownLast().text.contains("Not stored: assignment title \"Field trip\"."),
                 qPrintable(TestEnv::shownLast().text));
        QVERIFY(titles().isEmpty());
    }

    void newWorkDoneAfterItsClassWasDeletedStoresNothingAndSaysSo()
    {
        frmMain *m = biology({});
        click(m, "SSCommand3"); // New Work
        frmAddAssignment *w = frmAddAssignment::existing();
        QVERIFY(w && activate(w));
        auto *title = find<QLineEdit>(w, "Text1");
        title->setFocus();
        QTest::keyClicks(title, "Term paper");
        // In the main window the class goes, with the row New Work added.
        QVERIFY(activate(m));
        MessageBox::setNextAnswers({MessageBox::Yes});
        trigger(m, "mnuClassDelete");
        QCOMPARE(TestEnv::scalar("SELECT count(*) FROM Classes").toInt(), 0);
        QVERIFY(activate(w));
        MessageBox::clearShown();
        click(w, "Command1"); // Done
        QCOMPARE(TestEnv::shownTitles(), QStringList{"Record deleted"});
        QVERIFY2(TestEnv::shownLast().text.contains("together with its class"), qPrintable(TestEnv::shownLast().text));
        QVERIFY2(TestEnv::shownLast().text.contains("Not stored: assignment title \"Term paper\"."),
                 qPrintable(TestEnv::shownLast().text));
        QVERIFY(!frmAddAssignment::existing());
        QCOMPARE(TestEnv::scalar("SELECT count(*) FROM Assignments").toInt(), 0);
        settle();
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    void detailsOfWorkAnotherProgramDeletedSayWhatIsNotStored()
    {
        frmMain *m = biology({"Lab"});
        trigger(m, "mnuAssignmentDetails");
        frmAssignmentDetail *d = frmAssignmentDetail::existing();
        QVERIFY(d && activate(d));
        auto *comments = find<QPlainTextEdit>(d, "Text1");
        comments->setFocus();
        QTest::keyClicks(comments, "Bring goggles");
        TestEnv::exec("DELETE FROM Assignments");
        MessageBox::clearShown();
        click(d, "Command1"); // Done
        QCOMPARE(TestEnv::shownTitles(), QStringList{"Record deleted"});
        QVERIFY2(TestEnv::shownLast().text.startsWith("Record is deleted: the assignment \"Lab\" is no longer in the database"),
                 qPrintable(TestEnv::shownLast().text));
        QVERIFY2(TestEnv::shownLast().text.contains("Not stored: comments \"Bring goggles\"."), qPrintable(TestEnv::shownLast().text));
        QVERIFY(!frmAssignmentDetail::existing());
        QCOMPARE(TestEnv::scalar("SELECT count(*) FROM Assignments").toInt(), 0);
    }

    void aFullDiskIsToldOncePerActionAndWhatWasTypedIsStoredOnceRoomIsMade_data()
    {
        QTest::addColumn<int>("kindNumber");
        QTest::newRow("file system") << int(FullDisk::Kind::FileSystem);
        QTest::newRow("engine limit") << int(FullDisk::Kind::EngineLimit);
    }
    void aFullDiskIsToldOncePerActionAndWhatWasTypedIsStoredOnceRoomIsMade()
    {
        QFETCH(int, kindNumber);
        const auto kind = FullDisk::Kind(kindNumber);
        m_bio = addClass(newFile(), "Biology", scale());
        addAssignment(m_bio, "Lab", 10, 5);
        QString why;
        if (kind == FullDisk::Kind::FileSystem && !FullDisk::mountProgramFolder(&why))
            QSKIP(qPrintable(why));
        frmMain *m = startOn("Biology");
        FullDisk::fill(kind);
        // A title typed into the new row; Up leaves the row: one box.
        typeOver(m, 1, 0, "Essay");
        MessageBox::clearShown();
        key(Qt::Key_Up);
        QCOMPARE(TestEnv::shownTitles(), QStringList{"Disk full"});
        QVERIFY2(TestEnv::shownLast().text.contains("Not stored: assignment title \"Essay\"."), qPrintable(TestEnv::shownLast().text));
        QVERIFY(grid(m)->model()->hasPendingRow());
        // The box closes, the main window is activated again and again:
        // without a key or a click in between, nothing is tried or told again.
        for (int i = 0; i < 5; ++i) {
            boxClosesOver(m);
            settle();
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        // A click (on Class Stats) is an action of the user's: the return to
        // the main window after it tries once more and tells once more;
        // the returns after it, without a key or a click, do neither.
        MessageBox::clearShown();
        click(m, "cmdClassStats");
        for (int i = 0; i < 5; ++i) {
            QVERIFY(activate(frmClassStatus::existing()));
            QVERIFY(activate(m));
        }
        QCOMPARE(TestEnv::shownTitles(), QStringList{"Disk full"});
        MessageBox::clearShown();
        QVERIFY(grid(m)->model()->hasPendingRow());
        QCOMPARE(view(m)->model()->index(1, 0).data().toString(), QString("Essay"));
        // Room made: the next move stores it, once.
        FullDisk::makeRoom(kind);
        QTest::mouseClick(view(m)->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view(m)->visualRect(view(m)->model()->index(0, 0)).center());
        settle();
        QCOMPARE(MessageBox::shown().size(), 0);
        QCOMPARE(TestEnv::scalar("SELECT count(*) FROM Assignments WHERE AssignmentTitle = 'Essay' AND Class_ID = ?", {m_bio}).toInt(),
                 1);
    }

    void aBoxAnsweredWithReturnDoesNotComeBackWithoutANewAction_data()
    {
        aFullDiskIsToldOncePerActionAndWhatWasTypedIsStoredOnceRoomIsMade_data();
    }
    void aBoxAnsweredWithReturnDoesNotComeBackWithoutANewAction()
    {
        QFETCH(int, kindNumber);
        const auto kind = FullDisk::Kind(kindNumber);
        m_bio = addClass(newFile(), "Biology", scale());
        for (const char *title : {"Lab", "Quiz", "Essay"})
            addAssignment(m_bio, title, 10, 5);
        QString why;
        if (kind == FullDisk::Kind::FileSystem && !FullDisk::mountProgramFolder(&why))
            QSKIP(qPrintable(why));
        frmMain *m = startOn("Biology");
        FullDisk::fill(kind);
        // Typed over a cell, Up: the box comes up, shown as outside the
        // tests, and Return answers it. One box, and only one: a second one
        // would come with no key left for it.
        typeOver(m, 1, 0, "Quiz, revised");
        MessageBox::clearShown();
        answerByKeys({QKeySequence(Qt::Key_Return)});
        key(Qt::Key_Up);
        QTRY_COMPARE(boxesToAnswer(), 0);
        for (int i = 0; i < 10; ++i)
            settle();
        QCOMPARE(TestEnv::shownTitles(), QStringList{"Disk full"});
        // What was typed is still in its cell, to be stored by the next move.
        const QModelIndex quiz = view(m)->model()->index(1, 0);
        QTRY_VERIFY(view(m)->indexWidget(quiz));
        QCOMPARE(DataGridDelegate::editorText(view(m)->indexWidget(quiz)), QString("Quiz, revised"));
        FullDisk::makeRoom(kind);
        key(Qt::Key_Up);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(titles(m_bio), (QStringList{"Lab", "Quiz, revised", "Essay"}));
    }

    void aTypeTooLongIsToldByTheNameTheStudentKnows()
    {
        biology({});
        frmMain *m = frmMain::existing();
        trigger(m, "mnuFileConfigureAssignmentTypes");
        frmConfiguration *w = frmConfiguration::existing();
        QVERIFY(w);
        MessageBox::clearShown();
        InputBox::setNextAnswers({QString(51, 'x')});
        click(w, "SSCommand1");
        QCOMPARE(TestEnv::shownTexts(), QStringList{"The assignment type is too long: 51 characters, at most 50 are allowed."});
    }
};

TARVELA_TEST_CLASS(GoneRowsTest)
#include "tst_gonerows.moc"
