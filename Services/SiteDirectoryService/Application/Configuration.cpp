/*
 * Loads the site's settings from JSON in an environment variable, checks them, and can write them
 * back as JSON. importFromEnvironment hands the parsed object to setFromJsonObject, which reads
 * the scalar settings and then passes each list entry to readSupportedService until one is
 * refused. Reading fills gaps with defaults and does not judge the scalar values; ensureValid does
 * that afterwards and must be called separately.
 */
#include "SiteDirectoryService/Application/Configuration.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"

#include <algorithm>

namespace bv::sitedirectory {
namespace setting {

// Reading and writing share these keys, so the two formats cannot drift apart. Changing a text
// changes the format expected in the environment variable.
constexpr char DefaultMaxCrashRestarts[] = "DefaultMaxCrashRestarts";
constexpr char DefaultMaxStartupRestarts[] = "DefaultMaxStartupRestarts";
constexpr char LauncherPath[] = "LauncherPath";
constexpr char ServicesLibraryPath[] = "ServicesLibraryPath";
constexpr char ServiceStartWorkerCount[] = "ServiceStartWorkerCount";
constexpr char InitializeWorkerCount[] = "InitializeWorkerCount";
constexpr char SupportedServices[] = "SupportedServices";
constexpr char Name[] = "Name";
constexpr char Type[] = "Type";
constexpr char MaxCrashRestarts[] = "MaxCrashRestarts";
constexpr char MaxStartupRestarts[] = "MaxStartupRestarts";

} // namespace setting

Configuration& Configuration::instance()
{
    static Configuration* const configuration = new Configuration;
    return *configuration;
}

void Configuration::importFromEnvironment()
{
    // A repeated call keeps the values of the first import, and the environment is not read again.
    if (m_values.configImported)
        return;

    const std::string text = OperatingSystem::getEnvironmentVariableString("BV_SITEDIRECTORYSERVICE_CONFIGURATION");
    // An empty variable and unusable text end with different exit codes, which lets whoever
    // started the process tell them apart.
    if (text.empty())
        endProcess(AppExitCode::EnvironmentError);

    JsonDocument document;
    if (!document.fromJson(text) || !document.IsObject())
        endProcess(AppExitCode::ConfigurationBroken);

    setFromJsonObject(document.getConstObject());
    // Set only after the values are in place, because ensureValid takes this flag as proof of an
    // import.
    m_values.configImported = true;
}

bool Configuration::ensureValid() const
{
    // Only the first broken rule is logged, so the order decides the message. The import flag
    // leads: without an import the service list is empty too, and the complaint about it would
    // mislead.
    const std::pair<bool, const char*> rules[] = {
        {m_values.configImported, "Configuration not imported"},
        {!m_values.supportedServices.empty(), "No supported services provided"},
        {!m_values.launcherPath.empty(), "Launcher path is empty"},
        {!m_values.servicesLibraryPath.empty(), "Services library path is empty"},
        {m_values.serviceStartWorkerCount != 0, "Service start worker count is zero"},
        {m_values.initializeWorkerCount != 0, "Initialize worker count is zero"},
    };
    for (const auto& [holds, complaint] : rules) {
        if (!holds) {
            BV_LOG_ERROR(complaint);
            return false;
        }
    }
    return true;
}

// The import flag is left out, being state and not a setting.
void Configuration::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add(setting::DefaultMaxCrashRestarts, m_values.defaultMaxCrashRestarts)
        .add(setting::DefaultMaxStartupRestarts, m_values.defaultMaxStartupRestarts)
        .add(setting::LauncherPath, m_values.launcherPath)
        .add(setting::ServicesLibraryPath, m_values.servicesLibraryPath)
        .add(setting::ServiceStartWorkerCount, m_values.serviceStartWorkerCount)
        .add(setting::InitializeWorkerCount, m_values.initializeWorkerCount)
        .addObjects(setting::SupportedServices, m_values.supportedServices,
                    [](json::Writer& entry, const SupportedService& service) {
                        // Each service is written as a full object, even if it was read as a bare
                        // string: "Chat" comes back with Name and Type "Chat" and both limits
                        // spelled out.
                        entry.add(setting::Name, service.name)
                            .add(setting::Type, service.type)
                            .add(setting::MaxCrashRestarts, service.maxCrashRestarts)
                            .add(setting::MaxStartupRestarts, service.maxStartupRestarts);
                    });
}

