#include "MainDriving.h"
#include "SetupHelpers.h"

#include "calendar/frmCalItem.h"
#include "calendar/frmCalendar.h"
#include "mainwindow/frmAddAssignment.h"
#include "mainwindow/frmError.h"
#include "platform/Controls.h"
#include "platform/Platform.h"
#include "platform/RuntimeError.h"
#include "setup/frmAddSemesterWizard.h"
#include "setup/frmClassWizzy.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace MainHelpers;
using SetupHelpers::rows;

// A student who works with the keyboard: every key goes to the control that
// has the focus, as the keyboard sends it; message boxes come up on the
// screen, modal, and are answered with keys too.
class KeyboardTest : public TestCase
{
    Q_OBJECT

    // The control with the focus, by its name (a date box's or a combo
    // box's own text by the box's name); "<none>" without one.
    static QString focusName()
    {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            return QStringLiteral("<none>");
        QWidget *parent = w->parentWidget();
        if (qobject_cast<DateCombo *>(parent) || qobject_cast<QComboBox *>(parent))
            return parent->objectName();
        return w->objectName();
    }

    // A key pressed, or a text typed, where the focus is.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        QVERIFY2(w, "nothing has the focus");
        QTest::keyClick(w, key, modifiers);
        settle();
    }
    static void typeHere(const QString &text)
    {
        QWidget *w = QApplication::focusWidget();
        QVERIFY2(w, "nothing has the focus");
        typeText(w, text);
    }

    // Tab from the focused control passes these controls in turn.
    static void tabsThrough(const QStringList &names)
    {
        for (const QString &name : names) {
            press(Qt::Key_Tab);
            QCOMPARE(focusName(), name);
        }
    }

