#pragma once

#include "BVGui/GraphicsItems/GraphicsInvisibleItemCfg.h"
#include "BVWidgets/Graphics/CustomGraphicsItem.h"

namespace bv {

/// Takes up room. If its look follows its state, it shows as an ellipse while it is hovered or selected.
class BV_WIDGETS_EXPORT GraphicsInvisibleItem : public DescribedGraphicsItem<GraphicsInvisibleItemCfg> {
public:
    QSizeF getPreferredGraphicsItemSize() const override { return QtFactory::toQSize(getItemSize()); }

protected:
    const Size2DD& getItemSize() const { return description().getSize(); }
    void setItemSize(const Size2DD& size);
    void setItemSize(const QSizeF& size) { setItemSize(QtFactory::toSize2D(size)); }
    void setItemSize(double width, double height) { setItemSize(Size2DD(width, height)); }

    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;
};

} // namespace bv
