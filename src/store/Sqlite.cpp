#include "Sqlite.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

namespace Sqlite {

int Connection::open(const QString &name, int flags, QString *reason)
{
    close();
    const int rc = sqlite3_open_v2(name.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The engine makes a connection even for a failed open, to tell why.
        if (reason)
            *reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        close();
    }
    return rc;
}

void Connection::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool exec(sqlite3 *db, const QString &sql)
{
    return db && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement::Statement(sqlite3 *db, const QString &sql)
{
    const void *tail = nullptr;
    m_code = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(QChar)), &m_stmt, &tail);
    if (m_code == SQLITE_OK && tail) {
        const auto *rest = static_cast<const QChar *>(tail);
        m_more = !QStringView(rest, sql.constData() + sql.size() - rest).trimmed().isEmpty();
    }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

int Statement::bind(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const int index = i + 1;
        bool isNull = value.isNull();
        switch (value.typeId()) {
        case QMetaType::QString: isNull = isNull || static_cast<const QString *>(value.constData())->isNull(); break;
        case QMetaType::QByteArray: isNull = isNull || static_cast<const QByteArray *>(value.constData())->isNull(); break;
        case QMetaType::QDate: isNull = isNull || static_cast<const QDate *>(value.constData())->isNull(); break;
        case QMetaType::QTime: isNull = isNull || static_cast<const QTime *>(value.constData())->isNull(); break;
        case QMetaType::QDateTime: isNull = isNull || static_cast<const QDateTime *>(value.constData())->isNull(); break;
        default: break;
        }
        auto text = [&](const QString &s) {
            return sqlite3_bind_text16(m_stmt, index, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        };
        int rc = SQLITE_OK;
        if (isNull) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool: rc = sqlite3_bind_int(m_stmt, index, value.toInt()); break;
            case QMetaType::Double: rc = sqlite3_bind_double(m_stmt, index, value.toDouble()); break;
            case QMetaType::UInt:
            case QMetaType::LongLong: rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong()); break;
            case QMetaType::QDateTime: rc = text(value.toDateTime().toString(Qt::ISODateWithMs)); break;
            case QMetaType::QTime: rc = text(value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"))); break;
            default: rc = text(value.toString()); break;
            }
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

int Statement::step() { return sqlite3_step(m_stmt); }

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int column) const
{
    return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(m_stmt, column)));
}

QString Statement::columnTable(int column) const
{
    const auto *name = static_cast<const char16_t *>(sqlite3_column_table_name16(m_stmt, column));
    return name ? QString::fromUtf16(name) : QString();
}

QString Statement::columnOrigin(int column) const
{
    const auto *name = static_cast<const char16_t *>(sqlite3_column_origin_name16(m_stmt, column));
    return name ? QString::fromUtf16(name) : QString();
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const char *bytes = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(m_stmt, column)));
    }
    default: {
        // The file keeps its texts in UTF-8: one conversion.
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    }
}

QString Statement::text(int column) const
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

qint64 Statement::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

} // namespace Sqlite
