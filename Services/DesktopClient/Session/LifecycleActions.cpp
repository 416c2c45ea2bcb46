#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Session/WebsocketClient.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "WidgetShell/uiAPI.h"

#include <QEventLoop>
#include <atomic>
#include <stdexcept>
#include <thread>

void ExternalServicesComponent::handleSetLogFlags(bv::JsonDocument& action)
{
    const bv::LogFlags flags = bv::logFlagsFromJsonArray(bv::json::getArray(action, "Flags"));
    bv::LogDispatcher::instance().setLogFlags(flags);
    if (m_websocket)
        m_websocket->updateLogFlags(flags);
    m_owner.updateLogIntensityInfo();
}

void ExternalServicesComponent::handleCompound(bv::JsonDocument& action)
{
    // The contained actions are timed one by one.
    m_actionProfiler.ignoreCurrent();
    // Deferred requests that arrive meanwhile run when the batch is done.
    const bv::FunctionRAII queueBlock =
        m_owner.getQueueableObjectHandler().block(QueueableObjectHandler::BlockReason::DocumentPrefetch);
    const LockManagerRAII lock(*m_lockManager, ownService(), bv::LockType::All);
    // The selections that the batch makes reach the viewer and the services once, after it.
    ViewerComponent* viewer = m_owner.getViewerComponent();
    if (viewer)
        viewer->lockSelectionHandling(true);
    const bv::FunctionRAII selectionLock([viewer] {
        if (viewer)
            viewer->lockSelectionHandling(false);
    });

    prefetch(action);
    // The tree is sorted once, after the batch.
    m_owner.setNavigationTreeSortingEnabled(false);
    m_owner.setNavigationTreeMultiselectionEnabled(false);
    const auto restore = [this] {
        m_owner.setNavigationTreeSortingEnabled(true);
        m_owner.setNavigationTreeMultiselectionEnabled(true);
    };
    const auto documents = action.IsObject() ? action.FindMember(bv::keys::ui::Documents) : action.MemberEnd();
    if (documents == action.MemberEnd() || !documents->value.IsArray()) {
        restore();
        return;
    }
    for (bv::JsonValue& element : documents->value.GetArray()) {
        // The element moves into a document of its own without a copy; its texts stay in the compound's memory,
        // which outlives the handler.
        bv::JsonDocument contained;
        static_cast<bv::JsonValue&>(contained).Swap(element);
        const bv::JsonValue* name = contained.IsObject() ? bv::json::find(contained, bv::keys::Action) : nullptr;
        const std::string actionName = name && name->IsString() ? name->GetString() : "";
        bool handled = false;
        m_actionProfiler.startAction();
        bv::ActionDispatcher::instance().dispatchLocked(actionName, contained, handled, bv::MessageType::Queue);
        if (!handled)
            BV_LOG_WARNING("Unknown action received: " + actionName);
        if (m_actionProfiler.endAction())
            actionDispatchTimeout(actionName);
        keepAlive();
    }
    restore();
}

void ExternalServicesComponent::prefetch(const bv::JsonDocument& action)
{
    // Versions pair with IDs index by index; an ID without a version, or an entry of another type, is left out.
    std::list<std::pair<bv::UID, bv::UID>> documents;
    const bv::JsonValue* ids = bv::json::find(action, bv::keys::ui::PrefetchIDs);
    const bv::JsonValue* versions = bv::json::find(action, bv::keys::ui::PrefetchVersions);
    if (ids && ids->IsArray() && versions && versions->IsArray())
        for (rapidjson::SizeType index = 0; index < ids->Size() && index < versions->Size(); ++index)
            if ((*ids)[index].IsUint64() && (*versions)[index].IsUint64())
                documents.emplace_back((*ids)[index].GetUint64(), (*versions)[index].GetUint64());
    if (documents.empty())
        return;

    // The window stays painted while the documents load, and the wait ends when they are there.
    const std::string collection = m_owner.getCurrentProjectInfo().getCollectionName();
    ViewerComponent& viewer = this->viewer();
    QEventLoop loop;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        // A failure is prompted on the main thread once this wait has ended.
        viewer.prefetchDocumentsFromStorage(collection, documents);
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
}

void ExternalServicesComponent::handleRun(bv::JsonDocument&)
{}

void ExternalServicesComponent::handleAddIconSearchPath(bv::JsonDocument&)
{}

void ExternalServicesComponent::handleShelfServiceNew(bv::JsonDocument& action)
{
    bv::json::getString(action, "ShelfSerivce.URL");
}

void ExternalServicesComponent::handleShutdown()
{
    BV_LOG_DETAILED("Showdown received");
    if (!beginEnding())
        return;
    showError("Error", "Shutdown requested by Site Session Service.");
    exitAsync(bv::AppExitCode::Success);
}

void ExternalServicesComponent::handlePreShutdown()
{
    BV_LOG_DETAILED("Pre shutdown received");
}

