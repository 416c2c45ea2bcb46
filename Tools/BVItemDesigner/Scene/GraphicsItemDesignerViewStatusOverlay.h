#pragma once

#include "BVItemDesigner/Export.h"
#include "BVWidgets/Containers/OverlayWidgetBase.h"

class QLabel;

/// The mouse position at the bottom left of the drawing view.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerViewStatusOverlay : public bv::OverlayWidgetBase {
public:
    explicit GraphicsItemDesignerViewStatusOverlay(QAbstractScrollArea* view);

    /// "Pos: 12.50; 3.00".
    void setMousePosition(const QPointF& position);
    QString getText() const;

private:
    QLabel* m_label;
};
