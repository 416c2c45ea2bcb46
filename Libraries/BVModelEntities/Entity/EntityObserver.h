#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVModelEntities/Entity/EntityVersions.h"
#include "BVModelEntities/Export.h"

#include <optional>
#include <string>

class DataLakeQueryCfg;
class EntityBase;
class MetadataCampaign;

namespace bv {
class DataLakeAccessCfg;
class GraphicsItemMap;
class LibraryElementRequest;
class LibraryElementSelectionCfg;
class ModelServiceState;
class VisualisationCfg;
} // namespace bv

/// The owner of a model, as its entities see it. It must outlive the entities that point to it.
class BV_MODEL_ENTITIES_EXPORT EntityObserver {
public:
    virtual ~EntityObserver();

    /// Called by the destructor of EntityBase, when only that part of the entity is left.
    virtual void entityRemoved(EntityBase* /*entity*/) {}
    virtual void entityModified(EntityBase* /*entity*/) {}
    /// A block's connectors have changed.
    virtual void connectionChanged(EntityBase* /*entity*/) {}

    /// Forwards an action to the client. The list names the documents that the client is going to read for it.
    virtual void sendMessageToViewer(bv::JsonDocument& /*message*/, const EntityVersions& /*prefetch*/) {}
    virtual void sendMessageToViewer(bv::JsonDocument& message) { sendMessageToViewer(message, {}); }

    /// Lets the user choose an element of the shelf.
    virtual void requestConfigForModelDialog(bv::LibraryElementSelectionCfg& /*selection*/) {}
    /// The shelf's reply: a ReturnMessage as JSON, whose text holds the element under "Config".
    virtual std::string requestLibraryElement(bv::LibraryElementRequest& /*request*/) { return {}; }

    virtual void requestVisualisation(bv::UID /*entityID*/, bv::VisualisationCfg& /*configuration*/) {}
    virtual void requestVisualisationIfNeeded(bv::UID /*entityID*/) {}

    virtual std::optional<std::string> getProjectCollectionName(const std::string& projectName) = 0;
    /// Also fills in the name of the project's collection.
    virtual std::optional<MetadataCampaign> getMetadataCampaign(const std::string& projectName,
                                                                std::string& collectionName);
    virtual bv::DataLakeAccessCfg createDataLakeAccessConfig(const MetadataCampaign& campaign,
                                                             const std::string& collectionName,
                                                             const DataLakeQueryCfg& query);

    /// Blocks send their editor items only while it is running; results query the data lake only in an open project.
    virtual const bv::ModelServiceState& getModelServiceState() const = 0;

    /// Both results belong to the model, and are null when there is none.
    virtual const bv::GraphicsItemMap* getGraphicsItemMap(const std::string& /*sceneName*/) const { return nullptr; }
    virtual EntityBase* getTopoEntity(bv::UID /*entityID*/) { return nullptr; }
};
