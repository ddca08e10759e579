#pragma once
// Deleting, renaming, writing and reading files, with the error numbers the
// program reports (53: file not found, 75: path/file access error). Tests can
// make the operations on a path fail as a read-only or locked file would,
// whoever runs them.
#include <QByteArray>
#include <QString>
#include <functional>

namespace FileOps {

bool exists(const QString &path);
// Removes the file; PathFileAccess when it cannot be removed.
void remove(const QString &path);
// Renames `from` to `to`, replacing `to` in one step when it exists;
// PathFileAccess when that cannot be done.
void replace(const QString &from, const QString &to);
// True when a new file can be made in the folder.
bool canCreateIn(const QString &folder);
// Writes the whole file under a temporary name beside it (see
// isOwnTemporary), flushes it to the disk and renames it over `path`, then
// flushes the folder, so that a failure leaves an earlier file as it was;
// PathFileAccess, naming the reason, when the file cannot be written. Every
// step is checked; a failure before the rename removes the temporary file.
// A failure of the folder's flush after the rename is raised as well: the
// new file is in place then, but the system did not confirm it is on disk.
// A symbolic link is written through: its target gets the new bytes.
void writeFile(const QString &path, const QByteArray &bytes);
// The first half of writeFile: the bytes written and flushed to the disk
// under a new temporary name beside `path`, whose name is returned. On
// failure nothing is left behind.
QString writeTemporary(const QString &path, const QByteArray &bytes);
// The name pattern of the program's temporary files for a file: the file's
// name followed by ".tarvela-tmp-XXXXXX", for mkstemp() and its kin.
QByteArray temporaryPattern(const QByteArray &path);
// Whether a file name is one temporaryPattern gives for a file named
// `target` (the target's letter case aside): the six X filled with letters
// or digits.
bool isOwnTemporary(const QString &fileName, const QString &target);

// What tells one state of a file on disk from another: the file itself
// (device and inode), its size and its modification time. Two identities
// are equal only when nothing was written to the path in between (as far as
// the file system tells).
struct Identity {
    bool exists = false;
    int statError = 0; // why the path could not be looked at (0: it does not exist, or it could)
    bool isDir = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 mtimeSec = 0;
    qint64 mtimeNsec = 0;

    bool operator==(const Identity &o) const = default;
    // The same file, whatever was written to it.
    bool sameFileAs(const Identity &o) const { return exists && o.exists && device == o.device && inode == o.inode; }
    // As text, for keeping it in the settings.
    QString text() const;
};
Identity identity(const QString &path);

// Writes what the system holds of a file, or of a folder's entries (a
// rename in it), to the disk; PathFileAccess when that fails.
void syncToDisk(const QString &path);

// The whole content of a file; FileNotFound when there is no such file,
// PathFileAccess when it cannot be read.
QByteArray readFile(const QString &path);

// The steps of the program's file writes, each checked: a write of bytes, a
// flush of a file to the disk, a rename, and a flush of a folder's entries.
enum class Step { Write, Flush, Rename, FolderSync };
// Test support: called before every step with the path it concerns (the
// file, or the rename's new name, or the folder); a result other than 0 is
// the system error (errno) the step then fails with, as a full disk's
// ENOSPC. An empty function (the default) lets every step run.
using StepHook = std::function<int(Step, const QString &)>;
void setStepHook(StepHook hook);

// Test support: every change of this path (or of anything inside this
// folder) fails with PathFileAccess.
void denyChanges(const QString &path);
void clearDenied();
bool isDenied(const QString &path);

// True when the folder or file exists and its contents can be read.
bool canRead(const QString &path);
// Test support: reading this path (or anything inside it) fails as a folder
// without permission would. clearDenied() lifts it too.
void denyReading(const QString &path);

} // namespace FileOps
