#pragma once
// One exception type for every run-time error of the program. It carries the
// error's code and description, which the handlers report or test for.
#include <QString>
#include <stdexcept>

// The run-time errors the program raises or looks at, named by meaning. The
// value is the error's number: the one the error report window shows.
namespace Err {
enum Code : int {
    Overflow = 6,               // a number out of its field's range
    SubscriptOutOfRange = 9,    // an index outside a list (the day view's entries)
    TypeMismatch = 13,          // a value that does not convert to its field's type
    FileNotFound = 53,
    DiskFull = 61,
    InputPastEndOfFile = 62,    // a transfer file that ends inside a row
    PermissionDenied = 70,      // a folder that may not be read
    PathFileAccess = 75,        // a file that cannot be read, written, renamed or removed
    PathNotFound = 76,          // a folder that is not there
    ObjectVariableNotSet = 91,  // a data source or database that is not open
    ObjectUnloaded = 364,       // a window unloaded itself while loading
    General = 3000,             // a failure with no number of its own
    RecordDeleted = 3167,       // the row being changed is no longer in the file
    RelatedRecordRequired = 3201, // the row a new or changed row belongs to is no longer in the file
    UpdateWithoutEdit = 3020,
    NoCurrentRecord = 3021,
    ReadOnly = 3027,
    DiskError = 3043,
    CannotOpen = 3051,          // the database file cannot be opened or used
    SqlSyntax = 3075,
    TableMissing = 3078,
    FieldTooSmall = 3163,       // a text longer than its field
    FieldNotUpdatable = 3164,   // a field the database assigns (the key)
    DatabaseExists = 3204,
    Locked = 3260,              // another program holds the database file
    ItemNotFound = 3265,        // no field of that name
    NotADatabase = 3343,        // not a database file, or a damaged one
    ObjectInvalid = 3420,       // a recordset used after it was closed
    ElementNotFound = 35601,    // no tree node with that key
    KeyNotUnique = 35602,       // a second tree node with a key already there
};
} // namespace Err

class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(Err::Code code, const QString &description)
        : std::runtime_error(description.toStdString()), m_code(code), m_description(description) {}

    Err::Code code() const { return m_code; }
    // The number the error report shows.
    int number() const { return m_code; }
    QString description() const { return m_description; }

    // The user was told of this failure already during the action under
    // way: it is raised again only to stop the work that depends on what
    // failed, and no handler tells it a second time.
    bool wasTold() const { return m_told; }
    RuntimeError asTold() const
    {
        RuntimeError told(*this);
        told.m_told = true;
        return told;
    }

private:
    Err::Code m_code;
    QString m_description;
    bool m_told = false;
};
