/*
 * Builds an item from a configuration, replaces the one shown before and zooms out around the
 * view's centre. The item itself is handed to the view; m_currentItem merely points at it and has
 * to be cleared on removal.
 */
#include "BVItemDesigner/Scene/GraphicsItemDesignerPreview.h"
#include "BVWidgets/Graphics/GraphicsItem.h"
#include "BVWidgets/Graphics/GraphicsItemFactory.h"

GraphicsItemDesignerPreview::GraphicsItemDesignerPreview(QWidget* parent) : bv::GraphicsView(parent)
{
    getGraphicsScene()->setGridFlags(bv::Grid::ShowNormalLines | bv::Grid::ShowWideLines | bv::Grid::AutoScaleGrid);
    // Room around the item, so that its outline is not cut at the view's edge.
    setSceneMargins(QMarginsF(20.0, 20.0, 20.0, 20.0));
}

void GraphicsItemDesignerPreview::updateCurrentItem(const bv::GraphicsItemCfg* config)
{
    // Null keeps the item shown so far.
    if (!config) {
        return;
    }
    if (m_currentItem) {
        removeItem(m_currentItem->getGraphicsItemUid());
        m_currentItem = nullptr;
    }
    std::unique_ptr<bv::GraphicsItem> item = bv::GraphicsItemFactory::itemFromConfig(config, false);
    if (!item) {
        return;
    }
    // Taken before the move, which empties the unique pointer.
    m_currentItem = item.get();
    addItem(std::move(item));

    fitInView(m_currentItem->getQGraphicsItem()->sceneBoundingRect(), Qt::KeepAspectRatio);
    // The centre anchor keeps the middle in place while the fitted view shrinks to a tenth; the
    // former anchor is then restored.
    const ViewportAnchor formerAnchor = transformationAnchor();
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    scale(0.1, 0.1);
    viewport()->update();
    setTransformationAnchor(formerAnchor);
    ensureViewInBounds();
}
