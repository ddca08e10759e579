#pragma once
// The quiz transfer file "quiz.out" on drive A: one value per line, lines
// ended by CR LF: the quiz's title, the date of the export ("mm/dd/yyyy"),
// then a question line and an answer line for each question. A value is
// written between double quotes, inner double quotes unchanged; a line break
// or a control character no text holds inside a value is written as one
// blank; a value without text (an empty cell) is written as #NULL# without
// quotes.
//
// Written as UTF-8; read as UTF-8, or as Windows-1252 when the file is not
// valid UTF-8. The reader takes a line ended by CR LF, LF or CR, strips only
// the outermost pair of double quotes and reads an unquoted #NULL# as empty;
// a file with a line of any other form (another program's file, a class
// transfer file) is no quiz transfer file, and nothing of it is taken.
#include <QByteArray>
#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace QuizTransfer {

// The file's name in drive A: and its path there, as written; for
// reading, an existing file of that name in other letter case counts too.
QString fileName();
QString filePath();
QString importPath();

// ---- writing
// The line of one value (without its line end).
QString encodeValue(const QVariant &value);
// The whole file: title, date and question/answer pairs.
QByteArray encode(const QVariant &title, const QDate &date, const QVector<QPair<QVariant, QVariant>> &pairs);
// Writes the file through a temporary name; PathFileAccess when it cannot.
void write(const QString &path, const QByteArray &bytes);

// ---- reading
struct Quiz {
    QString title;
    QString date; // as written; the program does not use it
    // The pairs whose question and answer both hold text, in file order.
    QVector<QPair<QString, QString>> pairs;
    // Pairs left out because the question or the answer was empty.
    int emptyPairs = 0;
    // The file ended after a question without its answer.
    bool danglingQuestion = false;
};

// The text of the file's bytes: UTF-8, else Windows-1252.
QString decodeText(const QByteArray &bytes);
// The text of Windows-1252 bytes.
QString fromWindows1252(const QByteArray &bytes);
// The lines of a text; a line end after the last line adds no empty line.
QStringList splitLines(const QString &text);
// The value of one line.
QString decodeValue(const QString &line);
// Why a line is not one of the file's values, as the end of a sentence
// ("line 3 (555-1234) is not a value between double quotes"); empty when it
// is one: a text between double quotes, or #NULL#, blanks around it aside.
// `number` is the line's number in the file (1 is the first).
QString whyNotAValue(const QString &line, int number);
// Reads a file's bytes; false when it holds no line at all (no title), or
// a line that is not one of the file's values (then `notAQuizFile`, when
// given, says which and why). Empty lines at the very end are no lines.
bool decode(const QByteArray &bytes, Quiz &quiz, QString *notAQuizFile = nullptr);
// Reads the file; FileNotFound when it is missing, PathFileAccess when it
// cannot be read, General when it is not text (NUL bytes, control
// characters), holds a line that is not one of its values, or holds no quiz.
Quiz read(const QString &path);

} // namespace QuizTransfer
