/*
 * Builds the outline of a symbol around the origin and paints it at a given place and angle.
 * Painting moves and turns the painter rather than the path, strokes the outline, and then fills
 * it for the kinds that are filled.
 */
#include "BVWidgets/GraphicsShapes/GraphicsDecoration.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Conversion/QtFactory.h"

#include <QPainter>

namespace bv {

QPainterPath GraphicsDecoration::createDecorationPath() const
{
    using enum GraphicsDecorationCfg::Symbol;
    // Half extents: a size of 10 by 6 gives x = 5 and y = 3, so a triangle has its tip at (-5, 0)
    // and its base at x = 5, from y = -3 to y = 3.
    const double x = m_config.getSize().getWidth() / 2.0;
    const double y = m_config.getSize().getHeight() / 2.0;

    QPainterPath path;
    const auto stroke = [&](const QList<QPointF>& points) { path.addPolygon(points); };
    switch (m_config.getSymbol()) {
    case NoSymbol: break;
    case Triangle:
    case FilledTriangle: stroke({{-x, 0}, {x, -y}, {x, y}, {-x, 0}}); break;
    // The point at x / 3 cuts a notch into the back of the arrow.
    case Arrow: stroke({{-x, 0}, {x, -y}, {x / 3.0, 0}, {x, y}, {-x, 0}}); break;
    case VArrow: stroke({{x, -y}, {-x, 0}, {x, y}}); break;
    case Circle:
    case FilledCircle: path.addEllipse(QPointF(), x, y); break;
    case Square:
    case FilledSquare: stroke({{-x, y}, {x, y}, {x, -y}, {-x, -y}, {-x, y}}); break;
    case Diamond:
    case FilledDiamond: stroke({{-x, 0}, {0, -y}, {x, 0}, {0, y}, {-x, 0}}); break;
    case Cross:
        stroke({QPointF(-x, -y), QPointF(x, y)});
        stroke({QPointF(x, -y), QPointF(-x, y)});
        break;
    default: BV_LOG_ERROR("Unknown symbol (" << static_cast<int>(m_config.getSymbol()) << ")");
    }
    return path;
}

bool GraphicsDecoration::isDecorationFilled() const
{
    using enum GraphicsDecorationCfg::Symbol;
    const auto symbol = m_config.getSymbol();
    // Arrow is filled although its name does not say so. VArrow stays an open stroke.
    return symbol == FilledTriangle || symbol == Arrow || symbol == FilledCircle || symbol == FilledSquare ||
           symbol == FilledDiamond;
}

void GraphicsDecoration::paintDecoration(QPainter* painter, const QPointF& position, double angle) const
{
    const QPainterPath path = createDecorationPath();
    // Covers both NoSymbol and an unknown symbol, whose path is left empty.
    if (path.isEmpty())
        return;
    painter->save();
    painter->translate(position);
    // The half turn is about the symbol's own centre, so a reversed symbol stays in its place.
    painter->rotate(m_config.getReverse() ? angle + 180.0 : angle);
    painter->strokePath(path, QtFactory::toQPen(m_config.getOutlinePen()));
    if (isDecorationFilled())
        painter->fillPath(path, QtFactory::toQBrush(m_config.getFillPainter()));
    painter->restore();
}

} // namespace bv
