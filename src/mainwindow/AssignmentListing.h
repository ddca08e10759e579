#pragma once
// The printed assignment listing: five columns of the class's assignments,
// a header naming the class and the page on every page and a footer with
// the date and time of printing. A text too long for its column goes on
// over more lines within it and its row grows: nothing printed is cut. The
// layout (what goes on which page, how wide each column is) is plain
// arithmetic; paint() draws it on a printer.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractItemModel;
class QPagedPaintDevice;
class QPainter;

namespace AssignmentListing {

struct Column {
    QString caption;
    QString field;
    int share;       // part of the page width, of the shares' sum
    bool alignRight; // figures
};
// "AssignmentTitle", "Type", "Due", "Max", "Actual" with their fields.
const QVector<Column> &columns();

// The class name, then " Assignment Listing : Page " and the page number.
QString header(const QString &className, int page);
// "Printed " and the date and time of printing.
QString footer(const QDateTime &printedAt);

// Lines (in line heights) of a page besides its rows: the gap under the
// header (whose lines a long class name makes more), the column captions
// with their rule, the footer with a gap.
constexpr int HeaderGapLines = 1;
constexpr int CaptionLines = 2;
constexpr int FooterLines = 2;

struct Layout {
    int pageWidth = 0;
    int pageHeight = 0;
    int lineHeight = 1;
    int headerLines = 1;

    // Lines of rows that fit one page (at least one).
    int linesPerPage() const;

    // A row on a page: the lines `firstLine` .. `firstLine + lines - 1` of
    // row `row` (0-based) go there.
    struct Piece {
        int row = 0;
        int firstLine = 0;
        int lines = 1;
        bool operator==(const Piece &) const = default;
    };
    // The rows, given as the lines each takes, placed on pages in order: a
    // row goes whole on the page it starts on; one taller than what is left
    // of a page starts the next page, and one taller than a whole page goes
    // on over as many pages as it needs. An empty listing is one page.
    QVector<QVector<Piece>> pages(const QVector<int> &rowLines) const;
    // The width of each column; together they fill the page width.
    QVector<int> columnWidths() const;
};

// The rows of a grid model in the listing's columns, as the grid shows them.
QVector<QStringList> rowsOf(const QAbstractItemModel &model);

// Draws every page of the listing on the device (a printer or a PDF file).
void paint(QPainter &painter, QPagedPaintDevice &device, const QString &className, const QVector<QStringList> &rows,
           const QDateTime &printedAt);

} // namespace AssignmentListing
