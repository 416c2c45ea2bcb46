/*
 * Loads a style's icon through Qt's global pixmap cache.
 */
#include "BVWidgets/PropertyGrid/RowIcon.h"

#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QIcon>
#include <QPixmapCache>

namespace bv {

QPixmap getRowIcon(ColorStyleFileEntry entry)
{
    const QString path = GlobalColorStyle::instance().getCurrentStyle().getFile(entry);
    // The key holds the path, so a style with another file gets its own entry.
    const QString key = "PropertyGrid:" + path;
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QIcon(path).pixmap(16, 16);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace bv
