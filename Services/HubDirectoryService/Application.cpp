#include "HubDirectoryService/Application.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Directory.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/DebugHelper.h"
#include "BVSystem/Processes/AppExitCode.h"

#include <thread>

namespace bv::hubdirectory {
namespace {

constexpr int RegistrationAttempts = 30;
constexpr std::chrono::milliseconds RegistrationPause(500);

} // namespace

Application& Application::instance()
{
    static Application* const application = new Application;
    return *application;
}

Application::Application()
    : ServiceBase(serviceNames::HubDirectory, serviceNames::HubDirectory),
      m_startupDispatcher([this](const ServiceInitData& initData) { return requestToRunService(initData); })
{
    m_systemInformation.initialize();

    connectAction(actions::directory::NewSite, this, &Application::handleSiteDirectoryServiceConnected);
    connectAction(actions::directory::StartService, this, &Application::handleStartService);
    connectAction(actions::directory::StartServices, this, &Application::handleStartServices);
    connectAction(actions::directory::StartRelay, this, &Application::handleStartSocketForwarder);
    connectAction(actions::lifecycle::ServiceDisconnected, this, &Application::handleServiceDisconnected);
    connectAction(actions::session::Shutdown, this, &Application::handleSessionShutdown);
    connectAction(actions::session::ShutdownCompleted, this, &Application::handleSessionShutdownCompleted);
    connectAction(actions::directory::UpdateLoad, this, &Application::handleUpdateSystemLoad);
    connectAction(actions::service::GetSystemInformation, this, &Application::handleGetSystemInformation);
    connectAction(actions::logger::SetGlobal, this, &Application::handleSetGlobalLogFlags);
    connectAction(actions::GetDebugInfo, this, &Application::handleGetDebugInformation);
}

int Application::initialize(const std::string& siteID, const std::string& ownUrl, const std::string& hubSessionUrl)
{
    setSiteID(siteID);
    setServiceURL(ownUrl);
    m_hubSessionUrl = hubSessionUrl;
    DebugHelper::serviceSetupCompleted(*this);

    JsonDocument request = makeRequest(actions::hub::NewHubDirectoryService);
    request.add(keys::hub::HubDirectoryUrl, ownUrl);
    BV_LOG_INFO("Sending registration document to the Hub Session Service");

    for (int attempt = 1; attempt <= RegistrationAttempts; ++attempt) {
        if (const std::optional<std::string> replyText = executeRequest(hubSessionUrl, request)) {
            const ReturnMessage reply = ReturnMessage::fromJson(*replyText);
            if (reply.isOk())
                return AppExitCode::Success;
            BV_LOG_WARNING("Hub Session Service rejected the registration: " << reply.getWhat());
        }
        BV_LOG_ERROR("Register at Hub Session Service (" << hubSessionUrl << ") failed [Attempt " << attempt << " / "
                                                         << RegistrationAttempts << "]");
        std::this_thread::sleep_for(scaledPeriod(RegistrationPause));
    }
    BV_LOG_ERROR("Registration at Hub Session Service (" << hubSessionUrl << ") failed after " << RegistrationAttempts
                                                         << " attemts. Exiting...");
    return AppExitCode::HubSessionServiceRegistrationFailed;
}

void Application::handleSetGlobalLogFlags(const JsonDocument& request)
{
    applyLogFlags(request, keys::logger::Flags);

    JsonDocument notice = makeRequest(actions::logger::SetGlobal);
    addLogFlags(notice, keys::logger::Flags);
    const std::scoped_lock lock(m_registryMutex);
    for (const SiteDirectoryService& site : m_sites) {
        if (!executeRequest(site.getServiceURL(), notice))
            BV_LOG_ERROR("Failed to send log flags to SDR at \"" << site.getServiceURL() << "\"");
    }
}

std::string Application::handleGetDebugInformation()
{
    HDSDebugInfo information;
    information.setURL(getServiceURL());
    information.setHSSUrl(m_hubSessionUrl);
    m_startupDispatcher.getDebugInformation(information);

    const std::scoped_lock lock(m_registryMutex);
    for (const SiteDirectoryService& site : m_sites) {
        HDSDebugInfo::SDRInfo entry;
        site.getDebugInformation(entry);
        information.addSiteDirectoryService(std::move(entry));
    }
    return information.toJson();
}

std::string Application::handleGetSystemInformation()
{
    JsonDocument reply;
    addSystemLoad(reply, m_systemInformation);

    const std::scoped_lock lock(m_registryMutex);
    reply.getWriter().addObjects(keys::directory::Sites, m_sites, [](json::Writer& entry, const auto& site) {
        entry.add(keys::directory::SiteUrl, site.getServiceURL());
    });
    return reply.toJson();
}

} // namespace bv::hubdirectory
