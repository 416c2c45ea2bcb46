#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Views/WidgetView.h"

#include <DockManager.h>

namespace bv {

class WidgetViewDockComponentsFactory;

/// The widget in which the views of a window are docked.
class BV_WIDGETS_EXPORT WidgetViewDockManager : public ads::CDockManager {
    Q_OBJECT

public:
    WidgetViewDockManager();
    ~WidgetViewDockManager() override;

    /// Makes the view a tab of the area. Without one, it goes to the side that its description names.
    void addView(WidgetView* view, ads::CDockAreaWidget* area = nullptr, WidgetView::InsertFlags flags = {});

    /// Lets `restoreState` find a dock that was renamed since it was added. It may change places.
    void indexDock(ads::CDockWidget* dock);

    WidgetViewDockComponentsFactory* getComponentsFactory() const { return m_factory; }
    void setComponentsFactory(WidgetViewDockComponentsFactory* factory) { m_factory = factory; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static ads::DockWidgetArea getDockWidgetArea(const WidgetView* view);

    WidgetViewDockComponentsFactory* m_factory = nullptr;
};

} // namespace bv
