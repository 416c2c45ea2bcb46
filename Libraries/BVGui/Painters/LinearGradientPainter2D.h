/*
 * A gradient whose geometry is two points in fractions of the bounding box, so one painter fits
 * objects of different sizes. The constructors are inherited and set at most the stops; the points
 * keep their defaults until the setters or JSON change them.
 */
#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVGui/Painters/GradientPainter2D.h"

namespace bv {

/// A gradient along a line, by default from the top-left to the bottom-right corner.
class BV_GUI_EXPORT LinearGradientPainter2D : public GradientPainter2D {
public:
    // Stored with the gradient and used to find this class again, so it has to stay the same for
    // existing JSON.
    static constexpr const char* factoryKey = "BV_P2DLGrad";

    using GradientPainter2D::GradientPainter2D;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    std::string getFactoryKey() const override { return factoryKey; }
    std::unique_ptr<Painter2D> createCopy() const override { return std::make_unique<LinearGradientPainter2D>(*this); }
    std::string generateCss() const override;
    std::string generateQss() const override;
    std::string generateSvgColorString(const std::string& id) const override;
    bool isEqualTo(const Painter2D* other) const override;

    const Point2DD& getStart() const { return m_start; }
    void setStart(const Point2DD& start) { m_start = start; }
    const Point2DD& getFinalStop() const { return m_finalStop; }
    void setFinalStop(const Point2DD& finalStop) { m_finalStop = finalStop; }

private:
    friend struct json::FieldTable<LinearGradientPainter2D>;

    Point2DD m_start;
    Point2DD m_finalStop{1.0, 1.0};
};

} // namespace bv
