#pragma once

#include "BVWidgets/Export.h"

#include <QImage>
#include <QPen>
#include <QPolygon>

#include <qwt_scale_map.h>
#include <qwt_series_data.h>

namespace bv {

/// Maps the samples `from` to `to`, both included, onto whole pixels, and thins them out.
///
/// Samples without a position, such as NaN or what is not positive on a logarithmic scale, are left out.
class BV_WIDGETS_EXPORT PlotPointMapper {
public:
    using Series = QwtSeriesData<QPointF>;

    enum TransformationFlag {
        RoundPoints = 0x1,               ///< Lets the floating-point forms use the filters of the integer ones.
        WeedOutPoints = 0x2,             ///< Drops points on a pixel that is already taken.
        WeedOutIntermediatePoints = 0x4, ///< Keeps of a polyline only what changes its picture.
    };
    using TransformationFlags = QFlags<TransformationFlag>;

    /// Takes every n-th sample. Passing the same object to several calls continues the stride.
    struct IntervalInfo {
        int interval = 1;
        int counter = 0;

        bool takeNext()
        {
            const bool taken = counter == 0;
            if (++counter >= interval)
                counter = 0;
            return taken;
        }
    };

    TransformationFlags flags() const { return m_flags; }
    void setFlags(TransformationFlags flags) { m_flags = flags; }
    bool testFlag(TransformationFlag flag) const { return m_flags.testFlag(flag); }
    void setFlag(TransformationFlag flag, bool on = true) { m_flags.setFlag(flag, on); }

    QRectF boundingRect() const { return m_boundingRect; }
    void setBoundingRect(const QRectF& rect) { m_boundingRect = rect; }

    /// Positions for symbols.
    QPolygon toPoints(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from, int to,
                      IntervalInfo& stride) const;
    QPolygonF toPointsF(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from, int to,
                        IntervalInfo& stride) const;

    /// Polylines, which are not clipped. `WeedOutIntermediatePoints` ignores the stride.
    QPolygon toPolygon(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from, int to,
                       IntervalInfo& stride) const;
    QPolygonF toPolygonF(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from, int to,
                         IntervalInfo& stride) const;

    /// The samples as dots in a transparent image of the bounding rectangle. It uses one thread, whatever the count.
    QImage toImage(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const Series* series, int from, int to,
                   const QPen& pen, bool antialiased, unsigned threadCount = 1) const;

private:
    PlotPointMapper withRounding() const;

    QRectF m_boundingRect{0, 0, -1, -1};
    TransformationFlags m_flags;
};

} // namespace bv
