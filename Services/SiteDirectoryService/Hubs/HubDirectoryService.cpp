/*
 * Registers this site at the hub on a background thread, stores the ID that the hub assigns, and
 * then sends one load report under that ID. A hub that never answers, or that fails the report,
 * ends the process; a hub that answers with a refusal or an unusable reply only leaves the site
 * unconnected. The connection flag and the ID are atomic because the thread writes them while
 * other threads may read them for debug information.
 */
#include "SiteDirectoryService/Hubs/HubDirectoryService.h"

#include "BVCommunication/Actions/Directory.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"
#include "SiteDirectoryService/Application/Application.h"

#include <thread>

namespace bv::sitedirectory {
namespace {

// Before scaling, 30 attempts with 500 ms pauses wait 15 seconds in all, plus the time that the
// requests themselves take.
constexpr int RegistrationAttempts = 30;
constexpr std::chrono::milliseconds RegistrationPause(500);

} // namespace

HubDirectoryService::HubDirectoryService()
    : ServiceBase(serviceNames::HubDirectory, serviceNames::HubDirectory, {}, 0, "0")
{}

void HubDirectoryService::connect(const std::string& hubUrl, const std::string& ownUrl)
{
    setServiceURL(hubUrl);
    // The thread is detached and uses this object, which must therefore live until the process
    // ends. The URL is captured by value because the caller's string may be gone by then. The
    // guard matters because an exception that leaves a thread's function terminates the process.
    std::thread([this, ownUrl] {
        catchAll("HubDirectoryService::registerAtHubDirectoryService", [&] { registerAtHubDirectoryService(ownUrl); });
    }).detach();
}

void HubDirectoryService::registerAtHubDirectoryService(const std::string& ownUrl)
{
    if (!acceptRegistration(sendRegistration(ownUrl)))
        return;

    BV_LOG_INFO("Registration at Hub Directory Service successful");
    // The flag follows the stored ID, so whoever sees the site connected also sees its ID. The
    // load report needs that ID as well.
    m_connected = true;
    healthCheck();
}

std::string HubDirectoryService::sendRegistration(const std::string& ownUrl) const
{
    // The request is built once, so every retry repeats the memory figures of the first attempt.
    JsonDocument request = makeRequest(actions::directory::NewSite);
    request.add(keys::service::Url, ownUrl)
        .add(keys::directory::SupportedServices, Application::getSupportedServiceNames());
    addSystemLoadInformation(request);

    // Only silence is retried. Any reply ends the loop, even a refusal, and acceptRegistration
    // judges it.
    for (int attempt = 1; attempt <= RegistrationAttempts; ++attempt) {
        if (const std::optional<std::string> reply = executeRequest(getServiceURL(), request))
            return *reply;
        BV_LOG_ERROR("Register at Hub Directory Service (" << ownUrl << ") failed [Attempt " << attempt << " / "
                                                           << RegistrationAttempts << "]");
        std::this_thread::sleep_for(scaledPeriod(RegistrationPause));
    }
    BV_LOG_ERROR("Registration at Hub Directory Service (" << ownUrl << ") failed after " << RegistrationAttempts
                                                           << " attempts. Exiting...");
    // The function has no value to return here and relies on endProcess not coming back.
    endProcess(AppExitCode::HubDirectoryServiceRegistrationFailed);
}

bool HubDirectoryService::acceptRegistration(const std::string& replyText)
{
    const auto refuse = [](const std::string& reason) {
        BV_LOG_ERROR(reason);
        return false;
    };

    const ReturnMessage reply = ReturnMessage::fromJson(replyText);
    if (!reply.isOk())
        return refuse("Register at HDS failed: " + reply.getWhat());

    JsonDocument content;
    // The reply is JSON within JSON: the outer message carries its content as text, which has to
    // be parsed a second time.
    if (!content.fromJson(reply.getWhat()) || !content.IsObject())
        return refuse("Register at HDS, invalid response");
    const JsonValue* const id = json::find(content, keys::service::ID);
    if (!id)
        return refuse("Register at HDS, invalid response: Missing member");
    // A negative number, a fraction or a quoted "7" is refused here, before GetUint reads the
    // value.
    if (!id->IsUint())
        return refuse("Register at HDS, invalid response: Invalid member type");

    m_assignedID = static_cast<ServiceID>(id->GetUint());
    // The flags are optional; without them the current log settings stay.
    if (json::exists(content, keys::hub::LogFlags))
        applyLogFlags(content, keys::hub::LogFlags);
    return true;
}

void HubDirectoryService::healthCheck() const
{
    BV_LOG_INFO("Starting Hub Directory Service health check");

    JsonDocument request = makeRequest(actions::directory::UpdateLoad);
    request.add(keys::service::ID, getAssignedID());
    addSystemLoadInformation(request);

    const std::optional<std::string> replyText = executeRequest(getServiceURL(), request);
    // hubDirectoryServiceCrashed does not return, and the dereference of replyText below depends
    // on that.
    if (!replyText) {
        BV_LOG_ERROR("Failed to send updated system load to hub directory service");
        Application::hubDirectoryServiceCrashed();
    }
    if (const ReturnMessage reply = ReturnMessage::fromJson(*replyText); !reply.isOk()) {
        BV_LOG_ERROR("Health check for HDS failed: " << reply.getWhat());
        Application::hubDirectoryServiceCrashed();
    }
}

void HubDirectoryService::addSystemLoadInformation(JsonDocument& request)
{
    // The figures travel as decimal text, not as JSON numbers, and the hub has to read them so.
    // The registration and the load report share this layout.
    request.add(keys::directory::PhysicalMemoryAvailable, std::to_string(OperatingSystem::getAvailablePhysicalMemory()))
        .add(keys::directory::VirtualMemoryAvailable, std::to_string(OperatingSystem::getAvailableVirtualMemory()))
        .add(keys::directory::PhysicalMemoryTotal, std::to_string(OperatingSystem::getTotalPhysicalMemory()))
        .add(keys::directory::VirtualMemoryTotal, std::to_string(OperatingSystem::getTotalVirtualMemory()));
}

} // namespace bv::sitedirectory
