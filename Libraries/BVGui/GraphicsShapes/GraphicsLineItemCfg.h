#pragma once

#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// A straight line.
class BV_GUI_EXPORT GraphicsLineItemCfg : public GraphicsItemCfg {
public:
    static std::string className() { return "GraphicsLineItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsLineItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const Point2DD& getFrom() const { return m_from; }
    void setFrom(const Point2DD& from) { m_from = from; }
    void setFrom(double x, double y) { m_from = {x, y}; }
    const Point2DD& getTo() const { return m_to; }
    void setTo(const Point2DD& to) { m_to = to; }
    void setTo(double x, double y) { m_to = {x, y}; }

    const PenFCfg& getLineStyle() const { return m_pen; }
    void setLineStyle(PenFCfg pen) { m_pen = std::move(pen); }
    double getWidth() const { return m_pen.getWidth(); }
    void setWidth(double width) { m_pen.setWidth(width); }
    const Painter2D* getPainter() const { return m_pen.getPainter(); }
    void setPainter(std::unique_ptr<Painter2D> painter) { m_pen.setPainter(std::move(painter)); }

private:
    friend struct json::FieldTable<GraphicsLineItemCfg>;

    Point2DD m_from;
    Point2DD m_to;
    PenFCfg m_pen;
};

} // namespace bv
