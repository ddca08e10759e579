#include "Form.h"

#include "MessageBox.h"
#include "Platform.h"
#include "RuntimeError.h"
#include "Trap.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
QPointer<QWidget> g_lastActive;
quint64 g_showCount = 0;
QList<QPointer<Form>> g_awaiting;
QPointer<QWidget> g_mainWindow;

// Counts the user's presses (mouse buttons and keys) anywhere in the
// program, so that a change of the active window can be told apart from
// the window system's own handing back of the activation.
quint64 g_userPresses = 0;
class PressCounter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::KeyPress)
            ++g_userPresses;
        return QObject::eventFilter(watched, event);
    }
};
// The rectangle moved as little as it takes to lie within the area; one
// bigger than the area keeps its top left corner in it.
QRect movedInto(QRect r, const QRect &area)
{
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

// Whether a size is wider or taller than the most there is room for.
bool exceeds(const QSize &size, const QSize &most) { return size.width() > most.width() || size.height() > most.height(); }

void countPresses()
{
    static QPointer<PressCounter> counter;
    if (!counter && qApp) {
        counter = new PressCounter(qApp);
        qApp->installEventFilter(counter);
    }
}
}

Form::Form(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setAttribute(Qt::WA_DeleteOnClose, true);
}

void Form::load()
{
    Form_Load();
}

void Form::setMainWindow(QWidget *window) { g_mainWindow = window; }

Form *Form::activeForm() { return qobject_cast<Form *>(g_lastActive.data()); }

bool Form::takesFocus() const
{
    return !(windowFlags() & Qt::WindowDoesNotAcceptFocus) && !testAttribute(Qt::WA_ShowWithoutActivating);
}

QMargins Form::frameMargins() const
{
    // The frame is not known before the window is up: the main window's
    // serves, and before that one is up, a frame as the style draws one.
    const QWidget *framed = this;
    if (frameGeometry() == geometry() && g_mainWindow && g_mainWindow->isVisible())
        framed = g_mainWindow.data();
    if (framed->frameGeometry() == framed->geometry() && !framed->isVisible()
        && !(framed->windowFlags() & Qt::FramelessWindowHint)) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        return QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + border, border, border);
    }
    const QRect inner = framed->geometry();
    const QRect outer = framed->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void Form::placeOverMainWindow()
{
    QPointer<QWidget> main = g_mainWindow.data();
    if (main == this)
        return;
    bool over = main && main->isVisible() && !main->isMinimized();
    if (over && main->windowHandle() && !main->windowHandle()->isExposed()) {
        // Just shown: its place on the screen is known once it is up.
        QElapsedTimer waited;
        waited.start();
        while (main && main->windowHandle() && !main->windowHandle()->isExposed() && waited.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        over = main && main->isVisible();
    }
    QScreen *screen = over ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    ensurePolished();
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    QRect r(QPoint(0, 0), size().grownBy(frameMargins()));
    r.moveCenter(over ? main->frameGeometry().center() : available.center());
    move(movedInto(r, available).topLeft());
}

QMargins Form::fitMargins() const
{
    // The frame as the desktop draws it, or as the style draws one where
    // that is larger: the desktop tells its frame once the window is up, so
    // a window fitted before is fitted with room for a usual frame.
    const QMargins known = frameMargins();
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    if (windowFlags() & Qt::FramelessWindowHint)
        return known;
    return QMargins(qMax(known.left(), border), qMax(known.top(), title + border), qMax(known.right(), border),
                    qMax(known.bottom(), border));
}

QSize Form::roomOnScreen() const
{
    QScreen *screen = g_mainWindow && g_mainWindow != this && g_mainWindow->isVisible() ? g_mainWindow->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize();
    return screen->availableGeometry().size().shrunkBy(fitMargins());
}

void Form::fitToScreen()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QSize most = roomOnScreen();
    if (most.isEmpty())
        return;
    // Controls that need more room than the screen has are scrolled.
    if (exceeds(minimumSize(), most))
        scrollContents();
    if (exceeds(size(), most)) {
        resize(size().boundedTo(most));
        if (isVisible())
            keepOnScreen();
    }
}

void Form::keepOnScreen()
{
    QScreen *screen = this->screen();
    if (!screen)
        return;
    const QPoint at = movedInto(frameGeometry(), screen->availableGeometry()).topLeft();
    if (at != frameGeometry().topLeft())
        move(at);
}

