#include "ScriptHost/Actions/ActionHandler.h"

#include "BVCommunication/Actions/Python.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Json/JsonText.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Logging/SecretMasking.h"
#include "BVCore/Text/TimeFormatter.h"
#include "BVDataStorage/Bson/Types.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVSystem/Processes/EndProcess.h"
#include "ScriptHost/Application/Application.h"
#include "ScriptHost/Ports/PortDataBuffer.h"

#include <sstream>

namespace bv::scripthost {

namespace {

constexpr uint64_t NoManifest = UINT64_MAX;

uint64_t environmentOf(const JsonDocument& request)
{
    return json::exists(request.getConstObject(), keys::python::Environment)
               ? json::getUInt64(request.getConstObject(), keys::python::Environment)
               : NoManifest;
}

void replaceLogFlags(const JsonDocument& request)
{
    LogDispatcher::instance().setLogFlags(logFlagsFromJsonArray(json::getArray(request.getConstObject(), "LogFlags")));
}

} // namespace

ActionHandler& ActionHandler::instance()
{
    static ActionHandler handler;
    return handler;
}

ActionHandler::ActionHandler()
{
    const auto bind = [this](ReturnMessage (ActionHandler::*member)(const JsonDocument&)) {
        return [this, member](const JsonDocument& request) { return (this->*member)(request); };
    };
    m_handlers = {
        {"Shutdown", bind(&ActionHandler::shutdownProcess)},
        {"Ping", bind(&ActionHandler::ping)},
        {actions::python::ExecuteScripts, bind(&ActionHandler::executeScript)},
        {actions::python::ExecuteCommand, bind(&ActionHandler::executeCommand)},
        {"Initialize", bind(&ActionHandler::initialise)},
        {"Logger.SetFlags", bind(&ActionHandler::setLogFlags)},
    };
    m_checks = {
        {"Shutdown", noCheck},
        {"Ping", noCheck},
        {actions::python::ExecuteScripts, checkParameterExecuteScript},
        {actions::python::ExecuteCommand, checkParameterExecuteCommand},
        {"Initialize", noCheck},
        {"Logger.SetFlags", noCheck},
    };
}

ReturnMessage ActionHandler::handleAction(const JsonDocument& request)
{
    const std::lock_guard lock(m_dispatchMutex);
    const std::string action = json::getString(request.getConstObject(), "action");
    const auto handler = m_handlers.find(action);
    if (handler == m_handlers.end()) {
        BV_LOG_ERROR("Action \"" << action << "\" not supported. Document: " << maskSecrets(request.toJson()));
        return ReturnMessage::failed("Action \"" + action + "\" not supported.");
    }
    if (ReturnMessage checked = m_checks.at(action)(request); !checked.isOk()) {
        BV_LOG_DETAILED("Check parameter failed");
        return checked;
    }
    BV_LOG_DETAILED("Executing action " << action);
    return handler->second(request);
}

ReturnMessage ActionHandler::noCheck(const JsonDocument&)
{
    return ReturnMessage::ok("No check performed.");
}

ReturnMessage ActionHandler::checkParameterExecuteScript(const JsonDocument& request)
{
    if (json::exists(request.getConstObject(), keys::python::Scripts) &&
        json::exists(request.getConstObject(), keys::python::Parameters))
        return ReturnMessage::ok();
    return ReturnMessage::failed("Either the scripts or parameter are not contained in the message");
}

ReturnMessage ActionHandler::checkParameterExecuteCommand(const JsonDocument& request)
{
    if (json::exists(request.getConstObject(), keys::python::Command))
        return ReturnMessage::ok();
    return ReturnMessage::failed("Message does not contain a command to execute");
}

ReturnMessage ActionHandler::ping(const JsonDocument&)
{
    return ReturnMessage::ok("Ping");
}

ReturnMessage ActionHandler::setLogFlags(const JsonDocument& request)
{
    replaceLogFlags(request);
    return ReturnMessage::ok();
}

ReturnMessage ActionHandler::shutdownProcess(const JsonDocument&)
{
    BV_LOG_DETAILED("Requested Shuttdown. Shutting down process now.");
    endProcess(0);
}

ReturnMessage ActionHandler::initialise(const JsonDocument& request)
{
    const ConstJsonObject members = request.getConstObject();
    if (json::exists(members, "LogFlags"))
        replaceLogFlags(request);
    const std::string name = json::getString(members, "Service.Name");
    ReturnMessage reply = ReturnMessage::ok("Initialisation succeeded");
    try {
        const auto initializeUidGenerator = [&] {
            BV_LOG_DETAILED("Initialise UID Generator");
            Application::instance().initializeUidGenerator(
                static_cast<uint32_t>(json::getInt(members, "Session.Count")),
                static_cast<uint32_t>(json::getInt(members, "Service.ID")));
        };
        if (name == "Database") {
            BV_LOG_DETAILED("Initialise Database Connection");
            DataBase& database = DataBase::instance();
            database.setCollectionName(json::getString(members, "Collection.Name"));
            database.setUserCredentials(json::getString(members, "Username"), json::getString(members, "Password"));
            // Scripts that ran without their database would fail far from the cause.
            if (!database.initializeConnection(json::getString(members, "Service.URL")))
                return ReturnMessage::failed("The connection to the database failed");
            if (json::exists(members, keys::python::Environment)) {
                m_interpreter.initializeEnvironment(environmentOf(request));
            } else {
                m_interpreter.initializeEnvironment(std::string("Core"));
                BV_LOG_DETAILED("Running only with core environment");
            }
        } else if (name == "ScriptHostService") {
            initializeUidGenerator();
        } else if (name == "PyritRunnerService") {
            initializeUidGenerator();
            BV_LOG_DETAILED("Initialise Pyrit environment");
            m_interpreter.initializeEnvironment(std::string("Pyrit"));
        } else if (name == "FdtdSolverService") {
            initializeUidGenerator();
            BV_LOG_DETAILED("Initialise OpenEMS environment");
            m_interpreter.initializeEnvironment(std::string("OpenEMS"));
        } else if (name == "CstLinkService") {
            initializeUidGenerator();
            BV_LOG_DETAILED("Initialise core environment");
            m_interpreter.initializeEnvironment(std::string("Core"));
        } else if (name == "Model") {
            BV_LOG_DETAILED("Connecting with modelService");
            Application::instance().setModelServiceURL(json::getString(members, "Service.URL"));
        } else if (name == "UI") {
            BV_LOG_DETAILED("Connecting with DesktopClient");
            Application::instance().setFrontendURL(json::getString(members, "Service.URL"));
        } else {
            reply = ReturnMessage::failed("Not supported initialisation order.");
        }
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Initialisation failed: " << error.what());
        endProcess(7700);
    }
    return reply;
}

ReturnMessage ActionHandler::executeScript(const JsonDocument& request)
{
    const ConstJsonObject members = request.getConstObject();
    try {
        BV_LOG_DETAILED("Python subservice message received");
        const auto start = std::chrono::steady_clock::now();
        const std::list<std::string> scriptList = json::getStringList(members, keys::python::Scripts);
        const std::vector<std::string> scripts(scriptList.begin(), scriptList.end());
        BV_LOG_DETAILED("Number of scripts being executed: " << scripts.size());
        m_interpreter.initializeManifest(environmentOf(request));

        std::vector<PythonParameter> parameters;
        for (const JsonValue& element : json::getArray(members, keys::python::Parameters)) {
            PythonParameter parameter;
            if (!element.IsObject())
                throw std::runtime_error("A script parameter is no JSON object");
            parameter.setFromJsonObject(element.GetObject());
            parameters.push_back(std::move(parameter));
        }
        std::vector<std::string> entryPoints(scripts.size());
        if (json::exists(members, keys::python::EntryPoints)) {
            const std::list<std::string> listed = json::getStringList(members, keys::python::EntryPoints);
            entryPoints.assign(listed.begin(), listed.end());
        }
        // The return values belong to the scripts request that made them, not to the life of the runner; a command
        // that follows still sees them.
        PortDataBuffer::instance().clearReturnValues();
        loadPortDataToBuffer(request);
        m_interpreter.execute(scripts, parameters, entryPoints);
        const std::string fileID = storeReturnedPortData();
        BV_LOG_DETAILED("Python script execution time took : "
                        << TimeFormatter::formatDuration(start, std::chrono::steady_clock::now()) << "\n");
        BV_LOG_DETAILED("Python subservice message returning");
        ReturnMessage reply = ReturnMessage::ok();
        if (!fileID.empty())
            reply.getValues().addData(keys::python::PortData, fileID);
        return reply;
    } catch (const ExceptionRestartRequired&) {
        BV_LOG_DETAILED("Restart of the interpreter necessary.\n");
        return ReturnMessage::ok("<Restart>");
    } catch (const std::exception& error) {
        BV_LOG_DETAILED("Script execution failed due to exception: " << error.what());
        m_interpreter.clearPackagesToImport();
        return ReturnMessage::failed(error.what());
    }
}

ReturnMessage ActionHandler::executeCommand(const JsonDocument& request)
{
    const ConstJsonObject members = request.getConstObject();
    try {
        const std::string command = json::getString(members, keys::python::Command);
        m_interpreter.initializeManifest(environmentOf(request));
        m_interpreter.execute(command);
        ReturnMessage reply = ReturnMessage::ok();
        const auto& values = PortDataBuffer::instance().getReturnValues();
        if (!values.empty())
            reply.getValues().addData(values.begin()->first, &values.begin()->second.getRoot());
        return reply;
    } catch (const ExceptionRestartRequired&) {
        // A command that needs another environment is answered like a scripts request, so that it is never left
        // without a reply.
        BV_LOG_DETAILED("Restart of the interpreter necessary.\n");
        return ReturnMessage::ok("<Restart>");
    } catch (const std::exception& error) {
        BV_LOG_DETAILED("Execution of command failed due to exception: " << error.what());
        return ReturnMessage::failed(error.what());
    }
}

void ActionHandler::loadPortDataToBuffer(const JsonDocument& request)
{
    const ConstJsonObject members = request.getConstObject();
    if (!json::exists(members, keys::python::PortData))
        return;
    using DataStorageAPI::DocumentAPI;
    const bson::Value id{bson::ObjectId(json::getString(members, keys::python::PortData))};
    const std::string bucket = DataBase::instance().getCollectionName();
    const std::vector<uint8_t> bytes =
        DocumentAPI::GetDocumentUsingGridFs(id, bucket, DataStorageAPI::c_projectsDatabase);
    JsonDocument content;
    content.parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const ConstJsonArray ports = json::getArray(content.getConstObject(), keys::python::PortData);
    BV_LOG_DETAILED("Number of port datasets: " << ports.Size());
    for (const JsonValue& element : ports) {
        if (!element.IsObject())
            continue;
        const ConstJsonObject port = element.GetObject();
        const JsonValue* data = json::find(port, keys::python::PortValue);
        const JsonValue* meta = json::find(port, keys::python::PortMetadata);
        PortDataBuffer::instance().addNewPortData(json::getString(port, keys::python::PortName),
                                                  data ? json::toJson(*data) : "null",
                                                  meta ? json::toJson(*meta) : "null");
    }
    DocumentAPI::DeleteGridFSData(id, bucket, DataStorageAPI::c_projectsDatabase);
}

std::string ActionHandler::storeReturnedPortData()
{
    // Written member by member: a copy of the ports' values would need as much memory again as the run has handed on.
    std::string written = "{";
    const auto append = [&](const std::string& name, const JsonValue& value) {
        if (written.size() > 1)
            written += ',';
        written.append(json::toJson(JsonValue(rapidjson::StringRef(name.data(), name.size())))).append(":");
        written.append(json::toJson(value));
    };
    const PortDataBuffer& buffer = PortDataBuffer::instance();
    for (const PortData& port : buffer.getModifiedPortData())
        append(port.getName(), port.getContent());
    for (const auto& [name, value] : buffer.getReturnValues())
        append(name, value.getRoot());
    if (written.size() == 1)
        return {};
    written += '}';
    std::istringstream text(std::move(written));
    return DataStorageAPI::DocumentAPI::InsertDocumentUsingCollectionGridFs(text,
                                                                            DataBase::instance().getCollectionName())
        .toString();
}

} // namespace bv::scripthost
