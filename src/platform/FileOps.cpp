#include "FileOps.h"

#include "RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QStringList g_denied;
QStringList g_readDenied;
FileOps::StepHook g_stepHook;

// Asks the test hook whether the step is to fail; the error it names is
// then set as the system's (errno), and false returned.
bool stepAllowed(FileOps::Step step, const QString &path)
{
    if (!g_stepHook)
        return true;
    const int error = g_stepHook(step, path);
    if (error == 0)
        return true;
    errno = error;
    return false;
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The error of a step of a write that failed with the system's `error`.
RuntimeError writeError(const QString &path, const QString &what, int error)
{
    return RuntimeError(Err::PathFileAccess, QStringLiteral("Path/File access error (%1): %2 (%3).")
                                                 .arg(QDir::toNativeSeparators(path), what, systemReason(error)));
}

// The mode a new file gets: an existing file's own, else what the user's
// file creation mask leaves of read and write for all.
mode_t modeFor(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a path names: a symbolic link's target (a settings file kept
// elsewhere and linked in stays where it is kept), else the path itself.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
    return target.isEmpty() ? path : target;
}

QString normal(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Whether the path is one of the listed paths or lies inside one of them.
bool within(const QString &p, const QStringList &list)
{
    for (const QString &d : list)
        if (p.compare(d, Qt::CaseInsensitive) == 0 || p.startsWith(d + QLatin1Char('/'), Qt::CaseInsensitive))
            return true;
    return false;
}

RuntimeError accessError(const QString &path)
{
    return RuntimeError(Err::PathFileAccess, QStringLiteral("Path/File access error (%1)").arg(path));
}
} // namespace

namespace FileOps {

Identity identity(const QString &path)
{
    Identity id;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        id.statError = errno == ENOENT || errno == ENOTDIR ? 0 : errno;
        return id;
    }
    id.exists = true;
    id.isDir = S_ISDIR(st.st_mode);
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    id.mtimeSec = qint64(st.st_mtim.tv_sec);
    id.mtimeNsec = qint64(st.st_mtim.tv_nsec);
    return id;
}

QString Identity::text() const
{
    if (!exists)
        return QString();
    return QStringLiteral("%1:%2:%3:%4.%5").arg(device).arg(inode).arg(size).arg(mtimeSec).arg(mtimeNsec);
}

void syncToDisk(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int rc = -1;
    int error = 0;
    if (!stepAllowed(QFileInfo(path).isDir() ? Step::FolderSync : Step::Flush, path)) {
        error = errno;
    } else {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        error = errno;
        if (fd >= 0) {
            rc = ::fsync(fd);
            error = errno;
            ::close(fd);
        }
    }
    if (rc != 0)
        throw RuntimeError(Err::PathFileAccess, QStringLiteral("Path/File access error (%1): it could not be written to the disk (%2).")
                                                     .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
}

bool isDenied(const QString &path) { return within(normal(path), g_denied); }

bool exists(const QString &path) { return QFileInfo::exists(path); }

void remove(const QString &path)
{
    if (isDenied(path) || !QFile::remove(path))
        throw accessError(path);
}

void replace(const QString &from, const QString &to)
{
    if (isDenied(from) || isDenied(to))
        throw accessError(to);
    if (!stepAllowed(Step::Rename, to) || std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw writeError(to, QStringLiteral("%1 could not take its place").arg(QDir::toNativeSeparators(from)), errno);
}

bool canCreateIn(const QString &folder)
{
    if (isDenied(folder) || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tarvela-probe-XXXXXX")));
    return probe.open();
}

QString writeTemporary(const QString &path, const QByteArray &bytes)
{
    if (isDenied(path))
        throw accessError(path);
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp = temporaryPattern(target);
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        throw writeError(path, QStringLiteral("no file could be made beside it"), errno);
    const QString tempName = QFile::decodeName(temp);
    const auto fail = [&](const QString &what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.constData());
        return writeError(path, what, error);
    };
    if (::fchmod(fd, modeFor(target)) != 0)
        throw fail(QStringLiteral("it could not be given its permissions"));
    for (qsizetype done = 0; done < bytes.size();) {
        if (!stepAllowed(Step::Write, tempName))
            throw fail(QStringLiteral("it could not be written"));
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            throw fail(QStringLiteral("it could not be written"));
        }
        done += n;
    }
    if (!stepAllowed(Step::Flush, tempName) || ::fdatasync(fd) != 0)
        throw fail(QStringLiteral("it could not be written to the disk"));
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        throw writeError(path, QStringLiteral("it could not be written to the disk"), error);
    }
    return tempName;
}

QByteArray temporaryPattern(const QByteArray &path) { return path + ".tarvela-tmp-XXXXXX"; }

bool isOwnTemporary(const QString &fileName, const QString &target)
{
    static const QRegularExpression tail(QStringLiteral("^\\.tarvela-tmp-[A-Za-z0-9]{6}$"));
    if (fileName.size() <= target.size() || !fileName.startsWith(target, Qt::CaseInsensitive))
        return false;
    return tail.match(fileName.mid(target.size())).hasMatch();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    if (isDenied(path))
        throw accessError(path);
    const QString file = resolved(path);
    const QString temp = writeTemporary(file, bytes);
    try {
        replace(temp, file);
    } catch (const RuntimeError &) {
        ::unlink(QFile::encodeName(temp).constData());
        throw;
    }
    syncToDisk(QFileInfo(file).absolutePath());
}

void setStepHook(StepHook hook) { g_stepHook = std::move(hook); }

QByteArray readFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw RuntimeError(Err::FileNotFound, QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (info.isDir() || !canRead(path) || !file.open(QIODevice::ReadOnly))
        throw RuntimeError(Err::PathFileAccess, QStringLiteral("Path/File access error: %1 could not be read%2.")
                                                     .arg(QDir::toNativeSeparators(path),
                                                          info.isDir() ? QStringLiteral(" (it is a folder)") : QString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(Err::PathFileAccess, QStringLiteral("Path/File access error: %1 could not be read (%2).")
                                                     .arg(QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

void denyChanges(const QString &path) { g_denied << normal(path); }
void clearDenied()
{
    g_denied.clear();
    g_readDenied.clear();
}

bool canRead(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable() || (info.isDir() && !info.isExecutable()))
        return false;
    return !within(normal(path), g_readDenied);
}
void denyReading(const QString &path) { g_readDenied << normal(path); }

} // namespace FileOps
