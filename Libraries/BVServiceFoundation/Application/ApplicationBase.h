#pragma once

#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonObject.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Entity/EntityVersions.h"
#include "BVServiceFoundation/Application/BackgroundTask.h"
#include "BVServiceFoundation/Application/Notifiers.h"
#include "BVServiceFoundation/Application/ServiceRegistry.h"
#include "BVServiceFoundation/Export.h"

#include <atomic>
#include <optional>

namespace bv {

class FrontendLogNotifier;
class InitialSelectionHelper;
class MenuRequestData;
class ModalCommandBase;
class ServiceInitData;
class UniqueUIDGenerator;

namespace components {
class ModelComponent;
class UiComponent;
} // namespace components

namespace intern {
class ExternalServicesComponent;
}

/// The base of a service's one application object; docs/writing-a-service.md shows its use.
///
/// Handlers and hooks run one at a time. Workers may meanwhile call the getters, send, and prefetch. The components and
/// records that it hands out stay valid after their service has left; sending through them then fails.
class BV_SERVICE_FOUNDATION_EXPORT ApplicationBase : public ServiceBase {
public:
    /// The request is logged, and a failed transfer ends the process.
    static constexpr msg::RequestFlags DefaultRequestFlags = msg::LogRequest | msg::ExitOnFailure;

    /// For a service whose type is its name, and that needs no notifiers.
    explicit ApplicationBase(const std::string& nameAndType);

    /// Either notifier may be null.
    ApplicationBase(std::string name, std::string type, std::unique_ptr<AbstractUiNotifier> uiNotifier,
                    std::unique_ptr<AbstractModelNotifier> modelNotifier);
    ~ApplicationBase() override;

    // The session, which is known from `initialize` on.

    /// "<project name>:<collection name>".
    const std::string& getSessionID() const { return m_sessionID; }
    const std::string& getProjectName() const { return m_projectName; }
    const std::string& getCollectionName() const { return m_collectionName; }
    const std::string& getProjectType() const { return m_projectType; }
    void setProjectType(std::string type) { m_projectType = std::move(type); }
    const std::string& getLogInUserName() const { return m_logInUserName; }
    std::string getSessionServiceURL() const { return m_sessionService ? m_sessionService->getServiceURL() : ""; }

    const std::string& getDataBaseURL() const { return m_databaseUrl; }
    void setDataBaseURL(std::string url) { m_databaseUrl = std::move(url); }
    const std::string& getDataBaseUserName() const { return m_databaseUserName; }
    const std::string& getDataBaseUserPassword() const { return m_databasePassword; }
    /// Holds the user's settings.
    const std::string& getDbUserCollection() const { return m_userCollection; }

    /// Not that of the ServiceBase, which stays empty.
    const std::string& getSiteID() const { return m_siteID; }
    void setSiteID(std::string id) { m_siteID = std::move(id); }

    /// The credential service. Empty unless the service itself sets it.
    const std::string& getAuthorizationUrl() const { return m_authorizationUrl; }
    void setAuthorizationURL(std::string url) { m_authorizationUrl = std::move(url); }

    /// The shelf service.
    std::string getSFSUrl() const { return read(m_shelfUrl); }

    /// This service's source of entity IDs, which the model component shares. Null before `initialize`.
    UniqueUIDGenerator* getUniqueUIDGenerator() const { return m_uidGenerator.get(); }

    /// "Deployment/" below BRAVINE_DEV_ROOT. Empty, with an error in the log, when that is not set.
    std::string deploymentPath() const;

    // The other members of the session. Each is null while it is not connected.

    components::UiComponent* getUiComponent() const { return m_uiComponent; }
    components::ModelComponent* getModelComponent() const { return m_modelComponent; }
    bool isUiConnected() const { return m_uiComponent != nullptr; }
    bool isModelConnected() const { return m_modelComponent != nullptr; }
    ServiceBase* getConnectedServiceByID(ServiceID id) const { return m_services.findByID(id); }
    ServiceBase* getConnectedServiceByName(const std::string& name) const { return m_services.findByName(name); }

    AbstractUiNotifier* getUiNotifier() { return m_uiNotifier.get(); }
    AbstractModelNotifier* getModelNotifier() { return m_modelNotifier.get(); }

    // Sending to connected services, over the route "queue" or else "execute".

    /// True when a reply came, whatever it says, or when message queuing has taken the request; the response then
    /// stays as it is. The prefetch list travels only with queued messages.
    bool sendMessage(bool queue, const std::string& serviceName, const JsonDocument& document,
                     const EntityVersions& prefetch, std::string& response,
                     msg::RequestFlags flags = DefaultRequestFlags);
    bool sendMessage(bool queue, const std::string& serviceName, const JsonDocument& document, std::string& response,
                     msg::RequestFlags flags = DefaultRequestFlags);
    bool sendMessage(bool queue, const std::string& serviceName, const JsonDocument& document,
                     msg::RequestFlags flags = DefaultRequestFlags);

