#include "AssignmentListing.h"

#include "platform/DateText.h"
#include "platform/OneLine.h"
#include "platform/Printing.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace AssignmentListing {

const QVector<Column> &columns()
{
    static const QVector<Column> list{
        {QStringLiteral("AssignmentTitle"), QStringLiteral("AssignmentTitle"), 44, false},
        {QStringLiteral("Type"), QStringLiteral("AssignmentType"), 20, false},
        {QStringLiteral("Due"), QStringLiteral("DateDue"), 14, false},
        {QStringLiteral("Max"), QStringLiteral("MaxPointsPossible"), 11, true},
        {QStringLiteral("Actual"), QStringLiteral("ActualPoints"), 11, true},
    };
    return list;
}

QString header(const QString &className, int page)
{
    return className + QStringLiteral(" Assignment Listing : Page ") + QString::number(page);
}

QString footer(const QDateTime &printedAt)
{
    return QStringLiteral("Printed ") + DateText::shortDate(printedAt.date()) + QLatin1Char(' ') + DateText::longTime(printedAt.time());
}

int Layout::linesPerPage() const
{
    const int line = qMax(1, lineHeight);
    const int free = pageHeight - line * (headerLines + HeaderGapLines + CaptionLines + FooterLines);
    return qMax(1, free / line);
}

QVector<QVector<Layout::Piece>> Layout::pages(const QVector<int> &rowLines) const
{
    const int perPage = linesPerPage();
    QVector<QVector<Piece>> out(1);
    int used = 0;
    auto nextPage = [&] {
        out.push_back({});
        used = 0;
    };
    for (int row = 0; row < rowLines.size(); ++row) {
        const int lines = qMax(1, rowLines[row]);
        if (used > 0 && used + lines > perPage)
            nextPage();
        // A row taller than a page fills pages until the rest fits.
        for (int first = 0; first < lines;) {
            if (used == perPage)
                nextPage();
            const int here = qMin(lines - first, perPage - used);
            out.back().push_back(Piece{row, first, here});
            used += here;
            first += here;
        }
    }
    return out;
}

QVector<int> Layout::columnWidths() const
{
    int shares = 0;
    for (const Column &c : columns())
        shares += c.share;
    QVector<int> widths;
    int used = 0;
    for (const Column &c : columns()) {
        const int w = pageWidth * c.share / shares;
        widths << w;
        used += w;
    }
    // What rounding left over goes to the title column.
    widths[0] += pageWidth - used;
    return widths;
}

QVector<QStringList> rowsOf(const QAbstractItemModel &model)
{
    QVector<QStringList> rows;
    const int count = qMin(model.columnCount(), static_cast<int>(columns().size()));
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < count; ++c)
            cells << model.data(model.index(r, c), Qt::DisplayRole).toString();
        rows << cells;
    }
    return rows;
}

void paint(QPainter &painter, QPagedPaintDevice &device, const QString &className, const QVector<QStringList> &rows,
           const QDateTime &printedAt)
{
    QFont text(QStringLiteral("DejaVu Sans"));
    text.setPointSize(10);
    QFont bold = text;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSize(12);

    const QFontMetrics metrics(text, &device);
    Layout layout;
    layout.pageWidth = device.width();
    layout.pageHeight = device.height();
    layout.lineHeight = metrics.lineSpacing() * 5 / 4;
    const int line = layout.lineHeight;
    const QVector<int> widths = layout.columnWidths();
    const int pad = metrics.averageCharWidth() / 2;

    // A class name too long for the header line goes on over more lines
    // (as many as the longest page number would need), the page number last.
    const QString name = oneLine(className);
    auto headerLines = [&](int page) { return Printing::wrapped(header(name, page), title, device, layout.pageWidth); };
    layout.headerLines = static_cast<int>(headerLines(99999).size());

    // A text too long for its column goes on over more lines within it, and
    // its row grows; a figure too wide for its column is set in a smaller
    // size. Nothing is cut short.
    auto textWidth = [&](int column) { return qMax(1, widths[column] - 2 * pad); };
    QVector<QVector<QStringList>> cells;
    QVector<int> rowLines;
    for (const QStringList &row : rows) {
        QVector<QStringList> laid;
        int lines = 1;
        for (int c = 0; c < widths.size(); ++c) {
            const QString value = row.value(c);
            laid << (columns()[c].alignRight ? QStringList{value} : Printing::wrapped(oneLine(value), text, device, textWidth(c)));
            lines = qMax(lines, static_cast<int>(laid.back().size()));
        }
        cells << laid;
        rowLines << lines;
    }

    auto cellLine = [&](int x, int y, int column, const QString &value, const QFont &font) {
        const QRect box(x + pad, y, textWidth(column), line);
        QFont used = font;
        if (columns()[column].alignRight) {
            const QFontMetrics fits(font, &device);
            const int needed = fits.horizontalAdvance(value);
            if (needed > box.width())
                used.setPointSizeF(font.pointSizeF() * box.width() / needed * 0.95);
        }
        painter.setFont(used);
        painter.drawText(box, Qt::AlignVCenter | (columns()[column].alignRight ? Qt::AlignRight : Qt::AlignLeft), value);
    };

    const QVector<QVector<Layout::Piece>> pages = layout.pages(rowLines);
    for (int page = 1; page <= pages.size(); ++page) {
        if (page > 1)
            device.newPage();
        int y = 0;
        painter.setFont(title);
        for (const QString &part : headerLines(page)) {
            painter.drawText(QRect(0, y, layout.pageWidth, line), Qt::AlignLeft | Qt::AlignVCenter, part);
            y += line;
        }
        y = line * (layout.headerLines + HeaderGapLines);

        int x = 0;
        for (int c = 0; c < widths.size(); ++c) {
            cellLine(x, y, c, columns()[c].caption, bold);
            x += widths[c];
        }
        painter.drawLine(0, y + line + line / 4, layout.pageWidth, y + line + line / 4);
        y += line * CaptionLines;

        for (const Layout::Piece &piece : pages[page - 1]) {
            x = 0;
            for (int c = 0; c < widths.size(); ++c) {
                const QStringList &lines = cells[piece.row][c];
                for (int l = piece.firstLine; l < piece.firstLine + piece.lines && l < lines.size(); ++l)
                    cellLine(x, y + (l - piece.firstLine) * line, c, lines[l], text);
                x += widths[c];
            }
            y += piece.lines * line;
            // A faint rule under each row keeps rows of several lines apart.
            if (piece.firstLine + piece.lines >= rowLines[piece.row]) {
                painter.save();
                painter.setPen(QPen(QColor(190, 190, 190), qMax(1, line / 30)));
                painter.drawLine(0, y, layout.pageWidth, y);
                painter.restore();
            }
        }

        painter.setFont(text);
        painter.drawText(QRect(0, layout.pageHeight - line, layout.pageWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                         footer(printedAt));
    }
}

} // namespace AssignmentListing
