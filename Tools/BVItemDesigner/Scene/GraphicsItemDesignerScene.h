#pragma once

#include "BVItemDesigner/Export.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"

#include <QImage>
#include <QSizeF>

class GraphicsItemDesignerImageExportConfig;
class GraphicsItemDesignerView;

/// The drawing area of the designer: a bounded item area from (0, 0) with a grid, over which clicks go to the draw
/// handler while a shape is being drawn.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerScene : public bv::GraphicsScene {
    Q_OBJECT

public:
    explicit GraphicsItemDesignerScene(GraphicsItemDesignerView* view);

    void enableDrawMode() { m_drawMode = 1; }
    void disableDrawMode() { m_drawMode = 0; }
    bool isDrawMode() const { return m_drawMode == 1; }

    /// Also sets the view's scene rectangle, in whole units.
    void setItemSize(const QSizeF& size);
    const QSizeF& getItemSize() const { return m_itemSize; }

    /// Moves an item back inside the item area; one that cannot fit is reported.
    void constrainItemToScene(QGraphicsItem* item);

    /// The items with the margins around them, one pixel per unit on a transparent ground; null when there is nothing.
    QImage exportAsImage(const GraphicsItemDesignerImageExportConfig& config);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    GraphicsItemDesignerView* m_view;
    int m_drawMode = 0;
    QSizeF m_itemSize{300.0, 200.0};
    /// While an image is rendered the background is the grid alone, if it is shown.
    bool m_rendering = false;
};
