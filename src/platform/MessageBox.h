#pragma once
// Message boxes with the buttons, icons and answers the program uses.
// In test mode a box is answered from a queue filled in advance without
// being shown, or shown as outside the tests and answered by the test's
// answerer; every box shown is recorded.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

class MessageBox
{
public:
    enum Buttons { OkOnly, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
    enum Icon { NoIcon, Critical, Question, Exclamation, Information };
    enum Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    struct Shown {
        QString text;
        QString title;
        Buttons buttons;
        Icon icon;
        Answer answer;
    };

    // Shows the box; an empty title shows the program's title.
    static Answer show(const QString &text, Buttons buttons = OkOnly, Icon icon = NoIcon,
                       const QString &title = QString());

    // Test support.
    static void setNextAnswers(const QList<Answer> &answers);
    // While no answer is queued, each box is shown modal, as outside the
    // tests, and `answerer` is given it once it is up, to answer it as the
    // user does (keys, clicks). Empty: boxes take their first button unseen.
    static void setAnswerer(std::function<void(QWidget *box)> answerer);
    static const QList<Shown> &shown();
    static void clearShown();

    static QString programTitle() { return QStringLiteral("Tarvela Desk"); }
};
