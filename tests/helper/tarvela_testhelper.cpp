// A second program for the tests: holds a program folder's lock, compacts a
// database again and again, writes rows through the engine, saves settings,
// or runs the program itself and one of its commands, as another copy of the
// program would. Every step is told on standard output, one line each.
//
//   tarvela_testhelper lock <folder>              holds the folder until killed
//   tarvela_testhelper compact <folder>           compacts until killed
//   tarvela_testhelper compact-once <folder>      compacts once
//   tarvela_testhelper write <file> <prefix>      inserts rows until standard input closes
//   tarvela_testhelper settings <prefix> <count>  saves <count> keys, one save each
//   tarvela_testhelper repair <file>              rebuilds the indexes of a damaged file
//   tarvela_testhelper import-class               starts the program (TARVELA_HOME and
//                                                 the others as set) and imports the class
//                                                 file of drive A: into the current semester
//   tarvela_testhelper import-quiz                starts the program and imports the quiz
//                                                 file of drive A: in the quiz builder
//   tarvela_testhelper action <name>              starts the program and asks the main
//                                                 window for its menu command <name>
//
// The steps of the files written (each write, flush, rename, folder flush
// and delete, by the database engine and by the program's own file
// operations) are counted from the moment the work begins:
// TARVELA_KILL_AT_STEP=<n> has the helper kill itself (SIGKILL, as a power
// cut or a kill would end it) just before the n-th, and at the end the
// helper tells "steps <count>".
#include "mainwindow/frmMain.h"
#include "platform/FileOps.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/ProgramLock.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "quizzer/frmQuizBuilder.h"
#include "store/IndexRepair.h"
#include "store/clsTarvelaDB.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// ------------------------------------------------------------------ steps

bool g_counting = false;
long g_steps = 0;
long g_killAt = 0;
QByteArray g_kinds;

// One step of a file write, of a kind: the engine's W (write), T
// (truncate), S (flush), D (delete); the program's w (write), f (flush), r
// (rename), y (folder flush). The one asked for ends the process on the
// spot, before the step.
void step(char kind)
{
    if (!g_counting)
        return;
    if (++g_steps == g_killAt)
        ::kill(::getpid(), SIGKILL);
    g_kinds += kind;
}

void tell(const QByteArray &line);

void beginCounting()
{
    g_steps = 0;
    g_kinds.clear();
    g_killAt = qEnvironmentVariableIntValue("TARVELA_KILL_AT_STEP");
    g_counting = true;
}

void endCounting()
{
    g_counting = false;
    // Told only to a test that counts (one that kills sets the variable).
    if (!qEnvironmentVariableIsSet("TARVELA_KILL_AT_STEP"))
        return;
    tell("steps " + QByteArray::number(qlonglong(g_steps)));
    tell("kinds " + g_kinds);
}

