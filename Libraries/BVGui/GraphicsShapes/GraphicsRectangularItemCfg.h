#pragma once

#include "BVGui/GraphicsShapes/GraphicsFilledItemCfg.h"

namespace bv {

/// A rectangle, whose corners may be rounded by a radius in scene units.
class BV_GUI_EXPORT GraphicsRectangularItemCfg : public GraphicsFilledItemCfg {
public:
    explicit GraphicsRectangularItemCfg(std::unique_ptr<Painter2D> background = nullptr, int cornerRadius = 0)
        : GraphicsFilledItemCfg(std::move(background)), m_cornerRadius(cornerRadius)
    {}

    static std::string className() { return "GraphicsRectangularItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsRectangularItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const Size2DD& getSize() const { return m_size; }
    void setSize(const Size2DD& size) { m_size = size; }
    int getCornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int radius) { m_cornerRadius = radius; }

private:
    friend struct json::FieldTable<GraphicsRectangularItemCfg>;

    int m_cornerRadius;
    Size2DD m_size;
};

} // namespace bv
