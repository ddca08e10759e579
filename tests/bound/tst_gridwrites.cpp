#include "FullDisk.h"
#include "TestEnv.h"

#include "bound/DataGrid.h"
#include "bound/DataSource.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/RuntimeError.h"
#include "store/Recordset.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>

using namespace TestEnv;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A box over the window closes, and the desktop hands the activation back.
void boxClosesOver(QWidget *w)
{
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(w);
    settle();
}

// A window with a grid over the assignments of one class, shown, as a user
// sees it: title, due date, points and the done box.
struct ClassGrid {
    QPointer<Form> w = new Form;
    DataSource *source = new DataSource(w, "Data1");
    DataGrid *grid = new DataGrid(w);
    int classId = 0;
    ~ClassGrid() { delete w.data(); }

    bool open(int cls)
    {
        classId = cls;
        source->setDatabaseName(databasePath());
        source->setRecordSource("SELECT * FROM Assignments WHERE Class_ID = ? ORDER BY ID", {cls});
        grid->setDataSource(source, {{"Title", "AssignmentTitle"}, {"Due", "DateDue"}, {"Points", "ActualPoints"},
                                     {"Done", "Completed"}});
        grid->setNewRowValues([this] { return QVariantHash{{"Class_ID", classId}}; });
        w->resize(600, 300);
        w->show();
        source->Refresh();
        w->activateWindow();
        const bool up = QTest::qWaitForWindowExposed(w) && QTest::qWaitForWindowActive(w);
        settle();
        return up;
    }
    QTableView *view() const { return grid->view(); }
    QModelIndex cell(int row, int column) const { return grid->model()->index(row, column); }
    QWidget *editor() const { return view()->indexWidget(view()->currentIndex()); }
    QString shown(int row, int column) const { return cell(row, column).data().toString(); }
    // Clicks a cell and types over what it holds, key by key; no Enter.
    bool typeOver(int row, int column, const QString &text)
    {
        const QRect r = view()->visualRect(cell(row, column));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        settle();
        QTest::keyClick(view(), Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(editor());
        if (!line)
            return false;
        line->selectAll();
        QTest::keyClicks(line, text);
        return line->text() == text;
    }
    // A key to the control that has the focus, as the keyboard sends it.
    void key(Qt::Key k)
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : view(), k);
        settle();
    }
    // Clicks the done box of a row.
    void clickDone(int row)
    {
        const QRect r = view()->visualRect(cell(row, 3));
        QStyleOptionViewItem option;
        option.rect = r;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = view()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view());
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        settle();
    }
};

int count(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toInt(); }

QStringList titles(int cls)
{
    QStringList out;
    for (const auto &row : open()->readRows("SELECT AssignmentTitle FROM Assignments WHERE Class_ID = ? ORDER BY ID", {cls}).rows)
        out << row.value(0).toString();
    return out;
}

} // namespace

