#pragma once

#include "BVGui/GraphicsShapes/GraphicsFilledItemCfg.h"

namespace bv {

/// A polygon through a list of points. Its background is drawn only when it is set to be filled.
class BV_GUI_EXPORT GraphicsPolygonItemCfg : public GraphicsFilledItemCfg {
public:
    static std::string className() { return "GraphicsPolygonItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsPolygonItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    std::list<Point2DD>& getPoints() { return m_points; }
    const std::list<Point2DD>& getPoints() const { return m_points; }
    void setPoints(std::list<Point2DD> points) { m_points = std::move(points); }
    void addPoint(const Point2DD& point) { m_points.push_back(point); }
    bool getFillPolygon() const { return m_fill; }
    void setFillPolygon(bool fill) { m_fill = fill; }

private:
    friend struct json::FieldTable<GraphicsPolygonItemCfg>;

    std::list<Point2DD> m_points;
    bool m_fill = false;
};

} // namespace bv
