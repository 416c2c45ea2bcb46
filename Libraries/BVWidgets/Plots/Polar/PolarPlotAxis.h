#pragma once

#include "BVGui/Plots/Plot1DAxisCfg.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/AbstractPlotAxis.h"
#include "BVWidgets/Plots/Data/PlotDatasetData.h"
#include "BVWidgets/Plots/PlotScaleDraw.h"

#include <memory>
#include <qwt_scale_engine.h>
#include <utility>

namespace bv {

class PolarPlot;

/// An axis of a polar plot. The radius spans the data, or the range that its description fixes; the azimuth is always
/// a linear full turn.
class BV_WIDGETS_EXPORT PolarPlotAxis : public AbstractPlotAxis {
public:
    PolarPlotAxis(AxisID id, PolarPlot* plot) : AbstractPlotAxis(id), m_plot(plot) {}

    void updateAxis() override;

    /// Takes the range that the description fixes where its automatic scaling is off, and otherwise chooses round
    /// ends around the values; a linear scale then starts at zero, unless they are negative.
    void fitTo(const PlotDatasetData::Range& values, const Plot1DAxisCfg& description);

    /// The ends of the scale, as the radius of the pole and of the disc's rim.
    std::pair<double, double> getEnds() const { return {m_start, m_end}; }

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
