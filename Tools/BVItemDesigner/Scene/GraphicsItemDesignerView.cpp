/*
 * Links the designer's scene to the rest of the tool. Mouse positions from the scene and the
 * escape key go to the draw handler, if one is set, and the scene's selection goes to the
 * navigation as item names. The item area is fitted on the first show and on later resizes. Draw
 * mode is a state of the scene that has to match the view's drag mode, so switch it through the
 * view.
 */
#include "BVItemDesigner/Scene/GraphicsItemDesignerView.h"
#include "BVItemDesigner/Designer/GraphicsItemDesigner.h"
#include "BVItemDesigner/Designer/GraphicsItemDesignerDrawHandler.h"
#include "BVItemDesigner/Navigation/GraphicsItemDesignerNavigation.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerScene.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerViewStatusOverlay.h"
#include "BVWidgets/Graphics/GraphicsItem.h"

#include <QKeyEvent>

GraphicsItemDesignerView::GraphicsItemDesignerView(GraphicsItemDesigner* designer, QWidget* parent)
    : bv::GraphicsView(parent), m_designer(designer)
{
    // Designed shapes are never joined by connections.
    setGraphicsViewFlags(bv::GraphicsView::IgnoreConnectionByUser);
    auto scene = std::make_unique<GraphicsItemDesignerScene>(this);
    // Taken before the scene is handed over, which empties the unique pointer.
    m_scene = scene.get();
    setGraphicsScene(std::move(scene));
    setSceneMargins(QMarginsF(50.0, 50.0, 50.0, 50.0));
    setGraphicsSceneRect(-5.0, -5.0, 810.0, 610.0);
    m_statusOverlay = new GraphicsItemDesignerViewStatusOverlay(this);
    connect(m_scene, &bv::GraphicsScene::selectionChangeFinished, this,
            &GraphicsItemDesignerView::slotSceneSelectionChanged);
    // Moves must arrive without a pressed button too, for the overlay's position and the draw
    // handler.
    setMouseTracking(true);
    setDragMode(QGraphicsView::RubberBandDrag);
    // The grid's lines follow the exposed rectangle, so the background is always painted whole.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

void GraphicsItemDesignerView::showEvent(QShowEvent* event)
{
    bv::GraphicsView::showEvent(event);
    // Fitted before the view had its size, the area would be shown tiny.
    if (!m_shownOnce) {
        m_shownOnce = true;
        fitItemArea();
    }
}

void GraphicsItemDesignerView::resizeEvent(QResizeEvent* event)
{
    bv::GraphicsView::resizeEvent(event);
    // Resizes before the first show are skipped, since showEvent does the first fit.
    if (m_shownOnce) {
        fitItemArea();
    }
}

void GraphicsItemDesignerView::fitItemArea()
{
    // An area of 300 by 200 with margins of 50 is fitted as 400 by 300, starting at (-50, -50).
    fitInView(QRectF(QPointF(0.0, 0.0), m_scene->getItemSize()).marginsAdded(getSceneMargins()), Qt::KeepAspectRatio);
}

void GraphicsItemDesignerView::enableDrawMode()
{
    m_scene->enableDrawMode();
    // Otherwise a press meant for drawing would also start a rubber band.
    setDragMode(QGraphicsView::NoDrag);
    // Key events go to the focused widget, so Escape could not cancel a drawing without this.
    setFocus(Qt::OtherFocusReason);
}

void GraphicsItemDesignerView::disableDrawMode()
{
    m_scene->disableDrawMode();
    setDragMode(QGraphicsView::RubberBandDrag);
}

void GraphicsItemDesignerView::sceneMousePressed(const QPointF& position)
{
    if (m_drawHandler) {
        m_drawHandler->positionClicked(position);
    }
}

void GraphicsItemDesignerView::sceneMouseMoved(const QPointF& position)
{
    m_statusOverlay->setMousePosition(position);
    if (m_drawHandler) {
        m_drawHandler->positionMoved(position);
    }
}

QSizeF GraphicsItemDesignerView::getItemSize() const
{
    return m_scene->getItemSize();
}

void GraphicsItemDesignerView::setItemSize(const QSizeF& size)
{
    // The scene takes the size first, so the reset and the repaint come after the area has
    // changed.
    m_scene->setItemSize(size);
    resetView();
    viewport()->update();
}

void GraphicsItemDesignerView::keyPressEvent(QKeyEvent* event)
{
    // The base class sees every key first, Escape included.
    bv::GraphicsView::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape && m_drawHandler) {
        m_drawHandler->escapePressed();
    }
}

void GraphicsItemDesignerView::slotSceneSelectionChanged()
{
    // Changes made while reporting is suspended are not sent later by this slot.
    if (m_selectionReportingSuspended) {
        return;
    }
    QStringList names;
    for (const bv::GraphicsItem* item : getSelectedGraphicsItems()) {
        names.append(QString::fromStdString(item->getGraphicsItemName()));
    }
    // An empty selection is passed on as well, as an empty list.
    m_designer->getNavigation()->setCurrentSelection(names);
}
