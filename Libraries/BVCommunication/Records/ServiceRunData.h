#pragma once

#include "BVCommunication/Export.h"
#include "BVCore/Json/Serializable.h"
#include "BVCore/Service/ServiceBase.h"

#include <list>

namespace bv {

/// The confirmed services of a session, which a service receives with "Run".
class BV_COMMUNICATION_EXPORT ServiceRunData : public Serializable {
public:
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::list<ServiceBase>& getServices() const { return m_services; }
    void setServices(std::list<ServiceBase> services) { m_services = std::move(services); }
    void addService(const ServiceBase& service) { m_services.push_back(service); }

private:
    friend struct json::FieldTable<ServiceRunData>;

    std::list<ServiceBase> m_services;
};

} // namespace bv
