#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// Holds one item of any kind, or none, as a value.
class BV_GUI_EXPORT GraphicsItemCfgContainer : public Serializable {
public:
    GraphicsItemCfgContainer() = default;
    explicit GraphicsItemCfgContainer(std::unique_ptr<GraphicsItemCfg> item) : m_item(std::move(item)) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    GraphicsItemCfg* get() { return m_item.get(); }
    const GraphicsItemCfg* get() const { return m_item.get(); }
    bool isEmpty() const { return !m_item; }
    void replace(std::unique_ptr<GraphicsItemCfg> item) { m_item = std::move(item); }
    std::unique_ptr<GraphicsItemCfg> take() { return m_item.take(); }

private:
    friend struct json::FieldTable<GraphicsItemCfgContainer>;

    ClonePtr<GraphicsItemCfg> m_item;
};

} // namespace bv
