/*
 * Declares an entity observer with two sets of public members: lists that its overrides fill, and
 * answers that a test fills in. Each kind of notification has its own list in order of arrival, so
 * the order between different kinds is not kept. Nothing here locks, so calls from several threads
 * need care by the caller.
 */
#pragma once

#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Library/LibraryElementRequest.h"
#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"
#include "BVModelEntities/State/ModelServiceState.h"

namespace bv::test {

/// Stands in for a running model service with an open project. Derive from it to answer data-lake questions.
class RecordingObserver : public EntityObserver {
public:
    // One call of sendMessageToViewer, with the versions passed along to prefetch.
    struct ViewerMessage {
        std::string action;
        JsonDocument content;
        EntityVersions prefetch;
    };

    RecordingObserver();

    /// The actions of the viewer messages, in order.
    std::vector<std::string> getActions() const;

    // What the entities have told it
    std::vector<UID> removed;
    // An entity reported twice appears twice.
    std::vector<UID> modified;
    std::vector<UID> connectionsChanged;
    std::vector<ViewerMessage> messages;
    std::vector<LibraryElementSelectionCfg> selections;
    std::vector<LibraryElementRequest> libraryRequests;
    std::vector<std::pair<UID, VisualisationCfg>> visualisations;
    // Kept apart from visualisations, as these requests carry no configuration.
    std::vector<UID> visualisationsIfNeeded;

    // What it answers
    ModelServiceState serviceState;
    std::string libraryReply;
    std::map<std::string, std::string> collectionsByProject;
    // The maps are not owned, so they must live as long as entities may ask for them.
    std::map<std::string, const GraphicsItemMap*> itemMapsByScene;
    // Consulted by getTopoEntity only. Entities made for a test are not entered here by the
    // observer.
    EntityMap topologyEntities;

    // Keeps the ID rather than the pointer, so the list stays valid after the entity is gone.
    void entityRemoved(EntityBase* entity) override { removed.push_back(entity->getEntityID()); }
    void entityModified(EntityBase* entity) override { modified.push_back(entity->getEntityID()); }
    void connectionChanged(EntityBase* entity) override { connectionsChanged.push_back(entity->getEntityID()); }
    using EntityObserver::sendMessageToViewer;
    // The using-declaration above keeps the base's other overloads visible, which this override
    // would otherwise hide.
    void sendMessageToViewer(JsonDocument& message, const EntityVersions& prefetch) override;
    void requestConfigForModelDialog(LibraryElementSelectionCfg& selection) override;
    std::string requestLibraryElement(LibraryElementRequest& request) override;
    void requestVisualisation(UID entityID, VisualisationCfg& configuration) override;
    void requestVisualisationIfNeeded(UID entityID) override { visualisationsIfNeeded.push_back(entityID); }
    std::optional<std::string> getProjectCollectionName(const std::string& projectName) override;
    // Returns the member itself, so a change that a test makes to serviceState shows in the next
    // call.
    const ModelServiceState& getModelServiceState() const override { return serviceState; }
    const GraphicsItemMap* getGraphicsItemMap(const std::string& sceneName) const override;
    EntityBase* getTopoEntity(UID entityID) override;
};

} // namespace bv::test
