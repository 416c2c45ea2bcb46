/*
 * Chooses the ends of a polar scale and lays it out in pixels. updateAxis picks the engine, fitTo
 * sets the ends and the step to suit it, and layOut divides that range for the current length, so
 * they build on each other in this order.
 */
#include "BVWidgets/Plots/Polar/PolarPlotAxis.h"

#include "BVWidgets/Plots/Polar/PolarPlot.h"

#include <cmath>

namespace bv {
namespace {

constexpr int radiusStepCount = 5;

} // namespace

void PolarPlotAxis::updateAxis()
{
    if (getIsLogScale() != getIsLogScaleSet()) {
        setIsLogScaleSet(getIsLogScale());
        if (getIsLogScale())
            m_engine = std::make_unique<QwtLogScaleEngine>();
        else
            m_engine = std::make_unique<QwtLinearScaleEngine>();
        m_scaleDraw.setTransformation(m_engine->transformation());
    }
    applyNumberFormat(m_plot->getConfig(), m_scaleDraw);
}

void PolarPlotAxis::fitTo(const PlotDatasetData::Range& values, const Plot1DAxisCfg& description)
{
    const bool logarithmic = getIsLogScaleSet();
    // The model refuses a fixed range that cannot be drawn; one that reaches here all the same is not drawn either.
    const double min = description.getMin();
    const double max = description.getMax();
    if (!description.getIsAutoScale() && std::isfinite(min) && std::isfinite(max) && min < max &&
        (!logarithmic || min > 0)) {
        m_start = min;
        m_end = max;
        // A step of 0 leaves the choice to the engine in layOut.
        m_step = 0;
        return;
    }
    m_start = values.getStart(logarithmic);
    m_end = values.max;
    if (m_start > m_end)
        m_start = m_end = 1;

    if (logarithmic) {
        // Values from 3 to 2500 widen to whole decades, 1 to 10000. The step counts decades: four
        // give ceil(4 / 5) = 1, seven give 2. Dividing the end by 10 ensures at least one decade.
        m_end = std::pow(10, std::ceil(std::log10(m_end)));
        m_start = std::min(std::pow(10, std::floor(std::log10(m_start))), m_end / 10);
        m_step = std::ceil(std::round(std::log10(m_end / m_start)) / radiusStepCount);
    } else {
        m_start = std::min(m_start, 0.0);
        m_engine->autoScale(radiusStepCount, m_start, m_end, m_step);
    }
}

const PlotScaleDraw& PolarPlotAxis::layOut(const QPointF& pole, double length)
{
    // When zoomed in, there is room for more circles.
    const int finerCount = static_cast<int>(length / 80);
    // From 880 pixels on, finerCount is at least 11 and replaces the stored step.
    const bool isFiner = finerCount > 2 * radiusStepCount;
    m_scaleDraw.setScaleDiv(
        m_engine->divideScale(m_start, m_end, isFiner ? finerCount : radiusStepCount, 0, isFiner ? 0 : m_step));
    m_scaleDraw.setAlignment(QwtScaleDraw::LeftScale);
    m_scaleDraw.setTickLength(QwtScaleDiv::MajorTick, 4);
    m_scaleDraw.setLabelAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // A left scale is positioned by its upper end, so its start lands on the pole.
    m_scaleDraw.move(pole - QPointF(0, length));
    m_scaleDraw.setLength(length);
    return m_scaleDraw;
}

} // namespace bv
