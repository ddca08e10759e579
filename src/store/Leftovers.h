#pragma once
// The files the program makes for a moment beside the database and leaves
// behind only when it ends in the middle of a write (a kill, a power cut):
// the temporary files of a write that had not yet taken its file's place
// (the database mended by the index repair, the kept copy of the file as it
// was, the lock file), a folder probe, and the compaction's copy
// "tarvelac.mdb" with its journal. Removed at start, while the folder is
// held; the database, its journal and every kept copy stay.
#include <QString>
#include <QStringList>

namespace Leftovers {

// Whether a file name in the program folder is one of those files. The
// compaction's copy counts only while the database file is there: the copy
// takes the file's place in one rename, so beside the file it holds nothing
// the file lacks.
bool isLeftover(const QString &fileName, bool databasePresent);

// Removes those files from the folder; the paths removed. A file that
// cannot be removed is left as it is.
QStringList removeFrom(const QString &folder);

} // namespace Leftovers
