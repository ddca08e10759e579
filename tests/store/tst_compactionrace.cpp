#include "KilledWrites.h"
#include "TestEnv.h"

#include "store/Database.h"
#include "store/Leftovers.h"
#include "store/clsTarvelaDB.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <climits>

using namespace TestEnv;

// Compaction against other processes: one that writes rows all the while,
// and one that is killed at each step of its own compaction. No row that
// was committed is ever lost.
class CompactionRaceTest : public TestCase
{
    Q_OBJECT

    // Waits for the next whole line of the process; empty when none comes.
    static QByteArray nextLine(QProcess &p)
    {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(20000))
                return QByteArray();
        }
        return p.readLine().trimmed();
    }

    // The helper writing rows, and what it told.
    struct Writer {
        QProcess process;
        QStringList committed;
        int moved = 0; // writes refused because the file was replaced
        bool done = false;

        // Reads what the writer tells until it has committed `rows` rows and
        // found the file replaced `replaced` times in all, or has ended.
        bool readUntil(int rows, int replaced)
        {
            while ((committed.size() < rows || moved < replaced) && !done) {
                const QByteArray line = nextLine(process);
                if (line.isEmpty())
                    return false;
                if (line.startsWith("committed "))
                    committed << QString::fromUtf8(line.mid(10));
                else if (line == "refused 1032") // the engine's "database moved"
                    ++moved;
                else
                    done = line == "done";
            }
            return committed.size() >= rows && moved >= replaced;
        }
    };

private Q_SLOTS:
    void rowsAnotherProcessCommitsDuringCompactionAreKept()
    {
        createDatabase();
        addRowsAndGaps(300);
        auto own = Database::open(databasePath()); // the program's connection, as when it runs
        Writer writer;
        writer.process.start(helperProgram(), {"write", databasePath(), "Other "});
        QVERIFY(writer.process.waitForStarted(20000));
        QVERIFY(writer.readUntil(20, 0));
        const int rounds = 5;
        for (int round = 1; round <= rounds; ++round) {
            clsTarvelaDB compactor;
            QVERIFY2(compactor.Compact_Tarvela_DB(programFolder()), qPrintable(shownTexts().join('\n')));
            // The writer finds its file replaced at its next write, and goes
            // on with the new one before the next round.
            QVERIFY(writer.readUntil(0, round));
            QVERIFY(writer.readUntil(writer.committed.size() + 10, round));
        }
        writer.process.closeWriteChannel();
        QVERIFY(writer.readUntil(INT_MAX, rounds) || writer.done); // read to its end
        QVERIFY(writer.process.waitForFinished(20000) && writer.process.exitCode() == 0);
        // Each compaction replaced the file under the writer once, and its
        // write then was refused: nothing went into the old file.
        QCOMPARE(writer.moved, rounds);
        writer.committed.sort();
        QCOMPARE(scalar("SELECT group_concat(AssignmentTitle, '|') FROM (SELECT AssignmentTitle FROM Assignments "
                        "WHERE AssignmentTitle LIKE 'Other %' ORDER BY AssignmentTitle)")
                     .toString(),
                 writer.committed.join('|'));
        QCOMPARE(scalar("SELECT count(*) FROM Assignments WHERE AssignmentTitle LIKE 'Work %'").toInt(), 100);
        // The program's connection carries on with the file now in place.
        own->execute("INSERT INTO Semesters (Title) VALUES ('Still here')");
        QCOMPARE(scalar("SELECT count(*) FROM Semesters WHERE Title = 'Still here'").toInt(), 1);
        QVERIFY(!QFile::exists(programFolder() + "/tarvelac.mdb"));
    }

    // Killed at each step of the files a compaction writes (the copy's
    // pages, its flushes, the rename, the folder's flush), the file holds
    // every row it held; a copy a kill leaves does not block the next
    // compaction, and the next start removes it.
    void aCompactionKilledAtAnyStepLosesNothing()
    {
        createDatabase();
        addRowsAndGaps(600);
        exec("INSERT INTO Semesters (Title) VALUES ('Fall')");
        const QString before = contents(databasePath());
        const QByteArray original = [] {
            QFile f(databasePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const QString copy = programFolder() + "/tarvelac.mdb";
        const KilledWrites::Run whole = KilledWrites::run({"compact-once", programFolder()}, 0);
        QVERIFY2(!whole.killed && whole.exitCode == 0 && whole.kinds.contains('r'), whole.lines.join('\n').constData());
        const QVector<long> points = KilledWrites::killPoints(whole.kinds);
        int copiesLeft = 0;
        int compacted = 0;
        for (long at : points) {
            QFile::remove(copy);
            QFile::remove(copy + "-journal");
            QFile f(databasePath());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(original) == original.size());
            f.close();
            const KilledWrites::Run r = KilledWrites::run({"compact-once", programFolder()}, at);
            QVERIFY2(r.killed, qPrintable(QString("not killed at step %1").arg(at)));
            QCOMPARE(contents(databasePath()), before);
            QCOMPARE(scalar("PRAGMA integrity_check").toString(), QString("ok"));
            compacted += QFileInfo(databasePath()).size() < original.size();
            if (QFile::exists(copy)) {
                ++copiesLeft;
                QCOMPARE(Leftovers::removeFrom(programFolder()).contains(copy), true);
                QVERIFY(!QFile::exists(copy));
            }
        }
        // Kills fell while the copy was written, and after it took the
        // file's place.
        QVERIFY(copiesLeft > 0);
        QVERIFY(compacted > 0);
        // A copy left over does not block the next compaction.
        QVERIFY(QFile::copy(databasePath(), copy));
        clsTarvelaDB compactor;
        QVERIFY(compactor.Compact_Tarvela_DB(programFolder()));
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(contents(databasePath()), before);
    }
};

TARVELA_TEST_CLASS(CompactionRaceTest)
#include "tst_compactionrace.moc"
