/*
 * Keeps a table from each callback kind to the names of the services registered for it, in order,
 * and answers lookups in both directions. Registering appends to the lists, while setting replaces
 * the whole table, and both end in the change hook unless it is suppressed.
 */
#include "BVModelEntities/Entity/EntityCallbackBase.h"

#include <algorithm>

namespace bv {

EntityCallbackBase::~EntityCallbackBase() = default;

void EntityCallbackBase::registerCallback(Callback kind, const std::string& serviceName, bool suppress)
{
    m_callbacks[kind].push_back(serviceName);
    if (!suppress)
        callbackDataChanged();
}

void EntityCallbackBase::registerCallbacks(CallbackFlags kinds, const std::string& serviceName, bool suppress)
{
    // The kinds are listed by hand, so a new enumerator has to be added here as well. For example,
    // 0x5 appends the service to Properties and Editing.
    for (const Callback kind : {Properties, Selection, Editing, Content}) {
        if (kinds.has(kind))
            m_callbacks[kind].push_back(serviceName);
    }
    if (!suppress)
        callbackDataChanged();
}

void EntityCallbackBase::registerDefaultCallbacks(const std::string& serviceName, bool suppress)
{
    registerCallbacks(defaultCallbacks, serviceName, suppress);
}

std::list<std::string> EntityCallbackBase::getServicesForCallback(Callback kind) const
{
    const auto found = m_callbacks.find(kind);
    return found == m_callbacks.end() ? std::list<std::string>() : found->second;
}

EntityCallbackBase::CallbackFlags EntityCallbackBase::getServiceCallbacks(const std::string& serviceName) const
{
    CallbackFlags kinds;
    for (const auto& [kind, services] : m_callbacks) {
        // The table is keyed by kind, so each list is searched.
        if (std::ranges::find(services, serviceName) != services.end())
            kinds.set(kind);
    }
    return kinds;
}

void EntityCallbackBase::setCallbackData(CallbackData table, bool suppress)
{
    m_callbacks = std::move(table);
    if (!suppress)
        callbackDataChanged();
}

void EntityCallbackBase::setCallbackData(const EntityCallbackBase& other, bool suppress)
{
    setCallbackData(other.m_callbacks, suppress);
}

} // namespace bv
