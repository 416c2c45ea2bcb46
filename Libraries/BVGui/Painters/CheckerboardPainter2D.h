#pragma once

#include "BVCore/Geometry/Size2D.h"
#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/Painters/Painter2D.h"

namespace bv {

/// Cells that alternate between two painters, by default light grey and transparent. Style sheets and SVG paint
/// servers cannot express this, so the generators warn and answer for the primary painter.
class BV_GUI_EXPORT CheckerboardPainter2D : public Painter2D {
public:
    static constexpr const char* factoryKey = "BV_P2DCheck";

    CheckerboardPainter2D() : CheckerboardPainter2D(DefaultColor::LightGray, DefaultColor::Transparent) {}
    CheckerboardPainter2D(const Color& primary, const Color& secondary, const Size2D& cellSize = {10, 10});
    CheckerboardPainter2D(std::unique_ptr<Painter2D> primary, std::unique_ptr<Painter2D> secondary,
                          const Size2D& cellSize = {10, 10});

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    std::string getFactoryKey() const override { return factoryKey; }
    std::unique_ptr<Painter2D> createCopy() const override { return std::make_unique<CheckerboardPainter2D>(*this); }
    std::string generateCss() const override;
    std::string generateQss() const override;
    std::string generateSvgColorString(const std::string& id) const override;
    Color getDefaultColor() const override { return m_primary->getDefaultColor(); }
    bool isEqualTo(const Painter2D* other) const override;

    /// The painters are never null: given null, the setters keep the current one.
    const Painter2D* getPrimaryPainter() const { return m_primary.get(); }
    const Painter2D* getSecondaryPainter() const { return m_secondary.get(); }
    void setPrimaryPainter(std::unique_ptr<Painter2D> painter);
    void setSecondaryPainter(std::unique_ptr<Painter2D> painter);

    const Size2D& getCellSize() const { return m_cellSize; }
    void setCellSize(const Size2D& size) { m_cellSize = size; }
    void setCellSize(int width, int height) { m_cellSize = {width, height}; }
    void setCellSize(int edge) { setCellSize(edge, edge); }

private:
    friend struct json::FieldTable<CheckerboardPainter2D>;

    ClonePtr<Painter2D> m_primary;
    ClonePtr<Painter2D> m_secondary;
    Size2D m_cellSize;
};

} // namespace bv
