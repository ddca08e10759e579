#pragma once
// The engine's C interface as the store holds it: a connection that closes
// itself and a prepared statement that finalizes itself, with the one way a
// value is bound to a statement and the one way a column is read.
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace Sqlite {

class Connection
{
public:
    Connection() = default;
    ~Connection() { close(); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens a file name or a "file:" URI with the engine's open flags; the
    // engine's result code. On failure the connection stays closed and
    // `reason`, when given, holds the engine's own words.
    int open(const QString &name, int flags, QString *reason = nullptr);
    // Closes the connection (a statement still unfinished keeps the engine's
    // side of it until it is finalized).
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// Runs statements that take no parameters, their rows unread; true when all
// of them ran.
bool exec(sqlite3 *db, const QString &sql);

class Statement
{
public:
    // Prepares the first statement of `sql`; code() tells how that went.
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int code() const { return m_code; }
    // The text held no statement at all (only blanks or comments).
    bool isEmpty() const { return m_stmt == nullptr; }
    // More than blanks followed the first statement of the text.
    bool hasMore() const { return m_more; }
    int parameterCount() const;
    // Binds the values to the parameters in order: an empty text, byte
    // array, date or time is Null; whole numbers, reals and yes/no stay
    // numbers (yes/no as 1 or 0); a date with a time is text in the form
    // "yyyy-MM-ddTHH:mm:ss.zzz", a time "HH:mm:ss.zzz"; anything else is its
    // text. The engine's code of the first that failed, else SQLITE_OK.
    int bind(const QVariantList &values);
    // The engine's step: SQLITE_ROW while a row is given, then SQLITE_DONE
    // or the code of the failure.
    int step();

    int columnCount() const;
    QString columnName(int column) const;
    // Where a column's values come from: the table and the field of a
    // column that is a field as stored; empty for an expression (a sum, a
    // subquery, a constant).
    QString columnTable(int column) const;
    QString columnOrigin(int column) const;
    // A column of the row the engine stands on, as the engine holds it: a
    // whole number as qlonglong, a real as double, a text as QString, a
    // blob as QByteArray, an empty value as a null QString.
    QVariant value(int column) const;
    // The engine's text of a column (a number written out).
    QString text(int column) const;
    qint64 integer(int column) const;

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_code = 0;
    bool m_more = false;
};

} // namespace Sqlite
