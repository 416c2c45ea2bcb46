/*
 * Runs one drawing at a time, from a chosen mode to a finished or dropped item. Starting creates
 * the item at once and hands it to the view, which owns it; this class keeps only a plain pointer
 * for feeding it points. Clicks fix points, mouse moves replace the last one, and Escape settles
 * the outcome. Completion is only signalled: the drawing stays active until stopDraw or cancelDraw
 * resets the mode, the overlay and the pointer together.
 */
#include "BVItemDesigner/Designer/GraphicsItemDesignerDrawHandler.h"
#include "BVCore/Logging/Log.h"
#include "BVItemDesigner/Designer/GraphicsItemDesignerInfoOverlay.h"
#include "BVItemDesigner/Items/WrappedItems.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerScene.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerView.h"

#include <QScrollBar>

namespace {

/// The kind of item that a mode draws, or null for a mode without one.
std::unique_ptr<bv::GraphicsItem> createItem(GraphicsItemDesignerDrawHandler::DrawMode mode,
                                             GraphicsItemDesignerItemBase*& designerFace)
{
    using Mode = GraphicsItemDesignerDrawHandler::DrawMode;
    // Yields one object under two types: the returned pointer owns it as a graphics item, while
    // designerFace refers to the same object without owning it. It is set here because the
    // concrete type, which converts to both, is known only at this point.
    const auto make = [&designerFace]<class Item>() -> std::unique_ptr<bv::GraphicsItem> {
        auto item = std::make_unique<Item>();
        designerFace = item.get();
        return item;
    };
    switch (mode) {
    case Mode::Line: return make.template operator()<WrappedLineItem>();
    case Mode::Square: return make.template operator()<WrappedSquareItem>();
    case Mode::Rect: return make.template operator()<WrappedRectItem>();
    case Mode::Circle: return make.template operator()<WrappedCircleItem>();
    case Mode::Ellipse: return make.template operator()<WrappedEllipseItem>();
    case Mode::Arc: return make.template operator()<WrappedArcItem>();
    case Mode::Triangle: return make.template operator()<WrappedTriangleItem>();
    case Mode::Polygon: return make.template operator()<WrappedPolygonItem>();
    case Mode::Text: return make.template operator()<WrappedTextItem>();
    case Mode::NoMode:
    // These modes are valid but have no item, so they give null without a log entry. A value
    // outside the enum leaves the switch and is logged.
    case Mode::Shape: return nullptr;
    }
    BV_LOG_AS("GraphicsItemDesignerDrawHandler::createPreviewItem", bv::ERROR_LOG,
              "Unknown mode (" + std::to_string(static_cast<int>(mode)) + ")");
    return nullptr;
}

} // namespace

GraphicsItemDesignerDrawHandler::GraphicsItemDesignerDrawHandler(GraphicsItemDesignerView* view) : m_view(view)
{}

GraphicsItemDesignerDrawHandler::~GraphicsItemDesignerDrawHandler() = default;

void GraphicsItemDesignerDrawHandler::startDraw(DrawMode mode)
{
    // Ends a running drawing first, which removes its item and emits drawCancelled. Without this
    // createPreviewItem would find the old item and refuse. It also makes startDraw(NoMode) a
    // plain cancel.
    cancelDraw();
    // Must be set before the overlay and the item are made, since modeString and createPreviewItem
    // both read it.
    m_mode = mode;
    if (mode == NoMode) {
        return;
    }
    m_view->enableDrawMode();
    m_overlay = std::make_unique<GraphicsItemDesignerInfoOverlay>(
        modeString(), m_view, QMargins(0, 0, 0, m_view->horizontalScrollBar()->height()));
    createPreviewItem();
}

void GraphicsItemDesignerDrawHandler::createPreviewItem()
{
    if (m_currentItem) {
        BV_LOG_AS("GraphicsItemDesignerDrawHandler::createPreviewItem", bv::ERROR_LOG, "Preview item already created");
        return;
    }
    GraphicsItemDesignerItemBase* designerFace = nullptr;
    std::unique_ptr<bv::GraphicsItem> item = createItem(m_mode, designerFace);
    if (!item) {
        return;
    }
    m_currentItem = designerFace;
    // The UID has to be in place because cancelDraw and stopDraw remove the item from the view by
    // it. Counting starts at 1 after a reset, as nextUid increments before it returns.
    item->setGraphicsItemUid(nextUid());
    item->setConnectionDirection(bv::ConnectionDirection::Out);
    designerFace->setDrawPreview(true);
    m_view->addItem(std::move(item));
}

