/*
 * Builds Qt brushes, pens and painter paths from the library's descriptions. toQBrush enters
 * resolveBrush, which picks a helper by the painter's dynamic type; style references and
 * checkerboards call back into it for the painters they contain. A chain of the references
 * followed so far travels along and stops endless recursion. Pens get their brush the same way,
 * through toQBrush.
 */
#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/CheckerboardPainter2D.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Painters/RadialGradientPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QPainter>
#include <QPixmapCache>

namespace bv {
namespace {

// Lets log entries from the helpers name the public function.
constexpr const char* brushOrigin = "bv::QtFactory::toQBrush";

/// The references that led to a painter.
using ReferenceChain = std::vector<ColorStyleValueEntry>;

// Declared ahead because the helpers below and resolveBrush call each other.
QBrush resolveBrush(const Painter2D* painter, const ReferenceChain& chain);

QBrush gradientBrush(QGradient& gradient, const GradientPainter2D& painter)
{
    QGradientStops stops;
    for (const GradientPainterStop2D& stop : painter.getStops())
        stops.emplace_back(stop.getPos(), QtFactory::toQColor(stop.getColor()));
    gradient.setSpread(QtFactory::toQGradientSpread(painter.getSpread()));
    // Coordinates are fractions of the painted shape, so a line from (0,0) to (1,1) runs from its
    // top left to its bottom right corner at any size.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setStops(stops);
    return gradient;
}

QBrush linearBrush(const LinearGradientPainter2D& painter)
{
    QLinearGradient gradient(QtFactory::toQPoint(painter.getStart()), QtFactory::toQPoint(painter.getFinalStop()));
    return gradientBrush(gradient, painter);
}

QBrush radialBrush(const RadialGradientPainter2D& painter)
{
    QRadialGradient gradient(QtFactory::toQPoint(painter.getCenterPoint()), painter.getCenterRadius());
    // Without this the focal point stays at the centre, where the QRadialGradient constructor put
    // it.
    if (painter.isFocalPointSet()) {
        gradient.setFocalPoint(QtFactory::toQPoint(painter.getFocalPoint()));
        gradient.setFocalRadius(painter.getFocalRadius());
    }
    return gradientBrush(gradient, painter);
}

// The chain is taken by value, so a key added here is not seen by sibling branches: both colours
// of a checkerboard may refer to the same key.
QBrush referencedBrush(ColorStyleValueEntry key, ReferenceChain chain)
{
    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    // If A refers to B and B back to A, the chain holds A and B when A comes up again, and the
    // result is an empty brush.
    const bool isCycle = std::ranges::find(chain, key) != chain.end();
    if (isCycle || !style.hasValue(key)) {
        BV_LOG_AS(brushOrigin, WARNING_LOG,
                  "Failed to create brush from ColorStyleValue reference. "
                      << (isCycle ? "Value refers to itself (" : "Value not found (") << static_cast<int>(key) << ")");
        return {};
    }
    chain.push_back(key);
    return resolveBrush(style.getValue(key).painter(), chain);
}

QPixmap paintCheckerboard(const QSize& cell, const QBrush& primary, const QBrush& secondary)
{
    // Two by two cells are the smallest piece that repeats seamlessly; cells of 8x8 give a tile of
    // 16x16.
    QPixmap tile(cell * 2);
    // A new pixmap has undefined content, which would show through cells whose brush is empty or
    // translucent.
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    for (const int row : {0, 1}) {
        for (const int column : {0, 1}) {
            painter.fillRect(QRect(QPoint(column * cell.width(), row * cell.height()), cell),
                             row == column ? primary : secondary);
        }
    }
    return tile;
}

QBrush checkerboardBrush(const CheckerboardPainter2D& painter, const ReferenceChain& chain)
{
    const QSize cell = QtFactory::toQSize(painter.getCellSize());
    if (cell.isEmpty())
        return {};
    const QBrush primary = resolveBrush(painter.getPrimaryPainter(), chain);
    const QBrush secondary = resolveBrush(painter.getSecondaryPainter(), chain);
    // The cache key can describe only plain colours, so any other pair is painted anew on each
    // call.
    if (primary.style() != Qt::SolidPattern || secondary.style() != Qt::SolidPattern)
        return paintCheckerboard(cell, primary, secondary);

    // Holds all that shapes the tile, alpha included: opaque white and black in 8x8 cells give
    // bv-checkerboard-8-8-ffffffff-ff000000. The prefix keeps it apart from other entries in the
    // application-wide cache.
    const QString key = QString::asprintf("bv-checkerboard-%d-%d-%x-%x", cell.width(), cell.height(),
                                          primary.color().rgba(), secondary.color().rgba());
    QPixmap tile;
    // QPixmapCache may drop entries at its size limit, so a miss is normal and the tile is painted
    // again.
    if (!QPixmapCache::find(key, &tile)) {
        tile = paintCheckerboard(cell, primary, secondary);
        QPixmapCache::insert(key, tile);
    }
    return tile;
}

QBrush resolveBrush(const Painter2D* painter, const ReferenceChain& chain)
{
    if (!painter)
        return {};
    if (const auto* fill = dynamic_cast<const FillPainter2D*>(painter))
        return QtFactory::toQColor(fill->getColor());
    if (const auto* reference = dynamic_cast<const StyleRefPainter2D*>(painter))
        return referencedBrush(reference->getReferenceKey(), chain);
    if (const auto* linear = dynamic_cast<const LinearGradientPainter2D*>(painter))
        return linearBrush(*linear);
    if (const auto* radial = dynamic_cast<const RadialGradientPainter2D*>(painter))
        return radialBrush(*radial);
    if (const auto* checkerboard = dynamic_cast<const CheckerboardPainter2D*>(painter))
        return checkerboardBrush(*checkerboard, chain);
    BV_LOG_AS(brushOrigin, ERROR_LOG, "Unknown Painter2D provided \"" + painter->getFactoryKey() + "\"");
    return {};
}

template <typename Width>
QPen describedPen(const BasicPenCfg<Width>& pen)
{
    // Qt draws a pen of width 0 as a one-pixel line, so that case must become NoPen. The negated
    // test also catches a NaN width.
    if (!(pen.getWidth() > 0))
        return Qt::NoPen;
    return QPen(QtFactory::toQBrush(pen.getPainter()), pen.getWidth(), QtFactory::toQPenStyle(pen.getStyle()),
                QtFactory::toQPenCapStyle(pen.getCap()), QtFactory::toQPenJoinStyle(pen.getJoinStyle()));
}

} // namespace

QBrush QtFactory::toQBrush(const Painter2D* painter)
{
    // Starts with an empty chain, since no reference has been followed yet.
    return resolveBrush(painter, {});
}

QPen QtFactory::toQPen(const PenCfg& pen)
{
    return describedPen(pen);
}

QPen QtFactory::toQPen(const PenFCfg& pen)
{
    return describedPen(pen);
}

QPainterPath QtFactory::toQPainterPath(const Path2DF& path)
{
    QPainterPath result;
    for (const Path2DF::PathEntry& entry : path.getEntries()) {
        // Moving for each entry keeps touching lines separate, so a pen gives them caps where they
        // meet and not a join. An unknown entry adds no segment.
        result.moveTo(toQPoint(entry.start));
        if (entry.type == Path2DF::PathEntryType::Line)
            result.lineTo(toQPoint(entry.stop));
        else if (entry.type == Path2DF::PathEntryType::Berzier)
            result.cubicTo(toQPoint(entry.control1), toQPoint(entry.control2), toQPoint(entry.stop));
        else
            BV_LOG_ERROR("Unknown path2D entry type");
    }
    return result;
}

} // namespace bv