    /// Tries all, and is true when all succeed. Several documents leave as one compound request.
    bool sendMessage(bool queue, const std::list<std::string>& serviceNames, const JsonDocument& document,
                     msg::RequestFlags flags = DefaultRequestFlags);
    bool sendMessage(bool queue, const std::string& serviceName, const std::list<JsonDocument>& documents,
                     msg::RequestFlags flags = DefaultRequestFlags);

    /// In the background, and never held back by message queuing. Replies are dropped.
    void sendMessageAsync(bool queue, const std::string& serviceName, const JsonDocument& document,
                          msg::RequestFlags flags = DefaultRequestFlags);
    void sendMessageAsync(bool queue, const std::string& serviceName, const JsonDocument& document,
                          const EntityVersions& prefetch, msg::RequestFlags flags = DefaultRequestFlags);
    void sendMessageAsync(bool queue, const std::list<std::string>& serviceNames, const JsonDocument& document,
                          msg::RequestFlags flags = DefaultRequestFlags);

    /// Calls nest: see MessageQueuingScope. Both ignore a service that is not connected.
    void enableMessageQueuing(const std::string& serviceName, bool enable);
    void flushQueuedHttpRequests(const std::string& serviceName);

    // Long work.

    /// Locks the client and returns, while the work runs on a thread of its own. However that ends, a failure is
    /// logged and reported, and the progress bar and the lock are removed.
    void runInBackground(std::function<void()> work, BackgroundTask task = {});

    /// The same on the calling thread. Returns the text of a failure.
    std::optional<std::string> runLocked(const std::function<void()>& work, const BackgroundTask& task = {});

    // Entities.

    /// Copies, in the order of selection.
    UIDList getSelectedEntities() const { return read(m_selectedEntities); }
    std::list<EntityInformation> getSelectedEntityInfos() const { return read(m_selectedEntityInfos); }

    /// Has the client select an entity, once it is connected and the project is open. Only the first call counts.
    void initiallySelectEntity(const std::string& entityName);
    void initiallySelectFirstChildEntityOf(const std::string& entityName);

    /// Reads the documents into the cache of DataBase with one query. For IDs the model is asked for the versions.
    void prefetchDocumentsFromStorage(const std::list<EntityInformation>& entities);
    void prefetchDocumentsFromStorage(const UIDList& entityIDs);

    /// invalidUID for an entity that was never prefetched.
    UID getPrefetchedEntityVersion(UID entityID) const;
    std::map<UID, UID> getPrefetchedEntityVersions() const { return read(m_prefetchedVersions); }

    /// For the commands themselves.
    void addModalCommand(ModalCommandBase* command) { m_modalCommands.push_back(command); }
    void removeModalCommand(ModalCommandBase* command) { m_modalCommands.remove(command); }

    /// Takes the events of the model service, and passes every other action to processAction.
    std::string processActionWithModalCommands(const std::string& action, JsonDocument& document);

    /// The states that it sets with UiComponent::setControlState are sent afterwards.
    virtual void modelSelectionChanged() {}

protected:
    /// Makes the member function, for as long as the application lives, the handler of the action. It may take the
    /// request, and may return a ReturnMessage or the reply's text.
    template <typename Application, typename Member>
    bool connectAction(ActionNames actions, Application* application, Member member)
    {
        return m_actionHandler.connectAction(std::move(actions), application, member, SecureMessageTypes);
    }

    /// The session and the database are available. Other services are not connected yet.
    virtual void initialize() {}

    /// All services that the session starts with are connected.
    virtual void run() {}

    /// Gives the reply to an action without a handler. The default refuses it.
    virtual std::string processAction(const std::string& action, JsonDocument& document);

    /// An action for which this is true is served at once, beside whatever else runs, and the service does its own
    /// locking. That is for services that are called back while they wait for a reply. Called on any thread, and only
    /// once the database is available. The actions of the life cycle must stay out of it.
    virtual bool isConcurrentAction(const std::string& /*action*/) const { return false; }

    /// The place to build the tool bar. What is sent here reaches the client as one request.
    virtual void uiConnected(components::UiComponent* /*ui*/) {}
    virtual void uiDisconnected(const components::UiComponent* /*ui*/) {}
    virtual void modelConnected(components::ModelComponent* /*model*/) {}
    virtual void modelDisconnected(const components::ModelComponent* /*model*/) {}

    /// For every service but those two.
    virtual void serviceConnected(const ServiceBase& /*service*/) {}
    virtual void serviceDisconnected(const ServiceBase& /*service*/) {}