// The engine's file operations pass through a layer that counts the steps
// and forwards each to the system's own.
struct CountedFile {
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_vfs *g_system = nullptr;
sqlite3_io_methods g_methods;

sqlite3_file *realOf(sqlite3_file *f) { return reinterpret_cast<CountedFile *>(f)->real; }

int countedClose(sqlite3_file *f)
{
    const int rc = realOf(f)->pMethods ? realOf(f)->pMethods->xClose(realOf(f)) : SQLITE_OK;
    sqlite3_free(realOf(f));
    return rc;
}
int countedRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 at) { return realOf(f)->pMethods->xRead(realOf(f), buf, n, at); }
int countedWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 at)
{
    step('W');
    return realOf(f)->pMethods->xWrite(realOf(f), buf, n, at);
}
int countedTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    step('T');
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int countedSync(sqlite3_file *f, int flags)
{
    step('S');
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int countedFileSize(sqlite3_file *f, sqlite3_int64 *size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int countedLock(sqlite3_file *f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int countedUnlock(sqlite3_file *f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int countedCheckReserved(sqlite3_file *f, int *out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int countedFileControl(sqlite3_file *f, int op, void *arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int countedSectorSize(sqlite3_file *f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int countedDevice(sqlite3_file *f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int countedShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int countedShmLock(sqlite3_file *f, int offset, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags); }
void countedShmBarrier(sqlite3_file *f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int countedShmUnmap(sqlite3_file *f, int remove) { return realOf(f)->pMethods->xShmUnmap(realOf(f), remove); }
int countedFetch(sqlite3_file *f, sqlite3_int64 at, int n, void **out) { return realOf(f)->pMethods->xFetch(realOf(f), at, n, out); }
int countedUnfetch(sqlite3_file *f, sqlite3_int64 at, void *p) { return realOf(f)->pMethods->xUnfetch(realOf(f), at, p); }

int countedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *file = reinterpret_cast<CountedFile *>(f);
    file->base.pMethods = nullptr;
    file->real = static_cast<sqlite3_file *>(sqlite3_malloc(g_system->szOsFile));
    if (!file->real)
        return SQLITE_NOMEM;
    std::memset(file->real, 0, size_t(g_system->szOsFile));
    const int rc = g_system->xOpen(g_system, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (file->real->pMethods)
            file->real->pMethods->xClose(file->real);
        sqlite3_free(file->real);
        file->real = nullptr;
        return rc;
    }
    file->base.pMethods = &g_methods;
    return SQLITE_OK;
}

int countedDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    step('D');
    return g_system->xDelete(g_system, name, syncDir);
}
int countedAccess(sqlite3_vfs *, const char *name, int flags, int *out) { return g_system->xAccess(g_system, name, flags, out); }
int countedFullPathname(sqlite3_vfs *, const char *name, int n, char *out) { return g_system->xFullPathname(g_system, name, n, out); }
void *countedDlOpen(sqlite3_vfs *, const char *name) { return g_system->xDlOpen(g_system, name); }
void countedDlError(sqlite3_vfs *, int n, char *out) { g_system->xDlError(g_system, n, out); }
void (*countedDlSym(sqlite3_vfs *, void *h, const char *sym))(void) { return g_system->xDlSym(g_system, h, sym); }
void countedDlClose(sqlite3_vfs *, void *h) { g_system->xDlClose(g_system, h); }
int countedRandomness(sqlite3_vfs *, int n, char *out) { return g_system->xRandomness(g_system, n, out); }
int countedSleep(sqlite3_vfs *, int us) { return g_system->xSleep(g_system, us); }
int countedCurrentTime(sqlite3_vfs *, double *out) { return g_system->xCurrentTime(g_system, out); }
int countedLastError(sqlite3_vfs *, int n, char *out) { return g_system->xGetLastError(g_system, n, out); }
int countedCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out) { return g_system->xCurrentTimeInt64(g_system, out); }

// Makes the counting layer the engine's default for every connection.
void countEngineSteps()
{
    static sqlite3_vfs vfs;
    sqlite3_initialize();
    g_system = sqlite3_vfs_find(nullptr);
    g_methods = sqlite3_io_methods{3,
                                   countedClose,
                                   countedRead,
                                   countedWrite,
                                   countedTruncate,
                                   countedSync,
                                   countedFileSize,
                                   countedLock,
                                   countedUnlock,
                                   countedCheckReserved,
                                   countedFileControl,
                                   countedSectorSize,
                                   countedDevice,
                                   countedShmMap,
                                   countedShmLock,
                                   countedShmBarrier,
                                   countedShmUnmap,
                                   countedFetch,
                                   countedUnfetch};
    vfs = sqlite3_vfs{};
    vfs.iVersion = 2;
    vfs.szOsFile = int(sizeof(CountedFile));
    vfs.mxPathname = g_system->mxPathname;
    vfs.zName = "tarvela-counted";
    vfs.xOpen = countedOpen;
    vfs.xDelete = countedDelete;
    vfs.xAccess = countedAccess;
    vfs.xFullPathname = countedFullPathname;
    vfs.xDlOpen = countedDlOpen;
    vfs.xDlError = countedDlError;
    vfs.xDlSym = countedDlSym;
    vfs.xDlClose = countedDlClose;
    vfs.xRandomness = countedRandomness;
    vfs.xSleep = countedSleep;
    vfs.xCurrentTime = countedCurrentTime;
    vfs.xGetLastError = countedLastError;
    vfs.xCurrentTimeInt64 = countedCurrentTimeInt64;
    sqlite3_vfs_register(&vfs, 1);
    // The program's own writes (settings, repair, compaction rename).
    FileOps::setStepHook([](FileOps::Step s, const QString &) {
        step("wfry"[int(s)]);
        return 0;
    });
}

void tell(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void say(const QByteArray &line) { tell(line); }

int holdLock(const QString &folder)
{
    switch (ProgramLock::take(folder).result) {
    case ProgramLock::Result::Taken: say("taken"); break;
    case ProgramLock::Result::HeldByAnother: say("held"); return 1;
    case ProgramLock::Result::OtherComputer: say("other computer"); return 1;
    case ProgramLock::Result::CannotReplace: say("cannot replace"); return 1;
    case ProgramLock::Result::NotPossible: say("impossible"); return 1;
    }
    // Holds it until killed or told to end (standard input closed).
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

int compactForever(const QString &folder)
{
    for (int n = 1;; ++n) {
        clsTarvelaDB db;
        const bool ok = db.Compact_Tarvela_DB(folder);
        say(QByteArray(ok ? "compacted " : "failed ") + QByteArray::number(n));
        MessageBox::clearShown();
    }
}

// Inserts one row per statement (each its own transaction) until standard
// input closes; tells each row the engine committed. A file replaced under
// the connection is opened again by its name.
int writeRows(const QString &file, const QString &prefix)
{
    const QByteArray path = QFile::encodeName(file);
    sqlite3 *db = nullptr;
    auto openDb = [&] {
        if (db)
            sqlite3_close(db);
        db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return false;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 10000);
        // Durability is not what this writer tests: its commits need not wait for the disk.
        sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        return true;
    };
    if (!openDb()) {
        say("cannot open");
        return 2;
    }
    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    int failures = 0;
    for (int n = 0;;) {
        char c;
        if (::read(STDIN_FILENO, &c, 1) == 0)
            break;
        const QByteArray title = (prefix + QString::number(n)).toUtf8();
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "INSERT INTO Assignments (Class_ID, AssignmentTitle) VALUES (0, ?)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, title.constData(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
        }
        sqlite3_finalize(stmt);
        if (rc == SQLITE_DONE) {
            say("committed " + title);
            ++n;
            continue;
        }
        say("refused " + QByteArray::number(rc));
        if (++failures > 100000)
            return 3;
        if (rc == SQLITE_READONLY_DBMOVED && !openDb()) {
            say("cannot open");
            return 2;
        }
    }
    sqlite3_close(db);
    say("done");
    return 0;
}

// Saves keys <prefix>0 ... <prefix><count - 1> of the section "Probe", each
// with its own number as its value and with a save of its own.
int saveSettings(const QString &prefix, int count)
{
    int failed = 0;
    beginCounting();
    for (int n = 0; n < count; ++n)
        failed += Settings::save(Settings::App, QStringLiteral("Probe"), prefix + QString::number(n), QString::number(n)) ? 0 : 1;
    endCounting();
    say("saved " + QByteArray::number(count - failed));
    return failed == 0 ? 0 : 1;
}

int compactOnce(const QString &folder)
{
    clsTarvelaDB db;
    beginCounting();
    const bool ok = db.Compact_Tarvela_DB(folder);
    endCounting();
    say(ok ? "compacted" : "failed");
    return ok ? 0 : 1;
}

int repair(const QString &file)
{
    const std::unique_ptr<IndexRepair> mend = IndexRepair::prepare(file);
    if (!mend) {
        say("nothing to mend");
        return 1;
    }
    beginCounting();
    try {
        mend->apply();
    } catch (const RuntimeError &e) {
        endCounting();
        say("failed " + e.description().toUtf8());
        return 1;
    }
    endCounting();
    say("mended " + QFile::encodeName(mend->keptCopy()));
    return 0;
}

// Starts the program as a user would, every question it asks at start
// answered No (there is none for a whole database).
frmMain *startProgram()
{
    frmMain::splashMilliseconds = 0;
    Settings::save(Settings::ExeApp, QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    frmMain *m = frmMain::instance();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return Platform::programEnded() ? nullptr : m;
}

// Ends at once, with nothing more written: what is on disk is what the
// command left.
[[noreturn]] void endNow(int code)
{
    std::fflush(stdout);
    std::_Exit(code);
}

int importClass()
{
    frmMain *m = startProgram();
    if (!m)
        endNow(2);
    auto *import = m->findChild<QAction *>(QStringLiteral("mnuClassImport"));
    MessageBox::clearShown();
    MessageBox::setNextAnswers({MessageBox::Yes});
    beginCounting();
    import->trigger();
    endCounting();
    for (const MessageBox::Shown &box : MessageBox::shown())
        say("told " + box.title.toUtf8());
    say("imported");
    endNow(0);
}

int importQuiz()
{
    frmMain *m = startProgram();
    if (!m)
        endNow(2);
    m->findChild<QAction *>(QStringLiteral("mnuQuizzerQuizBuilder"))->trigger();
    frmQuizBuilder *builder = frmQuizBuilder::existing();
    if (!builder)
        endNow(3);
    auto *button = builder->findChild<QAbstractButton *>(QStringLiteral("cmdImportQuiz"));
    MessageBox::clearShown();
    MessageBox::setNextAnswers({MessageBox::Yes});
    beginCounting();
    button->click();
    endCounting();
    for (const MessageBox::Shown &box : MessageBox::shown())
        say("told " + box.title.toUtf8());
    say("imported");
    endNow(0);
}

int askForAction(const QString &name)
{
    frmMain *m = startProgram();
    if (!m)
        endNow(2);
    QAction *a = m->action(name);
    say("found " + a->objectName().toUtf8());
    endNow(0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::nameApplication();
    Platform::setTestMode(true); // no box waits for an answer
    countEngineSteps();
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("lock"))
        return holdLock(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("compact"))
        return compactForever(args[2]);
    if (args.size() >= 4 && args[1] == QLatin1String("write"))
        return writeRows(args[2], args[3]);
    if (args.size() >= 4 && args[1] == QLatin1String("settings"))
        return saveSettings(args[2], args[3].toInt());
    if (args.size() >= 3 && args[1] == QLatin1String("compact-once"))
        return compactOnce(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("repair"))
        return repair(args[2]);
    if (args.size() >= 2 && args[1] == QLatin1String("import-class"))
        return importClass();
    if (args.size() >= 2 && args[1] == QLatin1String("import-quiz"))
        return importQuiz();
    if (args.size() >= 3 && args[1] == QLatin1String("action"))
        return askForAction(args[2]);
    say("usage: lock <folder> | compact <folder> | compact-once <folder> | write <file> <prefix> | settings <prefix> "
        "<count> | repair <file> | import-class | import-quiz | action <name>");
    return 64;
}
