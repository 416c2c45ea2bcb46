/*
 * Holds an ordered list of child items that it owns, filled by addItem() or from JSON.
 */
#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// Items that keep their own positions and move together.
class BV_GUI_EXPORT GraphicsGroupItemCfg : public GraphicsItemCfg {
public:
    static std::string className() { return "GraphicsGroupItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsGroupItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::list<ClonePtr<GraphicsItemCfg>>& getItems() const { return m_items; }

    /// Null is ignored.
    void addItem(std::unique_ptr<GraphicsItemCfg> item);

private:
    friend struct json::FieldTable<GraphicsGroupItemCfg>;

    // ClonePtr keeps the class copyable, which createCopy() relies on: with std::unique_ptr as the
    // element, the copy there would not compile. The order is that in which the items were added.
    std::list<ClonePtr<GraphicsItemCfg>> m_items;
};

} // namespace bv
