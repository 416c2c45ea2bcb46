/*
 * Snaps items to the scene's grid and paints that grid as the background. drawBackground hands
 * over to drawGrid, which has calculateGridLines sort the lines into three lists and then paints
 * each list with its own pen. The step comes from calculateScaledGridStepSize, which may coarsen
 * it when a large area is in view.
 */
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"

#include "BVWidgets/GraphicsEditor/GraphicsView.h"

#include <QPainter>

#include <cmath>

namespace bv {

namespace {

/// Calls `add` with the coordinate of each multiple of the step in the range, and whether it is a wide line.
template <typename Add>
void forEachGridLine(double from, double to, double step, int wideCounter, Add add)
{
    // More lines than any screen has pixels would only cost time.
    constexpr double mostLines = 20'000;
    // From 12 to 95 with a step of 20, first is 1 and count is 4, which gives 20, 40, 60 and 80.
    const double first = std::ceil(from / step);
    const double count = std::floor(to / step) - first + 1;
    // The second test is a negation so that a count of NaN ends here as well.
    if (step < 1.0 || !(count <= mostLines))
        return;
    // The test of the counter also keeps fmod from dividing by zero. A counter of 1 marks no line
    // as wide.
    for (int line = 0; line < count; ++line)
        add((first + line) * step, wideCounter > 1 && std::fmod(first + line, wideCounter) == 0.0);
}

} // namespace

QPointF GraphicsScene::snapItemAt(const GraphicsItem& item, const QPointF& position) const
{
    if (item.getGraphicsItemFlags().has(GraphicsItemCfg::SnapTL))
        return snapToGrid(position);
    if (!item.getGraphicsItemFlags().has(GraphicsItemCfg::SnapCenter))
        return position;
    // Mapped through the item's own transform, so that a rotated item snaps by the centre that is
    // shown. With that centre at (10, 10) and a position of (3, 4), the grid is asked for (13,
    // 14); if it answers (20, 20), the item goes to (10, 10).
    const QGraphicsItem* shown = item.getQGraphicsItem();
    const QPointF center = shown->transform().map(shown->boundingRect().center());
    return snapToGrid(position + center) - center;
}

void GraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    if (m_grid.isGridLinesValid())
        drawGrid(painter, rect);
    else
        QGraphicsScene::drawBackground(painter, rect);
}

void GraphicsScene::drawGrid(QPainter* painter, const QRectF& rect)
{
    QList<QLineF> normal;
    QList<QLineF> wide;
    QList<QLineF> center;
    calculateGridLines(rect, normal, wide, center);

    const double width = calculateScaledGridLineWidth(painter, getGridLineStyle().getWidth());
    const auto draw = [&](const QList<QLineF>& lines, double factor, ColorStyleValueEntry color) {
        PenFCfg pen = getGridLineStyle();
        pen.setColor(color);
        pen.setWidth(factor * width);
        painter->setPen(QtFactory::toQPen(pen));
        painter->drawLines(lines);
    };
    // The order decides what lies on top: a wide line can be in the normal list too, and the
    // centre cross can coincide with both.
    draw(normal, 1.0, ColorStyleValueEntry::BorderColor);
    draw(wide, 3.0, ColorStyleValueEntry::BorderColor);
    draw(center, 3.0, ColorStyleValueEntry::WidgetHoverBackground);
}

void GraphicsScene::calculateGridLines(const QRectF& rect, QList<QLineF>& normal, QList<QLineF>& wide,
                                       QList<QLineF>& center) const
{
    const auto vertical = [&](double x) { return QLineF(x, rect.top(), x, rect.bottom()); };
    const auto horizontal = [&](double y) { return QLineF(rect.left(), y, rect.right(), y); };
    const Grid::GridFlags flags = getGridFlags();

    if (flags.has(Grid::ShowCenterCross) && rect.left() <= 0.0 && rect.right() >= 0.0)
        center.append(vertical(0.0));
    if (flags.has(Grid::ShowCenterCross) && rect.top() <= 0.0 && rect.bottom() >= 0.0)
        center.append(horizontal(0.0));

    const auto add = [&](const QLineF& line, bool isWide) {
        if (flags.has(Grid::ShowNormalLines))
            normal.append(line);
        if (isWide && flags.has(Grid::ShowWideLines))
            wide.append(line);
    };
    // The step follows the whole visible area where there is a view, because rect may be just a
    // part to be repainted, and parts with different steps would not fit together.
    const QPointF step = calculateScaledGridStepSize(m_view ? m_view->getVisibleSceneRect() : rect);
    const Point2D& counter = getWideGridLineCounter();
    forEachGridLine(rect.left(), rect.right(), step.x(), counter.getX(),
                    [&](double x, bool isWide) { add(vertical(x), isWide); });
    forEachGridLine(rect.top(), rect.bottom(), step.y(), counter.getY(),
                    [&](double y, bool isWide) { add(horizontal(y), isWide); });
}

// Divides by the larger scale of the two axes: at a scale of 2, a width of 1 becomes 0.5.
double GraphicsScene::calculateScaledGridLineWidth(const QPainter* painter, double width)
{
    const QTransform& matrix = painter->transform();
    return width / std::max(std::hypot(matrix.m11(), matrix.m21()), std::hypot(matrix.m12(), matrix.m22()));
}

QPointF GraphicsScene::calculateScaledGridStepSize(const QRectF& rect) const
{
    // A step of zero never counts as crowded, as multiplying it would keep the loop below from
    // ending.
    const auto isCrowded = [](double extent, double step) { return step > 0.0 && extent / step > 200.0; };
    QPointF step = QtFactory::toQPoint(getGridStep());
    // Both axes grow together, even if one alone is crowded. For a width of 5000 and a step of 10,
    // 500 steps are too many, so the step becomes 100.
    while (getGridFlags().has(Grid::AutoScaleGrid) &&
           (isCrowded(rect.width(), step.x()) || isCrowded(rect.height(), step.y())))
        step *= 10.0;
    return step;
}

} // namespace bv
