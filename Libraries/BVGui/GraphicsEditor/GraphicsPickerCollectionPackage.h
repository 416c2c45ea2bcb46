#pragma once

#include "BVGui/GraphicsEditor/GraphicsPickerCollectionCfg.h"

namespace bv {

/// The picker collections that a service offers. The client keeps them under the picker key.
class BV_GUI_EXPORT GraphicsPickerCollectionPackage : public Serializable {
public:
    /// Warns when the picker key is empty.
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Appends to the collections that are there.
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getPickerKey() const { return m_pickerKey; }
    void setPickerKey(std::string key) { m_pickerKey = std::move(key); }

    const std::list<GraphicsPickerCollectionCfg>& getCollections() const { return m_collections; }
    void addCollection(GraphicsPickerCollectionCfg collection) { m_collections.push_back(std::move(collection)); }

private:
    friend struct json::FieldTable<GraphicsPickerCollectionPackage>;

    std::string m_pickerKey;
    std::list<GraphicsPickerCollectionCfg> m_collections;
};

} // namespace bv
