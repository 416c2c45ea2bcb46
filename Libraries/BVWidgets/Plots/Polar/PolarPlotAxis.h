#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/AbstractPlotAxis.h"
#include "BVWidgets/Plots/Data/PlotDatasetData.h"
#include "BVWidgets/Plots/PlotScaleDraw.h"

#include <memory>
#include <qwt_scale_engine.h>

namespace bv {

class PolarPlot;

/// An axis of a polar plot. The radius always spans the data and the azimuth a linear turn, whatever the limits.
class BV_WIDGETS_EXPORT PolarPlotAxis : public AbstractPlotAxis {
public:
    PolarPlotAxis(AxisID id, PolarPlot* plot) : AbstractPlotAxis(id), m_plot(plot) {}

    void updateAxis() override;

    /// Chooses round ends for a scale around the values. A linear one starts at zero, unless they are negative.
    void fitTo(const PlotDatasetData::Range& values);

    /// Lays the scale out along a line upwards from the pole.
    const PlotScaleDraw& layOut(const QPointF& pole, double length);

private:
    PolarPlot* m_plot;
    std::unique_ptr<QwtScaleEngine> m_engine = std::make_unique<QwtLinearScaleEngine>();
    PlotScaleDraw m_scaleDraw;
    double m_start = 0;
    double m_end = 1;
    double m_step = 0;
};

} // namespace bv