void Configuration::setFromJsonObject(const ConstJsonObject& object)
{
    // Logs a value and passes it through, so that each setting is read, logged and stored in one
    // expression.
    const auto announce = [](const char* what, auto value) {
        BV_LOG_DETAILED("[Configuration]: " << what << " set to " << value);
        return value;
    };
    // The last argument of getUInt is the value for an absent key. Both default limits must be
    // read before the service list, because its entries inherit them.
    m_values.defaultMaxCrashRestarts =
        announce("Default max restarts after crash", json::getUInt(object, setting::DefaultMaxCrashRestarts, 3));
    m_values.defaultMaxStartupRestarts =
        announce("Default max restarts at startup", json::getUInt(object, setting::DefaultMaxStartupRestarts, 64));
    m_values.launcherPath = announce("Launcher path", json::getString(object, setting::LauncherPath));
    m_values.servicesLibraryPath =
        announce("Services library path", json::getString(object, setting::ServicesLibraryPath));
    // An explicit 0 is stored as it stands here and rejected later by ensureValid.
    m_values.serviceStartWorkerCount =
        announce("Service start worker count", json::getUInt(object, setting::ServiceStartWorkerCount, 1));
    m_values.initializeWorkerCount =
        announce("Initialize worker count", json::getUInt(object, setting::InitializeWorkerCount, 4));

    // Clearing first makes a second call replace the list. Otherwise its own earlier entries would
    // be refused as duplicates.
    m_values.supportedServices.clear();
    // With the entries "A", "A", "B" the second "A" is refused and "B" is never read, which leaves
    // only "A". ensureValid still passes then, since it asks for no more than a non-empty list.
    for (const JsonValue& entry : json::getArray(object, setting::SupportedServices)) {
        if (!readSupportedService(entry))
            break;
    }
}

// True means that reading may go on, not that a service was added: an entry with an empty name is
// skipped and still returns true.
bool Configuration::readSupportedService(const JsonValue& entry)
{
    const auto refuse = [](const std::string& reason) {
        BV_LOG_ERROR(reason);
        return false;
    };

    // The limits start at the site's defaults, so an entry overrides only what it names. The
    // values are positional and depend on the field order name, type, crash limit, startup limit.
    SupportedService service{{}, {}, m_values.defaultMaxCrashRestarts, m_values.defaultMaxStartupRestarts};
    if (entry.IsString()) {
        // A bare string serves as both name and type.
        service.name = service.type = entry.GetString();
        if (service.name.empty())
            return true;
    } else if (entry.IsObject()) {
        // The type starts as the name, so {"Name": "A"} has type "A". Since the name is not empty
        // past the next check, the type can only be empty if the entry gives an empty Type itself.
        service.name = service.type = json::getString(entry, setting::Name);
        if (service.name.empty()) {
            BV_LOG_WARNING("Empty service name provided as supported servive");
            return true;
        }
        if (json::exists(entry, setting::Type))
            service.type = json::getString(entry, setting::Type);
        if (service.type.empty())
            return refuse("Service type is empty");
        if (json::exists(entry, setting::MaxCrashRestarts))
            service.maxCrashRestarts = json::getUInt(entry, setting::MaxCrashRestarts);
        if (json::exists(entry, setting::MaxStartupRestarts))
            service.maxStartupRestarts = json::getUInt(entry, setting::MaxStartupRestarts);
    } else {
        return refuse("Supported service entry is neither a string nor an object");
    }

    // The name is the lookup key, and a lookup returns the first match, so a second entry of that
    // name could never be found. Several names may share one type.
    if (getSupportedService(service.name))
        return refuse("A service with the name \"" + service.name + "\" was already provided");

    BV_LOG_DETAILED("[Configuration]: New supported service added (name = \""
                    << service.name << "\"; type = \"" << service.type
                    << "\"; maxCrashRestarts = " << service.maxCrashRestarts << "\"; maxStartupRestarts = \""
                    << service.maxStartupRestarts << "\")");
    // The move empties the local strings, so it has to follow the log line that prints them.
    m_values.supportedServices.push_back(std::move(service));
    return true;
}

std::optional<SupportedService> Configuration::getSupportedService(const std::string& name) const
{
    // The match is exact and case-sensitive. The caller gets a copy and holds no reference into
    // the list.
    const auto service = std::ranges::find(m_values.supportedServices, name, &SupportedService::name);
    return service == m_values.supportedServices.end() ? std::nullopt : std::optional(*service);
}

} // namespace bv::sitedirectory
