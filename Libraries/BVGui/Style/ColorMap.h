#pragma once

#include "BVGui/Style/OklabBlend.h"

#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// A colour at a place of a ColorMap, between 0 and 1.
struct ColorStop {
    float position = 0.0f;
    Color color;

    bool operator==(const ColorStop&) const = default;
};

enum class ColorMapPreset { Custom, Viridis, Plasma, Turbo, CoolWarm, OkabeIto, TolVibrant, Rainbow };

BV_GUI_EXPORT std::string toString(ColorMapPreset preset);

/// Any unknown text is `Custom`.
BV_GUI_EXPORT ColorMapPreset stringToColorMapPreset(std::string_view text);

/// Turns a number between 0 and 1 into a colour. The stops are kept sorted; changing them makes the map `Custom`.
class BV_GUI_EXPORT ColorMap : public Serializable {
public:
    static ColorMap createPreset(ColorMapPreset preset) { return ColorMap(preset); }

    ColorMap() : ColorMap(ColorMapPreset::Viridis) {}
    explicit ColorMap(ColorMapPreset preset) { setPreset(preset); }
    ColorMap(std::string name, std::vector<ColorStop> stops,
             ColorInterpolationSpace space = ColorInterpolationSpace::Oklab);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Values beyond the outer stops take their colours, and NaN takes the last. Opaque black without stops.
    Color getColor(float value) const;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    ColorMapPreset getPreset() const { return m_preset; }

    /// Also takes the preset's name and blends in Oklab.
    void setPreset(ColorMapPreset preset);

    ColorInterpolationSpace getInterpolationSpace() const { return m_space; }
    void setInterpolationSpace(ColorInterpolationSpace space) { m_space = space; }

    const std::vector<ColorStop>& getStops() const { return m_stops; }
    void setStops(std::vector<ColorStop> stops);
    void clearStops() { setStops({}); }

    /// Limits the position to the range from 0 to 1.
    void addStop(float position, const Color& color);

    bool operator==(const ColorMap& other) const;

private:
    friend struct json::FieldTable<ColorMap>;

    void sortStops();

    std::string m_name;
    ColorMapPreset m_preset = ColorMapPreset::Custom;
    ColorInterpolationSpace m_space = ColorInterpolationSpace::Oklab;
    std::vector<ColorStop> m_stops;
    std::vector<OklabBlend> m_blends; ///< From each stop to the next.
};

} // namespace bv
