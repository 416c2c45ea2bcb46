#pragma once

#include "BVGui/Painters/Painter2D.h"
#include "BVGui/Style/ColorStyleValueEntry.h"

namespace bv {

/// Stands for an entry of the client's active colour style. Only the client can resolve it, so the generators log an
/// error and return a placeholder that names the entry.
class BV_GUI_EXPORT StyleRefPainter2D : public Painter2D {
public:
    static constexpr const char* factoryKey = "BV_P2DStyR";

    explicit StyleRefPainter2D(ColorStyleValueEntry key = ColorStyleValueEntry::WidgetBackground) : m_key(key) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    std::string getFactoryKey() const override { return factoryKey; }
    std::unique_ptr<Painter2D> createCopy() const override { return std::make_unique<StyleRefPainter2D>(*this); }
    std::string generateCss() const override;
    std::string generateQss() const override;
    std::string generateSvgColorString(const std::string& id) const override;
    Color getDefaultColor() const override { return {}; }
    bool isEqualTo(const Painter2D* other) const override;

    ColorStyleValueEntry getReferenceKey() const { return m_key; }
    void setReferenceKey(ColorStyleValueEntry key) { m_key = key; }

private:
    friend struct json::FieldTable<StyleRefPainter2D>;

    std::string getPlaceholder() const;

    ColorStyleValueEntry m_key;
};

} // namespace bv
