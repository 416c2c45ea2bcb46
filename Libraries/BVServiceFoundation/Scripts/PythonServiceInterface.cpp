#include "BVServiceFoundation/Scripts/PythonServiceInterface.h"

#include "BVCommunication/Actions/Python.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <sstream>

namespace bv {

void PythonServiceInterface::addScriptWithParameter(const std::string& scriptName, const std::string& entryPoint,
                                                    const PythonParameter& parameter)
{
    m_scripts.push_back(scriptName);
    m_entryPoints.push_back(entryPoint);
    m_parameters.push_back(parameter);
}

void PythonServiceInterface::addPortData(const std::string& portName, const JsonValue* data, const JsonValue* metadata)
{
    m_ports.try_emplace(portName, Port{data, metadata});
}

ReturnMessage PythonServiceInterface::sendExecutionOrder()
{
    if (m_scripts.empty())
        return ReturnMessage::failed("PythonServiceInterface got nothing to execute.");

    BV_LOG_DETAILED("Sending python execution request");
    ReturnMessage reply = execute(assembleMessage());

    JsonDocument& values = reply.getValues().getValues();
    if (reply.isOk() && json::isString(values, keys::python::PortData))
        values.getWriter().set(keys::python::PortData,
                               readPortDataFromDatabase(json::getString(values, keys::python::PortData)));
    return reply;
}

ReturnMessage PythonServiceInterface::sendSingleExecutionCommand(const std::string& command) const
{
    BV_LOG_DETAILED("Sending python execution request");
    return execute(makeRequest(actions::python::ExecuteCommand).add(keys::python::Command, command));
}

JsonDocument PythonServiceInterface::assembleMessage()
{
    JsonDocument request = makeRequest(actions::python::ExecuteScripts);
    request.add(keys::python::Parameters, std::exchange(m_parameters, {}))
        .add(keys::python::Scripts, std::exchange(m_scripts, {}))
        .add(keys::python::EntryPoints, std::exchange(m_entryPoints, {}));
    if (m_manifestID != invalidUID)
        request.add(keys::python::Environment, std::exchange(m_manifestID, invalidUID));
    if (!m_ports.empty())
        request.add(keys::python::PortData, writePortDataToDatabase());
    return request;
}

std::string PythonServiceInterface::writePortDataToDatabase()
{
    JsonDocument content;
    content.getWriter().addObjects(keys::python::PortData, std::exchange(m_ports, {}),
                                   [](json::Writer& writer, const auto& port) {
                                       writer.add(keys::python::PortName, port.first)
                                           .add(keys::python::PortValue, port.second.data)
                                           .add(keys::python::PortMetadata, port.second.metadata);
                                   });

    std::istringstream text(content.toJson());
    return DataStorageAPI::DocumentAPI::InsertDocumentUsingCollectionGridFs(text,
                                                                            DataBase::instance().getCollectionName())
        .toString();
}

JsonDocument PythonServiceInterface::readPortDataFromDatabase(const std::string& fileID)
{
    using DataStorageAPI::DocumentAPI;
    const bson::Value id{bson::ObjectId(fileID)};
    const std::string bucket = DataBase::instance().getCollectionName();
    const std::vector<uint8_t> bytes =
        DocumentAPI::GetDocumentUsingGridFs(id, bucket, DataStorageAPI::c_projectsDatabase);
    DocumentAPI::DeleteGridFSData(id, bucket, DataStorageAPI::c_projectsDatabase);

    JsonDocument content;
    const rapidjson::ParseResult result = content.parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (result.IsError())
        throw std::runtime_error("The port data of the scripts cannot be read: " + json::toErrorString(result));
    return content;
}

ReturnMessage PythonServiceInterface::execute(const JsonDocument& request) const
{
    // Without this test a request that was never sent would have the empty reply, which means Ok.
    std::string reply;
    if (!msg::send({}, m_url, MessageType::Execute, request.toJson(), reply, msg::GlobalTimeout,
                   msg::LogRequest | msg::ExitOnFailure))
        return ReturnMessage::failed("Failed to send the python execution request");
    return ReturnMessage::fromJson(reply);
}

} // namespace bv
