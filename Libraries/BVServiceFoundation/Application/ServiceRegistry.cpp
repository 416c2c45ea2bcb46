#include "BVServiceFoundation/Application/ServiceRegistry.h"

namespace bv::intern {

void ServiceRegistry::remove(const ServiceBase& record)
{
    const std::lock_guard lock(m_mutex);
    m_byID.erase(record.getServiceID());
    std::erase_if(m_byName, [&](const auto& entry) { return entry.second == &record; });
}

ServiceBase* ServiceRegistry::findByID(ServiceID id) const
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_byID.find(id);
    return entry == m_byID.end() ? nullptr : entry->second;
}

ServiceBase* ServiceRegistry::findByName(const std::string& name) const
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_byName.find(name);
    return entry == m_byName.end() ? nullptr : entry->second;
}

std::map<std::string, ServiceBase*> ServiceRegistry::getAllByName() const
{
    const std::lock_guard lock(m_mutex);
    return m_byName;
}

} // namespace bv::intern
