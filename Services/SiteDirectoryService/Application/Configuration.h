#pragma once

#include "BVCommunication/Debug/SDRDebugInfo.h"
#include "BVCore/Json/Serializable.h"

#include <list>
#include <optional>
#include <string>

namespace bv::sitedirectory {

/// A service that this machine offers: name, type, maxCrashRestarts and maxStartupRestarts.
using SupportedService = SDRDebugInfo::SupportedServiceInfo;

/// The settings in BV_SITEDIRECTORYSERVICE_CONFIGURATION. Written once at start-up, then only read.
class Configuration : public Serializable {
public:
    static Configuration& instance();

    /// Ends the process when the variable is empty or holds no JSON object.
    void importFromEnvironment();

    /// Logs the first rule that is broken.
    bool ensureValid() const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Stops at the first faulty service, and keeps those before it.
    void setFromJsonObject(const ConstJsonObject& object) override;

    std::optional<SupportedService> getSupportedService(const std::string& name) const;
    const std::list<SupportedService>& getSupportedServices() const { return m_values.supportedServices; }

    /// The host program, and the folder of the libraries that it loads.
    const std::string& getLauncherPath() const { return m_values.launcherPath; }
    const std::string& getServicesLibraryPath() const { return m_values.servicesLibraryPath; }

    uint32_t getServiceStartWorkerCount() const { return m_values.serviceStartWorkerCount; }
    uint32_t getInitializeWorkerCount() const { return m_values.initializeWorkerCount; }

    void getDebugInformation(SDRDebugInfo& information) const { information.setConfig(m_values); }

private:
    /// False when the rest of the list must not be read.
    bool readSupportedService(const JsonValue& entry);

    SDRDebugInfo::ConfigInfo m_values;
};

} // namespace bv::sitedirectory
