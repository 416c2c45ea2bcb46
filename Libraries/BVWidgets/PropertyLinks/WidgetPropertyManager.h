#pragma once

#include "BVGui/PropertyManagement/PropertyManager.h"
#include "BVWidgets/Export.h"

#include <list>

namespace bv {

class ManagedPropertyLink;
class ManagedWidgetPropertyObject;

/// A property manager that knows its object and the links attached to it, and owns neither. The links follow it when
/// it moves and are let go when it ends.
class BV_WIDGETS_EXPORT WidgetPropertyManager : public PropertyManager {
public:
    explicit WidgetPropertyManager(ManagedWidgetPropertyObject* managedObject = nullptr) : m_object(managedObject) {}
    WidgetPropertyManager(WidgetPropertyManager&& other) noexcept { *this = std::move(other); }
    WidgetPropertyManager& operator=(WidgetPropertyManager&& other) noexcept;
    ~WidgetPropertyManager() override { assignLinksTo(nullptr); }

    ManagedWidgetPropertyObject* getManagedObject() const { return m_object; }
    void setManagedObject(ManagedWidgetPropertyObject* object) { m_object = object; }

    /// Links attach and detach themselves.
    void addPropertyLink(ManagedPropertyLink* link) { m_links.push_back(link); }
    void forgetPropertyLink(ManagedPropertyLink* link) { m_links.remove(link); }
    const std::list<ManagedPropertyLink*>& getPropertyLinks() const { return m_links; }

private:
    void assignLinksTo(WidgetPropertyManager* manager);

    ManagedWidgetPropertyObject* m_object = nullptr;
    std::list<ManagedPropertyLink*> m_links;
};

} // namespace bv
