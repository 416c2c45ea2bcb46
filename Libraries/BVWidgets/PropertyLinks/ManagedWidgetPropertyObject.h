#pragma once

#include "BVGui/PropertyManagement/ManagedPropertyObject.h"
#include "BVWidgets/PropertyLinks/WidgetPropertyManager.h"

#include <memory>

namespace bv {

/// The base of objects whose properties live in a manager of their own. An object that was moved from shares it.
class BV_WIDGETS_EXPORT ManagedWidgetPropertyObject : public ManagedPropertyObject {
public:
    ManagedWidgetPropertyObject() { setPropertyManager(m_ownManager.get()); }
    ManagedWidgetPropertyObject(ManagedWidgetPropertyObject&& other) { *this = std::move(other); }
    ManagedWidgetPropertyObject& operator=(ManagedWidgetPropertyObject&& other)
    {
        m_ownManager = other.m_ownManager;
        ManagedPropertyObject::operator=(std::move(other));
        return *this;
    }

    virtual void propertyValueHasChanged(const Property* /*property*/) {}

private:
    std::shared_ptr<WidgetPropertyManager> m_ownManager = std::make_shared<WidgetPropertyManager>();
};

} // namespace bv