// What the grid does when a row it writes is gone, the disk is full, or the
// user backs out of the new row.
class GridWritesTest : public TestCase
{
    Q_OBJECT
private Q_SLOTS:
    void aFullDiskKeepsWhatWasTypedAndTellsOncePerAction_data()
    {
        QTest::addColumn<int>("kindNumber");
        QTest::newRow("file system") << int(FullDisk::Kind::FileSystem);
        QTest::newRow("engine limit") << int(FullDisk::Kind::EngineLimit);
    }
    void aFullDiskKeepsWhatWasTypedAndTellsOncePerAction()
    {
        QFETCH(int, kindNumber);
        const auto kind = FullDisk::Kind(kindNumber);
        createDatabase();
        QString why;
        if (kind == FullDisk::Kind::FileSystem && !FullDisk::mountProgramFolder(&why))
            QSKIP(qPrintable(why));
        const int bio = addClass(addSemester("Fall"), "Biology");
        for (const char *title : {"Essay one", "Essay two", "Essay three"})
            addAssignment(bio, title, 10, 5);
        ClassGrid g;
        QVERIFY(g.open(bio));
        FullDisk::fill(kind);

        // Typed over, then Up: one box, naming the field and what was typed.
        QVERIFY(g.typeOver(1, 0, "Changed title"));
        MessageBox::clearShown();
        g.key(Qt::Key_Up);
        QCOMPARE(shownTitles(), QStringList{"Disk full"});
        QVERIFY2(shownLast().text.contains("Not stored: assignment title \"Changed title\"."), qPrintable(shownLast().text));
        // The typed text stays in its cell, open to be stored again.
        QTRY_COMPARE(g.view()->currentIndex(), g.cell(1, 0));
        QVERIFY(g.editor());
        QCOMPARE(DataGridDelegate::editorText(g.editor()), QString("Changed title"));
        QCOMPARE(titles(bio), (QStringList{"Essay one", "Essay two", "Essay three"}));

        // Without a key or a click of the user's, nothing is tried again and
        // nothing told again: the box's closing hands the activation back,
        // the source is read again, the grid asked to store what it holds.
        for (int i = 0; i < 5; ++i) {
            boxClosesOver(g.w);
            settle();
            QVERIFY(errorNumber([&] { g.source->Refresh(); }) != 0);
            QVERIFY(!g.grid->commitEdits());
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(DataGridDelegate::editorText(g.editor()), QString("Changed title"));
        // A new action tries again, and tells again, once.
        g.key(Qt::Key_Up);
        QCOMPARE(MessageBox::shown().size(), 2);
        QTRY_VERIFY(g.editor());

        // Room made: the next move stores it, once.
        FullDisk::makeRoom(kind);
        g.key(Qt::Key_Up);
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(titles(bio), (QStringList{"Essay one", "Changed title", "Essay three"}));
        QCOMPARE(g.shown(1, 0), QString("Changed title"));

        // The new row's typed title: kept, the user back in the new row, and
        // stored once when room is made.
        FullDisk::fill(kind);
        MessageBox::clearShown();
        QVERIFY(g.typeOver(3, 0, "Essay four"));
        g.key(Qt::Key_Up);
        QCOMPARE(shownTitles(), QStringList{"Disk full"});
        QVERIFY2(shownLast().text.contains("Not stored: assignment title \"Essay four\"."), qPrintable(shownLast().text));
        QTRY_COMPARE(g.view()->currentIndex().row(), 3);
        QCOMPARE(g.shown(3, 0), QString("Essay four"));
        for (int i = 0; i < 3; ++i) {
            boxClosesOver(g.w);
            QVERIFY(!g.grid->commitEdits());
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        FullDisk::makeRoom(kind);
        g.key(Qt::Key_Up);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(titles(bio), (QStringList{"Essay one", "Changed title", "Essay three", "Essay four"}));
        QCOMPARE(count("SELECT count(*) FROM Assignments WHERE AssignmentTitle = 'Essay four'"), 1);
    }

    void anEditOfARowAnotherProgramDeletedIsToldAndTheRowsShownAsStored()
    {
        createDatabase();
        const int bio = addClass(addSemester("Fall"), "Biology");
        for (const char *title : {"Essay one", "Essay two"})
            addAssignment(bio, title, 10, 5);
        ClassGrid g;
        QVERIFY(g.open(bio));
        // Another program deletes the class and its work in one batch.
        exec("DELETE FROM Assignments WHERE Class_ID = " + QString::number(bio));
        exec("DELETE FROM Classes WHERE ID = " + QString::number(bio));
        QVERIFY(g.typeOver(1, 0, "Essay 2, revised"));
        MessageBox::clearShown();
        g.key(Qt::Key_Up);
        QCOMPARE(shownTitles(), QStringList{"Record deleted"});
        QVERIFY2(shownLast().text.startsWith("Record is deleted: the assignment \"Essay two\" is no longer in the database"),
                 qPrintable(shownLast().text));
        QVERIFY2(shownLast().text.contains("Not stored: assignment title \"Essay 2, revised\"."), qPrintable(shownLast().text));
        // The rows as stored: none; nothing written, nothing told again.
        QTRY_COMPARE(g.grid->model()->rowCount(), 1);
        QVERIFY(g.grid->model()->isNewRow(0));
        QVERIFY(!g.editor());
        QCOMPARE(count("SELECT count(*) FROM Assignments"), 0);
        boxClosesOver(g.w);
        settle();
        QCOMPARE(MessageBox::shown().size(), 1);
        // A row typed into the new row of the class that is gone: refused,
        // told once with what was typed, nothing written.
        QVERIFY(g.typeOver(0, 0, "Essay three"));
        g.key(Qt::Key_Tab);
        g.key(Qt::Key_Tab);
        g.key(Qt::Key_Return);
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY2(shownLast().text.startsWith("The assignment was not stored: the class it belongs to is no longer in the database"),
                 qPrintable(shownLast().text));
        QVERIFY2(shownLast().text.contains("Not stored: assignment title \"Essay three\"."), qPrintable(shownLast().text));
        QCOMPARE(count("SELECT count(*) FROM Assignments"), 0);
        QVERIFY(!g.grid->model()->hasPendingRow());
    }

    void escapeInTheNewRowUndoesItAndACheckBoxAloneMakesNoRow()
    {
        createDatabase();
        const int bio = addClass(addSemester("Fall"), "Biology");
        addAssignment(bio, "Essay one", 10, 5);
        ClassGrid g;
        QVERIFY(g.open(bio));
        // The done box of the new row, then Escape, then a click on another row.
        g.clickDone(1);
        QCOMPARE(g.cell(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        g.key(Qt::Key_Escape);
        QCOMPARE(g.cell(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, Qt::NoModifier, g.view()->visualRect(g.cell(0, 0)).center());
        settle();
        QCOMPARE(count("SELECT count(*) FROM Assignments"), 1);
        // In the new row, its done box alone, then another row, and another:
        // no row either.
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, Qt::NoModifier, g.view()->visualRect(g.cell(1, 0)).center());
        settle();
        g.clickDone(1);
        for (int column : {0, 1}) {
            QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              g.view()->visualRect(g.cell(0, column)).center());
            settle();
        }
        QCOMPARE(count("SELECT count(*) FROM Assignments"), 1);
        g.key(Qt::Key_Escape);
        QVERIFY(!g.grid->model()->hasPendingRow());
        // Typed and clicked, then Escape in the cell being typed: all of the row goes.
        g.clickDone(1);
        QVERIFY(g.typeOver(1, 0, "Essay two"));
        QTest::keyClick(g.editor(), Qt::Key_Tab);
        settle();
        QVERIFY(g.editor());
        QTest::keyClicks(g.editor(), "10/9/2026");
        g.key(Qt::Key_Escape);
        QVERIFY(!g.grid->model()->hasPendingRow());
        QCOMPARE(g.shown(1, 0), QString());
        QCOMPARE(g.cell(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, Qt::NoModifier, g.view()->visualRect(g.cell(0, 0)).center());
        settle();
        QCOMPARE(count("SELECT count(*) FROM Assignments"), 1);
        // Typed with its box ticked and left: stored with both.
        g.clickDone(1);
        QVERIFY(g.typeOver(1, 0, "Essay two"));
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, Qt::NoModifier, g.view()->visualRect(g.cell(0, 0)).center());
        settle();
        QCOMPARE(count("SELECT count(*) FROM Assignments WHERE AssignmentTitle = 'Essay two' AND Completed = 1 AND Class_ID = ?",
                       {bio}),
                 1);
    }
};

TARVELA_TEST_CLASS(GridWritesTest)
#include "tst_gridwrites.moc"
