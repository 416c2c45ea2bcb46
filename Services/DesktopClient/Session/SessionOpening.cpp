#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCommunication/Records/ServiceInitData.h"
#include "BVCommunication/Records/ServiceRunData.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Guards/ValueRAII.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCstBridge/Api/CstBridgeAPI.h"
#include "BVSpiceBridge/Api/SpiceBridgeAPI.h"
#include "DesktopClient/Accounts/Credentials.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/SessionSupervision.h"
#include "DesktopClient/Session/WebsocketClient.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <stdexcept>

namespace {

constexpr const char* c_origin = "ExternalServicesComponent::openProject";

/// Waits without blocking the event loop, so that the window stays painted and the relay is served.
void pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void ExternalServicesComponent::setStartVersion(const std::string& projectName, const std::string& version)
{
    if (version.empty())
        m_startVersion.reset();
    else
        m_startVersion.emplace(projectName, version);
}

bool ExternalServicesComponent::openProject(const std::string& projectName, const std::string& projectType,
                                            const std::string& collectionName, const std::string& projectVersion)
{
    bv::ValueRAII<bool> buffering(m_bufferActions, true);
    bv::LogDispatcher::instance().setProjectName(projectName);
    BV_LOG_AS(c_origin, bv::DETAILED_LOG, "Open project requested (Project name = \"" + projectName + "\")");

    m_initialSelections.clear();
    LockManagerRAII lock(*m_lockManager, ownService(), bv::LockType::All);
    const auto fail = [this] {
        // Actions of a session that never opened must not reach the next one.
        m_actionBuffer.clear();
        clearSessionInformation();
        return false;
    };

    try {
        m_owner.replaceInfoMessage({});
        // The connectors forget the local files of the project before.
        bv::CstBridgeAPI::openProject();
        bv::SpiceBridgeAPI::openProject();
        m_sessionID = bv::makeSessionID(projectName, collectionName);
        const LoginData& login = m_owner.getLoginData();

        bv::JsonDocument hubRequest;
        hubRequest.add(bv::keys::Action, bv::actions::session::New)
            .add(bv::keys::session::ID, m_sessionID)
            .add(bv::keys::session::UserName, login.userName);
        bv::Authentication::addCredentials(login, hubRequest);
        std::string response;
        // A back end that cannot be reached is told to the user, who keeps the client.
        if (!bv::msg::send({}, login.hubSessionService.getAddress().toStdString(), bv::MessageType::ExecuteOneWayTls,
                           hubRequest.toJson(), response, bv::msg::DefaultTimeout, bv::msg::LogRequest)) {
            BV_LOG_AS(c_origin, bv::ERROR_LOG, "Failed to send \"Session.New\" request to the hub session service");
            showError("Error", "Failed to send create new session request to the hub session service",
                      bv::msg::getLastError());
            return fail();
        }
        const bv::ReturnMessage hubReply = bv::ReturnMessage::fromJson(response);
        if (!hubReply.isOk()) {
            showError("Error", hubReply.getWhat());
            return fail();
        }
        m_sessionServiceURL = hubReply.getWhat();
        BV_LOG_AS(c_origin, bv::DETAILED_LOG, "HSS provided the SSS at \"" + m_sessionServiceURL + "\"");

        bv::ProjectInformation project;
        project.setProjectName(projectName);
        project.setCollectionName(collectionName);
        project.setProjectType(projectType);
        m_owner.setCurrentProjectInfo(project);

        bv::JsonDocument siteRequest;
        siteRequest.add(bv::keys::Action, bv::actions::session::New)
            .add(bv::keys::session::CollectionName, collectionName)
            .add(bv::keys::session::ProjectName, projectName)
            .add(bv::keys::session::UserName, login.userName)
            .add(bv::keys::session::UserCollection, m_owner.getUserCollectionName())
            .add(bv::keys::session::ID, m_sessionID)
            .add(bv::keys::session::Type, projectType)
            .add(bv::keys::session::ProjectVersion, projectVersion)
            .add(bv::keys::service::Name, bv::serviceNames::Ui)
            .add(bv::keys::service::Type, bv::serviceNames::Ui)
            .add(bv::keys::service::Url, "")
            .add(bv::keys::session::StartRelay, true)
            .add("Username", login.userName)
            .add("DB.Username", login.sessionUser)
            .add("DB.Password", login.sessionPassword);
        bv::Authentication::addCredentials(login, siteRequest);
        response.clear();
        if (!bv::msg::send({}, m_sessionServiceURL, bv::MessageType::ExecuteOneWayTls, siteRequest.toJson(), response,
                           bv::msg::DefaultTimeout, bv::msg::LogRequest)) {
            BV_LOG_AS(c_origin, bv::ERROR_LOG,
                      "Failed to send http request to Site Session Service at \"" + m_sessionServiceURL + "\"");
            showError("Connection Error", "Failed to send http request to Site Session Service",
                      bv::msg::getLastError());
            return fail();
        }
        const bv::ReturnMessage siteReply = bv::ReturnMessage::fromJson(response);
        if (!siteReply.isOk()) {
            BV_LOG_AS(c_origin, bv::ERROR_LOG,
                      "Failed to create new session at Site Session Service at \"" + m_sessionServiceURL +
                          "\": " + siteReply.getWhat());
            showError("Error", "Failed to create session. ", siteReply.getWhat());
            return fail();
        }

        bv::JsonDocument creation;
        if (!creation.fromJson(siteReply.getWhat()) || !creation.IsObject())
            throw std::runtime_error("The site session service's reply is no JSON object");
        bv::ServiceInitData initData;
        initData.setFromJsonObject(bv::json::getObject(creation, bv::keys::lifecycle::IniData));
        if (bv::json::exists(creation, "Global.LoggerUrl"))
            bv::ServiceLogNotifier::instance().setLoggingServiceURL(bv::json::getString(creation, "Global.LoggerUrl"));
        if (bv::json::exists(creation, bv::keys::session::LogFlags)) {
            bv::LogDispatcher::instance().setLogFlags(
                bv::logFlagsFromJsonArray(bv::json::getArray(creation, bv::keys::session::LogFlags)));
            m_owner.updateLogIntensityInfo();
        }
        m_sessionSecret = bv::json::getString(creation, bv::keys::session::Secret);
        m_owner.setServiceID(initData.getServiceID());
        m_owner.updateWindowTitle(false);

        m_websocket.reset();
        const std::string websocketUrl = bv::json::getString(creation, bv::keys::relay::WebsocketUrl);
        m_websocket = std::make_unique<WebsocketClient>(
            websocketUrl, m_sessionSecret,
            [this](const std::string& json, const std::string& sender) { queueAction(json, sender); });
        m_websocket->updateLogFlags(bv::LogDispatcher::instance().getLogFlags());
        BV_LOG_AS(c_origin, bv::DETAILED_LOG, "Created websocket client (WebsocketURL = \"" + websocketUrl + "\")");

        QStringList tabOrder;
        for (const std::string& tab : bv::json::getStringList(creation, bv::keys::session::ToolBarTabOrder))
            tabOrder.push_back(QString::fromStdString(tab));
        m_owner.setTabToolBarTabOrder(tabOrder);
        m_servicesUiSetupCompleted = false;

        BV_LOG_AS(c_origin, bv::DETAILED_LOG, "Waiting for Startup Completed");
        bv::JsonDocument check;
        check.add(bv::keys::Action, bv::actions::session::CheckStartupCompleted)
            .add(bv::keys::session::ID, m_sessionID)
            .add(bv::keys::service::ID, m_owner.getServiceID());
        for (;;) {
            response.clear();
            if (!sendRelayedRequest(EXECUTE, m_sessionServiceURL, check, response))
                throw std::runtime_error("Failed to send http request to Session Service");
            const bv::ReturnMessage started = bv::ReturnMessage::fromJson(response);
            if (started.isTrue())
                break;
            if (started.isFailed()) {
                BV_LOG_AS(c_origin, bv::ERROR_LOG, "Failed check for session startup completed: " + started.getWhat());
                throw std::runtime_error("Failed check for session startup completed: " + started.getWhat());
            }
            if (!started.isFalse()) {
                BV_LOG_AS(c_origin, bv::ERROR_LOG, "Invalid Session Service response: " + response);
                throw std::runtime_error("Invalid Session Service response: " + response);
            }
            pause(100);
        }

        BV_LOG_AS(c_origin, bv::DETAILED_LOG, "Startup is completed");
        bv::JsonDocument confirm;
        confirm.add(bv::keys::Action, bv::actions::session::ConfirmService)
            .add(bv::keys::service::ID, m_owner.getServiceID())
            .add(bv::keys::session::ID, m_sessionID);
        response.clear();
        if (!sendRelayedRequest(EXECUTE, m_sessionServiceURL, confirm, response))
            throw std::runtime_error("Failed to send http request");
        const bv::ReturnMessage confirmed = bv::ReturnMessage::fromJson(response);
        if (!confirmed.isOk())
            throw std::runtime_error("Failed to confirm service at Site Session Service: " + confirmed.getWhat());
        bv::JsonDocument runDocument;
        if (!runDocument.fromJson(confirmed.getWhat()) || !runDocument.IsObject())
            throw std::runtime_error("The confirmation carries no run data");
        bv::ServiceRunData runData;
        runData.setFromJsonObject(bv::json::getObject(runDocument, bv::keys::lifecycle::RunData));
        for (const bv::ServiceBase& service : runData.getServices())
            addService(service);

        if (!m_supervision)
            m_supervision = std::make_unique<SessionSupervision>(m_sessionServiceURL, [this] {
                QMetaObject::invokeMethod(this, &ExternalServicesComponent::shutdownAfterSessionServiceDisconnected,
                                          Qt::QueuedConnection);
            });

        m_keepAliveTimer = new QTimer(this);
        connect(m_keepAliveTimer, &QTimer::timeout, this, &ExternalServicesComponent::keepAlive);
        m_keepAliveTimer->start(10'000);

        // The lock of the whole window stays until every service has set up its part of it.
        lock.dismiss();
        BV_LOG_AS(c_origin, bv::DETAILED_LOG, "Open project completed, waiting for run and startup completed");
        QMetaObject::invokeMethod(this, &ExternalServicesComponent::slotProcessActionBuffer, Qt::QueuedConnection);
        m_owner.setAppState(AppBase::ProjectOpenState);
        Q_EMIT m_owner.projectOpened();
        return true;
    } catch (const std::exception& error) {
        BV_LOG_AS(c_origin, bv::ERROR_LOG, error.what());
        showError("Error", "Open project failed due to exception.", error.what());
        // A session that the site has made already is ended, so that the project does not stay locked.
        m_websocket.reset();
        if (!m_sessionSecret.empty()) {
            std::string ignored;
            sendSessionShutdown(ignored, bv::msg::LogRequest);
        }
        return fail();
    }
}
