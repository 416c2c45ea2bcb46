#pragma once

#include "BVCore/Service/ServiceBase.h"
#include "BVServiceFoundation/Export.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace bv::intern {

/// The services that are connected to an application. Any thread may use it.
///
/// A record outlives the departure of its service, because a worker may still hold it.
class BV_SERVICE_FOUNDATION_EXPORT ServiceRegistry {
public:
    /// The ID must be new. The name is taken over from an older service that has it.
    template <typename Record>
    Record* add(std::unique_ptr<Record> record)
    {
        Record* const added = record.get();
        const std::lock_guard lock(m_mutex);
        m_byID[added->getServiceID()] = added;
        m_byName[added->getServiceName()] = added;
        m_records.push_back(std::move(record));
        return added;
    }

    void remove(const ServiceBase& record);

    /// Null when there is no such service.
    ServiceBase* findByID(ServiceID id) const;
    ServiceBase* findByName(const std::string& name) const;

    std::map<std::string, ServiceBase*> getAllByName() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<ServiceBase>> m_records;
    std::map<ServiceID, ServiceBase*> m_byID;
    std::map<std::string, ServiceBase*> m_byName;
};

} // namespace bv::intern
