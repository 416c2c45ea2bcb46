/*
 * An ellipse item described by two radii. Changing just one of them passes the other along
 * unchanged to setRadius, which also reports the resize.
 */
#pragma once

#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVWidgets/GraphicsShapes/GraphicsFilledItem.h"

namespace bv {

class BV_WIDGETS_EXPORT GraphicsEllipseItem : public GraphicsFilledItem<GraphicsEllipseItemCfg> {
public:
    double getRadiusX() const { return description().getRadiusX(); }
    double getRadiusY() const { return description().getRadiusY(); }
    void setRadius(double x, double y);
    void setRadiusX(double x) { setRadius(x, getRadiusY()); }
    void setRadiusY(double y) { setRadius(getRadiusX(), y); }

    // Diameters, not radii: radii of 5 and 3 ask for 10 by 6.
    QSizeF getPreferredGraphicsItemSize() const override { return {2.0 * getRadiusX(), 2.0 * getRadiusY()}; }

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;
};

} // namespace bv
