/*
 * Bounds the designer's drawing to an item area, paints the grid behind it and routes the mouse.
 * Each mouse event goes to the base class first; in draw mode a press is then passed on to the
 * view, and after a move or release the item under the cursor is pushed back into the area. An
 * export borrows the live scene: it replaces the grid flags and the scene rectangle, renders, and
 * puts both back.
 */
#include "BVItemDesigner/Scene/GraphicsItemDesignerScene.h"
#include "BVCore/Logging/Log.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerImageExportConfig.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerView.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

// The style is looked up at every call, so a repaint after a change of style uses the new colours.
QBrush styleBrush(bv::ColorStyleValueEntry entry)
{
    return bv::GlobalColorStyle::instance().getCurrentStyle().getValue(entry).toBrush();
}

} // namespace

// The rectangle repeats the initial 300 by 200 of m_itemSize; change the two together.
GraphicsItemDesignerScene::GraphicsItemDesignerScene(GraphicsItemDesignerView* view)
    : bv::GraphicsScene(QRectF(0.0, 0.0, 300.0, 200.0), view), m_view(view)
{
    setGridStep(10);
    setWideGridLineCounter(10);
    setGridFlags(bv::Grid::ShowNormalLines | bv::Grid::ShowWideLines);
    setGridSnapMode(bv::Grid::SnapTopLeft);
}

void GraphicsItemDesignerScene::setItemSize(const QSizeF& size)
{
    m_itemSize = size;
    // The casts drop fractions: a width of 120.7 gives the view 120, while m_itemSize keeps 120.7
    // for the bounds check and the painting.
    m_view->setGraphicsSceneRect(0.0, 0.0, static_cast<int>(size.width()), static_cast<int>(size.height()));
}

void GraphicsItemDesignerScene::constrainItemToScene(QGraphicsItem* item)
{
    const QRectF bounds = item->sceneBoundingRect();
    QPointF position = item->pos();
    // Past the left or top edge the position becomes 0; past the right or bottom edge the item moves back by its
    // overshoot, which leaves an item wider than the area sticking out on the left.
    if (bounds.left() < 0.0) {
        position.setX(0.0);
    } else if (bounds.right() > m_itemSize.width()) {
        // In an area 300 wide, an item at x 250 whose bounds end at 320 moves back by 20 to 230.
        position.rx() -= bounds.right() - m_itemSize.width();
    }
    if (bounds.top() < 0.0) {
        position.setY(0.0);
    } else if (bounds.bottom() > m_itemSize.height()) {
        position.ry() -= bounds.bottom() - m_itemSize.height();
    }
    if (position != item->pos()) {
        item->setPos(position);
    }
    // Measured again because the position may just have changed.
    const QRectF moved = item->sceneBoundingRect();
    if (moved.left() < 0.0 || moved.top() < 0.0) {
        BV_LOG_AS("GraphicsItemDesignerScene::constrainItemToScene", bv::ERROR_LOG, "Item is too big");
    }
}

QImage GraphicsItemDesignerScene::exportAsImage(const GraphicsItemDesignerImageExportConfig& config)
{
    const QRectF formerSceneRect = m_view->sceneRect();
    const QMarginsF& margins = config.getMargins();
    const QRectF rect = itemsBoundingRect().marginsAdded(margins);
    // Margins around nothing are no picture either.
    if (items().isEmpty() || rect.width() <= 0.0 || rect.height() <= 0.0) {
        BV_LOG_AS("GraphicsItemDesignerScene::exportAsImage", bv::WARNING_LOG, "Nothing to export");
        return {};
    }
    // Saved after the early return, which therefore has nothing to restore.
    const bv::Grid::GridFlags formerFlags = getGridFlags();
    setGridFlags(config.getShowGrid() ? bv::Grid::GridFlags(bv::Grid::ShowNormalLines | bv::Grid::ShowWideLines)
                                      : bv::Grid::GridFlags());
    m_view->setGraphicsSceneRect(rect);

    // The size is rounded to whole pixels: 100.4 by 50.6 becomes 100 by 51.
    QImage image(rect.size().toSize(), QImage::Format_ARGB32);
    // A new QImage has undefined content, so it has to be cleared before painting.
    image.fill(Qt::transparent);
    {
        // The scope ends the painter before the image is returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Set around the render call alone, because drawBackground also serves the screen.
        m_rendering = true;
        render(&painter, QRectF(), rect, Qt::KeepAspectRatio);
        m_rendering = false;
    }
    m_view->setGraphicsSceneRect(formerSceneRect);
    setGridFlags(formerFlags);
    return image;
}

void GraphicsItemDesignerScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    bv::GraphicsScene::mousePressEvent(event);
    if (isDrawMode()) {
        m_view->sceneMousePressed(event->scenePos());
    }
}

void GraphicsItemDesignerScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    bv::GraphicsScene::mouseMoveEvent(event);
    // Reported outside draw mode too, as the view's status overlay follows the mouse in both
    // modes.
    m_view->sceneMouseMoved(event->scenePos());
    if (isDrawMode()) {
        if (QGraphicsItem* item = itemAt(event->scenePos(), QTransform())) {
            constrainItemToScene(item);
        }
    }
}

void GraphicsItemDesignerScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    bv::GraphicsScene::mouseReleaseEvent(event);
    if (isDrawMode()) {
        if (QGraphicsItem* item = itemAt(event->scenePos(), QTransform())) {
            constrainItemToScene(item);
        }
    }
}

void GraphicsItemDesignerScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    const QRectF area(QPointF(0.0, 0.0), m_itemSize);
    if (m_rendering) {
        // Nothing is filled here, which keeps the image's ground transparent. The grid is clipped
        // to the item area, so margins beyond it stay empty.
        if (getGrid().isGridLinesValid()) {
            drawGrid(painter, rect & area);
        }
        return;
    }
    painter->fillRect(rect, styleBrush(bv::ColorStyleValueEntry::WidgetDisabledBackground));
    const QRectF inside = rect & area;
    // Painted over the disabled colour, which remains visible just outside the item area.
    painter->fillRect(inside, styleBrush(bv::ColorStyleValueEntry::WidgetBackground));
    if (getGrid().isGridLinesValid()) {
        drawGrid(painter, inside);
    }
}
