/*
 * Connects the settings of one axis to its Qwt plot, which owns the scale draw kept here.
 */
#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/AbstractPlotAxis.h"

namespace bv {

class CartesianPlot;

class BV_WIDGETS_EXPORT CartesianPlotAxis : public AbstractPlotAxis {
public:
    CartesianPlotAxis(AxisID id, CartesianPlot* plot);

    void updateAxis() override;

private:
    CartesianPlot* m_plot;
    PlotScaleDraw* m_scaleDraw;
};

} // namespace bv
