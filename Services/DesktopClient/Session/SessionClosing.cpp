#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Guards/ValueRAII.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVFMC/Connector/FMConnectorAPI.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVWidgets/Base/TemporaryDir.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "DesktopClient/Accounts/Credentials.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/MainWindow/UserSettings.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Session/SessionSupervision.h"
#include "DesktopClient/Session/WebsocketClient.h"
#include "DesktopClient/Shortcuts/ShortcutManager.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "WidgetShell/Trees/TreeWidget.h"

#include <QCoreApplication>
#include <QTimer>
#include <vector>

namespace {

constexpr const char* c_closeOrigin = "ExternalServicesComponent::closeProject";

} // namespace

void ExternalServicesComponent::clearSessionInformation()
{
    m_owner.setServiceID(0);
    m_sessionID.clear();
    m_sessionSecret.clear();
    m_owner.resetCurrentProject();
    bv::LogDispatcher::instance().setProjectName({});
}

bool ExternalServicesComponent::sendSessionShutdown(std::string& response, bv::msg::RequestFlags flags)
{
    // Only senders with a certificate may leave out the secret.
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::session::Shutdown)
        .add(bv::keys::service::ID, m_owner.getServiceID())
        .add(bv::keys::session::ID, m_sessionID)
        .add(bv::keys::session::Secret, m_sessionSecret);
    return bv::msg::send({}, m_sessionServiceURL, bv::MessageType::ExecuteOneWayTls, request.toJson(), response,
                         bv::msg::GlobalTimeout, flags);
}

void ExternalServicesComponent::closeProject(bool saveChanges)
{
    UserSettings::instance().clear();
    m_owner.setupGeneralSettings();
    const std::string projectName = m_owner.getCurrentProjectInfo().getProjectName();
    BV_LOG_AS(c_closeOrigin, bv::DETAILED_LOG,
              "Closing project { \"Name\": \"" + projectName +
                  "\", \"SaveChanges\": " + (saveChanges ? "true" : "false") + " }");
    if (projectName.empty())
        return;
    // While the project's views are still there.
    m_owner.storeSessionState();

    try {
        m_modelViewNotifiers.clear();
        if (m_keepAliveTimer) {
            m_keepAliveTimer->stop();
            delete m_keepAliveTimer;
            m_keepAliveTimer = nullptr;
            m_lastKeepAlive.reset();
        }
        if (m_websocket)
            m_websocket->prepareSessionClosing();
        bv::ValueRAII<bool> buffering(m_bufferActions, true);
        m_actionBuffer.clear();
        ViewerComponent* const viewer = m_owner.getViewerComponent();
        if (viewer)
            viewer->deactivateCurrentlyActiveModel();
        m_supervision.reset();

        std::string response;
        if (!sendSessionShutdown(response, bv::msg::LogRequest)) {
            const std::string error = bv::msg::getLastError();
            BV_LOG_AS(c_closeOrigin, bv::ERROR_LOG, "Failed to send shutdown session request to SSS");
            showError("Error", "Failed to send shutdown session request to SSS.\nThe application will close now.",
                      "{ \"SSS.Url\": \"" + m_sessionServiceURL + "\", \"Error\": \"" + error + "\" }");
            exitAsync(bv::AppExitCode::SiteSessionServiceNotRunning);
            return;
        }
        const bv::ReturnMessage reply = bv::ReturnMessage::fromJson(response);
        if (!reply.isOk()) {
            BV_LOG_AS(c_closeOrigin, bv::ERROR_LOG, "Failed to close session at SSS: " + reply.getWhat());
            showError("Error", "Failed to close session at SSS.\nThe application will close now.",
                      "{ \"SSS.Url\": \"" + m_sessionServiceURL + "\", \"Error\": \"" + reply.getWhat() + "\" }");
            exitAsync(bv::AppExitCode::SiteSessionServiceNotRunning);
            return;
        }

        bv::FMConnectorAPI::shutdown();
        // Work that is queued already runs now; no event is waited for, since on an idle display none may come.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        while (m_websocket && m_websocket->isBusy())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);

        // The model is no longer active after its deactivation, so the one that this session made is deleted.
        if (m_viewerModel) {
            if (viewer)
                viewer->deleteModel(m_viewerModel);
            m_viewerModel = 0;
        }
        std::vector<bv::ServiceID> ids;
        for (const auto& [id, service] : m_services)
            ids.push_back(id);
        for (bv::ServiceID id : ids)
            cleanUpService(id);
        // The client's own lockable elements stay for the next project; only its locks end.
        m_lockManager->cleanService(ownService(), true, false);
        for (bv::UID uid : m_controlsManager->destroyUiElements(ownService()))
            m_lockManager->uiElementDestroyed(uid);
        if (ShortcutManager* shortcuts = m_owner.getShortcutManager())
            shortcuts->clearViewerHandlers();
        if (NavigationTreeView* navigation = m_owner.getProjectNavigation())
            navigation->getTree().clear();
        // The items are gone, and so is their selection.
        m_owner.getNavigationSelectionManager().setSelectedNavigationItemsSilent({});
        if (bv::PropertyGridView* grid = m_owner.getPropertyGridView())
            grid->getPropertyGrid()->clear();
        // The next project's services fill the picker again and would otherwise find their collections twice.
        m_owner.clearGraphicsPicker();
        m_serviceUiUids.clear();
        m_services.clear();
        {
            const QSignalBlocker quiet(bv::GlobalWidgetViewManager::instance());
            m_owner.closeAllViews();
        }
        m_chosenSavePaths.clear();
        m_temporaryFolder.reset();

        m_owner.replaceInfoMessage({});
        m_websocket.reset();
        m_actionBuffer.clear();
        BV_LOG_AS(c_closeOrigin, bv::DETAILED_LOG, "Close project done");
        clearSessionInformation();
        m_owner.setAppState(AppBase::ProjectOpenState, false);
        Q_EMIT m_owner.projectClosed();
    } catch (const std::exception& error) {
        BV_LOG_AS(c_closeOrigin, bv::ERROR_LOG, error.what());
        clearSessionInformation();
    }
}