void Form::scrollContents()
{
    // (A window of a fixed size, such as a picture, keeps it.)
    QLayout *content = layout();
    if (m_scrolled || !content || minimumSize() == maximumSize())
        return;
    m_scrolled = true;
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("scrolledContents"));
    // (The layout goes with the controls it lays out, its menu bar too.)
    inner->setLayout(content);
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("contentsScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(inner);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    outer->activate();
}

void Form::Show()
{
    if (m_unloaded)
        throw RuntimeError(Err::ObjectUnloaded, QStringLiteral("Object was unloaded"));
    if (!isVisible()) {
        // Placed at the height its texts take, no bigger than the screen.
        ensurePolished();
        if (layout())
            layout()->activate();
        fitHeightToTexts();
        fitToScreen();
        if (!testAttribute(Qt::WA_Moved))
            placeOverMainWindow();
    }
    show();
    if (!Platform::testMode())
        raise();
    if (!takesFocus())
        return; // it leaves the activation where it is
    const bool activeAlready = isActiveWindow();
    activateWindow();
    // A shown window is the active one and runs its activation handler once
    // the current handler has finished, whether or not the desktop gives it
    // the focus; a window shown after it in the same handler follows it.
    countPresses();
    m_pressesAtShow = g_userPresses;
    m_showOrder = ++g_showCount;
    if (!activeAlready) {
        m_awaitingPlatformActivation = true;
        g_awaiting.append(this);
    }
    QTimer::singleShot(0, this, &Form::activateAfterShow);
}

void Form::activateAfterShow()
{
    if (m_unloaded || !isVisible() || Platform::programEnded() || g_lastActive == this)
        return;
    activateNow();
}

void Form::activateNow()
{
    if (m_activating)
        return;
    g_lastActive = this;
    m_activating = true;
    Trap::guarded([this] { Form_Activate(); });
    m_activating = false;
}

bool Form::passOnToShownWindow()
{
    // A handler showed a window and closed a box over this one: the window
    // system hands the activation back to this window before the window
    // shown ever had it, which leaves that window behind (and would run
    // this window's activation handler again, which may show the box once
    // more). Without a press of the user's in between, that is not the user
    // turning to this window: the window shown comes forward and takes the
    // activation, once.
    auto *shown = qobject_cast<Form *>(g_lastActive.data());
    if (!shown || shown == this || shown->m_unloaded || !shown->isVisible() || !shown->m_awaitingPlatformActivation
        || shown->m_pressesAtShow != g_userPresses)
        return false;
    shown->m_awaitingPlatformActivation = false;
    g_awaiting.removeAll(QPointer<Form>(shown));
    shown->raise();
    shown->activateWindow();
    return true;
}

namespace {
// Ends a modal window's loop once the window is hidden: closed, unloaded,
// or hidden by the end of the program (not minimised).
class ModalLoopEnd : public QObject
{
public:
    explicit ModalLoopEnd(QEventLoop *loop) : m_loop(loop) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !static_cast<QWidget *>(watched)->isVisible())
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};
} // namespace

void Form::ShowModal()
{
    if (m_unloaded)
        throw RuntimeError(Err::ObjectUnloaded, QStringLiteral("Object was unloaded"));
    setWindowModality(Qt::ApplicationModal);
    Show();
    if (m_unloaded || !isVisible() || Platform::programEnded())
        return;
    // The caller waits in the window's own loop until the window closes.
    QEventLoop loop;
    ModalLoopEnd end(&loop);
    installEventFilter(&end);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Form::Unload()
{
    if (m_unloaded)
        return true;
    if (!close())
        return false;
    return true;
}

bool Form::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The layout has just taken in a change of its controls (a new text).
    if (event->type() == QEvent::LayoutRequest) {
        fitHeightToTexts();
        // Controls that came to need more room than the screen has are
        // scrolled, and the window made no bigger than the screen.
        if (isVisible() && !m_scrolled && exceeds(minimumSize(), roomOnScreen()))
            fitToScreen();
    }
    return handled;
}

