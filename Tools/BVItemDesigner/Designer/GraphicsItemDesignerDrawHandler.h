#pragma once

#include "BVItemDesigner/Export.h"

#include <QObject>
#include <QPointF>

#include <cstdint>
#include <memory>

class GraphicsItemDesignerInfoOverlay;
class GraphicsItemDesignerItemBase;
class GraphicsItemDesignerView;

/// Turns clicks on the drawing view into a new item: the item is shown from the first click, gets a point per click,
/// lets its last point follow the mouse, and is reported completed or cancelled. Also counts the designer's UIDs.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerDrawHandler : public QObject {
    Q_OBJECT

public:
    enum DrawMode : int32_t {
        NoMode = 0,
        Line = 1,
        Square = 2,
        Rect = 3,
        Circle = 4,
        Ellipse = 5,
        Arc = 6,
        Triangle = 7,
        Polygon = 8,
        Shape = 9,
        Text = 10,
    };

    explicit GraphicsItemDesignerDrawHandler(GraphicsItemDesignerView* view);
    ~GraphicsItemDesignerDrawHandler() override;

    void startDraw(DrawMode mode);
    /// The drawn item, which stays in the view, or null when it cannot be kept (then it is removed).
    GraphicsItemDesignerItemBase* stopDraw();
    void cancelDraw();

    void positionClicked(const QPointF& position);
    void positionMoved(const QPointF& position);
    /// Ends the drawing: the item is kept when it can be, else cancelled. A mode without an item is cancelled.
    void escapePressed();

    QString modeString() const;
    /// Inside the item area, snapped to the grid.
    QPointF constrainPosition(const QPointF& position) const;

    uint64_t nextUid() { return ++m_uidCounter; }
    uint64_t getUidCounter() const { return m_uidCounter; }
    void resetUidCounter() { m_uidCounter = 0; }

    DrawMode getMode() const { return m_mode; }
    GraphicsItemDesignerItemBase* getCurrentItem() const { return m_currentItem; }
    GraphicsItemDesignerInfoOverlay* getInfoOverlay() const { return m_overlay.get(); }

Q_SIGNALS:
    void drawCompleted();
    void drawCancelled();

private:
    void createPreviewItem();
    /// Leaves draw mode; the current item is forgotten, not removed.
    GraphicsItemDesignerItemBase* leaveDrawMode();

    uint64_t m_uidCounter = 0;
    DrawMode m_mode = NoMode;
    GraphicsItemDesignerView* m_view;
    std::unique_ptr<GraphicsItemDesignerInfoOverlay> m_overlay;
    GraphicsItemDesignerItemBase* m_currentItem = nullptr;
};
