/*
 * Exercises ModelServiceAPI against a peer that plays the model service, and prints what came back
 * as one JSON document on standard output. It sends the changes first and then the queries, one
 * after another, and stores each outcome under a key of its own. The list queries start from a
 * list with a marker entry, so the output shows whether a call replaced the list or left it alone.
 * Two samples at the end give the peer valid content for its replies.
 */
#include "BVCore/Json/Json.h"
#include "BVGui/GraphicsEditor/GraphicsItemMap.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelAPI/ModelAPIManager.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/State/NewModelStateInfo.h"

#include <iostream>

using namespace bv;
using API = ModelServiceAPI;

namespace {

PropertyGridCfg createGrid()
{
    EntityProperties properties;
    EntityPropertiesDouble::createProperty("Mesh", "Size", 0.25, "", properties);
    PropertyGridCfg grid;
    properties.addToConfiguration(nullptr, false, grid);
    return grid;
}

std::vector<bool> makeChanges()
{
    NewModelStateInfo entities;
    entities.addTopologyEntity(1, 2, true);
    entities.addDataEntity(1, 3, invalidUID);
    // Elements of a braced list are evaluated from left to right, so the requests go out in this
    // order and result i belongs to the i-th call.
    return {API::addEntitiesToModel(entities, "add", false, true, false),
            API::addGeometryOperation(1, 2, "Union", {3}, {4}, {1}, {"a", "b"}, "unite"),
            API::addPropertiesToEntities({1}, createGrid()),
            API::deleteEntityFromModel("a", false),
            API::deleteEntityFromModel(UID{1}, true),
            API::updateTopologyEntities(entities, "update", true, false),
            API::modelChangeOperationCompleted("done"),
            API::storeAllEntitiesToDataBase(),
            API::updatePropertyGrid(),
            API::enableMessageQueueing(true)};
}

/// What the query leaves in a list that had an entry.
template <typename Query>
std::vector<std::string> listEntities(Query query)
{
    // One marker entry is enough for both kinds of query: a list query that succeeds replaces it,
    // and a query for a single entity can write into it through front().
    API::Entities entities(1);
    entities.front().setEntityName("untouched");
    query(entities);

    std::vector<std::string> texts;
    for (const EntityInformation& entity : entities) {
        texts.push_back(entity.getEntityName() + ' ' + std::to_string(entity.getEntityID()) + ' ' +
                        std::to_string(entity.getEntityVersion()) + ' ' + entity.getEntityType());
    }
    return texts;
}

template <typename NameOrID>
std::map<std::string, double> readSizes(const NameOrID& entity)
{
    API::PropertyMap properties;
    API::getEntityProperties(entity, true, "Mesh", properties);
    std::map<std::string, double> sizes;
    for (auto& [id, set] : properties)
        sizes[std::to_string(id)] = dynamic_cast<EntityPropertiesDouble&>(*set.getProperty("Size")).getValue();
    return sizes;
}

std::string findFirstMesh()
{
    std::string folder;
    std::string mesh;
    // Starting values are needed because getAvailableMeshes leaves the arguments of whatever it
    // doesn't find as they were; a zero in the output then stands for "not found".
    UID folderID = 0;
    UID meshID = 0;
    API::getAvailableMeshes(folder, folderID, mesh, meshID);
    return folder + ' ' + std::to_string(folderID) + ' ' + mesh + ' ' + std::to_string(meshID);
}

} // namespace

int main(int, char** arguments)
{
    // The URL of the peer is a required first argument and has to be set before any request.
    ModelAPIManager::setModelServiceURL(arguments[1]);

    JsonDocument results;
    results.add("changes", makeChanges());
    results.add("byName", listEntities([](auto& found) { API::getEntityInformation(API::Names{"a"}, found); }));
    // Passes the marker entity itself, which selects the overload for a single entity. If the peer
    // doesn't know ID 5, the output still says "untouched".
    results.add("byID", listEntities([](auto& found) { API::getEntityInformation(UID{5}, found.front()); }));
    results.add("childrenByName", listEntities([](auto& found) { API::getEntityChildInformation("a", found, true); }));
    results.add("childrenByID", listEntities([](auto& found) { API::getEntityChildInformation(5, found, false); }));
    results.add("selected", listEntities([](auto& found) { API::getSelectedEntityInformation(found); }));
    results.add("selectedOfType", listEntities([](auto& found) { API::getSelectedEntityInformation(found, "X"); }));
    results.add("sizesByName", readSizes(std::string("a")));
    results.add("sizesByID", readSizes(UID{5}));
    results.add("hasItemByName", API::getGraphicsItemMap("Circuit").hasItem(9));
    results.add("hasItemByID", API::getGraphicsItemMap(UID{5}).hasItem(9));
    // The variant with an optional result is used so that a failure and an empty folder can come
    // out differently.
    results.add("folder", API::tryGetListOfFolderItems("F", true));
    results.add("folderIDs", API::getIDsOfFolderItemsOfType("F", "X", false));
    results.add("version", API::getCurrentModelVersion());
    results.add("visualization", API::getCurrentVisualizationModelID());
    results.add("subshape", API::anySubshapeOfGeometryOperation(API::Names{"a"}));
    results.add("firstMesh", findFirstMesh());

    // For the peer to answer with.
    GraphicsItemMap map;
    // Item 9 is the one that both hasItem queries above look for, so a peer that answers with this
    // map makes them true.
    map.addItem(9);
    std::cout << results.add("sampleGrid", createGrid()).add("sampleMap", map).toJson() << std::endl;
}
