/*
 * Carries the stored settings of one axis over to the Qwt plot. Setters only store values;
 * updateAxis then applies title, engine, range and number format in one go.
 */
#include "BVWidgets/Plots/Cartesian/CartesianPlotAxis.h"

#include "BVWidgets/Plots/Cartesian/CartesianPlot.h"
#include "BVWidgets/Plots/PlotScaleDraw.h"

#include <cmath>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>

namespace bv {

CartesianPlotAxis::CartesianPlotAxis(AxisID id, CartesianPlot* plot)
    : AbstractPlotAxis(id), m_plot(plot), m_scaleDraw(new PlotScaleDraw)
{
    // The plot takes ownership of the scale draw, so the pointer kept here must not be deleted.
    m_plot->setAxisScaleDraw(getCartesianAxisID(), m_scaleDraw);
}

void CartesianPlotAxis::updateAxis()
{
    const int id = getCartesianAxisID();
    // Starting from the present title keeps the font that the colour style gave it.
    QwtText title = m_plot->axisTitle(id);
    title.setText(getTitle(), QwtText::PlainText);
    m_plot->setAxisTitle(id, title);

    // Engines are exchanged only when the setting differs from what the plot has, and the plot
    // owns the new one.
    if (getIsLogScale() != getIsLogScaleSet()) {
        setIsLogScaleSet(getIsLogScale());
        if (getIsLogScale())
            m_plot->setAxisScaleEngine(id, new QwtLogScaleEngine);
        else
            m_plot->setAxisScaleEngine(id, new QwtLinearScaleEngine);
    }

    // Limits that were never set span more than a double can hold.
    if (getIsAutoScale() || !std::isfinite(getMax() - getMin()))
        m_plot->setAxisAutoScale(id);
    else
        m_plot->setAxisScale(id, getMin(), getMax());

    applyNumberFormat(m_plot->getConfig(), *m_scaleDraw);
    m_plot->axisWidget(id)->update();
    m_plot->updateLayout();
}

} // namespace bv