void ExternalServicesComponent::handleEmergencyShutdown()
{
    if (!beginEnding())
        return;
    showError("Error", "An unexpected error has occurred and the session needs to be closed.");
    exitAsync(bv::AppExitCode::EmergencyShutdown);
}

bool ExternalServicesComponent::beginEnding()
{
    // The session service's health checker and the relay's socket may both notice the same loss; the second would
    // stack a prompt on top of the first one while the user reads it.
    if (m_ending)
        return false;
    m_ending = true;
    return true;
}

void ExternalServicesComponent::handleConnectionLost()
{
    if (!beginEnding())
        return;
    showError("Error", "The session needs to be closed, since the connection to the server has been lost.\n\nPlease "
                       "note that the project may remain locked for up to two minutes before it can be reopened.");
    exitAsync(bv::AppExitCode::SiteSessionServiceNotRunning);
}

void ExternalServicesComponent::handleShutdownRequestedByService()
{
    BV_LOG_ERROR("Shutdown requested by external service is not supported by the frontend");
}

void ExternalServicesComponent::handleServiceConnected(bv::JsonDocument& action)
{
    const bv::ServiceBase service(bv::json::getString(action, bv::keys::service::Name),
                                  bv::json::getString(action, bv::keys::service::Type),
                                  bv::json::getString(action, bv::keys::service::Url),
                                  static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID)));
    addService(service);
}

void ExternalServicesComponent::handleServiceDisconnected(bv::JsonDocument& action)
{
    cleanUpService(static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID)));
}

void ExternalServicesComponent::handleServiceSetupCompleted(bv::JsonDocument& action)
{
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    const auto found = m_services.find(id);
    if (found == m_services.end()) {
        BV_LOG_ERROR("Unknown service (" + std::to_string(id) + ")");
        return;
    }
    found->second->setUiSetupCompleted(true);
    if (m_servicesUiSetupCompleted || !allServicesSetupCompleted())
        return;

    m_servicesUiSetupCompleted = true;
    if (const bv::UID window = m_owner.getMainWindowUid()) {
        const bv::UID current = wsk::uiAPI::window::getCurrentTabToolBarTab(window);
        if (current != 0 && current == wsk::uiAPI::object::getUidFromObjectUniqueName("File"))
            wsk::uiAPI::window::setCurrentTabToolBarTab(window, 1);
    }
    m_lockManager->unlock(ownService(), bv::LockType::All);
    m_owner.restoreSessionState();
    applyInitialSelection();
    QMetaObject::invokeMethod(
        &m_owner, [this] { Q_EMIT m_owner.servicesUiSetupComplete(); }, Qt::QueuedConnection);
}

void ExternalServicesComponent::handleRegisterForModelEvents(bv::JsonDocument& action)
{
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    m_modelViewNotifiers.push_back(getServiceFromID(id));
    BV_LOG_DETAILED("Service with ID \"" + std::to_string(id) + "\" was registered from model view events");
}

void ExternalServicesComponent::handleDeregisterForModelEvents(bv::JsonDocument& action)
{
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    std::erase(m_modelViewNotifiers, getServiceFromID(id));
    BV_LOG_DETAILED("Service with ID \"" + std::to_string(id) + "\" was deregistered from model view events");
}

void ExternalServicesComponent::handleGetDebugInformation(bv::JsonDocument& action)
{
    const std::string information = m_owner.getDebugInformation();
    if (!bv::json::exists(action, bv::keys::ui::SenderUrl) || !bv::json::exists(action, bv::keys::ui::CallbackAction)) {
        m_owner.appendInfoMessage(QString::fromStdString("Debug Information:\n" + information));
        BV_LOG_INFO(information);
        return;
    }
    const std::string senderUrl = bv::json::getString(action, bv::keys::ui::SenderUrl);
    bv::JsonDocument reply;
    reply.add(bv::keys::Action, bv::json::getString(action, bv::keys::ui::CallbackAction))
        .add(bv::keys::service::Name, m_owner.getServiceName())
        .add(bv::keys::service::ID, std::to_string(m_owner.getServiceID()))
        .add(bv::keys::service::Url, m_owner.getServiceURL())
        .add("Data", information);
    std::string response;
    if (bv::msg::send({}, senderUrl, bv::MessageType::ExecuteOneWayTls, reply.toJson(), response,
                      bv::msg::GlobalTimeout, bv::msg::LogRequest))
        BV_LOG_TEST("Debug information send to \"" + senderUrl + "\"");
    else
        BV_LOG_ERROR("Failed to send debug information response to \"" + senderUrl + "\"");
}

void ExternalServicesComponent::handleOpenNewProject(bv::JsonDocument& action)
{
    const bv::ProjectInformation project(bv::json::getObject(action, "Config"));
    const bv::JsonValue* version = bv::json::find(action, "Project.Version");
    const std::string versionText = version && version->IsString() ? version->GetString() : "";
    if (!m_owner.openNewInstance(project, versionText))
        BV_LOG_AS("ExternalServicesComponent::handleOpenNewProject", bv::ERROR_LOG,
                  "Failed to open new project instance for project \"" + project.getProjectName() + "\"");
}
