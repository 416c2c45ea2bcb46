/*
 * Item for an arc given by a rectangle, a start angle, a span angle and a pen. The getters read
 * from description() and the setters write through edit(), so this class keeps no values of its
 * own.
 */
#pragma once

#include "BVGui/GraphicsShapes/GraphicsArcItemCfg.h"
#include "BVWidgets/Graphics/CustomGraphicsItem.h"

namespace bv {

/// Drawn into its own rectangle, wherever that lies. Angles are in sixteenths of a degree.
class BV_WIDGETS_EXPORT GraphicsArcItem : public DescribedGraphicsItem<GraphicsArcItemCfg> {
public:
    const RectD& getArcRect() const { return description().getRect(); }
    void setArcRect(const RectD& rect) { edit().setRect(rect); }
    void setArcRect(const QRectF& rect) { setArcRect(QtFactory::toRect(rect)); }
    double getStartAngle() const { return description().getStartAngle(); }
    // A quarter turn is 1440, which is 90 times 16.
    void setStartAngle(double angle) { edit().setStartAngle(angle); }
    double getSpanAngle() const { return description().getSpanAngle(); }
    void setSpanAngle(double angle) { edit().setSpanAngle(angle); }
    const PenFCfg& getLineStyle() const { return description().getLineStyle(); }
    void setLineStyle(const PenFCfg& pen) { edit().setLineStyle(pen); }

    // The whole rectangle counts, however short the arc: one at (10, 20) that is 30 wide and 40
    // high gives 30 by 40.
    QSizeF getPreferredGraphicsItemSize() const override { return QtFactory::toQRect(getArcRect()).size(); }
    QMarginsF getOutlineMargins() const override { return marginsOfPen(getLineStyle()); }

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;
};

} // namespace bv
