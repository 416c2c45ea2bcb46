/*
 * Describes a line by its width, dash pattern, cap, join and an owned painter that supplies the
 * colour. The int and double variants share this template and convert into each other with
 * toPenCfg and toPenFCfg. Painters are handed in and taken out as unique_ptr, so it is always
 * clear who owns one.
 */
#pragma once

#include "BVGui/Drawing/LineStyle.h"
#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/Painters/Painter2D.h"
#include "BVGui/Style/ColorStyleValueEntry.h"

namespace bv {

// Declared ahead of the class so that the aliases exist when its conversion methods name them as
// return types.
template <typename Width>
class BasicPenCfg;

using PenCfg = BasicPenCfg<int>;
using PenFCfg = BasicPenCfg<double>;

/// How a line or an outline is drawn. The painter may be null, as it is by default.
template <typename Width>
class BV_GUI_EXPORT BasicPenCfg : public Serializable {
public:
    BasicPenCfg() = default;
    explicit BasicPenCfg(const Color& color) { setColor(color); }
    explicit BasicPenCfg(std::unique_ptr<Painter2D> painter) : m_painter(std::move(painter)) {}
    BasicPenCfg(Width width, const Color& color) : m_width(width) { setColor(color); }
    BasicPenCfg(Width width, ColorStyleValueEntry color) : m_width(width) { setColor(color); }
    // A null painter is accepted here, and withWidth relies on that when it converts a pen without
    // one.
    BasicPenCfg(Width width, std::unique_ptr<Painter2D> painter) : m_painter(std::move(painter)), m_width(width) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    Width getWidth() const { return m_width; }
    void setWidth(Width width) { m_width = width; }
    LineStyle getStyle() const { return m_style; }
    void setStyle(LineStyle style) { m_style = style; }
    LineCapStyle getCap() const { return m_cap; }
    void setCap(LineCapStyle cap) { m_cap = cap; }
    LineJoinStyle getJoinStyle() const { return m_join; }
    void setJoinStyle(LineJoinStyle join) { m_join = join; }

    // The pen keeps ownership. The pointer must not be used after setColor, setPainter or an
    // assignment has replaced the painter.
    const Painter2D* getPainter() const { return m_painter.get(); }
    void setPainter(std::unique_ptr<Painter2D> painter) { m_painter = std::move(painter); }
    // Ownership passes to the caller.
    std::unique_ptr<Painter2D> takePainter() { return m_painter.take(); }

    /// Replace the painter by a fill, or by a reference into the colour style.
    void setColor(const Color& color);
    void setColor(ColorStyleValueEntry color);

    /// Truncates the width toward zero.
    PenCfg toPenCfg() const;
    PenFCfg toPenFCfg() const;

    bool operator==(const BasicPenCfg& other) const;

private:
    friend struct json::FieldTable<BasicPenCfg>;

    template <typename OtherWidth>
    BasicPenCfg<OtherWidth> withWidth(OtherWidth width) const;

    // A unique_ptr here would make pens impossible to copy, and borders and grids copy them in
    // their setters.
    ClonePtr<Painter2D> m_painter;
    // The template argument deals with the width alone, so the members below are the same for both
    // variants.
    Width m_width = 1;
    LineStyle m_style = LineStyle::Solid;
    LineCapStyle m_cap = LineCapStyle::Square;
    LineJoinStyle m_join = LineJoinStyle::Bevel;
};

extern template class BasicPenCfg<int>;
extern template class BasicPenCfg<double>;

} // namespace bv
