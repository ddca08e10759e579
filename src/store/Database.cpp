#include "Database.h"

#include "IndexRepair.h"
#include "Recordset.h"
#include "Schema.h"
#include "Sqlite.h"
#include "platform/FileOps.h"
#include "platform/Platform.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "platform/Trap.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <sqlite3.h>

// One open connection of the engine. The program's own connection to a file
// (shared) lives in the registry below for the program's life; a separate
// one belongs to the one handle that opened it.
struct Database::Connection {
    QString asked;          // the path as asked for; a shared one: folder and small-letter name
    QString file;           // the file it is open on
    int busyMs = -1;        // -1: the program-wide busy timeout
    bool shared = true;
    bool open = false;
    bool verified = false;  // the file passed verify() and has its indexes
    mutable bool damageSeen = false; // the engine told of a damaged file since it was opened
    quint64 generation = 1; // changes when the file is found replaced
    quint64 opening = 0;    // tells one opening of the connection from another
    Sqlite::Connection engine;

    sqlite3 *handle() const { return engine.handle(); }
    void connect(bool create);
    void disconnect();
    // Closed for good on the file it had: its handles fail from now on, and
    // an open of the path starts afresh (and checks the file again).
    void retire()
    {
        disconnect();
        ++generation;
        verified = false;
    }
    // The file at the path is no longer the one open here (moved, deleted or
    // replaced by another file).
    bool hasMoved() const;
    // A connection of its own to the file at `path` (not shared).
    static std::shared_ptr<Connection> separate(const QString &path, int busyMs);
};

