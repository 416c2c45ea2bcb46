/*
 * Turns Qt's mouse, hover and change notifications into selection, moves and tool tips. Press and
 * release act on the root item, and a movable one keeps its configuration changes to itself in
 * between. Positions are snapped and stored as they arrive, and notifyMoveIfRequired() later
 * reports the whole move as one change.
 */
#include "BVWidgets/Graphics/GraphicsItem.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVWidgets/Base/ToolTipHandler.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

#include <QGraphicsSceneEvent>

namespace bv {

void GraphicsItem::handleToolTip(QGraphicsSceneHoverEvent* event)
{
    constexpr int delayMs = 1500;
    const QGraphicsScene* scene = getQGraphicsItem()->scene();
    if (!scene)
        return;
    // The scene lists its items topmost first, so an item without a tool tip lets the one beneath
    // it answer.
    for (const QGraphicsItem* candidate : scene->items(event->scenePos())) {
        const auto* item = dynamic_cast<const GraphicsItem*>(candidate);
        if (item && !item->getGraphicsItemToolTip().empty()) {
            ToolTipHandler::showToolTip(event->screenPos(), QString::fromStdString(item->getGraphicsItemToolTip()),
                                        delayMs);
            return;
        }
    }
}

void GraphicsItem::handleHoverLeaveEvent(QGraphicsSceneHoverEvent* /*event*/)
{
    ToolTipHandler::hideToolTip();
}

void GraphicsItem::handleMousePressEvent(QGraphicsSceneMouseEvent* event)
{
    GraphicsItem* root = getRootItem();
    const GraphicsItemFlags flags = root->getGraphicsItemFlags();
    // Control must be the only modifier: Control with Shift counts as a plain press.
    const bool withControl = event->modifiers() == Qt::ControlModifier;

    if (flags.has(GraphicsItemCfg::Moveable) && !withControl) {
        root->setBlockConfigurationNotifications(true);
        root->setCurrentPosAsMoveStart();
    }
    // A selected root is left alone, so m_selectedByPress stays false and a Control click on it
    // ends with Qt deselecting it.
    if (flags.has(GraphicsItemCfg::Selectable) && !root->getQGraphicsItem()->isSelected())
        root->selectByPress(withControl);
}

void GraphicsItem::selectByPress(bool addToSelection)
{
    GraphicsScene* scene = getGraphicsScene();
    if (!scene) {
        BV_LOG_ERROR("No scene set");
        return;
    }
    m_selectedByPress = true;
    scene->selectByUser(getQGraphicsItem(), addToSelection);
}

bool GraphicsItem::handleMouseMoveEvent(QGraphicsSceneMouseEvent* /*event*/)
{
    const GraphicsScene* scene = getGraphicsScene();
    // Without a scene or a view nothing counts as read-only, and the move goes ahead.
    return !(scene && scene->getGraphicsView() && scene->getGraphicsView()->isReadOnly());
}

void GraphicsItem::handleMouseReleaseEvent(QGraphicsSceneMouseEvent* /*event*/)
{
    GraphicsItem* root = getRootItem();
    if (root->getGraphicsItemFlags().has(GraphicsItemCfg::Moveable))
        root->setBlockConfigurationNotifications(false);

    // Qt toggles the selection at the end of a Control click, which would undo what its press has done.
    if (std::exchange(root->m_selectedByPress, false))
        root->getQGraphicsItem()->setSelected(true);
}

void GraphicsItem::setGraphicsItemSelected(bool selected)
{
    // Set here as well because Qt reports no change for an item that is not selectable.
    setGraphicsElementState(SelectedState, selected);
    getQGraphicsItem()->setSelected(selected);
}

void GraphicsItem::handleItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& /*value*/)
{
    if (change == QGraphicsItem::ItemSelectedHasChanged)
        setGraphicsElementState(SelectedState, getQGraphicsItem()->isSelected());
    else if (change == QGraphicsItem::ItemScenePositionHasChanged)
        followScenePosition();
}

void GraphicsItem::followScenePosition()
{
    QGraphicsItem* self = getQGraphicsItem();
    const GraphicsScene* scene = getGraphicsScene();
    if (scene && !m_parent && !m_isSnapping) {
        if (const QPointF snapped = scene->snapToGrid(this); snapped != self->pos()) {
            // If (12, 9) snaps to (10, 10), setPos() re-enters with the flag set, and that inner
            // call stores (10, 10) and raises ItemMoved. The outer call must then return, or the
            // move would be announced twice.
            const ValueRAII snapping(m_isSnapping, true);
            self->setPos(snapped); // Comes back here.
            return;
        }
    }
    m_config->setPosition(QtFactory::toPoint2D(self->pos()));
    raiseEvent(ItemMoved);
}

bool GraphicsItem::notifyMoveIfRequired(GraphicsChangeEvent& event)
{
    if (!hasMoved())
        return false;
    // The new start keeps the same move from being reported again, and it is set even while
    // notifications are silenced.
    setCurrentPosAsMoveStart();
    if (!isSilencingConfigNotifications()) {
        event.addChangedItem(m_config->createCopy());
        notifyConnectionsMove(event);
    }
    return true;
}

} // namespace bv
