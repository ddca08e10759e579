#include "TestEnv.h"

#include "platform/CellText.h"
#include "platform/Controls.h"
#include "platform/DateText.h"
#include "platform/FileOps.h"
#include "platform/Form.h"
#include "platform/OneLine.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QTableWidget>
#include <QTreeWidget>

namespace {
// Counts the events of a kind a widget receives, and where it is drawn.
// Counts the events of one type a widget receives. It belongs to the test,
// not to the widget: what it counted can be read after the widget is gone
// (a cell's box is deleted once its editing ends).
struct EventCount : QObject {
    QEvent::Type type;
    int count = 0;
    QRegion drawn;
    EventCount(QWidget *w, QEvent::Type t) : type(t) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        count += e->type() == type ? 1 : 0;
        if (e->type() == QEvent::Paint)
            drawn += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};

bool activate(QWidget *w)
{
    w->activateWindow();
    const bool active = QTest::qWaitForWindowActive(w, 2000);
    QCoreApplication::processEvents();
    return active;
}
} // namespace

// The program's name, folders, the date and time forms it reads and
// writes, and how its lists draw themselves.
class PlatformTest : public TestCase
{
    Q_OBJECT
private Q_SLOTS:
    void windowTitlesCarryNoProgramName()
    {
        // The platform would add a display name to every window title
        // ("No Database — Tarvela Desk"): none is set.
        Platform::nameApplication();
        QCOMPARE(QCoreApplication::applicationName(), QString("TarvelaDesk"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    }

    void storedTextsShowOnOneLine()
    {
        // Line breaks (a CR LF pair as one), tabs and other control
        // characters show as blanks; everything else as it is.
        QCOMPARE(oneLine("Line one\r\nLine two"), QString("Line one Line two"));
        QCOMPARE(oneLine("a\nb\rc\td\x01" "e\x7f" "f"), QString("a b c d e f"));
        QCOMPARE(oneLine("\r\n\r\n"), QString("  "));
        QCOMPARE(oneLine(QString::fromUtf8("x\u2028y\u2029z\u0085!")), QString("x y z !"));
        QCOMPARE(oneLine(QString::fromUtf8("Café 😀 — ok")), QString::fromUtf8("Café 😀 — ok"));
        QCOMPARE(oneLine(QString()), QString());

        // A one-line label (a status panel, a caption) shows it so and
        // keeps the text it was given.
        Panel panel;
        panel.resize(600, 40);
        panel.setText("Class : Bio\tlogy\nII");
        QCOMPARE(panel.shownText(), QString("Class : Bio logy II"));
        QCOMPARE(panel.text(), QString("Class : Bio\tlogy\nII"));

        // List, drop-down list and tree entries show one line and give back
        // the whole text.
        QListWidget list;
        addOneLineItem(&list, "Week\n1");
        QCOMPARE(list.item(0)->text(), QString("Week 1"));
        QCOMPARE(wholeText(list.item(0)), QString("Week\n1"));
        list.addItem("plain");
        QCOMPARE(wholeText(list.item(1)), QString("plain"));
        QComboBox combo;
        addOneLineItem(&combo, "Fall\t2026");
        QCOMPARE(combo.itemText(0), QString("Fall 2026"));
        QCOMPARE(wholeText(&combo), QString("Fall\t2026"));
        combo.setEditable(true);
        combo.setEditText("typed");
        QCOMPARE(wholeText(&combo), QString("typed"));

        // A rebuild whose nodes look the same but stand for other texts
        // replaces the tree's nodes.
        QTreeWidget tree;
        auto node = [](const QString &text) {
            auto *n = new QTreeWidgetItem;
            setOneLineText(n, text);
            return n;
        };
        putRebuiltNodes(&tree, {node("Week 1")}, {});
        putRebuiltNodes(&tree, {node("Week\t1")}, {});
        QCOMPARE(tree.topLevelItem(0)->text(0), QString("Week 1"));
        QCOMPARE(wholeText(tree.topLevelItem(0)), QString("Week\t1"));
    }

    void datesInTheFormsUsersType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("M/d/yyyy") << "12/9/2026" << QVariant(QDate(2026, 12, 9));
        QTest::newRow("mm/dd/yyyy") << "02/03/2027" << QVariant(QDate(2027, 2, 3));
        QTest::newRow("two-digit 29") << "1/2/29" << QVariant(QDate(2029, 1, 2));
        QTest::newRow("two-digit 30") << "1/2/30" << QVariant(QDate(1930, 1, 2));
        QTest::newRow("iso") << "2026-12-09" << QVariant(QDate(2026, 12, 9));
        QTest::newRow("3:00 PM") << "3:00 PM" << QVariant(QTime(15, 0));
        QTest::newRow("3:00 pm") << "3:00 pm" << QVariant(QTime(15, 0));
        QTest::newRow("15:00") << "15:00" << QVariant(QTime(15, 0));
        QTest::newRow("3 PM") << "3 PM" << QVariant(QTime(15, 0));
        QTest::newRow("12:30 AM") << "12:30 AM" << QVariant(QTime(0, 30));
        QTest::newRow("12:05 PM") << "12:05 PM" << QVariant(QTime(12, 5));
        QTest::newRow("long time") << "3:05:09 AM" << QVariant(QTime(3, 5, 9));
        QTest::newRow("both") << "12/9/2026 3:00 PM" << QVariant(QDateTime(QDate(2026, 12, 9), QTime(15, 0)));
        QTest::newRow("1500") << "1500" << QVariant();
        QTest::newRow("13 PM") << "13 PM" << QVariant();
        QTest::newRow("2/30/2026") << "2/30/2026" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
        QTest::newRow("words") << "tomorrow" << QVariant();
    }
    void datesInTheFormsUsersType()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QCOMPARE(DateText::parse(text), expected);
    }

