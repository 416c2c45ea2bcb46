#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelAPI/Export.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Properties/EntityProperties.h"

#include <list>
#include <map>
#include <optional>
#include <string>

namespace bv {

class GraphicsItemMap;
class NewModelStateInfo;
class PropertyGridCfg;

/// The requests to the model service. Each waits for its answer, and any thread may make them.
///
/// A request fails when no model service is connected or when it refuses; that is logged. Changes, and queries that
/// fill an argument, then return false and leave the argument as it was. Other queries return zero or nothing.
class BV_MODEL_API_EXPORT ModelServiceAPI {
public:
    using Names = std::list<std::string>;
    using Entities = std::list<EntityInformation>;
    using PropertyMap = std::map<UID, EntityProperties>;

    ModelServiceAPI() = delete;

    /// Places entities that are already stored. The first three lists are parallel, and so are the next three.
    static bool addEntitiesToModel(const UIDList& topologyIDs, const UIDList& topologyVersions,
                                   const std::list<bool>& topologyForceVisible, const UIDList& dataIDs,
                                   const UIDList& dataVersions, const UIDList& dataParents,
                                   const std::string& description, bool askForBranchCreation = true,
                                   bool saveModel = true, bool considerVisualization = true);
    static bool addEntitiesToModel(const NewModelStateInfo& entities, const std::string& description,
                                   bool askForBranchCreation = true, bool saveModel = true,
                                   bool considerVisualization = true);

    /// Adds one geometry entity, and moves the named shapes below it.
    static bool addGeometryOperation(UID id, UID version, const std::string& name, const UIDList& dataIDs,
                                     const UIDList& dataVersions, const UIDList& dataParents, const Names& childNames,
                                     const std::string& description);

    static bool addPropertiesToEntities(const UIDList& ids, const PropertyGridCfg& properties);

    static bool deleteEntitiesFromModel(const Names& names, bool saveModel = true);
    static bool deleteEntitiesFromModel(const UIDList& ids, bool saveModel = true);
    static bool deleteEntityFromModel(const std::string& name, bool saveModel = true);
    static bool deleteEntityFromModel(UID id, bool saveModel = true);

    /// Replaces entities by newer versions of themselves. Of a NewModelStateInfo only the topology entities are sent.
    static bool updateTopologyEntities(const UIDList& ids, const UIDList& versions, const std::string& description,
                                       bool considerVisualization = true, bool updateSelfDependencies = true);
    static bool updateTopologyEntities(const NewModelStateInfo& entities, const std::string& description,
                                       bool considerVisualization = true, bool updateSelfDependencies = true);

    /// Ends a change, which becomes one version of the model.
    static bool modelChangeOperationCompleted(const std::string& description);
    static bool storeAllEntitiesToDataBase();
    static bool updatePropertyGrid();

    /// Makes the model service gather its messages to the client, or send what it has gathered.
    static bool enableMessageQueueing(bool enable);

    /// Entities that the model doesn't know are left out.
    static bool getEntityInformation(const Names& names, Entities& entities);
    static bool getEntityInformation(const UIDList& ids, Entities& entities);

    /// Also false when the model doesn't know the entity.
    static bool getEntityInformation(const std::string& name, EntityInformation& entity);
    static bool getEntityInformation(UID id, EntityInformation& entity);

    static bool getEntityChildInformation(const std::string& name, Entities& children, bool recursive);
    static bool getEntityChildInformation(UID id, Entities& children, bool recursive);

    /// Of the given class, or of any.
    static bool getSelectedEntityInformation(Entities& entities, const std::string& typeFilter = {});

    /// The filter names a property group; an empty one keeps all.
    static bool getEntityProperties(const std::string& name, bool recursive, const std::string& filter,
                                    PropertyMap& properties);
    static bool getEntityProperties(UID id, bool recursive, const std::string& filter, PropertyMap& properties);

    static GraphicsItemMap getGraphicsItemMap(const std::string& editorName);
    static GraphicsItemMap getGraphicsItemMap(UID editorID);

    /// Full names. The second tells a failure from an empty folder.
    static Names getListOfFolderItems(const std::string& folder, bool recursive = false);
    static std::optional<Names> tryGetListOfFolderItems(const std::string& folder, bool recursive = false);

    static UIDList getIDsOfFolderItemsOfType(const std::string& folder, const std::string& type, bool recursive);

    static std::string getCurrentModelVersion();
    static UID getCurrentVisualizationModelID();

    static bool anySubshapeOfGeometryOperation(const Names& names);
    static bool anySubshapeOfGeometryOperation(const Entities& entities);

    /// The folder and its first item. What doesn't exist leaves its arguments as they were.
    static void getAvailableMeshes(std::string& folderName, UID& folderID, std::string& meshName, UID& meshID);
    static void getAvailableScripts(std::string& folderName, UID& folderID, std::string& scriptName, UID& scriptID);
};

} // namespace bv
