#pragma once
// The help window: the program's help page (an HTML file) shown in a text
// browser of the program's own, so that the help opens on every desktop,
// with or without a web browser. A link to another page beside it opens in
// the window; a link to the web or to a mail address goes to the desktop's
// browser or mail program.
#include "Form.h"

class QTextBrowser;
class QUrl;

class HelpViewer : public Form
{
    Q_OBJECT
    TARVELA_FORM(HelpViewer)
public:
    HelpViewer();

    // Shows the window on the page of the file `path`, read anew; a file
    // that cannot be read is told in the window.
    static void showPage(const QString &path);

private:
    void loadPage(const QString &path);
    void follow(const QUrl &link);

    QTextBrowser *txtHelp;
    QString m_path;
};
