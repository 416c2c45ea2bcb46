/*
 * Turns curve samples into pixel polygons or an image. Every path runs through
 * `SampleRange::forEach`, which maps a sample and skips it when its position is not finite. The
 * floating-point forms choose a filter by the flags and the bounding rectangle, and the integer
 * forms call them with rounding switched on, then convert the result. Polylines can also pass
 * through two chained `RunMerger` objects, one for rows and one for columns. Nothing is kept
 * between calls except the stride, which belongs to the caller.
 */
#include "BVWidgets/Plots/Data/PlotPointMapper.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <qwt_pixel_matrix.h>

namespace bv {
namespace {

/// Half away from zero like std::round, which is a library call and would dominate the drawing of a long curve.
double roundToPixel(double value)
{
    // The cast truncates, so half a pixel is added away from zero first: 2.5 becomes 3 and -2.5
    // becomes -3. Larger values, which could overflow the integer, and NaN are returned as they
    // are.
    return std::abs(value) < 1e15 ? static_cast<double>(static_cast<int64_t>(value + std::copysign(0.5, value)))
                                  : value;
}

QPointF roundToPixel(const QPointF& point)
{
    return {roundToPixel(point.x()), roundToPixel(point.y())};
}

QPolygon toIntegerPolygon(const QPolygonF& points)
{
    // Converting a double beyond the range of int is undefined, so a far point such as 5e9 is
    // pulled in to 1073741824.
    constexpr double limit = 1 << 30;
    QPolygon result;
    result.reserve(points.size());
    for (const QPointF& point : points)
        result << QPoint(int(std::clamp(point.x(), -limit, limit)), int(std::clamp(point.y(), -limit, limit)));
    return result;
}

// Holds references only, so it must not outlive the call that creates it.
struct SampleRange {
    const QwtScaleMap& xMap;
    const QwtScaleMap& yMap;
    const PlotPointMapper::Series& series;
    int from;
    int to;

    /// Calls `use` with the exact position of each sample whose index `take` accepts.
    template <typename Take, typename Use>
    void forEach(Take take, Use use) const
    {
        for (int i = from; i <= to; ++i) {
            // Asked once for every index, before the position is known, so samples without a
            // position still advance a stride.
            if (!take(i))
                continue;
            const QPointF sample = series.sample(i);
            const QPointF position(xMap.transform(sample.x()), yMap.transform(sample.y()));
            if (std::isfinite(position.x()) && std::isfinite(position.y()))
                use(position);
        }
    }

    /// Whether x runs in one direction, judged by about ten samples.
    bool seemsMonotonic() const
    {
        // Fewer than 20 samples are not judged. This also keeps the step below at 1 or more, since
        // a step of 0 would never end the loop, and avoids reading from an empty range.
        if (to - from < 19)
            return true;
        double previous = series.sample(from).x();
        const double direction = series.sample(to).x() - previous;
        const int step = (to - from) / 10;
        for (int i = from + step; i < to; i += step) {
            const double x = series.sample(i).x();
            // A step against the overall direction gives a negative product.
            if ((x - std::exchange(previous, x)) * direction < 0)
                return false;
        }
        // Equal x at both ends gives no direction to compare with, so it counts as not monotonic.
        return direction != 0;
    }
};

/// Replaces each run of points within one pixel row (or column) by its entry, its two extremes and its exit.
template <bool alongRows, typename Output>
class RunMerger {
public:
    explicit RunMerger(Output output) : m_output(output) {}

    void add(const QPointF& point)
    {
        const double line = alongRows ? point.y() : point.x();
        const double along = alongRows ? point.x() : point.y();
        // `m_line` starts as NaN, which differs from everything, so the first point opens a run
        // too.
        if (line != m_line) {
            // Must come before `m_line` changes, because `put` builds the points of the old run
            // from it.
            flush();
            m_line = line;
            m_entry = m_min = m_max = along;
        }
        m_min = std::min(m_min, along);
        m_max = std::max(m_max, along);
        m_exit = along;
    }

    // Has to be called once after the last point, or the final run is lost. The run is not
    // cleared, so a second call would put it out again.
    void flush()
    {
        if (std::isnan(m_line))
            return;
        put(m_entry);
        if (m_min == m_max)
            return;

        // The extremes go out in the direction of travel, and repeats are skipped. Along 3, 4, 1,
        // 7, 6, 5 the run becomes 3, 1, 7, 5, and 2, 3, 4, 5 becomes 2, 5.
        const bool rises = m_entry <= m_exit;
        double last = m_entry;
        for (const double along : {rises ? m_min : m_max, rises ? m_max : m_min, m_exit}) {
            if (std::exchange(last, along) != along)
                put(along);
        }
    }

private:
    void put(double along) { m_output(alongRows ? QPointF(along, m_line) : QPointF(m_line, along)); }

