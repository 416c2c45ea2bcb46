#pragma once

#include "BVGui/Export.h"

namespace bv {

class Property;
class PropertyManager;

/// Hears of every change once PropertyManager::addNotifier has registered it, until it ends. A copy is registered
/// where its original is.
class BV_GUI_EXPORT PropertyManagerNotifier {
public:
    PropertyManagerNotifier() = default;
    PropertyManagerNotifier(const PropertyManagerNotifier& other) { *this = other; }
    PropertyManagerNotifier(PropertyManagerNotifier&& other) { *this = static_cast<PropertyManagerNotifier&&>(other); }
    PropertyManagerNotifier& operator=(const PropertyManagerNotifier& other);
    PropertyManagerNotifier& operator=(PropertyManagerNotifier&& other);
    virtual ~PropertyManagerNotifier() { leaveManager(); }

    virtual void propertyHasChanged(const Property*) {}

private:
    friend class PropertyManager;

    void leaveManager();

    PropertyManager* m_manager = nullptr;
};

} // namespace bv
