#pragma once

#include "BVGui/GraphicsShapes/GraphicsShapeItemCfg.h"
#include "BVWidgets/GraphicsShapes/GraphicsFilledItem.h"

namespace bv {

/// Drawn at the coordinates of its path. Only the path's extent counts as its size.
class BV_WIDGETS_EXPORT GraphicsShapeItem : public GraphicsFilledItem<GraphicsShapeItemCfg> {
public:
    const Path2DF& getOutlinePath() const { return description().getOutlinePath(); }
    void setOutlinePath(const Path2DF& path) { edit().setOutlinePath(path); }
    bool getFillShape() const { return description().getFillShape(); }
    void setFillShape(bool fill) { edit().setFillShape(fill); }

    QSizeF getPreferredGraphicsItemSize() const override;

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;
};

} // namespace bv
