/*
 * Draws a line, then a symbol over each end, turned to follow the line. Set-up copies both
 * decorations out of the configuration into members, which sizing, margins and painting then read.
 */
#include "BVWidgets/GraphicsShapes/GraphicsDecoratedLineItem.h"

#include "BVCore/Logging/Log.h"

#include <algorithm>

namespace bv {

bool GraphicsDecoratedLineItem::setupFromConfig(const GraphicsItemCfg* config)
{
    // A null or wrong configuration ends here, before anything has been changed.
    const auto* line = dynamic_cast<const GraphicsDecoratedLineItemCfg*>(config);
    if (!line) {
        BV_LOG_ERROR("Invalid configuration object provided");
        return false;
    }
    setFromDecoration(line->getFromDecoration());
    setToDecoration(line->getToDecoration());
    return GraphicsLineItem::setupFromConfig(config);
}

void GraphicsDecoratedLineItem::setFromDecoration(const GraphicsDecorationCfg& decoration)
{
    // Comes before the change because the item's size and margins depend on the decoration.
    prepareGraphicsItemGeometryChange();
    m_from.setConfiguration(decoration);
}

void GraphicsDecoratedLineItem::setToDecoration(const GraphicsDecorationCfg& decoration)
{
    prepareGraphicsItemGeometryChange();
    m_to.setConfiguration(decoration);
}

QSizeF GraphicsDecoratedLineItem::getPreferredGraphicsItemSize() const
{
    // Adds the larger symbol extent in each direction once: symbols of 10 by 4 and 6 by 8 add 10
    // by 8.
    const QSizeF from = m_from.createDecorationPath().boundingRect().size();
    const QSizeF to = m_to.createDecorationPath().boundingRect().size();
    return GraphicsLineItem::getPreferredGraphicsItemSize() + from.expandedTo(to);
}

QMarginsF GraphicsDecoratedLineItem::getOutlineMargins() const
{
    const double reach =
        std::max({GraphicsLineItem::getOutlineMargins().left(), m_from.getConfiguration().getOutlinePen().getWidth(),
                  m_to.getConfiguration().getOutlinePen().getWidth()});
    return {reach, reach, reach, reach};
}

void GraphicsDecoratedLineItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                                QWidget* widget, const QRectF& area)
{
    GraphicsLineItem::paintCustomItem(painter, option, widget, area);

    const QLineF line = getLine();
    // A line without length has no direction, and the division below would be by zero.
    if (line.isNull())
        return;
    // Half a unit vector along the line. Times a symbol's width, it moves the centre inwards by
    // half that width: for a line from (0, 0) to (10, 0) and a width of 4, the first centre is (2,
    // 0) and its tip is at (0, 0).
    const QPointF halfUnit = (line.p2() - line.p1()) / (2.0 * line.length());
    // QLineF counts angles counter-clockwise and the painter turns clockwise, hence the minus. The
    // other end gets a further half turn to point outwards.
    m_from.paintDecoration(painter, line.p1() + halfUnit * m_from.getConfiguration().getSize().getWidth(),
                           -line.angle());
    m_to.paintDecoration(painter, line.p2() - halfUnit * m_to.getConfiguration().getSize().getWidth(),
                         180.0 - line.angle());
}

} // namespace bv
