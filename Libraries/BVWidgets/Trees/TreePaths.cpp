#include "BVWidgets/Trees/TreePaths.h"

#include <QTreeWidgetItem>
#include <Qt>

namespace bv {

QString buildTreePath(const QTreeWidgetItem* item, char delimiter, int column)
{
    QString path;
    for (; item; item = item->parent())
        path = path.isEmpty() ? item->text(column) : item->text(column) + QLatin1Char(delimiter) + path;
    return path;
}

QStringList splitTreePath(const QString& path, char delimiter)
{
    return path.split(QLatin1Char(delimiter), Qt::SkipEmptyParts);
}

QTreeWidgetItem* followTreePath(const QTreeWidgetItem* parent, const QStringList& parts, int column)
{
    if (parts.isEmpty())
        return nullptr;
    for (int index = 0; index < parent->childCount(); ++index) {
        if (QTreeWidgetItem* child = parent->child(index); child->text(column) == parts.front())
            return parts.size() == 1 ? child : followTreePath(child, parts.mid(1), column);
    }
    return nullptr;
}

} // namespace bv
