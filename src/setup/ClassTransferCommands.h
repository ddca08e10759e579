#pragma once
// Class > Export and Class > Import: the current class with its assignments
// to the class transfer file on drive A:, and a class from that file into the
// current semester, through the main window's current selection. Every
// run-time error goes to the reporter; the command then goes on where it
// safely can.
#include "platform/Trap.h"

#include <QString>

namespace ClassTransfer {

using Reporter = Trap::Reporter;

// The transfer file on drive A:, as written; for reading, an existing file
// of that name in other letter case counts too.
QString exportPath();
QString importPath();

// Writes the current class and its assignments, as the database holds them
// at that moment (in the order of the main window's assignment list), to the
// transfer file and says so. Without a current class nothing happens; the
// main window's selection does not move. A failure is reported, claims no success
// and leaves an earlier file as it was. True when the file was written.
bool exportCurrentClass(const Reporter &report);

// After the user confirms, adds the file's class with its assignments to the
// current semester, makes it the current class and rebuilds the tree. A file
// that cannot be opened adds nothing; one that is not a class transfer file
// adds nothing either, and the user is told what is wrong with it. The class
// and its assignments are stored together: when a write fails, nothing of
// the file is stored, and the user is told so. A class name is used once
// (letter case aside): when the file's is in use, the user is asked for
// another, a free one offered; Cancel imports nothing, and says so. What of
// the file did not convert (its fields stay unset), and a last assignment
// cut short (left out), are told in one message after the import. True when
// a class was added.
bool importIntoCurrentSemester(const Reporter &report);

} // namespace ClassTransfer
