/*
 * Wraps a plot in a dockable 1D view: the constructor creates the plot and docks it, and both
 * getters return that same object.
 */
#pragma once

#include "BVViewer/Plots/PlotManager.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

/// The dockable view of a PlotManager.
class BV_VIEWER_EXPORT PlotManagerView : public WidgetView {
public:
    explicit PlotManagerView(QWidget* parent = nullptr)
        : WidgetView(WidgetViewBase::ViewType::View1D, parent), m_plotManager(new PlotManager)
    {
        addWidgetInterfaceToDock(m_plotManager);
    }

    QWidget* getViewWidget() override { return m_plotManager; }
    PlotManager* getPlotManager() const { return m_plotManager; }

private:
    // Created in the constructor and not replaced afterwards.
    PlotManager* m_plotManager;
};

} // namespace bv