void Form::fitHeightToTexts()
{
    // Wrapped texts take the lines they need at the window's width: a long
    // text makes the window taller, never wider, and never taller than the
    // screen.
    QLayout *l = layout();
    if (m_fitting || !l || !l->hasHeightForWidth() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins margins = contentsMargins();
    int needed = l->minimumHeightForWidth(width() - margins.left() - margins.right()) + margins.top() + margins.bottom();
    if (QWidget *bar = l->menuBar())
        needed += bar->heightForWidth(width());
    QScreen *screen = this->screen();
    if (needed <= height() || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameMargins();
    const QMargins room = fitMargins();
    const int tallest = qMin(needed, qMin(maximumHeight(), available.height() - room.top() - room.bottom()));
    if (tallest <= height())
        return;
    m_fitting = true;
    resize(width(), tallest);
    // Kept on the screen: moved up as far as it grew past its bottom.
    const int top = qMax(available.top(), qMin(y(), available.bottom() + 1 - frame.top() - tallest - frame.bottom()));
    if (isVisible() && top != y())
        move(x(), top);
    m_fitting = false;
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || m_unloaded)
        return;
    if (!takesFocus()) {
        // Where the window system activates it all the same, the activation
        // goes back to the window the user works in.
        if (isActiveWindow() && g_lastActive && g_lastActive != this && g_lastActive->isVisible())
            g_lastActive->activateWindow();
        return;
    }
    if (isActiveWindow()) {
        if (m_awaitingPlatformActivation) {
            // Show() has activated it already; windows shown before it no
            // longer wait for theirs.
            for (const QPointer<Form> &f : std::as_const(g_awaiting))
                if (f && f->m_showOrder <= m_showOrder)
                    f->m_awaitingPlatformActivation = false;
            g_awaiting.removeIf([](const QPointer<Form> &f) { return !f || !f->m_awaitingPlatformActivation; });
            return;
        }
        // Only a change of the active window within the program counts, not
        // the return from another program to the same window.
        if (g_lastActive == this || m_activating)
            return;
        if (passOnToShownWindow())
            return;
        activateNow();
    } else {
        Trap::guarded([this] { Form_Deactivate(); });
    }
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_unloaded || Platform::programEnded()) {
        event->accept();
        return;
    }
    // A handler that fails keeps the window open, as one that refuses does.
    bool cancel = false;
    const bool handled = Trap::guarded([&] {
        Form_QueryUnload(cancel);
        if (!cancel)
            Form_Unload(cancel);
    });
    if (!handled || cancel || !runUnloadHooks()) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    if (g_lastActive == this)
        g_lastActive = nullptr;
    event->accept();
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !isWindow() || m_unloaded || Platform::programEnded())
        return;
    // A window the program never placed is placed anew by the desktop each
    // time it is shown (often in a screen corner). Its place at hiding is
    // made its own, so that it comes back there; a window placed again
    // before it shows goes where it is placed then.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // (QWidget::setGeometry passes over a place the window already has.)
    setAttribute(Qt::WA_Moved);
    setAttribute(Qt::WA_Resized);
    if (QWindow *window = windowHandle())
        window->setGeometry(geometry());
}

void Form::setDefaultButton(QPushButton *button)
{
    m_defaultButton = button;
    button->setDefault(true);
}

void Form::setCancelButton(QAbstractButton *button) { m_cancelButton = button; }

QAbstractButton *Form::buttonForEnter() const
{
    QWidget *focused = focusWidget();
    if ((qobject_cast<QPushButton *>(focused) || qobject_cast<QToolButton *>(focused)) && focused->window() == this)
        return focused->isEnabled() && focused->isVisible() ? static_cast<QAbstractButton *>(focused) : nullptr;
    if (m_defaultButton && m_defaultButton->isEnabled() && m_defaultButton->isVisibleTo(this))
        return m_defaultButton;
    return nullptr;
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Here come the keys the focused control gave no meaning of its own.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
        QAbstractButton *pressed = nullptr;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            pressed = buttonForEnter();
        else if (event->key() == Qt::Key_Escape && m_cancelButton && m_cancelButton->isEnabled())
            pressed = m_cancelButton;
        if (pressed) {
            pressed->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Form::addUnloadHook(QObject *owner, std::function<void()> hook, std::function<void()> discard)
{
    m_unloadHooks.push_back(Hook{owner, std::move(hook), std::move(discard)});
}

bool Form::runUnloadHooks()
{
    for (const Hook &h : m_unloadHooks) {
        if (!h.owner)
            continue;
        try {
            h.run();
        } catch (const RuntimeError &e) {
            if (keepOpenToCorrect(e))
                return false;
            if (h.discard && h.owner)
                h.discard();
        }
    }
    return true;
}

bool Form::keepOpenToCorrect(const RuntimeError &whyNotStored)
{
    // Told already in this action: the window stays as it is, without a
    // second box.
    if (whyNotStored.wasTold())
        return true;
    return MessageBox::show(whyNotStored.description()
                                + QStringLiteral("\n\nKeep the window open to correct the entry? If you choose No, the window "
                                                 "closes and what could not be stored is lost."),
                            MessageBox::YesNo, MessageBox::Exclamation, Trap::titleOf(whyNotStored, QStringLiteral("Not stored")))
        != MessageBox::No;
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Trap::guarded([this] { Form_Resize(); });
}
