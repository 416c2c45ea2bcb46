/*
 * Turns each change to the model into one request: an action, its arguments under their message
 * keys, and a wait for the reply, of which only success or failure is passed on. Overloads that
 * take a NewModelStateInfo, a single name or a single ID unpack or wrap it and call the overload
 * for lists, which puts the message together. No state is kept here between calls, so a change
 * made of several requests is held together by the model service, through the saveModel flag and
 * modelChangeOperationCompleted.
 */
#include "BVModelAPI/ModelServiceAPI.h"

#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelAPI/ModelRequest.h"
#include "BVModelEntities/State/NewModelStateInfo.h"

namespace bv {

bool ModelServiceAPI::addEntitiesToModel(const UIDList& topologyIDs, const UIDList& topologyVersions,
                                         const std::list<bool>& topologyForceVisible, const UIDList& dataIDs,
                                         const UIDList& dataVersions, const UIDList& dataParents,
                                         const std::string& description, bool askForBranchCreation, bool saveModel,
                                         bool considerVisualization)
{
    // The lists must already match when they get here, as they go out unchanged. Entry i of the
    // topology IDs, versions and force flags describes one entity, and entry i of the data IDs,
    // versions and parents another. Topology lists {1}, {2} and {true} place entity 1 in version 2
    // with its force flag set.
    return intern::ModelRequest(actions::model::AddEntities)
        .add(keys::model::TopologyIDs, topologyIDs)
        .add(keys::model::TopologyVersions, topologyVersions)
        .add(keys::model::TopologyForceShow, topologyForceVisible)
        .add(keys::model::DataIDs, dataIDs)
        .add(keys::model::DataVersions, dataVersions)
        .add(keys::model::DataParents, dataParents)
        .add(keys::model::ItemDescription, description)
        .add(keys::model::AskForBranchCreation, askForBranchCreation)
        .add(keys::model::ConsiderVisualization, considerVisualization)
        .add(keys::model::SaveModel, saveModel)
        .send();
}

bool ModelServiceAPI::addEntitiesToModel(const NewModelStateInfo& entities, const std::string& description,
                                         bool askForBranchCreation, bool saveModel, bool considerVisualization)
{
    // The order of the arguments matters: the ID and version lists share one type, so a swapped
    // pair would still compile and send versions as IDs.
    return addEntitiesToModel(entities.getTopologyEntityIDs(), entities.getTopologyEntityVersions(),
                              entities.getTopologyForceVisible(), entities.getDataEntityIDs(),
                              entities.getDataEntityVersions(), entities.getDataEntityParentIDs(), description,
                              askForBranchCreation, saveModel, considerVisualization);
}

bool ModelServiceAPI::addGeometryOperation(UID id, UID version, const std::string& name, const UIDList& dataIDs,
                                           const UIDList& dataVersions, const UIDList& dataParents,
                                           const Names& childNames, const std::string& description)
{
    // With id 1, version 2, dataIDs {3}, dataVersions {4} and dataParents {1}, data entity 3 in
    // version 4 belongs to the new geometry entity itself. In contrast to addEntitiesToModel, no
    // flags for saving or branch creation go out with this action.
    return intern::ModelRequest(actions::model::AddGeometryOperation)
        .add(keys::model::EntityID, id)
        .add(keys::model::EntityVersion, version)
        .add(keys::model::EntityName, name)
        .add(keys::model::DataIDs, dataIDs)
        .add(keys::model::DataVersions, dataVersions)
        .add(keys::model::DataParents, dataParents)
        .add(keys::model::EntityChildren, childNames)
        .add(keys::model::ItemDescription, description)
        .send();
}

bool ModelServiceAPI::addPropertiesToEntities(const UIDList& ids, const PropertyGridCfg& properties)
{
    // A single grid goes out for the whole list of IDs, so entities that need different properties
    // take a call each.
    return intern::ModelRequest(actions::model::AddProperties)
        .add(keys::model::IDList, ids)
        .add(keys::model::Config, properties)
        .send();
}

bool ModelServiceAPI::deleteEntitiesFromModel(const Names& names, bool saveModel)
{
    return intern::ModelRequest(actions::model::DeleteEntities)
        .add(keys::model::NameList, names)
        .add(keys::model::SaveModel, saveModel)
        .send();
}

bool ModelServiceAPI::deleteEntitiesFromModel(const UIDList& ids, bool saveModel)
{
    // Deleting by ID uses the same action as deleting by name. The service can tell them apart
    // only by which key is present, IDList or NameList.
    return intern::ModelRequest(actions::model::DeleteEntities)
        .add(keys::model::IDList, ids)
        .add(keys::model::SaveModel, saveModel)
        .send();
}

bool ModelServiceAPI::deleteEntityFromModel(const std::string& name, bool saveModel)
{
    return deleteEntitiesFromModel(Names{name}, saveModel);
}

bool ModelServiceAPI::deleteEntityFromModel(UID id, bool saveModel)
{
    // The braces make a list that holds the one ID; parentheses would ask for a list with that
    // many elements.
    return deleteEntitiesFromModel(UIDList{id}, saveModel);
}

bool ModelServiceAPI::updateTopologyEntities(const UIDList& ids, const UIDList& versions,
                                             const std::string& description, bool considerVisualization,
                                             bool updateSelfDependencies)
{
    return intern::ModelRequest(actions::model::UpdateTopology)
        .add(keys::model::TopologyIDs, ids)
        .add(keys::model::TopologyVersions, versions)
        .add(keys::model::ItemDescription, description)
        .add(keys::model::ConsiderVisualization, considerVisualization)
        .add(keys::model::UpdateSelfDependencies, updateSelfDependencies)
        .send();
}

bool ModelServiceAPI::updateTopologyEntities(const NewModelStateInfo& entities, const std::string& description,
                                             bool considerVisualization, bool updateSelfDependencies)
{
    // The force flags of the topology entities stay behind as well, so setting them has no effect
    // on an update.
    return updateTopologyEntities(entities.getTopologyEntityIDs(), entities.getTopologyEntityVersions(), description,
                                  considerVisualization, updateSelfDependencies);
}

bool ModelServiceAPI::modelChangeOperationCompleted(const std::string& description)
{
    // The text goes out under OperationDescription, whereas the single changes above use
    // ItemDescription.
    return intern::ModelRequest(actions::model::OperationCompleted)
        .add(keys::model::OperationDescription, description)
        .send();
}

bool ModelServiceAPI::storeAllEntitiesToDataBase()
{
    return intern::ModelRequest(actions::model::StoreAllEntities).send();
}

bool ModelServiceAPI::updatePropertyGrid()
{
    return intern::ModelRequest(actions::model::UpdatePropertyGrid).send();
}

bool ModelServiceAPI::enableMessageQueueing(bool enable)
{
    // Both directions share one action. A caller that passes true has to pass false later, on its
    // error paths too, or the gathered messages stay with the service.
    return intern::ModelRequest(actions::model::QueueMessages).add(keys::model::QueueMessagesFlag, enable).send();
}

} // namespace bv
