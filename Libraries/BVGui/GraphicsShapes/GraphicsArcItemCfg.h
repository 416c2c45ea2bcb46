/*
 * Describes an arc by a rectangle, a start angle, a span and a pen, with a friend field table that
 * reads and writes these members as JSON. Line width and painter are parts of the pen, so
 * setLineStyle() replaces both at once.
 */
#pragma once

#include "BVCore/Geometry/Rect.h"
#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// A piece of the ellipse inside a rectangle, by default a half turn. Angles are in sixteenths of a degree.
class BV_GUI_EXPORT GraphicsArcItemCfg : public GraphicsItemCfg {
public:
    static std::string className() { return "GraphicsArcItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override { return std::make_unique<GraphicsArcItemCfg>(*this); }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const RectD& getRect() const { return m_rect; }
    void setRect(const RectD& rect) { m_rect = rect; }
    // Both two-argument forms end in the same stored rectangle, so it does not show later which
    // one was used.
    void setRect(const Point2DD& topLeft, const Point2DD& bottomRight) { m_rect = {topLeft, bottomRight}; }
    void setRect(const Point2DD& topLeft, const Size2DD& size) { m_rect = {topLeft, size}; }
    double getStartAngle() const { return m_startAngle; }
    void setStartAngle(double angle) { m_startAngle = angle; }
    double getSpanAngle() const { return m_spanAngle; }
    // Takes sixteenths of a degree, so a quarter turn is 90 * 16 = 1440. The value is neither
    // checked nor wrapped to a full turn.
    void setSpanAngle(double angle) { m_spanAngle = angle; }

    const PenFCfg& getLineStyle() const { return m_pen; }
    void setLineStyle(PenFCfg pen) { m_pen = std::move(pen); }
    double getLineWidth() const { return m_pen.getWidth(); }
    void setLineWidth(double width) { m_pen.setWidth(width); }
    const Painter2D* getPainter() const { return m_pen.getPainter(); }
    // Takes the painter over and leaves the rest of the pen as it is.
    void setPainter(std::unique_ptr<Painter2D> painter) { m_pen.setPainter(std::move(painter)); }

private:
    friend struct json::FieldTable<GraphicsArcItemCfg>;

    RectD m_rect;
    double m_startAngle = 0.0;
    // 180 degrees times 16 gives 2880, the half turn.
    double m_spanAngle = 180.0 * 16.0;
    PenFCfg m_pen;
};

} // namespace bv
