#pragma once
// The database engine. The program keeps one connection to its database file
// for as long as it runs: every window's own open and every bound data source
// is a handle on that connection, and closing a handle leaves the connection
// open. Compaction closes the connection and opens it again on the compacted
// file; the handles carry on with it.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>

struct sqlite3;
class Recordset;
namespace Sqlite {
class Statement;
}

class Database : public std::enable_shared_from_this<Database>
{
public:
    enum RecordsetType { Table, Dynaset, Snapshot };

    ~Database();

    // A handle on the program's connection to an existing database file (its
    // name matched without regard to letter case). Never creates a file: a
    // missing file, a file that is not a database or one that is locked
    // raise a run-time error with a clear description. The first open of the
    // file, and the first after it was replaced by another program, checks it
    // (verify), gives a writable file the indexes it lacks and gives its
    // yes/no fields that hold Null the value no.
    static std::shared_ptr<Database> open(const QString &path);
    // A connection of its own to an existing file, closed by close(); no
    // checks, no indexes and no repairs. `busyMilliseconds` is how long a
    // statement waits for a lock held by another connection (-1: the
    // program-wide busy timeout, see setBusyTimeout).
    static std::shared_ptr<Database> openSeparate(const QString &path, int busyMilliseconds = -1);
    // Makes a new, empty database file on a connection of its own;
    // DatabaseExists when the file exists.
    static std::shared_ptr<Database> create(const QString &path);

    // Closes the program's connection to the file; true when it was open.
    // Its handles stay valid: the connection opens again at their next
    // statement, or at the next open.
    static bool closeConnection(const QString &path);
    // The file was found damaged other than through the program's own
    // connection (a check of a copy, or of its own): it is checked whole at
    // its next open, also in the program's next run.
    static void markDamaged(const QString &path);
    // Closes every connection the program holds (at its end). A file that
    // passed its checks at open and met no damage since is remembered as
    // closed so (in the settings): while it stays exactly as it was left,
    // the next open checks its tables and fields but not every page.
    static void closeAll();

    // Checks the file: the nine tables with every field by name, then the
    // engine's full integrity check (every page, and every index against its
    // table). Raises TableMissing naming a missing table, ItemNotFound naming
    // a missing field (both listed together when several are missing) and
    // NotADatabase for a damaged file, each finding told once. Rows whose values break a
    // field's rule (a text longer than its field) are no damage.
    void verify();
    // The file's tables and fields only (the first half of verify).
    void verifyFields();
    // Makes the indexes of the schema that the file lacks. False when the
    // file cannot be written (nothing is changed then).
    bool ensureIndexes();
    // A yes/no field holds yes or no, never Null: gives the value no to every
    // yes/no field a row holds Null in (a row another program wrote), and
    // changes nothing else. False when the file cannot be written.
    bool ensureYesNoValues();
    // The file's tables, indexes and triggers: each name, in small letters,
    // with the statement that made it.
    QHash<QString, QString> schemaObjects();

    // A recordset over a table name or an SQL text ("SELECT * FROM ..."),
    // with "?" placeholders bound to `params` in order. The engine's own
    // comparisons ignore the letter case of ASCII letters only; the program's
    // SQL functions ignore it in every script: SAMETEXT(a, b) is 1 when the
    // texts differ at most in letter case ("WHERE SAMETEXT(Title, ?)"), and
    // FOLDED(text) is the text with its letter case folded.
    std::unique_ptr<Recordset> openRecordset(const QString &source, RecordsetType type = Dynaset,
                                             const QVariantList &params = {});
    // Runs one statement (a text holding more is refused), "?" placeholders
    // bound to `params` in order (an empty text is Null; see
    // Sqlite::Statement::bind); returns the number of rows it changed.
    // Raises a run-time error with a description a user can act on when the
    // engine fails.
    int execute(const QString &sql, const QVariantList &params = {});
    // The key of the row the last INSERT on the connection added; Null when
    // none was added since it opened.
    QVariant lastInsertId();

    void beginTrans();
    void commitTrans();
    void rollback();
    // Runs `work` in one transaction: every write it makes takes effect, or
    // none when it raises (the error is raised again after the rollback).
    void inTransaction(const std::function<void()> &work);
    // Runs statements in one transaction: all of them take effect or none.
    void executeTogether(const QList<QPair<QString, QVariantList>> &statements);

    // Closes this handle; a separate connection is closed with it. A
    // transaction the handle began and did not end is rolled back, as
    // closing a connection of its own would do.
    void close();
    // The handle can be used: not closed, and its file was not replaced by
    // another program since it was opened.
    bool isOpen() const;
    QString path() const;

    // Runs a query and reads every row it gives, each value as the engine
    // holds it (a whole number as qlonglong, a real as double, a text as
    // QString, a blob as QByteArray, an empty value as a null QString), and
    // the columns' names; parameters are bound and failures raised as
    // execute() binds and raises them.
    struct Rows {
        QStringList columns;
        QVector<QVector<QVariant>> rows;
        // For each column, the table and field it reads as stored; empty
        // for an expression (see Sqlite::Statement::columnTable).
        QStringList originTables;
        QStringList originFields;
    };
    Rows readRows(const QString &sql, const QVariantList &params = {});
    // Runs a query and hands each row to `row` while the engine stands on it,
    // for a reader that takes only what it needs of each row; `columns`,
    // when given, receives the columns' names. Raises as execute() does.
    void eachRow(const QString &sql, const QVariantList &params, const std::function<void(const Sqlite::Statement &)> &row,
                 QStringList *columns = nullptr);
    // The same, with the columns' names and origins in `shape` (its rows
    // left empty).
    void eachRow(const QString &sql, const QVariantList &params, const std::function<void(const Sqlite::Statement &)> &row,
                 Rows &shape);

    // Where the file stands in its history of writes, as this program can
    // tell it: the rows written through this connection, and the writes of
    // every other connection (other programs included). Two marks compare
    // equal only when nothing was written between them.
    struct ChangeMark {
        bool valid = false;
        quint64 connection = 0; // which opening of the connection
        qint64 ownChanges = 0;  // rows changed through it
        qint64 othersVersion = 0;
        bool operator==(const ChangeMark &o) const
        {
            return valid && o.valid && connection == o.connection && ownChanges == o.ownChanges && othersVersion == o.othersVersion;
        }
    };
    ChangeMark changeMark();

    // Gives an engine connection the program's own SQL functions (SAMETEXT,
    // FOLDED), as every connection of the program has them.
    static void defineFunctions(sqlite3 *handle);

    // How long an operation waits for a file another program has locked
    // before it fails (set for the connections opened after).
    static constexpr int DefaultBusyTimeout = 2000;
    static void setBusyTimeout(int milliseconds);

    struct Connection;

private:
    Database() = default;
    static std::shared_ptr<Database> handleOn(const std::shared_ptr<Connection> &connection);
    Connection &usable();

    std::shared_ptr<Connection> m_conn;
    quint64 m_generation = 0;
    bool m_open = false;
    bool m_inTransaction = false;
};
