/*
 * Derives the display values of each axis from the raw x and complex y values: it extracts the
 * quantity, scales it in place, and gathers range and order in the same pass. The setters mark an
 * axis as outdated only on a real change, then recompute at once or leave that to `updateData`.
 * Each recomputation raises the revision. Accessors are made on first request and read from this
 * object, so they show new values without being replaced.
 */
#include "BVWidgets/Plots/Data/PlotDatasetData.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Math/Math.h"
#include "BVWidgets/Plots/Data/PlotSeriesData.h"

namespace bv {
namespace {

double scaledValue(double value, PlotDatasetData::Scaling scaling)
{
    // Replaces the logarithm of zero, negative values and NaN, which all fail the test for `> 0`.
    // It is finite and so counts in the range: one magnitude of 0 pulls the minimum down to -200.
    constexpr double decibelsOfNothing = -200.0;
    double result = value;
    if (scaling.has(Plot1DAxisCfg::ValueScalingFlag::DB10))
        result = value > 0 ? Math::scaleWithDB10(value) : decibelsOfNothing;
    if (scaling.has(Plot1DAxisCfg::ValueScalingFlag::DB20))
        result = result > 0 ? Math::scaleWithDB20(value) : decibelsOfNothing;
    return result;
}

} // namespace

// Including an empty range changes nothing, because its limits start at the opposite ends of what
// a double can hold.
void PlotDatasetData::Range::include(const Range& other)
{
    min = std::min(min, other.min);
    max = std::max(max, other.max);
    minPositive = std::min(minPositive, other.minPositive);
}

PlotDatasetData::PlotDatasetData(std::vector<double> x, std::vector<std::complex<double>> y, Quantity xQuantity,
                                 Quantity yQuantity)
    : m_dataX(std::move(x)), m_dataY(std::move(y)), m_isComplex(true)
{
    if (xQuantity == Quantity::Undefined) {
        BV_LOG_ERROR("Undefined initial X quantity (0). Defaulting to XData");
        xQuantity = Quantity::XData;
    }
    if (yQuantity == Quantity::Undefined) {
        BV_LOG_ERROR("Undefined initial Y quantity (0). Defaulting to Real");
        yQuantity = Quantity::Real;
    }
    m_x.quantity = xQuantity;
    m_y.quantity = yQuantity;
    updateData();
}

// Stores y with an imaginary part of zero. `m_isComplex` stays false, which makes `setQuantity`
// refuse changes.
PlotDatasetData::PlotDatasetData(std::vector<double> x, const std::vector<double>& y)
    : m_dataX(std::move(x)), m_dataY(y.begin(), y.end())
{
    m_x.quantity = Quantity::XData;
    m_y.quantity = Quantity::Real;
    updateData();
}

PlotDatasetData& PlotDatasetData::operator=(PlotDatasetData&& other) noexcept
{
    m_dataX = std::exchange(other.m_dataX, {});
    m_dataY = std::exchange(other.m_dataY, {});
    m_isComplex = other.m_isComplex;
    m_x = std::exchange(other.m_x, {});
    m_y = std::exchange(other.m_y, {});
    // Both objects now show other values, so both revisions have to rise.
    ++m_revision;
    ++other.m_revision;
    return *this;
}

PlotDatasetData::~PlotDatasetData()
{
    // Each accessor calls `forgetAccessor` as it dies, which works because the members outlive
    // this body.
    delete m_cartesianAccessor;
    delete m_polarAccessor;
}

void PlotDatasetData::updateData()
{
    for (Axis* axis : {&m_x, &m_y}) {
        if (axis->isOutdated)
            applyQuantityWithScaling(*axis);
    }
}

CartesianPlotDatasetData* PlotDatasetData::getCartesianAccessor()
{
    if (!m_cartesianAccessor)
        m_cartesianAccessor = new CartesianPlotDatasetData(this);
    return m_cartesianAccessor;
}

PolarPlotDatasetData* PlotDatasetData::getPolarAccessor()
{
    if (!m_polarAccessor)
        m_polarAccessor = new PolarPlotDatasetData(this);
    return m_polarAccessor;
}

void PlotDatasetData::setQuantity(Axis& axis, Quantity quantity, bool apply)
{
    // The exchange runs only for complex data, so real data keeps its quantity.
    if (!m_isComplex || std::exchange(axis.quantity, quantity) == quantity)
        return;
    axis.isOutdated = true;
    if (apply)
        applyQuantityWithScaling(axis);
}

void PlotDatasetData::setScaling(Axis& axis, const Scaling& scaling, bool apply)
{
    if (std::exchange(axis.scaling, scaling) == scaling)
        return;
    axis.isOutdated = true;
    if (apply)
        applyQuantityWithScaling(axis);
}

void PlotDatasetData::applyQuantityWithScaling(Axis& axis)
{
    if (axis.quantity == Quantity::Undefined && !m_dataY.empty())
        BV_LOG_ERROR("Undefined quantity. No values applied.");
    if (axis.quantity > Quantity::Imaginary && !m_dataY.empty())
        BV_LOG_ERROR("Unknown quantity (" << static_cast<int>(axis.quantity) << "). No values applied.");

    // Starts from a copy of the raw values, so scalings do not pile up when they change. An
    // undefined quantity gives no values, and the axis ends up empty.
    axis.values = extract(axis.quantity);
    axis.range = {};
    axis.isAscending = true;
    axis.isOutdated = false;
    ++m_revision;

    double previous = std::numeric_limits<double>::lowest();
    for (double& value : axis.values) {
        value = scaledValue(value, axis.scaling);
        // Equal neighbours still ascend: 1, 2, 2, 5 does, 1, 3, 2 does not. A NaN compares as
        // false and ends the order.
        axis.isAscending = axis.isAscending && previous <= value;
        previous = value;
        // A value that is not positive passes on the old `minPositive`. From -1, 3 and 0.5 come a
        // minimum of -1, a maximum of 3 and a `minPositive` of 0.5.
        if (std::isfinite(value))
            axis.range.include({value, value, value > 0 ? value : axis.range.minPositive});
    }
}

std::vector<double> PlotDatasetData::extract(Quantity quantity) const
{
    const auto eachOfY = [this](auto component) {
        std::vector<double> values(m_dataY.size());
        std::ranges::transform(m_dataY, values.begin(), component);
        return values;
    };
    switch (quantity) {
    case Quantity::XData: return m_dataX;
    case Quantity::Magnitude: return eachOfY([](std::complex<double> y) { return std::abs(y); });
    case Quantity::Phase: return eachOfY([](std::complex<double> y) { return std::arg(y); });
    case Quantity::Real: return eachOfY([](std::complex<double> y) { return y.real(); });
    case Quantity::Imaginary: return eachOfY([](std::complex<double> y) { return y.imag(); });
    case Quantity::Undefined: break;
    }
    return {};
}

} // namespace bv
