#pragma once

#include "BVGui/GraphicsShapes/GraphicsDecoratedLineItemCfg.h"
#include "BVWidgets/GraphicsShapes/GraphicsDecoration.h"
#include "BVWidgets/GraphicsShapes/GraphicsLineItem.h"

namespace bv {

/// A line with a symbol at each end, whose tip lies on that end.
class BV_WIDGETS_EXPORT GraphicsDecoratedLineItem : public GraphicsLineItem {
public:
    bool setupFromConfig(const GraphicsItemCfg* config) override;

    /// These change what is drawn, not the description.
    void setFromDecoration(const GraphicsDecorationCfg& decoration);
    void setToDecoration(const GraphicsDecorationCfg& decoration);

    QSizeF getPreferredGraphicsItemSize() const override;
    QMarginsF getOutlineMargins() const override;

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;

private:
    GraphicsDecoration m_from;
    GraphicsDecoration m_to;
};

} // namespace bv
