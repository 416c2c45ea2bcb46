#pragma once

#include "BVGui/GraphicsShapes/GraphicsFilledItemCfg.h"

namespace bv {

/// An ellipse, given by its two radii.
class BV_GUI_EXPORT GraphicsEllipseItemCfg : public GraphicsFilledItemCfg {
public:
    explicit GraphicsEllipseItemCfg(double radiusX = 5.0, double radiusY = 5.0,
                                    std::unique_ptr<Painter2D> background = nullptr)
        : GraphicsFilledItemCfg(std::move(background)), m_radiusX(radiusX), m_radiusY(radiusY)
    {}

    static std::string className() { return "GraphicsEllipseItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsEllipseItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    double getRadiusX() const { return m_radiusX; }
    void setRadiusX(double radiusX) { m_radiusX = radiusX; }
    double getRadiusY() const { return m_radiusY; }
    void setRadiusY(double radiusY) { m_radiusY = radiusY; }

private:
    friend struct json::FieldTable<GraphicsEllipseItemCfg>;

    double m_radiusX;
    double m_radiusY;
};

} // namespace bv