    Output m_output;
    double m_line = std::numeric_limits<double>::quiet_NaN();
    double m_entry = 0;
    double m_min = 0;
    double m_max = 0;
    double m_exit = 0;
};

// Chains two mergers: what the first puts out is merged again by the second in the other
// direction.
template <bool rowsFirst>
QPolygonF mergeRuns(const SampleRange& samples)
{
    QPolygonF polyline;
    const auto keep = [&polyline](const QPointF& point) { polyline.append(point); };
    RunMerger<!rowsFirst, decltype(keep)> second(keep);
    const auto passOn = [&second](const QPointF& point) { second.add(point); };
    RunMerger<rowsFirst, decltype(passOn)> first(passOn);

    samples.forEach([](int) { return true; }, [&first](const QPointF& point) { first.add(roundToPixel(point)); });
    // The order matters, because the last run of the first merger still has to enter the second.
    first.flush();
    second.flush();
    return polyline;
}

/// The first sample, and each taken one that does not repeat the point before it.
QPolygonF withoutRepeats(const SampleRange& samples, PlotPointMapper::IntervalInfo& stride)
{
    QPolygonF points;
    // `takeNext` stands first so that the counter advances for the first sample too. With an
    // interval of 3 and a counter left at 1, the taken samples are `from`, `from + 2` and `from +
    // 5`.
    samples.forEach([&](int index) { return stride.takeNext() || index == samples.from; },
                    [&](const QPointF& position) {
                        const QPointF pixel = roundToPixel(position);
                        // Compares with the previous point only, so a line that returns to an
                        // earlier pixel keeps it.
                        if (points.isEmpty() || points.constLast() != pixel)
                            points.append(pixel);
                    });
    return points;
}

template <typename Keep>
QPolygonF takenPoints(const SampleRange& samples, PlotPointMapper::IntervalInfo& stride, Keep keep)
{
    QPolygonF points;
    samples.forEach([&](int) { return stride.takeNext(); },
                    [&](const QPointF& position) {
                        // `keep` sees the exact position; rounding comes afterwards.
                        if (keep(position))
                            points.append(roundToPixel(position));
                    });
    return points;
}

} // namespace

QPolygon PlotPointMapper::toPoints(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from,
                                   int to, IntervalInfo& stride) const
{
    // Points are rounded either way. The flag matters because `toPointsF` uses its pixel matrix
    // only when it is set.
    return toIntegerPolygon(withRounding().toPointsF(xMap, yMap, series, from, to, stride));
}

QPolygonF PlotPointMapper::toPointsF(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from,
                                     int to, IntervalInfo& stride) const
{
    const SampleRange samples{xMap, yMap, *series, from, to};
    if (!testFlag(WeedOutPoints)) {
        return takenPoints(samples, stride, [this](const QPointF& position) {
            return !m_boundingRect.isValid() || m_boundingRect.contains(position);
        });
    }
    // Here only consecutive repeats are dropped, and the bounding rectangle is not applied.
    if (!testFlag(RoundPoints) || !m_boundingRect.isValid())
        return withoutRepeats(samples, stride);

    QwtPixelMatrix used(m_boundingRect.toAlignedRect());
    const QRectF reach = m_boundingRect.adjusted(-1, -1, 1, 1);
    return takenPoints(samples, stride, [&](const QPointF& position) {
        const QPointF pixel = roundToPixel(position);
        // The first sample on a pixel wins, wherever the others stand in the series. Testing the
        // reach first keeps far positions away from the conversion to int.
        return reach.contains(pixel) && !used.testAndSetPixel(int(pixel.x()), int(pixel.y()), true);
    });
}

QPolygon PlotPointMapper::toPolygon(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from,
                                    int to, IntervalInfo& stride) const
{
    return toIntegerPolygon(withRounding().toPolygonF(xMap, yMap, series, from, to, stride));
}

QPolygonF PlotPointMapper::toPolygonF(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from,
                                      int to, IntervalInfo& stride) const
{
    const SampleRange samples{xMap, yMap, *series, from, to};
    if (testFlag(RoundPoints) && testFlag(WeedOutIntermediatePoints))
        return samples.seemsMonotonic() ? mergeRuns<true>(samples) : mergeRuns<false>(samples);
    if (testFlag(WeedOutPoints))
        return withoutRepeats(samples, stride);
    return takenPoints(samples, stride, [](const QPointF&) { return true; });
}

QImage PlotPointMapper::toImage(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from,
                                int to, const QPen& pen, bool antialiased, unsigned) const
{
    const QRect area = m_boundingRect.toAlignedRect();
    QImage image(area.size(), QImage::Format_ARGB32);
    // An empty bounding rectangle, such as the default one, ends here.
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);

    // Opaque dots of one pixel need no blending, so they are written directly. A translucent pen
    // has to go through the painter, where overlapping dots add up.
    if (pen.width() <= 1 && pen.color().alpha() == 255) {
        const QRgb color = pen.color().rgba();
        SampleRange{xMap, yMap, *series, from, to}.forEach(
            [](int) { return true; },
            [&](const QPointF& position) {
                const QPointF pixel = roundToPixel(position) - area.topLeft();
                // Checked before `toPoint`, while the value is still a double that can hold any
                // distance.
                if (pixel.x() >= 0 && pixel.x() < image.width() && pixel.y() >= 0 && pixel.y() < image.height())
                    image.setPixel(pixel.toPoint(), color);
            });
        return image;
    }

    constexpr int chunkSize = 1000;
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    // Pieces keep the temporary polygons small. Samples 0 to 2499 are drawn as 0 to 999, 1000 to
    // 1999 and 2000 to 2499, each with a fresh stride that takes every sample.
    for (int first = from; first <= to; first += chunkSize) {
        IntervalInfo all;
        painter.drawPoints(toPoints(xMap, yMap, series, first, std::min(to, first + chunkSize - 1), all));
    }
    painter.end();
    return image;
}

PlotPointMapper PlotPointMapper::withRounding() const
{
    PlotPointMapper mapper = *this;
    mapper.setFlag(RoundPoints);
    return mapper;
}

} // namespace bv
