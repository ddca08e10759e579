#include "MainDriving.h"
#include "SetupHelpers.h"

#include "calendar/frmToday.h"
#include "mainwindow/frmConfirmGrade.h"
#include "mainwindow/frmError.h"
#include "mainwindow/frmTip.h"
#include "platform/Form.h"
#include "setup/ClassTransfer.h"
#include "setup/frmClassWizzy.h"
#include "setup/frmEditClass.h"

#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace MainHelpers;

// The semester/class tree and the current selection it keeps.
class TreeTest : public TestCase
{
    Q_OBJECT

    static QString report()
    {
        return frmError::existing() ? frmError::existing()->findChild<QPlainTextEdit *>("txtError")->toPlainText() : QString();
    }

    // Clicks the nth node (0 the first) of those with the text.
    static void clickNth(frmMain *m, const QString &text, int nth)
    {
        auto *tree = m->findChild<QTreeWidget *>("SSTree2");
        const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY2(nth < found.size(), qPrintable(QString("no node %1 of %2").arg(nth).arg(text)));
        tree->scrollToItem(found[nth]);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(found[nth]).center());
        settle();
    }

    // What the main window names and what its grid lists: the semester
    // panel, the class panel, the grid's caption, the titles of the rows
    // shown, the remembered semester and class, and the semester the
    // semester commands work on.
    static QStringList named(frmMain *m)
    {
        QStringList rows;
        const QAbstractItemModel *model = view(m)->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (const QString title = model->index(r, 0).data().toString(); !title.isEmpty()) // not the empty last row
                rows << title;
        DataSource *semesters = m->datSemesters;
        const QString current = semesters->hasCurrentRow() ? semesters->recordset().value("Title").toString() : QString();
        return {label(m, "SSPanel4"), label(m, "SSPanel5"), grid(m)->caption(), rows.join(','), setting("LastSemester"),
                setting("LastClass"), current};
    }

