#pragma once

#include "BVCore/Scripts/PythonParameter.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Types/UID.h"
#include "BVServiceFoundation/Export.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bv {

/// Collects an order for the service that runs a session's scripts, sends it, and waits for the result. It belongs to
/// one thread. A failed transfer ends the process.
class BV_SERVICE_FOUNDATION_EXPORT PythonServiceInterface {
public:
    /// The name under which that service is connected.
    static constexpr char serviceName[] = "ScriptHostService";

    explicit PythonServiceInterface(std::string url) : m_url(std::move(url)) {}

    /// The entry point may be empty.
    void addScriptWithParameter(const std::string& scriptName, const std::string& entryPoint,
                                const PythonParameter& parameter = {});

    /// The values must live until the order is sent. A port that is already in the order keeps its first values.
    void addPortData(const std::string& portName, const JsonValue* data, const JsonValue* metadata);

    /// The environment in which the next order runs.
    void addManifestUID(UID manifestID) { m_manifestID = manifestID; }

    /// The most bytes of port data that the scripts of an order may hand back, and the setting that says so, for the
    /// refusal. More are refused without being read. Unbounded by default.
    void limitPortData(uint64_t bytes, std::string setting)
    {
        m_portDataLimit = bytes;
        m_portDataSetting = std::move(setting);
    }

    /// Sends what was added, and starts a new order. What the scripts wrote to their ports is the returned value
    /// keys::python::PortData. Port data travels through the database, whose errors are thrown, and so is a refusal of
    /// port data beyond the limit.
    ReturnMessage sendExecutionOrder();

    /// Leaves the pending order as it is.
    ReturnMessage sendSingleExecutionCommand(const std::string& command) const;

private:
    struct Port {
        const JsonValue* data;
        const JsonValue* metadata;
    };

    JsonDocument assembleMessage();
    std::string writePortDataToDatabase();
    JsonDocument readPortDataFromDatabase(const std::string& fileID) const;
    ReturnMessage execute(const JsonDocument& request) const;

    std::string m_url;
    UID m_manifestID = invalidUID;
    std::vector<std::string> m_scripts;
    std::vector<std::string> m_entryPoints;
    std::vector<PythonParameter> m_parameters;
    std::map<std::string, Port> m_ports;
    uint64_t m_portDataLimit = UINT64_MAX;
    std::string m_portDataSetting;
};

} // namespace bv
