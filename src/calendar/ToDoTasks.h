#pragma once
// Deleting tasks of the calendar's to-do list: the question asked once
// before, and the deletion, which tells apart the tasks another program
// deleted already.
#include <QString>
#include <QVariant>
#include <QVector>

class Database;

namespace ToDoTasks {

struct Task {
    QVariant key; // TaskID
    QString details;
};

// "Confirm task deletion".
QString deleteTitle();
// The question asked once before deleting the tasks: one task is named
// whole, several are counted and the first of them named briefly. Each
// name is shown on one line.
QString deleteQuestion(const QVector<Task> &tasks);

// Deletes the tasks, all of them or, on a failure (raised), none. Returns
// those that were no longer there (another program deleted them).
QVector<Task> remove(Database &db, const QVector<Task> &tasks);
// What is told when tasks to delete were no longer there.
QString alreadyGone(const QVector<Task> &gone);

} // namespace ToDoTasks
