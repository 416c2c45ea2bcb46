/*
 * Connects an object to the property grid that shows it, passes edits on one by one in the order
 * of the list, and cuts the link again.
 */
#include "BVItemDesigner/Items/GraphicsItemDesignerPropertyHandler.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"

void GraphicsItemDesignerPropertyHandler::setPropertyGrid(bv::PropertyGrid* grid)
{
    // Stored before the fill below, because an implementation of fillPropertyGrid may reach the
    // grid through getPropertyGrid.
    m_propertyGrid = grid;
    connect(grid, &bv::PropertyGrid::propertiesChanged, this,
            &GraphicsItemDesignerPropertyHandler::slotPropertiesChanged);
    connect(grid, &bv::PropertyGrid::propertyDeleteRequested, this,
            &GraphicsItemDesignerPropertyHandler::slotPropertyDeleteRequested);
    fillPropertyGrid();
}

void GraphicsItemDesignerPropertyHandler::unsetPropertyGrid()
{
    if (m_propertyGrid) {
        // The null signal and slot act as wildcards, so both connections go at once, and only
        // those that lead to this object.
        disconnect(m_propertyGrid, nullptr, this, nullptr);
    }
    m_propertyGrid = nullptr;
}

void GraphicsItemDesignerPropertyHandler::slotPropertiesChanged(const std::list<const bv::Property*>& properties)
{
    for (const bv::Property* property : properties) {
        propertyChanged(property);
    }
}

void GraphicsItemDesignerPropertyHandler::slotPropertyDeleteRequested(const bv::Property* property)
{
    propertyDeleteRequested(property);
}