QString GraphicsItemDesignerDrawHandler::modeString() const
{
    switch (m_mode) {
    case NoMode:
        BV_LOG_AS("GraphicsItemDesignerDrawHandler::modeString", bv::WARNING_LOG, "No draw mode selected..");
        return "<None>";
    case Line: return "Draw Line (Press ESC to cancel)";
    case Square: return "Draw Square (Press ESC to cancel)";
    case Rect: return "Draw Rectangle (Press ESC to cancel)";
    case Circle: return "Draw Circle (Press ESC to cancel)";
    case Ellipse: return "Draw Ellipse (Press ESC to cancel)";
    case Arc: return "Draw Arc (Press ESC to cancel)";
    case Triangle: return "Draw Triangle (Press ESC to cancel)";
    case Polygon: return "Draw Polygon (Press ESC to finish)";
    case Shape: return "Draw Shape (Press ESC to finish)";
    case Text: return "Place Text (Press ESC to cancel)";
    }
    BV_LOG_AS("GraphicsItemDesignerDrawHandler::modeString", bv::ERROR_LOG,
              "Unknown draw mode (" + std::to_string(static_cast<int>(m_mode)) + ")");
    return "<UNKNWON>";
}

QPointF GraphicsItemDesignerDrawHandler::constrainPosition(const QPointF& position) const
{
    // Clamps before snapping: with an area 200 wide, x = -15 becomes 0 and x = 230 becomes 200,
    // and that value is then snapped. The area must not have a negative size, because std::clamp
    // needs its lower bound to be no greater than the upper.
    const QSizeF area = m_view->getItemSize();
    const QPointF inside(std::clamp(position.x(), 0.0, area.width()), std::clamp(position.y(), 0.0, area.height()));
    return m_view->getDesignerScene()->snapToGrid(inside);
}

void GraphicsItemDesignerDrawHandler::positionClicked(const QPointF& position)
{
    if (!m_currentItem) {
        return;
    }
    // The last stored point is the one that follows the mouse, so it is dropped before the clicked
    // one is added. A first click at A stores [A], then [A, A] if more is needed; a click at B
    // turns that into [A, B] before completion is checked.
    QList<QPointF> points = m_currentItem->getControlPoints();
    if (!points.isEmpty()) {
        points.removeLast();
    }
    const QPointF point = constrainPosition(position);
    points.append(point);
    m_currentItem->setControlPoints(points);
    if (m_currentItem->isDesignerItemCompleted()) {
        Q_EMIT drawCompleted();
        return;
    }
    // The next point follows the mouse until the next click.
    points.append(point);
    m_currentItem->setControlPoints(points);
}

void GraphicsItemDesignerDrawHandler::positionMoved(const QPointF& position)
{
    // Before the first click there is no point to move, so the mouse has no effect until then.
    if (!m_currentItem || m_currentItem->getControlPoints().isEmpty()) {
        return;
    }
    QList<QPointF> points = m_currentItem->getControlPoints();
    points.last() = constrainPosition(position);
    m_currentItem->setControlPoints(points);
}

void GraphicsItemDesignerDrawHandler::escapePressed()
{
    if (!m_currentItem) {
        // A mode without an item, such as Shape, would otherwise keep the tool bar disabled for good.
        cancelDraw();
        return;
    }
    QList<QPointF> points = m_currentItem->getControlPoints();
    // Removes the point that follows the mouse, so that only clicked points count. After clicks at
    // A, B and C the list is [A, B, C, C], and the item is asked whether it can be completed with
    // [A, B, C].
    if (!points.isEmpty()) {
        points.removeLast();
    }
    m_currentItem->setControlPoints(points);
    if (m_currentItem->canCompleteDesignerItem()) {
        Q_EMIT drawCompleted();
    } else {
        cancelDraw();
    }
}

GraphicsItemDesignerItemBase* GraphicsItemDesignerDrawHandler::leaveDrawMode()
{
    m_view->disableDrawMode();
    m_overlay.reset();
    m_mode = NoMode;
    // Clearing the pointer makes later clicks and moves do nothing, while the caller still gets
    // the item to keep or remove.
    return std::exchange(m_currentItem, nullptr);
}

void GraphicsItemDesignerDrawHandler::cancelDraw()
{
    if (m_mode == NoMode) {
        return;
    }
    // The state is reset before the signal goes out, so a receiver that calls cancelDraw again
    // returns at the mode check and may also start a new drawing.
    if (GraphicsItemDesignerItemBase* item = leaveDrawMode()) {
        m_view->removeItem(item->getGraphicsItem()->getGraphicsItemUid());
    }
    Q_EMIT drawCancelled();
}

// Ends the drawing without emitting a signal, unlike cancelDraw. Null means that no drawing was
// active, that the mode had no item, or that the item could not be completed and was removed.
GraphicsItemDesignerItemBase* GraphicsItemDesignerDrawHandler::stopDraw()
{
    if (m_mode == NoMode) {
        return nullptr;
    }
    GraphicsItemDesignerItemBase* item = leaveDrawMode();
    if (!item) {
        return nullptr;
    }
    if (item->canCompleteDesignerItem()) {
        return item;
    }
    m_view->removeItem(item->getGraphicsItem()->getGraphicsItemUid());
    return nullptr;
}