private Q_SLOTS:
    void treeShowsSemestersClassesAndColours()
    {
        const int fall = newFile("Fall '26");
        const int blank = addSemester(""); // no title: not in the tree, nor its classes
        const int spring = addSemester("Spring 2027");
        addClass(fall, "Women's Studies");
        addClass(fall, "Biology 101");
        addClass(blank, "Hidden");
        addClass(spring, "Chemistry");
        Settings::save(Settings::App, "ClassFolders", "Women's Studies", "Light Cyan");
        Settings::save(Settings::App, "ClassFolders", "Biology 101", "yellow"); // wrong case: the default
        frmMain *m = startQuiet();
        QCOMPARE(treeText(m), (QStringList{"Fall '26", "  Women's Studies", "  Biology 101", "Spring 2027", "  Chemistry"}));
        QCOMPARE((QList<int>{image(m, "Fall '26"), image(m, "Women's Studies"), image(m, "Biology 101"), image(m, "Chemistry")}),
                 (QList<int>{2, 9, 3, 3}));
        QVERIFY(node(m, "Fall '26")->isExpanded());
        QVERIFY(!frmError::existing());
    }

    // Each return to the window shows the tree as a rebuild does: every
    // semester with classes open, no node chosen, the view where it was;
    // what changed meanwhile is in it.
    void aReturnToTheWindowShowsTheTreeAsRebuilt()
    {
        const int fall = newFile();
        for (int i = 0; i < 40; ++i)
            addClass(fall, QString("Class %1").arg(i, 2, 10, QChar('0')));
        const int spring = addSemester("Spring 2027");
        addClass(spring, "Chemistry");
        frmMain *m = startQuiet();
        auto *tree = m->findChild<QTreeWidget *>("SSTree2");
        const QStringList shown = treeText(m);
        clickNode(m, "Chemistry");
        QVERIFY(tree->currentItem());
        node(m, "Spring 2027")->setExpanded(false);
        tree->scrollToBottom();
        const int scrolled = tree->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        auto *other = new Form; // another window of the program
        other->Show();
        QVERIFY(activate(other));
        QVERIFY(activate(m));
        QCOMPARE(treeText(m), shown);
        QVERIFY(node(m, "Spring 2027")->isExpanded());
        // Nothing chosen: the tree, which has the focus, stands on its first node.
        QVERIFY(tree->hasFocus());
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QVERIFY(tree->selectedItems().isEmpty());
        QCOMPARE(tree->verticalScrollBar()->value(), scrolled);
        // A class another program added, and a colour set meanwhile.
        addClass(spring, "Geology");
        Settings::save(Settings::App, "ClassFolders", "Chemistry", "Red");
        QVERIFY(activate(other));
        QVERIFY(activate(m));
        QCOMPARE(treeText(m), shown + QStringList{"  Geology"});
        QCOMPARE(image(m, "Chemistry"), 17);
        other->Unload();
    }

    void classesKeepTheirTableOrderUnderTheirSemester()
    {
        const int fall = newFile();
        const int spring = addSemester("Spring 2027");
        const int again = addSemester("Fall 2026"); // a second semester of the same title
        addClass(spring, "Geology");
        addClass(fall, "Biology");
        addClass(again, "Drawing");
        addClass(spring, "Algebra");
        addClass(fall, "Anatomy");
        addClass(99, "Orphan"); // of no semester
        TestEnv::exec("UPDATE Classes SET Semester_ID = 'none' WHERE ClassName = 'Orphan'");
        Settings::save(Settings::App, "ClassFolders", "anatomy", "Red");
        frmMain *m = startQuiet();
        // Each semester has its node, also one whose title another has.
        QCOMPARE(treeText(m), (QStringList{"Fall 2026", "  Biology", "  Anatomy", "Spring 2027", "  Geology", "  Algebra", "Fall 2026",
                                           "  Drawing"}));
        QCOMPARE(image(m, "Anatomy"), 17);
        QVERIFY2(!frmError::existing(), qPrintable(report()));
        // A click on either semester of the title shows that semester's classes.
        clickNth(m, "Fall 2026", 1);
        QCOMPARE(m->datSemesters->recordset().value("ID").toInt(), again);
        QCOMPARE(label(m, "SSPanel5"), QString("Class : Drawing"));
        clickNth(m, "Fall 2026", 0);
        QCOMPARE(m->datSemesters->recordset().value("ID").toInt(), fall);
        QCOMPARE(label(m, "SSPanel5"), QString("Class : Biology"));
    }

    // Two classes of one name (another program wrote them, or an import
    // made before names were kept apart): each has its node, and each is
    // chosen, kept, edited and deleted through it; nothing is reported.
    void classesOfOneNameEachHaveTheirNode()
    {
        const int fall = newFile();
        const int spring = addSemester("Spring 2027");
        const int first = addClass(fall, "Chemistry 101", scale());
        addAssignment(first, "Titration", 20, 18);
        const int second = addClass(spring, "Chemistry 101", scale());
        addAssignment(second, "Emission lines", 30, 21);
        const int third = addClass(spring, "CHEMISTRY 101", scale());
        addAssignment(third, "Kinetics", 10, 9);
        frmMain *m = startQuiet();
        QCOMPARE(treeText(m), (QStringList{"Fall 2026", "  Chemistry 101", "Spring 2027", "  Chemistry 101", "  CHEMISTRY 101"}));
        QVERIFY2(!frmError::existing(), qPrintable(report()));

        const QList<std::tuple<int, int, QString, QString>> clicks = {
            {1, second, "Spring 2027", "Emission lines"}, {0, first, "Fall 2026", "Titration"}, {1, second, "Spring 2027", "Emission lines"}};
        for (const auto &[nth, id, semester, work] : clicks) {
            clickNth(m, "Chemistry 101", nth);
            QCOMPARE(m->datClasses->recordset().value("ID").toInt(), id);
            QCOMPARE(label(m, "SSPanel4"), "Semester : " + semester);
            QCOMPARE(m->datAssignments->recordset().value("AssignmentTitle").toString(), work);
            QCOMPARE(setting("LastSemester") + "|" + setting("LastClass"), semester + "|Chemistry 101");
        }
        // A return to the window keeps the class chosen, also the second of
        // its name in its semester.
        boxClosesOver(m);
        settle();
        QCOMPARE(m->datClasses->recordset().value("ID").toInt(), second);
        clickNode(m, "CHEMISTRY 101");
        boxClosesOver(m);
        settle();
        QCOMPARE(m->datClasses->recordset().value("ID").toInt(), third);
        QCOMPARE(m->datAssignments->recordset().value("AssignmentTitle").toString(), QString("Kinetics"));

        // The editor edits the class chosen.
        clickNth(m, "Chemistry 101", 1);
        trigger(m, "mnuClassEdit");
        frmEditClass *e = frmEditClass::existing();
        QVERIFY(e && activate(e));
        auto *phone = find<QLineEdit>(e, "Text8");
        phone->setFocus();
        phone->selectAll();
        typeText(phone, "555-0202");
        click(e, "Command1");
        QVERIFY(!frmEditClass::existing());
        QCOMPARE(SetupHelpers::rows("SELECT ID, TeacherPhone FROM Classes ORDER BY ID"),
                 (QStringList{QString("%1|<null>").arg(first), QString("%1|555-0202").arg(second), QString("%1|<null>").arg(third)}));

        // The next start comes back to it, of the two of its name.
        QVERIFY(activate(m));
        QVERIFY(m->close());
        TestEnv::closeAllWindows();
        m = startQuiet();
        QVERIFY2(!frmError::existing(), qPrintable(report()));
        QCOMPARE(m->datClasses->recordset().value("ID").toInt(), second);
        QCOMPARE(m->datAssignments->recordset().value("AssignmentTitle").toString(), QString("Emission lines"));

        // Deleting it deletes it, and no other.
        clickNth(m, "Chemistry 101", 1);
        MessageBox::setNextAnswers({MessageBox::Yes}); // it has work
        trigger(m, "mnuClassDelete");
        QCOMPARE(SetupHelpers::rows("SELECT ID FROM Classes ORDER BY ID"), (QStringList{QString::number(first), QString::number(third)}));
        QCOMPARE(SetupHelpers::rows("SELECT AssignmentTitle FROM Assignments ORDER BY ID"), (QStringList{"Titration", "Kinetics"}));
        QCOMPARE(treeText(m), (QStringList{"Fall 2026", "  Chemistry 101", "Spring 2027", "  CHEMISTRY 101"}));
        QVERIFY2(!frmError::existing(), qPrintable(report()));
    }

    void failuresReachTheErrorWindow()
    {
        addClass(newFile(), "Biology");
        frmMain *m = startQuiet();
        QVERIFY(!frmError::existing());
        // Tables go missing under the running program.
        TestEnv::exec("ALTER TABLE Semesters RENAME TO Gone");
        clickNode(m, "Fall 2026");
        QVERIFY(frmError::existing());
        QCOMPARE(TestEnv::shownLast().icon, MessageBox::Critical);
        QVERIFY(TestEnv::shownTexts().first().contains("no such table"));
        QVERIFY(report().contains("Routine was SSTree2_NodeClick"));
        click(frmError::existing(), "Command1");
        TestEnv::exec("ALTER TABLE Gone RENAME TO Semesters");
        TestEnv::exec("ALTER TABLE AssignmentTypes RENAME TO Gone");
        MessageBox::clearShown();
        m->Show();
        frmError::instance()->Show(); // another window was active in between
        settle();
        m->Show();
        settle();
        QVERIFY(TestEnv::shownTexts().join("|").contains("no such table"));
        QVERIFY(report().contains("Routine was Form_Activate"));
        QCOMPARE(treeText(m), (QStringList{"Fall 2026", "  Biology"})); // the rebuild went on
    }

    void semesterClickFollowsItsFirstClass()
    {
        const int fall = newFile();
        addSemester("Empty Term");
        addClass(addSemester("No Work Term"), "Empty Class");
        const int bio = addClass(fall, "Biology 101", scale());
        const int chem = addClass(fall, "Chemistry");
        addAssignment(bio, "Lab 1", 10, 9, "2026-10-02");
        addAssignment(bio, "Lab 2", 10, 8, "2026-10-01");
        addAssignment(chem, "Quiz", 5, 5);
        frmMain *m = startOn("Fall 2026");
        QCOMPARE(label(m, "SSPanel4"), QString("Semester : Fall 2026"));
        QCOMPARE(label(m, "SSPanel5"), QString("Class : Biology 101"));
        QCOMPARE(m->datClasses->recordset().RecordCount(), 2);
        QCOMPARE(m->datAssignments->recordset().RecordCount(), 2);
        QCOMPARE(m->datAssignments->recordset().value("AssignmentTitle").toString(), QString("Lab 2")); // by due date
        QVERIFY(grid(m)->isEnabled());
        QCOMPARE(grid(m)->caption(), QString("Biology 101"));
        QCOMPARE(figures(m).mid(0, 2), QStringList({"20", "17"}));
        QCOMPARE(setting("LastSemester") + "|" + setting("LastClass"), QString("Fall 2026|Biology 101"));
        QVERIFY(find<QAction>(m, "mnuAssignmentDelete")->isEnabled());
        // A semester whose first class has no work disables the grid; a click on the class enables it.
        clickNode(m, "No Work Term");
        QVERIFY(!grid(m)->isEnabled());
        QCOMPARE(label(m, "SSPanel5"), QString("Class : Empty Class"));
        clickNode(m, "Empty Class");
        QVERIFY(grid(m)->isEnabled());
        QCOMPARE(setting("LastSemester") + "|" + setting("LastClass"), QString("No Work Term|Empty Class")); // the class's own semester
        // A semester without classes leaves the grid disabled and the totals as they were.
        clickNode(m, "Fall 2026");
        clickNode(m, "Empty Term");
        QVERIFY(!grid(m)->isEnabled());
        QCOMPARE(label(m, "lblCurrentPoints"), QString("17"));
        QVERIFY(!find<QAction>(m, "mnuClassCloseOut")->isEnabled());
    }

    void classClickShowsItsWorkAndTheClosedMarkOnce()
    {
        const int fall = newFile();
        addClass(fall, "Algebra");
        const int closed = addClass(fall, "History");
        TestEnv::exec("UPDATE Classes SET ClassClosed = 1 WHERE ID = ?", {closed});
        const int work = addAssignment(closed, "Essay", 50, 45);
        TestEnv::exec("UPDATE Assignments SET DocumentPath = '/home/me/essay.odt' WHERE ID = ?", {work});
        frmMain *m = startOn("History");
        QCOMPARE(label(m, "SSPanel5"), QString("Class : History (Closed)"));
        m->datClasses->recordset().MoveFirst();
        m->datClasses->recordset().FindFirst("ClassName", "History");
        QCOMPARE(label(m, "SSPanel5"), QString("Class : History (Closed)"));
        QCOMPARE(m->datAssignments->recordset().value("AssignmentTitle").toString(), QString("Essay"));
        QCOMPARE(find<QLabel>(m, "imgDocumentLink")->toolTip(), QString("Open linked document (/home/me/essay.odt)"));
        QVERIFY(find<QLabel>(m, "imgDocumentLink")->isVisibleTo(m));
        clickNode(m, "Algebra");
        QVERIFY(!find<QLabel>(m, "imgDocumentLink")->isVisibleTo(m));
        QVERIFY(!find<QAction>(m, "mnuAssignmentDelete")->isEnabled());
        QCOMPARE(label(m, "lblCurrentPoints"), QString());
    }

    void rememberedSelectionComesBackAtTheNextStart_data()
    {
        QTest::addColumn<QString>("semester");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QStringList>("shown"); // the class panel, the first row, the points band; none: nothing restored
        QTest::newRow("a class of another semester")
            << "Spring 2027" << "Women's Studies" << QStringList{"Class : Women's Studies", "Reading log", "20", "18", "(F)"};
        QTest::newRow("the class read first anyway") << "Fall '26" << "Biology" << QStringList{"Class : Biology", "Lab", "15", "12", "(F)"};
        QTest::newRow("no class name") << "Spring 2027" << "" << QStringList();
    }

    // The remembered class comes back with its work and its totals, once the
    // user closed the tips and today's events.
    void rememberedSelectionComesBackAtTheNextStart()
    {
        QFETCH(QString, semester);
        QFETCH(QString, cls);
        QFETCH(QStringList, shown);
        const int fall = newFile("Fall '26");
        addAssignment(addClass(fall, "Biology", scale()), "Lab", 15, 12);
        addClass(fall, "Chemistry", scale());
        addAssignment(addClass(addSemester("Spring 2027"), "Women's Studies", scale()), "Reading log", 20, 18);
        QFile tips(TestEnv::programFolder() + "/TIPOFDAY.TXT");
        QVERIFY(tips.open(QIODevice::WriteOnly) && tips.write("Close out your classes.\r\n") > 0);
        tips.close();
        Settings::save(Settings::App, "Settings", "LastSemester", semester);
        if (!cls.isEmpty())
            Settings::save(Settings::App, "Settings", "LastClass", cls);
        frmMain *m = start();
        for (Form *w : {static_cast<Form *>(frmTip::existing()), static_cast<Form *>(frmToday::existing())})
            if (w)
                w->Unload();
        QVERIFY(activate(m));
        if (shown.isEmpty()) {
            QCOMPARE(m->datSemesters->recordset().value("Title").toString(), QString("Fall '26"));
            QCOMPARE(m->datClasses->recordset().value("ClassName").toString(), QString("Biology"));
            // From now on the class shown is remembered.
            QCOMPARE(setting("LastSemester") + "|" + setting("LastClass"), QString("Fall '26|Biology"));
            return;
        }
        QCOMPARE(label(m, "SSPanel4"), "Semester : " + semester);
        QCOMPARE(label(m, "SSPanel5"), shown[0]);
        QVERIFY(grid(m)->isEnabled());
        // The grid shows the restored class's work, not another's.
        QCOMPARE(m->datAssignments->recordset().RecordCount(), 1);
        QCOMPARE(m->datAssignments->recordset().value("AssignmentTitle").toString(), shown[1]);
        QCOMPARE(figures(m), shown.mid(2));
    }

    void theNamesShownAreThoseOfWhatTheGridShows_data()
    {
        QTest::addColumn<QString>("path");
        // The semester and the class the grid ends on (its panel's ending)
        // and the work it lists; "" for none.
        QTest::addColumn<QStringList>("shown");
        const QStringList art = {"Spring 2027", "Art", "Sketch"};
        QTest::newRow("start") << "start" << art;
        QTest::newRow("a class clicked") << "click" << QStringList{"Fall 2026", "Biology", "Lab"};
        QTest::newRow("a class without work clicked") << "click empty" << QStringList{"Fall 2026", "Chemistry", ""};
        QTest::newRow("a class without work reached by key") << "key" << QStringList{"Fall 2026", "Chemistry", ""};
        QTest::newRow("a semester without classes clicked") << "click winter" << QStringList{"Winter 2027", "", ""};
        QTest::newRow("the class deleted, next one of another semester") << "delete" << art;
        QTest::newRow("a class without work deleted") << "delete empty" << art;
        QTest::newRow("a class deleted in its semester") << "delete in semester" << QStringList{"Fall 2026", "Chemistry", ""};
        QTest::newRow("the semester's last class deleted") << "delete last" << QStringList{"Spring 2027", "", ""};
        QTest::newRow("the semester deleted") << "delete semester" << art;
        QTest::newRow("the class closed out") << "close out" << QStringList{"Fall 2026", "Biology (Closed)", "Lab"};
        QTest::newRow("the class renamed") << "rename" << QStringList{"Fall 2026", "Botany", "Lab"};
        QTest::newRow("a class imported") << "import" << QStringList{"Fall 2026", "Poetry", "Ode"};
        QTest::newRow("a class added by the wizard") << "wizard" << QStringList{"Fall 2026", "Biology", "Lab"};
    }

    // After each way the selection moves, the caption, the status panels
    // and the remembered selection name the class whose work the grid lists
    // and that class's own semester.
    void theNamesShownAreThoseOfWhatTheGridShows()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, shown);
        const int fall = newFile();
        const int spring = addSemester("Spring 2027");
        addSemester("Winter 2027");
        addAssignment(addClass(spring, "Art", scale()), "Sketch", 10, 9); // first in the table
        addAssignment(addClass(fall, "Biology", scale()), "Lab", 10, 8);
        addClass(fall, "Chemistry", scale());
        frmMain *m = startQuiet();
        if (path == "click empty" || path == "delete empty")
            clickNode(m, "Chemistry");
        else if (path == "click winter")
            clickNode(m, "Winter 2027");
        else if (path == "delete in semester")
            clickNode(m, "Fall 2026");
        else if (path == "delete last")
            clickNode(m, "Spring 2027");
        else if (path != "start")
            clickNode(m, "Biology");

        if (path == "key") {
            QTest::keyClick(m->findChild<QTreeWidget *>("SSTree2"), Qt::Key_Down);
            settle();
        } else if (path.startsWith("delete")) {
            MessageBox::setNextAnswers({MessageBox::Yes});
            choose(m, path == "delete semester" ? "mnuSemesterDelete" : "mnuClassDelete");
        } else if (path == "close out") {
            choose(m, "mnuClassCloseOut");
            QVERIFY(frmConfirmGrade::existing());
            MessageBox::setNextAnswers({MessageBox::Yes});
            click(frmConfirmGrade::existing(), "cmdDone");
        } else if (path == "rename") {
            choose(m, "mnuClassEdit");
            frmEditClass *e = frmEditClass::existing();
            QVERIFY(e && activate(e));
            SetupHelpers::type(e, "Text6", "Botany");
            click(e, "Command1");
            QVERIFY(activate(m)); // the desktop hands the activation back
        } else if (path == "import") {
            QStringList lines = {"Poetry"};
            for (int i = 0; i < 17; ++i)
                lines << "Null";
            lines << "9/1/2026" << "12/20/2026" << "100" << "90" << "80" << "70" << "60" << "0";
            lines << "Homework" << "10/1/2026" << "10" << "Null" << "Ode";
            QVERIFY(writeBytes(TestEnv::driveA() + "/class.tarvela", ClassTransfer::encode(lines)));
            MessageBox::setNextAnswers({MessageBox::Yes});
            choose(m, "mnuClassImport");
        } else if (path == "wizard") {
            choose(m, "SSCommand2");
            frmClassWizzy *w = frmClassWizzy::existing();
            QVERIFY(w && activate(w));
            SetupHelpers::type(w, "txtClassName", "Poetry");
            for (int step = 1; step <= 4; ++step)
                click(w, "cmdNext");
            QVERIFY(!frmClassWizzy::existing());
            QVERIFY(activate(m));
        }
        QVERIFY2(!frmError::existing(), qPrintable(report()));
        const QString &semester = shown[0], &cls = shown[1];
        const QString name = cls.section(" (", 0, 0);
        const QStringList expected = {semester.isEmpty() ? "" : "Semester : " + semester, cls.isEmpty() ? "" : "Class : " + cls, name,
                                      shown[2], semester, name, semester};
        QCOMPARE(named(m).join(" | "), expected.join(" | "));
    }

    void setColorThroughItsMenu()
    {
        const int fall = newFile();
        addClass(fall, "Biology");
        addClass(fall, "Chemistry");
        frmMain *m = startOn("Chemistry");
        chooseFromMenus(m, find<QAction>(m, "mnuClassSetColorRed"));
        QCOMPARE(Settings::get(Settings::App, "ClassFolders", "Chemistry"), QString("Red"));
        QCOMPARE(image(m, "Chemistry"), 17); // the tree was rebuilt with it
        QCOMPARE(image(m, "Biology"), 3);
        chooseFromMenus(m, find<QAction>(m, "mnuClassSetColorLightCyan"));
        QCOMPARE(Settings::get(Settings::App, "ClassFolders", "Chemistry"), QString("Light Cyan")); // the last one counts
        QCOMPARE(image(m, "Chemistry"), 9);
        QCOMPARE(Settings::get(Settings::App, "ClassFolders", "Biology"), QString());
        QVERIFY(!frmError::existing());
    }

    void setColorWithoutAClassStoresNothing()
    {
        newFile();
        frmMain *m = startQuiet();
        chooseFromMenus(m, find<QAction>(m, "mnuClassSetColorGreen"));
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(!frmError::existing());
        QCOMPARE(treeText(m), QStringList{"Fall 2026"});
        for (QDirIterator it(TestEnv::configFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("Green"), qPrintable(f.fileName()));
        }
    }
};

TARVELA_TEST_CLASS(TreeTest)
#include "tst_tree.moc"
