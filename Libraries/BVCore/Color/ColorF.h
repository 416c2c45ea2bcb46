/*
 * Declares a colour whose four channels are floats and which can be written to and read from JSON.
 * It converts to the integer Color by value, while channelValueFromInt serves the way back.
 */
#pragma once

#include "BVCore/Color/DefaultColor.h"
#include "BVCore/Export.h"
#include "BVCore/Json/Serializable.h"

namespace bv {

// Only declared here: Color.h includes this header, and a return type may be incomplete in a
// declaration.
class Color;

/// An sRGB colour with channels from 0 to 1, opaque black by default. Values outside the range are kept.
class BV_CORE_EXPORT ColorF : public Serializable {
public:
    ColorF() = default;
    ColorF(float r, float g, float b, float a = 1.0f) : m_r(r), m_g(g), m_b(b), m_a(a) {}
    // The member defaults are in place before set runs, so an unknown name leaves opaque black.
    ColorF(DefaultColor color) { set(color); }

    static float channelValueFromInt(int value) { return static_cast<float>(value) / 255.0f; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    float r() const { return m_r; }
    float g() const { return m_g; }
    float b() const { return m_b; }
    float a() const { return m_a; }
    void setR(float r) { m_r = r; }
    void setG(float g) { m_g = g; }
    void setB(float b) { m_b = b; }
    void setA(float a) { m_a = a; }
    // Replaces all four channels, so leaving out alpha resets it to 1.
    void set(float r, float g, float b, float a = 1.0f) { *this = ColorF(r, g, b, a); }
    void set(DefaultColor color);

    bool operator==(const ColorF& other) const;
    bool isValid() const;

    /// Truncates toward zero.
    Color toColor() const;

private:
    friend struct json::FieldTable<ColorF>;

    float m_r = 0.0f;
    float m_g = 0.0f;
    float m_b = 0.0f;
    float m_a = 1.0f;
};

} // namespace bv
