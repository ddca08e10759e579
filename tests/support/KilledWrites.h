#pragma once
// Running a command in the second program of the tests (tests/helper) and
// killing it at a step of the files it writes: each write, flush, rename,
// folder flush and delete, by the database engine and by the program.
#include "TestEnv.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace KilledWrites {

struct Run {
    bool killed = false;      // ended by SIGKILL
    int exitCode = -1;        // when it ended by itself
    QByteArray kinds;         // one letter a step, when it ended by itself
    QList<QByteArray> lines;  // what it told
};

// Runs the helper with the arguments, killed just before step `killAt`
// (counted from 1; 0: never).
inline Run run(const QStringList &args, long killAt)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVELA_KILL_AT_STEP"), QString::number(killAt));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(TestEnv::helperProgram(), args);
    Run r;
    if (!p.waitForStarted(20000) || !p.waitForFinished(300000))
        return r;
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.lines = p.readAllStandardOutput().split('\n');
    for (const QByteArray &line : std::as_const(r.lines))
        if (line.startsWith("kinds "))
            r.kinds = line.mid(6);
    return r;
}

// The steps to kill at, of the steps of a whole run: every step that is not
// one of the engine's page writes (the flushes, renames and deletes that
// decide what a kill leaves), and of the page writes the first, the last
// and at most `writes` in between, spread evenly.
inline QVector<long> killPoints(const QByteArray &kinds, int writes = 20)
{
    QVector<long> pageWrites;
    QVector<long> points;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        if (kinds.at(i) == 'W')
            pageWrites << long(i + 1);
        else
            points << long(i + 1);
    }
    if (!pageWrites.isEmpty()) {
        const qsizetype step = qMax<qsizetype>(1, pageWrites.size() / (writes + 1));
        for (qsizetype i = 0; i < pageWrites.size(); i += step)
            points << pageWrites.at(i);
        points << pageWrites.last();
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

} // namespace KilledWrites
