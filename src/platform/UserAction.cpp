#include "UserAction.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

quint64 g_actions = 0;

class ActionCounter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (counts(watched, event))
            ++g_actions;
        return QObject::eventFilter(watched, event);
    }

private:
    bool counts(QObject *watched, QEvent *event)
    {
        const QEvent::Type type = event->type();
        const bool press = type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!press && type != QEvent::Close)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        // An answer to a box belongs to the action that brought the box up.
        if (qobject_cast<QDialog *>(widget->window()))
            return false;
        // A window closes at the user's word, or at a command of the user's
        // (Done): either way once, never by itself over and over.
        if (type == QEvent::Close)
            return widget->isWindow();
        if (!event->spontaneous())
            return false;
        // A press the application passes on from a widget to its parent is
        // seen once for every widget it reaches, all before the event loop
        // turns again: counted once.
        if (event == m_last)
            return false;
        m_last = event;
        QTimer::singleShot(0, this, [this] { m_last = nullptr; });
        return true;
    }

    const QEvent *m_last = nullptr;
};

} // namespace

namespace UserAction {

void watch()
{
    static QPointer<ActionCounter> counter;
    if (!counter && qApp) {
        counter = new ActionCounter(qApp);
        qApp->installEventFilter(counter);
    }
}

quint64 current() { return g_actions; }

void note() { ++g_actions; }

} // namespace UserAction
