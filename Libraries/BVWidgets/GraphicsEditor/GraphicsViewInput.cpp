/*
 * Turns keyboard, mouse, wheel, drag and clipboard input into changes of the view and its scene,
 * or into signals for the owner. A move of items is bracketed by beginItemMove and endItemMove:
 * the press records the start positions, and the release gathers what has moved into one
 * elementsChanged event. m_isMovingItems carries that state between the handlers, as m_isPanning
 * does for scrolling with the middle button. Deleting, dropping, copying and pasting are only
 * requested by signals, so the owner decides what happens.
 */
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsItemMimeData.h"
#include "BVWidgets/GraphicsEditor/GraphicsSnapInfo.h"
#include "BVWidgets/Views/WidgetView.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>

namespace bv {

namespace {

/// Null for a key that is no arrow.
QPoint directionOfArrowKey(int key)
{
    // Each comparison counts as 0 or 1, so Left gives (-1, 0) and Down gives (0, 1), since y grows
    // downwards.
    return {(key == Qt::Key_Right) - (key == Qt::Key_Left), (key == Qt::Key_Down) - (key == Qt::Key_Up)};
}

bool asksForFlip(const QKeyEvent& event)
{
    return event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

void GraphicsView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        resetView();
    if (m_isReadOnly)
        return;

    const QPoint arrow = directionOfArrowKey(event->key());
    if (event->key() == Qt::Key_R) {
        m_scene->rotateAllSelectedItems(event->modifiers().testFlag(Qt::ControlModifier) ? -90.0 : 90.0);
    } else if (event->key() == Qt::Key_Delete) {
        // Both lists are taken before the signal, because a receiver may remove items at once and
        // so change the selection.
        const UIDList items = getSelectedItemUIDs();
        const UIDList connections = getSelectedConnectionUIDs();
        if (!items.empty() || !connections.empty())
            Q_EMIT removeItemsRequested(items, connections);
    } else if (!arrow.isNull() && asksForFlip(*event)) {
        m_scene->flipAllSelectedItems(arrow.x() != 0 ? Qt::Horizontal : Qt::Vertical);
    } else if (!arrow.isNull()) {
        // The start must be recorded before the first step. Repeated presses of a held key find
        // the move already begun, so five presses with a grid step of 10 end as one move of 50.
        beginItemMove();
        const Point2D& step = m_scene->getGridStep();
        m_scene->moveAllSelectedItems(Point2DD(arrow.x() * step.getX(), arrow.y() * step.getY()));
    }
}

void GraphicsView::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat also sends releases while the key is still down. Ending the move on those would
    // report every step separately.
    if (!directionOfArrowKey(event->key()).isNull() && !event->isAutoRepeat())
        endItemMove();
}

void GraphicsView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first because the press may change the selection, and beginItemMove
    // records the selected items.
    QGraphicsView::mousePressEvent(event);
    if (event->button() == Qt::MiddleButton) {
        viewport()->setCursor(Qt::ClosedHandCursor);
        m_lastPanPosition = event->pos();
        m_isPanning = true;
    } else if (event->button() == Qt::LeftButton) {
        beginItemMove();
    }
}

void GraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_isPanning) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    // The exchange yields the former position and stores the new one. A pointer going from x 100
    // to 110 gives a step of 10, which lowers the scroll bar by 10, so the content follows the
    // pointer.
    const QPoint step = event->pos() - std::exchange(m_lastPanPosition, event->pos());
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - step.y());
    event->accept();
}

void GraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    // The scene must see the release before endItemMove reads the final positions.
    QGraphicsView::mouseReleaseEvent(event);
    if (event->button() == Qt::MiddleButton) {
        m_isPanning = false;
        viewport()->setCursor(Qt::CrossCursor);
    } else if (event->button() == Qt::LeftButton) {
        endItemMove();
    }
}

void GraphicsView::wheelEvent(QWheelEvent* event)
{
    if (m_isPanning || !m_wheelEnabled)
        return;

    // Items that were added or moved since the last reset must stay within reach of the scroll bars.
    if (m_flags.has(ViewManagesSceneRect))
        setSceneRect(sceneRect() | m_scene->itemsBoundingRect().marginsAdded(m_sceneMargins));

    const ViewportAnchor anchor = transformationAnchor();
    const double factor = event->angleDelta().y() > 0 ? 1.1 : 0.9;
    // Zooming keeps the point under the mouse in place. The former anchor is put back, since it
    // also governs other transformations of the view.
    setTransformationAnchor(AnchorUnderMouse);
    scale(factor, factor);
    setTransformationAnchor(anchor);
    ensureViewInBounds();
}

