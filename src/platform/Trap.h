#pragma once
// How a handler keeps a run-time error from unwinding through the event
// dispatch. Every handler follows one of four rules, each written with one
// of the wrappers below:
//
// - Report and go on (the main window's reporting handlers, class export and
//   import): each statement runs through `reported`; an error goes to the
//   handler's reporter, which shows it in the error report window, and the
//   next statement runs.
// - Report and stop (the main window's load handler): the rest of the
//   handler runs as one statement through `reported`, so the error is
//   reported and nothing after the failing statement runs.
// - Skip and go on (the deletes, the class status, today's events, a window
//   that unloads itself while loading, ...): each statement runs through
//   `skip`; an error is passed over silently. A procedure that ends silently
//   at its first error (the GPA) runs its whole body as one skipped
//   statement.
// - Trap nothing: the handler runs `guarded` (connected through `slot`, or
//   called so by Form for its window events; the application does so for
//   every event, as the last resort): the error is told in a message box and
//   the handler ends at the failing statement.
//
// A handler with messages of its own for some errors (the compaction, a row
// that could not be stored, a file that could not be read) catches those
// itself; a catch that passes an error over says why in a comment.
#include "MessageBox.h"
#include "RuntimeError.h"

#include <exception>
#include <functional>

namespace Trap {

// Where a handler that reports its errors sends them.
using Reporter = std::function<void(const RuntimeError &)>;

// Report and go on: runs the statement; a run-time error goes to `report`.
// False when the statement failed.
template <class F> bool reported(const Reporter &report, F &&statement)
{
    try {
        statement();
        return true;
    } catch (const RuntimeError &e) {
        if (report && !e.wasTold())
            report(e);
        return false;
    }
}

// Skip and go on: runs the statement; a run-time error is passed over.
// False when the statement failed.
template <class F> bool skip(F &&statement)
{
    try {
        statement();
        return true;
    } catch (const RuntimeError &) {
        return false; // passed over: the handler's rule is to go on silently
    }
}

// The title of a message box telling a run-time error: a few words saying
// what happened ("Disk full", "Database locked"); `otherwise` (the program's
// title unless given) for an error that has none of its own. Never the
// error's number.
QString titleOf(const RuntimeError &error, const QString &otherwise = QString());

// Tells a run-time error's description in a message box (OK button) under
// its title, after `lead` (what could not be done) when given; an error the
// user was told of already in this action (wasTold) is not told again.
void tell(const RuntimeError &error, MessageBox::Icon icon = MessageBox::Critical, const QString &lead = QString());
// Tells any other failure the same way.
void tell(const std::exception &error, MessageBox::Icon icon = MessageBox::Critical);

// Trap nothing: runs a handler's work; a failure is told (with `icon`) and
// ends the work. False when it failed.
template <class F> bool guarded(F &&work, MessageBox::Icon icon = MessageBox::Critical)
{
    try {
        work();
        return true;
    } catch (const RuntimeError &e) {
        tell(e, icon);
    } catch (const std::exception &e) {
        tell(e, icon);
    }
    return false;
}

// A handler as the slot of a connection, run guarded:
// connect(button, &QPushButton::clicked, this, Trap::slot(this, &frmX::Command1_Click)).
template <class T, class Base> auto slot(T *receiver, void (Base::*handler)())
{
    return [receiver, handler] { guarded([&] { (receiver->*handler)(); }); };
}

} // namespace Trap
