/*
 * Shared base for shapes with an outline pen and a background painter. A derived class builds its
 * path in paintCustomItem and hands it to drawFigure, which sets pen and brush before drawing.
 */
#pragma once

#include "BVWidgets/Graphics/CustomGraphicsItem.h"

#include <QPainter>

namespace bv {

/// A figure with an outline and a background.
template <typename Cfg>
class BV_WIDGETS_EXPORT GraphicsFilledItem : public DescribedGraphicsItem<Cfg> {
public:
    // The base depends on Cfg, so its members are found only through this->.
    const PenFCfg& getOutline() const { return this->description().getOutline(); }
    void setOutline(const PenFCfg& pen) { this->edit().setOutline(pen); }
    const Painter2D* getBackgroundPainter() const { return this->description().getBackgroundPainter(); }
    void setBackgroundPainter(std::unique_ptr<Painter2D> painter)
    {
        this->edit().setBackgroundPainter(std::move(painter));
    }

    QMarginsF getOutlineMargins() const override { return this->marginsOfPen(getOutline()); }

protected:
    void drawFigure(QPainter* painter, const QPainterPath& path, bool filled = true) const
    {
        painter->setPen(this->createStatePen(getOutline()));
        // A default QBrush paints nothing, which leaves just the outline.
        painter->setBrush(filled ? QtFactory::toQBrush(getBackgroundPainter()) : QBrush());
        painter->drawPath(path);
    }
};

} // namespace bv