namespace {
quint64 g_openings = 0;
int g_busyTimeout = Database::DefaultBusyTimeout;

using Err::DiskError;
using Err::TableMissing;

QHash<QString, std::shared_ptr<Database::Connection>> &registry()
{
    // Never destroyed: the connections are closed by closeAll(), not by the
    // order in which the program's statics go.
    static auto *connections = new QHash<QString, std::shared_ptr<Database::Connection>>;
    return *connections;
}

// One key however the file's name is written.
QString keyFor(const QString &path)
{
    const QFileInfo info(path);
    return QDir::cleanPath(info.absolutePath()) + QLatin1Char('/') + info.fileName().toLower();
}

// The existing file meant by a path: the path itself, else a file of the
// same name in another letter case.
QString resolve(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.absoluteFilePath();
    return Platform::findFileNoCase(info.absolutePath(), info.fileName());
}

QString uriFor(const QString &path, bool create)
{
    QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    uri += create ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw");
    return uri;
}

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

RuntimeError movedError(const QString &path)
{
    return RuntimeError(Err::CannotOpen,
                        QStringLiteral("The database file %1 was moved, replaced or deleted by another program while Tarvela "
                                       "had it open, so this change was not stored. Close this window and open it again.")
                            .arg(shown(path)));
}

// FOLDED(text) of the queries: the text with its letter case folded as the
// program folds it everywhere; Null stays Null.
void foldedText(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *units = static_cast<const char16_t *>(sqlite3_value_text16(arguments[0]));
    const int bytes = sqlite3_value_bytes16(arguments[0]);
    const QString folded = TextCodec::caseFolded(QString::fromUtf16(units, bytes / int(sizeof(char16_t))));
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// No database file at the path: nothing stands there, or a folder does.
RuntimeError notAFile(const QString &path)
{
    const QFileInfo info(path);
    const QString standing = Platform::entryNoCase(info.absolutePath(), info.fileName());
    if (!standing.isEmpty())
        return RuntimeError(Err::CannotOpen, QFileInfo(standing).isDir()
                                                 ? QStringLiteral("%1 is a folder, not a database file.").arg(shown(standing))
                                                 : QStringLiteral("%1 is not a database file.").arg(shown(standing)));
    return RuntimeError(Err::CannotOpen, QStringLiteral("The database file %1 was not found.").arg(shown(path)));
}

// The file's own check on a text's length refused a value: told as the
// store's own check tells it, naming the field as the student knows it.
RuntimeError constraintError(const QString &engine)
{
    static const QRegularExpression lengthRule(QStringLiteral("length\\(\"?(\\w+)\"?\\)\\s*<=\\s*(\\d+)"));
    const QRegularExpressionMatch m = lengthRule.match(engine);
    if (m.hasMatch()) {
        // The check names the column alone: the field of that name and
        // length (fields of one name in two tables share their label).
        QString name = m.captured(1);
        for (const Schema::Table &t : Schema::tables())
            for (const Schema::Field &f : t.fields)
                if (f.name.compare(m.captured(1), Qt::CaseInsensitive) == 0 && QString::number(f.length) == m.captured(2))
                    name = Schema::label(&f);
        return RuntimeError(Err::FieldTooSmall, QStringLiteral("The %1 is too long: at most %2 characters are allowed.")
                                                    .arg(name, m.captured(2)));
    }
    return RuntimeError(Err::FieldTooSmall, QStringLiteral("A value does not fit its field (%1).").arg(engine));
}

// What the connection's owner checks (see ownerChecks) say when they refuse
// a row: the marker, then "<table>.<field>".
const QString NoOwnerMarker = QStringLiteral("Tarvela: no owner row for ");

// A row refused by an owner check: the row's table and field in the
// engine's words, told as what was not stored and why.
RuntimeError noOwnerError(const QString &engine)
{
    const QString what = engine.mid(engine.indexOf(NoOwnerMarker) + NoOwnerMarker.size()).trimmed();
    const Schema::Reference *ref = Schema::referenceOf(what.section(QLatin1Char('.'), 0, 0));
    const Schema::Table *child = ref ? Schema::table(ref->table) : nullptr;
    const Schema::Table *parent = ref ? Schema::table(ref->parent) : nullptr;
    if (!child || !parent)
        return RuntimeError(Err::RelatedRecordRequired, QStringLiteral("The row was not stored: the row it belongs to is no "
                                                                       "longer in the database."));
    return RuntimeError(Err::RelatedRecordRequired, QStringLiteral("The %1 was not stored: the %2 it belongs to is no longer in "
                                                                   "the database (another window or another program deleted it).")
                                                        .arg(child->rowNoun, parent->rowNoun));
}

// The statements that make the program's own connection refuse a row whose
// reference names a row that is not there: each checked in the statement
// that writes it, so in its transaction. Temporary: they belong to the
// connection, never to the file, so other programs write as they please
// and a row another program left without its owner stays editable (only a
// reference that is set or changed is looked at).
QStringList ownerChecks()
{
    QStringList statements;
    for (const Schema::Reference &r : Schema::references()) {
        const Schema::Table *parent = Schema::table(r.parent);
        const QString key = Schema::quoted(parent->fields.first().name);
        const QString missing = QStringLiteral("NEW.%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM main.%2 WHERE %3 = NEW.%1)")
                                    .arg(Schema::quoted(r.field), Schema::quoted(r.parent), key);
        const QString refuse = QStringLiteral("BEGIN SELECT RAISE(ABORT, '%1%2.%3'); END").arg(NoOwnerMarker, r.table, r.field);
        statements << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE INSERT ON main.%2 WHEN %3 %4")
                          .arg(Schema::quoted(QStringLiteral("tarvelaOwnerInsert") + r.table), Schema::quoted(r.table), missing, refuse)
                   << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE UPDATE OF %2 ON main.%3 WHEN NEW.%2 IS NOT OLD.%2 "
                                     "AND %4 %5")
                          .arg(Schema::quoted(QStringLiteral("tarvelaOwnerUpdate") + r.table), Schema::quoted(r.field),
                               Schema::quoted(r.table), missing, refuse);
    }
    return statements;
}

// SAMETEXT(a, b) of the queries: 1 when the texts fold to the same text, 0
// when not, Null when either is Null. A name is looked up among many rows
// with it, so the usual cases take no conversion: texts of other lengths
// (folding keeps the number of characters) and texts of ASCII only.
void sameText(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *a = sqlite3_value_text(arguments[0]);
    const int aBytes = sqlite3_value_bytes(arguments[0]);
    const auto *b = sqlite3_value_text(arguments[1]);
    const int bBytes = sqlite3_value_bytes(arguments[1]);
    const auto characters = [](const unsigned char *s, int bytes, bool &ascii) {
        int count = 0;
        for (int i = 0; i < bytes; ++i) {
            ascii = ascii && s[i] < 0x80;
            count += (s[i] & 0xC0) != 0x80;
        }
        return count;
    };
    bool ascii = true;
    if (characters(a, aBytes, ascii) != characters(b, bBytes, ascii)) {
        sqlite3_result_int(context, 0);
        return;
    }
    if (ascii) {
        sqlite3_result_int(context, aBytes == bBytes && sqlite3_strnicmp(reinterpret_cast<const char *>(a),
                                                                         reinterpret_cast<const char *>(b), aBytes) == 0);
        return;
    }
    const QString left = QString::fromUtf8(reinterpret_cast<const char *>(a), aBytes);
    const QString right = QString::fromUtf8(reinterpret_cast<const char *>(b), bBytes);
    sqlite3_result_int(context, TextCodec::caseFolded(left) == TextCodec::caseFolded(right));
}

// What the program remembers of the file it last closed after checking it:
// its path and what tells that file apart from any later state of it.
const QString CheckSection = QStringLiteral("Database");
const QString CheckKey = QStringLiteral("ClosedAfterCheck");

QString stateOf(const QString &file)
{
    const QString identity = FileOps::identity(file).text();
    return identity.isEmpty() ? QString() : file + QLatin1Char(' ') + identity;
}

// The file is exactly as the program left it when it last closed it after
// checking it (no other program, and no run that ended without closing it,
// has written to it since).
bool leftAsChecked(const QString &file)
{
    const QString state = stateOf(file);
    return !state.isEmpty() && Settings::get(Settings::App, CheckSection, CheckKey) == state;
}

// A run-time error for a failure of the engine, with a description a user
// can act on: `code` is the engine's (extended) result code, `engine` its
// own words.
RuntimeError errorFrom(int code, const QString &engine, const QString &path)
{
    const QString file = QFileInfo(path).fileName();
    switch (code) {
    case SQLITE_READONLY_DBMOVED:
        return movedError(path);
    case SQLITE_READONLY_DIRECTORY:
        return RuntimeError(Err::ReadOnly, QStringLiteral("The database file %1 cannot be changed: its folder %2 cannot be "
                                                          "written (the engine keeps its journal there).")
                                               .arg(file, shown(QFileInfo(path).absolutePath())));
    case SQLITE_READONLY_CANTLOCK:
    case SQLITE_READONLY_CANTINIT:
    case SQLITE_READONLY_RECOVERY:
    case SQLITE_READONLY_ROLLBACK:
        return RuntimeError(Err::Locked, QStringLiteral("The database file %1 cannot be changed now: the engine could not "
                                                        "lock or recover it (%2).").arg(file, engine));
    case SQLITE_CANTOPEN_ISDIR:
        return RuntimeError(Err::CannotOpen, QStringLiteral("%1 is a folder, not a database file.").arg(shown(path)));
    case SQLITE_CONSTRAINT_CHECK:
        return constraintError(engine);
    case SQLITE_CONSTRAINT_TRIGGER:
        if (engine.contains(NoOwnerMarker))
            return noOwnerError(engine);
        break;
    default:
        break;
    }
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return RuntimeError(Err::Locked, QStringLiteral("The database file %1 is locked by another program. "
                                                        "Close the other program and try again.").arg(file));
    case SQLITE_READONLY:
        return RuntimeError(Err::ReadOnly, QStringLiteral("The database file %1 cannot be changed: the file or its "
                                                          "folder is read-only.").arg(file));
    case SQLITE_CANTOPEN:
        return RuntimeError(Err::CannotOpen, QStringLiteral("The database file %1 could not be opened or written "
                                                            "(missing, or no permission for it or its folder).").arg(shown(path)));
    case SQLITE_PERM:
        return RuntimeError(Err::CannotOpen, QStringLiteral("Tarvela has no permission to use the database file %1.").arg(shown(path)));
    case SQLITE_NOTADB:
        return RuntimeError(Err::NotADatabase, QStringLiteral("The file %1 is not a Tarvela database.").arg(shown(path)));
    case SQLITE_CORRUPT:
        return RuntimeError(Err::NotADatabase, QStringLiteral("The database file %1 is damaged.").arg(shown(path)));
    case SQLITE_FULL:
        return RuntimeError(Err::DiskFull, QStringLiteral("The disk holding %1 is full: nothing more can be stored until "
                                                          "room is made on it.").arg(shown(path)));
    case SQLITE_IOERR:
        return RuntimeError(DiskError, QStringLiteral("A disk error stopped Tarvela reading or writing the database file %1 "
                                                      "(%2).").arg(shown(path), engine));
    case SQLITE_CONSTRAINT:
        return RuntimeError(Err::General, QStringLiteral("The database refused the change: %1").arg(engine));
    default:
        break;
    }
    if (engine.contains(QStringLiteral("no such table"), Qt::CaseInsensitive))
        return RuntimeError(TableMissing, QStringLiteral("The database %1 has no such table (%2).").arg(file, engine));
    return RuntimeError(Err::SqlSyntax, engine.isEmpty() ? QStringLiteral("Database error") : engine);
}

