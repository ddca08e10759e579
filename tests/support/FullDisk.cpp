#include "FullDisk.h"

#include "TestEnv.h"

#include "platform/RuntimeError.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QtTest>

#include <unistd.h>

namespace {

QString fillerPath() { return TestEnv::programFolder() + QStringLiteral("/filler"); }

// The file systems mounted for the test under way, unmounted when it ends.
QStringList &mounted()
{
    static QStringList folders;
    static const bool hooked = [] {
        TestEnv::addResetHook([] {
            for (const QString &folder : std::as_const(folders))
                QProcess::execute(QStringLiteral("umount"), {folder});
            folders.clear();
        });
        return true;
    }();
    Q_UNUSED(hooked);
    return folders;
}

bool run(const QString &program, const QStringList &args, QString *why)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (why)
            *why = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ")
                + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

} // namespace

namespace FullDisk {

bool mountProgramFolder(QString *why)
{
    if (::geteuid() != 0) {
        *why = QStringLiteral("mounting a small file system needs root");
        return false;
    }
    // What the folder holds goes aside, and comes back onto the new file system.
    const QString folder = TestEnv::programFolder();
    const QString aside = TestEnv::root() + QStringLiteral("/aside");
    QDir().rename(folder, aside);
    QDir().mkpath(folder);
    if (!run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=4m"),
                                        QStringLiteral("tmpfs"), folder},
             why)) {
        QDir(folder).removeRecursively();
        QDir().rename(aside, folder);
        return false;
    }
    mounted() << folder;
    for (const QString &name : QDir(aside).entryList(QDir::Files))
        QFile::copy(aside + QLatin1Char('/') + name, folder + QLatin1Char('/') + name);
    return true;
}

void fill(Kind kind)
{
    if (kind == Kind::FileSystem) {
        const qint64 free = QStorageInfo(TestEnv::programFolder()).bytesAvailable();
        QFile filler(fillerPath());
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        for (qint64 written = 0; written + block.size() <= free - 8 * 1024; written += block.size())
            QVERIFY(filler.write(block) == block.size());
        filler.close();
        QVERIFY(QStorageInfo(TestEnv::programFolder()).bytesAvailable() <= 12 * 1024);
        return;
    }
    auto db = Database::open(TestEnv::databasePath());
    const QString pages = db->readRows(QStringLiteral("PRAGMA page_count")).rows.value(0).value(0).toString();
    db->execute(QStringLiteral("PRAGMA max_page_count = ") + pages);
    // Rows of no class fill what room the pages have left, then the rows
    // of the classes take the last bytes of theirs (in their comments).
    const auto full = [&](const QString &sql, const QVariantList &params) { return TestEnv::errorNumber([&] { db->execute(sql, params); }) == Err::DiskFull; };
    int inserted = 0;
    for (const int length : {200, 48, 8, 1})
        while (!full(QStringLiteral("INSERT INTO Assignments (AssignmentTitle) VALUES (?)"), {QString(length, QLatin1Char('x'))}))
            QVERIFY2(++inserted < 100000, "the file never filled up");
    for (const auto &row : db->readRows(QStringLiteral("SELECT ID FROM Assignments WHERE Class_ID IS NOT NULL")).rows)
        for (const int step : {512, 64, 8, 1})
            while (!full(QStringLiteral("UPDATE Assignments SET Comments = coalesce(Comments, '') || ? WHERE ID = ?"),
                         {QString(step, QLatin1Char('c')), row.value(0)})) {
            }
}

void makeRoom(Kind kind)
{
    if (kind == Kind::FileSystem) {
        QVERIFY(QFile::remove(fillerPath()));
        return;
    }
    Database::open(TestEnv::databasePath())->execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
}

} // namespace FullDisk
