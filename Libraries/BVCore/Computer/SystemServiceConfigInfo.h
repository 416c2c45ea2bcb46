#pragma once

#include "BVCore/Json/Serializable.h"

#include <string>

namespace bv {

/// How a service of the operating system is installed on this machine.
class BV_CORE_EXPORT SystemServiceConfigInfo : public Serializable {
public:
    SystemServiceConfigInfo() = default;
    explicit SystemServiceConfigInfo(const std::string& serviceName) { loadSystemServiceConfig(serviceName); }

    /// When the service cannot be read, this logs why, changes only the service name and returns false.
    bool loadSystemServiceConfig(const std::string& serviceName);

    const std::string& getServiceName() const { return m_serviceName; }
    void setServiceName(std::string name) { m_serviceName = std::move(name); }

    const std::string& getDisplayName() const { return m_displayName; }
    void setDisplayName(std::string name) { m_displayName = std::move(name); }

    /// The program on its command line.
    const std::string& getBinaryPath() const { return m_binaryPath; }
    void setBinaryPath(std::string path) { m_binaryPath = std::move(path); }

    /// The value of "--config" on its command line.
    const std::string& getConfigPath() const { return m_configPath; }
    void setConfigPath(std::string path) { m_configPath = std::move(path); }

    /// The value of "--service" on its command line.
    const std::string& getServicePath() const { return m_servicePath; }
    void setServicePath(std::string path) { m_servicePath = std::move(path); }

    /// A name and its number, such as "Automatic (2)".
    const std::string& getStartType() const { return m_startType; }
    void setStartType(std::string type) { m_startType = std::move(type); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<SystemServiceConfigInfo>;

    std::string m_serviceName;
    std::string m_displayName;
    std::string m_binaryPath;
    std::string m_configPath;
    std::string m_servicePath;
    std::string m_startType;
};

} // namespace bv
