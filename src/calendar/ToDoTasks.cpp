#include "ToDoTasks.h"

#include "platform/OneLine.h"
#include "store/Database.h"

namespace {

using ToDoTasks::Task;

// How many tasks a question names, and how much of each.
constexpr int NamedTasks = 5;
constexpr int BriefName = 40;

QString named(const Task &task, int most = -1)
{
    QString name = oneLine(task.details).trimmed();
    if (name.isEmpty())
        return QStringLiteral("(no description)");
    if (most > 0 && name.size() > most)
        name = name.left(most - 1).trimmed() + QStringLiteral("…");
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

} // namespace

namespace ToDoTasks {

QString deleteTitle() { return QStringLiteral("Confirm task deletion"); }

QString deleteQuestion(const QVector<Task> &tasks)
{
    if (tasks.size() == 1)
        return QStringLiteral("Are you sure you want to delete the task %1?").arg(named(tasks.first()));
    QStringList lines;
    for (qsizetype i = 0; i < tasks.size() && i < NamedTasks; ++i)
        lines << named(tasks.at(i), BriefName);
    if (tasks.size() > NamedTasks)
        lines << QStringLiteral("and %1 more").arg(tasks.size() - NamedTasks);
    return QStringLiteral("Are you sure you want to delete these %1 tasks?\n\n").arg(tasks.size()) + lines.join(QLatin1Char('\n'));
}

QVector<Task> remove(Database &db, const QVector<Task> &tasks)
{
    QVector<Task> gone;
    db.inTransaction([&] {
        gone.clear();
        for (const Task &task : tasks)
            if (db.execute(QStringLiteral("DELETE FROM Tasks WHERE TaskID = ?"), {task.key}) == 0)
                gone << task;
    });
    return gone;
}

QString alreadyGone(const QVector<Task> &gone)
{
    if (gone.size() == 1)
        return QStringLiteral("The task %1 was no longer there: another program has deleted it.").arg(named(gone.first()));
    return QStringLiteral("%1 of the tasks were no longer there: another program has deleted them.").arg(gone.size());
}

} // namespace ToDoTasks
