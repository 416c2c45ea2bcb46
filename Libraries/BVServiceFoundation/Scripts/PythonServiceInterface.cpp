#include "BVServiceFoundation/Scripts/PythonServiceInterface.h"

#include "BVCommunication/Actions/Python.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonTakenText.h"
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
    if (!reply.isOk() || !json::isString(values, keys::python::PortData))
        return reply;

    // The port data may be as large as a run can make them, so they are not copied: the reply's few other members
    // move in beside them instead.
    JsonDocument content = readPortDataFromDatabase(json::getString(values, keys::python::PortData));
    JsonValue portData(std::move(content.getRoot()));
    content.getRoot().SetObject();
    for (const auto& member : values.GetObject()) {
        if (member.name != keys::python::PortData)
            content.AddMember(JsonValue(member.name, content.GetAllocator()),
                              JsonValue(member.value, content.GetAllocator()), content.GetAllocator());
    }
    content.AddMember(JsonValue(keys::python::PortData, content.GetAllocator()), portData, content.GetAllocator());
    values = std::move(content);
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

JsonDocument PythonServiceInterface::readPortDataFromDatabase(const std::string& fileID) const
{
    using DataStorageAPI::DocumentAPI;
    const bson::Value id{bson::ObjectId(fileID)};
    const std::string bucket = DataBase::instance().getCollectionName();
    const size_t length = DocumentAPI::GetGridFsFileLength(id, bucket, DataStorageAPI::c_projectsDatabase);
    if (length > m_portDataLimit) {
        DocumentAPI::DeleteGridFSData(id, bucket, DataStorageAPI::c_projectsDatabase);
        constexpr uint64_t mebibyte = 1 << 20;
        throw std::runtime_error("The script handed on " + std::to_string((length + mebibyte - 1) / mebibyte) +
                                 " MiB of port data, more than a run may hold: " +
                                 std::to_string(m_portDataLimit / mebibyte) + " MiB (" + m_portDataSetting + ")");
    }
    std::string text;
    {
        const std::vector<uint8_t> bytes =
            DocumentAPI::GetDocumentUsingGridFs(id, bucket, DataStorageAPI::c_projectsDatabase);
        // Not assign(begin, end), which builds the text twice for iterators of another type.
        text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    DocumentAPI::DeleteGridFSData(id, bucket, DataStorageAPI::c_projectsDatabase);

    // Parsed where it lies: the text and its values are all that is held at once.
    JsonDocument content;
    const rapidjson::ParseResult result = json::parseTaking(content, std::move(text));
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
