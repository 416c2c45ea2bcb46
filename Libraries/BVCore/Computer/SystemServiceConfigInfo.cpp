/*
 * Looks up an operating system service and keeps its names, its start type and the paths found on
 * its command line. loadSystemServiceConfig splits that command line at each "--" and sorts the
 * pieces into config, service and binary path. A field table carries the result to and from JSON
 * under short names.
 */
#include "BVCore/Computer/SystemServiceConfigInfo.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Machine/ServiceManager.h"

namespace bv {

namespace {

std::string toText(ServiceManager::StartType type)
{
    constexpr const char* names[] = {"Boot Start", "System Start", "Automatic", "Manual", "Disabled"};
    // The number is the index into names, so their order must follow StartType: 2 gives "Automatic
    // (2)". A number past the table gives "Unknown" without a number.
    const auto number = static_cast<size_t>(type);
    return number < std::size(names) ? names[number] + (" (" + std::to_string(number) + ")") : "Unknown";
}

std::string unquote(std::string_view text)
{
    return String::removePrefixSuffix(text, " \t\n\"'");
}

} // namespace

bool SystemServiceConfigInfo::loadSystemServiceConfig(const std::string& serviceName)
{
    m_serviceName = serviceName;
    std::optional<ServiceManager::Service> service;
    try {
        service = ServiceManager::findService(serviceName);
    } catch (const std::system_error& error) {
        BV_LOG_ERROR("Failed to open SCM. Error Code: " << error.code().value());
        return false;
    }
    if (!service) {
        BV_LOG_ERROR("Failed to open service. Error Code: " << static_cast<int>(std::errc::no_such_file_or_directory));
        return false;
    }

    m_displayName = service->description;
    m_startType = toText(service->startType);
    // setOnce takes an empty path as not yet set, so paths from an earlier load must be cleared
    // first.
    m_binaryPath = m_configPath = m_servicePath = "";

    // The first non-empty value wins; a later one is logged and dropped. One leading '=' is
    // skipped, so "--config=x" and "--config x" both give x.
    const auto setOnce = [](std::string& path, const char* pathName, std::string_view value) {
        if (path.empty())
            path = unquote(value.substr(value.starts_with('=') ? 1 : 0));
        else
            BV_LOG_ERROR("BinaryPath syntax error: " << pathName << " path duplicate");
    };
    // For example, /bin/mongod --config "/etc/m.conf" gives the pieces /bin/mongod and config
    // "/etc/m.conf". The first unquote takes the closing quote off the whole piece, the one in
    // setOnce the opening quote off the value.
    for (const std::string& rawPiece : String::split(service->commandLine, "--", true)) {
        const std::string piece = unquote(rawPiece);
        if (constexpr std::string_view config = "config"; piece.starts_with(config))
            setOnce(m_configPath, "Config", piece.substr(config.size()));
        else if (constexpr std::string_view option = "service"; piece.starts_with(option))
            setOnce(m_servicePath, "Service", piece.substr(option.size()));
        else
            setOnce(m_binaryPath, "Binary", piece);
    }
    return true;
}

template <>
struct json::FieldTable<SystemServiceConfigInfo> {
    static constexpr std::tuple fields{Field{"Service", &SystemServiceConfigInfo::m_serviceName},
                                       Field{"Display", &SystemServiceConfigInfo::m_displayName},
                                       Field{"Bin", &SystemServiceConfigInfo::m_binaryPath},
                                       Field{"Cfg", &SystemServiceConfigInfo::m_configPath},
                                       Field{"Ser", &SystemServiceConfigInfo::m_servicePath},
                                       Field{"Type", &SystemServiceConfigInfo::m_startType}};
};

void SystemServiceConfigInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SystemServiceConfigInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
