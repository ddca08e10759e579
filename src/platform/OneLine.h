#pragma once
// Stored texts shown on one line: a window's caption, a status panel, an
// entry of a list, a drop-down list, a tree or a menu. A stored text may hold
// line breaks, tabs and other control characters (pasted, imported, written
// by another program); on one line each of them shows as a blank, a CR LF
// pair as one. The stored text itself is never changed: an entry that the
// code reads back keeps it whole beside what it shows.
#include <QString>
#include <Qt>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTreeWidgetItem;

// The text with every line break, tab and other control character as a blank.
QString oneLine(const QString &text);

// The role under which an entry keeps the whole text it shows on one line.
constexpr int WholeTextRole = Qt::UserRole + 100;

// Adds an entry showing the text on one line.
QListWidgetItem *addOneLineItem(QListWidget *list, const QString &text);
void addOneLineItem(QComboBox *list, const QString &text);
// Gives a tree node (its first column) the text, shown on one line.
void setOneLineText(QTreeWidgetItem *node, const QString &text);

// The whole text of an entry made above (what it shows, for any other).
QString wholeText(const QListWidgetItem *item);
QString wholeText(const QTreeWidgetItem *node);
// The whole text of the combo box's current entry; its text when none is
// chosen or it was typed.
QString wholeText(const QComboBox *list);
