#pragma once

#include "BVCore/Color/ColorF.h"

namespace bv {

/// Where two colours are mixed. "Short" and "Long" name the arc of the hue circle; Oklch takes the short one.
enum class ColorInterpolationSpace : int32_t { RGB, HSVShort, HSVLong, Oklab, Oklch };

/// An sRGB colour with channels from 0 to 255, opaque black by default. Values outside the range are kept; only the
/// conversions from other colour spaces clamp. Hues are in degrees.
class BV_CORE_EXPORT Color : public Serializable {
public:
    Color() = default;
    Color(int r, int g, int b, int a = 255) : m_r(r), m_g(g), m_b(b), m_a(a) {}
    Color(DefaultColor color) { set(color); }

    /// Truncates toward zero.
    static int channelValueFromFloat(float value) { return static_cast<int>(value * 255.0f); }

    static Color fromHsl(float hue, float saturation, float lightness, int alpha = 255);
    static Color fromHsv(float hue, float saturation, float value, int alpha = 255);
    static Color fromOklab(float lightness, float a, float b, int alpha = 255);
    static Color fromOklch(float lightness, float chroma, float hue, int alpha = 255);

    /// Exactly `first` up to t = 0 and exactly `second` from t = 1 on.
    static Color interpolate(const Color& first, const Color& second, float t, ColorInterpolationSpace space);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    int r() const { return m_r; }
    int g() const { return m_g; }
    int b() const { return m_b; }
    int a() const { return m_a; }
    void setR(int r) { m_r = r; }
    void setG(int g) { m_g = g; }
    void setB(int b) { m_b = b; }
    void setA(int a) { m_a = a; }
    void set(int r, int g, int b, int a = 255) { *this = Color(r, g, b, a); }
    void set(DefaultColor color);

    bool operator==(const Color& other) const;
    bool isValid() const;

    ColorF toColorF() const;
    void toHsl(float& hue, float& saturation, float& lightness) const;
    void toHsv(float& hue, float& saturation, float& value) const;
    void toOklab(float& lightness, float& a, float& b) const;
    void toOklch(float& lightness, float& chroma, float& hue) const;

    /// As WCAG 2 defines them. Alpha does not count.
    double relativeLuminance() const;
    double contrastRatio(const Color& other) const;

    /// Black or white, whichever reads better on this colour.
    Color getContrastingTextColor() const;

    Color interpolate(const Color& other, float t, ColorInterpolationSpace space) const
    {
        return interpolate(*this, other, t, space);
    }

private:
    friend struct json::FieldTable<Color>;

    int m_r = 0;
    int m_g = 0;
    int m_b = 0;
    int m_a = 255;
};

} // namespace bv
