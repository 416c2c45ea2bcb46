#pragma once

#include "BVCore/Service/BasicServiceInformation.h"
#include "BVCore/Types/UID.h"

namespace bv {

/// Describes a running service. Its URL is "host:port".
class BV_CORE_EXPORT ServiceBase : public Serializable {
public:
    ServiceBase() = default;
    ServiceBase(std::string name, std::string type, std::string url = {}, ServiceID id = 0, std::string siteID = {});

    ServiceID getServiceID() const { return m_id; }
    void setServiceID(ServiceID id) { m_id = id; }
    const std::string& getServiceURL() const { return m_url; }
    void setServiceURL(std::string text) { m_url = std::move(text); }
    const std::string& getServiceName() const { return m_name; }
    void setServiceName(std::string text) { m_name = std::move(text); }
    const std::string& getServiceType() const { return m_type; }
    void setServiceType(std::string text) { m_type = std::move(text); }
    const std::string& getSiteID() const { return m_siteID; }
    void setSiteID(std::string text) { m_siteID = std::move(text); }
    int getSessionCount() const { return m_sessionCount; }
    void setSessionCount(int count) { m_sessionCount = count; }

    BasicServiceInformation getBasicServiceInformation() const { return {m_name, m_type}; }

    /// The session count is not compared.
    bool operator==(const ServiceBase& other) const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<ServiceBase>;

    ServiceID m_id = 0;
    std::string m_url;
    std::string m_name;
    std::string m_type;
    std::string m_siteID;
    int m_sessionCount = 1;
};

} // namespace bv
