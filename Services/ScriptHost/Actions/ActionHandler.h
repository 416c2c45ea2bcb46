#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Service/ReturnMessage.h"
#include "ScriptHost/Interpreter/PythonInterpreterAPI.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace bv::scripthost {

/// Answers the service's requests, one at a time: "Ping", "Initialize", "Logger.SetFlags", "Shutdown",
/// "Python.Execute.Scripts" and "Python.Execute.Command".
class ActionHandler {
public:
    static ActionHandler& instance();

    ReturnMessage handleAction(const JsonDocument& request);

private:
    using Handler = std::function<ReturnMessage(const JsonDocument&)>;

    ActionHandler();

    ReturnMessage shutdownProcess(const JsonDocument& request);
    ReturnMessage ping(const JsonDocument& request);
    ReturnMessage executeScript(const JsonDocument& request);
    ReturnMessage executeCommand(const JsonDocument& request);
    ReturnMessage initialise(const JsonDocument& request);
    ReturnMessage setLogFlags(const JsonDocument& request);

    static ReturnMessage noCheck(const JsonDocument& request);
    static ReturnMessage checkParameterExecuteScript(const JsonDocument& request);
    static ReturnMessage checkParameterExecuteCommand(const JsonDocument& request);

    void loadPortDataToBuffer(const JsonDocument& request);
    std::string storeReturnedPortData();

    std::mutex m_dispatchMutex;
    std::map<std::string, Handler> m_handlers;
    std::map<std::string, Handler> m_checks;
    PythonInterpreterAPI m_interpreter;
};

} // namespace bv::scripthost
