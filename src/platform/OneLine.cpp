#include "OneLine.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

QString oneLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue; // CR LF: one blank, for the LF
        const bool control = c.category() == QChar::Other_Control || c == QChar::LineSeparator
                             || c == QChar::ParagraphSeparator;
        out += control ? QChar(QLatin1Char(' ')) : c;
    }
    return out;
}

QListWidgetItem *addOneLineItem(QListWidget *list, const QString &text)
{
    auto *item = new QListWidgetItem(oneLine(text));
    item->setData(WholeTextRole, text);
    list->addItem(item);
    return item;
}

void addOneLineItem(QComboBox *list, const QString &text)
{
    list->addItem(oneLine(text));
    list->setItemData(list->count() - 1, text, WholeTextRole);
}

void setOneLineText(QTreeWidgetItem *node, const QString &text)
{
    node->setText(0, oneLine(text));
    node->setData(0, WholeTextRole, text);
}

namespace {
QString whole(const QVariant &kept, const QString &shown) { return kept.isValid() ? kept.toString() : shown; }
} // namespace

QString wholeText(const QListWidgetItem *item) { return item ? whole(item->data(WholeTextRole), item->text()) : QString(); }

QString wholeText(const QTreeWidgetItem *node) { return node ? whole(node->data(0, WholeTextRole), node->text(0)) : QString(); }

QString wholeText(const QComboBox *list)
{
    const int i = list->currentIndex();
    if (i < 0 || list->itemText(i) != list->currentText())
        return list->currentText();
    return whole(list->itemData(i, WholeTextRole), list->currentText());
}
