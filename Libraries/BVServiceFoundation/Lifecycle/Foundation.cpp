#include "BVServiceFoundation/Lifecycle/Foundation.h"

#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/ExternalServicesComponent.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"

#include <fstream>
#include <thread>

namespace bv::intern {

namespace {

constexpr char InitFunction[] = "bv::foundation::init";

template <typename Body>
auto endProcessOnException(const char* function, Body body)
{
    try {
        return body();
    } catch (const std::exception& error) {
        BV_LOG_AS(function, ERROR_LOG, error.what());
        endProcess(AppExitCode::GeneralError);
    } catch (...) {
        BV_LOG_AS(function, ERROR_LOG, "Unknown error");
        endProcess(AppExitCode::UnknownError);
    }
}

void debugInitializeWorker(const ServiceInitData& data)
{
    endProcessOnException("bv::intern::debugInitializeWorker", [&] {
        const std::string request =
            makeRequest(actions::lifecycle::Initialize).add(keys::lifecycle::IniData, data).toJson();
        ExternalServicesComponent::instance().dispatchAction(request, {}, MessageType::Execute);
    });
}

std::string readFirstLine(const std::string& path)
{
    char line[1024] = {};
    std::ifstream(path).getline(line, sizeof line);
    return line;
}

int startFromDebugFile(ApplicationBase* application)
{
    if (!application)
        return foundation::NoDebugApplication;
    const std::string folder = application->deploymentPath();
    if (folder.empty())
        return foundation::NoDeploymentPath;

    const std::string path = folder + String::toLower(application->getServiceName()) + ".cfg";
    const std::string line = readFirstLine(path);
    if (line.empty()) {
        BV_LOG_AS(InitFunction, ERROR_LOG, "Configuration not found");
        return foundation::ConfigurationNotFound;
    }
    JsonDocument configuration;
    if (!configuration.fromJson(line)) {
        BV_LOG_AS(InitFunction, ERROR_LOG, "Configuration not valid JSON");
        return foundation::ConfigurationNotValid;
    }
    BV_LOG_AS(InitFunction, INFORMATION_LOG, "Application parameters were overwritten by configuration file: " + path);

    const int result =
        ExternalServicesComponent::instance().startup(application, json::getString(configuration, keys::service::Url));
    if (result == foundation::Started)
        std::thread(debugInitializeWorker, json::get<ServiceInitData>(configuration, keys::lifecycle::IniData))
            .detach();
    return result;
}

char* dispatchActionWrapper(const std::string& json, const std::string& sender, MessageType type)
{
    constexpr char function[] = "bv::intern::dispatchActionWrapper";
    try {
        return exports::copyText(ExternalServicesComponent::instance().dispatchAction(json, sender, type));
    } catch (const std::exception&) {
        const std::string reason = describeCurrentException();
        BV_LOG_AS(function, ERROR_LOG, reason);
        return exports::copyText(ReturnMessage::toJson(ReturnMessage::Failed, reason));
    } catch (...) {
        BV_LOG_AS(function, ERROR_LOG, "[FATAL] Unknown error occured. Shutting down...");
        endProcess(AppExitCode::UnknownError);
    }
}

} // namespace

} // namespace bv::intern

namespace bv::foundation {

int init(const std::string& url, ApplicationBase* application, bool debug)
{
    return intern::endProcessOnException(intern::InitFunction, [&] {
        ServiceLogNotifier::initialize(application ? application->getServiceName() : "<NO APPLICATION>", {}, debug);
        return debug ? intern::startFromDebugFile(application)
                     : intern::ExternalServicesComponent::instance().startup(application, url);
    });
}

char* performAction(const std::string& json, const std::string& sender)
{
    return intern::dispatchActionWrapper(json, sender, MessageType::Execute);
}

char* queueAction(const std::string& json, const std::string& sender)
{
    return intern::dispatchActionWrapper(json, sender, MessageType::Queue);
}

char* performActionOneWayTLS(const std::string& json, const std::string& sender)
{
    return intern::dispatchActionWrapper(json, sender, MessageType::ExecuteOneWayTls);
}

const char* getServiceURL()
{
    return intern::endProcessOnException("bv::foundation::getServiceURL", [] {
        return exports::copyText(intern::ExternalServicesComponent::instance().getServiceURL());
    });
}

int startService(const char* url, ApplicationBase* (*create)())
{
    const std::string address = url ? url : "";
    return init(address, intern::endProcessOnException(intern::InitFunction, create), address.empty());
}

} // namespace bv::foundation