    void writtenForms()
    {
        QCOMPARE(DateText::mmddyyyy(QDate(2026, 3, 4)), QString("03/04/2026"));
        QCOMPARE(DateText::shortDate(QDate(2026, 3, 4)), QString("3/4/2026"));
        QCOMPARE(DateText::hmmAmPm(QTime(0, 5)), QString("12:05 AM"));
        QCOMPARE(DateText::hmmAmPm(QTime(15, 0)), QString("3:00 PM"));
        QCOMPARE(DateText::hhmmAmPm(QTime(9, 7)), QString("09:07 AM"));
        QCOMPARE(DateText::general(QVariant(QTime(15, 0))), QString("3:00:00 PM"));
    }

    // A list draws its cells again when its window becomes active or
    // inactive only where the two states look different; a box open in a
    // cell is still told.
    void listsDrawAgainOnActivationOnlyWhereItShows()
    {
        QWidget window;
        window.setGeometry(10, 40, 300, 230);
        QTableWidget table(3, 2, &window);
        table.setGeometry(0, 0, 300, 200);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                table.setItem(r, c, new QTableWidgetItem(QString("cell %1 %2").arg(r).arg(c)));
        auto *box = new QLineEdit(&window);
        box->move(0, 205);
        keepCellsOnActivation(&table);
        window.show();
        QWidget other; // beside it, hiding none of it
        other.setGeometry(400, 40, 100, 100);
        other.show();
        QVERIFY(activate(&window));
        table.setCurrentCell(0, 0);
        box->setFocus();
        for (int i = 0; i < 5; ++i) // what that draws is drawn
            QCoreApplication::processEvents();
        const QPoint farCell = table.visualItemRect(table.item(2, 1)).center();
        EventCount paintCount(table.viewport(), QEvent::Paint);
        EventCount *painted = &paintCount;
        QVERIFY(activate(&other));
        QVERIFY(activate(&window));
        QVERIFY(!painted->drawn.contains(farCell));
        // Drawn otherwise when inactive: drawn again.
        QPalette palette = table.palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
        table.setPalette(palette);
        QCoreApplication::processEvents();
        painted->drawn = QRegion();
        QVERIFY(activate(&other));
        QVERIFY(painted->drawn.contains(farCell));
        // A cell being typed into hears of it.
        QVERIFY(activate(&window));
        table.editItem(table.item(0, 0));
        auto *editor = table.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        table.setPalette(QPalette());
        const EventCount told(editor, QEvent::WindowDeactivate);
        QVERIFY(activate(&other));
        QCOMPARE(told.count, 1);
    }

