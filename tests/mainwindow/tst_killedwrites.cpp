#include "KilledWrites.h"
#include "MainHelpers.h"

#include "platform/FileOps.h"
#include "platform/Settings.h"
#include "quizzer/QuizTransfer.h"
#include "setup/ClassTransfer.h"
#include "store/Database.h"
#include "store/Leftovers.h"

#include <QDir>
#include <QFile>

using namespace MainHelpers;

// The program killed (SIGKILL, as a kill or a power cut ends it) at each
// step of the files it writes while it imports a class or a quiz, saves its
// settings or rebuilds a damaged file's indexes: the next start finds a
// whole database holding all of the work or none of it, a whole settings
// file, and removes what the ended write left beside them.
class KilledWritesTest : public TestCase
{
    Q_OBJECT

    // The program folder's and the settings folder's files, as they are.
    struct Files {
        QMap<QString, QByteArray> program;
        QMap<QString, QByteArray> config;
    };
    static QMap<QString, QByteArray> filesIn(const QString &folder)
    {
        QMap<QString, QByteArray> out;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            out[name] = fileBytes(folder + "/" + name);
        return out;
    }
    static QString configFolder() { return QFileInfo(Settings::fileFor(Settings::App)).absolutePath(); }
    static Files snapshot() { return {filesIn(TestEnv::programFolder()), filesIn(configFolder())}; }
    static void putBack(const Files &files)
    {
        for (const auto &[folder, content] : {std::pair{TestEnv::programFolder(), files.program}, std::pair{configFolder(), files.config}}) {
            for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(folder + "/" + name);
            for (auto it = content.begin(); it != content.end(); ++it)
                writeBytes(folder + "/" + it.key(), it.value());
        }
        Settings::resetForTests();
    }

    // What the next start does first: the leftovers of ended writes go.
    // Then no temporary file of the program is left anywhere.
    static QString leftoversAfterNextStart()
    {
        Leftovers::removeFrom(TestEnv::programFolder());
        Settings::removeLeftovers();
        QStringList left;
        for (const QString &folder : {TestEnv::programFolder(), configFolder()})
            for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                if (name.contains(".tarvela-tmp-") || name.startsWith("tarvelac.mdb", Qt::CaseInsensitive))
                    left << name;
        return left.join(", ");
    }

    // The database passes the engine's full check (a journal a kill left is
    // played back first, as at any open).
    static QString wholeDatabase()
    {
        auto db = Database::openSeparate(TestEnv::databasePath());
        const QString check = db->readRows("PRAGMA integrity_check").rows.value(0).value(0).toString();
        db->close();
        return check;
    }

    // The settings file is whole: it holds what the program wrote at its
    // start, before the work began.
    static bool wholeSettings()
    {
        Settings::resetForTests();
        return Settings::get(Settings::App, "Settings", "TarvelaPath") == TestEnv::programFolder();
    }

    // Runs `args` once whole, then killed at each of its steps, the files
    // put back as they were before each run; `check` judges what each kill
    // left (after the next start's clean-up) and returns what is wrong.
    void killEverywhere(const QStringList &args, const std::function<QString(const KilledWrites::Run &, long)> &check, int writes = 20)
    {
        const Files before = snapshot();
        const KilledWrites::Run whole = KilledWrites::run(args, 0);
        QVERIFY2(!whole.killed && whole.exitCode == 0 && !whole.kinds.isEmpty(), whole.lines.join('\n').constData());
        QCOMPARE(check(whole, 0), QString());
        const QVector<long> points = KilledWrites::killPoints(whole.kinds, writes);
        for (long at : points) {
            putBack(before);
            const KilledWrites::Run r = KilledWrites::run(args, at);
            QVERIFY2(r.killed, qPrintable(QString("not killed at step %1 of %2").arg(at).arg(whole.kinds.size())));
            const QString wrong = check(r, at);
            QVERIFY2(wrong.isEmpty(), qPrintable(QString("killed at step %1 (%2) of %3: %4")
                                                     .arg(at).arg(QChar(whole.kinds.at(at - 1))).arg(whole.kinds.size()).arg(wrong)));
        }
    }

private Q_SLOTS:
    void aClassImportKilledAtAnyStepIsWholeOrNone()
    {
        newFile("Fall 2026");
        ClassTransfer::Content content;
        content.classValues = {"Imported History"};
        for (int i = 0; i < 2000; ++i)
            content.assignments << QVariantList{"Homework", QDate(2026, 9, 1).addDays(i % 100), 10,
                                                QString("Read chapter %1 and answer every question").arg(i), QString("Reading %1").arg(i)};
        QVERIFY(writeBytes(TestEnv::driveA() + "/class.tarvela", ClassTransfer::encode(ClassTransfer::lines(content))));
        int whole = 0;
        int none = 0;
        killEverywhere({"import-class"}, [&](const KilledWrites::Run &run, long at) -> QString {
            if (at == 0 && !run.lines.contains("imported"))
                return "the import did not run";
            const QString leftover = leftoversAfterNextStart();
            if (!leftover.isEmpty())
                return "left " + leftover;
            if (wholeDatabase() != "ok")
                return "the database is not whole: " + wholeDatabase();
            if (!wholeSettings())
                return "the settings file is not whole";
            const int classes = TestEnv::scalar("SELECT count(*) FROM Classes WHERE ClassName = 'Imported History'").toInt();
            const int rows = TestEnv::scalar("SELECT count(*) FROM Assignments").toInt();
            const int found = TestEnv::scalar("SELECT count(*) FROM Assignments WHERE Class_ID = (SELECT ID FROM Classes "
                                              "WHERE ClassName = 'Imported History') AND AssignmentTitle LIKE 'Reading %'")
                                  .toInt();
            if (at == 0 && classes != 1)
                return "the import stored no class";
            if (!(classes == 0 && rows == 0) && !(classes == 1 && rows == 2000 && found == 2000))
                return QString("%1 classes and %2 assignments").arg(classes).arg(rows);
            ++(classes ? whole : none);
            return QString();
        });
        // Kills fell before the import was stored, and after.
        QVERIFY(none > 0);
        QVERIFY(whole > 1);
    }

