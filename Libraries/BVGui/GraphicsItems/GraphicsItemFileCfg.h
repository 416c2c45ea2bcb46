#pragma once

#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// Stands for the item in a file of the client's item folder. The loaded item takes the common fields of this one.
class BV_GUI_EXPORT GraphicsItemFileCfg : public GraphicsItemCfg {
public:
    explicit GraphicsItemFileCfg(std::string file = {}) : m_file(std::move(file)) {}

    static std::string className() { return "GraphicsItemFileCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsItemFileCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getFile() const { return m_file; }
    void setFile(std::string file) { m_file = std::move(file); }

private:
    friend struct json::FieldTable<GraphicsItemFileCfg>;

    std::string m_file;
};

} // namespace bv
