#include "Leftovers.h"

#include "clsTarvelaDB.h"

#include "platform/FileOps.h"
#include "platform/Platform.h"
#include "platform/Trap.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Leftovers {

bool isLeftover(const QString &fileName, bool databasePresent)
{
    static const QRegularExpression keptCopyTemporary(QStringLiteral("^(tarvela-damaged-.*\\.mdb)\\..*$"),
                                                      QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression probe(QStringLiteral("^\\.tarvela-probe-[A-Za-z0-9]{6}$"));
    if (FileOps::isOwnTemporary(fileName, clsTarvelaDB::databaseFileName())
        || FileOps::isOwnTemporary(fileName, QStringLiteral("tarvela.lock")) || probe.match(fileName).hasMatch())
        return true;
    const QRegularExpressionMatch kept = keptCopyTemporary.match(fileName);
    if (kept.hasMatch() && FileOps::isOwnTemporary(fileName, kept.captured(1)))
        return true;
    const QString copy = clsTarvelaDB::compactFileName();
    return databasePresent
        && (fileName.compare(copy, Qt::CaseInsensitive) == 0 || fileName.compare(copy + QStringLiteral("-journal"), Qt::CaseInsensitive) == 0);
}

QStringList removeFrom(const QString &folder)
{
    const bool databasePresent = Platform::fileExistsNoCase(folder, clsTarvelaDB::databaseFileName());
    QStringList removed;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!entry.isFile() || entry.isSymLink() || !isLeftover(entry.fileName(), databasePresent))
            continue;
        if (Trap::skip([&] { FileOps::remove(entry.absoluteFilePath()); }))
            removed << entry.absoluteFilePath();
    }
    return removed;
}

} // namespace Leftovers