// The engine failed on the connection: the error it is told as. A failure
// that tells of a damaged file has the file checked whole at its next open.
RuntimeError failure(const Database::Connection &c, int code)
{
    if ((code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB)
        c.damageSeen = true;
    return errorFrom(code, QString::fromUtf8(sqlite3_errmsg(c.handle())), c.file);
}

// Runs a statement on the connection with its parameters bound, handing
// each row it gives to `row` while the engine stands on it; `columns`, when
// given, receives the columns' names. Raises the engine's failure.
void runOn(const Database::Connection &c, const QString &sql, const QVariantList &params = {},
           const std::function<void(const Sqlite::Statement &)> &row = nullptr, QStringList *columns = nullptr,
           Database::Rows *shape = nullptr)
{
    Sqlite::Statement stmt(c.handle(), sql);
    if (stmt.code() != SQLITE_OK)
        throw failure(c, stmt.code());
    if (stmt.hasMore())
        throw RuntimeError(Err::SqlSyntax, QStringLiteral("Unable to execute multiple statements at a time"));
    if (stmt.isEmpty())
        return;
    if (stmt.parameterCount() != params.size())
        throw RuntimeError(Err::SqlSyntax, QStringLiteral("Parameter count mismatch"));
    if (const int rc = stmt.bind(params); rc != SQLITE_OK)
        throw failure(c, rc);
    if (columns) {
        const int count = stmt.columnCount();
        for (int i = 0; i < count; ++i)
            *columns << stmt.columnName(i).remove(QLatin1Char('"'));
    }
    if (shape) {
        const int count = stmt.columnCount();
        for (int i = 0; i < count; ++i) {
            shape->columns << stmt.columnName(i).remove(QLatin1Char('"'));
            shape->originTables << stmt.columnTable(i);
            shape->originFields << stmt.columnOrigin(i);
        }
    }
    int rc = SQLITE_ROW;
    while ((rc = stmt.step()) == SQLITE_ROW)
        if (row)
            row(stmt);
    if (rc != SQLITE_DONE)
        throw failure(c, rc);
}
} // namespace

