#include "BVGui/PropertyManagement/PropertyManagerNotifier.h"

#include "BVGui/PropertyManagement/PropertyManager.h"

namespace bv {

PropertyManagerNotifier& PropertyManagerNotifier::operator=(const PropertyManagerNotifier& other)
{
    PropertyManager* const manager = other.m_manager;
    leaveManager();
    if (manager)
        manager->addNotifier(this);
    return *this;
}

PropertyManagerNotifier& PropertyManagerNotifier::operator=(PropertyManagerNotifier&& other)
{
    if (this != &other) {
        *this = other;
        other.leaveManager();
    }
    return *this;
}

void PropertyManagerNotifier::leaveManager()
{
    // It may have been added several times; the manager lets go with the last entry.
    while (m_manager)
        m_manager->removeNotifier(this);
}

} // namespace bv