private Q_SLOTS:
    // Enter presses the focused button (the keypad's Enter as well), in a
    // wizard, in the main window's toolbar and in the error report; the
    // date boxes are one Tab stop each; the boxes the wizard shows are
    // answered from the keyboard.
    void theSemesterWizardAndTheErrorReportGoByTheKeyboard()
    {
        TestEnv::createDatabase();
        answerByKeys({QKeySequence(Qt::Key_Return)});
        frmMain *m = start();
        QCOMPARE(TestEnv::shownTitles(), QStringList{"No semesters."});
        QCOMPARE(boxesToAnswer(), 0);
        auto *w = frmAddSemesterWizard::existing();
        QVERIFY(w && activate(w));
        QCOMPARE(focusName(), QString("SSCommand1"));
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(find<QPushButton>(w, "SSCommand1")->text(), QString("&Finish"));
        QCOMPARE(focusName(), QString("Text1"));
        typeHere("Fall 2026");
        tabsThrough({"SSDateCombo1"});
        typeHere("9/1/2026");
        tabsThrough({"SSDateCombo2"});
        typeHere("12/40/2026");
        tabsThrough({"SSCommand1"});
        // Refused: told in a box, which Enter closes; the wizard keeps the entry.
        answerByKeys({QKeySequence(Qt::Key_Return)});
        press(Qt::Key_Return);
        QCOMPARE(TestEnv::shownTitles().last(), QString("Invalid end date"));
        QCOMPARE(boxesToAnswer(), 0);
        QCOMPARE(frmAddSemesterWizard::existing(), w);
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QCOMPARE(focusName(), QString("SSCommand1"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QString("SSDateCombo2"));
        typeHere("12/20/2026");
        tabsThrough({"SSCommand1"});
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!frmAddSemesterWizard::existing());
        QCOMPARE(rows("SELECT Title, StartDate, EndDate FROM Semesters"), QStringList{"Fall 2026|2026-09-01|2026-12-20"});
        QCOMPARE(treeText(m), QStringList{"Fall 2026"});

        // Enter on the focused New Semester opens the wizard again; Enter on
        // its focused Cancel closes it, adding nothing.
        QVERIFY(activate(m));
        find<QToolButton>(m, "SSCommand1")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        w = frmAddSemesterWizard::existing();
        QVERIFY(w && activate(w));
        tabsThrough({"SSCommand2"});
        press(Qt::Key_Return);
        QVERIFY(!frmAddSemesterWizard::existing());
        QCOMPARE(TestEnv::scalar("SELECT count(*) FROM Semesters").toInt(), 1);

        // The error report: Tab leads from the report to Recover, and Enter
        // presses it; the program goes on.
        frmError::report(RuntimeError(Err::NoCurrentRecord, "No current record."), "frmMain", "(General)_RefreshTree", false);
        frmError *e = frmError::existing();
        QVERIFY(e && activate(e));
        find<QPlainTextEdit>(e, "txtError")->setFocus(Qt::MouseFocusReason);
        tabsThrough({"Command1"});
        press(Qt::Key_Return);
        QVERIFY(!frmError::existing());
        QVERIFY(m->isVisible() && !Platform::programEnded());
    }

    // The class wizard, step by step with the keys; its messages come up
    // and are answered from the keyboard.
    void theClassWizardGoesByTheKeyboard()
    {
        const int fall = newFile();
        Settings::save(Settings::App, "Settings", "asst_SeenClassWizzy", "Y");
        frmMain *m = startQuiet();
        QVERIFY(activate(m));
        find<QToolButton>(m, "SSCommand2")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        auto *w = frmClassWizzy::existing();
        QVERIFY(w && activate(w));
        // Typing into the semester list is refused; Space on the box's OK closes it.
        find<QComboBox>(w, "cboSemester")->setFocus(Qt::TabFocusReason);
        answerByKeys({QKeySequence(Qt::Key_Space)});
        press(Qt::Key_X);
        QCOMPARE(TestEnv::shownTitles(), QStringList{"Invalid semester!"});
        QCOMPARE(boxesToAnswer(), 0);
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QCOMPARE(focusName(), QString("cboSemester"));
        find<QComboBox>(w, "cboSemester")->setCurrentIndex(0);
        tabsThrough({"txtClassName"});
        typeHere("Biology");
        tabsThrough({"cboStart", "cboEnd", "cmdCancel", "Command2", "cmdNext"});
        press(Qt::Key_Return); // step 2
        press(Qt::Key_Return); // step 3
        QCOMPARE(focusName(), QString("cmdNext"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QString("Text14"));
        typeHere("whenever");
        tabsThrough({"cmdCancel", "Command2", "cmdNext"});
        press(Qt::Key_Return); // step 4
        // Finish: the time is no time; told, and back to step 1.
        answerByKeys({QKeySequence(Qt::Key_Return)});
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(TestEnv::shownTitles().last(), QString("Invalid Data"));
        QCOMPARE(boxesToAnswer(), 0);
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QVERIFY(find<QWidget>(w, "txtClassName")->isVisible());
        QCOMPARE(focusName(), QString("cmdNext"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QString("Text14"));
        typeHere("4:30 PM");
        tabsThrough({"cmdCancel", "Command2", "cmdNext"});
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QVERIFY(!frmClassWizzy::existing());
        QCOMPARE(rows("SELECT Semester_ID, ClassName, StartDate, EndDate, SundayTo, AppliesToGPA FROM Classes"),
                 QStringList{QString("%1|Biology|2026-09-01|2026-12-20|16:30:00|1").arg(fall)});
        // The teacher is added with the class, once: the Finish that failed stored neither.
        QCOMPARE(TestEnv::scalar("SELECT count(*) FROM Contacts").toInt(), 1);
    }

    // In every window with a date box, the box is one Tab stop: what is
    // typed after it lands in the next box. Alt+Down and F4 in its text open
    // the calendar, in which the arrows choose a day and Enter takes it.
    void aDateBoxIsOneTabStop()
    {
        const int fall = newFile();
        addClass(fall, "Biology", scale());
        frmMain *m = startOn("Biology");

        // Add New Assignment, all typed.
        click(m, "SSCommand3");
        auto *add = frmAddAssignment::existing();
        QVERIFY(add && activate(add));
        find<QLineEdit>(add, "Text1")->setFocus(Qt::MouseFocusReason);
        typeHere("Lab report");
        tabsThrough({"Combo1"});
        typeHere("Lab");
        tabsThrough({"SSDateCombo1"});
        typeHere("10/30/2026");
        press(Qt::Key_Down, Qt::AltModifier);
        auto *calendar = qobject_cast<QCalendarWidget *>(QApplication::activePopupWidget());
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 10, 30));
        press(Qt::Key_Right);
        press(Qt::Key_Return);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(focusName(), QString("SSDateCombo1"));
        QCOMPARE(SetupHelpers::text(add, "SSDateCombo1"), QString("10/31/2026"));
        // F4 opens it too; Escape leaves the date as it was.
        press(Qt::Key_F4);
        QVERIFY(qobject_cast<QCalendarWidget *>(QApplication::activePopupWidget()));
        press(Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(SetupHelpers::text(add, "SSDateCombo1"), QString("10/31/2026"));
        tabsThrough({"Text2"});
        typeHere("300");
        tabsThrough({"Command1"});
        press(Qt::Key_Return);
        QVERIFY(!frmAddAssignment::existing());
        QCOMPARE(rows("SELECT AssignmentTitle, AssignmentType, DateDue, MaxPointsPossible FROM Assignments"),
                 QStringList{"Lab report|Lab|2026-10-31|300"});

        // The class wizard's two date boxes.
        click(m, "SSCommand2");
        auto *wizard = frmClassWizzy::existing();
        QVERIFY(wizard && activate(wizard));
        find<QLineEdit>(wizard, "txtClassName")->setFocus(Qt::MouseFocusReason);
        tabsThrough({"cboStart", "cboEnd", "cmdCancel"});
        press(Qt::Key_Return);
        QVERIFY(!frmClassWizzy::existing());

        // The calendar item's date box, whose Up and Down step the day while
        // Alt+Down opens the calendar.
        QVERIFY(activate(m));
        click(m, "SSCommand6");
        auto *c = frmCalendar::existing();
        QVERIFY(c && activate(c));
        click(c, "cmdAddEvent");
        auto *item = frmCalItem::existing();
        QVERIFY(item && activate(item));
        find<DateCombo>(item, "cmbEventDate")->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(qobject_cast<QCalendarWidget *>(QApplication::activePopupWidget()));
        press(Qt::Key_Escape);
        QCOMPARE(SetupHelpers::text(item, "cmbEventDate"), QString("10/14/2026"));
        tabsThrough({"Text3"});
    }

    // A node reached with the keys is chosen as a click chooses it: the
    // grid, the totals, the status bar and the remembered selection follow.
    void theTreeAnswersTheArrowKeys()
    {
        const int fall = newFile("Fall 2026");
        addAssignment(addClass(fall, "Biology", scale()), "Lab", 100, 85);
        addAssignment(addClass(fall, "Art", scale()), "Sketch", 100, 95);
        addClass(addSemester("Spring 2027"), "Chemistry", scale());
        frmMain *m = startQuiet();
        QVERIFY(activate(m));
        auto *tree = find<QTreeWidget>(m, "SSTree2");
        find<QToolButton>(m, "cmdClassStats")->setFocus(Qt::TabFocusReason);
        tabsThrough({"SSTree2"});
        // Key, then the node reached, the panels, the points and whether the
        // grid takes input.
        const QList<std::pair<QKeyCombination, QStringList>> steps = {
            {Qt::Key_Down, {"Biology", "Semester : Fall 2026", "Class : Biology", "85", "on"}},
            {Qt::Key_Down, {"Art", "Semester : Fall 2026", "Class : Art", "95", "on"}},
            {Qt::Key_End, {"Chemistry", "Semester : Spring 2027", "Class : Chemistry", "", "on"}},
            {Qt::Key_Up, {"Spring 2027", "Semester : Spring 2027", "Class : Chemistry", "", "off"}},
            {Qt::Key_Home, {"Fall 2026", "Semester : Fall 2026", "Class : Biology", "85", "on"}},
            {Qt::Key_PageDown, {"Chemistry", "Semester : Spring 2027", "Class : Chemistry", "", "on"}},
            {Qt::Key_PageUp, {"Fall 2026", "Semester : Fall 2026", "Class : Biology", "85", "on"}},
            {Qt::Key_Right, {"Biology", "Semester : Fall 2026", "Class : Biology", "85", "on"}},
            {Qt::Key_A, {"Art", "Semester : Fall 2026", "Class : Art", "95", "on"}},
        };
        for (const auto &[key, expected] : steps) {
            press(key.key(), key.keyboardModifiers());
            const QString where = QKeySequence(key).toString();
            QVERIFY2(tree->currentItem() && tree->currentItem()->text(0) == expected[0], qPrintable(where));
            QVERIFY2(tree->currentItem()->isSelected(), qPrintable(where));
            QCOMPARE(QStringList({label(m, "SSPanel4"), label(m, "SSPanel5"), label(m, "lblCurrentPoints"),
                                  grid(m)->isEnabled() ? "on" : "off"}),
                     expected.mid(1));
            QCOMPARE(focusName(), QString("SSTree2"));
        }
        QCOMPARE(setting("LastSemester"), QString("Fall 2026"));
        QCOMPARE(setting("LastClass"), QString("Art"));
        QCOMPARE(view(m)->model()->index(0, 0).data().toString(), QString("Sketch"));
    }
};

TARVELA_TEST_CLASS(KeyboardTest)
#include "tst_keyboard.moc"
