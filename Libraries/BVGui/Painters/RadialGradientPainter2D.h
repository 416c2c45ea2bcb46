/*
 * Holds the settings of a radial gradient: a centre circle and a focal circle, added to what
 * GradientPainter2D keeps. Clients change them through the setters, and the overrides turn the
 * painter into JSON, style sheet and SVG text, or compare and copy it through the Painter2D
 * interface. Whether a focal point exists is a flag of its own, because a default Point2DD can't
 * be told from a point that was chosen.
 */
#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVGui/Painters/GradientPainter2D.h"

namespace bv {

/// A gradient around a centre, optionally seen from a separate focal point.
class BV_GUI_EXPORT RadialGradientPainter2D : public GradientPainter2D {
public:
    static constexpr const char* factoryKey = "BV_P2DRGrad";

    using GradientPainter2D::GradientPainter2D;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    std::string getFactoryKey() const override { return factoryKey; }
    std::unique_ptr<Painter2D> createCopy() const override { return std::make_unique<RadialGradientPainter2D>(*this); }
    std::string generateCss() const override;
    std::string generateQss() const override;
    std::string generateSvgColorString(const std::string& id) const override;
    bool isEqualTo(const Painter2D* other) const override;

    const Point2DD& getCenterPoint() const { return m_centerPoint; }
    void setCenterPoint(const Point2DD& point) { m_centerPoint = point; }
    double getCenterRadius() const { return m_centerRadius; }
    void setCenterRadius(double radius) { m_centerRadius = radius; }

    bool isFocalPointSet() const { return m_isFocalPointSet; }
    const Point2DD& getFocalPoint() const { return m_focalPoint; }
    void setFocalPoint(const Point2DD& point);

    /// Counts only once a focal point is set.
    double getFocalRadius() const { return m_focalRadius; }
    // Leaves m_isFocalPointSet alone, so giving a radius doesn't by itself bring a focal point
    // into being.
    void setFocalRadius(double radius) { m_focalRadius = radius; }

private:
    friend struct json::FieldTable<RadialGradientPainter2D>;

    Point2DD m_centerPoint;
    double m_centerRadius = 1.0;
    Point2DD m_focalPoint;
    double m_focalRadius = 1.0;
    // Ask this before using m_focalPoint or m_focalRadius, which hold values even when it is
    // false.
    bool m_isFocalPointSet = false;
};

} // namespace bv
