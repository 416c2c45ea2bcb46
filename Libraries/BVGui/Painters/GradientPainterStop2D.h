/*
 * Pairs a position with a colour as one value, which gradients keep in a list. The position is
 * stored as given, without clamping, so keeping it between 0 and 1 is up to the caller.
 */
#pragma once

#include "BVCore/Color/Color.h"
#include "BVGui/Export.h"

namespace bv {

/// A colour at a place of a gradient, which starts at 0 and ends at 1.
class BV_GUI_EXPORT GradientPainterStop2D : public Serializable {
public:
    GradientPainterStop2D() = default;
    GradientPainterStop2D(double pos, const Color& color) : m_pos(pos), m_color(color) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    double getPos() const { return m_pos; }
    void setPos(double pos) { m_pos = pos; }
    const Color& getColor() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }

    // Positions are compared exactly, so two that differ by a rounding error are unequal.
    bool operator==(const GradientPainterStop2D& other) const
    {
        return m_pos == other.m_pos && m_color == other.m_color;
    }

private:
    friend struct json::FieldTable<GradientPainterStop2D>;

    double m_pos = 0.0;
    Color m_color;
};

} // namespace bv
