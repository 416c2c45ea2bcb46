#pragma once

#include "BVGui/Plots/Plot1DCfg.h"
#include "BVWidgets/Export.h"

#include <QString>

namespace bv {

class PlotScaleDraw;

/// The settings of one axis of a plot. They take effect with `updateAxis`.
class BV_WIDGETS_EXPORT AbstractPlotAxis {
public:
    /// Numbered like Qwt's axes. In a polar plot, x is the azimuth and y the radius.
    enum AxisID : int32_t { yLeft, yRight, xBottom, xTop };

    explicit AbstractPlotAxis(AxisID id) : m_id(id) {}
    virtual ~AbstractPlotAxis() = default;

    virtual void updateAxis() = 0;

    AxisID getAxisID() const { return m_id; }
    int getCartesianAxisID() const { return m_id >= yLeft && m_id <= xTop ? m_id : xBottom; }

    const QString& getTitle() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    double getMin() const { return m_config.getMin(); }
    void setMin(double min) { m_config.setMin(min); }
    double getMax() const { return m_config.getMax(); }
    void setMax(double max) { m_config.setMax(max); }
    bool getIsAutoScale() const { return m_config.getIsAutoScale(); }
    void setIsAutoScale(bool on) { m_config.setIsAutoScale(on); }
    bool getIsLogScale() const { return m_config.getIsLogScale(); }
    void setIsLogScale(bool on) { m_config.setIsLogScale(on); }

protected:
    /// Whether the plot is logarithmic along this axis at present.
    bool getIsLogScaleSet() const { return m_isLogScaleSet; }
    void setIsLogScaleSet(bool isSet) { m_isLogScaleSet = isSet; }

    void applyNumberFormat(const Plot1DCfg& plot, PlotScaleDraw& scaleDraw) const;

private:
    Plot1DAxisCfg m_config;
    AxisID m_id;
    QString m_title;
    bool m_isLogScaleSet = false;
};

} // namespace bv
