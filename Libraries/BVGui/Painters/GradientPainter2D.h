#pragma once

#include "BVGui/Painters/GradientPainterStop2D.h"
#include "BVGui/Painters/Painter2D.h"
#include "BVGui/Types/GradientSpread.h"

#include <source_location>
#include <vector>

namespace bv {

/// The stops and the spread that all gradients have. Stops stay in the order given. The coordinates of a gradient
/// are fractions of the painted object's bounding box.
class BV_GUI_EXPORT GradientPainter2D : public Painter2D {
public:
    GradientPainter2D() = default;
    explicit GradientPainter2D(std::vector<GradientPainterStop2D> stops) : m_stops(std::move(stops)) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws std::runtime_error when the spread is missing or unknown.
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// The colour of the first stop.
    Color getDefaultColor() const override { return m_stops.empty() ? Color() : m_stops.front().getColor(); }
    bool isEqualTo(const Painter2D* other) const override;

    const std::vector<GradientPainterStop2D>& getStops() const { return m_stops; }
    void setStops(std::vector<GradientPainterStop2D> stops) { m_stops = std::move(stops); }
    void addStop(const GradientPainterStop2D& stop) { m_stops.push_back(stop); }
    void addStop(double pos, const Color& color) { m_stops.emplace_back(pos, color); }
    void addStops(std::vector<GradientPainterStop2D> stops)
    {
        m_stops.insert(m_stops.end(), stops.begin(), stops.end());
    }

    GradientSpread getSpread() const { return m_spread; }
    void setSpread(GradientSpread spread) { m_spread = spread; }

protected:
    void addStopsAndSpreadToQss(std::string& qss) const;
    void addStopsToCss(std::string& css) const;
    std::string getCssGradientType(const std::string& plain, const std::string& repeating) const;

    /// Ends the gradient's opening tag with the spread and appends the stops.
    void addStopsAndSpreadToSvg(std::string& svg, std::source_location caller = std::source_location::current()) const;

    /// ` name="value"`
    static std::string toSvgAttribute(const std::string& name, double value);

private:
    friend struct json::FieldTable<GradientPainter2D>;

    std::vector<GradientPainterStop2D> m_stops;
    GradientSpread m_spread = GradientSpread::Pad;
};

} // namespace bv