    void aQuizImportKilledAtAnyStepIsWholeOrNone()
    {
        newFile("Fall 2026");
        QVector<QPair<QVariant, QVariant>> pairs;
        for (int i = 0; i < 300; ++i)
            pairs << qMakePair(QVariant(QString("Question %1: what is %1 times 7?").arg(i)), QVariant(QString::number(i * 7)));
        QVERIFY(writeBytes(TestEnv::driveA() + "/quiz.out", QuizTransfer::encode("Times Tables", QDate(2026, 10, 1), pairs)));
        int whole = 0;
        int none = 0;
        killEverywhere({"import-quiz"}, [&](const KilledWrites::Run &, long at) -> QString {
            const QString leftover = leftoversAfterNextStart();
            if (!leftover.isEmpty())
                return "left " + leftover;
            if (wholeDatabase() != "ok")
                return "the database is not whole: " + wholeDatabase();
            if (!wholeSettings())
                return "the settings file is not whole";
            const int quizzes = TestEnv::scalar("SELECT count(*) FROM Quizzes").toInt();
            const int items = TestEnv::scalar("SELECT count(*) FROM QuizItems").toInt();
            if (at == 0 && quizzes != 1)
                return "the import stored no quiz";
            if (!(quizzes == 0 && items == 0) && !(quizzes == 1 && items == 300))
                return QString("%1 quizzes and %2 questions").arg(quizzes).arg(items);
            ++(quizzes ? whole : none);
            return QString();
        });
        QVERIFY(none > 0);
        QVERIFY(whole > 0); // the commit is the last step: every kill falls before it
    }

    // Each save writes the whole file anew: a kill leaves the file of one
    // save or of the next, never a part.
    void aSettingsSaveKilledAtAnyStepLeavesAWholeFile()
    {
        Settings::save(Settings::App, "Settings", "TarvelaPath", TestEnv::programFolder());
        Settings::save(Settings::App, "Probe", "Long", QString("x").repeated(20000));
        Settings::resetForTests();
        QSet<int> saved;
        killEverywhere({"settings", "Key", "3"}, [&](const KilledWrites::Run &, long at) -> QString {
            const QString leftover = leftoversAfterNextStart();
            if (!leftover.isEmpty())
                return "left " + leftover;
            if (!wholeSettings() || Settings::get(Settings::App, "Probe", "Long").size() != 20000)
                return "the settings file is not whole";
            int n = 0;
            while (n < 3 && Settings::get(Settings::App, "Probe", QString("Key%1").arg(n)) == QString::number(n))
                ++n;
            for (int k = n; k < 3; ++k)
                if (!Settings::get(Settings::App, "Probe", QString("Key%1").arg(k)).isEmpty())
                    return QString("key %1 saved before key %2").arg(k).arg(n);
            if (at == 0 && n != 3)
                return "not every key was saved";
            saved << n;
            return QString();
        });
        QCOMPARE(saved, (QSet<int>{0, 1, 2, 3}));
    }

    // The index repair killed at any step of its writes: the file is the
    // damaged one or the mended one, whole with every row; at most one copy
    // of it is kept; the mended temporary file a kill at the rename leaves
    // (the database's full size) goes at the next start.
    void anIndexRepairKilledAtAnyStepLeavesOneFileOrTheOther()
    {
        addClass(newFile(), "Biology 101");
        TestEnv::addRowsAndGaps(90);
        const QString file = TestEnv::databasePath();
        QVERIFY(TestEnv::changeBehindIndex(file, "idxAssignmentsTitle",
                                           "INSERT INTO Assignments (Class_ID, AssignmentTitle, Completed) VALUES (1, 'Essay', 0)"));
        const QString rows = TestEnv::contents(file);
        const QByteArray damaged = fileBytes(file);
        int mended = 0;
        int temporaries = 0;
        killEverywhere({"repair", file}, [&](const KilledWrites::Run &, long) -> QString {
            const QStringList before = QDir(TestEnv::programFolder()).entryList({"tarvela.mdb.tarvela-tmp-*"}, QDir::Files);
            temporaries += int(before.size());
            const QString leftover = leftoversAfterNextStart();
            if (!leftover.isEmpty())
                return "left " + leftover;
            const QStringList copies = QDir(TestEnv::programFolder()).entryList({"tarvela-damaged-*"}, QDir::Files);
            if (copies.size() > 1)
                return "copies " + copies.join(", ");
            if (!copies.isEmpty() && fileBytes(TestEnv::programFolder() + "/" + copies.first()) != damaged)
                return "the copy kept is not the file as it was";
            if (fileBytes(file) == damaged)
                return QString();
            if (copies.isEmpty())
                return "mended without a copy kept";
            if (wholeDatabase() != "ok")
                return "the database is not whole: " + wholeDatabase();
            if (TestEnv::contents(file) != rows)
                return "rows changed";
            ++mended;
            return QString();
        });
        QVERIFY(mended > 0);
        QVERIFY(temporaries > 0); // a kill at the rename left one, and it went
    }
};

TARVELA_TEST_CLASS(KilledWritesTest)
#include "tst_killedwrites.moc"
