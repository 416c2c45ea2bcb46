#pragma once

#include "BVGui/Properties/Property.h"
#include "BVItemDesigner/Export.h"

#include <QObject>

#include <list>

class QTreeWidgetItem;
class GraphicsItemDesignerNavigation;

namespace bv {
class PropertyGrid;
} // namespace bv

/// Links one object of the designer, an item or the explorer's root, to the property grid while it is the one shown.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerPropertyHandler : public QObject {
    Q_OBJECT

public:
    GraphicsItemDesignerPropertyHandler() = default;

    virtual void aboutToBeRemoved() {}
    virtual void fillPropertyGrid() = 0;
    virtual void propertyChanged(const bv::Property* property) = 0;
    virtual void propertyDeleteRequested(const bv::Property* property) = 0;

    /// Connects the grid's signals and fills it. The grid must not be null.
    void setPropertyGrid(bv::PropertyGrid* grid);
    void unsetPropertyGrid();
    bv::PropertyGrid* getPropertyGrid() const { return m_propertyGrid; }

    QTreeWidgetItem* getNavigationItem() const { return m_navigationItem; }
    void setNavigationItem(QTreeWidgetItem* item) { m_navigationItem = item; }
    GraphicsItemDesignerNavigation* getNavigation() const { return m_navigation; }
    void setNavigation(GraphicsItemDesignerNavigation* navigation) { m_navigation = navigation; }

public Q_SLOTS:
    void slotPropertiesChanged(const std::list<const bv::Property*>& properties);
    void slotPropertyDeleteRequested(const bv::Property* property);

private:
    QTreeWidgetItem* m_navigationItem = nullptr;
    bv::PropertyGrid* m_propertyGrid = nullptr;
    GraphicsItemDesignerNavigation* m_navigation = nullptr;
};
