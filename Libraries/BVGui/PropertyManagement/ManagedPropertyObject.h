#pragma once

#include "BVGui/PropertyManagement/PropertyManager.h"
#include "BVGui/PropertyManagement/PropertyManagerNotifier.h"

namespace bv {

/// An object whose properties live in a manager that it borrows. Setting the manager does not register the object as
/// its notifier. Everything but the accessors needs a manager.
class BV_GUI_EXPORT ManagedPropertyObject : public PropertyManagerNotifier {
public:
    explicit ManagedPropertyObject(PropertyManager* manager = nullptr) : m_propertyManager(manager) {}
    ManagedPropertyObject(ManagedPropertyObject&&) = default;
    ManagedPropertyObject& operator=(ManagedPropertyObject&&) = default;

    PropertyManager* getPropertyManager() const { return m_propertyManager; }
    void setPropertyManager(PropertyManager* propertyManager) { m_propertyManager = propertyManager; }

    Property* findProperty(const std::string& group, const std::string& path) const
    {
        return m_propertyManager->findProperty(group, path);
    }
    void addPropertiesToJsonObject(JsonValue& object, JsonAllocator& allocator) const
    {
        m_propertyManager->addToJsonObject(object, allocator);
    }
    void setPropertiesFromJsonObject(const ConstJsonObject& object) { m_propertyManager->setFromJsonObject(object); }

private:
    PropertyManager* m_propertyManager;
};

} // namespace bv
