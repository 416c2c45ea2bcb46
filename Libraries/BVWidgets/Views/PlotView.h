/*
 * Shows a plot in a dockable view that creates the plot itself and takes no existing one.
 */
#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

class BV_WIDGETS_EXPORT PlotView : public WidgetView {
public:
    explicit PlotView(QWidget* parent = nullptr)
        : WidgetView(WidgetViewBase::ViewType::View1D, parent), m_plot(new Plot)
    {
        // From here on the base class deletes the plot with the view.
        addWidgetInterfaceToDock(m_plot);
    }

    QWidget* getViewWidget() override { return m_plot; }
    Plot* getPlot() const { return m_plot; }

private:
    Plot* m_plot;
};

} // namespace bv
