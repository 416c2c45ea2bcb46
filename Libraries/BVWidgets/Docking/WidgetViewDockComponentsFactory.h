#pragma once

#include "BVWidgets/Export.h"

#include <DockComponentsFactory.h>

namespace bv {

class WidgetViewDockManager;

/// Has the docking library give each dock a WidgetViewTab, for as long as the dock manager lives.
class BV_WIDGETS_EXPORT WidgetViewDockComponentsFactory : public ads::CDockComponentsFactory {
public:
    explicit WidgetViewDockComponentsFactory(WidgetViewDockManager* dockManager);
    ~WidgetViewDockComponentsFactory() override;

    ads::CDockWidgetTab* createDockWidgetTab(ads::CDockWidget* dock) const override;

    void forgetDockManager() { m_dockManager = nullptr; }

private:
    WidgetViewDockManager* m_dockManager;
};

} // namespace bv
