#pragma once

#include <QStringList>

class QTreeWidgetItem;

namespace bv {

/// The texts of a column from the top-level item down to the item, joined by the delimiter.
QString buildTreePath(const QTreeWidgetItem* item, char delimiter, int column);

/// Empty parts are dropped.
QStringList splitTreePath(const QString& path, char delimiter);

/// Takes, at each level, the first child with the part's text. Null when there is none, or no part.
QTreeWidgetItem* followTreePath(const QTreeWidgetItem* parent, const QStringList& parts, int column);

} // namespace bv
