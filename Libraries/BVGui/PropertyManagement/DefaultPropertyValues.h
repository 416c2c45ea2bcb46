#pragma once

#include "BVGui/PropertyManagement/PropertyManager.h"

namespace bv {

/// Default properties: a general set, and sets for single objects by name.
class BV_GUI_EXPORT DefaultPropertyValues : public Serializable {
public:
    DefaultPropertyValues() = default;
    explicit DefaultPropertyValues(const ConstJsonObject& object) { DefaultPropertyValues::setFromJsonObject(object); }
    DefaultPropertyValues(DefaultPropertyValues&&) = default;
    DefaultPropertyValues& operator=(DefaultPropertyValues&&) = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// The general set stands in for an object that has none of its own.
    const PropertyManager& getObjectProperties(const std::string& objectName) const;
    PropertyManager& getObjectProperties(const std::string& objectName);
    void setObjectProperties(const std::string& objectName, PropertyManager&& properties)
    {
        m_objects[objectName] = std::move(properties);
    }

private:
    friend struct json::FieldTable<DefaultPropertyValues>;

    PropertyManager m_general;
    std::map<std::string, PropertyManager> m_objects;
};

} // namespace bv
