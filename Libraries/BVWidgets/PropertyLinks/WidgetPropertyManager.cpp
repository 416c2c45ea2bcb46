/*
 * Moves a property manager together with its attached links, so that the links' back pointers name
 * the manager that now lists them.
 */
#include "BVWidgets/PropertyLinks/WidgetPropertyManager.h"

#include "BVWidgets/PropertyLinks/ManagedPropertyLink.h"

#include <utility>

namespace bv {

WidgetPropertyManager& WidgetPropertyManager::operator=(WidgetPropertyManager&& other) noexcept
{
    if (this != &other) {
        assignLinksTo(nullptr);
        m_object = other.m_object;
        // Emptying the source's list keeps its destructor from nulling the links that now point
        // here.
        m_links = std::exchange(other.m_links, {});
        assignLinksTo(this);
        PropertyManager::operator=(std::move(other));
    }
    return *this;
}

void WidgetPropertyManager::assignLinksTo(WidgetPropertyManager* manager)
{
    for (ManagedPropertyLink* link : m_links)
        link->m_manager = manager;
}

} // namespace bv
