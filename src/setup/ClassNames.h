#pragma once
// A class name is used once: no two classes, of any semester, carry names
// that differ only in letter case (in any script). The class wizard and the
// class import keep to it.
#include <QString>
#include <QVariant>

class Database;

namespace ClassNames {

// Whether a class other than `exceptId` (when given) carries the name.
bool inUse(Database &db, const QString &name, const QVariant &exceptId = QVariant());

// The first of "<name> (2)", "<name> (3)", ... that no class carries, cut
// where it must be so that it fits the class name's field. Raises the
// store's run-time error when the classes cannot be read.
QString firstFree(Database &db, const QString &name);

// Why `name` cannot be a class's name ("" when it can): no name at all, or
// too long for the field.
QString whyNoName(const QString &name);

} // namespace ClassNames
