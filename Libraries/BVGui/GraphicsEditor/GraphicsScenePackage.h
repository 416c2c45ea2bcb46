#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// Items for the editor of the given name.
class BV_GUI_EXPORT GraphicsScenePackage : public Serializable {
public:
    explicit GraphicsScenePackage(std::string name = {}) : m_name(std::move(name)) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Leaves out items of unknown kinds. Throws what an item throws while it reads itself.
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getPickerKey() const { return m_pickerKey; }
    void setPickerKey(std::string key) { m_pickerKey = std::move(key); }

    const std::list<ClonePtr<GraphicsItemCfg>>& getItems() const { return m_items; }

    /// Null is ignored.
    void addItem(std::unique_ptr<GraphicsItemCfg> item);

private:
    friend struct json::FieldTable<GraphicsScenePackage>;

    std::string m_name;
    std::string m_pickerKey;
    std::list<ClonePtr<GraphicsItemCfg>> m_items;
};

} // namespace bv
