/*
 * Keeps a grid and a property manager in step. Showing a grid fills it from the manager and
 * connects its signals; each reported batch of edits is then checked for locked properties and
 * written back one by one. The manager may end before the link does, so it is fetched and tested
 * on each use.
 */
#include "BVWidgets/PropertyLinks/PropertyManagerGridLink.h"

#include "BVCore/Logging/Log.h"

#include <algorithm>

namespace bv {

namespace {

void writeEditBack(PropertyManager& manager, const Property& edited)
{
    const std::string& root = edited.getRootGroup()->getName();
    const bool isNested = edited.getParentGroup() != edited.getRootGroup();
    if (!isNested) {
        // A property directly in its root group is handed over whole; a nested one is looked up
        // and merged.
        manager.updateProperty(root, &edited);
    } else if (Property* held = manager.findProperty(root, edited.getPropertyPath().substr(root.size() + 1))) {
        held->mergeWith(edited, PropertyBase::MergeValues);
        manager.propertyChanged(held);
    }
}

} // namespace

void PropertyManagerGridLink::visualizeAtGrid(PropertyGrid* grid)
{
    // Showing the same grid twice would otherwise connect it twice and write each edit back twice.
    forgetPropertyGrid();
    if (!getWidgetPropertyManager())
        return;
    m_grid = grid;
    grid->setupGridFromConfig(getWidgetPropertyManager()->createGridConfiguration());
    connect(grid, &PropertyGrid::propertiesChanged, this, &PropertyManagerGridLink::slotPropertiesChanged);
    connect(grid, &PropertyGrid::propertyDeleteRequested, this, &PropertyManagerGridLink::slotPropertyDeleteRequested);
}

void PropertyManagerGridLink::forgetPropertyGrid()
{
    if (m_grid)
        m_grid->disconnect(this);
    m_grid = nullptr;
}

void PropertyManagerGridLink::slotPropertiesChanged(const std::list<const Property*>& properties)
{
    WidgetPropertyManager* manager = getWidgetPropertyManager();
    if (!manager)
        return;

    const auto isLocked = [](const Property* property) {
        return property->getPropertyFlags().hasAny(PropertyBase::IsReadOnly | PropertyBase::IsProtected |
                                                   PropertyBase::IsHidden);
    };
    // One locked property rejects the whole batch: of three edits with one read-only, none is
    // written.
    if (std::ranges::any_of(properties, isLocked)) {
        BV_LOG_WARNING("Property should not have changed");
        m_grid->setupGridFromConfig(manager->createGridConfiguration());
        return;
    }
    for (const Property* property : properties)
        writeEditBack(*manager, *property);
}

void PropertyManagerGridLink::slotPropertyDeleteRequested(const Property*)
{
    BV_LOG_ERROR("Removeable entities are not supported yet");
}

} // namespace bv
