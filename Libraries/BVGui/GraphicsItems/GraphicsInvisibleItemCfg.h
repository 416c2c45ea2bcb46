#pragma once

#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// Takes up space and draws nothing.
class BV_GUI_EXPORT GraphicsInvisibleItemCfg : public GraphicsItemCfg {
public:
    explicit GraphicsInvisibleItemCfg(const Size2DD& size = {}) : m_size(size) {}

    static std::string className() { return "GraphicsInvisibleItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsInvisibleItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const Size2DD& getSize() const { return m_size; }
    void setSize(const Size2DD& size) { m_size = size; }

private:
    friend struct json::FieldTable<GraphicsInvisibleItemCfg>;

    Size2DD m_size;
};

} // namespace bv
