/*
 * Describes a tree item to the services by the entity that it stands for. The item under the
 * request's position yields a path, and the handler looks up the entity.
 */
#include "BVWidgets/Menus/NavigationMenuRequestEvent.h"

#include "BVGui/Menus/MenuRequestDataKinds.h"
#include "BVWidgets/Menus/MenuManagerHandler.h"

#include <QTreeWidget>

namespace bv {

std::unique_ptr<MenuRequestData> NavigationMenuRequestEvent::createRequestData(const MenuManagerHandler* handler) const
{
    QStringList path;
    // Walking up and prepending puts the root first: item "c" below "b" below "a" gives "a/b/c".
    // Over empty space the loop does not run, and the handler gets an empty path.
    for (const QTreeWidgetItem* item = getItem(); item; item = item->parent())
        path.prepend(item->text(0));

    bool failed = false;
    const BasicEntityInformation entity = handler->getEntityInformationFromPath(path.join('/').toStdString(), failed);
    return failed ? nullptr : std::make_unique<NavigationMenuRequestData>(entity);
}

QTreeWidget* NavigationMenuRequestEvent::getTreeWidget() const
{
    return qobject_cast<QTreeWidget*>(getWidget());
}

QTreeWidgetItem* NavigationMenuRequestEvent::getItemAt(const QPoint& position) const
{
    const QTreeWidget* tree = getTreeWidget();
    return tree ? tree->itemAt(position) : nullptr;
}

} // namespace bv
