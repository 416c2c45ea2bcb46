#pragma once

#include "BVItemDesigner/Export.h"
#include "BVWidgets/Containers/OverlayWidgetBase.h"

class QLabel;

/// The line at the top of the drawing view that says what is being drawn and how to end it.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerInfoOverlay : public bv::OverlayWidgetBase {
public:
    GraphicsItemDesignerInfoOverlay(const QString& text, QWidget* overlaidWidget, const QMargins& margins);

    QString getText() const;

private:
    QLabel* m_label;
};
