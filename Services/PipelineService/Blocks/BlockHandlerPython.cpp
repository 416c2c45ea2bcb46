/*
 * Executes a script in the separate script service and brings its results back into the pipeline.
 * The constructor finds the service, sorts the connectors into inputs and outputs and pins the
 * script's version, so a bad setup fails before anything is sent. executeSpecialized waits until
 * each input port is present, sends script, parameters and port data in one order, and blocks
 * until the reply arrives. readReply then fills m_dataPerPort with the outputs, in the same map
 * that held the inputs.
 */
#include "PipelineService/Blocks/BlockHandlerPython.h"

#include "BVBlockEntities/Pipelines/EntityBlockPython.h"
#include "BVCommunication/Actions/Python.h"
#include "BVCore/Json/JsonText.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Scripts/PythonParameterBuilders.h"
#include "BVCore/Text/TimeFormatter.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVServiceFoundation/Transactions/TransactionEntryBuilder.h"
#include "PipelineService/Application/Application.h"
#include "PipelineService/Execution/SolverReport.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace bv::pipeline {

BlockHandlerPython::BlockHandlerPython(const EntityBlockPython& block, BlockHandlers* blockHandlers)
    : BlockHandler(block, blockHandlers)
{
    const ServiceBase* const service =
        Application::instance().getConnectedServiceByName(PythonServiceInterface::serviceName);
    if (!service)
        throw std::runtime_error(std::string("The Python block cannot run: no service \"") +
                                 PythonServiceInterface::serviceName + "\" is part of this session.");
    m_pythonService = std::make_unique<PythonServiceInterface>(service->getServiceURL());

    for (const auto& [name, connector] : block.getAllConnectorsByName()) {
        if (connector.getConnectorType() == ConnectorType::In)
            m_inputPortNames.push_back(name);
        else if (connector.getConnectorType() == ConnectorType::Out)
            m_outputPortNames.push_back(name);
    }
    m_argsPortLabel = EntityBlockPython::getArgsPortLabel();
    m_callingEntityName = block.getName();
    m_scriptName = block.getSelectedScript();
    if (m_scriptName.empty())
        throw std::runtime_error("No script is selected.");
    EntityInformation script;
    if (!ModelServiceAPI::getEntityInformation(m_scriptName, script))
        throw std::runtime_error("The script \"" + m_scriptName + "\" is not in the model.");
    // ID and version are kept together, so the transaction entry names the exact version of the
    // script that was found here.
    m_scriptEntity = {script.getEntityID(), script.getEntityVersion()};
    m_environmentUID = block.getSelectedEnvironment();
}

PythonParameter BlockHandlerPython::createParameter()
{
    PyhonParameterBuilderGeneric::ValuesByName values;
    // Without data at this port the script gets no values. Anything but an array is refused, so a
    // single value such as 5 has to arrive as [5].
    if (PipelineData* const args = findPortData(m_argsPortLabel)) {
        const JsonValue& data = args->getData();
        if (!data.IsArray())
            throw std::runtime_error("The port \"" + m_argsPortLabel +
                                     "\" needs an array of values, but received: " + json::toJson(data));
        values["fileName"] = JSONToVariableConverter()(data.GetArray());
    }
    return PyhonParameterBuilderGeneric::create(m_callingEntityName, values);
}

bool BlockHandlerPython::executeSpecialized()
{
    TransactionEntryBuilder::INSTANCE().addFromEntity(m_scriptEntity);
    // Just the presence of the name counts: a port that was reached without data is in the map
    // with a null pointer and passes. Until every input name is there, false is returned and no
    // order is sent.
    for (const std::string& name : m_inputPortNames) {
        if (!m_dataPerPort.contains(name))
            return false;
    }

    m_pythonService->addScriptWithParameter(m_scriptName, "", createParameter());
    // What the script hands on is held here, outside its sandbox, for as long as the pipeline runs.
    m_pythonService->limitPortData(scripthost::Sandbox::Limits::fromSettings().memoryBytes, "BRAVINE_RUN_MEMORY_MIB");
    m_pythonService->addManifestUID(m_environmentUID);
    // A port without data is reported and left out of the order; the script runs all the same.
    for (const auto& [name, data] : m_dataPerPort) {
        if (data)
            m_pythonService->addPortData(name, &data->getData(), &data->getMetadata());
        else
            report(m_blockName +
                   " failed to execute  because no data was set in the incomming pipeline. Port: " + name + ".\n");
    }

    BV_LOG_AS("BlockHandlerPython::executeSpecialized", DETAILED_LOG, "Sending message to python service");
    const auto start = std::chrono::steady_clock::now();
    ReturnMessage reply = m_pythonService->sendExecutionOrder();
    const auto end = std::chrono::steady_clock::now();
    BV_LOG_AS("BlockHandlerPython::executeSpecialized", DETAILED_LOG, "Python service messag returned");
    // Written before the reply is checked, so the report shows the time of a failed script too.
    SolverReport::instance().append("Python script execution took: " + TimeFormatter::formatDuration(start, end) +
                                    ".\n");
    if (!reply.isOk())
        throw std::runtime_error(reply.getWhat());
    report("Python script executed with state: " + reply.getStatusString() + ".\n");

    const JsonDocument& values = reply.getValues().getValues();
    if (values.IsObject()) {
        if (const auto portData = values.FindMember(keys::python::PortData); portData != values.MemberEnd())
            readReply(portData->value);
    }
    // readReply takes each port it finds out of this list, so what remains was not written by the
    // script. With outputs a and b and a reply that holds just a, b is reported here.
    for (const std::string& name : m_outputPortNames)
        report("Output port was not set in python script: " + name + "\n");
    return true;
}

void BlockHandlerPython::readReply(const JsonValue& portData)
{
    if (!portData.IsObject())
        throw std::runtime_error("The script service returned port data that are no object.");
    for (const auto& member : portData.GetObject()) {
        const std::string name = member.name.GetString();
        // A member is either an output port, the script's own message under the script name, or an
        // unknown name that is merely reported. Ports are tested first, so a port named like the
        // script counts as a port.
        if (std::ranges::find(m_outputPortNames, name) != m_outputPortNames.end()) {
            const JsonValue& value = member.value;
            if (!value.IsObject() || !value.HasMember("Data") || !value.HasMember("Meta"))
                throw std::runtime_error("Output port " + name + " is missing 'Data' or 'Meta' fields.");
            // Removed before the test for a following block, so that a port the script did write
            // is not reported as unset just because nothing is connected to it.
            m_outputPortNames.remove(name);
            // Nothing would ever read it, and it may be as large as a run can make it.
            if (!leadsOn(name))
                continue;
            // m_dataPerPort keeps the address of the record. A std::list leaves its elements in
            // place as it grows, whereas a vector could move them and leave earlier ports
            // dangling.
            PipelineData& record = m_outputRecords.emplace_back();
            record.setData(value["Data"]);
            record.setMetadata(value["Meta"]);
            m_dataPerPort[name] = &record;
        } else if (name == m_scriptName) {
            report("Python script returned message: " + json::toJson(member.value) + "\n");
        } else {
            report("Port name used in python script does not match the listed ports: " + name + ".\n");
        }
    }
}

} // namespace bv::pipeline
