/*
 * Asks the model service for information and unpacks the replies into entities, property sets,
 * item maps, names and IDs. The public methods mostly choose an action and its keys, while the
 * helpers in the unnamed namespace send the request and read the parallel lists of the reply.
 * Results are written only after a usable answer has come, which is how a failed query leaves the
 * caller's arguments alone. Queries that return their result directly give an empty or zero value
 * on failure instead.
 */
#include "BVModelAPI/ModelServiceAPI.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/GraphicsEditor/GraphicsItemMap.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelAPI/ModelRequest.h"

#include <algorithm>

namespace bv {

namespace {

// Rebuilds the entities from four parallel lists, in the order of the reply. An answer without
// these lists still counts as success and empties the argument.
bool askForEntities(const intern::ModelRequest& request, ModelServiceAPI::Entities& entities)
{
    const std::optional<JsonDocument> answer = request.ask();
    if (!answer)
        return false;

    const auto ids = json::getUInt64Vector(*answer, keys::model::IDList);
    const auto versions = json::getUInt64Vector(*answer, keys::model::VersionList);
    const auto names = json::getStringVector(*answer, keys::model::NameList);
    const auto types = json::getStringVector(*answer, keys::model::TypeList);
    // The shortest list sets the count, so no index runs past an end. With 3 IDs and 2 names, two
    // entities result and the mismatch is logged; with 2 IDs and 3 names, two result as well, but
    // without a log entry, as no ID is lost.
    const size_t count = std::min({ids.size(), versions.size(), names.size(), types.size()});
    if (count < ids.size())
        BV_LOG_AS("bv::ModelServiceAPI::getEntityInformation", ERROR_LOG, "List size mismatch");

    // Clearing has to wait until here, because the return above promises the caller an untouched
    // list.
    entities.clear();
    for (size_t i = 0; i < count; ++i) {
        EntityInformation& entity = entities.emplace_back();
        entity.setEntityID(ids[i]);
        entity.setEntityVersion(versions[i]);
        entity.setEntityName(names[i]);
        entity.setEntityType(types[i]);
    }
    return true;
}

template <typename NameOrID>
bool askForOneEntity(const NameOrID& key, EntityInformation& entity)
{
    ModelServiceAPI::Entities found;
    // The element type of the list picks the overload for names or for IDs. The result of the call
    // can be ignored: a failed query leaves the new list empty, just as an unknown entity does,
    // and both give false below.
    ModelServiceAPI::getEntityInformation(std::list<NameOrID>{key}, found);
    if (!found.empty())
        entity = found.front();
    return !found.empty();
}

// Adds the two arguments shared by both lookups to a request that already names its entity, then
// builds one property set per ID.
bool askForProperties(intern::ModelRequest& request, bool recursive, const std::string& filter,
                      ModelServiceAPI::PropertyMap& properties)
{
    const std::optional<JsonDocument> answer =
        request.add(keys::model::Recursive, recursive).add(keys::model::Filter, filter).ask();
    if (!answer)
        return false;

    const auto ids = json::getUInt64Vector(*answer, keys::model::IDList);
    const auto grids = json::getObjectVector(*answer, keys::model::PropertiesList);
    // A surplus of IDs is logged, and the loop below stops at the shorter list. Surplus grids are
    // skipped silently, since there is no ID to file them under.
    if (grids.size() < ids.size())
        BV_LOG_AS("bv::ModelServiceAPI::getEntityProperties", ERROR_LOG, "List size mismatch");

    properties.clear();
    for (size_t i = 0; i < std::min(ids.size(), grids.size()); ++i) {
        PropertyGridCfg grid;
        grid.setFromJsonObject(grids[i]);
        // This matters only when an ID occurs twice in the reply. For IDs {5, 5} the second pass
        // drops the first set, so the last grid is built into an empty set and not on top of the
        // earlier one.
        properties.erase(ids[i]);
        properties[ids[i]].buildFromConfiguration(grid, nullptr);
    }
    return true;
}

// Reads a reply that is wrapped twice: a ReturnMessage whose text is itself the JSON of the map.
// Each failure gives an empty map, which a caller can't tell from an editor without items.
GraphicsItemMap askForItemMap(const intern::ModelRequest& request)
{
    constexpr char function[] = "bv::ModelServiceAPI::getGraphicsItemMap";
    GraphicsItemMap map;

    std::string reply;
    // A failed ReturnMessage makes send() return false too, but its reply is JSON and goes on to
    // the envelope check, which logs its text. Only a reply that is empty or plain text, such as
    // one beginning with "ERROR: ", ends here.
    if (!request.send(reply) && !reply.starts_with('{')) {
        BV_LOG_AS(function, ERROR_LOG, "Failed to send message to model for graphics item click event");
        return map;
    }
    const ReturnMessage envelope = ReturnMessage::fromJson(reply);
    if (!envelope.isOk()) {
        BV_LOG_AS(function, ERROR_LOG, "Model returned error for graphics item click event: " + envelope.getWhat());
        return map;
    }

    // The text of the envelope is a JSON document of its own and needs a second parse.
    JsonDocument content;
    content.parse(envelope.getWhat());
    map.setFromJsonObject(content.getConstObject());
    return map;
}

// Fills its results in two steps. If the folder exists but is empty, the folder's name and ID are
// set while the item's arguments keep their values, so a caller should initialize all four.
void findFirstItem(const std::string& folder, std::string& folderName, UID& folderID, std::string& itemName,
                   UID& itemID)
{
    ModelServiceAPI::Entities folders;
    ModelServiceAPI::getEntityInformation(std::list{folder}, folders);
    if (folders.size() != 1)
        return;
    folderName = folders.front().getEntityName();
    folderID = folders.front().getEntityID();

    ModelServiceAPI::Entities items;
    // Looks only at direct children, and takes the first in the order in which the service lists
    // them.
    ModelServiceAPI::getEntityChildInformation(folderName, items, false);
    if (items.empty())
        return;
    itemName = items.front().getEntityName();
    itemID = items.front().getEntityID();
}

} // namespace

bool ModelServiceAPI::getEntityInformation(const Names& names, Entities& entities)
{
    return askForEntities(
        intern::ModelRequest(actions::model::GetInformationFromName).add(keys::model::NameList, names), entities);
}

bool ModelServiceAPI::getEntityInformation(const UIDList& ids, Entities& entities)
{
    return askForEntities(intern::ModelRequest(actions::model::GetInformationFromID).add(keys::model::IDList, ids),
                          entities);
}

bool ModelServiceAPI::getEntityInformation(const std::string& name, EntityInformation& entity)
{
    return askForOneEntity(name, entity);
}

bool ModelServiceAPI::getEntityInformation(UID id, EntityInformation& entity)
{
    return askForOneEntity(id, entity);
}

bool ModelServiceAPI::getEntityChildInformation(const std::string& name, Entities& children, bool recursive)
{
    intern::ModelRequest request(actions::model::GetChildInformationFromName);
    return askForEntities(request.add(keys::model::ItemName, name).add(keys::model::Recursive, recursive), children);
}

bool ModelServiceAPI::getEntityChildInformation(UID id, Entities& children, bool recursive)
{
    intern::ModelRequest request(actions::model::GetChildInformationFromID);
    return askForEntities(request.add(keys::model::ItemID, id).add(keys::model::Recursive, recursive), children);
}

bool ModelServiceAPI::getSelectedEntityInformation(Entities& entities, const std::string& typeFilter)
{
    intern::ModelRequest request(actions::model::GetSelectedEntities);
    // The key is left out entirely for an empty filter, so the service sees a request without a
    // type and not one for a type with no name.
    if (!typeFilter.empty())
        request.add(keys::model::SelectedType, typeFilter);
    return askForEntities(request, entities);
}

bool ModelServiceAPI::getEntityProperties(const std::string& name, bool recursive, const std::string& filter,
                                          PropertyMap& properties)
{
    intern::ModelRequest request(actions::model::GetPropertiesFromName);
    return askForProperties(request.add(keys::model::EntityName, name), recursive, filter, properties);
}

bool ModelServiceAPI::getEntityProperties(UID id, bool recursive, const std::string& filter, PropertyMap& properties)
{
    intern::ModelRequest request(actions::model::GetPropertiesFromID);
    return askForProperties(request.add(keys::model::EntityID, id), recursive, filter, properties);
}

GraphicsItemMap ModelServiceAPI::getGraphicsItemMap(const std::string& editorName)
{
    return askForItemMap(intern::ModelRequest(actions::model::GetGraphicsItemMap).add(keys::model::Name, editorName));
}

GraphicsItemMap ModelServiceAPI::getGraphicsItemMap(UID editorID)
{
    return askForItemMap(
        intern::ModelRequest(actions::model::GetGraphicsItemMap).add(keys::model::EditorUID, editorID));
}

ModelServiceAPI::Names ModelServiceAPI::getListOfFolderItems(const std::string& folder, bool recursive)
{
    // Here a failure and an empty folder look the same; callers that act on emptiness, for
    // instance by deleting or overwriting, need tryGetListOfFolderItems.
    return tryGetListOfFolderItems(folder, recursive).value_or(Names());
}

std::optional<ModelServiceAPI::Names> ModelServiceAPI::tryGetListOfFolderItems(const std::string& folder,
                                                                               bool recursive)
{
    const std::optional<JsonDocument> answer = intern::ModelRequest(actions::model::GetFolderItems)
                                                   .add(keys::model::Folder, folder)
                                                   .add(keys::model::Recursive, recursive)
                                                   .ask();
    if (!answer)
        return {};
    // ask() also succeeds for a reply that is no JSON object, so the list itself has to be
    // checked. An empty array passes and gives an empty list, while a missing one gives no value.
    if (!json::isArray(*answer, keys::model::ResultList)) {
        BV_LOG_AS("bv::ModelServiceAPI::getListOfFolderItems", ERROR_LOG,
                  "ERROR: The member \"BaseTypes.List\" is missing");
        return {};
    }
    return json::getStringList(*answer, keys::model::ResultList);
}

UIDList ModelServiceAPI::getIDsOfFolderItemsOfType(const std::string& folder, const std::string& type, bool recursive)
{
    const std::optional<JsonDocument> answer = intern::ModelRequest(actions::model::GetFolderIDsOfType)
                                                   .add(keys::model::Folder, folder)
                                                   .add(keys::model::Type, type)
                                                   .add(keys::model::Recursive, recursive)
                                                   .ask();
    // An empty result can mean either a failed request or a folder with no items of the type.
    return answer ? json::getUInt64List(*answer, keys::model::ResultList) : UIDList();
}

std::string ModelServiceAPI::getCurrentModelVersion()
{
    std::string version;
    // The reply is the version itself, as plain text and not JSON. After a refusal the string
    // holds the error text, so it must not be returned as a version.
    return intern::ModelRequest(actions::model::GetCurrentVersion).send(version) ? version : std::string();
}

UID ModelServiceAPI::getCurrentVisualizationModelID()
{
    const std::optional<JsonDocument> answer = intern::ModelRequest(actions::model::GetVisualizationModelID).ask();
    return answer ? json::getUInt64(*answer, keys::model::ResultUID) : 0;
}

bool ModelServiceAPI::anySubshapeOfGeometryOperation(const Names& names)
{
    const std::optional<JsonDocument> answer =
        intern::ModelRequest(actions::model::IsSubshapeOfGeometryOperation).add(keys::model::NameList, names).ask();
    // A failed request reads as "no", so false alone doesn't prove that none of the names is a
    // subshape.
    return answer && json::getBool(*answer, keys::model::ResultBoolean);
}

bool ModelServiceAPI::anySubshapeOfGeometryOperation(const Entities& entities)
{
    Names names;
    for (const EntityInformation& entity : entities)
        names.push_back(entity.getEntityName());
    // Only the names count for this question; the IDs and versions of the entities are not sent.
    return anySubshapeOfGeometryOperation(names);
}

void ModelServiceAPI::getAvailableMeshes(std::string& folderName, UID& folderID, std::string& meshName, UID& meshID)
{
    findFirstItem("Meshes", folderName, folderID, meshName, meshID);
}

void ModelServiceAPI::getAvailableScripts(std::string& folderName, UID& folderID, std::string& scriptName,
                                          UID& scriptID)
{
    findFirstItem("Python/Scripts", folderName, folderID, scriptName, scriptID);
}

} // namespace bv