    /// The session is about to end, or this service has been asked to leave it.
    virtual void preShutdown() {}

    /// The session ends. The process follows half a second after this returns, without running destructors.
    virtual void shuttingDown() {}

    /// The settings that the user can change, with their current values. They are kept for each user.
    virtual PropertyGridCfg createSettings() const { return {}; }

    /// Before `initialize`, with the values that the user had stored, unless the service has no settings.
    virtual void settingsSynchronized(const PropertyGridCfg& /*settings*/) {}

    /// True when the service has applied the value, after which the client gets all settings anew.
    virtual bool settingChanged(const Property* /*property*/) { return false; }

    /// Gets the model service's event about changed entities of this service.
    virtual void propertyChanged(JsonDocument& /*event*/) {}

    virtual void logFlagsChanged(const LogFlags& /*flags*/) {}

    /// Loads the template from which the project was made.
    virtual void initializeDefaultTemplate();

    /// Adds members to the service's debug record.
    virtual void addDebugInformation(JsonObject& /*object*/, JsonAllocator& /*allocator*/) {}

    /// True after adding entries before or after the client's own. The request data may be null.
    virtual bool fillContextMenu(const MenuRequestData* /*data*/, MenuCfg::Entries& /*prefix*/,
                                 MenuCfg::Entries& /*suffix*/)
    {
        return false;
    }

    /// Empty when nothing is stored or it cannot be read. The site ID plays no part in either.
    PropertyGridCfg getSettingsFromDataBase(const std::string& databaseUrl, const std::string& siteID,
                                            const std::string& userName, const std::string& userPassword,
                                            const std::string& userCollection) const;
    bool storeSettingToDataBase(const PropertyGridCfg& settings, const std::string& databaseUrl,
                                const std::string& siteID, const std::string& userName, const std::string& userPassword,
                                const std::string& userCollection) const;

private:
    friend class intern::ExternalServicesComponent;

    template <typename T>
    T read(const T& member) const
    {
        const std::lock_guard lock(m_mutex);
        return member;
    }

    void joinSession(const ServiceInitData& data);
    void setSessionServiceURL(const std::string& url);
    void setSessionIDPrivate(const std::string& sessionID);
    bool initializeDataBaseConnectionPrivate();
    void synchronizeSettings();
    void shuttingDownPrivate(bool requestedBySession);

    void serviceConnectedPrivate(const ServiceBase& service);
    void connectUi(const ServiceBase& service);
    void connectModel(const ServiceBase& service);
    void serviceDisconnectedPrivate(ServiceID id);
    void disconnectUi();
    void disconnectModel();
    const ServiceBase* findReceiver(const std::string& serviceName) const;

    void handleSelectionChanged(const JsonDocument& event);
    void handlePropertyChanged(JsonDocument& event);
    InitialSelectionHelper* createInitialSelection(const std::string& entityName);

    std::string handleKeySequenceActivated(JsonDocument& request);
    ReturnMessage handleSettingsItemChanged(JsonDocument& request);
    void handleRegisterNewSFS(JsonDocument& request);
    ReturnMessage handleGetDebugInformation();
    ReturnMessage handleCreateStaticContextMenu(JsonDocument& request);
    void writeBasicInformation(json::Writer& writer) const;

    ActionHandler m_actionHandler;
    std::unique_ptr<AbstractUiNotifier> m_uiNotifier;
    std::unique_ptr<AbstractModelNotifier> m_modelNotifier;

    std::optional<ServiceBase> m_sessionService;
    std::string m_authorizationUrl;
    std::string m_databaseUrl;
    std::string m_siteID;
    std::string m_sessionID;
    std::string m_projectName;
    std::string m_collectionName;
    std::string m_projectType;
    std::string m_logInUserName;
    std::string m_databaseUserName;
    std::string m_databasePassword;
    std::string m_userCollection;
    std::unique_ptr<UniqueUIDGenerator> m_uidGenerator;

    intern::ServiceRegistry m_services;
    std::atomic<components::UiComponent*> m_uiComponent = nullptr;
    std::atomic<components::ModelComponent*> m_modelComponent = nullptr;
    std::list<ModalCommandBase*> m_modalCommands;
    std::unique_ptr<InitialSelectionHelper> m_initialSelection;

    /// Guards the four members below it.
    mutable std::mutex m_mutex;
    std::string m_shelfUrl;
    UIDList m_selectedEntities;
    std::list<EntityInformation> m_selectedEntityInfos;
    std::map<UID, UID> m_prefetchedVersions;

    /// Last, because it uses the others for as long as it lives.
    std::unique_ptr<FrontendLogNotifier> m_logNotifier;
};

} // namespace bv
