#include "ClassNames.h"

#include "platform/TextCodec.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QSet>

namespace ClassNames {

namespace {

int longestName() { return Schema::field(QStringLiteral("Classes"), QStringLiteral("ClassName"))->length; }

} // namespace

bool inUse(Database &db, const QString &name, const QVariant &exceptId)
{
    QString sql = QStringLiteral("SELECT * FROM Classes WHERE SAMETEXT(ClassName, ?)");
    QVariantList params{name};
    if (exceptId.isValid() && !exceptId.isNull()) {
        sql += QStringLiteral(" AND ID <> ?");
        params << exceptId;
    }
    auto same = db.openRecordset(sql, Database::Snapshot, params);
    const bool used = !same->isEmpty();
    same->Close();
    return used;
}

QString firstFree(Database &db, const QString &name)
{
    QSet<QString> used;
    for (const QVector<QVariant> &row : db.readRows(QStringLiteral("SELECT ClassName FROM Classes")).rows)
        used.insert(TextCodec::caseFolded(row.value(0).toString()));
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        QString base = name;
        // Cut by characters, never inside one held as two UTF-16 units.
        while (!base.isEmpty() && TextCodec::characterCount(base) + suffix.size() > longestName())
            base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
        const QString candidate = base + suffix;
        if (!used.contains(TextCodec::caseFolded(candidate)))
            return candidate;
    }
}

QString whyNoName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("A class needs a name.");
    const qsizetype length = TextCodec::characterCount(name);
    if (length > longestName())
        return QStringLiteral("The name is %1 characters long; a class name can have at most %2.").arg(length).arg(longestName());
    return QString();
}

} // namespace ClassNames
