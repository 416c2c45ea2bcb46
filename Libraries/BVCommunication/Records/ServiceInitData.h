#pragma once

#include "BVCommunication/Export.h"
#include "BVCore/Json/Serializable.h"
#include "BVCore/Logging/LogFlag.h"

#include <cstdint>
#include <string>

namespace bv {

/// What a freshly started service must know about its session, its peers and the database. It holds the database
/// password, so requests that carry it are sent without msg::LogRequest.
class BV_COMMUNICATION_EXPORT ServiceInitData : public Serializable {
public:
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    LogFlags getLogFlags() const { return m_logFlags; }
    void setLogFlags(LogFlags flags) { m_logFlags = flags; }

    const std::string& getLoggerUrl() const { return m_loggerUrl; }
    void setLoggerUrl(std::string url) { m_loggerUrl = std::move(url); }

    const std::string& getServiceName() const { return m_serviceName; }
    void setServiceName(std::string value) { m_serviceName = std::move(value); }

    const std::string& getServiceType() const { return m_serviceType; }
    void setServiceType(std::string value) { m_serviceType = std::move(value); }

    uint16_t getServiceID() const { return m_serviceId; }
    void setServiceID(uint16_t id) { m_serviceId = id; }

    /// The site session service that owns the session.
    const std::string& getSessionServiceURL() const { return m_sessionServiceUrl; }
    void setSessionServiceURL(std::string url) { m_sessionServiceUrl = std::move(url); }

    const std::string& getSessionID() const { return m_sessionId; }
    void setSessionID(std::string value) { m_sessionId = std::move(value); }

    const std::string& getSessionType() const { return m_sessionType; }
    void setSessionType(std::string value) { m_sessionType = std::move(value); }

    /// The credential service.
    const std::string& getAuthorizationUrl() const { return m_authorizationUrl; }
    void setAuthorizationUrl(std::string url) { m_authorizationUrl = std::move(url); }

    /// The shelf service.
    const std::string& getSFSUrl() const { return m_shelfUrl; }
    void setSFSUrl(std::string url) { m_shelfUrl = std::move(url); }

    const std::string& getDatabaseUrl() const { return m_databaseUrl; }
    void setDatabaseUrl(std::string url) { m_databaseUrl = std::move(url); }

    /// The user who opened the session.
    const std::string& getUsername() const { return m_username; }
    void setUsername(std::string value) { m_username = std::move(value); }

    const std::string& getDatabaseUsername() const { return m_databaseUsername; }
    void setDatabaseUsername(std::string value) { m_databaseUsername = std::move(value); }

    const std::string& getDatabasePassword() const { return m_databasePassword; }
    void setDatabasePassword(std::string value) { m_databasePassword = std::move(value); }

    /// The collection of the user's settings.
    const std::string& getUserCollection() const { return m_userCollection; }
    void setUserCollection(std::string value) { m_userCollection = std::move(value); }

    /// What the relay's client must present. Only the relay's record has it.
    const std::string& getSessionSecret() const { return m_sessionSecret; }
    void setSessionSecret(std::string value) { m_sessionSecret = std::move(value); }

private:
    friend struct json::FieldTable<ServiceInitData>;

    LogFlags m_logFlags;
    std::string m_loggerUrl;
    std::string m_serviceName;
    std::string m_serviceType;
    uint16_t m_serviceId = 0;
    std::string m_sessionServiceUrl;
    std::string m_sessionId;
    std::string m_sessionType;
    std::string m_authorizationUrl;
    std::string m_shelfUrl;
    std::string m_databaseUrl;
    std::string m_username;
    std::string m_databaseUsername;
    std::string m_databasePassword;
    std::string m_userCollection;
    std::string m_sessionSecret;
};

} // namespace bv
