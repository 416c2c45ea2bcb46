#pragma once

#include "BVGui/Style/ColorMap.h"
#include "BVGui/Tables/TableRange.h"

#include <memory>

namespace bv {

/// A part of a table and how its cells are coloured: with one colour, or by their values through a gradient of two
/// colours or a colour map.
class BV_GUI_EXPORT ColoredTableRange : public Serializable {
public:
    /// The range of a coloured range, which is never missing. Made from a reference it is a clone; made from a pointer
    /// it is shared with the caller. Copies have a range of their own.
    class BV_GUI_EXPORT Range {
    public:
        Range() : Range(std::shared_ptr<TableRange>()) {}
        Range(const TableRange& range) : m_range(range.clone()) {}
        template <std::derived_from<TableRange> Kind>
        Range(std::shared_ptr<Kind> range) : m_range(range ? std::move(range) : makeSection())
        {}

        Range(const Range& other) : Range(*other.m_range) {}
        Range& operator=(const Range& other) { return *this = Range(other); }

        /// Moving goes on sharing, so that the source keeps a range too.
        Range(Range&& other) noexcept : m_range(other.m_range) {}
        Range& operator=(Range&& other) noexcept;

        const std::shared_ptr<TableRange>& get() const { return m_range; }

    private:
        static std::shared_ptr<TableRange> makeSection();

        std::shared_ptr<TableRange> m_range;
    };

    ColoredTableRange() = default;
    ColoredTableRange(Range range, const Color& color) : m_range(std::move(range)), m_colors(color, color) {}
    ColoredTableRange(Range range, const Color& color, double minValue, double maxValue);
    ColoredTableRange(Range range, const Color& from, const Color& to, double minValue, double maxValue);
    ColoredTableRange(Range range, const ColorMap& map, double minValue, double maxValue);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// False, leaving `color` alone, when there is a value range and the value is outside it or no number.
    bool calculateColor(double value, Color& color) const;

    /// Whether the colour depends on the value.
    bool isGradient() const { return m_hasValueRange && (m_hasColorMap || getColor() != getColorTo()); }

    const TableRange& getRange() const { return *m_range.get(); }
    std::shared_ptr<TableRange> getRangeShared() const { return m_range.get(); }
    void setRange(Range range) { m_range = std::move(range); }

    const Color& getColor() const { return m_colors.getFrom(); }
    const Color& getColorTo() const { return m_colors.getTo(); }
    const Color& getMinColor() const { return getColor(); }
    const Color& getMaxColor() const { return getColorTo(); }
    void setColor(const Color& color) { setColorGradient(color, color); }
    void setColorTo(const Color& color) { setColorGradient(getColor(), color); }
    void setColorGradient(const Color& from, const Color& to) { m_colors = {from, to}; }

    bool hasValueRange() const { return m_hasValueRange; }
    double getMinValue() const { return m_minValue; }
    double getMaxValue() const { return m_maxValue; }
    void setValueRange(double minValue, double maxValue);
    void removeValueRange() { m_hasValueRange = false; }

    bool hasColorMap() const { return m_hasColorMap; }
    const ColorMap& getColorMap() const { return m_colorMap; }
    void setColorMap(const ColorMap& map);
    void removeColorMap() { m_hasColorMap = false; }

    /// Settings that are switched off do not count.
    bool operator==(const ColoredTableRange& other) const;

private:
    Range m_range;
    OklabBlend m_colors;
    bool m_hasValueRange = false;
    double m_minValue = 0.0;
    double m_maxValue = 0.0;
    bool m_hasColorMap = false;
    ColorMap m_colorMap;
};

} // namespace bv