void GraphicsView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    ensureViewInBounds();
}

bool GraphicsView::acceptsDrop(const QDropEvent& event) const
{
    const QMimeData& data = *event.mimeData();
    // A view without a key refuses all drops, even from a picker that has no key either.
    return m_dropsEnabled && !m_isReadOnly && !data.data(graphicsItemNameMimeType).isEmpty() && !m_pickerKey.empty() &&
           data.data(graphicsPickerKeyMimeType).toStdString() == m_pickerKey;
}

void GraphicsView::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void GraphicsView::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GraphicsView::dropEvent(QDropEvent* event)
{
    const QString name = QString::fromUtf8(event->mimeData()->data(graphicsItemNameMimeType));
    if (m_dropsEnabled && name.isEmpty())
        BV_LOG_WARNING("Drop event reqected: MimeData not matching");
    if (!acceptsDrop(*event)) {
        event->ignore();
        return;
    }
    Q_EMIT itemRequested(name, m_scene->snapToGrid(mapToScene(event->position().toPoint())));
    event->acceptProposedAction();
}

void GraphicsView::beginItemMove()
{
    // A move that is already running keeps its first start positions.
    if (m_isMovingItems || m_isReadOnly)
        return;
    m_isMovingItems = true;
    for (GraphicsItem* item : getSelectedGraphicsItems())
        item->setCurrentPosAsMoveStart();
}

void GraphicsView::endItemMove()
{
    // The flag is cleared even if the view became read-only during the move. A release without a
    // begun move ends here too.
    if (!std::exchange(m_isMovingItems, false) || m_isReadOnly)
        return;

    GraphicsChangeEvent event = createChangeEvent();
    GraphicsSnapInfo snaps;
    for (GraphicsItem* item : getSelectedGraphicsItems()) {
        // A child moves along with its parent, so it is not reported separately.
        if (item->getParentGraphicsItem())
            continue;
        if (item->isInternalItem())
            collectMarkerMove(*item, event, snaps);
        else if (item->notifyMoveIfRequired(event))
            item->checkConnectionSnapRequest(snaps);
    }
    // Snaps are gathered over all items first and enter the event together. An event that is still
    // empty is not sent.
    snaps.fillEvent(event);
    if (!event.isEmpty())
        Q_EMIT elementsChanged(event);
}

void GraphicsView::collectMarkerMove(GraphicsItem& marker, GraphicsChangeEvent& event, GraphicsSnapInfo& snaps) const
{
    if (!marker.hasMoved())
        return;
    // The present position becomes the start of the next move, so the same move is not counted
    // twice.
    marker.setCurrentPosAsMoveStart();
    marker.notifyConnectionsMove(event);

    const QRectF rect = marker.getQGraphicsItem()->sceneBoundingRect();
    const double reach = m_scene->getMaxTriggerDistance();
    // The search area grows by the trigger distance on each side: a marker 4 wide with a reach of
    // 10 searches a width of 24. The snap check below still gets the marker's own rectangle.
    for (QGraphicsItem* nearby : m_scene->items(rect.adjusted(-reach, -reach, reach, reach))) {
        auto* block = dynamic_cast<GraphicsItem*>(nearby);
        if (!block || block->isInternalItem() || block->getParentGraphicsItem())
            continue;
        for (const GraphicsConnectionItem* connection : marker.getAllConnections())
            block->checkConnectionSnapRequest(rect, connection, snaps);
    }
}

void GraphicsView::slotCopy()
{
    CopyInformation info;
    if (const WidgetView* host = getParentWidgetView())
        info.setOriginViewInfo(host->getViewData());
    Q_EMIT copyRequested(info);
}

void GraphicsView::slotPaste()
{
    if (m_isReadOnly)
        return;
    CopyInformation info;
    if (const WidgetView* host = getParentWidgetView())
        info.setDestinationViewInfo(host->getViewData());
    // The position is set only while the cursor is over the viewport, for instance not when the
    // paste comes from a menu outside it.
    if (const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos()); viewport()->rect().contains(cursor))
        info.setDestinationScenePos(QtFactory::toPoint2D(m_scene->snapToGrid(mapToScene(cursor))));
    Q_EMIT pasteRequested(info);
}

} // namespace bv
