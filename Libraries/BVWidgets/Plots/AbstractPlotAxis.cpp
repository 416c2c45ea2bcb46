/*
 * Hands the number format from the plot's configuration to a scale, where bottom and top share the
 * x settings, and left and right the y settings.
 */
#include "BVWidgets/Plots/AbstractPlotAxis.h"

#include "BVWidgets/Plots/PlotScaleDraw.h"

namespace bv {

void AbstractPlotAxis::applyNumberFormat(const Plot1DCfg& plot, PlotScaleDraw& scaleDraw) const
{
    const Plot1DAxisCfg& axis = m_id == xBottom || m_id == xTop ? plot.getXAxis() : plot.getYAxis();
    scaleDraw.setNumberFormat(axis.getDisplayNumberFormat());
    scaleDraw.setNumberPrecision(axis.getDisplayNumberPrecision());
}

} // namespace bv
