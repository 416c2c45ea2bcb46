#pragma once

#include "BVItemDesigner/Export.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

class GraphicsItemDesigner;
class GraphicsItemDesignerDrawHandler;
class GraphicsItemDesignerScene;
class GraphicsItemDesignerViewStatusOverlay;

/// The designer's drawing view: it passes clicks, moves and Escape to the draw handler, shows the mouse position and
/// tells the explorer what is selected in the scene.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerView : public bv::GraphicsView {
    Q_OBJECT

public:
    explicit GraphicsItemDesignerView(GraphicsItemDesigner* designer, QWidget* parent = nullptr);

    GraphicsItemDesignerScene* getDesignerScene() const { return m_scene; }
    void setDrawHandler(GraphicsItemDesignerDrawHandler* handler) { m_drawHandler = handler; }

    void enableDrawMode();
    void disableDrawMode();
    void sceneMousePressed(const QPointF& position);
    void sceneMouseMoved(const QPointF& position);

    QSizeF getItemSize() const;
    void setItemSize(const QSizeF& size);

    /// While suspended, a selection in the scene is not reported to the explorer.
    void setSelectionReportingSuspended(bool suspended) { m_selectionReportingSuspended = suspended; }

    /// Shows the whole item area with the scene margins around it.
    void fitItemArea();

public Q_SLOTS:
    void slotSceneSelectionChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_selectionReportingSuspended = false;
    bool m_shownOnce = false;
    GraphicsItemDesigner* m_designer;
    GraphicsItemDesignerViewStatusOverlay* m_statusOverlay = nullptr;
    GraphicsItemDesignerScene* m_scene = nullptr;
    GraphicsItemDesignerDrawHandler* m_drawHandler = nullptr;
};
