/*
 * A painter whose whole state is one colour, which is also its answer where a single colour is
 * asked for. Painter2DContainer falls back on a default-built one, so a change to the default
 * colour also changes what an empty container writes.
 */
#pragma once

#include "BVGui/Painters/Painter2D.h"

namespace bv {

/// Paints with one colour, opaque black by default.
class BV_GUI_EXPORT FillPainter2D : public Painter2D {
public:
    // Written into the JSON and looked up when a painter is rebuilt. If it changes, fills stored
    // under the old key are no longer recognised.
    static constexpr const char* factoryKey = "BV_P2DFill";

    FillPainter2D() = default;
    explicit FillPainter2D(const Color& color) : m_color(color) {}
    FillPainter2D(int red, int green, int blue, int alpha = 255) : m_color(red, green, blue, alpha) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    std::string getFactoryKey() const override { return factoryKey; }
    std::unique_ptr<Painter2D> createCopy() const override { return std::make_unique<FillPainter2D>(*this); }
    std::string generateCss() const override;
    std::string generateQss() const override;
    std::string generateSvgColorString(const std::string& id) const override;
    Color getDefaultColor() const override { return m_color; }
    bool isEqualTo(const Painter2D* other) const override;

    const Color& getColor() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }

private:
    friend struct json::FieldTable<FillPainter2D>;

    Color m_color;
};

} // namespace bv
