#pragma once

#include "ModelService/Core/Client.h"
#include "ModelService/Core/EntityTree.h"
#include "ModelService/Core/Request.h"
#include "ModelService/Core/ServiceEvents.h"
#include "ModelService/Core/Topic.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/State/ModelServiceState.h"
#include "BVModelEntities/State/ModelState.h"

#include <algorithm>
#include <optional>
#include <typeindex>

namespace bv {
class ServiceBase;
}

namespace bv::modelService {

/// The open project: its tree and its state behind one lock, and the topics that work on them.
///
/// A request runs its handler under the lock. What has changed is then stored and shown, and only after the lock is
/// released may it wait for other services. docs/model-service.md tells how to add a topic.
class Model : public EntityObserver, private EntityTree::Listener {
public:
    explicit Model(ApplicationBase& application);

    // Setting up, before the first request.

    template <class T>
    void addTopic()
    {
        m_topics.push_back(std::make_unique<T>(*this));
        m_topicsByType[typeid(T)] = m_topics.back().get();
    }

    /// Makes a member function the handler of an action that services send. It takes the Request or nothing, and
    /// returns nothing, the reply's text, a JsonDocument or a ReturnMessage. What it throws is answered with "ERROR: ".
    template <class Object, class Member>
    void onService(const char* action, Object* object, Member member)
    {
        connect(action, Sender::Service, makeHandler(object, member));
    }

    /// The same for an action that only the client sends. It is answered once the services have had its events.
    template <class Object, class Member>
    void onClient(const char* action, Object* object, Member member)
    {
        connect(action, Sender::Client, makeHandler(object, member));
    }

    bool handles(const std::string& action) const { return m_actions.contains(action); }

    // Without the lock.

    /// Takes the lock for the work, and then stores and shows its changes.
    void run(const std::function<void()>& work) { run(Sender::Service, work); }

    /// Opens or creates the session's project. A failure is kept, and then fails every request.
    void open();
    void close();
    void clientConnected(components::UiComponent& ui);
    void clientDisconnected();
    void serviceConnected(const ServiceBase& service);
    void serviceDisconnected(const ServiceBase& service);

    // Under the lock.

    ApplicationBase& application() const { return m_application; }
    EntityTree& tree() { return m_tree; }
    const EntityTree& tree() const { return m_tree; }
    ModelState& state() { return *m_state; }
    Client& client() { return m_client; }
    ServiceEvents& events() { return m_events; }

    template <class T>
    T& topic() const
    {
        return static_cast<T&>(*m_topicsByType.at(typeid(T)));
    }

    template <class... Parameters, class... Arguments>
    void tellTopics(void (Topic::*hook)(Parameters...), Arguments&&... arguments)
    {
        for (const auto& topic : m_topics)
            (*topic.*hook)(arguments...);
    }

    /// Writes the entities that have changed, so that their versions can be named to others.
    void store();
    /// Ends an operation: all changes since the last version become one new version. Without any, it does nothing.
    void commit(const std::string& description);
    /// Makes the tree that of a version. Changes that are in no version are dropped.
    void activate(const std::string& version);

    /// Leaves work for when the lock is released: the place to wait for a service, and then to `run` again. The
    /// client's request is answered after it. That of a service is not held up, because it may be the one waited for.
    void afterwards(std::function<void()> work) { m_afterwards.push_back(std::move(work)); }

    // What entities ask of their model, in ModelObserver.cpp.

    void entityRemoved(EntityBase* entity) override { m_tree.noteDestroyed(entity); }
    void entityModified(EntityBase* entity) override { m_tree.noteModified(entity); }
    void connectionChanged(EntityBase* entity) override;
    const GraphicsItemMap* getGraphicsItemMap(const std::string& sceneName) const override;
    void requestConfigForModelDialog(LibraryElementSelectionCfg& selection) override;
    std::string requestLibraryElement(LibraryElementRequest& request) override;
    using EntityObserver::sendMessageToViewer;
    void sendMessageToViewer(JsonDocument& message, const EntityVersions& prefetch) override;
    void requestVisualisation(UID entityID, VisualisationCfg& configuration) override;
    void requestVisualisationIfNeeded(UID entityID) override;
    std::optional<std::string> getProjectCollectionName(const std::string& projectName) override;
    std::optional<MetadataCampaign> getMetadataCampaign(const std::string& projectName,
                                                        std::string& collectionName) override;
    DataLakeAccessCfg createDataLakeAccessConfig(const MetadataCampaign& campaign, const std::string& collectionName,
                                                 const DataLakeQueryCfg& query) override;
    const ModelServiceState& getModelServiceState() const override { return m_serviceState; }
    EntityBase* getTopoEntity(UID entityID) override { return m_tree.find(entityID); }

private:
    enum class Sender { Service, Client };
    using Handler = std::function<std::string(const Request&)>;

    template <class Object, class Member>
    static Handler makeHandler(Object* object, Member member)
    {
        return [object, member]([[maybe_unused]] const Request& request) -> std::string {
            const auto call = [&] {
                if constexpr (std::is_invocable_v<Member, Object*>)
                    return (object->*member)();
                else
                    return (object->*member)(request);
            };
            if constexpr (std::is_void_v<decltype(call())>) {
                call();
                return ReturnMessage::toJson(ReturnMessage::Ok);
            } else if constexpr (std::is_same_v<decltype(call()), std::string>) {
                return call();
            } else {
                return call().toJson();
            }
        };
    }

    void connect(const char* action, Sender sender, Handler handler);
    std::string serve(Sender sender, const Handler& handler, const JsonDocument& document);
    void run(Sender sender, const std::function<void()>& work);
    void finishRequest();

    void placed(EntityBase& entity) override { tellTopics(&Topic::entityPlaced, entity); }
    void gone(UID id) override;
    void needsDrawing(UID id) override { m_client.redraw(id); }

    // In ModelProject.cpp.
    void ensureOpen();
    void openOrCreate();
    /// Throws when no version can be read, and otherwise notes those that were passed over.
    void describeUnreadableVersions(bool isOpen);
    void createProject();
    void loadTree();
    void redrawDifferences(const ModelState::Records& formerRecords, const std::map<UID, std::string>& formerNames);
    JsonDocument describeViews() const;
    void showProject(const Request& request);
    ReturnMessage isProjectShown() const;
    void queueMessages(const Request& request);
    void stopQueueing();

    ApplicationBase& m_application;
    ActionHandler m_actionHandler;
    std::set<std::string> m_actions;
    std::vector<std::unique_ptr<Topic>> m_topics;
    std::map<std::type_index, Topic*> m_topicsByType;
    ServiceEvents m_events;

    /// Guards all below it.
    std::mutex m_mutex;
    const std::unique_ptr<ModelState> m_state = std::make_unique<ModelState>();
    ModelServiceState m_serviceState;
    EntityTree m_tree;
    Client m_client;
    std::vector<std::function<void()>> m_afterwards;
    std::optional<std::string> m_openingFailure;
    /// Names the versions that opening had to pass over. Shown with the project.
    std::string m_openingWarning;
    bool m_hasAddedVersions = false;
    /// How often services have switched the queueing of messages on and not off again.
    int m_queueingLevel = 0;
};

} // namespace bv::modelService
