/*
 * Registers itself with the dock manager it is given, and makes a WidgetViewTab whenever a tab is
 * wanted for a dock. While it is registered, whichever of the two dies first clears the other's
 * pointer to it.
 */
#include "BVWidgets/Docking/WidgetViewDockComponentsFactory.h"

#include "BVWidgets/Docking/WidgetViewDockManager.h"
#include "BVWidgets/Docking/WidgetViewTab.h"

namespace bv {

WidgetViewDockComponentsFactory::WidgetViewDockComponentsFactory(WidgetViewDockManager* dockManager)
    : m_dockManager(dockManager)
{
    m_dockManager->setComponentsFactory(this);
}

WidgetViewDockComponentsFactory::~WidgetViewDockComponentsFactory()
{
    if (m_dockManager && m_dockManager->getComponentsFactory() == this)
        m_dockManager->setComponentsFactory(nullptr);
}

ads::CDockWidgetTab* WidgetViewDockComponentsFactory::createDockWidgetTab(ads::CDockWidget* dock) const
{
    return new WidgetViewTab(dock);
}

} // namespace bv
