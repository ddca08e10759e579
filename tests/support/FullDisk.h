#pragma once
// A full disk under the database, two ways: a small file system of its own
// filled up to a few kilobytes (a tmpfs, where the tests may mount one), or
// the engine's limit on the size of the file, set on the program's own
// connection with the pages the file has all filled.
#include <QString>

namespace FullDisk {

enum class Kind { FileSystem, EngineLimit };

// Puts the database of the program folder on a small file system of its
// own (mounted over the program folder, unmounted after the test); false,
// with the reason, where none can be mounted (not root, no tmpfs).
bool mountProgramFolder(QString *why);

// The disk is full: the file system holding the program folder is filled
// to 8 kilobytes, or the program's connection may not grow the file past
// the pages it has and every page of the assignments is filled with rows
// of no class. A write that needs room then fails as on a full disk.
void fill(Kind kind);
// Room is made: the filling goes (the rows of no class stay).
void makeRoom(Kind kind);

} // namespace FullDisk
