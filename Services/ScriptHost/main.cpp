#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/SecretMasking.h"
#include "BVModelAPI/ModelAPIManager.h"
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/EndProcess.h"
#include "ScriptHost/Actions/ActionHandler.h"
#include "ScriptHost/Application/Application.h"
#include "ScriptHost/Interpreter/PythonWrapper.h"
#include "ScriptHost/Output/OutputPipeline.h"
#include "ScriptHost/Ports/PortDataBuffer.h"

#include <clocale>
#include <string>

using namespace bv;
using namespace bv::scripthost;

namespace {

/// How long a start waits for the service's server; tests that expect no server shorten it.
std::chrono::milliseconds connectionLimit()
{
    const std::string seconds = OperatingSystem::getEnvironmentVariableString("BRAVINE_SCRIPT_HOST_CONNECT_SECONDS");
    try {
        return std::chrono::milliseconds(seconds.empty() ? 30'000 : static_cast<int64_t>(std::stod(seconds) * 1000));
    } catch (const std::exception&) {
        return std::chrono::milliseconds(30'000);
    }
}

bool initializeConnection(int argc, char* argv[])
{
    if (argc < 2) {
        BV_LOG_ERROR("Missing arguments");
        return false;
    }
    BV_LOG_DETAILED("arg 1: " << argv[1]);
    Application::instance().getLink().setServerName(argv[1]);
    if (argc > 2)
        BV_LOG_DETAILED("arg 2: " << argv[2]);
    if (argc > 3) {
        BV_LOG_DETAILED("arg 3: " << argv[3]);
        if (std::string(argv[3]) == "1") {
            OutputPipeline::instance().setSender(
                [](const std::string& message) { Application::instance().getLink().writeToServer(message); });
            OutputPipeline::instance().setMode(OutputPipeline::OutputMode::Forward);
        }
    }
    return true;
}

void processMessage(const std::string& message)
{
    BV_LOG(INBOUND_MESSAGE_LOG, maskSecrets(message));
    JsonDocument request;
    if (!request.fromJson(message))
        BV_LOG_ERROR("Failed to parse document");
    ReturnMessage reply;
    try {
        reply = ActionHandler::instance().handleAction(request);
    } catch (const std::exception&) {
        const std::string reason = describeCurrentException();
        BV_LOG_ERROR(reason);
        reply = ReturnMessage::failed(reason);
    } catch (...) {
        BV_LOG_ERROR("Unknown error");
        reply = ReturnMessage::failed("Unknown error");
    }
    // Everything that the request printed goes out before its reply, and none of it is lost if the service ends
    // this process after the reply. Every request but "Shutdown" gets a reply, since its sender waits for one.
    PythonWrapper::takeOutput();
    Application::instance().getLink().writeToServer(reply.toJson());
    PortDataBuffer::instance().clearPortData();
}

} // namespace

int main(int argc, char* argv[])
{
    // Numbers in scripts, requests and logs never follow the user's locale.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    OperatingSystem::ignoreBrokenPipes();
    // The environments that this run fills are shared with the other runs of its user in its project.
    Sandbox::shareNewFilesWithGroup();
    ServiceLogNotifier::initialize("PythonSubprocess", "", false);

    if (!initializeConnection(argc, argv))
        return 1;
    ServerLink& link = Application::instance().getLink();
    if (!link.ensureConnectionToServer(connectionLimit()))
        return 1;
    // This process holds no certificate when it runs confined, so the service asks the model for it.
    ModelAPIManager::setTransport([&link](MessageType type, const std::string& message, std::string& response) {
        return link.askModel(static_cast<int>(type), message, response);
    });

    while (const std::optional<std::string> message = link.readMessage())
        processMessage(*message);
    BV_LOG_DETAILED("Disconnected from server");
    endProcess(0);
}
