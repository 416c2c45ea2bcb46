#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// Lays its children on top of each other.
class BV_GUI_EXPORT GraphicsStackItemCfg : public GraphicsItemCfg {
public:
    struct GraphicsStackItemCfgEntry {
        ClonePtr<GraphicsItemCfg> item;
        bool isMaster = false; ///< The stack is at least as large as this item.
        bool isSlave = false;  ///< The item is stretched to the size of the stack.
    };

    static std::string className() { return "GraphicsStackItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsStackItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// A child that throws while it is read is logged and left out.
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// From the bottom to the top.
    const std::list<GraphicsStackItemCfgEntry>& items() const { return m_items; }

    /// Null is ignored.
    void addItemTop(std::unique_ptr<GraphicsItemCfg> item, bool isMaster, bool isSlave);
    void addItemBottom(std::unique_ptr<GraphicsItemCfg> item, bool isMaster, bool isSlave);

private:
    friend struct json::FieldTable<GraphicsStackItemCfg>;

    std::list<GraphicsStackItemCfgEntry> m_items;
};

} // namespace bv