    // The cells of a list drawn from texts laid out once look exactly as
    // the style draws them, the first time and again: short and cut-off
    // texts, several lines, every script, check boxes, pictures, numbers to
    // the right, chosen, current and disabled cells.
    void cellsLookAsTheStyleDrawsThem()
    {
        const QStringList texts = {"Homework 3: Photosynthesis", "Essay on the history of a long title cut off somewhere",
                                   "\u03A3\u039F\u03A6\u0399\u0391 essay", "\u00DCbung zur \u00C4rztekammer",
                                   "\u05E9\u05DC\u05D5\u05DD hello", "\u0645\u0631\u062D\u0628\u0627", "Party \U0001F600 time",
                                   "", "12", "  leading blanks", "two\nlines", "fi office", "x\u0301y"};
        QPixmap picture(16, 16);
        picture.fill(Qt::blue);
        for (const bool wrap : {false, true}) {
            QTableWidget table(int(texts.size()), 4);
            table.setWordWrap(wrap);
            table.resize(640, 480);
            for (int r = 0; r < texts.size(); ++r) {
                table.setItem(r, 0, new QTableWidgetItem(texts.at(r)));
                table.setItem(r, 1, new QTableWidgetItem(texts.at((r + 3) % texts.size())));
                auto *checked = new QTableWidgetItem(texts.at((r + 5) % texts.size()));
                checked->setCheckState(Qt::CheckState(r % 3));
                checked->setIcon(QIcon(picture));
                table.setItem(r, 2, checked);
                auto *number = new QTableWidgetItem(QString::number(r * 37));
                number->setTextAlignment(r % 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
                table.setItem(r, 3, number);
            }
            table.setColumnWidth(0, 150);
            table.setColumnWidth(1, 210);
            table.item(3, 1)->setFlags(Qt::NoItemFlags);
            table.show();
            QVERIFY(activate(&table));
            table.selectRow(4);
            table.setCurrentCell(5, 0);
            QTreeWidget tree;
            tree.setHeaderHidden(true);
            tree.resize(240, 300);
            for (int i = 0; i < 5; ++i) {
                auto *node = new QTreeWidgetItem(&tree, QStringList{texts.at(i)});
                node->setIcon(0, QIcon(picture));
                new QTreeWidgetItem(node, QStringList{texts.at(i + 5)});
                node->setExpanded(true);
            }
            tree.setCurrentItem(tree.topLevelItem(1));
            for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(&table), static_cast<QAbstractItemView *>(&tree)}) {
                const QImage byStyle = view->grab().toImage();
                view->setItemDelegate(new CellTextDelegate(view));
                QCOMPARE(view->grab().toImage(), byStyle);
                QCOMPARE(view->grab().toImage(), byStyle); // drawn again from what was laid out
            }
        }
    }

    void programFolderAndDriveA()
    {
        QCOMPARE(Platform::programFolder(), TestEnv::programFolder());
        QCOMPARE(Platform::driveAFolder(), TestEnv::driveA());
        QVERIFY(!Platform::fileExistsNoCase(TestEnv::programFolder(), "tarvela.mdb"));
        QFile f(TestEnv::programFolder() + "/TARVELA.MDB");
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(Platform::fileExistsNoCase(TestEnv::programFolder(), "tarvela.mdb"));
        QCOMPARE(Platform::findFileNoCase(TestEnv::programFolder(), "tarvela.mdb"), f.fileName());
    }

    void programFolderChoice_data()
    {
        QTest::addColumn<QString>("tarvelaHome");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("xdgDataHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("TARVELA_HOME") << "/srv/desk/" << false << "/x" << "/srv/desk";
        QTest::newRow("TARVELA_HOME, writable") << "/srv/desk" << true << "" << "/srv/desk";
        QTest::newRow("writable") << "" << true << "/x" << "/opt/td/bin";
        QTest::newRow("read-only") << "" << false << "/x/data" << "/x/data/tarvela-desk";
        QTest::newRow("read-only, no XDG_DATA_HOME") << "" << false << "" << "/home/ann/.local/share/tarvela-desk";
        QTest::newRow("read-only, relative XDG_DATA_HOME") << "" << false << "data" << "/home/ann/.local/share/tarvela-desk";
    }
    void programFolderChoice()
    {
        QFETCH(QString, tarvelaHome);
        QFETCH(bool, writable);
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, expected);
        QCOMPARE(Platform::chooseProgramFolder(tarvelaHome, "/opt/td/bin", writable, xdgDataHome, "/home/ann"), expected);
    }

    void readOnlyProgramKeepsItsDataInTheUsersFolder()
    {
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        TestEnv::addResetHook([dataHome] {
            if (dataHome.isEmpty())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", dataHome);
        });
        qunsetenv("TARVELA_HOME");
        qputenv("XDG_DATA_HOME", (TestEnv::root() + "/data").toUtf8());
        QCOMPARE(Platform::programFolder(), QCoreApplication::applicationDirPath());
        FileOps::denyChanges(QCoreApplication::applicationDirPath());
        QCOMPARE(Platform::programFolder(), TestEnv::root() + "/data/tarvela-desk");
        QVERIFY(QFileInfo(TestEnv::root() + "/data/tarvela-desk").isDir());
    }

    void programFilesFromTheProgramFolderElseTheInstalledOnes_data()
    {
        QTest::addColumn<QStringList>("inProgramFolder");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << QStringList{"TIPOFDAY.TXT"} << QStringList{"TIPOFDAY.TXT"} << "program/TIPOFDAY.TXT";
        QTest::newRow("installed only") << QStringList{} << QStringList{"TIPOFDAY.TXT"} << "installed/TIPOFDAY.TXT";
        QTest::newRow("installed, other case") << QStringList{"tipofday.bak"} << QStringList{"tipofday.txt"} << "installed/tipofday.txt";
        QTest::newRow("neither") << QStringList{} << QStringList{} << "program/TIPOFDAY.TXT";
    }
    void programFilesFromTheProgramFolderElseTheInstalledOnes()
    {
        QFETCH(QStringList, inProgramFolder);
        QFETCH(QStringList, installed);
        QFETCH(QString, expected);
        const QString root = TestEnv::root();
        QVERIFY(QDir().mkpath(root + "/installed"));
        for (const auto &[folder, names] : {std::pair{QString("program"), inProgramFolder}, std::pair{QString("installed"), installed}}) {
            for (const QString &name : names) {
                QFile f(root + "/" + folder + "/" + name);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        QCOMPARE(Platform::programFilePath("TIPOFDAY.TXT", root + "/program", root + "/installed"), root + "/" + expected);
    }

    // A window whose controls need more room than the screen has opens no
    // bigger than the screen, with room for a title bar, and scrolls them;
    // so does an open window whose controls come to need more. Every control
    // stays whole and reachable. A window that fits keeps its controls as
    // they are.
    void windowsTooBigForTheScreenScroll()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const auto fitsWithTitleBar = [&](const QWidget *w) {
            const int title = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
            return screen.contains(w->frameGeometry()) && w->height() + title <= screen.height();
        };
        auto *big = new Form;
        auto *content = named<QWidget>(big, "content");
        content->setMinimumSize(screen.width() + 200, screen.height() + 200);
        auto *ok = named<QPushButton>(big, "ok");
        int clicks = 0;
        connect(ok, &QPushButton::clicked, big, [&] { ++clicks; });
        auto *layout = new QVBoxLayout(big);
        layout->addWidget(content);
        layout->addWidget(ok);
        big->Show();
        QVERIFY(big->isVisible());
        QVERIFY2(fitsWithTitleBar(big), qPrintable(QString("%1x%2").arg(big->width()).arg(big->height())));
        auto *area = big->findChild<QScrollArea *>("contentsScroll");
        QVERIFY(area && area->isAncestorOf(content) && area->isAncestorOf(ok));
        QVERIFY(content->width() >= content->minimumWidth() && content->height() >= content->minimumHeight());
        area->ensureWidgetVisible(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        big->Unload();

        auto *growing = new Form;
        auto *box = named<QLineEdit>(growing, "box");
        auto *list = named<QListWidget>(growing, "list");
        auto *rows = new QVBoxLayout(growing);
        rows->addWidget(box);
        rows->addWidget(list);
        growing->resize(300, 200);
        growing->Show();
        QVERIFY(!growing->findChild<QScrollArea *>());
        QCOMPARE(box->parentWidget(), growing);
        list->setMinimumHeight(screen.height() + 100);
        QTRY_VERIFY(growing->findChild<QScrollArea *>("contentsScroll"));
        QTRY_VERIFY2(fitsWithTitleBar(growing), qPrintable(QString("%1x%2").arg(growing->width()).arg(growing->height())));
        QVERIFY(list->height() >= screen.height() + 100);
        growing->Unload();
    }
};

TARVELA_TEST_CLASS(PlatformTest)
#include "tst_platform.moc"