void Database::Connection::connect(bool create)
{
    file = create ? QFileInfo(asked).absoluteFilePath() : resolve(asked);
    QString reason;
    // The store works from one thread: the engine takes no lock of its own
    // around each call.
    const int rc = engine.open(uriFor(file, create), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                               &reason);
    if (rc != SQLITE_OK) {
        const RuntimeError err = errorFrom(rc, reason, file);
        if (err.number() == Err::SqlSyntax)
            throw RuntimeError(Err::CannotOpen, QStringLiteral("The database file %1 could not be opened.").arg(shown(file)));
        throw err;
    }
    sqlite3_busy_timeout(handle(), busyMs >= 0 ? busyMs : g_busyTimeout);
    // Errors then carry the engine's whole cause (a moved file, a read-only
    // folder), not only its family.
    sqlite3_extended_result_codes(handle(), 1);
    defineFunctions(handle());
    open = true;
    opening = ++g_openings;
    try {
        // Touch the file: a file that is not a database fails here, not later.
        runOn(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        runOn(*this, QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (const RuntimeError &) {
        disconnect();
        throw;
    }
    // The program's own connection never writes a row for an owner row
    // that is gone. A file without the tables takes none (its check at
    // open refuses it).
    if (shared)
        for (const QString &check : ownerChecks())
            Sqlite::exec(handle(), check);
}

void Database::Connection::disconnect()
{
    engine.close();
    open = false;
}

std::shared_ptr<Database::Connection> Database::Connection::separate(const QString &path, int busyMs)
{
    auto c = std::make_shared<Connection>();
    c->asked = path;
    c->shared = false;
    c->busyMs = busyMs;
    return c;
}

bool Database::Connection::hasMoved() const
{
    if (!open)
        return false;
    int moved = 0;
    if (sqlite3_file_control(handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0 || resolve(asked) != file;
}

Database::~Database() { close(); }

void Database::setBusyTimeout(int milliseconds) { g_busyTimeout = milliseconds; }

void Database::defineFunctions(sqlite3 *handle)
{
    // The queries' rule for letter case in every script.
    sqlite3_create_function_v2(handle, "FOLDED", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, foldedText, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(handle, "SAMETEXT", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sameText, nullptr, nullptr,
                               nullptr);
}

std::shared_ptr<Database> Database::handleOn(const std::shared_ptr<Connection> &connection)
{
    std::shared_ptr<Database> db(new Database);
    db->m_conn = connection;
    db->m_generation = connection->generation;
    db->m_open = true;
    return db;
}

std::shared_ptr<Database> Database::open(const QString &path)
{
    const QString key = keyFor(path);
    if (!QFileInfo(resolve(key)).isFile())
        throw notAFile(path);
    std::shared_ptr<Connection> &slot = registry()[key];
    if (!slot) {
        slot = std::make_shared<Connection>();
        slot->asked = key;
    }
    const std::shared_ptr<Connection> c = slot;
    if (c->open && c->hasMoved()) {
        // Another program put another file in its place: that file is opened
        // and checked afresh, and what was read from the old one is stale.
        c->retire();
    }
    if (!c->open)
        c->connect(false);
    auto db = handleOn(c);
    if (!c->verified) {
        try {
            // Every page is read only when the file may have changed since
            // the program last closed it whole: the whole check of a large
            // file costs more than all the rest of a start.
            if (leftAsChecked(c->file))
                db->verifyFields();
            else
                db->verify();
        } catch (const RuntimeError &) {
            c->disconnect();
            throw;
        }
        c->verified = true;
        db->ensureIndexes();
        db->ensureYesNoValues();
    }
    return db;
}

std::shared_ptr<Database> Database::openSeparate(const QString &path, int busyMilliseconds)
{
    if (!QFileInfo(resolve(path)).isFile())
        throw notAFile(path);
    auto c = Connection::separate(path, busyMilliseconds);
    c->connect(false);
    return handleOn(c);
}

std::shared_ptr<Database> Database::create(const QString &path)
{
    if (QFileInfo::exists(path))
        throw RuntimeError(Err::DatabaseExists, QStringLiteral("Database %1 already exists.").arg(path));
    // A connection the program still had to a file of that name is of no use now.
    if (const auto found = registry().value(keyFor(path)))
        found->retire();
    auto c = Connection::separate(path, -1);
    c->connect(true);
    runOn(*c, QStringLiteral("PRAGMA journal_mode=DELETE"));
    return handleOn(c);
}

void Database::markDamaged(const QString &path)
{
    if (const auto c = registry().value(keyFor(path)))
        c->damageSeen = true;
    const QString file = resolve(path);
    if (leftAsChecked(file))
        Settings::save(Settings::App, CheckSection, CheckKey, QString());
}

bool Database::closeConnection(const QString &path)
{
    const auto c = registry().value(keyFor(path));
    if (!c || !c->open)
        return false;
    c->disconnect();
    return true;
}

void Database::closeAll()
{
    auto &all = registry();
    for (const auto &c : std::as_const(all)) {
        const bool checked = c->open && c->verified && !c->damageSeen;
        const QString file = c->file;
        c->disconnect();
        // A file found damaged is forgotten, whatever state it is left in.
        const QString state = checked ? stateOf(file) : QString();
        if (!state.isEmpty() || c->damageSeen)
            Settings::save(Settings::App, CheckSection, CheckKey, state);
        c->retire();
    }
    all.clear();
}

Database::Connection &Database::usable()
{
    if (!m_open || !m_conn)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The database is not open."));
    if (m_generation != m_conn->generation)
        throw movedError(m_conn->file);
    // Compaction closed the connection: it opens again on the compacted file.
    if (!m_conn->open)
        m_conn->connect(false);
    // The engine undoes a whole transaction on some failures (RAISE(ROLLBACK),
    // at times a full disk): what follows must not be written on its own,
    // outside the transaction the caller thinks it is in.
    if (m_inTransaction && m_conn->handle() && sqlite3_get_autocommit(m_conn->handle()))
        throw RuntimeError(Err::General, QStringLiteral("The changes of this operation were undone after a failed write to %1; "
                                                        "nothing of it was stored.")
                                             .arg(shown(m_conn->file)));
    return *m_conn;
}

bool Database::isOpen() const
{
    return m_open && m_conn && m_generation == m_conn->generation && (m_conn->shared || m_conn->open);
}

QString Database::path() const { return m_conn ? m_conn->file : QString(); }

void Database::verify()
{
    verifyFields();
    const QString file = shown(usable().file);
    // The quick check passes a row missing from an index, which then counts
    // rows other than the table holds: the full one is needed.
    QStringList damage = IndexRepair::fullCheck(usable().handle());
    if (damage.isEmpty())
        return;
    constexpr int told = 5;
    if (damage.size() > told)
        damage = damage.mid(0, told) << QStringLiteral("...");
    throw RuntimeError(Err::NotADatabase, QStringLiteral("The database file %1 is damaged (%2).")
                                              .arg(file, damage.join(QStringLiteral("; "))));
}

void Database::verifyFields()
{
    const QString file = shown(usable().file);
    QHash<QString, QSet<QString>> found; // table -> fields, in small letters
    const Rows fields = readRows(QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                                                "WHERE m.type = 'table'"));
    for (const QVector<QVariant> &row : fields.rows)
        found[row.at(0).toString().toLower()].insert(row.at(1).toString().toLower());
    QStringList missing;
    bool tableMissing = false;
    for (const Schema::Table &t : Schema::tables()) {
        const auto it = found.constFind(t.name.toLower());
        if (it == found.cend()) {
            missing << QStringLiteral("the table %1 is missing").arg(t.name);
            tableMissing = true;
            continue;
        }
        for (const Schema::Field &f : t.fields)
            if (!it->contains(f.name.toLower()))
                missing << QStringLiteral("the field %1 of the table %2 is missing").arg(f.name, t.name);
    }
    if (!missing.isEmpty())
        throw RuntimeError(tableMissing ? TableMissing : Err::ItemNotFound,
                           QStringLiteral("The database file %1 is not a whole Tarvela database: %2.")
                               .arg(file, missing.join(QStringLiteral("; "))));
}

QHash<QString, QString> Database::schemaObjects()
{
    QHash<QString, QString> objects;
    for (const QVector<QVariant> &row :
         readRows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'index', 'trigger')")).rows)
        objects.insert(row.at(0).toString().toLower(), row.at(1).toString());
    return objects;
}

bool Database::ensureIndexes()
{
    Connection &c = usable();
    const QHash<QString, QString> present = schemaObjects();
    QStringList statements;
    for (const Schema::Index &i : Schema::indexes())
        if (!present.contains(i.name.toLower()))
            statements << Schema::createIndexStatement(i);
    const Schema::TextIndex &text = Schema::assignmentText();
    const bool textWhole = Schema::isWhole(text, present);
    if (statements.isEmpty() && textWhole)
        return true;
    if (sqlite3_db_readonly(c.handle(), "main") == 1)
        return false;
    // Each kind in a piece of its own: the plain indexes are made even when
    // the text index cannot be.
    auto together = [this](const QStringList &list) {
        QList<QPair<QString, QVariantList>> all;
        for (const QString &s : list)
            all.append({s, {}});
        try {
            if (!all.isEmpty())
                executeTogether(all);
        } catch (const RuntimeError &) {
            return false; // this piece undone: the file serves without it, only slower
        }
        return true;
    };
    const bool plain = together(statements);
    return together(textWhole ? QStringList() : Schema::createStatements(text)) && plain;
}

bool Database::ensureYesNoValues()
{
    Connection &c = usable();
    if (sqlite3_db_readonly(c.handle(), "main") == 1)
        return false;
    // Each look-up reads the field's index of Nulls (see Schema::indexes).
    QList<QPair<QString, QVariantList>> repairs;
    for (const Schema::Table &t : Schema::tables())
        for (const Schema::Field &f : t.fields)
            if (f.type == Schema::Type::Boolean
                && !readRows(QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"%2\" IS NULL LIMIT 1").arg(t.name, f.name)).rows.isEmpty())
                repairs.append({QStringLiteral("UPDATE \"%1\" SET \"%2\" = 0 WHERE \"%2\" IS NULL").arg(t.name, f.name), {}});
    if (repairs.isEmpty())
        return true;
    try {
        executeTogether(repairs);
    } catch (const RuntimeError &) {
        return false; // nothing changed: a Null still reads as no
    }
    return true;
}

void Database::eachRow(const QString &sql, const QVariantList &params, const std::function<void(const Sqlite::Statement &)> &row,
                       QStringList *columns)
{
    runOn(usable(), sql, params, row, columns);
}

void Database::eachRow(const QString &sql, const QVariantList &params, const std::function<void(const Sqlite::Statement &)> &row,
                       Rows &shape)
{
    runOn(usable(), sql, params, row, nullptr, &shape);
}

Database::Rows Database::readRows(const QString &sql, const QVariantList &params)
{
    Rows out;
    eachRow(
        sql, params,
        [&](const Sqlite::Statement &stmt) {
            const int columns = static_cast<int>(out.columns.size());
            QVector<QVariant> row(columns);
            for (int i = 0; i < columns; ++i)
                row[i] = stmt.value(i);
            out.rows.push_back(std::move(row));
        },
        out);
    return out;
}

Database::ChangeMark Database::changeMark()
{
    Connection &c = usable();
    ChangeMark mark;
    // The engine's own counters (asked at every read and write of a
    // recordset); no mark when they cannot be read.
    Sqlite::Statement version(c.handle(), QStringLiteral("PRAGMA data_version"));
    if (version.code() != SQLITE_OK || version.isEmpty() || version.step() != SQLITE_ROW)
        return mark;
    mark.othersVersion = version.integer(0);
    mark.connection = c.opening;
    mark.ownChanges = sqlite3_total_changes64(c.handle());
    mark.valid = true;
    return mark;
}

std::unique_ptr<Recordset> Database::openRecordset(const QString &source, RecordsetType type, const QVariantList &params)
{
    return std::unique_ptr<Recordset>(new Recordset(shared_from_this(), source, type, params));
}

int Database::execute(const QString &sql, const QVariantList &params)
{
    const Connection &c = usable();
    runOn(c, sql, params);
    return sqlite3_changes(c.handle());
}

QVariant Database::lastInsertId()
{
    const qint64 key = sqlite3_last_insert_rowid(usable().handle());
    return key ? QVariant(qlonglong(key)) : QVariant();
}

void Database::beginTrans()
{
    runOn(usable(), QStringLiteral("BEGIN"));
    m_inTransaction = true;
}

void Database::commitTrans()
{
    runOn(usable(), QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void Database::rollback()
{
    m_inTransaction = false;
    if (m_conn && m_conn->open)
        // Passed over: a rollback fails only when the engine has already
        // undone the transaction (or the connection is gone with it).
        Trap::skip([&] { runOn(*m_conn, QStringLiteral("ROLLBACK")); });
}

void Database::inTransaction(const std::function<void()> &work)
{
    beginTrans();
    try {
        work();
        commitTrans();
    } catch (...) {
        // Whatever stops the work, the transaction does not stay open on
        // the connection every window shares.
        rollback();
        throw;
    }
}

void Database::executeTogether(const QList<QPair<QString, QVariantList>> &statements)
{
    inTransaction([&] {
        for (const auto &s : statements)
            execute(s.first, s.second);
    });
}

void Database::close()
{
    if (!m_open)
        return;
    if (m_inTransaction && m_generation == m_conn->generation)
        rollback();
    m_open = false;
    if (m_conn && !m_conn->shared)
        m_conn->disconnect();
}
