#pragma once

#include "BVGui/GraphicsShapes/GraphicsDecorationCfg.h"
#include "BVWidgets/Export.h"

#include <QPainterPath>

namespace bv {

/// Draws the symbol at one end of a line.
class BV_WIDGETS_EXPORT GraphicsDecoration {
public:
    const GraphicsDecorationCfg& getConfiguration() const { return m_config; }
    void setConfiguration(const GraphicsDecorationCfg& config) { m_config = config; }

    /// Around the origin. Pointed symbols point towards -x.
    QPainterPath createDecorationPath() const;

    /// Centred on the position, and turned clockwise by the angle in degrees.
    void paintDecoration(QPainter* painter, const QPointF& position, double angle) const;

private:
    bool isDecorationFilled() const;

    GraphicsDecorationCfg m_config;
};

} // namespace bv
