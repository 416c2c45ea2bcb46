/*
 * Keeps track of what is selected and changes the selected items together. Changes of the
 * selection run with the scene's signals blocked and end in handleSelectionChanged, which compares
 * the result with m_lastSelection and reports a difference once. Moving, rotating and flipping go
 * through getSelectedItemsWith, so items without the needed flag stay as they are.
 */
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"

#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"

#include <cmath>

namespace bv {

GraphicsScene::Selection GraphicsScene::getSelection() const
{
    Selection selection;
    for (const QGraphicsItem* item : selectedItems()) {
        if (const auto* element = dynamic_cast<const GraphicsElement*>(item))
            selection.insert(element);
    }
    return selection;
}

void GraphicsScene::deselectAll()
{
    {
        // The inner scope ends the blocking before the signal below, which would otherwise be
        // dropped. That signal is sent even if nothing was selected.
        const QSignalBlocker silence(this);
        clearSelection();
    }
    Q_EMIT selectionChanged();
}

void GraphicsScene::selectByUser(QGraphicsItem* item, bool addToSelection)
{
    {
        const QSignalBlocker silence(this);
        // Without multiselection the wish to add is overruled.
        if (!addToSelection || !m_multiselectionEnabled)
            clearSelection();
        item->setSelected(true);
    }
    handleSelectionChanged();
}

void GraphicsScene::slotSelectionChanged()
{
    // While the left button is down, intermediate states are not reported.
    if (!m_ignoreEvents && !m_leftPressInProgress)
        handleSelectionChanged();
}

void GraphicsScene::handleSelectionChanged()
{
    {
        const QSignalBlocker silence(this);
        // A selected connector marker stands for its connection, so the connection is selected
        // before the comparison.
        for (QGraphicsItem* item : selectedItems()) {
            if (const auto* marker = dynamic_cast<GraphicsConnectionConnectorItem*>(item))
                marker->getConnection()->setSelected(true);
        }
        if (getSelection() == m_lastSelection)
            return;
        if (!m_multiselectionEnabled)
            keepOnlyNewlySelected();
    }
    // Read anew, since keepOnlyNewlySelected may have changed it, and stored before the signal, so
    // that a receiver which calls back here finds no difference.
    rememberSelection();
    Q_EMIT selectionChangeFinished();
}

void GraphicsScene::keepOnlyNewlySelected()
{
    // Among several that are selected at once, none has a better claim than the others.
    const Selection added = getSelection() - m_lastSelection;
    // With A selected before and A and B now, B alone stays. If A gives way to B and C at once,
    // nothing stays selected.
    for (QGraphicsItem* item : selectedItems())
        item->setSelected(added.size() == 1 && added.contains(dynamic_cast<const GraphicsElement*>(item)));
}

QList<GraphicsItem*> GraphicsScene::getSelectedItemsWith(GraphicsItemCfg::GraphicsItemFlag flag) const
{
    QList<GraphicsItem*> found;
    for (QGraphicsItem* selected : selectedItems()) {
        if (auto* item = dynamic_cast<GraphicsItem*>(selected); item && item->getGraphicsItemFlags().has(flag))
            found.append(item);
    }
    return found;
}

void GraphicsScene::moveAllSelectedItems(const Point2DD& offset)
{
    if (offset.getX() == 0.0 && offset.getY() == 0.0)
        return;
    // The offset is added before snapping, so a snapping item may move by more or less than asked.
    for (GraphicsItem* item : getSelectedItemsWith(GraphicsItemCfg::Moveable))
        item->setGraphicsItemPos(snapItemAt(*item, item->getQGraphicsItem()->pos() + QtFactory::toQPoint(offset)));
}

void GraphicsScene::rotateAllSelectedItems(double angle)
{
    if (angle == 0.0)
        return;
    for (GraphicsItem* item : getSelectedItemsWith(GraphicsItemCfg::UserTransform)) {
        Transform transform = item->getGraphicsItemTransform();
        const double rotation = transform.getRotation() + angle;
        // Brings the angle into the range from 0 up to, but not including, 360: 370 becomes 10,
        // and -20 becomes 340.
        transform.setRotation(rotation - 360.0 * std::floor(rotation / 360.0));
        item->setGraphicsItemTransform(transform);
    }
}

void GraphicsScene::flipAllSelectedItems(Qt::Orientation orientation)
{
    const Transform::FlipState flip =
        orientation == Qt::Horizontal ? Transform::FlipHorizontally : Transform::FlipVertically;
    for (GraphicsItem* item : getSelectedItemsWith(GraphicsItemCfg::UserTransform)) {
        Transform transform = item->getGraphicsItemTransform();
        // Toggles one direction and keeps the other, so flipping twice restores the item.
        transform.setFlipStateFlags(transform.getFlipStateFlags() ^ flip);
        item->setGraphicsItemTransform(transform);
    }
}

} // namespace bv
