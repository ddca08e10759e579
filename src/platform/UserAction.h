#pragma once
// The user's actions, counted: a key or a mouse button pressed in one of the
// program's windows, or one of its windows closing (from the desktop, or at
// a command such as Done). The answer given
// to a message box or another dialog is no action of its own: it belongs to
// the action that brought the dialog up. Nor is what the program does by
// itself (the activation the desktop hands back as a box closes, a timer, a
// window coming up).
//
// A write that failed is tried again only at the user's next action, and a
// failure is told once per action (see DataSource).
#include <QtGlobal>

namespace UserAction {

// Starts counting, once for the program's life.
void watch();
// The number of the latest action (0 before the first).
quint64 current();
// Counts an action that comes without an input event (a test that calls a
// handler as a command would).
void note();

} // namespace UserAction
