#pragma once

#include "BVGui/Plots/Plot1DAxisCfg.h"
#include "BVWidgets/Export.h"

#include <complex>
#include <vector>

class QPointF;
class QwtPointPolar;

namespace bv {

template <typename Point>
class PlotSeriesData;

using CartesianPlotDatasetData = PlotSeriesData<QPointF>;
using PolarPlotDatasetData = PlotSeriesData<QwtPointPolar>;

/// The values of one curve, and the display values that each axis derives from them by its quantity and scaling.
class BV_WIDGETS_EXPORT PlotDatasetData {
public:
    using Quantity = Plot1DAxisCfg::AxisQuantityComponent;
    using Scaling = Plot1DAxisCfg::ValueScaling;

    /// The extent of the finite display values. Without any, the minimum lies above the maximum.
    struct Range {
        double min = std::numeric_limits<double>::max();
        double max = std::numeric_limits<double>::lowest();
        double minPositive = std::numeric_limits<double>::max();

        /// Where an axis has to start, which on a logarithmic one is above zero.
        double getStart(bool logarithmic) const { return logarithmic ? minPositive : min; }

        void include(const Range& other);
    };

    PlotDatasetData() = default;
    PlotDatasetData(std::vector<double> x, std::vector<std::complex<double>> y, Quantity xQuantity, Quantity yQuantity);

    /// Real data, whose quantities cannot change.
    PlotDatasetData(std::vector<double> x, const std::vector<double>& y);

    /// Only the values move. Accessors stay with the object that made them.
    PlotDatasetData(PlotDatasetData&& other) noexcept { *this = std::move(other); }
    PlotDatasetData& operator=(PlotDatasetData&& other) noexcept;

    /// Deletes the accessors that are left, so the curves that own one must end first.
    ~PlotDatasetData();

    /// Without `apply`, the display values follow at the next `updateData`.
    void setXQuantity(Quantity quantity, bool apply = true) { setQuantity(m_x, quantity, apply); }
    void setYQuantity(Quantity quantity, bool apply = true) { setQuantity(m_y, quantity, apply); }
    void setXValueScaling(const Scaling& scaling, bool apply = true) { setScaling(m_x, scaling, apply); }
    void setYValueScaling(const Scaling& scaling, bool apply = true) { setScaling(m_y, scaling, apply); }
    void updateData();

    Quantity getXQuantity() const { return m_x.quantity; }
    Quantity getYQuantity() const { return m_y.quantity; }
    const Scaling& getXValueScaling() const { return m_x.scaling; }
    const Scaling& getYValueScaling() const { return m_y.scaling; }
    bool dataIsComplex() const { return m_isComplex; }

    /// The display values. A phase is in radians.
    const std::vector<double>& getXValues() const { return m_x.values; }
    const std::vector<double>& getYValues() const { return m_y.values; }
    const Range& getXRange() const { return m_x.range; }
    const Range& getYRange() const { return m_y.range; }
    bool isXAscending() const { return m_x.isAscending; }

    /// The number of x display values. A curve draws only those that have a y value.
    size_t getSize() const { return m_x.values.size(); }

    /// Changes whenever the display values do.
    uint64_t getRevision() const { return m_revision; }

    /// For a curve to take over. The same object is returned for as long as it exists.
    CartesianPlotDatasetData* getCartesianAccessor();
    PolarPlotDatasetData* getPolarAccessor();

private:
    template <typename Point>
    friend class PlotSeriesData;

    struct Axis {
        Quantity quantity = Quantity::Undefined;
        Scaling scaling;
        std::vector<double> values;
        Range range;
        bool isAscending = true;
        bool isOutdated = true;
    };

    void setQuantity(Axis& axis, Quantity quantity, bool apply);
    void setScaling(Axis& axis, const Scaling& scaling, bool apply);
    void applyQuantityWithScaling(Axis& axis);
    std::vector<double> extract(Quantity quantity) const;

    void forgetAccessor(const CartesianPlotDatasetData*) { m_cartesianAccessor = nullptr; }
    void forgetAccessor(const PolarPlotDatasetData*) { m_polarAccessor = nullptr; }

    CartesianPlotDatasetData* m_cartesianAccessor = nullptr;
    PolarPlotDatasetData* m_polarAccessor = nullptr;
    std::vector<double> m_dataX;
    std::vector<std::complex<double>> m_dataY;
    bool m_isComplex = false;
    Axis m_x;
    Axis m_y;
    uint64_t m_revision = 0;
};

} // namespace bv