void ExternalServicesComponent::shutdown()
{
    if (m_sessionID.empty())
        return;
    m_supervision.reset();
    std::string response;
    sendSessionShutdown(response, bv::msg::LogRequest | bv::msg::ExitOnFailure);
}

bool ExternalServicesComponent::projectIsOpened(const std::string& projectName, std::string& userName, bool* isClosing)
{
    if (isClosing)
        *isClosing = false;
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::session::CheckProjectOpen)
        .add(bv::keys::session::ProjectName, projectName);
    bv::Authentication::addCredentials(m_owner.getLoginData(), request);
    std::string response;
    if (!bv::msg::send({}, m_owner.getLoginData().hubSessionService.getAddress().toStdString(),
                       bv::MessageType::ExecuteOneWayTls, request.toJson(), response, bv::msg::GlobalTimeout,
                       bv::msg::LogRequest | bv::msg::ExitOnFailure) ||
        response.empty())
        return false;
    const bv::ReturnMessage reply = bv::ReturnMessage::fromJson(response);
    if (!reply.isTrue())
        return false;
    userName = reply.getWhat();
    if (isClosing) {
        const bv::JsonDocument& values = reply.getValues().getValues();
        *isClosing = bv::json::isBool(values, bv::keys::session::Closing) &&
                     bv::json::getBool(values, bv::keys::session::Closing);
    }
    return true;
}

void ExternalServicesComponent::shutdownAfterSessionServiceDisconnected()
{
    m_supervision.reset();
    if (!beginEnding())
        return;
    showError("Error", "The Site Session Service has died unexpectedly. The application will be closed now.");
    exitAsync(bv::AppExitCode::SiteSessionServiceNotRunning);
}
