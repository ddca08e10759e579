#include "HelpViewer.h"

#include "Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString DefaultTitle = QStringLiteral("Tarvela Help");

bool isPage(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("chm") || suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}
} // namespace

HelpViewer::HelpViewer()
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(DefaultTitle);
    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setOpenLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtHelp);
    resize(560, 480);
    connect(txtHelp, &QTextBrowser::anchorClicked, this, &HelpViewer::follow);
}

void HelpViewer::showPage(const QString &path)
{
    HelpViewer *w = instance();
    w->loadPage(path);
    w->Show();
}

void HelpViewer::loadPage(const QString &path)
{
    m_path = path;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        setWindowTitle(DefaultTitle);
        txtHelp->setPlainText(
            (QFileInfo::exists(path) ? QStringLiteral("The help file %1 could not be read.") : QStringLiteral("The help file %1 is missing."))
                .arg(path)
            + QStringLiteral("\n\nIt comes with Tarvela Desk: installing the program again puts it back."));
        return;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    txtHelp->setSearchPaths({QFileInfo(path).absolutePath()});
    txtHelp->setHtml(decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes));
    const QString title = txtHelp->documentTitle().trimmed();
    setWindowTitle(title.isEmpty() ? DefaultTitle : title);
}

void HelpViewer::follow(const QUrl &link)
{
    const QUrl target = QUrl::fromLocalFile(m_path).resolved(link);
    if (!target.isLocalFile()) {
        Shell::open(target.toString());
        return;
    }
    const QString file = target.toLocalFile();
    if (QFileInfo(file) != QFileInfo(m_path)) {
        if (!isPage(file)) {
            Shell::open(file);
            return;
        }
        loadPage(file);
    }
    if (target.hasFragment())
        txtHelp->scrollToAnchor(target.fragment());
}
