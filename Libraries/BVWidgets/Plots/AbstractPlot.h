#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/AbstractPlotAxis.h"

#include <QPalette>
#include <QPen>

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace bv {

class PlotBase;

/// What the Cartesian and the polar plot have in common for the widget that owns them.
class BV_WIDGETS_EXPORT AbstractPlot : public WidgetBase {
public:
    using AxisID = AbstractPlotAxis::AxisID;

    explicit AbstractPlot(PlotBase* owner) : m_owner(owner) {}

    virtual Plot1DCfg::PlotType getPlotType() const = 0;
    virtual void setPlotTitle(const QString& title) = 0;
    virtual void updateGrid() = 0;
    virtual void clearPlot() {}

    /// Returns to the range of the data, or to the limits of the description.
    virtual void resetPlotView() = 0;

    virtual void updateAllAxes();

    /// The range that the axis draws now, as the ends of its scale. None where the plot cannot tell.
    virtual std::optional<std::pair<double, double>> getShownRange(AxisID /*id*/) { return std::nullopt; }

    /// Applies the axes' settings and repaints.
    virtual void updateWholePlot() = 0;

    PlotBase* getOwner() const { return m_owner; }
    const Plot1DCfg& getConfig() const;

    /// Throws InvalidArgumentException for an unknown ID, and ObjectNotFoundException for an axis that is not there.
    AbstractPlotAxis* getPlotAxis(AxisID id) const;
    bool hasPlotAxis(AxisID id) const;
    void repaintPlotAxis(AxisID id) { getPlotAxis(id)->updateAxis(); }

    void setPlotAxisAutoScale(AxisID id, bool on) { getPlotAxis(id)->setIsAutoScale(on); }
    void setPlotAxisLogScale(AxisID id, bool on) { getPlotAxis(id)->setIsLogScale(on); }
    void setPlotAxisMin(AxisID id, double min) { getPlotAxis(id)->setMin(min); }
    void setPlotAxisMax(AxisID id, double max) { getPlotAxis(id)->setMax(max); }
    void setPlotAxisTitle(AxisID id, const QString& title) { getPlotAxis(id)->setTitle(title); }

protected:
    /// How many pixels a double click may be away from a sample.
    static constexpr double pickDistance = 150;

    /// The axis goes to the place of its ID.
    void setPlotAxis(std::unique_ptr<AbstractPlotAxis> axis);

    QPen getGridPen() const;

    /// The colour style's plot background as the window, its axes as the window text, and its labels as the text.
    static QPalette getPlotPalette();
    static QFont getTitleFont(double scale);

private:
    PlotBase* m_owner;
    std::array<std::unique_ptr<AbstractPlotAxis>, 4> m_axes;
};

} // namespace bv
