/*
 * Lets a Qwt curve read the display values of a `PlotDatasetData` in place, so a recomputation
 * shows without a new series.
 */
#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/Data/PlotDatasetData.h"

#include <algorithm>
#include <qwt_series_data.h>

namespace bv {

/// Presents display values to a curve: as (x, y), or as (azimuth, radius). Without data, it is empty.
template <typename Point>
class BV_WIDGETS_EXPORT PlotSeriesData final : public QwtSeriesData<Point> {
public:
    explicit PlotSeriesData(PlotDatasetData* data) : m_data(data) {}

    ~PlotSeriesData() override
    {
        // Clears the dataset's pointer, so its destructor does not delete this object again and
        // the next request makes a new one.
        if (m_data)
            m_data->forgetAccessor(this);
    }

    const PlotDatasetData* getData() const { return m_data; }

    // The axes can differ in length: 5 x and 3 y values make 3 samples.
    size_t size() const override { return m_data ? std::min(m_data->getSize(), m_data->getYValues().size()) : 0; }

    Point sample(size_t index) const override
    {
        return index < size() ? Point(m_data->getXValues()[index], m_data->getYValues()[index]) : Point();
    }

    QRectF boundingRect() const override
    {
        if (!m_data)
            return {0, 0, -1, -1};
        const PlotDatasetData::Range& x = m_data->getXRange();
        const PlotDatasetData::Range& y = m_data->getYRange();
        // Without finite values the minimum exceeds the maximum, and the negative size marks the
        // rectangle as invalid.
        if (x.min > x.max || y.min > y.max)
            return {0, 0, -1, -1};
        return {QPointF(x.min, y.min), QPointF(x.max, y.max)};
    }

private:
    PlotDatasetData* m_data;
};

} // namespace bv
